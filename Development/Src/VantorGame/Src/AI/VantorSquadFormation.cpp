/*
 * Places the squad's standing points on the navigation mesh and deals them out.
 * PickPositionsForSquadMembers drives the work: it computes the actual points, builds one record
 * per AI member with its candidates sorted by distance, then lets each record in turn claim its
 * nearest free point. The leader is the reference throughout, since its navigation handle, its
 * collision extent and the anchor derived from it decide which points are usable. The file-level
 * vectors are shared by the formations, so their contents hold only until the next computation.
 */
#include "VantorSquadFormation.h"

#include "VantorAI.h"
#include "VantorSquad.h"

#include "Platform/Navigation/NavigationHandle.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

NATIVES(AVantorSquadFormation, NATIVE(GetNumSquadMembersThatUsePositions), NATIVE(GetBestUnusedPositionForAI),
        NATIVE(ComputeActualSquadPositions), NATIVE(PickPositionsForSquadMembers))

namespace
{
constexpr float ValidAxisThreshold = 0.0001f;
// The line checks run this far above the standing points, so that the floor they stand on is no obstacle.
constexpr float FloorClearance = 2.0f;
const FVector Lift(0.0f, 0.0f, FloorClearance);

// Scratch storage that every formation reuses; emptied at the start of each use, keeping its capacity.
std::vector<FVector> GValidPositions;
// Filled by ComputeActualSquadPositions from the box around the desired points and passed to every
// line check, including the ones AcceptCandidate makes from inside the handle's search.
std::vector<int32> GFormationPolygons;
std::vector<FFormationMemberRecord> GMemberRecords;

// Controllers that are not AVantorAI count here, and so do AI members without a pawn.
// BuildSortedMemberRecords skips both, so more points can be placed than are handed out.
bool TakesPosition(const AVantorSquad& Squad, const AController* Member)
{
    if (!Member || Member->bDeleteMe || Member == Squad.SquadLeader)
    {
        return false;
    }
    const AVantorAI* AI = Cast<AVantorAI>(Member);
    return !AI || !AI->bNoSquadPosition;
}
} // namespace

bool FSquadFormationPosition::IsValid() const
{
    return std::fabs(ActualLocation.X) >= ValidAxisThreshold || std::fabs(ActualLocation.Y) >= ValidAxisThreshold ||
           std::fabs(ActualLocation.Z) >= ValidAxisThreshold;
}

int32 AVantorSquadFormation::GetNumSquadMembersThatUsePositions()
{
    if (!FormationSquad)
    {
        return 0;
    }
    int32 Count = 0;
    for (const AController* Member : FormationSquad->SquadMembers)
    {
        Count += TakesPosition(*FormationSquad, Member) ? 1 : 0;
    }
    return Count;
}

int32 AVantorSquadFormation::GetBestUnusedPositionForAI(AController* Controller)
{
    if (!Controller || SquadPositions.IsEmpty())
    {
        return INDEX_NONE;
    }
    const FVector From = Controller->Pawn ? Controller->Pawn->Location : Controller->Location;
    int32 Best = INDEX_NONE;
    float BestDistSquared = std::numeric_limits<float>::max();
    for (int32 Idx = 0; Idx < SquadPositions.Num(); ++Idx)
    {
        const float DistSquared = (SquadPositions[Idx].ActualLocation - From).SizeSquared();
        if (Best == INDEX_NONE || DistSquared < BestDistSquared)
        {
            Best = Idx;
            BestDistSquared = DistSquared;
        }
    }
    return Best;
}

// Although const, this can have effects: GetSquadLeaderPosition may raise script events that
// change the squad's route index or clear its route.
FVector AVantorSquadFormation::GetAnchor() const
{
    if (!FormationSquad)
    {
        return {};
    }
    if (const AActor* Position = FormationSquad->GetSquadLeaderPosition())
    {
        return Position->Location;
    }
    const AController* Leader = FormationSquad->SquadLeader;
    return Leader && Leader->Pawn ? Leader->Pawn->Location : FVector();
}

UNavigationHandle* AVantorSquadFormation::GetLeaderHandle() const
{
    AController* Leader = FormationSquad ? FormationSquad->SquadLeader : nullptr;
    if (!Leader)
    {
        return nullptr;
    }
    if (!Leader->NavigationHandle)
    {
        // Stored on the leader, which is also its outer, so later calls find the same handle
        // instead of building another.
        Leader->NavigationHandle = ConstructObject<UNavigationHandle>(UNavigationHandle::StaticClass(), Leader);
    }
    return Leader->NavigationHandle;
}

// ObstacleLineCheck returns true for a clear line. On a blocked one the horizontal distance from
// anchor to hit decides: with Extent.X at 30, a hit 50 units out is accepted and one 20 units out
// is refused. Height is ignored, so the lift does not affect the result.
bool AVantorSquadFormation::AcceptCandidate(const UNavigationHandle& Handle, const FVector& Anchor,
                                            const FVector& Candidate, const FVector& Extent)
{
    FVector HitLocation;
    if (Handle.ObstacleLineCheck(Anchor + Lift, Candidate + Lift, Extent, &HitLocation, &GFormationPolygons))
    {
        return true;
    }
    return (HitLocation - Anchor).Size2D() >= Extent.X;
}

void AVantorSquadFormation::ComputeActualSquadPositions()
{
    AController* Leader = FormationSquad ? FormationSquad->SquadLeader : nullptr;
    APawn* LeaderPawn = Leader ? Leader->Pawn : nullptr;
    UNavigationHandle* Handle = LeaderPawn ? GetLeaderHandle() : nullptr;
    // Without a leader pawn or a mesh the positions are left untouched, with the points and
    // controllers of the last computation.
    if (!Handle || !Handle->GetMesh())
    {
        return;
    }
    constexpr float Huge = std::numeric_limits<float>::max();
    // The box starts inverted so that the first position sets both corners. Desired points (0,0,0)
    // and (400,200,0) give the centre (200,100,0) and the half extent (200,100,0).
    FVector BoxMin(Huge, Huge, Huge);
    FVector BoxMax(-Huge, -Huge, -Huge);
    for (FSquadFormationPosition& Position : SquadPositions)
    {
        Position.AssignedController = nullptr;
        Position.ActualLocation = {};
        const FVector& Desired = Position.DesiredLocation;
        BoxMin = {std::min(BoxMin.X, Desired.X), std::min(BoxMin.Y, Desired.Y), std::min(BoxMin.Z, Desired.Z)};
        BoxMax = {std::max(BoxMax.X, Desired.X), std::max(BoxMax.Y, Desired.Y), std::max(BoxMax.Z, Desired.Z)};
    }
    GFormationPolygons.clear();
    // With no positions the box is still inverted and its half extent would overflow, so the query
    // is skipped and the polygon list stays empty.
    if (!SquadPositions.IsEmpty())
    {
        Handle->GetMesh()->GetPolygonsInBox((BoxMin + BoxMax) * 0.5f, (BoxMax - BoxMin) * 0.5f, GFormationPolygons);
    }
    const FVector Extent = LeaderPawn->CollisionComponent.Extent();
    const FVector Anchor = GetAnchor();
    const auto Filter = [Handle, Anchor](const FVector& Candidate, const FVector& CandidateExtent)
    { return AcceptCandidate(*Handle, Anchor, Candidate, CandidateExtent); };
    const int32 NumUsing = GetNumSquadMembersThatUsePositions();
    int32 Placed = 0;
    // Stops once as many points are placed as there are members to use them. With two members and
    // four positions of which the first fails, the second and third are placed and the fourth
    // keeps its zero location.
    for (int32 Idx = 0; Idx < SquadPositions.Num() && Placed < NumUsing; ++Idx)
    {
        ++Placed;
        FSquadFormationPosition& Position = SquadPositions[Idx];
        // A copy, so DesiredLocation stays as script set it; the value stored on success is Point
        // as it stands after validation.
        FVector Point = Position.DesiredLocation;
        if (Handle->ValidateStandingPoint(Point, Extent) &&
            Handle->ObstacleLineCheck(Point + Lift, Anchor + Lift, Extent, nullptr, &GFormationPolygons))
        {
            Position.ActualLocation = Point;
            continue;
        }
        GValidPositions.clear();
        Handle->GetValidPositionsForBox(Position.DesiredLocation, PlacementSearchRadius, Extent, false, GValidPositions,
                                        1, 0.0f, Filter);
        if (GValidPositions.empty())
        {
            // Gives the count back, so that a failed position does not use up a member's share and
            // a later one is tried instead.
            --Placed;
            continue;
        }
        Position.ActualLocation = GValidPositions.front();
    }
}

std::vector<FFormationMemberRecord>& AVantorSquadFormation::BuildSortedMemberRecords()
{
    GMemberRecords.clear();
    if (!FormationSquad)
    {
        return GMemberRecords;
    }
    for (AController* Member : FormationSquad->SquadMembers)
    {
        AVantorAI* AI = Cast<AVantorAI>(Member);
        if (!AI || AI->bDeleteMe || AI == FormationSquad->SquadLeader || !AI->Pawn || AI->bNoSquadPosition)
        {
            continue;
        }
        FFormationMemberRecord Record;
        Record.Member = AI;
        for (int32 Idx = 0; Idx < SquadPositions.Num(); ++Idx)
        {
            if (SquadPositions[Idx].IsValid())
            {
                Record.Candidates.emplace_back(Idx, (SquadPositions[Idx].ActualLocation - AI->Pawn->Location).Size());
            }
        }
        // Stable, so of two points equally far away the one with the lower index comes first.
        std::stable_sort(Record.Candidates.begin(), Record.Candidates.end(),
                         [](const auto& A, const auto& B) { return A.second < B.second; });
        Record.bNoCandidates = Record.Candidates.empty();
        // Members without a candidate are left out because the sort below reads the front of every
        // candidate list.
        if (!Record.bNoCandidates)
        {
            GMemberRecords.push_back(std::move(Record));
        }
    }
    // Members whose nearest points are 900, 300 and 100 units away choose in that order, so the
    // one with the longest way picks before those near a point take it.
    std::sort(GMemberRecords.begin(), GMemberRecords.end(),
              [](const FFormationMemberRecord& A, const FFormationMemberRecord& B)
              { return A.Candidates.front().second > B.Candidates.front().second; });
    return GMemberRecords;
}

// The result counts the members that had a candidate, including those that found every one taken:
// three members and two placed points give 3. The computation must come first, as it also clears
// the former assignments that would otherwise keep points occupied.
int32 AVantorSquadFormation::PickPositionsForSquadMembers()
{
    ComputeActualSquadPositions();
    std::vector<FFormationMemberRecord>& Records = BuildSortedMemberRecords();
    for (const FFormationMemberRecord& Record : Records)
    {
        for (const auto& [PositionIndex, Distance] : Record.Candidates)
        {
            if (!SquadPositions[PositionIndex].AssignedController)
            {
                SquadPositions[PositionIndex].AssignedController = Record.Member;
                break;
            }
        }
    }
    return static_cast<int32>(Records.size());
}
