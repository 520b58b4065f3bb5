// UNavigationHandle: a controller's path search over the world's navigation mesh. A search expands polygons in
// order of path cost (the distance between edge midpoints, the polygons' transient costs, the owner's extra
// edge cost and the path constraints' additions) and offers every node it reaches to the chain of goal
// evaluators, which decide where the search ends and which node becomes the goal. Costs are whole units.
#pragma once

#include "NavMesh.h"

#include "Platform/Core/Object/Object.h"
#include "Platform/Script/Events.h"
#include "Platform/World/Trace.h"

#include <functional>
#include <vector>

class AActor;
class AController;
class UNavigationHandle;
class UWorld;

// The parameters of one search, filled by the owner (AController::SetupPathfindingParams).
struct FNavMeshPathParams
{
    FVector SearchStart;
    FVector SearchExtent;              // the searcher's half-size
    float SearchLaneMultiplier = 0.0f; // how far from edge midpoints paths may spread, as a share of the edge
    float MaxDropHeight = 0.0f;
    float MaxHoverDistance = 64.0f; // how far above the mesh the start may lie
};

// One node of a search: the polygon it leads into, its cost so far, where it entered the polygon and the
// node it came from.
struct FNavSearchNode
{
    int32 Poly = INDEX_NONE;
    int32 Cost = 0;
    int32 Heuristic = 0;
    int32 Parent = INDEX_NONE; // index into the handle's node list
    int32 Edge = INDEX_NONE;   // the edge crossed into the polygon; none for the start
    FVector Point;             // where the path enters the polygon
    uint32 SearchMarker = 0;   // the search that made the node (FNavMesh::BeginSearch)
};

// Why the last search failed.
enum ENavPathError : uint8
{
    NAVPATH_None = 0,
    NAVPATH_NoAnchor = 1, // the start (or the evaluator's anchor) is on no polygon
    NAVPATH_NoGoal = 2,   // the search ended without a goal
    NAVPATH_NoMesh = 3,
};

class UNavMeshPathConstraint : public UObject
{
    NATIVE_CLASS(UNavMeshPathConstraint, UObject, Engine, CLASS_Abstract, Engine)

public:
    UNavMeshPathConstraint* NextConstraint = nullptr;

    // Adjusts the cost and heuristic of stepping from Current into Successor; false drops the successor.
    virtual bool EvaluatePath(const FNavSearchNode& /*Current*/, const FNavSearchNode& /*Successor*/,
                              const FNavMeshPathParams& /*Params*/, int32& /*InOutCost*/, int32& /*InOutHeuristic*/)
    {
        return true;
    }

    SCRIPT_EVENT(GetDumpString, FString())
};

class UNavMeshPathGoalEvaluator : public UObject
{
    NATIVE_CLASS(UNavMeshPathGoalEvaluator, UObject, Engine, CLASS_Abstract, Engine)

public:
    UNavMeshPathGoalEvaluator* NextEvaluator = nullptr;
    int32 MaxPathVisits = 2048; // nodes a search may expand before it stops

    // The search start. The default anchors the search at the parameters' start (or passes the call to the
    // next evaluator when there is one); false when no polygon is there.
    virtual bool InitializeSearch(UNavigationHandle& Handle, const FNavMeshPathParams& Params);
    // Offered every node the search reaches; true ends the search with OutGeneratedGoal (a node index, or
    // INDEX_NONE).
    virtual bool EvaluateGoal(UNavigationHandle& /*Handle*/, int32 /*PossibleGoal*/,
                              const FNavMeshPathParams& /*Params*/, int32& /*OutGeneratedGoal*/)
    {
        return false;
    }
    // After the search: settles the goal. The default passes the call on, else clears the destination
    // outputs and answers whether there is a generated goal.
    virtual bool DetermineFinalGoal(UNavigationHandle& Handle, int32& InOutGeneratedGoal, AActor*& OutDestActor,
                                    int32& OutDestItem);
    // A lower bound of the cost from a point to this evaluator's goal; 0 when it has none.
    virtual int32 Heuristic(const FVector& /*Point*/) { return 0; }

    SCRIPT_EVENT(GetDumpString, FString())
};

// The plain goal: the polygon holding a point. Its heuristic is the straight distance.
class UNavMeshGoal_At : public UNavMeshPathGoalEvaluator
{
    NATIVE_CLASS(UNavMeshGoal_At, UNavMeshPathGoalEvaluator, Engine, 0x0, Engine)

public:
    FVector Goal;
    int32 GoalPoly = INDEX_NONE;

    bool InitializeSearch(UNavigationHandle& Handle, const FNavMeshPathParams& Params) override;
    bool EvaluateGoal(UNavigationHandle& Handle, int32 PossibleGoal, const FNavMeshPathParams& Params,
                      int32& OutGeneratedGoal) override;
    int32 Heuristic(const FVector& Point) override;
};

// The answer to GetValidPositionsForBox's candidate filter: true keeps the candidate.
using FValidPositionFilter = std::function<bool(const FVector& Candidate, const FVector& Extent)>;

class UNavigationHandle : public UObject
{
    NATIVE_CLASS(UNavigationHandle, UObject, Engine, 0x0, Engine)

public:
    FNavMeshPathParams CachedPathParams;
    UNavMeshPathGoalEvaluator* PathGoalList = nullptr;
    UNavMeshPathConstraint* PathConstraintList = nullptr;
    std::vector<FNavSearchNode> SearchNodes; // the last search's nodes
    std::vector<int32> PathCache;            // polygons of the found path, start first
    std::vector<FVector> PathPoints;         // where the path enters each polygon after the start, then the end
    FVector FinalDestination;
    int32 AnchorPoly = INDEX_NONE;
    uint8 LastPathError = NAVPATH_None;
    float LastPathFailTime = 0.0f;

    AController* GetOwner() const;
    UWorld* GetWorld() const;
    FNavMesh* GetMesh() const;

    void AddGoalEvaluator(UNavMeshPathGoalEvaluator* Evaluator);
    void AddPathConstraint(UNavMeshPathConstraint* Constraint);
    // Searches from the owner's position; true when a goal was found and the path stored.
    bool FindPath(AActor** OutDestActor = nullptr);
    // Anchors the search at a point's polygon; false (with the error) when there is none.
    bool AnchorAt(const FVector& Point, const FNavMeshPathParams& Params);
    void SetPathError(uint8 Error);
    // The length of the stored path from the owner's pawn (or the owner) to FinalDestination; 0 without one.
    float CalculatePathDistance() const;

    // Point queries on the mesh.
    int32 FindPolygonAt(const FVector& Point, float MaxHeight = 256.0f) const;
    // Moves a point onto the polygon under it, Extent.Z above the surface; false when none is near or the
    // box does not fit there.
    bool ValidateStandingPoint(FVector& InOutPoint, const FVector& Extent) const;
    FVector MoveToDesiredHeightAboveMesh(const FVector& Point, float Height) const;
    // The spot of a polygon nearest Target where a cylinder (radius, half-height) fits; false when none.
    bool ClosestFittingSpot(int32 Poly, const FVector& Target, float Radius, float Height, FVector& Out) const;
    // True when a box swept from Start to End stays on the polygons (all of them when Polys is empty) and
    // clear of level geometry; otherwise the first blocked point is written to OutHitLocation.
    bool ObstacleLineCheck(const FVector& Start, const FVector& End, const FVector& Extent,
                           FVector* OutHitLocation = nullptr, const std::vector<int32>* Polys = nullptr) const;
    // Standing points for a box within Radius of Center (and at least MinRadius from it), nearest first, that
    // the filter accepts; at most MaxPositions. Reachability, when asked for, is a path from Center.
    void GetValidPositionsForBox(const FVector& Center, float Radius, const FVector& Extent, bool bMustBeReachable,
                                 std::vector<FVector>& OutPositions, int32 MaxPositions, float MinRadius,
                                 const FValidPositionFilter& Filter = {}) const;

private:
    UNavMeshGoal_At* DefaultGoal = nullptr;

    bool RunSearch(int32& OutGoal);
    void StorePath(int32 Goal);
    int32 StepCost(const FNavSearchNode& From, int32 Edge, const FVector& EntryPoint) const;
    bool PolygonReachable(int32 FromPoly, int32 ToPoly) const;
};
