// The navigation handle's path search: cheapest first, around transient costs and the owner's edge costs, with
// the goal evaluators deciding where it ends; and its mesh queries.
#include "Platform/Navigation/NavigationHandle.h"

#include "Platform/World/Controller.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

namespace
{
// An owner that makes one edge type dear.
class ACostlyEdgeController : public AAIController
{
    NATIVE_CLASS(ACostlyEdgeController, AAIController, Engine, 0x0, Engine)

public:
    uint8 DearEdgeType = NAVEDGE_Mantle;
    int32 ExtraEdgeCostToAddWhenActive(const FNavMeshEdge& Edge) override
    {
        // The extra cost dwarfs any way round a mesh 400 units wide, so one such edge is enough to
        // make the other route cheaper.
        return Edge.EdgeType == DearEdgeType ? 100000 : 0;
    }
};

// A goal that counts the nodes offered and ends the search at one polygon.
class UCountingGoal : public UNavMeshPathGoalEvaluator
{
    NATIVE_CLASS(UCountingGoal, UNavMeshPathGoalEvaluator, Engine, 0x0, Engine)

public:
    int32 Target = INDEX_NONE;
    // Neither counter is reset between searches, so the totals in a test add up over its calls of
    // FindPath.
    int32 Offered = 0;
    int32 Settled = 0;
    bool EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal, const FNavMeshPathParams&,
                      int32& OutGeneratedGoal) override
    {
        ++Offered;
        // The goal offered is an index into the handle's search nodes, not a polygon number, so
        // the polygon has to be read from the node. The goal handed back is a node index too.
        if (Handle.SearchNodes[static_cast<std::size_t>(PossibleGoal)].Poly != Target)
        {
            return false;
        }
        OutGeneratedGoal = PossibleGoal;
        return true;
    }
    bool DetermineFinalGoal(UNavigationHandle& Handle, int32& InOutGoal, AActor*& OutActor, int32& OutItem) override
    {
        // Only counts the call; the base class still settles the goal.
        ++Settled;
        return UNavMeshPathGoalEvaluator::DetermineFinalGoal(Handle, InOutGoal, OutActor, OutItem);
    }
};

// A ring of four squares, 200 units a side, around a hole: 0 (south-west), 1 (south-east), 2 (north-east),
// 3 (north-west). From 0 to 2 the search goes through 1 or 3.
struct FRing
{
    // Members are initialised in the order they are declared: the owner is spawned into the world
    // and the handle is constructed with the owner, so these three lines can't change places.
    UWorld* World = ConstructObject<UWorld>();
    ACostlyEdgeController* Owner = World->Spawn<ACostlyEdgeController>({100, 100, 44});
    UNavigationHandle* Handle = ConstructObject<UNavigationHandle>(Owner);

    FRing()
    {
        // A centre and half sizes: the floor's top lies at height 0, level with the mesh, and
        // reaches 2000 units each way, well past the squares.
        World->AddBox({0, 0, -50}, {2000, 2000, 50});
        const auto Square = [&](float X, float Y) {
            World->NavMesh.AddPolygon({{X, Y, 0}, {X + 200, Y, 0}, {X + 200, Y + 200, 0}, {X, Y + 200, 0}});
        };
        // Polygons are numbered in the order they are added, and the tests name them by number.
        // Together the squares cover 0 to 400 on both axes; 0 and 2 meet only at the corner (200,
        // 200), so no edge joins them.
        Square(0, 0);
        Square(200, 0);
        Square(200, 200);
        Square(0, 200);
        Owner->NavigationHandle = Handle;
        Owner->Destination = {300, 300, 0};
    }
};
} // namespace

TEST(NavigationHandle, FindsTheCheapestPathAndGoesAroundATransientCost)
{
    FRing Ring;
    ASSERT_TRUE(Ring.Handle->FindPath());
    ASSERT_EQ(Ring.Handle->PathCache.size(), 3u);
    EXPECT_EQ(Ring.Handle->PathCache.front(), 0);
    EXPECT_EQ(Ring.Handle->PathCache.back(), 2);
    // Both ways round are equally long, so the test takes whichever was chosen and makes that one
    // dear.
    const int32 Via = Ring.Handle->PathCache[1];
    Ring.World->NavMesh.SetTransientCost(Via, 5000);
    ASSERT_TRUE(Ring.Handle->FindPath());
    EXPECT_EQ(Ring.Handle->PathCache[1], Via == 1 ? 3 : 1);
    EXPECT_EQ(Ring.Handle->FinalDestination, FVector(300, 300, 0));
    // From (100, 100) to (300, 300) the straight line is about 282.8 units.
    EXPECT_GT(Ring.Handle->CalculatePathDistance(), 280.0f); // at least the straight line
    Ring.World->NavMesh.ClearTransientCosts();
    EXPECT_TRUE(Ring.World->NavMesh.TransientCostPolygons().empty());
}

TEST(NavigationHandle, TheOwnersEdgeCostTurnsThePathAwayFromAnEdgeType)
{
    FRing Ring;
    // Mark both edges out of the south-east square as climbs.
    for (int32 Edge = 0; Edge < Ring.World->NavMesh.NumEdges(); ++Edge)
    {
        const FNavMeshEdge& Shared = Ring.World->NavMesh.Edge(Edge);
        // The square may be on either side of an edge, so both are compared; this marks the edges
        // 0-1 and 1-2.
        if (Shared.Poly0 == 1 || Shared.Poly1 == 1)
        {
            Ring.World->NavMesh.SetEdgeType(Edge, NAVEDGE_Mantle);
        }
    }
    ASSERT_TRUE(Ring.Handle->FindPath());
    EXPECT_EQ(Ring.Handle->PathCache, (std::vector<int32>{0, 3, 2}));
}

TEST(NavigationHandle, GoalEvaluatorsSeeEveryNodeEndTheSearchAndSettleTheGoal)
{
    FRing Ring;
    auto* Goal = ConstructObject<UCountingGoal>(Ring.Handle);
    Goal->Target = 3;
    Ring.Handle->AddGoalEvaluator(Goal);
    Ring.Handle->AddGoalEvaluator(Goal); // once only
    ASSERT_TRUE(Ring.Handle->FindPath());
    EXPECT_EQ(Ring.Handle->PathCache, (std::vector<int32>{0, 3}));
    EXPECT_GE(Goal->Offered, 2);
    // The goal is settled once for the search, however many nodes were offered.
    EXPECT_EQ(Goal->Settled, 1);
    Goal->Target = 42; // never reached: the search runs out and finds nothing
    EXPECT_FALSE(Ring.Handle->FindPath());
    EXPECT_EQ(Ring.Handle->LastPathError, NAVPATH_NoGoal);
    // The first search offers three nodes, for squares 0, 1 and 3, and stops at 3. The second
    // finds no match and offers all four, which makes 7 in total.
    EXPECT_EQ(Goal->Offered, 2 + 1 + 4);
}

TEST(NavigationHandle, AStartOffTheMeshFailsWithNoAnchor)
{
    FRing Ring;
    // Outside the squares and the floor alike, so no polygon can serve as the start.
    Ring.Owner->Location = {5000, 5000, 44};
    EXPECT_FALSE(Ring.Handle->FindPath());
    EXPECT_EQ(Ring.Handle->LastPathError, NAVPATH_NoAnchor);
    EXPECT_EQ(Ring.Handle->CalculatePathDistance(), 0.0f);
}

TEST(NavigationHandle, MeshQueriesStayOnTheMeshAndOutOfWalls)
{
    FRing Ring;
    Ring.World->AddBox({100, 100, 100}, {40, 40, 100}); // a pillar in the first square
    const FVector Extent(20, 20, 44);
    FVector Inside{100, 100, 0};
    EXPECT_FALSE(Ring.Handle->ValidateStandingPoint(Inside, Extent));
    FVector Free{300, 100, 10};
    ASSERT_TRUE(Ring.Handle->ValidateStandingPoint(Free, Extent));
    // The point is lifted from 10 to 44, the half height of the extent above the mesh at 0.
    EXPECT_EQ(Free, FVector(300, 100, 44));
    std::vector<FVector> Spots;
    Ring.Handle->GetValidPositionsForBox({100, 100, 0}, 256.0f, Extent, false, Spots, 3, 0.0f);
    ASSERT_FALSE(Spots.empty());
    for (const FVector& Spot : Spots)
    {
        EXPECT_FALSE(Ring.World->EncroachingWorldGeometry(Spot, Extent));
        EXPECT_LE((Spot - FVector(100, 100, 44)).Size2D(), 256.0f);
    }
    FVector Hit;
    // The line runs along Y 100 and the pillar fills X 60 to 140 there. False means blocked, true
    // means clear.
    EXPECT_FALSE(Ring.Handle->ObstacleLineCheck({20, 100, 44}, {180, 100, 44}, Extent, &Hit));
    EXPECT_TRUE(Ring.Handle->ObstacleLineCheck({220, 100, 44}, {380, 300, 44}, Extent));
    // The floor goes on to 2000, so it is the mesh's border at X 400 that stops this line, not a
    // wall.
    EXPECT_FALSE(Ring.Handle->ObstacleLineCheck({220, 100, 44}, {900, 100, 44}, Extent, &Hit)); // off the mesh
    EXPECT_GT(Hit.X, 390.0f);
    FVector Spot;
    ASSERT_TRUE(Ring.Handle->ClosestFittingSpot(2, {1000, 1000, 0}, 30.0f, 44.0f, Spot));
    // Square 2 ends at X 400; keeping a radius of 30 inside it leaves 370, with half a unit of
    // tolerance.
    EXPECT_LE(Spot.X, 370.0f + 0.5f);
    EXPECT_EQ(Spot.Z, 44.0f);
}
