// APawn: an actor that a controller drives. Its collision cylinder stands on the ground in walking physics and
// follows gravity in falling physics; the controller's latent move sets its acceleration each tick. Speeds are
// units per second, rotation rates rotation units per second.
#pragma once

#include "Actor.h"

class AController;
class ANavigationPoint;
class USkeletalMeshComponent;
class AVehicle;
class APlayerReplicationInfo;

class APawn : public AActor
{
    NATIVE_CLASS(APawn, AActor, Engine, CLASS_Abstract, Engine)

public:
    APawn();

    AController* Controller = nullptr;
    USkeletalMeshComponent* Mesh = nullptr;
    ANavigationPoint* Anchor = nullptr;
    AVehicle* DrivenVehicle = nullptr;
    APlayerReplicationInfo* PlayerReplicationInfo = nullptr;
    float GroundSpeed = 600.0f;
    float AirSpeed = 600.0f;
    float AccelRate = 2048.0f;
    float AirControl = 0.05f;
    float JumpZ = 420.0f;
    float WalkingPct = 0.5f;
    float CrouchedPct = 0.5f;
    float MovementSpeedModifier = 1.0f;
    float DesiredSpeed = 1.0f;
    float MaxDesiredSpeed = 1.0f;
    float MaxStepHeight = 35.0f;
    float MaxJumpHeight = 96.0f;
    float WalkableFloorZ = 0.7f; // the smallest normal Z of ground a pawn may stand on (about 45 degrees)
    float GroundFriction = 8.0f;
    float DestinationOffset = 0.0f;
    float MeleeRange = 20.0f;
    float BaseEyeHeight = 64.0f;
    // Senses: sight range, the cosine of half the field of view, and the hearing range of a noise of loudness 1.
    float SightRadius = 5000.0f;
    float PeripheralVision = 0.0f;
    float HearingThreshold = 2800.0f;
    bool bLOSHearing = true; // hears only what is in sight
    // Firing: nonzero while a shot is being shown.
    uint8 FlashCount = 0;
    FVector FlashLocation;
    bool bCanWalkOffLedges = false;
    bool bFaceMoveDirection = false;
    // The point the controller turns the pawn toward this tick (see RotateToward).
    FVector TurnTarget;
    bool bHasTurnTarget = false;
    float AvgPhysicsTime = 0.0f;
    int32 Health = 100;
    FRotator RotationRate{20000, 20000, 20000};
    FRotator DesiredRotation;
    bool bReducedSpeed = false;
    bool bIsCrouched = false;
    bool bIsWalking = false;
    bool bCanWalk = true;
    bool bPlayedDeath = false;
    bool bSimulateGravity = true;
    bool bSimGravityDisabled = false;
    bool bDesiredRotationSet = false;
    bool bLockDesiredRotation = false;
    bool bUnlockWhenReached = false;
    bool bFollowingDesiredRotation = false;
    float DesiredRotationTime = -1.0f;
    uint8 ReplicatedViewPitch = 0; // the view pitch sent to other clients, in 1/256 of the rotation range
    // A turret's placement of its driver: skipped while bNoTurretPlacement is set; bTurretPlacementStep marks
    // the physics step the placement runs; bTurretPlacementPending clears once the driver has been put there.
    bool bNoTurretPlacement = false;
    bool bTurretPlacementStep = false;
    bool bTurretPlacementPending = false;

    APawn* GetAPawn() override { return this; }
    void Tick(float DeltaSeconds) override;

    bool IsLocallyControlled() const;
    // Whether a player controller drives the pawn; a bot counts as a player (IsPlayerPawn) but is no human.
    bool IsHumanControlled() const;
    bool IsAliveAndWell() const { return Health > 0 && !bPlayedDeath && !bDeleteMe; }
    // Whether a player (the controller's player flag) drives the pawn.
    bool IsPlayerPawn() const;
    virtual bool IsInvisible() const { return false; }
    // Whether the pawn is an enemy worth targeting for the owner of OtherInfo: alive, and not on its team.
    // A pawn without a replication info counts as an enemy exactly when bNoInfoIsEnemy is set.
    virtual bool IsValidEnemyTargetFor(const APlayerReplicationInfo* OtherInfo, bool bNoInfoIsEnemy) const;
    // The point others aim at.
    virtual FVector GetTargetLocation(AActor* /*RequestedBy*/ = nullptr, bool /*bRequestAlternateLoc*/ = false)
    {
        return Location;
    }
    // The controller's team, else the replication info's; 255 for none.
    uint8 GetTeamNum() override;
    // Turns the pawn toward a point this tick, by the controller's rotation step (yaw only).
    void RotateToward(const FVector& Point);

    // One physics step: carries the pawn with its base, runs the physics mode, then the rotation.
    virtual void PerformPhysics(float DeltaSeconds);
    virtual void PhysWalking(float DeltaSeconds, int32 Iterations);
    virtual void PhysFalling(float DeltaSeconds, int32 Iterations);
    // Velocity from acceleration with friction and a speed limit; no acceleration brakes.
    virtual void CalcVelocity(const FVector& AccelDir, float DeltaSeconds, float MaxSpeed, float Friction, bool bFluid,
                              bool bBrake, bool bBuoyancy);
    virtual void PhysicsRotation(float DeltaSeconds, const FVector& OldVelocity);
    // The latent move's step toward a destination; true when the move is finished.
    virtual bool MoveToward(const FVector& Dest, AActor* Goal);
    virtual bool ReachedDestination(const FVector& Start, const FVector& Dest, AActor* Goal, bool bCheckHandle);
    // A latent move begins: the full desired speed again, no slow-down taken yet.
    virtual void OnLatentMoveStart();
    // A nudge toward a point (used while the pawn has no path).
    virtual void MoveTowardPoint(const FVector& Target);
    virtual float MaxSpeedModifier();
    // The per-tick hook of special moves, before physics; empty here.
    virtual void TickSpecialMove(float /*DeltaSeconds*/) {}
    // The per-tick step after physics.
    virtual void TickSpecial(float /*DeltaSeconds*/) {}
    virtual void NotifyBump(AActor* Other, UObject* OtherComp, const FVector& HitNormal);
    virtual FVector GetPawnViewLocation();

    void SetPhysics(uint8 NewPhysics) { Physics = NewPhysics; }
    void SetDesiredRotation(const FRotator& Target, bool bInLock, bool bInUnlockWhenReached, float InterpolationTime,
                            bool bResetRotationRate);
    void LockDesiredRotation(bool bLock, bool bUnlockWhenReached);
    // Moves by Delta as far as geometry allows, stepping up onto ledges no higher than MaxStepHeight and sliding
    // along walls; ramps are climbed along their surface.
    void WalkMove(const FVector& Delta);
    // Looks for walkable ground under the pawn within MaxStepHeight and snaps onto it; false when none.
    bool FindFloor(FCheckResult& Floor);
    // Moves the pawn with a moving base by the base's motion since the last tick.
    void UpdateBasedLocation();

    SCRIPT_EVENT(Falling, void())
    SCRIPT_EVENT(GetWeaponStartTraceLocation, FVector())
    SCRIPT_EVENT(GetViewRotation, FRotator())
};
