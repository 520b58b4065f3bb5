/*
 * Links a controller to its pawn, runs its latent moves, keeps its route cache and decides what it
 * sees and hears. MoveToward and MoveTo set a destination, MoveTick steers the pawn to it, and
 * StopLatentMove ends the move. Tick counts SightCounter down, and when it drops below zero
 * ShowSelf offers the pawn to the world's other controllers. Each of them judges through its own
 * ShouldCheckVisibilityOf and SeePawn whether to raise a sight event.
 */
#include "Controller.h"

#include "GameFramework.h"
#include "Pawn.h"
#include "World.h"

#include "Platform/Core/Random.h"
#include "Platform/Navigation/NavigationHandle.h"
#include "Platform/Navigation/NavigationPoint.h"

#include <algorithm>
#include <cmath>

void AController::Possess(APawn* NewPawn)
{
    // The old pawn is let go first, then the new pawn's former controller, so that no pawn or
    // controller is left pointing at a partner that has moved on.
    UnPossess();
    if (!NewPawn)
    {
        return;
    }
    if (NewPawn->Controller && NewPawn->Controller != this)
    {
        NewPawn->Controller->UnPossess();
    }
    Pawn = NewPawn;
    Pawn->Controller = this;
    Location = Pawn->Location;
    Rotation = Pawn->Rotation;
}

void AController::RaisePossess(APawn* NewPawn, bool bVehicleTransition)
{
    const UFunction* Function = FindFunction(EventDeclaration_Possess.Name);
    // A script handler takes the place of the native Possess, and an ignored event suppresses it.
    // In the remaining cases the native version runs.
    if (Function && Function->Kind == EFunctionKind::Handler)
    {
        eventPossess(NewPawn, bVehicleTransition);
    }
    else if (!Function || Function->Kind != EFunctionKind::Ignored)
    {
        Possess(NewPawn);
    }
}

void AController::UnPossess()
{
    // The pawn may already belong to another controller, whose link must stay.
    if (Pawn && Pawn->Controller == this)
    {
        Pawn->Controller = nullptr;
    }
    Pawn = nullptr;
    // Cleared directly, so OnLatentMoveEnd is not called for a move cut short this way.
    bMoving = false;
}

void AController::MoveToward(AActor* Goal)
{
    // A null goal ends the move but leaves Destination as it was.
    MoveTarget = Goal;
    if (Goal)
    {
        Destination = Goal->GetDestination(this);
    }
    bMoving = Goal != nullptr;
    if (Pawn && bMoving)
    {
        Pawn->OnLatentMoveStart();
    }
}

void AController::MoveTo(const FVector& Point)
{
    MoveTarget = nullptr;
    Destination = Point;
    bMoving = true;
    if (Pawn)
    {
        Pawn->OnLatentMoveStart();
    }
}

void AController::StopLatentMove()
{
    if (bMoving)
    {
        // Cleared before the hook, so a hook that stops the move again does nothing, and one that
        // starts a new move keeps it.
        bMoving = false;
        OnLatentMoveEnd();
    }
}

void AController::MoveTick(float /*DeltaSeconds*/)
{
    if (!bMoving || !Pawn)
    {
        return;
    }
    if (MoveTarget)
    {
        if (MoveTarget->bDeleteMe)
        {
            StopLatentMove();
            return;
        }
        // Asked anew on each tick, so a moving target is followed.
        Destination = MoveTarget->GetDestination(this);
    }
    // Kept in a local because Pawn may change during the move; only a pawn still controlled here
    // has its acceleration cleared.
    APawn* Moving = Pawn;
    if (Moving->MoveToward(Destination, MoveTarget))
    {
        ++MovesFinished;
        if (Pawn == Moving)
        {
            Moving->Acceleration = {};
        }
        StopLatentMove();
    }
    if (Pawn)
    {
        Location = Pawn->Location;
    }
}

void AController::SetFocalPoint(const FVector& Point, bool /*bOffsetFromBase*/)
{
    FocalPoint = Point;
}

void AController::SetAnchor(ANavigationPoint* NewAnchor)
{
    if (Pawn)
    {
        Pawn->Anchor = NewAnchor;
    }
}

bool AController::NotifyBump(AActor* Other, const FVector& HitNormal)
{
    return eventNotifyBump(Other, HitNormal);
}

void AController::RouteCache_RemoveIndex(int32 RouteIndex, int32 Count)
{
    if (RouteIndex < 0 || Count <= 0 || RouteIndex >= static_cast<int32>(RouteCache.size()))
    {
        return;
    }
    // The range is cut at the end of the cache: with 5 entries, index 3 and count 10 remove
    // entries 3 and 4.
    const int32 Last = std::min(RouteIndex + Count, static_cast<int32>(RouteCache.size()));
    RouteCache.erase(RouteCache.begin() + RouteIndex, RouteCache.begin() + Last);
}

void AController::RouteCache_Empty()
{
    RouteCache.clear();
}

void AController::RouteCache_AddItem(ANavigationPoint* Nav)
{
    if (Nav)
    {
        RouteCache.push_back(Nav);
    }
}

void AController::RouteCache_InsertItem(ANavigationPoint* Nav, int32 Idx)
{
    if (Nav)
    {
        // An index below 0 inserts at the front, one past the end appends.
        const int32 Clamped = std::clamp(Idx, 0, static_cast<int32>(RouteCache.size()));
        RouteCache.insert(RouteCache.begin() + Clamped, Nav);
    }
}

void AController::RouteCache_RemoveItem(ANavigationPoint* Nav)
{
    // Removes the first match; further entries of the same point stay.
    const auto Found = std::find(RouteCache.begin(), RouteCache.end(), Nav);
    if (Nav && Found != RouteCache.end())
    {
        RouteCache.erase(Found);
    }
}

uint8 AController::GetTeamNum()
{
    return PlayerReplicationInfo && PlayerReplicationInfo->Team
               ? static_cast<uint8>(PlayerReplicationInfo->Team->TeamIndex)
               : NoTeam;
}

void AController::Tick(float DeltaSeconds)
{
    if (SightCounter < 0.0f)
    {
        // Added to the negative rest rather than assigned, so the overshoot counts: -0.05 plus an
        // interval of 0.2 gives 0.15. The random part spreads the checks of different controllers
        // over time.
        SightCounter += SightIntervalBase + SightIntervalSpread * appRandUnit();
    }
    SightCounter -= DeltaSeconds;
    if (Pawn && !Pawn->bDeleteMe && Pawn->Controller == this)
    {
        UpdatePawnRotation();
        if (SightCounter < 0.0f)
        {
            ShowSelf();
        }
    }
}

bool AController::StateAccepts(FName EventName) const
{
    const UFunction* Function = FindFunction(EventName);
    return Function && Function->Kind != EFunctionKind::Ignored;
}

// Cheap test made before SeePawn traces a line. At least one of the two must be a player, and this
// controller's own counter must have run out; it stays negative until its next Tick refills it.
bool AController::ShouldCheckVisibilityOf(AController* C)
{
    if (!C || C == this || (!bIsPlayer && !C->bIsPlayer) || SightCounter >= 0.0f)
    {
        return false;
    }
    // Names the event that ShowSelf would raise, so no trace is spent on a state that ignores it.
    return StateAccepts(C->bIsPlayer ? FName("SeePlayer") : FName("SeeMonster"));
}

bool AController::SeePawn(APawn* Other, bool /*bMaySkipChecks*/)
{
    if (!Other || !Pawn || !World || Other == Pawn || Other->bDeleteMe)
    {
        return false;
    }
    const FVector Eye = Pawn->GetPawnViewLocation();
    const FVector Target = Other->GetPawnViewLocation();
    const FVector ToTarget = Target - Eye;
    if (ToTarget.SizeSquared() > Pawn->SightRadius * Pawn->SightRadius)
    {
        return false;
    }
    // The dot product is the cosine of the angle between view and target, so PeripheralVision is
    // the smallest cosine still seen: 0 covers the half-space in front, 0.7 about 45 degrees to
    // each side.
    if ((Pawn->Rotation.Vector() | ToTarget.SafeNormal()) < Pawn->PeripheralVision)
    {
        return false;
    }
    FCheckResult Hit;
    return !World->SingleLineCheck(Hit, this, Target, Eye, TRACE_World);
}

void AController::RaiseSeePlayer(APawn* Seen)
{
    eventSeePlayer(Seen);
}

void AController::ShowSelf()
{
    if (!World || !Pawn)
    {
        return;
    }
    // By index and re-checked: a handler may spawn or destroy controllers.
    for (std::size_t Idx = 0; Idx < World->ControllerList.size(); ++Idx)
    {
        AController* Other = World->ControllerList[Idx];
        // Pawn is tested on each round, since a handler may have taken it away. The trace in
        // SeePawn comes last as the costliest test.
        if (Other && !Other->bDeleteMe && Other != this && Pawn && Other->ShouldCheckVisibilityOf(this) &&
            Other->SeePawn(Pawn))
        {
            if (bIsPlayer)
            {
                Other->RaiseSeePlayer(Pawn);
            }
            else
            {
                Other->eventSeeMonster(Pawn);
            }
        }
    }
}

bool AController::CanHear(const FVector& NoiseLoc, float Loudness, AActor* /*NoiseMaker*/)
{
    if (!Pawn || !World || !std::isfinite(Loudness))
    {
        return false;
    }
    // Loudness scales the hearing distance: a threshold of 1000 and a loudness of 0.5 reach 500
    // units.
    const float Range = Pawn->HearingThreshold * Loudness;
    const FVector Ear = Pawn->GetPawnViewLocation();
    if ((NoiseLoc - Ear).SizeSquared() > Range * Range)
    {
        return false;
    }
    FCheckResult Hit;
    // Walls matter only to a pawn with bLOSHearing; for others the trace is skipped.
    return !Pawn->bLOSHearing || !World->SingleLineCheck(Hit, this, NoiseLoc, Ear, TRACE_World);
}

void AController::HearNoise(AActor* NoiseMaker, float Loudness, FName NoiseType)
{
    if (NoiseMaker && CanHear(NoiseMaker->Location, Loudness, NoiseMaker))
    {
        eventHearNoise(NoiseMaker, Loudness, NoiseType);
    }
}

void AController::UpdatePawnRotation()
{
    if (Focus && !Focus->bDeleteMe)
    {
        // A live focus overrides the point given to SetFocalPoint. Once it is destroyed, its last
        // location remains the focal point.
        FocalPoint = Focus->Location;
    }
    if (Pawn)
    {
        Pawn->bHasTurnTarget = false; // the pawn faces the focal point
        Rotation = Pawn->Rotation;
    }
}

FRotator AController::GetRotationStep(float DeltaSeconds)
{
    if (!Pawn)
    {
        return {};
    }
    // The casts drop the fraction: a rate of 1000 over 0.0166 seconds gives a step of 16.
    return {static_cast<int32>(static_cast<float>(Pawn->RotationRate.Pitch) * DeltaSeconds),
            static_cast<int32>(static_cast<float>(Pawn->RotationRate.Yaw) * DeltaSeconds),
            static_cast<int32>(static_cast<float>(Pawn->RotationRate.Roll) * DeltaSeconds)};
}

FVector AController::GetFacingVector()
{
    return Pawn ? Pawn->Velocity : FVector();
}

FVector AAIController::GetFacingVector()
{
    // Unlike the base class, which faces along the velocity, this faces the focal point even while
    // the pawn stands still.
    return Pawn ? FocalPoint - Pawn->Location : FVector();
}

bool AController::IgnoreBlockingBy(const AActor* Other)
{
    return Other && !Other->bBlocksNavigation;
}

void AController::SetupPathfindingParams(FNavMeshPathParams& Params)
{
    // Reset first, so nothing from an earlier search carries over.
    Params = FNavMeshPathParams();
    if (Pawn)
    {
        Params.SearchStart = Pawn->Location;
        Params.SearchExtent = Pawn->CollisionComponent.Extent();
        Params.MaxDropHeight = Pawn->MaxStepHeight;
    }
    else
    {
        Params.SearchStart = Location;
    }
}
