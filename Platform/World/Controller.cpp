#include "Controller.h"

#include "Pawn.h"

#include "Platform/Navigation/NavigationPoint.h"

#include <algorithm>

void AController::Possess(APawn* NewPawn)
{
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

void AController::UnPossess()
{
    if (Pawn && Pawn->Controller == this)
    {
        Pawn->Controller = nullptr;
    }
    Pawn = nullptr;
    bMoving = false;
}

void AController::MoveToward(AActor* Goal)
{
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
            bMoving = false;
            return;
        }
        Destination = MoveTarget->GetDestination(this);
    }
    APawn* Moving = Pawn;
    if (Moving->MoveToward(Destination, MoveTarget))
    {
        bMoving = false;
        ++MovesFinished;
        if (Pawn == Moving)
        {
            Moving->Acceleration = {};
        }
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
    const int32 Last = std::min(RouteIndex + Count, static_cast<int32>(RouteCache.size()));
    RouteCache.erase(RouteCache.begin() + RouteIndex, RouteCache.begin() + Last);
}
