#include "NavigationPoint.h"

#include "Platform/World/Pawn.h"
#include "Platform/World/World.h"

#include <cmath>

bool ANavigationPoint::IsUsableAnchorFor(APawn* Pawn)
{
    if (!Pawn || bBlocked || bDeleteMe || !World)
    {
        return false;
    }
    const float Height = std::fabs(Location.Z - Pawn->Location.Z);
    if (Height > Pawn->CollisionComponent.Height + Pawn->MaxStepHeight + CollisionComponent.Height)
    {
        return false;
    }
    // A pawn stuck inside geometry sees out of it: a trace that begins inside a brush does not count as blocked.
    FCheckResult Hit;
    return !World->SingleLineCheck(Hit, Pawn, Location, Pawn->Location, TRACE_World) || Hit.bStartPenetrating;
}
