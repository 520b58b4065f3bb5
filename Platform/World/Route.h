// ARoute: an ordered list of actors (usually navigation points) that AI walks along. MoveOntoRoutePath answers
// which node a pawn should head for next.
#pragma once

#include "Info.h"

#include <vector>

class APawn;

enum ERouteDirection : uint8
{
    ERD_Forward = 0,
    ERD_Reverse = 1,
};

class ARoute : public AInfo
{
    NATIVE_CLASS(ARoute, AInfo, Engine, 0x0, Engine)

public:
    std::vector<AActor*> RouteList;
    float FudgeFactor = 1.0f; // the share of a leg after which the pawn counts as past its node

    // The index of the node the pawn heads for: the node nearest to it, or, going forward (backward), the
    // next (previous) node once the pawn has gone along the leg toward it by more than DistFudgeFactor (at
    // most 1) times half the leg. -1 for a missing pawn or an empty route; none-entries are never chosen.
    int32 MoveOntoRoutePath(APawn* Pawn, uint8 Direction = ERD_Forward, float DistFudgeFactor = 1.0f) const;
};
