/*
 * Runs a pawn through its tick: the controller picks an acceleration, physics turns it into a
 * velocity and a move, and the yaw then turns toward its target. Walking and falling hand over to
 * each other through Physics: a walk that ends without ground starts a fall, and a fall that meets
 * walkable ground starts a walk. Both move through World, which reports in Hit.Time the share of
 * the move that was made, and spend the rest in a bounded loop. Velocity, Acceleration, Base and
 * Location are shared by these steps, so their order matters.
 */
#include "Pawn.h"

#include "Controller.h"
#include "GameFramework.h"
#include "World.h"

#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Core/Math/Interp.h"
#include "Platform/Navigation/NavigationPoint.h"

#include <algorithm>
#include <cmath>

namespace
{
// Iterations of a walking or falling move before the rest of the move is dropped.
constexpr int32 MaxMoveIterations = 4;
// Extra reach of the floor probe below the step height.
constexpr float FloorProbeSlack = 2.4f;
} // namespace

APawn::APawn()
{
    SetCollisionSize(34.0f, 44.0f);
    bCollideActors = true;
    bBlockActors = true;
}

void APawn::Tick(float DeltaSeconds)
{
    // The controller runs first because its move sets the Acceleration that physics reads below.
    // The link must hold both ways: a controller that is being deleted, or that now has another
    // pawn, does not drive this one.
    if (Controller && !Controller->bDeleteMe && Controller->Pawn == this)
    {
        Controller->MoveTick(DeltaSeconds);
    }
    TickSpecialMove(DeltaSeconds);
    PerformPhysics(DeltaSeconds);
    TickSpecial(DeltaSeconds);
    if (Mesh)
    {
        Mesh->Tick(DeltaSeconds);
    }
}

bool APawn::IsLocallyControlled() const
{
    return Controller && Controller->Pawn == this && (!Controller->bIsPlayer || Controller->IsLocalPlayerController());
}

bool APawn::IsHumanControlled() const
{
    return Controller && Controller->IsA<APlayerController>();
}

bool APawn::IsPlayerPawn() const
{
    return Controller && Controller->bIsPlayer;
}

bool APawn::IsValidEnemyTargetFor(const APlayerReplicationInfo* OtherInfo, bool bNoInfoIsEnemy) const
{
    if (!IsAliveAndWell())
    {
        return false;
    }
    // A spectator is treated like a pawn without info, so bNoInfoIsEnemy decides for both.
    if (!PlayerReplicationInfo || PlayerReplicationInfo->bIsSpectator)
    {
        return bNoInfoIsEnemy;
    }
    // Only two equal, existing teams make a friend. An asker without info or without a team sees
    // every pawn that gets this far as an enemy.
    return !OtherInfo || !OtherInfo->Team || OtherInfo->Team != PlayerReplicationInfo->Team;
}

uint8 APawn::GetTeamNum()
{
    if (Controller && Controller->Pawn == this)
    {
        return Controller->GetTeamNum();
    }
    if (PlayerReplicationInfo && PlayerReplicationInfo->Team)
    {
        return static_cast<uint8>(PlayerReplicationInfo->Team->TeamIndex);
    }
    return NoTeam;
}

void APawn::RotateToward(const FVector& Point)
{
    TurnTarget = Point;
    bHasTurnTarget = true;
}

void APawn::UpdateBasedLocation()
{
    if (!Base || Base->bWorldGeometry || Base->bDeleteMe)
    {
        return;
    }
    // RelativeLocation is an offset in the base's own frame, so a turning base swings the pawn
    // around it. The pawn's own rotation is left alone.
    const FVector Wanted = Base->Location + Base->Rotation.Quaternion().RotateVector(RelativeLocation);
    FCheckResult Hit;
    if (World)
    {
        World->MoveActor(this, Wanted - Location, Hit);
    }
}

void APawn::PerformPhysics(float DeltaSeconds)
{
    // The negated comparison also catches NaN, which compares false with everything; isfinite then
    // stops an infinite step.
    if (!World || !(DeltaSeconds > 0.0f) || !std::isfinite(DeltaSeconds))
    {
        return;
    }
    // A running average that gives the newest step a fifth of the weight: from 0.02, a step of
    // 0.07 gives 0.016 + 0.014 = 0.03.
    AvgPhysicsTime = 0.8f * AvgPhysicsTime + 0.2f * DeltaSeconds;
    UpdateBasedLocation();
    const FVector OldVelocity = Velocity;
    switch (Physics)
    {
    case PHYS_Walking:
    case PHYS_NavMeshWalking:
        PhysWalking(DeltaSeconds, 0);
        break;
    case PHYS_Falling:
        PhysFalling(DeltaSeconds, 0);
        break;
    default:
        break;
    }
    PhysicsRotation(DeltaSeconds, OldVelocity);
    // The step has moved the pawn relative to its moving base. The next UpdateBasedLocation places
    // it by RelativeLocation, so an offset from before this step would drag the pawn back;
    // FindFloor does not set an unchanged base again.
    if (Base && !Base->bWorldGeometry)
    {
        SetBase(Base);
    }
}

void APawn::CalcVelocity(const FVector& AccelDir, float DeltaSeconds, float MaxSpeed, float Friction, bool /*bFluid*/,
                         bool bBrake, bool /*bBuoyancy*/)
{
    // A NaN or infinite limit would make the speed test at the end fail and leave the speed
    // unbounded, so it becomes 0 instead.
    MaxSpeed = std::isfinite(MaxSpeed) ? std::max(MaxSpeed, 0.0f) : 0.0f;
    const float FrictionStep = std::clamp(DeltaSeconds * Friction, 0.0f, 1.0f);
    if (bBrake || Acceleration.IsNearlyZero())
    {
        // Braking to a stop, never past it.
        const FVector OldVelocity = Velocity;
        // With a friction of 8 and a step of 0.05 s, FrictionStep is 0.4 and 80% of the velocity
        // goes: 600 becomes 120, then 24, then 4.8. The next result, 0.96, is below 1 and is set
        // to zero, which ends the endless tail.
        Velocity = Velocity - Velocity * std::min(2.0f * FrictionStep, 1.0f);
        if ((OldVelocity | Velocity) <= 0.0f || Velocity.SizeSquared() < 1.0f)
        {
            Velocity = {};
        }
    }
    else
    {
        // Turn the velocity toward the acceleration's direction by the friction, then accelerate.
        const float Speed = Velocity.Size();
        // The blend target has the old speed in the new direction. At a FrictionStep of 1 the old
        // direction is gone at once; smaller steps leave part of it, so the pawn curves.
        Velocity = Velocity - (Velocity - AccelDir * Speed) * FrictionStep;
        Velocity += Acceleration * DeltaSeconds;
    }
    const float Speed = Velocity.Size();
    if (Speed > MaxSpeed)
    {
        Velocity = Speed > 0.0f ? Velocity * (MaxSpeed / Speed) : FVector();
    }
}

float APawn::MaxSpeedModifier()
{
    float Result = 1.0f;
    // Crouching wins over walking; the two factors are never multiplied together.
    if (bIsCrouched)
    {
        Result = CrouchedPct;
    }
    else if (bIsWalking)
    {
        Result = WalkingPct;
    }
    return Result * MovementSpeedModifier;
}

void APawn::PhysWalking(float DeltaSeconds, int32 /*Iterations*/)
{
    Velocity.Z = 0.0f;
    Acceleration.Z = 0.0f;
    const FVector OldLocation = Location;
    const float MaxSpeed = GroundSpeed * MaxSpeedModifier() * std::clamp(DesiredSpeed, 0.0f, MaxDesiredSpeed);
    CalcVelocity(Acceleration.SafeNormal(), DeltaSeconds, MaxSpeed, GroundFriction, false, false, false);
    WalkMove(Velocity * DeltaSeconds);
    FCheckResult Floor;
    // The floor is looked for after the move, so a pawn that has just left a ledge starts to fall
    // in this tick. Mode and base change before the event, so its handler already sees a falling
    // pawn.
    if (!FindFloor(Floor))
    {
        Physics = PHYS_Falling;
        SetBase(nullptr);
        eventFalling();
        return;
    }
    // A pawn held by a wall keeps only the velocity it really had.
    const FVector Moved = Location - OldLocation;
    // Only horizontal distance counts, since steps and ramps add height that Velocity does not
    // hold. The small slack keeps rounding from being taken for a wall.
    if (Moved.SizeSquared2D() + 1.e-4f < (Velocity * DeltaSeconds).SizeSquared2D())
    {
        Velocity = {Moved.X / DeltaSeconds, Moved.Y / DeltaSeconds, 0.0f};
    }
}

void APawn::WalkMove(const FVector& Delta)
{
    FVector Remaining = Delta;
    for (int32 Iteration = 0; Iteration < MaxMoveIterations && !Remaining.IsNearlyZero(1.e-3f); ++Iteration)
    {
        FCheckResult Hit;
        World->MoveActor(this, Remaining, Hit);
        if (Hit.Time >= 1.0f)
        {
            return;
        }
        Remaining = Remaining * (1.0f - Hit.Time);
        if (Hit.Normal.Z >= WalkableFloorZ)
        {
            // A ramp: go on along its surface, keeping the horizontal progress.
            const float Horizontal = Remaining.Size2D();
            // Removing the part along the normal shortens the horizontal move, so the result is
            // scaled back. With the normal (-0.6, 0, 0.8) and 10 units left along X, Along is
            // (6.4, 0, 4.8), and scaling by 10 / 6.4 gives (10, 0, 7.5).
            FVector Along = Remaining - Hit.Normal * (Remaining | Hit.Normal);
            const float AlongHorizontal = Along.Size2D();
            Remaining = AlongHorizontal > 1.e-4f ? Along * (Horizontal / AlongHorizontal) : FVector();
            continue;
        }
        // A ledge no higher than the step height: up, across, down.
        const FVector Saved = Location;
        FCheckResult Up;
        World->MoveActor(this, {0.0f, 0.0f, MaxStepHeight}, Up);
        FCheckResult Across;
        World->MoveActor(this, {Remaining.X, Remaining.Y, 0.0f}, Across);
        FCheckResult Down;
        // Goes down by the height really gained, which a low ceiling may have cut short, plus the
        // slack so that the probe reaches the surface.
        World->MoveActor(this, {0.0f, 0.0f, -(Location.Z - Saved.Z) - FloorProbeSlack}, Down);
        // The step counts only if it ends on walkable ground and made headway across; otherwise a
        // pawn facing a wall would count as having climbed.
        const bool bOnStep = Down.Time < 1.0f && Down.Normal.Z >= WalkableFloorZ && Across.Time > 0.0f &&
                             (Location - Saved).SizeSquared2D() > 1.e-4f;
        if (bOnStep)
        {
            Remaining = FVector(Remaining.X, Remaining.Y, 0.0f) * (1.0f - Across.Time);
            continue;
        }
        // Undoes the trial step before sliding, so that a failed climb leaves no height or
        // sideways shift behind.
        World->FarMoveActor(this, Saved, false, true);
        // A wall: slide along it.
        const FVector WallNormal = FVector(Hit.Normal.X, Hit.Normal.Y, 0.0f).SafeNormal();
        Remaining = Remaining - WallNormal * (Remaining | WallNormal);
        Remaining.Z = 0.0f;
        NotifyBump(Hit.Actor, nullptr, Hit.Normal);
    }
}

bool APawn::FindFloor(FCheckResult& Floor)
{
    const FVector Start = Location;
    const FVector End = Location - FVector(0.0f, 0.0f, MaxStepHeight + FloorProbeSlack);
    // Pawns are masked out of the probe, so another pawn's head is not taken as floor. With the
    // default step height it reaches 35 + 2.4 = 37.4 units down.
    if (!World->SingleLineCheck(Floor, this, End, Start, TRACE_AllBlocking & ~TRACE_Pawns, CollisionComponent.Extent()))
    {
        return false;
    }
    // A sweep that starts inside something has no useful normal or location to snap to. The pawn
    // is moved to a free spot if one is found, and keeps walking on its old base either way.
    if (Floor.bStartPenetrating)
    {
        FVector Spot = Location;
        if (World->FindSpot(CollisionComponent.Extent(), Spot))
        {
            World->FarMoveActor(this, Spot, false, true);
        }
        return true;
    }
    if (Floor.Normal.Z < WalkableFloorZ)
    {
        return false;
    }
    World->FarMoveActor(this, Floor.Location, false, true);
    AActor* NewBase = Floor.Actor ? Floor.Actor : World->WorldInfo;
    if (NewBase != Base)
    {
        SetBase(NewBase);
    }
    return true;
}

void APawn::PhysFalling(float DeltaSeconds, int32 /*Iterations*/)
{
    const FVector OldVelocity = Velocity;
    // Air control: a share of the ground acceleration, up to the ground speed horizontally.
    FVector AirAccel = Acceleration * std::clamp(AirControl, 0.0f, 1.0f);
    AirAccel.Z = 0.0f;
    FVector Horizontal(Velocity.X, Velocity.Y, 0.0f);
    Horizontal += AirAccel * DeltaSeconds;
    const float MaxHorizontal = std::max(Horizontal.Size2D(), FVector(OldVelocity.X, OldVelocity.Y, 0).Size2D());
    if (Horizontal.Size2D() > std::max(GroundSpeed, MaxHorizontal) && Horizontal.Size2D() > 0.0f)
    {
        Horizontal = Horizontal * (std::max(GroundSpeed, MaxHorizontal) / Horizontal.Size2D());
    }
    Velocity = {Horizontal.X, Horizontal.Y, Velocity.Z + (bSimulateGravity ? GetGravityZ() * DeltaSeconds : 0.0f)};
    // The average velocity over the step moves the pawn.
    FVector Remaining = (OldVelocity + Velocity) * (0.5f * DeltaSeconds);
    // Only the vertical part keeps the average: a fall that speeds up from 0 to -50 over 0.1 s
    // drops 2.5 units. Horizontally the new velocity is used as it is.
    Remaining.X = Velocity.X * DeltaSeconds;
    Remaining.Y = Velocity.Y * DeltaSeconds;
    for (int32 Iteration = 0; Iteration < MaxMoveIterations && !Remaining.IsNearlyZero(1.e-3f); ++Iteration)
    {
        FCheckResult Hit;
        World->MoveActor(this, Remaining, Hit);
        if (Hit.Time >= 1.0f)
        {
            return;
        }
        if (Hit.Normal.Z >= WalkableFloorZ)
        {
            // Landing ends the move, and the rest of the step is dropped. Mode, velocity and base
            // are set first because eventLanded is given the new Base.
            Physics = PHYS_Walking;
            Velocity.Z = 0.0f;
            SetBase(Hit.Actor ? Hit.Actor : World->WorldInfo);
            eventLanded(Hit.Normal, Base);
            return;
        }
        Remaining = Remaining * (1.0f - Hit.Time);
        Remaining = Remaining - Hit.Normal * (Remaining | Hit.Normal);
        // The velocity loses its part into the surface as well, or the next tick would press the
        // pawn against the same face again.
        Velocity = Velocity - Hit.Normal * (Velocity | Hit.Normal);
    }
}

void APawn::PhysicsRotation(float DeltaSeconds, const FVector& /*OldVelocity*/)
{
    if (!bDesiredRotationSet && !Controller)
    {
        return; // nothing to face
    }
    FRotator Target = DesiredRotation;
    // A desired rotation that has been set takes precedence over whatever the controller wants to
    // face.
    if (!bDesiredRotationSet && Controller)
    {
        const FVector FacePoint = bHasTurnTarget ? TurnTarget : Controller->FocalPoint;
        const FVector ToFocus = FacePoint - Location;
        // A zero point means that there is nothing to look at, and one within a unit horizontally
        // gives no steady angle. In both cases the controller's own yaw is taken.
        if (!FacePoint.IsZero() && ToFocus.SizeSquared2D() > 1.0f)
        {
            Target.Yaw = static_cast<int32>(std::lround(std::atan2(ToFocus.Y, ToFocus.X) * RotationUnitsPerRadian));
        }
        else
        {
            Target.Yaw = Controller->Rotation.Yaw;
        }
        Target.Pitch = 0;
        Target.Roll = 0;
    }
    if (DesiredRotationTime > 0.0f)
    {
        // A timed turn: the rest of the angle over the time left.
        const float Fraction = std::min(DeltaSeconds / DesiredRotationTime, 1.0f);
        // Dividing by the time left keeps the pace even: 1000 units with 0.5 s left turn by 200 in
        // a 0.1 s step, then 800 over 0.4 s gives 200 again. The last step has a fraction of 1 and
        // lands on the target.
        Rotation.Yaw += static_cast<int32>(std::lround(WrapRotation(Target.Yaw - Rotation.Yaw) * Fraction));
        DesiredRotationTime = std::max(DesiredRotationTime - DeltaSeconds, 0.0f);
    }
    else
    {
        const int32 Step =
            std::max(Controller ? Controller->GetRotationStep(DeltaSeconds).Yaw
                                : static_cast<int32>(static_cast<float>(RotationRate.Yaw) * DeltaSeconds),
                     0);
        // The difference is wrapped so that the turn takes the short way round, and the clamp
        // keeps it from overshooting. Only yaw is turned here; the target's pitch and roll are not
        // applied.
        const int32 Difference = WrapRotation(Target.Yaw - Rotation.Yaw);
        Rotation.Yaw += std::clamp(Difference, -Step, Step);
    }
    Rotation = Rotation.Wrapped();
    if (bDesiredRotationSet && bUnlockWhenReached && WrapRotation(Target.Yaw - Rotation.Yaw) == 0)
    {
        bDesiredRotationSet = false;
        bLockDesiredRotation = false;
    }
}

void APawn::SetDesiredRotation(const FRotator& Target, bool bInLock, bool bInUnlockWhenReached, float InterpolationTime,
                               bool /*bResetRotationRate*/)
{
    // While a rotation is locked, only a request that locks as well may replace it.
    if (bLockDesiredRotation && !bInLock)
    {
        return;
    }
    DesiredRotation = Target;
    bDesiredRotationSet = true;
    bLockDesiredRotation = bInLock;
    bUnlockWhenReached = bInUnlockWhenReached;
    // A time that is not positive selects the turn by rotation rate in PhysicsRotation; a
    // non-finite one is mapped to that case.
    DesiredRotationTime = std::isfinite(InterpolationTime) ? InterpolationTime : -1.0f;
}

void APawn::LockDesiredRotation(bool bLock, bool bInUnlockWhenReached)
{
    bLockDesiredRotation = bLock;
    bUnlockWhenReached = bInUnlockWhenReached;
    // Unlocking also forgets the target, so PhysicsRotation goes back to facing what the
    // controller looks at.
    if (!bLock)
    {
        bDesiredRotationSet = false;
        DesiredRotationTime = -1.0f;
    }
}

bool APawn::ReachedDestination(const FVector& Start, const FVector& Dest, AActor* Goal, bool /*bCheckHandle*/)
{
    float Radius = CollisionComponent.Radius;
    float Height = CollisionComponent.Height;
    if (Goal && Goal->HasCollisionCylinder())
    {
        Radius += Goal->CollisionComponent.Radius;
        Height += Goal->CollisionComponent.Height;
    }
    const FVector Delta = Dest - Start;
    // The test is a cylinder, widened by the goal's own size if it has one. For a bare point and
    // the default sizes, that is 34 units across and 44 + 35 = 79 up or down; the step height
    // allows for points on a nearby ledge.
    return Delta.SizeSquared2D() <= Radius * Radius && std::fabs(Delta.Z) <= Height + MaxStepHeight;
}

bool APawn::MoveToward(const FVector& Dest, AActor* Goal)
{
    if (ReachedDestination(Location, Dest, Goal, true))
    {
        return true;
    }
    FVector Direction = Dest - Location;
    if (Physics == PHYS_Walking || Physics == PHYS_NavMeshWalking)
    {
        // Height is dropped before normalizing; otherwise a destination far above would use up
        // most of the acceleration in Z, which PhysWalking discards.
        Direction.Z = 0.0f;
    }
    Acceleration = Direction.SafeNormal() * AccelRate;
    return false;
}

void APawn::OnLatentMoveStart()
{
    DesiredSpeed = MaxDesiredSpeed;
    bReducedSpeed = false;
}

void APawn::MoveTowardPoint(const FVector& Target)
{
    const FVector Delta = Target - Location;
    Acceleration = Delta.SafeNormal2D() * AccelRate;
}

void APawn::NotifyBump(AActor* Other, UObject* OtherComp, const FVector& HitNormal)
{
    if (!Other || Other->bWorldGeometry)
    {
        return;
    }
    // The controller is asked first, and if it returns true the pawn's own bump event is not
    // raised.
    if (Controller && Controller->NotifyBump(Other, HitNormal))
    {
        return;
    }
    eventBump(Other, OtherComp, HitNormal);
}

FVector APawn::GetPawnViewLocation()
{
    return Location + FVector(0.0f, 0.0f, BaseEyeHeight);
}
