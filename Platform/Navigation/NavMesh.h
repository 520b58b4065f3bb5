// The navigation mesh: convex walkable polygons in world space, with their up-facing normals and the polygons
// that share an edge with each. Paths are searched over it by the AI; pawns read the ground's normal from it.
#pragma once

#include "Platform/Core/Math/Vector.h"
#include "Platform/Core/Name.h"

#include <vector>

// The kinds of crossing between two polygons.
enum ENavMeshEdgeType : uint8
{
    NAVEDGE_Normal = 0,
    NAVEDGE_Mantle = 1, // climbed over
    NAVEDGE_CoverSlip = 2,
    NAVEDGE_SwatTurn = 3,
    NAVEDGE_DropDown = 4,
    NAVEDGE_PathObject = 5, // through a placed object such as a door
};

// The shared edge of two neighbouring polygons, from V0 to V1 in world space.
struct FNavMeshEdge
{
    int32 Poly0 = INDEX_NONE;
    int32 Poly1 = INDEX_NONE;
    FVector V0;
    FVector V1;
    uint8 EdgeType = NAVEDGE_Normal;

    FVector Center() const { return (V0 + V1) * 0.5f; }
    int32 OtherPoly(int32 Poly) const { return Poly == Poly0 ? Poly1 : Poly0; }
};

struct FNavMeshPolygon
{
    std::vector<FVector> Vertices; // counter-clockwise seen from above
    FVector Normal;                // unit, Z > 0
    FVector Center;
    FVector BoundsMin;
    FVector BoundsMax;
    std::vector<int32> Neighbours; // polygons sharing an edge
    std::vector<int32> Edges;      // the shared edges, parallel to Neighbours
    int32 TransientCost = 0;       // added to every path through the polygon while set
    uint32 SearchMarker = 0;       // the last search whose evaluators were offered the polygon; 0 for none
};

class FNavMesh
{
public:
    // Adds a convex polygon; its normal, centre and bounds are computed and its edge neighbours linked.
    // A polygon of fewer than three vertices or no area is refused (INDEX_NONE).
    int32 AddPolygon(const std::vector<FVector>& Vertices);
    int32 NumPolygons() const { return static_cast<int32>(Polygons.size()); }
    const FNavMeshPolygon& Polygon(int32 Index) const { return Polygons[static_cast<std::size_t>(Index)]; }
    bool IsValidPolygon(int32 Index) const { return Index >= 0 && Index < NumPolygons(); }
    int32 NumEdges() const { return static_cast<int32>(Edges.size()); }
    const FNavMeshEdge& Edge(int32 Index) const { return Edges[static_cast<std::size_t>(Index)]; }
    void SetEdgeType(int32 Index, uint8 EdgeType);

    // Transient polygon costs, and the list of polygons that carry one (a polygon whose cost becomes 0 leaves
    // the list).
    void SetTransientCost(int32 Index, int32 Cost);
    const std::vector<int32>& TransientCostPolygons() const { return CostedPolygons; }
    void ClearTransientCosts();

    // Search markers: each path search takes a new one and stamps every polygon it has offered to its goal
    // evaluators, so that an evaluator can tell a polygon it has already seen in this search.
    uint32 BeginSearch();
    void MarkSearched(int32 Index, uint32 Marker);

    // The polygons whose bounds overlap the box (centre, half-size), in index order, appended to Out.
    void GetPolygonsInBox(const FVector& Center, const FVector& Extent, std::vector<int32>& Out) const;
    // The polygon under a point: its area contains the point seen from above, nearest in height within
    // MaxHeight; INDEX_NONE when none.
    int32 FindPolygon(const FVector& Point, float MaxHeight = 256.0f) const;
    // Height of a polygon's plane under a horizontal position.
    float HeightAt(int32 Index, const FVector& Point) const;
    bool ContainsXY(int32 Index, const FVector& Point) const;
    // The point of a polygon nearest to Target, seen from above, kept Inset units inside its edges when the
    // polygon is wide enough (else its centre), on its plane.
    FVector ClosestPointOnPolygon(int32 Index, const FVector& Target, float Inset = 0.0f) const;

    // The distance from a point inside a polygon to its nearest edge, seen from above (negative outside).
    float EdgeClearance(int32 Index, const FVector& Point) const;

private:
    std::vector<FNavMeshPolygon> Polygons;
    std::vector<FNavMeshEdge> Edges;
    std::vector<int32> CostedPolygons;
    uint32 LastSearchMarker = 0;
};
