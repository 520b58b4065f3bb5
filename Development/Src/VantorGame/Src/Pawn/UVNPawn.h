// AUVNPawn: the game's character pawn, for players and AI alike. Its subjects are spread over files:
// UVNPawnAnimation.cpp (the node cache, the body-stance natives, the special-action queries),
// UVNPawnMovement.cpp (MoveToward, corner cutting, speeds, physics overrides, FitCollision),
// UVNPawnReplication.cpp (the replication list and the smoothing of received moves),
// UVNPawnTick.cpp (the per-tick step, mesh offsets, step smoothing) and UVNPawnGroundAlignment.cpp (the ground
// normal, the slope function and the ground alignment). Angles are rotation units unless named otherwise;
// MeshTranslationOffset is in world space, GroundAlignOffset in actor space.
#pragma once

#include "UVNPawnBase.h"

#include "Platform/Core/Math/Interp.h"

class UAnimTree;
class UAnimNodeSlot;
class UAnimNodeBlend;
class UAnimNodeSequence;
class USkelControlSingleBone;
class UUVNAnimTurnInPlace;
class UUVNAnimBlendByWeapon;
class UUVNAnimMovementNode;
class UUVNAnimAimOffset;
class UUVNSkelControl_FootPlacement;
class UVantorSpecialAction;
class AVantorAI;
class AUVNGameReplicationInfo;

// One entry of a body-stance list: the slot (index into BodyStanceSlots) and the animation to act on.
struct FBodyStanceEntry
{
    uint8 SlotIndex = 0;
    FName AnimName;
};
using FBodyStanceList = TArray<FBodyStanceEntry>;

// The special-action state sent to other clients; its meaning is script's.
struct FReplicatedSpecialAction
{
    uint8 Index = 0;
    int64 Value = 0;
    int32 Extra = 0;

    bool operator==(const FReplicatedSpecialAction&) const = default;
};

// The facing mode in which the pawn faces FacingRotation instead of its rotation.
inline constexpr uint8 FacingModeRotation = 6;

class AUVNPawn : public AUVNPawnBase
{
    NATIVE_CLASS(AUVNPawn, AUVNPawnBase, VantorGame, CLASS_Config, Game)

public:
    AUVNPawn();

    // Animation cache (filled by VantorCacheAnimNodes).
    UAnimTree* CachedAnimTree = nullptr;
    TArray<FName> BodyStanceSlotNames;
    TArray<UAnimNodeSlot*> BodyStanceSlots;
    TArray<UAnimNodeSlot*> AllSlotNodes;
    UUVNAnimTurnInPlace* TurnInPlaceNode = nullptr;
    UUVNAnimBlendByWeapon* TopHalfAttackNode = nullptr;
    UUVNAnimMovementNode* MovementNode = nullptr;
    UAnimNodeBlend* MovementModeNode = nullptr;
    UUVNAnimAimOffset* AimOffsetNode = nullptr;
    UUVNSkelControl_FootPlacement* FootPlacementLeft = nullptr;
    UUVNSkelControl_FootPlacement* FootPlacementRight = nullptr;
    USkelControlSingleBone* FootIKControl = nullptr;
    USkelControlSingleBone* LegIKControl = nullptr;

    // Special actions: 0 none, 2 special melee, 5 to 8 evasions; written by script.
    uint8 SpecialActionIndex = 0;
    bool bSpecialActionSuspended = false;
    TArray<UClass*> SpecialActionClasses;
    TArray<UVantorSpecialAction*> SpecialActions;

    // Facing and posture flags that the nodes read (set by script).
    uint8 FacingMode = 0;
    FRotator FacingRotation;
    bool bEnableTurnInPlace = true;
    bool bPostureFlag = false;
    bool bIsSprinting = false;
    float MaxDoubleJumpHeightPawn = 0.0f; // the UDK pawn's additional jump height, copied by the scout

    // Movement.
    float DirectionalSpeedForward = 1.0f;
    float DirectionalSpeedForwardDiagonal = 1.0f;
    float DirectionalSpeedSideways = 1.0f;
    float DirectionalSpeedBackwardDiagonal = 1.0f;
    float DirectionalSpeedBackward = 1.0f;
    float BaseAirControl = 0.35f;
    FVector ForcedVelocity;
    AVantorAI* OwnerAI = nullptr;
    float ApproachSpeedScale = 1.0f;
    float MaxApproachSpeedScale = 1.0f;
    float ApproachSlowdownDistance = 0.0f;
    bool bFaceMoveTarget = false;
    FName FacingBoneName; // the bone whose axis gives the pawn's facing for AI sight; none for the rotation
    AActor* PrevRouteNode = nullptr;
    AActor* CurrentRouteNode = nullptr;
    AActor* NextRouteNode = nullptr;
    FVector PrevRouteLocation;
    float CornerCutFraction = -1.0f;
    float LastBumpTime = 0.0f;
    FVector CornerCutAim; // the aim point of the last corner-cutting step (world)

    // Replication and received-move smoothing.
    uint8 LocationSmoothMode = 0;
    FVector ReceivedLocation;
    FVector ReceivedVelocity;
    float LastLocationSmoothTime = 0.0f;
    float LocationSmoothWindow = 0.5f;
    float LocationSmoothRate = 10.0f;
    float LocationSmoothFastRate = 30.0f;
    bool bIsInCombat = false;
    bool bWantsToMelee = false;
    AActor* ClampedBase = nullptr;
    // While the pawn mans a turret: its offset in the turret's rotation frame at the last update, when that
    // was (world seconds; long ago at first), and the smoothed rate of change of the offset (units per second).
    FVector TurretLocalOffset;
    float TurretLocalTime = -1.0e9f;
    FVector TurretRelativeVelocity;
    // Set while the pawn cannot yet be configured by the AI factory that spawned it.
    bool bNotReadyForFactorySetup = false;

    // An AI factory's calls: the default skill after the spawn, the note of the factory and set, and the kill.
    SCRIPT_EVENT(AI_AddDefaultSkill, void())
    SCRIPT_EVENT(PostAIFactorySpawned, void(UObject* Factory, int32 SetIndex))
    SCRIPT_EVENT(ScriptedDeath, void())
    FReplicatedSpecialAction ReplicatedSpecialActionStruct;
    FVector PreviousLocation; // kept by script; the autonomous step smooths against it

    // Mesh offsets and ground alignment.
    FVector MeshTranslationOffset;
    FVector SecondaryMeshOffset;
    FVector SecondaryMeshOffsetTarget;
    float SecondaryMeshOffsetRate = 10.0f;
    FVector GroundAlignOffset;
    float GroundZOffset = 0.0f;
    FRotator LastAlignRotation;
    float MaxGroundTilt = 30.0f;
    FAlphaBlend BodyTiltBlend;
    FAlphaBlend FootPlacementBlend;
    FAlphaBlend BodyTiltDirBlend;
    FAlphaBlend FootIKDirBlend;
    FVector BodyUp{0, 0, 1};
    FVector BodyUpStart{0, 0, 1};
    FVector FootIKUp{0, 0, 1};
    FVector FootIKUpStart{0, 0, 1};
    float BodySlopeHeight = 0.0f;
    float BodySlopeAngle = 0.0f;
    float FootSlopeHeight = 0.0f;
    float FootSlopeAngle = 0.0f;
    FRotator BodyTiltRotation;
    FQuat TwistQuat;
    float LegIKBlendAlpha = 0.5f;
    float FootOffset = 0.0f;
    float FootOffsetRateIdle = 50.0f;
    float FootOffsetRateMoving = 100.0f;
    float ExtraMeshYaw = 0.0f;
    float ExtraMeshYawRate = 32768.0f;
    int32 GroundNormalCycle = -1;
    FVector CachedGroundNormal{0, 0, 1};
    int32 StepTraceFlags = static_cast<int32>(TRACE_WorldAnyHit);
    bool bAlignToGround = true;
    bool bGroundAdaptation = true;
    bool bTiltBodyToGround = false;
    bool bUseFootPlacement = true;
    bool bAccumulateTwist = false;
    bool bBlendLegIK = false;
    bool bMeshOffsetLocked = false;
    bool bMeshOffsetSettled = false;
    bool bSlopeMeshOffset = true;
    // The mesh placement of the class defaults (actor space), from which the offsets are measured.
    FVector DefaultMeshTranslation;
    bool bHasDefaultMesh = true;
    // The object the pawn's weapon-ownership answer is kept for (see IsOwnedByOrSame).
    UObject* WeaponOwnerReference = nullptr;

    // Animation and special-action natives (UVNPawnAnimation.cpp).
    virtual void VantorCacheAnimNodes();
    virtual bool IsDoingSpecialMeleeAttack();
    virtual bool ShouldHeadTrackFocusPoint();
    float BS_Play(const FBodyStanceList& List, float Rate, float BlendInTime, float BlendOutTime, bool bLooping,
                  bool bOverride, FName GroupName, float StartTime);
    void BS_PlayByDuration(const FBodyStanceList& List, float Duration, float BlendInTime, float BlendOutTime,
                           bool bLooping, bool bOverride, FName GroupName);
    bool BS_IsPlaying(const FBodyStanceList& List);
    bool BS_HasAnyWeight(const FBodyStanceList& List);
    bool BS_SeqNodeBelongsTo(UAnimNodeSequence* SeqNode, const FBodyStanceList& List);
    void BS_Stop(const FBodyStanceList& List, float BlendOutTime);
    void BS_StopAll(float BlendOutTime);
    void BS_SetPlayingFlag(const FBodyStanceList& List, bool bNewPlaying);
    void BS_Override(const FBodyStanceList& List);
    void BS_SetPosition(const FBodyStanceList& List, float Position);
    float BS_GetPosition(const FBodyStanceList& List);
    float BS_GetTimeLeft(const FBodyStanceList& List);
    float BS_GetAnimDefaultLength(const FBodyStanceList& List);
    float BS_GetPlayRate(const FBodyStanceList& List);
    void BS_SetPlayRate(const FBodyStanceList& List, float Rate);
    void BS_ScalePlayRate(const FBodyStanceList& List, float Factor);
    void BS_SetbZeroRootTranslation(const FBodyStanceList& List, bool bNewValue);
    void BS_SetRootBoneAxisOptions(const FBodyStanceList& List, uint8 AxisX, uint8 AxisY, uint8 AxisZ);
    void BS_SetRootRotationOption(const FBodyStanceList& List, uint8 Option);
    void BS_SetAnimEndNotify(const FBodyStanceList& List, bool bNewValue);
    void BS_SetEarlyAnimEndNotify(const FBodyStanceList& List, bool bNewValue);
    void BS_SetForceAlwaysSlaveFlag(const FBodyStanceList& List, bool bNewValue);
    bool IsDoingSpecialAction(uint8 ActionIndex);
    bool IsDoingASpecialAction();
    bool IsEvading();
    // The action object of the current index, or null (index 0, out of range, or no object).
    UVantorSpecialAction* GetCurrentSpecialAction() const;

    // Whether the pawn drives a turret (of any turret class).
    bool DrivesTurret() const;

    // Per-tick step and mesh offsets (UVNPawnTick.cpp, UVNPawnGroundAlignment.cpp).
    virtual bool UpdateMeshTranslationOffset(FVector NewOffset, bool bForce);
    virtual void UpdateGroundAlignment(float DeltaSeconds);
    void TickSpecial(float DeltaSeconds) override;
    FVector GetGroundNormal();
    // The step smoothing after a physics step, given the location before it.
    void SmoothStep(const FVector& OldLocation, float DeltaSeconds);
    void RecomputeMeshTranslation();
    AUVNGameReplicationInfo* GetGameReplicationInfo() const;

    // Movement (UVNPawnMovement.cpp).
    virtual bool GetMoveDelta(FVector& OutDelta, const FVector& Dest);
    virtual float GetDirectionalGroundSpeed();
    bool FitCollision();
    bool MoveToward(const FVector& Dest, AActor* Goal) override;
    float MaxSpeedModifier() override;
    void PhysFalling(float DeltaSeconds, int32 Iterations) override;
    void PhysWalking(float DeltaSeconds, int32 Iterations) override;
    void CalcVelocity(const FVector& AccelDir, float DeltaSeconds, float MaxSpeed, float Friction, bool bFluid,
                      bool bBrake, bool bBuoyancy) override;
    void PhysicsRotation(float DeltaSeconds, const FVector& OldVelocity) override;
    void MoveTowardPoint(const FVector& Target) override;
    // A new leg: corner cutting starts over.
    void OnLatentMoveStart() override;
    void NotifyBump(AActor* Other, UObject* OtherComp, const FVector& HitNormal) override;
    void PostBeginPlay() override;
    void PerformPhysics(float DeltaSeconds) override;
    // The physics step of a pawn that its owning client simulates, smoothed against PreviousLocation.
    void PerformAutonomousPhysics(float DeltaSeconds);
    // The engine's per-tick hook of special moves; calls the action's first hook.
    void TickSpecialMove(float DeltaSeconds) override;
    bool IsOwnedByOrSame(UObject* Querier, UObject* Other, UObject* Context) override;
    bool bUDKMoveTowardPoint = false; // the UDK pawn's own mode for the nudge toward a point

    // Replication (UVNPawnReplication.cpp).
    void GetReplicatedProperties(FReplicationContext& Context) override;
    void PreNetReceive() override;
    void PostNetReceive() override;
    void PostNetReceiveLocation(const FVector& NewLocation, const FVector& NewVelocity) override;
    void PostNetReceiveBase(AActor* NewBase) override;

    SCRIPT_EVENT(CanMove, bool())
    SCRIPT_EVENT(CanRotate, bool())
    SCRIPT_EVENT(GetCustomAimOffset, bool(FVector2D& OutAim))

private:
    // Values remembered by the pre-receive hook.
    FVector SavedLocation;
    FRotator SavedRotation;
    FVector SavedVelocity;
    AVehicle* SavedDrivenVehicle = nullptr;
    FVector SavedRelativeLocation;
    FRotator SavedRelativeRotation;
    bool bSavedHardAttach = false;
    bool bHasSavedReceive = false;

    std::vector<int32> GroundPolygonScratch;

    // What one ground-alignment tick works from: its time step, the pawn's rotation, the (tilt-limited)
    // ground normal in world space, and which adaptations are on.
    struct FGroundAlignFrame
    {
        float DeltaSeconds = 0.0f;
        FQuat PawnRotation;
        bool bRotationChanged = false;
        float HorizontalSpeedSquared = 0.0f;
        FVector Normal{0, 0, 1};
        bool bBodyTilt = false;
        bool bFootIK = false;
        bool bFootPlacement = false;
    };
    // The steps of UpdateGroundAlignment, in their order.
    void ApplySlopeMeshOffset(const FGroundAlignFrame& Frame);
    void ChooseGroundAdaptation(FGroundAlignFrame& Frame) const;
    void UpdateBodyTilt(const FGroundAlignFrame& Frame);
    void UpdateFootIK(const FGroundAlignFrame& Frame);
    void PlaceFootIKEffector(const FGroundAlignFrame& Frame);
    // Decays TwistQuat; the twist as a mesh rotation in actor space.
    FRotator DecayTwist(const FGroundAlignFrame& Frame);
    // Feeds the foot-placement controls; the mesh lift (actor-space Z) that their settled offset asks for.
    float UpdateFootPlacement(const FGroundAlignFrame& Frame);
    void UpdateGroundHeight(const FGroundAlignFrame& Frame, float FootPlacementLift);

    // Nulls every cached node and control reference.
    void ClearAnimNodeCache();
    // The steps of VantorCacheAnimNodes: the walk of the tree's nodes, then the controls by name.
    void CacheTreeNodes();
    void CacheControls();
    // The slot of a usable entry (a named animation on an existing slot), else null.
    UAnimNodeSlot* UsableSlot(const FBodyStanceEntry& Entry) const;
    // Calls Body(Entry, Slot) for each usable entry in order until it answers false.
    template <typename Fn>
    void ForEachUsable(const FBodyStanceList& List, Fn&& Body);
    // Read(Node) of the first usable entry whose slot plays a custom animation, else Fallback.
    template <typename Fn>
    float FirstPlaying(const FBodyStanceList& List, float Fallback, Fn&& Read);
    // Plays each usable entry with Play(AnimName, Slot), sets up the slots that started and logs the ones that
    // did not; the last played entry's result.
    template <typename Fn>
    float PlayOnSlots(const FBodyStanceList& List, FName GroupName, Fn&& Play);
    void CheckStuckPhysics(float DeltaSeconds);

    // The steps of TickSpecial.
    void UpdateAim();
    void RecordForTrackers(float Now);
    void UpdateBodyMaterial(float DeltaSeconds);
    // True while a feign-death recovery blends the physics weight out (the rest of the tick then waits).
    bool BlendOutPhysicsWeight(float DeltaSeconds);
    void SettleMeshOffsets(float DeltaSeconds);
    void WatchBodyImpact(float Now);
    void UpdateGroundShadow();

    // The steps of MoveToward.
    bool ScriptAllowsMove();
    void TakeGoalAsAnchor(AActor* Goal);
    // The move is over: the approach scale returns to full and the AI log hears why.
    void CompleteMove(const char* LogLine);
    void TouchPickupOnTheWay();
    bool IsUnreachableWithin(float Distance, float DeltaZ, const FVector& Dest, AActor* Goal);
    void AccelerateToward(const FVector& Delta, float Distance);
    // A move toward a pawn ends within melee reach of it.
    bool ApproachTargetPawn(const APawn& TargetPawn, float Distance);
    void SlowBeforeArrival(float Distance);
};
