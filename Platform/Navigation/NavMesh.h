// The navigation mesh: convex walkable polygons in world space, with their up-facing normals and the polygons
// that share an edge with each. Paths are searched over it by the AI; pawns read the ground's normal from it.
#pragma once

#include "Platform/Core/Math/Vector.h"
#include "Platform/Core/Name.h"

#include <vector>

struct FNavMeshPolygon
{
    std::vector<FVector> Vertices; // counter-clockwise seen from above
    FVector Normal;                // unit, Z > 0
    FVector Center;
    FVector BoundsMin;
    FVector BoundsMax;
    std::vector<int32> Neighbours; // polygons sharing an edge
};

class FNavMesh
{
public:
    // Adds a convex polygon; its normal, centre and bounds are computed and its edge neighbours linked.
    // A polygon of fewer than three vertices or no area is refused (INDEX_NONE).
    int32 AddPolygon(const std::vector<FVector>& Vertices);
    int32 NumPolygons() const { return static_cast<int32>(Polygons.size()); }
    const FNavMeshPolygon& Polygon(int32 Index) const { return Polygons[static_cast<std::size_t>(Index)]; }

    // The polygons whose bounds overlap the box (centre, half-size), in index order, appended to Out.
    void GetPolygonsInBox(const FVector& Center, const FVector& Extent, std::vector<int32>& Out) const;
    // The polygon under a point: its area contains the point seen from above, nearest in height within
    // MaxHeight; INDEX_NONE when none.
    int32 FindPolygon(const FVector& Point, float MaxHeight = 256.0f) const;
    // Height of a polygon's plane under a horizontal position.
    float HeightAt(int32 Index, const FVector& Point) const;
    bool ContainsXY(int32 Index, const FVector& Point) const;

private:
    std::vector<FNavMeshPolygon> Polygons;
};
