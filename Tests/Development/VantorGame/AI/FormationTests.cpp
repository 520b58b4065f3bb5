// Squad formations and the navigation goals: points placed on the mesh and apart, handed out farthest member
// first, the formation search's warning and spacing, the farthest destination in range, the way away from a
// direction, and the AI move action's arrivals.
#include "AIFactoryFixture.h"
#include "AIFixture.h"

#include "Development/Src/VantorGame/Src/AI/NavMeshGoals.h"
#include "Development/Src/VantorGame/Src/AI/SeqAct_AIMove.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquadFormation.h"
#include "Platform/Navigation/NavigationHandle.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

using namespace AIArena;

namespace
{
// A squad of bots around a leader at the origin, and its formation.
struct FSquadArena : FArena
{
    AVantorSquad* Squad = nullptr;
    AVantorSquadFormation* Formation = nullptr;
    UArenaBot* Leader = nullptr;
    // Leaves out the leader, who is nonetheless the first entry of Squad->SquadMembers.
    // FSquadArena(3) therefore makes three Members but a squad list of four, and Members[0] is
    // SquadMembers[1].
    std::vector<UArenaBot*> Members;

    explicit FSquadArena(int32 NumMembers)
    {
        Squad = World->Spawn<AVantorSquad>({});
        Formation = World->Spawn<AVantorSquadFormation>({});
        // The formation reaches its members through this pointer. One test sets it to null later
        // to see what the formation does without a squad.
        Formation->FormationSquad = Squad;
        Leader = SpawnBot({0, 0, 0}, 0);
        Squad->SquadLeader = Leader;
        Squad->SquadMembers.Add(Leader);
        for (int32 Idx = 0; Idx < NumMembers; ++Idx)
        {
            // Bots stand in a row at Y 400, 150 units apart: index 0 at X -200, index 1 at X -350,
            // index 2 at X -500.
            Members.push_back(SpawnBot({-200.0f - 150.0f * static_cast<float>(Idx), 400, 0}, 0));
            Squad->SquadMembers.Add(Members.back());
        }
    }

    // Sets the wished point alone. ActualLocation stays unset, and IsValid() false, until the
    // formation or a formation goal finds a usable place for it.
    void AddPosition(const FVector& Desired)
    {
        FSquadFormationPosition Position;
        Position.DesiredLocation = Desired;
        Formation->SquadPositions.Add(Position);
    }
};

// Replaces the arena's one polygon by a grid of squares of the given size over [-Half, Half] in X and Y.
void UseGridMesh(UWorld& World, float Size, float Half)
{
    // Drops the whole old mesh, so a polygon index taken before this call no longer means
    // anything. Call it before building search nodes or destination lists.
    World.NavMesh = FNavMesh();
    // Size 100 with Half 800 gives 16 squares a side, 256 polygons in all. The cast truncates, so
    // a Size that does not divide 2 * Half leaves a bare strip along the positive edges.
    const int32 Cells = static_cast<int32>(2.0f * Half / Size);
    for (int32 CellX = 0; CellX < Cells; ++CellX)
    {
        for (int32 CellY = 0; CellY < Cells; ++CellY)
        {
            const float X = -Half + Size * static_cast<float>(CellX);
            const float Y = -Half + Size * static_cast<float>(CellY);
            // With whole-number sizes the far corners of one square equal the near corners of the
            // next exactly, so neighbours share their edges without gaps.
            World.NavMesh.AddPolygon({{X, Y, 0}, {X + Size, Y, 0}, {X + Size, Y + Size, 0}, {X, Y + Size, 0}});
        }
    }
}

// Tests two separate things, because the mesh and the world's boxes are separate data: a point can
// lie on a polygon while a box of the pawn's size around it still cuts into a wall.
bool OnMeshAndFree(const UWorld& World, const FVector& Point, const FVector& Extent)
{
    return World.NavMesh.FindPolygon(Point) != INDEX_NONE && !World.EncroachingWorldGeometry(Point, Extent);
}
} // namespace

TEST(SquadFormation, PointsLieOnTheMeshAndAWalledPointMovesToFreeFloor)
{
    FSquadArena Arena(3);
    Arena.AddPosition({300, 0, HalfHeight});
    Arena.AddPosition({WallX, 0, HalfHeight});    // inside the wall: free floor lies 40 units off
    Arena.AddPosition({WallX, 3000, HalfHeight}); // off the wall's end, plain floor
    Arena.AddPosition({-400, -300, HalfHeight});
    // The squad list holds four entries with the leader in it, yet three are counted: the leader
    // takes no formation position.
    EXPECT_EQ(CallNative<int32>(Arena.Formation, "GetNumSquadMembersThatUsePositions"), 3);
    CallNative(Arena.Formation, "ComputeActualSquadPositions");
    // Half-sizes of the leader's collision, used below as the room a pawn needs around each
    // computed point.
    const FVector Extent = Arena.Leader->Pawn->CollisionComponent.Extent();
    for (int32 Idx = 0; Idx < 3; ++Idx)
    {
        const FSquadFormationPosition& Position = Arena.Formation->SquadPositions[Idx];
        ASSERT_TRUE(Position.IsValid()) << Idx;
        EXPECT_TRUE(OnMeshAndFree(*Arena.World, Position.ActualLocation, Extent)) << Idx;
        // Bounds how far a point may be moved from the wish, measured in plan only, so a change of
        // height does not count.
        EXPECT_LT((Position.ActualLocation - Position.DesiredLocation).Size2D(), 256.0f) << Idx;
    }
    EXPECT_FALSE(Arena.Formation->SquadPositions[3].IsValid()); // three members use three points
    // It is not enough for the point to leave the wall. The pawn's box reaches Extent.X towards
    // it, so that half-width comes on top of the 20 units. The 0.5 allows for rounding.
    EXPECT_GE(std::fabs(Arena.Formation->SquadPositions[1].ActualLocation.X - WallX), 20.0f + Extent.X - 0.5f);
}

TEST(SquadFormation, APointWithoutFreeFloorNearbyStaysZeroAndTheNextIsTried)
{
    FSquadArena Arena(2);
    // The box is centred on the first desired position in X and Y, so no place near that position
    // has room for a pawn.
    Arena.World->AddBox({-2000, 0, 200}, {400, 400, 200});
    Arena.AddPosition({-2000, 0, HalfHeight});
    Arena.AddPosition({300, 200, HalfHeight});
    Arena.AddPosition({300, -200, HalfHeight});
    CallNative(Arena.Formation, "ComputeActualSquadPositions");
    // Two members and three positions: the failed first one must not use up a member's share. If
    // the pass merely handled the first two entries, position 2 would stay invalid and the last
    // check would fail.
    EXPECT_FALSE(Arena.Formation->SquadPositions[0].IsValid());
    EXPECT_TRUE(Arena.Formation->SquadPositions[1].IsValid());
    EXPECT_TRUE(Arena.Formation->SquadPositions[2].IsValid());
}

TEST(SquadFormation, TheMemberFarthestFromAnyPointChoosesFirst)
{
    FSquadArena Arena(2);
    // Measured in plan to the single position at (400, 0), this member is about 141 units away and
    // the other about 1304. Handing out points to the nearest first, or in list order, would give
    // this member the point.
    Arena.Members[0]->Pawn->Location = {500, 100, HalfHeight};  // near the point
    Arena.Members[1]->Pawn->Location = {-900, 100, HalfHeight}; // far from it
    Arena.AddPosition({400, 0, HalfHeight});
    // Two comes back although there is one position to give, so the result is not the number of
    // positions handed out.
    EXPECT_EQ(CallNative<int32>(Arena.Formation, "PickPositionsForSquadMembers"), 2);
    EXPECT_EQ(Arena.Formation->SquadPositions[0].AssignedController, Arena.Members[1]);
    // The nearest point is the answer even when another member holds it.
    EXPECT_EQ(
        CallNative<int32>(Arena.Formation, "GetBestUnusedPositionForAI", static_cast<AController*>(Arena.Members[0])),
        0);
    // The flag takes a member out of the count, two down to one, without removing it from the
    // squad.
    Arena.Members[0]->bNoSquadPosition = true;
    EXPECT_EQ(CallNative<int32>(Arena.Formation, "GetNumSquadMembersThatUsePositions"), 1);
    Arena.Formation->FormationSquad = nullptr;
    CallNative(Arena.Formation, "ComputeActualSquadPositions"); // left unchanged without a squad
    // The point was filled in by the calls made while the squad was still set. A call without a
    // squad must return before it resets any position.
    EXPECT_TRUE(Arena.Formation->SquadPositions[0].IsValid());
}

TEST(SquadFormation, TheFormationSearchWarnsOfMissingPointsAndKeepsItsPointsApart)
{
    FSquadArena Arena(5);
    UseGridMesh(*Arena.World, 100.0f, 800.0f);
    for (int32 Idx = 0; Idx < 3; ++Idx)
    {
        // The wishes lie at X 400, 410 and 420. Taking the nearest mesh point for each on its own
        // would put them on top of one another, which the spacing check below would catch.
        Arena.AddPosition({400.0f + 10.0f * static_cast<float>(Idx), 0, HalfHeight}); // closer than a radius
    }
    UNavMeshGoal_SquadFormation* Goal = ConstructObject<UNavMeshGoal_SquadFormation>();
    // The goal writes its results into this formation's SquadPositions. The loops below read them
    // there, not from the path.
    Goal->Formation = Arena.Formation;
    Goal->OwnerController = Arena.Leader;
    Arena.Leader->NavigationHandle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Arena.Leader);
    for (UArenaBot* Member : Arena.Members)
    {
        Member->NavigationHandle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Member);
    }
    UNavigationHandle* Handle = Arena.Leader->NavigationHandle;
    Handle->AddGoalEvaluator(Goal);
    // Must exist before FindPath, because the warning is raised during the search.
    FRecordingLog Log;
    Handle->FindPath();
    // Five members less three positions leaves the 2 in the text, and the 3 in brackets is the
    // number of positions. The leader is in neither figure.
    EXPECT_TRUE(Log.Contains("has more members than it has squad positions 2 dudes will not have a squad position (3 "
                             "will)!"));
    int32 Assigned = 0;
    const float Radius = Arena.Leader->Pawn->CollisionComponent.Radius;
    for (int32 Idx = 0; Idx < 3; ++Idx)
    {
        const FSquadFormationPosition& Position = Arena.Formation->SquadPositions[Idx];
        Assigned += Position.AssignedController ? 1 : 0;
        ASSERT_TRUE(Position.IsValid());
        EXPECT_NE(Arena.World->NavMesh.FindPolygon(Position.ActualLocation), INDEX_NONE);
        // Compares each point with those before it, so three points give three pairs: 1-0, 2-0 and
        // 2-1.
        for (int32 Other = 0; Other < Idx; ++Other)
        {
            EXPECT_GE((Position.ActualLocation - Arena.Formation->SquadPositions[Other].ActualLocation).Size2D(),
                      Radius - 0.01f);
        }
    }
    // Every position has a controller even though members are left over. A shortage of points
    // leaves members without a place, never a point without a member.
    EXPECT_EQ(Assigned, 3);
    // Empties the candidates so that the direct EvaluateGoal calls below start from nothing and
    // whatever they add is plain to see.
    CallNative(Goal, "ClearPositionList");
    EXPECT_TRUE(Goal->PositionCandidates.IsEmpty());

    // A node whose polygon the search has offered already (the polygon carries the node's search marker) is
    // skipped; the same polygon reached by a node of another search is not.
    FNavSearchNode Repeat = Handle->SearchNodes.front();
    // Keeps one copied node, whose SearchMarker still equals the one its polygon carries from the
    // finished search. To the goal it looks like a second visit to the same polygon.
    Handle->SearchNodes = {Repeat};
    int32 Generated = INDEX_NONE;
    EXPECT_FALSE(Goal->EvaluateGoal(*Handle, 0, Handle->CachedPathParams, Generated));
    EXPECT_TRUE(Goal->PositionCandidates.IsEmpty());
    // A new marker on the node no longer matches the polygon's, so the polygon counts as not yet
    // offered.
    Handle->SearchNodes.front().SearchMarker = Arena.World->NavMesh.BeginSearch();
    EXPECT_FALSE(Goal->EvaluateGoal(*Handle, 0, Handle->CachedPathParams, Generated));
    // One entry for each formation position, not for each polygon or point. The call still returns
    // false, since gathering candidates does not end the search.
    EXPECT_EQ(Goal->PositionCandidates.Num(), 3);
}

TEST(SquadFormation, AFormationGoalReusedUnclearedAfterTheFormationShrankTouchesOnlyItsPositions)
{
    FSquadArena Arena(1);
    Arena.AddPosition({300, 0, HalfHeight});
    UNavMeshGoal_SquadFormation* Goal = ConstructObject<UNavMeshGoal_SquadFormation>();
    Goal->Formation = Arena.Formation;
    Goal->OwnerController = Arena.Leader;
    // Left by a search of a formation of six points; script did not clear the list before this search.
    Goal->PositionCandidates.Add({0, {{FVector(300, 0, HalfHeight), 0.0f}}});
    // Names position 5 in a formation that now has only position 0. Using the stored index
    // unchecked would read or write past the end of SquadPositions.
    Goal->PositionCandidates.Add({5, {{FVector(-300, 0, HalfHeight), 0.0f}}});
    UNavigationHandle* Handle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Arena.Leader);
    int32 Final = INDEX_NONE;
    AActor* Destination = nullptr;
    int32 Item = INDEX_NONE;
    // No search has run on this handle, so the answer comes wholly from the candidates put in by
    // hand. The stale entry is passed over and does not make the call fail.
    EXPECT_TRUE(Goal->DetermineFinalGoal(*Handle, Final, Destination, Item));
    // The array must not be grown to make room for the stale index.
    ASSERT_EQ(Arena.Formation->SquadPositions.Num(), 1);
    EXPECT_EQ(Arena.Formation->SquadPositions[0].ActualLocation, FVector(300, 0, HalfHeight));
    EXPECT_EQ(Arena.Formation->SquadPositions[0].AssignedController, Arena.Members[0]);
}

TEST(SquadFormation, AFormationGoalSearchedAgainUnclearedKeepsEachCandidatesOwnDistance)
{
    // The final step orders each position's candidates nearest first; a second search that finds the same
    // points again must give each point its own distance, not that of the point now in its old place.
    FSquadArena Arena(1);
    UseGridMesh(*Arena.World, 100.0f, 800.0f);
    // Off the centre of its square, which is (450, 50), so the squares around it lie at different
    // distances. To the centres the squares are 1300 for its own, 5300 for (450, -50) and 7300 for
    // (350, 50). A distance attached to the wrong point therefore shows.
    Arena.AddPosition({430, 20, HalfHeight});
    UNavMeshGoal_SquadFormation* Goal = ConstructObject<UNavMeshGoal_SquadFormation>();
    Goal->Formation = Arena.Formation;
    Goal->OwnerController = Arena.Leader;
    UNavigationHandle* Handle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Arena.Leader);
    Handle->AddGoalEvaluator(Goal);
    // The same goal is searched twice with no ClearPositionList between. The second pass thus
    // meets a list that the first one has already sorted.
    for (int32 Search = 0; Search < 2; ++Search)
    {
        Handle->FindPath();
        // Stays at one on the second pass: the position's entry is reused rather than added again.
        ASSERT_EQ(Goal->PositionCandidates.Num(), 1);
        const FFormationPositionCandidates& Entry = Goal->PositionCandidates[0];
        // Sorting a list of one or two points might change nothing, so the check asks for at least
        // three.
        ASSERT_GT(Entry.Candidates.size(), 2u);
        const FVector& Desired = Arena.Formation->SquadPositions[0].DesiredLocation;
        for (const auto& [Point, DistSquared] : Entry.Candidates)
        {
            EXPECT_FLOAT_EQ(DistSquared, (Point - Desired).SizeSquared()) << "search " << Search;
        }
    }
}

TEST(NavGoals, AwayFromPositionPrefersAboutThreeEighthsOfATurnOverStraightBack)
{
    // Equal cost: west-north-west beats due west when avoiding east.
    const float West = -1.0f;
    // The cosine is about -0.924, between straight back at -1 and the -0.7 where the score peaks.
    const float WestNorthWest = std::cos(157.5f * Pi / 180.0f);
    EXPECT_GT(UNavMeshGoal_AwayFromPosition::Score(1000, WestNorthWest),
              UNavMeshGoal_AwayFromPosition::Score(1000, West));
    // The exact values here fit cost times (1.7 minus the gap between the cosine and -0.7): a gap
    // of 0.3 gives 1000 * 1.4 = 1400, and straight towards the avoided direction a gap of 1.7
    // gives 0.
    EXPECT_EQ(UNavMeshGoal_AwayFromPosition::Score(1000, West), 1400);
    // The tiny gap leaves the product just under 1700, and conversion to a whole number cuts it to
    // 1699.
    EXPECT_EQ(UNavMeshGoal_AwayFromPosition::Score(1000, -0.7f), 1699); // -0.7f lies just above -0.7
    EXPECT_EQ(UNavMeshGoal_AwayFromPosition::Score(1000, 1.0f), 0);

    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    UNavigationHandle* Handle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Bot);
    // Centred on (-1000, 0), due west of the bot at the origin, so its cosine with the avoided
    // east is -1.
    const int32 WestPoly =
        Arena.World->NavMesh.AddPolygon({{-1100, -50, 0}, {-900, -50, 0}, {-900, 50, 0}, {-1100, 50, 0}});
    // Centred on (-920, 410), about 1007 units away and so nearly as far as the west polygon. Its
    // cosine is about -0.913, which makes direction the deciding difference.
    const int32 WnwPoly =
        Arena.World->NavMesh.AddPolygon({{-1020, 360, 0}, {-820, 360, 0}, {-820, 460, 0}, {-1020, 460, 0}});
    // Each node is a polygon and its cost. The third repeats the west polygon at 3000, above the
    // limit of 2500 set below.
    Handle->SearchNodes = {{WestPoly, 1000}, {WnwPoly, 1000}, {WestPoly, 3000}};
    UNavMeshGoal_AwayFromPosition* Goal = ConstructObject<UNavMeshGoal_AwayFromPosition>();
    Goal->AvoidDirection = {1, 0, 0};
    Goal->SearchCostLimit = 2500;
    FNavMeshPathParams Params;
    int32 Generated = INDEX_NONE;
    EXPECT_FALSE(Goal->EvaluateGoal(*Handle, 0, Params, Generated));
    EXPECT_FALSE(Goal->EvaluateGoal(*Handle, 1, Params, Generated));
    // An index into SearchNodes, not a polygon index.
    EXPECT_EQ(Goal->BestGoal, 1);
    // By the fit above the third node could reach 3000 * 1.4 = 4200 and displace the second, which
    // is worth under 1500. Raising the best score keeps node 1 in place, so Generated shows that
    // the best node is returned and not the one that passed the limit.
    Goal->BestScore = 10000; // the third node costs more but does not score higher than this
    EXPECT_TRUE(Goal->EvaluateGoal(*Handle, 2, Params, Generated));
    EXPECT_EQ(Generated, 1);
    CallNative(Goal, "NativeRecycle");
    EXPECT_EQ(Goal->BestGoal, INDEX_NONE);
}

TEST(NavGoals, FarthestNavInRangeTakesTheCostliestDestinationWithinTheRange)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    UNavigationHandle* Handle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Bot);
    FNavMesh& Mesh = Arena.World->NavMesh;
    const int32 Near = Mesh.AddPolygon({{100, -50, 1}, {200, -50, 1}, {200, 50, 1}, {100, 50, 1}});
    const int32 Far = Mesh.AddPolygon({{600, -50, 1}, {700, -50, 1}, {700, 50, 1}, {600, 50, 1}});
    const int32 Beyond = Mesh.AddPolygon({{1600, -50, 1}, {1700, -50, 1}, {1700, 50, 1}, {1600, 50, 1}});
    AActor* NearActor = Arena.World->Spawn<APathNode>({150, 0, 1});
    AActor* FarActor = Arena.World->Spawn<APathNode>({650, 0, 1});
    AActor* BeyondActor = Arena.World->Spawn<APathNode>({1650, 0, 1});
    UNavMeshGoal_FarthestNavInRange* Goal = ConstructObject<UNavMeshGoal_FarthestNavInRange>();
    Goal->RangeLimit = 900;
    // Each entry is an actor and its extra cost. The 5 on the far actor still leaves it well
    // inside the range of 900.
    Goal->Destinations = {{NearActor, 0}, {FarActor, 5}, {BeyondActor, 0}};
    // Pairs a polygon with an index into Destinations. It is filled by hand because EvaluateGoal
    // is called directly; the test that runs FindPath leaves it to the search.
    Goal->DestinationPolys = {{Near, 0}, {Far, 1}, {Beyond, 2}};
    // The leading node stands for the start of the search and shifts the rest by one, so the far
    // polygon is node 2 though it is destination 1.
    Handle->SearchNodes = {{0, 0}, {Near, 150}, {Far, 650}, {Beyond, 1650}};
    FNavMeshPathParams Params;
    int32 Generated = INDEX_NONE;
    EXPECT_FALSE(Goal->EvaluateGoal(*Handle, 1, Params, Generated));
    EXPECT_FALSE(Goal->EvaluateGoal(*Handle, 2, Params, Generated));
    EXPECT_TRUE(Goal->EvaluateGoal(*Handle, 3, Params, Generated)); // past the range: the best so far
    EXPECT_EQ(Generated, 2);
    AActor* Destination = nullptr;
    int32 Item = INDEX_NONE;
    int32 Final = INDEX_NONE;
    // Turns the best node back into the destination actor that lies on its polygon.
    EXPECT_TRUE(Goal->DetermineFinalGoal(*Handle, Final, Destination, Item));
    EXPECT_EQ(Final, 2);
    EXPECT_EQ(Destination, FarActor);
    CallNative(Goal, "RecycleInternal");
    // Recycling restores the default range instead of zero, so a reused goal does not keep the 900
    // set here.
    EXPECT_EQ(Goal->RangeLimit, UNavMeshGoal_FarthestNavInRange::DefaultRangeLimit);
    EXPECT_TRUE(Goal->Destinations.IsEmpty());
    EXPECT_EQ(Goal->BestGoal, INDEX_NONE);
}

TEST(NavGoals, ARealSearchFindsTheFarthestDestinationInRangeAndLeavesNoCostBehind)
{
    FArena Arena(false);
    UseGridMesh(*Arena.World, 100.0f, 1000.0f);
    UArenaBot* Bot = Arena.SpawnBot({50, 50, 0}, 0);
    UNavigationHandle* Handle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Bot);
    AActor* Near = Arena.World->Spawn<APathNode>({250, 50, HalfHeight});
    AActor* Mid = Arena.World->Spawn<APathNode>({550, 50, HalfHeight});
    AActor* Far = Arena.World->Spawn<APathNode>({950, 50, HalfHeight});
    auto* Goal = ConstructObject<UNavMeshGoal_FarthestNavInRange>();
    Goal->RangeLimit = 700;
    // From the bot the three lie 200, 500 and 900 units along X. With its extra 40 the middle one
    // comes to about 540, still under 700.
    Goal->Destinations = {{Near, 0}, {Mid, 40}, {Far, 0}};
    Handle->AddGoalEvaluator(Goal);
    AActor* Found = nullptr;
    ASSERT_TRUE(Handle->FindPath(&Found));
    EXPECT_EQ(Found, Mid); // the farthest within the range; the far one lies beyond it
    // The destination's cost held for that search only.
    EXPECT_TRUE(Arena.World->NavMesh.TransientCostPolygons().empty());
    // Checks the polygon itself as well as the mesh's list. Emptying the list alone would leave
    // the 40 in place to distort later searches.
    EXPECT_EQ(Arena.World->NavMesh.Polygon(Arena.World->NavMesh.FindPolygon(Mid->Location)).TransientCost, 0);
}

TEST(NavGoals, ARealSearchLeadsAwayFromTheDirectionAndARecycledGoalFindsItsWayAgain)
{
    FArena Arena(false);
    UseGridMesh(*Arena.World, 100.0f, 1000.0f);
    UArenaBot* Bot = Arena.SpawnBot({50, 50, 0}, 0);
    UNavigationHandle* Handle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Bot);
    auto* Goal = ConstructObject<UNavMeshGoal_AwayFromPosition>();
    Goal->AvoidDirection = {1, 0, 0};
    // Low enough to end the search before the mesh does: the bot stands at least 950 units from
    // every edge.
    Goal->SearchCostLimit = 600;
    Handle->AddGoalEvaluator(Goal);
    // The second round starts from a recycled goal. A BestGoal or BestScore left from the first
    // would point into old nodes or outdo the new ones. AvoidDirection is not set again, so
    // recycling must leave it alone.
    for (int32 Search = 0; Search < 2; ++Search)
    {
        ASSERT_TRUE(Handle->FindPath()) << Search;
        const FVector Away = (Handle->FinalDestination - Bot->Pawn->Location).SafeNormal2D();
        // Best about 134 degrees from the avoided direction: well away from it, not straight back.
        EXPECT_LT(Away | Goal->AvoidDirection, -0.5f) << Search;
        // Together the bounds allow angles between 120 and about 162 degrees from the avoided
        // direction.
        EXPECT_GT(Away | Goal->AvoidDirection, -0.95f) << Search;
        CallNative(Goal, "NativeRecycle");
    }
}

TEST(AIMoveAction, ReportsTwoArrivalsOnceDropsTheDeadAndFinishes)
{
    FSquadArena Arena(3);
    USequence* Sequence = ConstructObject<USequence>();
    Sequence->World = Arena.World;
    USeqAct_AIMove* Move = ConstructObject<USeqAct_AIMove>();
    Sequence->AddSequenceObject(Move);
    for (UArenaBot* Member : Arena.Members)
    {
        USeqVar_Object* Target = ConstructObject<USeqVar_Object>();
        Target->ObjValue = Member;
        // Link 0 takes the AIs to move and link 1, below, receives those that have arrived.
        Move->VariableLinks[0].LinkedVariables.push_back(Target);
        Member->CurrentMoveAction = Move;
    }
    USeqVar_ObjectList* Arrived = ConstructObject<USeqVar_ObjectList>();
    Move->VariableLinks[1].LinkedVariables = {Arrived};
    // Each entry is the value of Step when an output fired, then the output's index. The recorders
    // hold pointers to these two locals, so they must not fire after the test returns.
    std::vector<std::pair<int32, int32>> Fired;
    int32 Step = 0;
    for (int32 Output = 0; Output < 3; ++Output)
    {
        USeqAct_OutputRecorder* Recorder = ConstructObject<USeqAct_OutputRecorder>();
        Recorder->Record = &Fired;
        Recorder->Step = &Step;
        Recorder->OutputIndex = Output;
        Move->OutputLinks[static_cast<std::size_t>(Output)].Links = {{Recorder, 0}};
    }
    Sequence->ActivateOp(Move);
    Sequence->Step(0.1f);
    EXPECT_EQ(Move->MovingAIs.Num(), 3);
    // The action is still running here. The restart shows as output 2 at step 1 and as a second
    // activation.
    Sequence->ActivateOp(Move); // a second start restarts the running action
    ++Step;
    Sequence->Step(0.1f);
    EXPECT_EQ(Move->ActivateCount, 2);
    EXPECT_EQ(Fired, (std::vector<std::pair<int32, int32>>{{1, 2}}));
    CallNative(Move, "ReachedGoal", static_cast<AVantorAI*>(Arena.Members[0]));
    CallNative(Move, "ReachedGoal", static_cast<AVantorAI*>(Arena.Members[1]));
    // The third AI never reports an arrival. Its death must release the action, or it would wait
    // for that AI for good.
    Arena.Members[2]->Pawn->Health = 0;
    ++Step;
    Sequence->Step(0.1f);
    // The list holds the two that arrived, in order of arrival, and not the dead one.
    EXPECT_EQ(Arrived->ObjList, (std::vector<UObject*>{Arena.Members[0], Arena.Members[1]}));
    ++Step;
    Sequence->Step(0.1f);
    // Two arrivals before one step give a single firing of output 1 at step 2. Output 0 follows a
    // step later, once nobody is left to wait for.
    EXPECT_EQ(Fired, (std::vector<std::pair<int32, int32>>{{1, 2}, {2, 1}, {3, 0}}));
    EXPECT_FALSE(Move->bActive);
}
