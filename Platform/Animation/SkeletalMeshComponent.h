// USkeletalMeshComponent: a skeletal mesh placed on an actor. Translation, Rotation and Scale place the
// component in actor space; LocalToWorld is component space to world space (component, then actor). Each
// frame Tick runs the tree (weights and times), builds the local pose, composes the component-space pose
// (SpaceBases), applies the skeletal controls and hands the root motion to the owner.
#pragma once

#include "AnimTree.h"
#include "Skeleton.h"

class UAnimSet;
class UAnimSequence;
class USkelControlBase;

// What the component does with root motion: keep it for the owner to read, or move the owner by it.
enum ERootMotionMode : uint8
{
    RMM_Ignore = 0,
    RMM_Translate = 1,
};

class USkeletalMeshComponent : public UObject
{
    NATIVE_CLASS(USkeletalMeshComponent, UObject, Engine, 0x0, Engine)

public:
    AActor* Owner = nullptr;
    USkeletalMesh* SkeletalMesh = nullptr;
    std::vector<UAnimSet*> AnimSets;
    UAnimTree* AnimTreeTemplate = nullptr;
    UAnimNode* Animations = nullptr; // the instance of AnimTreeTemplate
    std::vector<UAnimNode*> AnimTickArray;
    FVector Translation;
    FRotator Rotation;
    float Scale = 1.0f;
    bool bHidden = false;
    bool bRecentlyRendered = true;
    int32 PredictedLODLevel = 0;
    int32 PoseUpdateCount = 0; // advanced by every pose update; tells a shared node's kept pose from a stale one
    uint8 RootMotionMode = RMM_Ignore;
    FRootMotion RootMotionDelta; // this frame's, in component space
    FVector RootMotionVelocity;  // this frame's root motion per second, in world space
    FMatrix LocalToWorld;
    FPose LocalAtoms;
    FPose SpaceBases;
    FPoseStack PoseStack;
    std::vector<int32> ScratchBones;
    int32 AnimEndNotifyCount = 0;
    FVector MeshTurretVelocity; // the owner's velocity relative to the turret it mans, for the animation
    // The two collision settings a turret raises to PlacementCollision while it places its driver.
    uint8 RBCollisionMode = PlacementRestCollision;
    uint8 RBResponseMode = PlacementRestCollision;
    bool bTransformDirty = false; // the transform is to be refreshed at the next chance
    static constexpr uint8 PlacementCollision = 3;
    static constexpr uint8 PlacementRestCollision = 2;

    void SetSkeletalMesh(USkeletalMesh* Mesh);
    // Instances the template for this component (none clears the tree).
    void SetAnimTreeTemplate(UAnimTree* Template);
    void UpdateTransform();
    void Tick(float DeltaSeconds);
    void TickAnimNodes(float DeltaSeconds);
    void UpdateSkelPose();

    UAnimSequence* FindAnimSequence(FName SearchName) const;
    USkelControlBase* FindSkelControl(FName SearchName) const;
    UAnimNode* FindAnimNode(FName SearchName) const;
    int32 MatchRefBone(FName BoneName) const;
    // World position of a bone; the component's origin for a bone the mesh lacks.
    FVector GetBoneLocation(FName BoneName) const;
    FVector GetBoneLocation(int32 BoneIndex) const;
    // A world axis (0 X, 1 Y, 2 Z) of a bone, unit length; zero for a bone the mesh lacks.
    FVector GetBoneAxis(FName BoneName, int32 Axis) const;
    FQuat GetBoneWorldRotation(int32 BoneIndex) const;
    void NotifyAnimEnd(UAnimNodeSequence* Sequence);

    // Component-space conversions of control inputs given in a space (EBoneControlSpace).
    FVector PointToComponent(const FVector& Point, uint8 Space, int32 BoneIndex, FName SpaceBoneName) const;
    FVector VectorToComponent(const FVector& Vector, uint8 Space, int32 BoneIndex, FName SpaceBoneName) const;
    FQuat SpaceRotationInComponent(uint8 Space, int32 BoneIndex, FName SpaceBoneName) const;
    FMatrix ComponentToActor() const;

private:
    void ApplyControls();
    FBoneAtom SpaceAtom(uint8 Space, int32 BoneIndex, FName SpaceBoneName) const;
    std::vector<FBoneAtom> ScratchTransforms;
    std::vector<uint8> ScratchChanged;
    std::vector<int32> ScratchAffected;
};
