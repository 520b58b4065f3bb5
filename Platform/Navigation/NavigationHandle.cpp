/*
 * Finds paths over the navigation mesh with a best-first search and answers related questions
 * about where a box can stand or move. FindPath takes the owner's settings, lets the goal
 * evaluators anchor the start as node 0 of SearchNodes, and runs RunSearch, which expands nodes
 * and consults evaluators and constraints. StorePath then follows the parent links back from the
 * goal to fill PathCache and PathPoints. Goals are passed round as indices into SearchNodes, not
 * as polygon indices. The standing, fitting and line checks combine the mesh with world geometry
 * and leave the stored path alone.
 */
#include "NavigationHandle.h"

#include "Platform/World/Controller.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace
{
// Sampling of the obstacle check and of valid positions, as a share of the box's radius.
constexpr float LineSampleShare = 0.5f;
// Keeps the sample step and grid spacing above zero even for a box with no width, as both are
// divided by.
constexpr float MinSampleStep = 8.0f;
// How far a standing point may lie above or below the mesh.
constexpr float StandingHeightTolerance = 128.0f;
constexpr float ObstacleLift = 2.0f;

// Costs are whole numbers with the fraction dropped, so 12.7 becomes 12. The cap lies below the
// int32 limit, which keeps the conversion defined; an infinite or NaN distance costs 0.
int32 CostOf(float Distance)
{
    return std::isfinite(Distance) ? static_cast<int32>(std::min(Distance, 1.0e9f)) : 0;
}

// The point of segment A-B nearest to P.
FVector ClosestOnSegment(const FVector& A, const FVector& B, const FVector& P)
{
    const FVector AB = B - A;
    const float LengthSq = AB.SizeSquared();
    // Clamping keeps the result between the ends; a segment of no length yields A.
    const float T = LengthSq > 0.0f ? std::clamp(((P - A) | AB) / LengthSq, 0.0f, 1.0f) : 0.0f;
    return A + AB * T;
}
} // namespace

// The call passes down the chain and the last evaluator does the anchoring. The test against
// itself stops endless recursion when an evaluator is linked to itself.
bool UNavMeshPathGoalEvaluator::InitializeSearch(UNavigationHandle& Handle, const FNavMeshPathParams& Params)
{
    if (NextEvaluator && NextEvaluator != this)
    {
        return NextEvaluator->InitializeSearch(Handle, Params);
    }
    return Handle.AnchorAt(Params.SearchStart, Params);
}

// Only the last evaluator in the chain decides here: it accepts whatever node the search produced
// and names no actor or item.
bool UNavMeshPathGoalEvaluator::DetermineFinalGoal(UNavigationHandle& Handle, int32& InOutGeneratedGoal,
                                                   AActor*& OutDestActor, int32& OutDestItem)
{
    if (NextEvaluator && NextEvaluator != this)
    {
        return NextEvaluator->DetermineFinalGoal(Handle, InOutGeneratedGoal, OutDestActor, OutDestItem);
    }
    OutDestActor = nullptr;
    OutDestItem = INDEX_NONE;
    return InOutGeneratedGoal != INDEX_NONE;
}

bool UNavMeshGoal_At::InitializeSearch(UNavigationHandle& Handle, const FNavMeshPathParams& Params)
{
    // The goal polygon is looked up once, before the search, so that EvaluateGoal needs only an
    // index comparison. A goal off the mesh fails here without anchoring.
    GoalPoly = Handle.FindPolygonAt(Goal);
    return GoalPoly != INDEX_NONE && UNavMeshPathGoalEvaluator::InitializeSearch(Handle, Params);
}

// PossibleGoal is a node index, so the polygon has to be read from the node.
bool UNavMeshGoal_At::EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal, const FNavMeshPathParams& /*Params*/,
                                   int32& OutGeneratedGoal)
{
    if (Handle.SearchNodes[static_cast<std::size_t>(PossibleGoal)].Poly != GoalPoly)
    {
        return false;
    }
    OutGeneratedGoal = PossibleGoal;
    return true;
}

// Straight-line distance in the same whole units as StepCost, so that the two can be added in the
// queue.
int32 UNavMeshGoal_At::Heuristic(const FVector& Point)
{
    return CostOf((Goal - Point).Size());
}

AController* UNavigationHandle::GetOwner() const
{
    return Cast<AController>(GetOuter());
}

UWorld* UNavigationHandle::GetWorld() const
{
    const AController* Owner = GetOwner();
    return Owner ? Owner->World : nullptr;
}

// Null when there is no owning controller or the controller has no world. The mesh is a member of
// the world, so the pointer is good only as long as the world is.
FNavMesh* UNavigationHandle::GetMesh() const
{
    UWorld* World = GetWorld();
    return World ? &World->NavMesh : nullptr;
}

// Appends at the tail. Walking by the address of each link treats an empty list and a filled one
// alike. The links live in the evaluators themselves, so an evaluator can belong to only one chain
// at a time.
void UNavigationHandle::AddGoalEvaluator(UNavMeshPathGoalEvaluator* Evaluator)
{
    if (!Evaluator)
    {
        return;
    }
    UNavMeshPathGoalEvaluator** Slot = &PathGoalList;
    while (*Slot)
    {
        if (*Slot == Evaluator)
        {
            return; // already in the chain
        }
        Slot = &(*Slot)->NextEvaluator;
    }
    Evaluator->NextEvaluator = nullptr;
    *Slot = Evaluator;
}

// Works like AddGoalEvaluator. The order of adding is the order in which RunSearch asks the
// constraints.
void UNavigationHandle::AddPathConstraint(UNavMeshPathConstraint* Constraint)
{
    if (!Constraint)
    {
        return;
    }
    UNavMeshPathConstraint** Slot = &PathConstraintList;
    while (*Slot)
    {
        if (*Slot == Constraint)
        {
            return;
        }
        Slot = &(*Slot)->NextConstraint;
    }
    Constraint->NextConstraint = nullptr;
    *Slot = Constraint;
}

void UNavigationHandle::SetPathError(uint8 Error)
{
    LastPathError = Error;
    const UWorld* World = GetWorld();
    LastPathFailTime = World ? World->TimeSeconds : 0.0f;
}

int32 UNavigationHandle::FindPolygonAt(const FVector& Point, float MaxHeight) const
{
    const FNavMesh* Mesh = GetMesh();
    return Mesh && Point.IsFinite() ? Mesh->FindPolygon(Point, MaxHeight) : INDEX_NONE;
}

// Seeds the search: SearchNodes is reset to the one start node, which RunSearch expects at index
// 0. On failure the nodes of the previous search remain, so a caller must heed the result.
bool UNavigationHandle::AnchorAt(const FVector& Point, const FNavMeshPathParams& Params)
{
    AnchorPoly = FindPolygonAt(Point, Params.SearchExtent.Z + Params.MaxHoverDistance + StandingHeightTolerance);
    if (AnchorPoly == INDEX_NONE)
    {
        SetPathError(NAVPATH_NoAnchor);
        return false;
    }
    SearchNodes.clear();
    FNavSearchNode Start;
    Start.Poly = AnchorPoly;
    // The real point, not the polygon's centre, so the first step is measured from where the
    // search starts.
    Start.Point = Point;
    SearchNodes.push_back(Start);
    return true;
}

// Needs a mesh, which FindPath has checked. The transient cost belongs to the polygon being
// entered: a distance of 250.6, a transient cost of 100 and 50 from the owner make 400.
int32 UNavigationHandle::StepCost(const FNavSearchNode& From, int32 Edge, const FVector& EntryPoint) const
{
    const FNavMesh& Mesh = *GetMesh();
    const FNavMeshEdge& Crossed = Mesh.Edge(Edge);
    const int32 Into = Crossed.OtherPoly(From.Poly);
    int32 Cost = CostOf((EntryPoint - From.Point).Size()) + Mesh.Polygon(Into).TransientCost;
    if (AController* Owner = GetOwner())
    {
        Cost += Owner->ExtraEdgeCostToAddWhenActive(Crossed);
    }
    return Cost;
}

// Needs a mesh, an evaluator in PathGoalList and the start node from AnchorAt. Returns true at the
// first node an evaluator accepts, false when the queue runs dry or the visit limit is reached.
bool UNavigationHandle::RunSearch(int32& OutGoal)
{
    FNavMesh& Mesh = *GetMesh();
    OutGoal = INDEX_NONE;
    using FOpen = std::pair<int64, int32>; // (cost + heuristic, node), cheapest first
    // The greater comparison puts the smallest key on top; equal keys take the older node first.
    // The key is 64 bits wide because cost plus heuristic can exceed an int32.
    std::priority_queue<FOpen, std::vector<FOpen>, std::greater<>> Open;
    // Holds the cheapest cost found so far for each polygon, with -1 for not reached.
    std::vector<int32> BestCost(static_cast<std::size_t>(Mesh.NumPolygons()), -1);
    BestCost[static_cast<std::size_t>(SearchNodes[0].Poly)] = 0;
    const uint32 Marker = Mesh.BeginSearch();
    SearchNodes[0].SearchMarker = Marker;
    Open.emplace(0, 0);
    // The limit comes from the first evaluator alone, and is at least 1 so that the start polygon
    // is evaluated.
    const int32 MaxVisits = std::max(PathGoalList->MaxPathVisits, 1);
    int32 Visits = 0;
    while (!Open.empty() && Visits < MaxVisits)
    {
        const int32 Current = Open.top().second;
        Open.pop();
        // A copy, not a reference: the push_back below can move the array while Node is still in
        // use.
        const FNavSearchNode Node = SearchNodes[static_cast<std::size_t>(Current)];
        // The queue cannot lower an entry, so an improved polygon is queued again. If it was
        // queued at 90 and then at 70, the entry of 90 is dropped here and does not count as a
        // visit.
        if (BestCost[static_cast<std::size_t>(Node.Poly)] < Node.Cost)
        {
            continue; // a cheaper node reached the polygon first
        }
        ++Visits;
        // Goals are tested when a node leaves the queue, not when it enters, so a cheaper route
        // still has the chance to replace it.
        if (PathGoalList->EvaluateGoal(*this, Current, CachedPathParams, OutGoal))
        {
            return true;
        }
        // Stamped after the evaluation, so that during EvaluateGoal the marker still tells whether
        // the polygon was offered earlier in this search.
        Mesh.MarkSearched(Node.Poly, Marker);
        const FNavMeshPolygon& Poly = Mesh.Polygon(Node.Poly);
        for (int32 Edge : Poly.Edges)
        {
            const FNavMeshEdge& Crossed = Mesh.Edge(Edge);
            const int32 Into = Crossed.OtherPoly(Node.Poly);
            // The lane: the edge point nearest the path so far, at most the lane share away from the middle.
            const FVector Middle = Crossed.Center();
            const FVector Nearest = ClosestOnSegment(Crossed.V0, Crossed.V1, Node.Point);
            const float Lane = std::clamp(CachedPathParams.SearchLaneMultiplier, 0.0f, 1.0f);
            FNavSearchNode Next;
            Next.Poly = Into;
            Next.Parent = Current;
            Next.Edge = Edge;
            Next.SearchMarker = Marker;
            // With the middle at 50 along the edge, the nearest point at 10 and a lane of 0.5, the
            // path crosses at 30; a lane of 0 keeps to the middle and 1 takes the nearest point.
            Next.Point = Middle + (Nearest - Middle) * Lane;
            Next.Cost = Node.Cost + StepCost(Node, Edge, Next.Point);
            Next.Heuristic = PathGoalList->Heuristic(Next.Point);
            bool bAllowed = true;
            // The first refusal ends the loop. Constraints run before the cost comparison, so that
            // it uses the cost they leave in Next.
            for (UNavMeshPathConstraint* Constraint = PathConstraintList; Constraint && bAllowed;
                 Constraint = Constraint->NextConstraint)
            {
                bAllowed = Constraint->EvaluatePath(Node, Next, CachedPathParams, Next.Cost, Next.Heuristic);
            }
            const int32 Known = BestCost[static_cast<std::size_t>(Into)];
            // An equal cost is refused too; otherwise steps that cost nothing could queue the same
            // polygons over and over.
            if (!bAllowed || (Known >= 0 && Known <= Next.Cost))
            {
                continue;
            }
            BestCost[static_cast<std::size_t>(Into)] = Next.Cost;
            SearchNodes.push_back(Next);
            Open.emplace(static_cast<int64>(Next.Cost) + Next.Heuristic, static_cast<int32>(SearchNodes.size()) - 1);
        }
    }
    return false;
}

bool UNavigationHandle::FindPath(AActor** OutDestActor)
{
    // The old path goes first, so a failed search leaves no path behind; FinalDestination keeps
    // its last value.
    PathCache.clear();
    PathPoints.clear();
    AController* Owner = GetOwner();
    FNavMesh* Mesh = GetMesh();
    if (!Owner || !Mesh || Mesh->NumPolygons() == 0)
    {
        SetPathError(NAVPATH_NoMesh);
        return false;
    }
    Owner->InitForPathfinding();
    Owner->SetupPathfindingParams(CachedPathParams);
    // Without evaluators the search goes to the owner's destination.
    const bool bDefaultGoal = PathGoalList == nullptr;
    if (bDefaultGoal)
    {
        if (!DefaultGoal)
        {
            // Built on first use and kept for later searches; only its goal is refreshed each
            // time.
            DefaultGoal = ConstructObject<UNavMeshGoal_At>(this);
        }
        DefaultGoal->Goal = Owner->Destination;
        DefaultGoal->NextEvaluator = nullptr;
        PathGoalList = DefaultGoal;
    }
    bool bFound = false;
    // An evaluator may report success without anchoring, and RunSearch reads node 0
    // unconditionally, hence the second test.
    if (PathGoalList->InitializeSearch(*this, CachedPathParams) && !SearchNodes.empty())
    {
        int32 Goal = INDEX_NONE;
        // The result is not needed: DetermineFinalGoal has the last word and may choose a node
        // even if the search accepted none.
        RunSearch(Goal);
        AActor* DestActor = nullptr;
        int32 DestItem = INDEX_NONE;
        bFound = PathGoalList->DetermineFinalGoal(*this, Goal, DestActor, DestItem) && Goal >= 0 &&
                 Goal < static_cast<int32>(SearchNodes.size());
        // Written once the search has run, even if no goal was found; the earlier exits leave the
        // caller's value untouched.
        if (OutDestActor)
        {
            *OutDestActor = DestActor;
        }
        if (bFound)
        {
            StorePath(Goal);
            LastPathError = NAVPATH_None;
        }
        else
        {
            SetPathError(NAVPATH_NoGoal);
        }
    }
    // The default goal is taken out again, so that the next call sees an empty list and evaluators
    // added later do not queue behind it. This must follow StorePath, which reads PathGoalList.
    if (bDefaultGoal)
    {
        PathGoalList = nullptr;
    }
    return bFound;
}

// Goal must be a valid node index. A path through polygons A, B and C gives three cache entries
// and three points: the entry to B, the entry to C and the final destination.
void UNavigationHandle::StorePath(int32 Goal)
{
    int32 Node = Goal;
    // The guard ends the walk even if the parent links formed a loop.
    for (std::size_t Guard = 0; Node != INDEX_NONE && Guard <= SearchNodes.size(); ++Guard)
    {
        const FNavSearchNode& Step = SearchNodes[static_cast<std::size_t>(Node)];
        PathCache.push_back(Step.Poly);
        // The start node has no parent, and its point is left out because the path begins there.
        if (Step.Parent != INDEX_NONE)
        {
            PathPoints.push_back(Step.Point);
        }
        Node = Step.Parent;
    }
    std::reverse(PathCache.begin(), PathCache.end());
    std::reverse(PathPoints.begin(), PathPoints.end());
    const FNavSearchNode& Last = SearchNodes[static_cast<std::size_t>(Goal)];
    // A goal in the start polygon keeps the start point, any other aims at the polygon's centre;
    // an exact goal location, handled next, overrides both.
    FinalDestination = Last.Parent == INDEX_NONE ? Last.Point : GetMesh()->Polygon(Last.Poly).Center;
    if (const auto* GoalAt = Cast<UNavMeshGoal_At>(PathGoalList); GoalAt && GoalAt->GoalPoly == Last.Poly)
    {
        FinalDestination = GoalAt->Goal;
    }
    PathPoints.push_back(FinalDestination);
}

float UNavigationHandle::CalculatePathDistance() const
{
    const AController* Owner = GetOwner();
    if (!Owner || PathPoints.empty())
    {
        return 0.0f;
    }
    // The first leg runs from the pawn, or from the controller when it has none, to the first path
    // point.
    FVector From = Owner->Pawn ? Owner->Pawn->Location : Owner->Location;
    float Distance = 0.0f;
    for (const FVector& Point : PathPoints)
    {
        Distance += (Point - From).Size();
        From = Point;
    }
    return Distance;
}

// The point is the centre of the box, so it is placed Extent.Z above the mesh: ground at 50 and a
// half-height of 44 give 94. InOutPoint changes only on success.
bool UNavigationHandle::ValidateStandingPoint(FVector& InOutPoint, const FVector& Extent) const
{
    const FNavMesh* Mesh = GetMesh();
    const UWorld* World = GetWorld();
    const int32 Poly = FindPolygonAt(InOutPoint, Extent.Z + StandingHeightTolerance);
    if (!Mesh || !World || Poly == INDEX_NONE)
    {
        return false;
    }
    FVector Point = InOutPoint;
    Point.Z = Mesh->HeightAt(Poly, Point) + Extent.Z;
    if (World->EncroachingWorldGeometry(Point, Extent))
    {
        return false;
    }
    InOutPoint = Point;
    return true;
}

// Off the mesh the point comes back unchanged, so the result alone does not tell whether a polygon
// was found.
FVector UNavigationHandle::MoveToDesiredHeightAboveMesh(const FVector& Point, float Height) const
{
    const FNavMesh* Mesh = GetMesh();
    const int32 Poly = FindPolygonAt(Point, Height + StandingHeightTolerance);
    if (!Mesh || Poly == INDEX_NONE)
    {
        return Point;
    }
    return {Point.X, Point.Y, Mesh->HeightAt(Poly, Point) + Height};
}

bool UNavigationHandle::ClosestFittingSpot(int32 Poly, const FVector& Target, float Radius, float Height,
                                           FVector& Out) const
{
    const FNavMesh* Mesh = GetMesh();
    const UWorld* World = GetWorld();
    if (!Mesh || !World || !Mesh->IsValidPolygon(Poly) || !Target.IsFinite())
    {
        return false;
    }
    // Radius serves as the inset from the edges. Height is a half-height: raising the spot by it
    // rests the bottom of the tested box on the mesh.
    FVector Spot = Mesh->ClosestPointOnPolygon(Poly, Target, Radius);
    Spot.Z += Height;
    if (World->EncroachingWorldGeometry(Spot, {Radius, Radius, Height}))
    {
        return false;
    }
    Out = Spot;
    return true;
}

// True means the way is clear. The whole line is tested against the mesh before the world, so a
// gap in the mesh is reported even if geometry blocks the line nearer to Start.
bool UNavigationHandle::ObstacleLineCheck(const FVector& Start, const FVector& End, const FVector& Extent,
                                          FVector* OutHitLocation, const std::vector<int32>* Polys) const
{
    const FNavMesh* Mesh = GetMesh();
    UWorld* World = GetWorld();
    if (!Mesh || !World || !Start.IsFinite() || !End.IsFinite())
    {
        return false;
    }
    const auto OnMesh = [&](const FVector& Point)
    {
        // An empty list counts as no list, and the whole mesh is then allowed.
        if (!Polys || Polys->empty())
        {
            return Mesh->FindPolygon(Point, Extent.Z + StandingHeightTolerance) != INDEX_NONE;
        }
        return std::any_of(Polys->begin(), Polys->end(),
                           [&](int32 Poly)
                           {
                               return Mesh->ContainsXY(Poly, Point) &&
                                      std::fabs(Point.Z - Mesh->HeightAt(Poly, Point)) <=
                                          Extent.Z + StandingHeightTolerance;
                           });
    };
    const float Length = (End - Start).Size();
    // Extents of 34 give a step of 17, so a line of 340 is cut into 20 parts and tested at 21
    // points.
    const float Step = std::max(MinSampleStep, std::max(Extent.X, Extent.Y) * LineSampleShare);
    // At least one part, so that both ends are tested and the division below is never by zero.
    // Very long lines are sampled more coarsely once the upper limit is reached.
    const int32 Samples = std::clamp(static_cast<int32>(Length / Step), 1, 4096);
    for (int32 Sample = 0; Sample <= Samples; ++Sample)
    {
        const FVector Point = Start + (End - Start) * (static_cast<float>(Sample) / static_cast<float>(Samples));
        if (!OnMesh(Point))
        {
            if (OutHitLocation)
            {
                *OutHitLocation = Point;
            }
            return false;
        }
    }
    // The box is swept a little above the ground it stands on, so that the floor under it is no obstacle.
    const FVector Lift(0.0f, 0.0f, ObstacleLift);
    FCheckResult Hit;
    // The trace takes the end before the start, and a true result is treated as a hit.
    if (World->SingleLineCheck(Hit, nullptr, End + Lift, Start + Lift, TRACE_World, Extent))
    {
        if (OutHitLocation)
        {
            *OutHitLocation = Hit.Location;
        }
        return false;
    }
    return true;
}

// Floods outward through Neighbours, ignoring edge types, costs and constraints, so it tells only
// whether the polygons are connected. FromPoly must be valid, as it is used as an index unchecked.
bool UNavigationHandle::PolygonReachable(int32 FromPoly, int32 ToPoly) const
{
    const FNavMesh& Mesh = *GetMesh();
    std::vector<bool> Seen(static_cast<std::size_t>(Mesh.NumPolygons()), false);
    std::vector<int32> Stack{FromPoly};
    Seen[static_cast<std::size_t>(FromPoly)] = true;
    while (!Stack.empty())
    {
        const int32 Poly = Stack.back();
        Stack.pop_back();
        if (Poly == ToPoly)
        {
            return true;
        }
        for (int32 Next : Mesh.Polygon(Poly).Neighbours)
        {
            if (!Seen[static_cast<std::size_t>(Next)])
            {
                // Marked when pushed, not when popped, so a polygon enters the stack only once.
                Seen[static_cast<std::size_t>(Next)] = true;
                Stack.push_back(Next);
            }
        }
    }
    return false;
}

void UNavigationHandle::GetValidPositionsForBox(const FVector& Center, float Radius, const FVector& Extent,
                                                bool bMustBeReachable, std::vector<FVector>& OutPositions,
                                                int32 MaxPositions, float MinRadius,
                                                const FValidPositionFilter& Filter) const
{
    OutPositions.clear();
    const FNavMesh* Mesh = GetMesh();
    const UWorld* World = GetWorld();
    // Written as a negated comparison so that a NaN radius is refused too.
    if (!Mesh || !World || !Center.IsFinite() || !(Radius > 0.0f) || MaxPositions <= 0)
    {
        return;
    }
    const int32 CenterPoly = FindPolygonAt(Center, Extent.Z + StandingHeightTolerance);
    std::vector<int32> Polys;
    Mesh->GetPolygonsInBox(Center, {Radius, Radius, Radius + StandingHeightTolerance}, Polys);
    // Candidates on a grid a box's width apart, nearest first.
    const float Spacing = std::max(MinSampleStep, 2.0f * std::max(Extent.X, Extent.Y));
    // Extents of 34 give a spacing of 68, and a radius of 200 then gives 2 cells each way, a grid
    // of 5 by 5. The cap of 64 holds the grid to 129 by 129.
    const int32 Cells = std::min(static_cast<int32>(Radius / Spacing), 64);
    std::vector<std::pair<float, FVector>> Candidates;
    for (int32 GridX = -Cells; GridX <= Cells; ++GridX)
    {
        for (int32 GridY = -Cells; GridY <= Cells; ++GridY)
        {
            const FVector Offset(static_cast<float>(GridX) * Spacing, static_cast<float>(GridY) * Spacing, 0.0f);
            const float Distance = Offset.Size();
            // The grid is square, so corners beyond the radius are dropped; MinRadius cuts a hole
            // in the middle.
            if (Distance > Radius || Distance < MinRadius)
            {
                continue;
            }
            // Each grid point yields at most one position: the first polygon in index order that
            // passes. If one fails, another floor above or below may still serve.
            for (int32 Poly : Polys)
            {
                const FVector Point = Center + Offset;
                if (!Mesh->ContainsXY(Poly, Point))
                {
                    continue;
                }
                const FVector Standing(Point.X, Point.Y, Mesh->HeightAt(Poly, Point) + Extent.Z);
                // The reachability flood comes last because it can walk the whole mesh. With no
                // polygon under Center, nothing counts as reachable.
                if (World->EncroachingWorldGeometry(Standing, Extent) ||
                    (bMustBeReachable && (CenterPoly == INDEX_NONE || !PolygonReachable(CenterPoly, Poly))))
                {
                    continue;
                }
                Candidates.emplace_back(Distance, Standing);
                break;
            }
        }
    }
    // A stable sort keeps grid order among equal distances, so the same input gives the same
    // order.
    std::stable_sort(Candidates.begin(), Candidates.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    for (const auto& Candidate : Candidates)
    {
        if (static_cast<int32>(OutPositions.size()) >= MaxPositions)
        {
            break;
        }
        // The filter runs after sorting and only until enough positions are found, so it is not
        // asked about the farther candidates. Without a filter each candidate is taken.
        if (!Filter || Filter(Candidate.second, Extent))
        {
            OutPositions.push_back(Candidate.second);
        }
    }
}
