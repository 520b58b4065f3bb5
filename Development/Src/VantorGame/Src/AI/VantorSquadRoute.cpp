// Where the squad's leader is heading: along the leader AI's own route or move goal, or along the squad's
// route by the leader's or the players' progress; and the route nodes' editor bounds.
#include "VantorAI.h"
#include "VantorSquad.h"

#include <algorithm>

// Gives null for an index outside the route, which matters because SquadRouteIndex is set by
// script.
AActor* AVantorSquad::RouteNodeAt(int32 NodeSlot) const
{
    if (!SquadRoute || NodeSlot < 0 || NodeSlot >= static_cast<int32>(SquadRoute->RouteList.size()))
    {
        return nullptr;
    }
    return SquadRoute->RouteList[static_cast<std::size_t>(NodeSlot)];
}

// Needs SquadRoute, which LeaderPositionOnRoute has checked. Players at nodes 2 and 5 give 5;
// without any player that has a pawn the result is INDEX_NONE.
int32 AVantorSquad::PlayerProgressOnRoute() const
{
    int32 Farthest = INDEX_NONE;
    for (AController* Member : SquadMembers)
    {
        if (Cast<APlayerController>(Member) && Member->Pawn)
        {
            Farthest =
                std::max(Farthest, SquadRoute->MoveOntoRoutePath(Member->Pawn, ERD_Forward, SquadRoute->FudgeFactor));
        }
    }
    return Farthest;
}

AActor* AVantorSquad::LeaderPositionOnRoute(APawn* LeaderPawn)
{
    if (!SquadRoute)
    {
        return LeaderPawn;
    }
    const int32 NodeCount = static_cast<int32>(SquadRoute->RouteList.size());
    int32 Progress = INDEX_NONE;
    if (bRouteByPlayerProgress)
    {
        Progress = PlayerProgressOnRoute();
        // An AI leader walks one node ahead of the players.
        if (!Cast<APlayerController>(SquadLeader) && Progress >= 0 && Progress + 1 < NodeCount)
        {
            ++Progress;
        }
    }
    else
    {
        Progress = SquadRoute->MoveOntoRoutePath(LeaderPawn, ERD_Forward, SquadRoute->FudgeFactor);
    }
    // A failed lookup also ends here, as INDEX_NONE is below any valid index. A route without
    // backtracking is therefore held at its current node rather than dropped below.
    if (!SquadRoute->bAllowBacktrack && Progress < SquadRouteIndex)
    {
        // The squad never moves back. An index outside the route gives the leader pawn.
        AActor* Held = RouteNodeAt(SquadRouteIndex);
        return Held ? Held : LeaderPawn;
    }
    if (Progress >= 0)
    {
        if (Progress != SquadRouteIndex)
        {
            // Native code does not write the index itself; script stores it in answer to the
            // event, which is raised only on a change.
            eventSetSquadRouteIndex(Progress);
        }
        return RouteNodeAt(Progress);
    }
    // The leader could not be put on the route, so script is told to clear it and the pawn itself
    // stands in.
    eventSetSquadRoute(nullptr);
    return LeaderPawn;
}

// The order of the tests is the priority: the AI's own route, then its tether, then a squad
// position it is moving to, then its pawn's anchor. A player leader, or a squad led by player
// progress, uses the squad's route instead.
AActor* AVantorSquad::GetSquadLeaderPosition()
{
    APawn* LeaderPawn = SquadLeader ? SquadLeader->Pawn : nullptr;
    if (!LeaderPawn)
    {
        return nullptr;
    }
    AVantorAI* LeaderAI = Cast<AVantorAI>(SquadLeader);
    if (!LeaderAI || bRouteByPlayerProgress)
    {
        return LeaderPositionOnRoute(LeaderPawn);
    }
    if (LeaderAI->bFollowingRoute && LeaderAI->FollowedRoute)
    {
        const ARoute* Route = LeaderAI->FollowedRoute;
        const int32 Node = Route->MoveOntoRoutePath(LeaderPawn, ERD_Forward, LeaderRouteFudge);
        if (Node >= 0 && Node < static_cast<int32>(Route->RouteList.size()))
        {
            return Route->RouteList[static_cast<std::size_t>(Node)];
        }
        // This may be null, in which case GetSquadLeaderLocation falls back to the pawn's
        // location.
        return LeaderAI->MoveGoal;
    }
    if (LeaderAI->CurrentMoveAction && LeaderAI->GetTetherActor())
    {
        return LeaderAI->GetTetherActor();
    }
    if (LeaderAI->bMoveGoalIsSquadPosition && LeaderAI->MoveGoal)
    {
        return LeaderAI->MoveGoal;
    }
    return LeaderPawn->Anchor ? static_cast<AActor*>(LeaderPawn->Anchor) : LeaderPawn;
}

FVector AVantorSquad::GetSquadLeaderLocation()
{
    if (const AActor* Position = GetSquadLeaderPosition())
    {
        return Position->Location;
    }
    return SquadLeader && SquadLeader->Pawn ? SquadLeader->Pawn->Location : FVector();
}

FBoxSphereBounds UGameplayRouteNodeRenderingComponent::UpdateBounds() const
{
    const AGameplayRouteNode* Node = Cast<AGameplayRouteNode>(GetOuter());
    FVector Min(-BoundsMargin, -BoundsMargin, -BoundsMargin);
    FVector Max(BoundsMargin, BoundsMargin, BoundsMargin);
    if (Node)
    {
        // Starting from the location keeps it inside the box even when the cylinder is off centre.
        // A node without a cylinder gets a 128-unit cube around itself.
        Min = Max = Node->Location;
        if (Node->HasCollisionCylinder())
        {
            const FVector Center = Node->CollisionCenter();
            const FVector Extent = Node->CollisionComponent.Extent();
            const FVector Low = Center - Extent;
            const FVector High = Center + Extent;
            Min = {std::min(Min.X, Low.X), std::min(Min.Y, Low.Y), std::min(Min.Z, Low.Z)};
            Max = {std::max(Max.X, High.X), std::max(Max.Y, High.Y), std::max(Max.Z, High.Z)};
        }
        const FVector Margin(BoundsMargin, BoundsMargin, BoundsMargin);
        Min -= Margin;
        Max += Margin;
    }
    FBoxSphereBounds Bounds;
    Bounds.Origin = (Min + Max) * 0.5f;
    Bounds.BoxExtent = (Max - Min) * 0.5f;
    // The length of the half diagonal, so the sphere encloses the whole box.
    Bounds.SphereRadius = Bounds.BoxExtent.Size();
    return Bounds;
}
