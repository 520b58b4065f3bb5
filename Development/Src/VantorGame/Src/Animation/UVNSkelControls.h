// The game's skeletal controls. UUVNSkelControl_FootPlacement probes the ground under a foot (within the
// world's shared trace budget), moves the leg's effector so the sole rests on it and can turn the foot to the
// slope, smoothing both. UUVNSkelControl_FootPlanting pins a foot to the world spot where it touched down while
// it stays below a height. UUVNSkelControl_Spring lets one bone lag behind its animated position like a damped
// spring. Probe points and planted spots are world space; offsets are in the effector's space.
#pragma once

#include "Platform/Animation/SkelControl.h"
#include "Platform/World/World.h"

class UUVNSkelControl_FootPlacement : public USkelControlLimb
{
    NATIVE_CLASS(UUVNSkelControl_FootPlacement, USkelControlLimb, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNSkelControl_FootPlacement)

public:
    UUVNSkelControl_FootPlacement() { EffectorLocationSpace = BCS_BoneSpace; }

    bool bEnableFootPlacement = true;
    bool bAlignFootToSlope = false;
    bool bFlagOwnerDuringTrace = false;
    bool bUseReferencePlane = false;
    bool bInvertReferenceAxis = false;
    bool bSkipWhenNotRendered = false;
    bool bLastProbeHit = false;
    float InterpSpeed = 100.0f;
    FVector UpVector{0, 0, 1};
    float SoleHeight = 0.0f;
    float MaxRaise = 30.0f;
    float MaxLower = 30.0f;
    float MaxFootAngle = 30.0f;
    float FootAlpha = 1.0f;
    float ProbeExtent = 2.0f;
    FVector FootPointOffset;
    float Adjustment = 0.0f;
    FVector ObstacleOffset;
    FVector TargetOffset;
    FVector CurrentOffset;
    FRotator TargetFootRotation;
    FRotator CurrentFootRotation;
    FRotator AppliedFootRotation;
    FName ReferenceBoneName;
    uint8 ReferenceAxis = 3;
    int32 LastTraceRound = -1;
    FVector EditorProbePoints[3];
    FVector LastProbeStart;
    FVector LastProbeHitLocation;
    FVector LastProbeHitNormal;
    int32 ProbesMade = 0;

    void TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* MeshComp) override;
    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                    std::vector<FBoneAtom>& OutTransforms) override;
    void DrawSkelControl3D(std::vector<FDebugLine>& Lines) const;

private:
    // The limb solve with the smoothed effector, then the applied foot rotation on the end bone.
    void SolveWithCurrentOffset(int32 BoneIndex, USkeletalMeshComponent* MeshComp, std::vector<FBoneAtom>& Out);
    bool ShouldSolve(const USkeletalMeshComponent* MeshComp) const;
    // Takes one probe of the frame's budget; false when this control must wait for the next round.
    bool TakeTraceBudget();
    // Sets the targets (offset, foot rotation, adjustment) from one probe of the ground under the foot.
    void Probe(int32 BoneIndex, USkeletalMeshComponent* MeshComp);

    // One probe's points, world space.
    struct FFootProbe
    {
        FVector Up;          // unit
        FBoneAtom SpaceAtom; // the effector-space bone, component space
        FVector FirstPoint;  // the foot point before the reference plane and the obstacle moved it
        FVector Point;       // the foot point probed for
        FVector ReferenceUp; // the reference bone's axis; zero without a reference plane
        FVector Start;       // where the probe starts, MaxRaise above the point
    };
    FFootProbe FindFootPoint(int32 BoneIndex, const USkeletalMeshComponent& MeshComp) const;
    // Moves the probe start (and the point with it) back from an obstacle between the leg and the start.
    void PullBackFromObstacle(FFootProbe& Foot, int32 BoneIndex, const USkeletalMeshComponent& MeshComp);
    // The ground trace from Start to End, cached while the start stays put.
    void ProbeGround(UWorld& World, AActor& Owner, const FVector& Start, const FVector& End);
    // The targets for a ground hit: the height change, the effector offset and the foot's slope rotation.
    void PlaceOnGround(const FFootProbe& Foot, int32 BoneIndex, const USkeletalMeshComponent& MeshComp);
    FVector ProbeBox() const { return {ProbeExtent, ProbeExtent, ProbeExtent}; }
};

class UUVNSkelControl_FootPlanting : public USkelControlLimb
{
    NATIVE_CLASS(UUVNSkelControl_FootPlanting, USkelControlLimb, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNSkelControl_FootPlanting)

public:
    bool bEnablePlanting = true;
    bool bPlanted = false;
    float PlantHeight = 5.0f; // world height
    FName SpaceBoneName;
    FName ReferenceBoneName;
    float PlantBlendTime = 0.1f;
    float PlantBlendTimeToGo = 0.0f;
    float PlantAlpha = 0.0f;
    float PlantAlphaTarget = 0.0f;
    float LastDeltaTime = 0.0f;
    FVector PlantEffector;
    FVector PlantedLocation;

    void TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* MeshComp) override;
    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                    std::vector<FBoneAtom>& OutTransforms) override;
    void DrawSkelControl3D(const USkeletalMeshComponent* MeshComp, std::vector<FDebugLine>& Lines) const;

private:
    // The foot's component-space atom, composed from the space bone down when that bone is an ancestor; the
    // world-space difference of the foot's own position from the composed one.
    FBoneAtom ComposeFoot(int32 BoneIndex, USkeletalMeshComponent& MeshComp, FVector& OutChainShift) const;
    // Plants or lifts the foot by the measured point's world position Q, starting the alpha blend on a change.
    void UpdatePlanted(const FVector& Q);
    // Advances the alpha blend and moves the effector between Q and the planted spot with it.
    void AdvancePlantBlend(const FVector& Q);
};

class UUVNSkelControl_Spring : public USkelControlBase
{
    NATIVE_CLASS(UUVNSkelControl_Spring, USkelControlBase, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNSkelControl_Spring)

public:
    bool bLimitDistance = false;
    bool bLockZ = false;
    bool bWasActive = false;
    float MaxDistance = 50.0f;
    float Stiffness = 50.0f;
    float Damping = 5.0f;
    float MaxStep = 50.0f;
    float LastDeltaTime = 0.0f;
    FVector SpringLocation;
    FVector SpringVelocity;

    void TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* MeshComp) override;
    void CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                    std::vector<FBoneAtom>& OutTransforms) override;
};
