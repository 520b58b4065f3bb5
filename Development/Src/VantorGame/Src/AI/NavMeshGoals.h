// The game's goal evaluators of the navigation path search. UNavMeshGoal_SquadFormation places all points of a
// formation in one search and hands them out; UNavMeshGoal_FarthestNavInRange picks, among the polygons where
// given actors stand, the one reached at the highest path cost within a range; UNavMeshGoal_AwayFromPosition
// picks the polygon that best leads away from a direction. Costs are the search's whole units.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Navigation/NavigationHandle.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class AVantorSquadFormation;

struct FFormationPositionCandidates
{
    // Exact equality of points, as the candidates compare them.
    struct FPointHash
    {
        std::size_t operator()(const FVector& Point) const;
    };

    int32 PositionIndex = 0;
    // Candidate points and their squared distance to the position's desired point, in the order found.
    std::vector<std::pair<FVector, float>> Candidates;
    // Where each point stands in Candidates, so a search that reaches many nodes finds a point at once.
    std::unordered_map<FVector, std::size_t, FPointHash> CandidateIndex;

    // Adds a point, or gives a point already there the new distance.
    void Offer(const FVector& Point, float DistSquared);
    // Orders the candidates nearest first and brings the index in step with the new order.
    void SortNearestFirst();

private:
    void Reindex();
};

class UNavMeshGoal_SquadFormation : public UNavMeshPathGoalEvaluator
{
    NATIVE_CLASS(UNavMeshGoal_SquadFormation, UNavMeshPathGoalEvaluator, VantorGame, 0x0, Engine)

public:
    // A candidate farther from its desired point than this (squared, 1024 units) is not kept.
    static constexpr float MaxCandidateDistSquared = 1048576.0f;

    TArray<FFormationPositionCandidates> PositionCandidates;
    AController* OwnerController = nullptr;
    AVantorSquadFormation* Formation = nullptr;

    bool InitializeSearch(UNavigationHandle& Handle, const FNavMeshPathParams& Params) override;
    bool EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal, const FNavMeshPathParams& Params,
                      int32& OutGeneratedGoal) override;
    bool DetermineFinalGoal(UNavigationHandle& Handle, int32& InOutGeneratedGoal, AActor*& OutDestActor,
                            int32& OutDestItem) override;
    void ClearPositionList() { PositionCandidates.Reset(); }

private:
    int32 NumSearchedPositions() const;
    // The nearest candidates that lie apart become the positions' points.
    void ChooseSpacedPoints();
};

struct FFarthestNavDestination
{
    AActor* Destination = nullptr;
    int32 PolyCost = 0;
};

class UNavMeshGoal_FarthestNavInRange : public UNavMeshPathGoalEvaluator
{
    NATIVE_CLASS(UNavMeshGoal_FarthestNavInRange, UNavMeshPathGoalEvaluator, VantorGame, 0x0, Engine)

public:
    static constexpr int32 DefaultRangeLimit = 1000;

    int32 RangeLimit = DefaultRangeLimit;
    TArray<FFarthestNavDestination> Destinations;
    std::map<int32, int32> DestinationPolys; // polygon -> index into Destinations
    int32 BestDestination = INDEX_NONE;      // index into Destinations
    int32 BestGoal = INDEX_NONE;             // search node
    FString OwnedText;

    bool InitializeSearch(UNavigationHandle& Handle, const FNavMeshPathParams& Params) override;
    bool EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal, const FNavMeshPathParams& Params,
                      int32& OutGeneratedGoal) override;
    // With a chosen destination: its node and its actor; otherwise the engine's default.
    bool DetermineFinalGoal(UNavigationHandle& Handle, int32& InOutGeneratedGoal, AActor*& OutDestActor,
                            int32& OutDestItem) override;
    void RecycleInternal();

private:
    // Takes back the transient costs this goal put on the mesh's polygons, so no later search pays them.
    void ClearDestinationCosts(FNavMesh& Mesh);
};

class UNavMeshGoal_AwayFromPosition : public UNavMeshPathGoalEvaluator
{
    NATIVE_CLASS(UNavMeshGoal_AwayFromPosition, UNavMeshPathGoalEvaluator, VantorGame, 0x0, Engine)

public:
    // Directions within this of straight away (the dot product) score by how far they lead away; beyond it the
    // score falls again, so the best lies about 134 degrees from the avoided direction.
    static constexpr double SideThreshold = -0.7;
    static constexpr double BackScoreOffset = 2.4;

    FVector AvoidDirection;
    int32 SearchCostLimit = 0;
    int32 BestGoal = INDEX_NONE;
    int32 BestScore = 0;

    bool EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal, const FNavMeshPathParams& Params,
                      int32& OutGeneratedGoal) override;
    bool DetermineFinalGoal(UNavigationHandle& Handle, int32& InOutGeneratedGoal, AActor*& OutDestActor,
                            int32& OutDestItem) override;
    // Also the best score: a reused goal kept at the last search's score would take no node.
    void NativeRecycle()
    {
        BestGoal = INDEX_NONE;
        BestScore = 0;
    }
    // The score of a node of a cost whose polygon lies along the unit direction D from the search start.
    static int32 Score(int32 Cost, float DirDotAvoid);
};
