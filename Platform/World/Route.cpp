#include "Route.h"

#include "Pawn.h"

#include <cmath>

int32 ARoute::MoveOntoRoutePath(APawn* Pawn, uint8 Direction, float DistFudgeFactor) const
{
    if (!Pawn)
    {
        return INDEX_NONE;
    }
    int32 Nearest = INDEX_NONE;
    float NearestDistSq = 0.0f;
    for (int32 Idx = 0; Idx < static_cast<int32>(RouteList.size()); ++Idx)
    {
        const AActor* Node = RouteList[static_cast<std::size_t>(Idx)];
        if (!Node || Node->bDeleteMe)
        {
            continue;
        }
        const float DistSq = (Node->Location - Pawn->Location).SizeSquared();
        if (Nearest == INDEX_NONE || DistSq < NearestDistSq)
        {
            Nearest = Idx;
            NearestDistSq = DistSq;
        }
    }
    if (Nearest == INDEX_NONE)
    {
        return INDEX_NONE;
    }
    const int32 Next = Direction == ERD_Reverse ? Nearest - 1 : Nearest + 1;
    if (Next < 0 || Next >= static_cast<int32>(RouteList.size()) || !RouteList[static_cast<std::size_t>(Next)])
    {
        return Nearest;
    }
    // Past the nearest node: the pawn's progress along the leg toward the next one exceeds the factor's share
    // of the leg's length (a factor of 1 or more never moves on early; the nearest node must be reached).
    const FVector From = RouteList[static_cast<std::size_t>(Nearest)]->Location;
    const FVector Leg = RouteList[static_cast<std::size_t>(Next)]->Location - From;
    const float LegLengthSq = Leg.SizeSquared();
    if (LegLengthSq <= 0.0f || !std::isfinite(DistFudgeFactor))
    {
        return Nearest;
    }
    const float Progress = ((Pawn->Location - From) | Leg) / LegLengthSq;
    return Progress > std::min(DistFudgeFactor, 1.0f) * 0.5f ? Next : Nearest;
}
