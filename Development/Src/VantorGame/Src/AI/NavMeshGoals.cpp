/*
 * Three goal evaluators that steer a navigation mesh search. InitializeSearch prepares one,
 * EvaluateGoal is offered search nodes and returns true to end the search, and DetermineFinalGoal
 * turns what was gathered into a result. The formation evaluator never ends the search itself: it
 * collects spots near each squad position and assigns members afterwards. The other two remember a
 * best node as they go and stop once a cost limit is reached, one looking for the costliest listed
 * destination within range, the other scoring nodes by cost and direction.
 */
#include "NavMeshGoals.h"

#include "VantorAI.h"
#include "VantorSquad.h"
#include "VantorSquadFormation.h"

#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

NATIVES(UNavMeshGoal_SquadFormation, NATIVE(ClearPositionList))
NATIVES(UNavMeshGoal_FarthestNavInRange, NATIVE(RecycleInternal))
NATIVES(UNavMeshGoal_AwayFromPosition, NATIVE(NativeRecycle))

namespace
{
// Gives null for an index outside the node list, so a best goal that is still INDEX_NONE can be
// passed in directly.
const FNavSearchNode* NodeAt(const UNavigationHandle& Handle, int32 Index)
{
    return Index >= 0 && Index < static_cast<int32>(Handle.SearchNodes.size())
               ? &Handle.SearchNodes[static_cast<std::size_t>(Index)]
               : nullptr;
}
} // namespace

int32 UNavMeshGoal_SquadFormation::NumSearchedPositions() const
{
    // With 4 positions and 6 members this gives 4; without a formation, 0.
    return Formation ? std::min(Formation->SquadPositions.Num(), Formation->GetNumSquadMembersThatUsePositions()) : 0;
}

bool UNavMeshGoal_SquadFormation::InitializeSearch(UNavigationHandle& Handle, const FNavMeshPathParams& Params)
{
    AVantorSquad* Squad = Formation ? Formation->FormationSquad : nullptr;
    if (Formation && Squad)
    {
        const int32 Positions = Formation->SquadPositions.Num();
        const int32 Members = Formation->GetNumSquadMembersThatUsePositions();
        // A shortage is only logged and the search goes on: 6 members and 4 positions report 2
        // without a place and 4 with one.
        if (Positions < Members)
        {
            VLog(NAME_Log,
                 "UNavMeshGoal_SquadFormation::EvaluateGoal -> WARNING! Squad %s (%s) has more members than it has "
                 "squad positions %i dudes will not have a squad position (%i will)!",
                 Squad->GetName(), Squad->SquadName, Members - Positions, Positions);
        }
    }
    // The next evaluator in the chain takes over the rest of the set-up, anchoring included. The
    // test against this prevents endless recursion when the evaluator is linked to itself.
    if (NextEvaluator && NextEvaluator != this)
    {
        return NextEvaluator->InitializeSearch(Handle, Params);
    }
    const FVector Anchor = Formation ? Formation->GetAnchor() : FVector();
    if (!Handle.AnchorAt(Anchor, Params))
    {
        Handle.SetPathError(NAVPATH_NoAnchor);
        return false;
    }
    return true;
}

bool UNavMeshGoal_SquadFormation::EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal,
                                               const FNavMeshPathParams& Params, int32& /*OutGeneratedGoal*/)
{
    const FNavSearchNode* Node = NodeAt(Handle, PossibleGoal);
    const FNavMesh* Mesh = Handle.GetMesh();
    // A polygon that carries the node's own search marker was offered already in this search.
    if (!Node || !Formation || !Mesh || !Mesh->IsValidPolygon(Node->Poly) ||
        Mesh->Polygon(Node->Poly).SearchMarker == Node->SearchMarker)
    {
        return false;
    }
    const int32 NumPositions = NumSearchedPositions();
    // Entries are made on the first usable node after the list was emptied; later nodes add spots
    // to the same entries.
    if (PositionCandidates.IsEmpty())
    {
        for (int32 Idx = 0; Idx < NumPositions; ++Idx)
        {
            PositionCandidates.Add({Idx, {}});
        }
    }
    const float Radius = std::max(Params.SearchExtent.X, Params.SearchExtent.Y);
    for (FFormationPositionCandidates& Entry : PositionCandidates)
    {
        // The entries may outlast the formation layout they were made for, so each index is
        // checked against the current positions.
        if (!Formation->SquadPositions.IsValidIndex(Entry.PositionIndex))
        {
            continue;
        }
        const FVector& Desired = Formation->SquadPositions[Entry.PositionIndex].DesiredLocation;
        FVector Spot;
        if (!Handle.ClosestFittingSpot(Node->Poly, Desired, Radius, Params.SearchExtent.Z, Spot))
        {
            continue;
        }
        const float DistSquared = (Spot - Desired).SizeSquared();
        if (DistSquared >= MaxCandidateDistSquared)
        {
            continue;
        }
        Entry.Offer(Spot, DistSquared);
    }
    // Always false, so the search goes on and more polygons can offer spots; the choice is left to
    // DetermineFinalGoal.
    return false;
}

std::size_t FFormationPositionCandidates::FPointHash::operator()(const FVector& Point) const
{
    // The float hash agrees with ==, so 0 and -0 hash alike.
    const std::hash<float> Hash;
    std::size_t Seed = Hash(Point.X);
    Seed = Seed * 31u + Hash(Point.Y);
    return Seed * 31u + Hash(Point.Z);
}

void FFormationPositionCandidates::Reindex()
{
    CandidateIndex.clear();
    for (std::size_t Idx = 0; Idx < Candidates.size(); ++Idx)
    {
        // For a point listed twice the first index is kept, which after a sort is the nearer one.
        CandidateIndex.try_emplace(Candidates[Idx].first, Idx);
    }
}

void FFormationPositionCandidates::SortNearestFirst()
{
    std::stable_sort(Candidates.begin(), Candidates.end(),
                     [](const auto& A, const auto& B) { return A.second < B.second; });
    // Sorting moves the candidates, so the stored indices are stale until rebuilt.
    Reindex();
}

void FFormationPositionCandidates::Offer(const FVector& Point, float DistSquared)
{
    // Candidates filled without the index (by an entry built whole) are indexed before the lookup.
    if (CandidateIndex.size() != Candidates.size())
    {
        Reindex();
    }
    // Candidates.size() is the index the new point will have once appended. A point offered
    // before, such as a spot on an edge two polygons share, is found instead and only its distance
    // is replaced.
    const auto [Found, bAdded] = CandidateIndex.try_emplace(Point, Candidates.size());
    if (bAdded)
    {
        Candidates.emplace_back(Point, DistSquared);
    }
    else
    {
        Candidates[Found->second].second = DistSquared;
    }
}

// Greedy choice: each round takes the nearest remaining candidate over all open positions. If it
// lies too close to a point already chosen, only that candidate is dropped and the position may
// win later with its next one; otherwise the position is settled. Each round removes a candidate
// or a position, so the loop ends. A position that runs out of candidates keeps its old
// ActualLocation.
void UNavMeshGoal_SquadFormation::ChooseSpacedPoints()
{
    for (FFormationPositionCandidates& Entry : PositionCandidates)
    {
        Entry.SortNearestFirst();
    }
    const APawn* OwnerPawn = OwnerController ? OwnerController->Pawn : nullptr;
    // Chosen points must be at least one collision radius of the owner's pawn apart. With no pawn
    // the spacing is 0 and every candidate passes.
    const float Spacing = OwnerPawn ? OwnerPawn->CollisionComponent.Radius : 0.0f;
    std::vector<FVector> Chosen;
    // A copy, since the rounds below erase from it while PositionCandidates keeps its full lists.
    std::vector<FFormationPositionCandidates> Open(PositionCandidates.begin(), PositionCandidates.end());
    for (;;)
    {
        auto Best = Open.end();
        for (auto It = Open.begin(); It != Open.end(); ++It)
        {
            // An entry left from an earlier search of a larger formation names no position now.
            if (!It->Candidates.empty() && Formation->SquadPositions.IsValidIndex(It->PositionIndex) &&
                (Best == Open.end() || It->Candidates.front().second < Best->Candidates.front().second))
            {
                Best = It;
            }
        }
        if (Best == Open.end())
        {
            return;
        }
        const FVector Candidate = Best->Candidates.front().first;
        const bool bApart = std::all_of(Chosen.begin(), Chosen.end(),
                                        [&](const FVector& Other) { return (Other - Candidate).Size() >= Spacing; });
        if (!bApart)
        {
            Best->Candidates.erase(Best->Candidates.begin());
            continue;
        }
        Formation->SquadPositions[Best->PositionIndex].ActualLocation = Candidate;
        Chosen.push_back(Candidate);
        Open.erase(Best);
    }
}

bool UNavMeshGoal_SquadFormation::DetermineFinalGoal(UNavigationHandle& /*Handle*/, int32& /*InOutGeneratedGoal*/,
                                                     AActor*& /*OutDestActor*/, int32& /*OutDestItem*/)
{
    if (!Formation)
    {
        return true;
    }
    ChooseSpacedPoints();
    std::vector<bool> Taken(static_cast<std::size_t>(Formation->SquadPositions.Num()), false);
    // Members choose in record order, and each takes the first free position counting from the
    // back of its own list. If two lists both end in position 2, the earlier member gets it and
    // the later one tries the entry before it. A member whose positions are all taken gets none.
    for (const FFormationMemberRecord& Record : Formation->BuildSortedMemberRecords())
    {
        for (auto It = Record.Candidates.rbegin(); It != Record.Candidates.rend(); ++It)
        {
            const int32 PositionIndex = It->first;
            if (Taken[static_cast<std::size_t>(PositionIndex)])
            {
                continue;
            }
            Taken[static_cast<std::size_t>(PositionIndex)] = true;
            FSquadFormationPosition& Position = Formation->SquadPositions[PositionIndex];
            Position.AssignedController = Record.Member;
            APawn* MemberPawn = Record.Member->Pawn;
            if (MemberPawn && Record.Member->NavigationHandle)
            {
                // Uses the collision height of the pawn's class default, which doesn't follow
                // run-time changes to the pawn's cylinder; the pawn's own height is the fallback.
                const APawn* Defaults = Cast<APawn>(MemberPawn->GetClass()->GetDefaultObject());
                const float Height =
                    Defaults ? Defaults->CollisionComponent.Height : MemberPawn->CollisionComponent.Height;
                Position.ActualLocation =
                    Record.Member->NavigationHandle->MoveToDesiredHeightAboveMesh(Position.ActualLocation, Height);
            }
            break;
        }
    }
    return true;
}

bool UNavMeshGoal_FarthestNavInRange::InitializeSearch(UNavigationHandle& Handle, const FNavMeshPathParams& Params)
{
    if (!UNavMeshPathGoalEvaluator::InitializeSearch(Handle, Params))
    {
        return false;
    }
    FNavMesh* Mesh = Handle.GetMesh();
    if (Mesh)
    {
        ClearDestinationCosts(*Mesh); // a search that ended early leaves its costs behind
    }
    // Must come after the costs are cleared, because this map is what tells ClearDestinationCosts
    // which polygons were priced.
    DestinationPolys.clear();
    for (int32 Idx = 0; Mesh && Idx < Destinations.Num(); ++Idx)
    {
        const FFarthestNavDestination& Entry = Destinations[Idx];
        if (!Entry.Destination)
        {
            continue;
        }
        const int32 Poly = Handle.FindPolygonAt(Entry.Destination->Location);
        if (Poly == INDEX_NONE)
        {
            continue;
        }
        // If two destinations lie in one polygon, the later entry replaces the earlier, both here
        // and in the polygon's cost.
        DestinationPolys[Poly] = Idx;
        Mesh->SetTransientCost(Poly, Entry.PolyCost);
    }
    return true;
}

// With a RangeLimit of 1000 and destinations at costs 400 and 900, each is kept in turn, and the
// next node above 1000 ends the search with the one at 900. If no destination was found within the
// limit, the first one beyond it is taken.
bool UNavMeshGoal_FarthestNavInRange::EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal,
                                                   const FNavMeshPathParams& /*Params*/, int32& OutGeneratedGoal)
{
    const FNavSearchNode* Node = NodeAt(Handle, PossibleGoal);
    if (!Node)
    {
        return false;
    }
    const int32 Cost = Node->Cost;
    const FNavSearchNode* Best = NodeAt(Handle, BestGoal);
    // Any node past the limit ends the search once there is a best goal, whether or not it holds a
    // destination.
    if (RangeLimit < Cost && Best)
    {
        OutGeneratedGoal = BestGoal;
        return true;
    }
    // Only a costlier node can replace the best; on equal cost the earlier one stays.
    if (BestDestination != INDEX_NONE && Best && Best->Cost >= Cost)
    {
        return false;
    }
    const auto Found = DestinationPolys.find(Node->Poly);
    if (Found == DestinationPolys.end())
    {
        return false;
    }
    BestGoal = PossibleGoal;
    BestDestination = Found->second;
    // Reached past the limit only when there was no earlier best, so this destination is accepted
    // at once.
    if (Cost > RangeLimit)
    {
        OutGeneratedGoal = BestGoal;
        return true;
    }
    return false;
}

void UNavMeshGoal_FarthestNavInRange::ClearDestinationCosts(FNavMesh& Mesh)
{
    for (const auto& [Poly, Destination] : DestinationPolys)
    {
        Mesh.SetTransientCost(Poly, 0);
    }
}

bool UNavMeshGoal_FarthestNavInRange::DetermineFinalGoal(UNavigationHandle& Handle, int32& InOutGeneratedGoal,
                                                         AActor*& OutDestActor, int32& OutDestItem)
{
    // The search is over: its costs go with it.
    if (FNavMesh* Mesh = Handle.GetMesh())
    {
        ClearDestinationCosts(*Mesh);
    }
    if (Destinations.IsValidIndex(BestDestination) && Destinations[BestDestination].Destination)
    {
        InOutGeneratedGoal = BestGoal;
        OutDestActor = Destinations[BestDestination].Destination;
        return true;
    }
    // No destination was reached, so the base class decides from the goal passed in.
    return UNavMeshPathGoalEvaluator::DetermineFinalGoal(Handle, InOutGeneratedGoal, OutDestActor, OutDestItem);
}

void UNavMeshGoal_FarthestNavInRange::RecycleInternal()
{
    // Run before the evaluator is reused: InitializeSearch leaves the best goal and destination as
    // they were. The range limit returns to the class default's value, or to the constant if there
    // is none.
    const auto* Defaults = Cast<UNavMeshGoal_FarthestNavInRange>(GetClass()->GetDefaultObject());
    RangeLimit = Defaults ? Defaults->RangeLimit : DefaultRangeLimit;
    Destinations.Reset();
    DestinationPolys.clear();
    BestDestination = INDEX_NONE;
    BestGoal = INDEX_NONE;
}

int32 UNavMeshGoal_AwayFromPosition::Score(int32 Cost, float DirDotAvoid)
{
    const double Dot = DirDotAvoid;
    // Above the threshold the factor falls as the dot grows: a dot of 0.75 there turns a cost of
    // 100 into 25, and a dot of 1 scores 0. At or below it the factor rises with the dot instead.
    // The cast drops the fraction.
    const double Factor = Dot > SideThreshold ? 1.0 - Dot : Dot + BackScoreOffset;
    return static_cast<int32>(static_cast<double>(Cost) * Factor);
}

bool UNavMeshGoal_AwayFromPosition::EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal,
                                                 const FNavMeshPathParams& Params, int32& OutGeneratedGoal)
{
    const FNavSearchNode* Node = NodeAt(Handle, PossibleGoal);
    FNavMesh* Mesh = Handle.GetMesh();
    if (!Node || !Mesh || !Mesh->IsValidPolygon(Node->Poly))
    {
        return false;
    }
    FVector Direction = Mesh->Polygon(Node->Poly).Center - Params.SearchStart;
    const float LengthSquared = Direction.SizeSquared();
    // A polygon centred on the search start has no direction; a zero vector avoids the division
    // and gives a dot of 0.
    if (LengthSquared < 1.0e-8f)
    {
        Direction = {};
    }
    else if (LengthSquared != 1.0f)
    {
        Direction = Direction / std::sqrt(LengthSquared);
    }
    const int32 NodeScore = Score(Node->Cost, Direction | AvoidDirection);
    // Strictly greater, so the first of several equal scores is kept.
    if (NodeScore > BestScore)
    {
        BestGoal = PossibleGoal;
        BestScore = NodeScore;
    }
    // Tested after scoring, so the node that reaches the limit can itself become the goal.
    if (Node->Cost >= SearchCostLimit)
    {
        OutGeneratedGoal = BestGoal;
        return true;
    }
    return false;
}

bool UNavMeshGoal_AwayFromPosition::DetermineFinalGoal(UNavigationHandle& Handle, int32& InOutGeneratedGoal,
                                                       AActor*& OutDestActor, int32& OutDestItem)
{
    // Sets the best node here too, so that a search that ended before the cost limit still uses
    // it. The base class then fills in the rest.
    InOutGeneratedGoal = BestGoal;
    return UNavMeshPathGoalEvaluator::DetermineFinalGoal(Handle, InOutGeneratedGoal, OutDestActor, OutDestItem);
}
