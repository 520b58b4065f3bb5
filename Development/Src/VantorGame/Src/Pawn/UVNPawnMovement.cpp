// How the pawn moves: the latent move step toward a destination with corner cutting along a route, the
// directional ground speed and speed modifier, its physics overrides and FitCollision.
#include "UVNPawn.h"
#include "UVNWeapon.h"
#include "VantorSpecialAction.h"

#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Platform/Core/Log.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

namespace
{
const FName NAME_AICommand("AICommand");

// Facing dot products that separate the five speed bands.
constexpr float ForwardDot = 0.9f;
constexpr float ForwardDiagonalDot = 0.25f;
constexpr float SidewaysDot = -0.25f;
constexpr float BackwardDiagonalDot = -0.9f;
// Minimum time between two bumps that reach script, seconds.
constexpr float BumpInterval = 0.5f;
// A point closer than this is not nudged toward.
constexpr float MinNudgeDistance = 4.0f;
constexpr float NudgeFraction = 0.75f;
// Speed control near the destination.
constexpr float SlowdownFrameFactor = 1.4f;
constexpr float SlowdownSpeedFactor = 0.51f;
constexpr float SlowdownMaxSpeed = 200.0f;
constexpr float MeleeReachFraction = 0.8f;
// FitCollision's search box half-size and its distance limit (squared, with height counted double).
constexpr float FitSearchExtent = 128.0f;
// One million is 1000 units on the flat but only 500 straight up, because height enters the sum as
// 4 * Z * Z.
constexpr float FitMaxDistanceSquared = 1000000.0f;
// Corner cutting starts past half of a leg and is refused on legs shorter than a unit.
constexpr float CornerCutStartFraction = 0.5f;
constexpr float MinLegProgress = 1.0f;

// A zero vector stands for a point that was not given, so a route point at the world origin counts
// as unset too.
bool IsSet(const FVector& V)
{
    return !V.IsNearlyZero(0.0001f);
}
} // namespace

// True means the corner is done: a cut is active and its aim point lies within the collision
// radius on the flat. False covers two cases: without a cut OutDelta is the straight line to Dest,
// and during a cut it bends round the corner.
bool AUVNPawn::GetMoveDelta(FVector& OutDelta, const FVector& Dest)
{
    OutDelta = Dest - Location;
    AVantorAI* AI = Cast<AVantorAI>(Controller);
    // A cut needs the pawn to be heading for the current route node itself, and a filled
    // RouteCache, because MoveToward removes its first entry when this returns true.
    if (!bFaceMoveTarget || !Controller || !CurrentRouteNode || CurrentRouteNode != Controller->MoveTarget || !AI ||
        AI->RouteCache.empty())
    {
        return false;
    }
    if (!NextRouteNode)
    {
        return false;
    }
    const FVector Next = NextRouteNode->GetDestination(Controller);
    const FVector Current = CurrentRouteNode->GetDestination(Controller);
    const FVector Previous = PrevRouteNode ? PrevRouteNode->GetDestination(Controller) : PrevRouteLocation;
    // Coinciding nodes would give a leg of zero length and a division by zero below.
    if (!IsSet(Next) || !IsSet(Current) || !IsSet(Previous) || (Current - Next).SizeSquared() <= 1.e-8f)
    {
        return false;
    }
    const FVector Leg = Current - Next;
    const float LegLength = Leg.Size();
    const FVector LegDirection = Leg * (1.0f / LegLength);
    // Measured from Next back toward Current, so Progress is 1 at Current and falls to 0 at Next.
    // With Previous (0,0), Current (100,0), Next (0,100) and the pawn at (50,0), Along is about
    // 106 of 141, Progress 0.75 and Projected (75,25).
    const float Along = (Location - Next) | LegDirection;
    const FVector Projected = Next + LegDirection * Along;
    float Progress = 0.0f;
    if (Along < MinLegProgress)
    {
        CornerCutFraction = -1.0f;
    }
    else
    {
        Progress = std::clamp(Along / LegLength, 0.0f, 1.0f);
        if (Progress < CornerCutStartFraction)
        {
            CornerCutFraction = -1.0f;
        }
        else if (CornerCutFraction < 0.0f)
        {
            // In the same example CutTarget is (75,0), a quarter of the incoming leg back from
            // Current. The box is swept there from Projected in two halves. After a hit
            // CornerCutFraction stays negative, so the next call tries again; once accepted, the
            // sweep is not repeated until a reset.
            const FVector CutTarget = Current + (Previous - Current) * (1.0f - Progress);
            const FVector Midpoint = (Projected + CutTarget) * 0.5f;
            const FVector Extent(CollisionComponent.Radius, CollisionComponent.Radius,
                                 CollisionComponent.Height * 0.5f);
            FCheckResult Hit;
            const bool bFirstClear = !World->SingleLineCheck(Hit, this, Midpoint, Projected, TRACE_WorldAnyHit, Extent);
            const bool bSecondClear =
                bFirstClear && !World->SingleLineCheck(Hit, this, CutTarget, Midpoint, TRACE_WorldAnyHit, Extent);
            if (bFirstClear && bSecondClear)
            {
                CornerCutFraction = Progress;
            }
        }
    }
    if (CornerCutFraction < 0.0f)
    {
        return false;
    }
    // The aim starts at Current when the cut is accepted and slides back along the incoming leg as
    // Progress grows. Accepted at 0.75, a Progress of 0.9 puts it at (85,0) in the example.
    const FVector Aim = Current + (Previous - Current) * (Progress - CornerCutFraction);
    const FVector Offset = Aim - Projected;
    const FVector Toward = Projected + Offset * Progress - Location;
    const FVector ToAim = Aim - Location;
    // The direction comes from the blended point and the length from the flat distance to the aim,
    // so the caller's distance tests refer to the aim.
    FVector Delta = Toward.SafeNormal() * ToAim.Size2D();
    // A step against the offset, or one climbing at more than 45 degrees, is replaced by the
    // offset itself.
    if ((Delta | Offset) < 0.0f || Delta.Z > Delta.Size2D())
    {
        Delta = Offset;
    }
    OutDelta = Delta;
    CornerCutAim = Aim;
    return ToAim.SizeSquared2D() <= CollisionComponent.Radius * CollisionComponent.Radius;
}

// True ends the latent move; false means it goes on or could not advance this time. Arrival and
// unreachable tests come before AccelerateToward, so a move ended by them sets no new
// acceleration; the target pawn test comes after it.
bool AUVNPawn::MoveToward(const FVector& Dest, AActor* Goal)
{
    if (!ScriptAllowsMove())
    {
        return false;
    }
    if (Physics != PHYS_Walking && Physics != PHYS_NavMeshWalking)
    {
        return AUVNPawnBase::MoveToward(Dest, Goal);
    }
    if (!Controller)
    {
        VLog(NAME_Log, "Controller was NULL in AUVNPawn::MoveToward.. was null'd mid call.  bailing from move(%s)",
             GetName());
        return false;
    }
    // Without a goal no anchor is taken, and IsUnreachableWithin gives up once a walking pawn is
    // close to the point but has not reached it.
    if (Controller->bPreciseDestination)
    {
        Goal = nullptr;
    }
    FVector Delta;
    if (GetMoveDelta(Delta, Dest))
    {
        TakeGoalAsAnchor(Goal);
        Controller->RouteCache_RemoveIndex(0, 1);
        CompleteMove("MOVETOWARD return TRUE - GetMoveDetal returned true");
        return true;
    }
    // Kept before the flattening, because IsUnreachableWithin still needs the height while a
    // walking pawn steers and measures on the plane.
    const float DeltaZ = Delta.Z;
    if (Physics == PHYS_Walking)
    {
        Delta.Z = 0.0f;
    }
    TouchPickupOnTheWay();
    if (ReachedDestination(Location, Dest, Goal, true))
    {
        TakeGoalAsAnchor(Goal);
        CompleteMove("MOVETOWARD return TRUE - ReachedDestination returned true");
        return true;
    }
    const float Distance = Delta.Size();
    if (IsUnreachableWithin(Distance, DeltaZ, Dest, Goal))
    {
        Controller->eventMoveUnreachable(Dest, Goal);
        // The handler may have taken the controller away.
        if (!Controller)
        {
            VLog(NAME_Log,
                 "Controller was NULL in AUVNPawn::MoveToward.. was null'd mid call (2).  bailing from move(%s)",
                 GetName());
            return false;
        }
        Controller->SetFocalPoint(FVector(), false);
        CompleteMove("MOVETOWARD return TRUE - WITHIN DIST, TRACE HIT");
        return true;
    }
    AccelerateToward(Delta, Distance);
    if (APawn* TargetPawn = Cast<APawn>(Controller->MoveTarget); TargetPawn && !Controller->bPreciseDestination)
    {
        return ApproachTargetPawn(*TargetPawn, Distance);
    }
    SlowBeforeArrival(Distance);
    return false;
}

bool AUVNPawn::ScriptAllowsMove()
{
    // Script's own CanMove answers yes; only a handler that says no holds the pawn.
    const UFunction* CanMove = FindFunction(FName("CanMove"));
    return !(CanMove && CanMove->Kind == EFunctionKind::Handler && !eventCanMove());
}

void AUVNPawn::TakeGoalAsAnchor(AActor* Goal)
{
    if (ANavigationPoint* Point = Cast<ANavigationPoint>(Goal))
    {
        Controller->SetAnchor(Point);
    }
}

// AccelerateToward can only lower the scale, so without this reset the next move would begin at
// the crawl the last one ended with.
void AUVNPawn::CompleteMove(const char* LogLine)
{
    ApproachSpeedScale = MaxApproachSpeedScale;
    if (OwnerAI)
    {
        OwnerAI->AILog(NAME_AICommand, LogLine);
    }
}

void AUVNPawn::TouchPickupOnTheWay()
{
    // A pickup the move aims at is touched once the pawn stands over it.
    APickupFactory* Pickup = Cast<APickupFactory>(Controller->MoveTarget);
    if (!Pickup)
    {
        return;
    }
    const FVector ToPickup = Pickup->Location - Location;
    if (std::fabs(ToPickup.Z) < CollisionComponent.Height && ToPickup.Size2D() < CollisionComponent.Radius &&
        Pickup->bProbeTouches)
    {
        Pickup->eventTouch(this, nullptr, Location, ToPickup);
    }
}

bool AUVNPawn::IsUnreachableWithin(float Distance, float DeltaZ, const FVector& Dest, AActor* Goal)
{
    // Close by yet not reached: without a goal there is nothing more to walk to; with one, a goal far above
    // behind level geometry cannot be reached on foot.
    if (Physics != PHYS_Walking || Distance >= CollisionComponent.Radius + DestinationOffset)
    {
        return false;
    }
    if (!Goal)
    {
        return true;
    }
    // DeltaZ is signed, so only a goal above can fail here. With a step height of 35 and a
    // collision height of 80 the limit is 150: a goal 140 up is still walked to, one 160 up is
    // given up if the trace is blocked.
    if (DeltaZ <= 2.0f * MaxStepHeight + CollisionComponent.Height)
    {
        return false;
    }
    FCheckResult Hit;
    return World->SingleLineCheck(Hit, this, Dest, Location, TRACE_World);
}

void AUVNPawn::AccelerateToward(const FVector& Delta, float Distance)
{
    // Squaring sharpens the braking near the end: at half of ApproachSlowdownDistance the scale is
    // a quarter of the maximum. The minimum below keeps it from rising again if the distance
    // grows. A slowdown distance of zero or less turns braking off.
    const float Slowdown =
        ApproachSlowdownDistance > 0.0f ? std::clamp(Distance / ApproachSlowdownDistance, 0.0f, 1.0f) : 1.0f;
    ApproachSpeedScale = std::min(ApproachSpeedScale, Slowdown * Slowdown * MaxApproachSpeedScale);
    Acceleration = Delta.SafeNormal() * AccelRate;
}

// With two radii of 40 and a MeleeRange of 100 the approach ends under 160 units. Until then the
// scale lowered by AccelerateToward is put back to the maximum, so the pawn does not brake for a
// target pawn.
bool AUVNPawn::ApproachTargetPawn(const APawn& TargetPawn, float Distance)
{
    if (Distance < TargetPawn.CollisionComponent.Radius + CollisionComponent.Radius + MeleeReachFraction * MeleeRange)
    {
        Controller->SetFocalPoint(FVector(), false);
        CompleteMove("MOVETOWARD return TRUE - bDone TRUE");
        return true;
    }
    ApproachSpeedScale = MaxApproachSpeedScale;
    return false;
}

void AUVNPawn::SlowBeforeArrival(float Distance)
{
    // Within about a frame and a half of the destination, halve the speed once, so the pawn does not overshoot.
    const float Speed = Velocity.Size();
    // At 600 units per second and an average step of 0.03 seconds this starts under 25.2 units. A
    // DesiredSpeed of 1 drops to 0.51 and is then capped at 200 / 600, about 0.33. The flag keeps
    // later steps from applying the factor again.
    if (Distance < SlowdownFrameFactor * AvgPhysicsTime * Speed && !bReducedSpeed)
    {
        DesiredSpeed *= SlowdownSpeedFactor;
        bReducedSpeed = true;
        if (Speed > 0.0f)
        {
            DesiredSpeed = std::min(DesiredSpeed, SlowdownMaxSpeed / Speed);
        }
    }
}

// The result is a factor, used as such by MaxSpeedModifier and PhysFalling. Vertical speed takes
// part in the dot product: a velocity of (300, 0, -900) with a level facing along X gives 0.32,
// the forward diagonal band.
float AUVNPawn::GetDirectionalGroundSpeed()
{
    const FRotator Facing = FacingMode == FacingModeRotation ? FacingRotation : Rotation;
    const float Dot = Velocity.SafeNormal() | Facing.Vector();
    if (Dot > ForwardDot)
    {
        return DirectionalSpeedForward;
    }
    if (Dot > ForwardDiagonalDot)
    {
        return DirectionalSpeedForwardDiagonal;
    }
    if (Dot > SidewaysDot)
    {
        return DirectionalSpeedSideways;
    }
    if (Dot > BackwardDiagonalDot)
    {
        return DirectionalSpeedBackwardDiagonal;
    }
    return DirectionalSpeedBackward;
}

// A special action sets the factor alone. Otherwise crouching comes before walking and walking
// before direction, and the AI's factor is multiplied in.
float AUVNPawn::MaxSpeedModifier()
{
    float Result = 1.0f;
    if (SpecialActionIndex != 0)
    {
        UVantorSpecialAction* Action = GetCurrentSpecialAction();
        Result = Action ? Action->GetSpeedModifier() : 1.0f;
    }
    else
    {
        if (bIsCrouched)
        {
            Result = CrouchedPct;
        }
        else if (bIsWalking)
        {
            Result = WalkingPct;
        }
        else if (Physics == PHYS_Walking && Velocity.Size2D() > 0.1f * GroundSpeed)
        {
            Result = GetDirectionalGroundSpeed();
        }
        if (OwnerAI)
        {
            Result *= OwnerAI->MovementSpeedFactor;
        }
    }
    // A forced velocity replaces the result above with the factor that turns GroundSpeed into the
    // forced speed: 900 over 600 gives 1.5. The GroundSpeed test avoids a division by zero.
    if (ForcedVelocity.IsZero() || !(GroundSpeed > 0.0f))
    {
        return Result * MovementSpeedModifier;
    }
    return ForcedVelocity.Size() / GroundSpeed * MovementSpeedModifier;
}

// Friction would wear a forced velocity down, so it is zero while one is set.
void AUVNPawn::CalcVelocity(const FVector& AccelDir, float DeltaSeconds, float MaxSpeed, float Friction, bool bFluid,
                            bool bBrake, bool bBuoyancy)
{
    AUVNPawnBase::CalcVelocity(AccelDir, DeltaSeconds, MaxSpeed, ForcedVelocity.IsZero() ? Friction : 0.0f, bFluid,
                               bBrake, bBuoyancy);
}

void AUVNPawn::PhysWalking(float DeltaSeconds, int32 Iterations)
{
    AUVNPawnBase::PhysWalking(DeltaSeconds, Iterations);
    // The base step may change Velocity; writing the forced one back lets the next step start from
    // it in full.
    if (!ForcedVelocity.IsZero())
    {
        Velocity = ForcedVelocity;
    }
}

void AUVNPawn::PhysFalling(float DeltaSeconds, int32 Iterations)
{
    AirControl = GetDirectionalGroundSpeed() * BaseAirControl;
    // Put back after the base step, so a change it makes to horizontal speed does not last while
    // the pawn falls alive. After landing or death the base result stands.
    const FVector Horizontal(Velocity.X, Velocity.Y, 0.0f);
    AUVNPawnBase::PhysFalling(DeltaSeconds, Iterations);
    if (Physics == PHYS_Falling && Health > 0)
    {
        Velocity.X = Horizontal.X;
        Velocity.Y = Horizontal.Y;
    }
}

void AUVNPawn::PhysicsRotation(float DeltaSeconds, const FVector& OldVelocity)
{
    const UVantorSpecialAction* Action = GetCurrentSpecialAction();
    if ((Action && Action->bNoPawnRotation) || Cast<APlayerController>(Controller))
    {
        return;
    }
    AUVNPawnBase::PhysicsRotation(DeltaSeconds, OldVelocity);
}

void AUVNPawn::OnLatentMoveStart()
{
    AUVNPawnBase::OnLatentMoveStart();
    // A fraction accepted on the last leg would shift the aim on a new leg whose sweep was never
    // made.
    CornerCutFraction = -1.0f;
}

void AUVNPawn::MoveTowardPoint(const FVector& Target)
{
    if (bUDKMoveTowardPoint)
    {
        AUVNPawnBase::MoveTowardPoint(Target);
        return;
    }
    const FVector Delta = Target - Location;
    const float Distance = Delta.Size();
    if (Distance <= MinNudgeDistance || !World)
    {
        return;
    }
    FCheckResult Hit;
    // Covers three quarters of the way but at most one radius: with a radius of 40, a target 20
    // away gives a step of 15 and one 100 away a step of 40.
    World->MoveActor(this, Delta * (std::min(NudgeFraction * Distance, CollisionComponent.Radius) / Distance), Hit);
}

void AUVNPawn::NotifyBump(AActor* Other, UObject* OtherComp, const FVector& HitNormal)
{
    const float Now = World ? World->TimeSeconds : 0.0f;
    if (!Other || Other->bWorldGeometry)
    {
        // World geometry is not passed on, yet it restarts the interval, so another actor bumped
        // within half a second of a wall is dropped too.
        LastBumpTime = Now;
        return;
    }
    if (Now - LastBumpTime < BumpInterval)
    {
        return;
    }
    LastBumpTime = Now;
    AUVNPawnBase::NotifyBump(Other, OtherComp, HitNormal);
}

void AUVNPawn::PostBeginPlay()
{
    AUVNPawnBase::PostBeginPlay();
    LastBumpTime = World ? World->TimeSeconds : 0.0f;
}

void AUVNPawn::PerformPhysics(float DeltaSeconds)
{
    const bool bRigid = Physics == PHYS_RigidBody || Physics == PHYS_Interpolating;
    if (!(bHardAttach && Base) && !bRigid)
    {
        if (UVantorSpecialAction* Action = GetCurrentSpecialAction())
        {
            Action->TickPreciseMove(DeltaSeconds);
        }
    }
    if (ClampedBase)
    {
        bCanWalk = true;
    }
    CheckStuckPhysics(DeltaSeconds);
    // Read after the action's tick, so a shift made there is not taken for a step by SmoothStep.
    const FVector OldLocation = Location;
    AUVNPawnBase::PerformPhysics(DeltaSeconds);
    SmoothStep(OldLocation, DeltaSeconds);
    // Tested after the base step, so a pawn that has just landed gets no extra pull.
    if (Physics == PHYS_Falling && DeltaSeconds > 0.0f && std::isfinite(DeltaSeconds))
    {
        // Falling pawns accelerate at twice the zone's gravity.
        Velocity.Z += GetGravityZ() * DeltaSeconds;
    }
}

void AUVNPawn::CheckStuckPhysics(float /*DeltaSeconds*/)
{
    if (!World || !HasCollisionCylinder())
    {
        return;
    }
    if (World->EncroachingWorldGeometry(CollisionCenter(), CollisionComponent.Extent()))
    {
        const AUVNPawn* Defaults = Cast<AUVNPawn>(GetClass()->GetDefaultObject());
        // Comparing with the class default limits the shrink to one time: a radius of 40 becomes
        // 39, which no longer matches.
        if (Defaults && CollisionComponent.Radius == Defaults->CollisionComponent.Radius)
        {
            SetCollisionSize(CollisionComponent.Radius - 1.0f, CollisionComponent.Height - 1.0f);
        }
        bSimGravityDisabled = true;
    }
    else
    {
        bSimGravityDisabled = bIsCrouched || Velocity.IsZero();
    }
}

// Calls the base step directly, leaving out the action tick, stuck check and extra gravity of
// PerformPhysics. Acceleration is restored because the base step may change it.
void AUVNPawn::PerformAutonomousPhysics(float DeltaSeconds)
{
    const FVector SavedAcceleration = Acceleration;
    AUVNPawnBase::PerformPhysics(DeltaSeconds);
    Acceleration = SavedAcceleration;
    SmoothStep(PreviousLocation, DeltaSeconds);
}

void AUVNPawn::TickSpecialMove(float DeltaSeconds)
{
    AUVNPawnBase::TickSpecialMove(DeltaSeconds);
    if (UVantorSpecialAction* Action = GetCurrentSpecialAction())
    {
        Action->TickSpecialMove(DeltaSeconds);
    }
}

bool AUVNPawn::FitCollision()
{
    if (!World)
    {
        return false;
    }
    const FVector Point = Location + CollisionComponent.Translation;
    FVector Spot = Point;
    if (World->FindSpot(CollisionComponent.Extent(), Spot))
    {
        if (Spot != Point)
        {
            // The search used the centre of the collision cylinder, so its translation is taken
            // off to get the actor's location.
            World->FarMoveActor(this, Spot - CollisionComponent.Translation);
        }
        return true;
    }
    std::vector<ANavigationPoint*> Points;
    World->GetNavigationPointsInBox(Location, FVector(FitSearchExtent, FitSearchExtent, FitSearchExtent), Points);
    ANavigationPoint* Best = nullptr;
    float BestDistance = FitMaxDistanceSquared;
    for (ANavigationPoint* Candidate : Points)
    {
        if (!Candidate->IsUsableAnchorFor(this))
        {
            continue;
        }
        const FVector Delta = Candidate->Location - Location;
        // A point 60 units above scores 14400, the same as one 120 units to the side, so a point
        // 100 to the side wins at 10000.
        const float Distance = Delta.X * Delta.X + Delta.Y * Delta.Y + 4.0f * Delta.Z * Delta.Z;
        if (Distance < BestDistance)
        {
            BestDistance = Distance;
            Best = Candidate;
        }
    }
    if (Best && World->FarMoveActor(this, Best->Location))
    {
        return true;
    }
    VLog(NAME_Warning, "UVNPawn::FitCollision() failed to find a good spot for %s", GetName());
    return false;
}

bool AUVNPawn::IsOwnedByOrSame(UObject* Querier, UObject* Other, UObject* Context)
{
    if (Context != WeaponOwnerReference && Querier && Querier->IsA(AUVNWeapon::StaticClass()))
    {
        return false;
    }
    return AUVNPawnBase::IsOwnedByOrSame(Querier, Other, Context);
}
