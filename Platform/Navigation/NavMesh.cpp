/*
 * Builds a mesh of convex polygons one at a time and answers point, box and height questions about
 * it by scanning the polygons in index order. AddPolygon links each newcomer to the earlier
 * polygons it shares corners with, so polygons and edges refer to one another by index; nothing
 * here removes one, which keeps those indices good. The point queries build on ContainsXY and
 * HeightAt, which rely on the winding and normal set at insertion. Edge types, transient costs and
 * search markers can change afterwards without touching the geometry.
 */
#include "NavMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Corners less than one unit apart count as the same, so outlines that differ by rounding still
// link: 0.9 apart gives 0.81 and matches, exactly 1 apart does not.
bool SamePoint(const FVector& A, const FVector& B)
{
    return (A - B).SizeSquared() < 1.0f;
}
} // namespace

int32 FNavMesh::AddPolygon(const std::vector<FVector>& Vertices)
{
    if (Vertices.size() < 3)
    {
        return INDEX_NONE;
    }
    FNavMeshPolygon Poly;
    Poly.Vertices = Vertices;
    // Newell's normal: robust for any convex outline.
    FVector Normal;
    FVector Sum;
    // The bounds start from a real vertex; starting from zero would stretch them to the world
    // origin.
    Poly.BoundsMin = Poly.BoundsMax = Vertices[0];
    for (std::size_t Idx = 0; Idx < Vertices.size(); ++Idx)
    {
        const FVector& A = Vertices[Idx];
        const FVector& B = Vertices[(Idx + 1) % Vertices.size()];
        // For the square (0,0), (10,0), (10,10), (0,10) the Z terms sum to 200, twice the area;
        // the same outline clockwise gives -200, so the sign tells the winding.
        Normal.X += (A.Y - B.Y) * (A.Z + B.Z);
        Normal.Y += (A.Z - B.Z) * (A.X + B.X);
        Normal.Z += (A.X - B.X) * (A.Y + B.Y);
        Sum += A;
        Poly.BoundsMin = {std::min(Poly.BoundsMin.X, A.X), std::min(Poly.BoundsMin.Y, A.Y),
                          std::min(Poly.BoundsMin.Z, A.Z)};
        Poly.BoundsMax = {std::max(Poly.BoundsMax.X, A.X), std::max(Poly.BoundsMax.Y, A.Y),
                          std::max(Poly.BoundsMax.Z, A.Z)};
    }
    Poly.Normal = Normal.SafeNormal();
    // Refused before any linking, so a failed call leaves the mesh as it was.
    if (Poly.Normal.IsZero() || !Poly.Normal.IsFinite())
    {
        return INDEX_NONE;
    }
    // The vertices are reversed together with the normal, because ContainsXY and EdgeClearance
    // take the left of each edge as the inside.
    if (Poly.Normal.Z < 0.0f)
    {
        Poly.Normal = -Poly.Normal;
        std::reverse(Poly.Vertices.begin(), Poly.Vertices.end());
    }
    Poly.Center = Sum / static_cast<float>(Vertices.size());
    const int32 NewIndex = NumPolygons();
    // The polygon is not in the list yet, so it is never compared with itself.
    for (int32 Other = 0; Other < NewIndex; ++Other)
    {
        FNavMeshPolygon& OtherPoly = Polygons[static_cast<std::size_t>(Other)];
        std::vector<FVector> SharedPoints;
        for (const FVector& A : Poly.Vertices)
        {
            for (const FVector& B : OtherPoly.Vertices)
            {
                if (SamePoint(A, B))
                {
                    SharedPoints.push_back(A);
                }
            }
        }
        // One common point is only a touching corner. Matching is by vertices, so two outlines
        // that overlap along part of a side without common corners stay unlinked.
        if (SharedPoints.size() >= 2)
        {
            FNavMeshEdge NewEdge;
            // Poly0 is the older polygon and so has the lower index.
            NewEdge.Poly0 = Other;
            NewEdge.Poly1 = NewIndex;
            NewEdge.V0 = SharedPoints.front();
            NewEdge.V1 = SharedPoints.back();
            const int32 EdgeIndex = NumEdges();
            Edges.push_back(NewEdge);
            // Both lists grow together on both sides; entry N of Neighbours must stay the polygon
            // across entry N of Edges.
            OtherPoly.Neighbours.push_back(NewIndex);
            OtherPoly.Edges.push_back(EdgeIndex);
            Poly.Neighbours.push_back(Other);
            Poly.Edges.push_back(EdgeIndex);
        }
    }
    Polygons.push_back(std::move(Poly));
    return NewIndex;
}

void FNavMesh::GetPolygonsInBox(const FVector& Center, const FVector& Extent, std::vector<int32>& Out) const
{
    const FVector Min = Center - Extent;
    const FVector Max = Center + Extent;
    for (int32 Index = 0; Index < NumPolygons(); ++Index)
    {
        const FNavMeshPolygon& Poly = Polygons[static_cast<std::size_t>(Index)];
        // Boxes overlap unless they are apart on some axis; bounds that just touch count as
        // overlapping.
        if (Poly.BoundsMax.X >= Min.X && Poly.BoundsMin.X <= Max.X && Poly.BoundsMax.Y >= Min.Y &&
            Poly.BoundsMin.Y <= Max.Y && Poly.BoundsMax.Z >= Min.Z && Poly.BoundsMin.Z <= Max.Z)
        {
            Out.push_back(Index);
        }
    }
}

bool FNavMesh::ContainsXY(int32 Index, const FVector& Point) const
{
    if (Index < 0 || Index >= NumPolygons())
    {
        return false;
    }
    // The cross product below is twice the area of the triangle A, B, Point, so its small
    // tolerance is an area: on an edge 10 long it lets a point lie 0.001 outside. A point on a
    // shared edge is therefore inside both polygons.
    const std::vector<FVector>& Verts = Polygons[static_cast<std::size_t>(Index)].Vertices;
    for (std::size_t Idx = 0; Idx < Verts.size(); ++Idx)
    {
        const FVector& A = Verts[Idx];
        const FVector& B = Verts[(Idx + 1) % Verts.size()];
        // Counter-clockwise from above: the inside is to the left of every edge.
        if ((B.X - A.X) * (Point.Y - A.Y) - (B.Y - A.Y) * (Point.X - A.X) < -0.01f)
        {
            return false;
        }
    }
    return true;
}

// The plane has no limits, so a point outside the outline gets an extrapolated height. With normal
// (0.6, 0, 0.8) and centre height 100, a point 8 further along X lies at 100 - 0.6 * 8 / 0.8 = 94.
float FNavMesh::HeightAt(int32 Index, const FVector& Point) const
{
    if (Index < 0 || Index >= NumPolygons())
    {
        return Point.Z;
    }
    const FNavMeshPolygon& Poly = Polygons[static_cast<std::size_t>(Index)];
    // The plane n.(p - c) = 0 solved for Z; Z of a normal is positive by construction.
    return Poly.Center.Z -
           (Poly.Normal.X * (Point.X - Poly.Center.X) + Poly.Normal.Y * (Point.Y - Poly.Center.Y)) / Poly.Normal.Z;
}

int32 FNavMesh::FindPolygon(const FVector& Point, float MaxHeight) const
{
    int32 Best = INDEX_NONE;
    // The limit doubles as the first best value, so one comparison handles both. A polygon exactly
    // MaxHeight away is accepted, and of two equally near the higher index wins.
    float BestHeight = MaxHeight;
    for (int32 Index = 0; Index < NumPolygons(); ++Index)
    {
        if (!ContainsXY(Index, Point))
        {
            continue;
        }
        const float Height = std::fabs(Point.Z - HeightAt(Index, Point));
        if (Height <= BestHeight)
        {
            BestHeight = Height;
            Best = Index;
        }
    }
    return Best;
}

void FNavMesh::SetEdgeType(int32 Index, uint8 EdgeType)
{
    if (Index >= 0 && Index < NumEdges())
    {
        Edges[static_cast<std::size_t>(Index)].EdgeType = EdgeType;
    }
}

void FNavMesh::SetTransientCost(int32 Index, int32 Cost)
{
    if (!IsValidPolygon(Index))
    {
        return;
    }
    Polygons[static_cast<std::size_t>(Index)].TransientCost = Cost;
    // Removing first keeps an index in the list at most once: setting 5 and then 7 leaves one
    // entry.
    std::erase(CostedPolygons, Index);
    if (Cost != 0)
    {
        CostedPolygons.push_back(Index);
    }
}

void FNavMesh::ClearTransientCosts()
{
    // Only listed polygons are visited, so the list must hold each polygon with a nonzero cost.
    for (int32 Index : CostedPolygons)
    {
        Polygons[static_cast<std::size_t>(Index)].TransientCost = 0;
    }
    CostedPolygons.clear();
}

uint32 FNavMesh::BeginSearch()
{
    // Zero means never searched, so the counter skips it when it wraps round.
    if (++LastSearchMarker == 0)
    {
        // After 2^32 searches: no polygon may keep a marker that a new search could take again.
        for (FNavMeshPolygon& Polygon : Polygons)
        {
            Polygon.SearchMarker = 0;
        }
        LastSearchMarker = 1;
    }
    return LastSearchMarker;
}

void FNavMesh::MarkSearched(int32 Index, uint32 Marker)
{
    if (IsValidPolygon(Index))
    {
        Polygons[static_cast<std::size_t>(Index)].SearchMarker = Marker;
    }
}

FVector FNavMesh::ClosestPointOnPolygon(int32 Index, const FVector& Target, float Inset) const
{
    if (!IsValidPolygon(Index))
    {
        return Target;
    }
    const FNavMeshPolygon& Poly = Polygons[static_cast<std::size_t>(Index)];
    // A target already inside keeps its X and Y; its height is replaced at the end.
    FVector Point = Target;
    if (!ContainsXY(Index, Point))
    {
        // The nearest point of the outline, seen from above.
        float BestDistSq = -1.0f;
        for (std::size_t Idx = 0; Idx < Poly.Vertices.size(); ++Idx)
        {
            const FVector& A = Poly.Vertices[Idx];
            const FVector& B = Poly.Vertices[(Idx + 1) % Poly.Vertices.size()];
            const FVector AB(B.X - A.X, B.Y - A.Y, 0.0f);
            const float LengthSq = AB.SizeSquared();
            // T is the share of the way from A to B. For the edge (0,0) to (10,0) and the target
            // (4,-3) it is 40 / 100 = 0.4, giving (4,0) at squared distance 9. An edge with no
            // horizontal length uses A, which avoids dividing by zero.
            const float T = LengthSq > 0.0f
                                ? std::clamp(((Target.X - A.X) * AB.X + (Target.Y - A.Y) * AB.Y) / LengthSq, 0.0f, 1.0f)
                                : 0.0f;
            const FVector OnEdge(A.X + AB.X * T, A.Y + AB.Y * T, 0.0f);
            const float DistSq = FVector(Target.X - OnEdge.X, Target.Y - OnEdge.Y, 0.0f).SizeSquared();
            // The negative start value means no edge has been measured yet.
            if (BestDistSq < 0.0f || DistSq < BestDistSq)
            {
                BestDistSq = DistSq;
                Point = OnEdge;
            }
        }
    }
    if (Inset > 0.0f)
    {
        // Pull the point toward the centre until it is Inset inside every edge, or settle on the centre.
        const FVector ToCenter(Poly.Center.X - Point.X, Poly.Center.Y - Point.Y, 0.0f);
        constexpr int32 InsetSteps = 8;
        // Step 0 tries the point unmoved and step 8 is the centre, taken whatever its clearance.
        // In a square 100 wide, from the middle of a side with Inset 10, step 1 gives 6.25 and
        // step 2 gives 12.5, which is accepted.
        for (int32 Step = 0; Step <= InsetSteps; ++Step)
        {
            const FVector Candidate(Point.X + ToCenter.X * (static_cast<float>(Step) / InsetSteps),
                                    Point.Y + ToCenter.Y * (static_cast<float>(Step) / InsetSteps), 0.0f);
            if (EdgeClearance(Index, Candidate) >= Inset || Step == InsetSteps)
            {
                Point = Candidate;
                break;
            }
        }
    }
    // Must come last, since the steps above change X and Y and leave Z at zero.
    Point.Z = HeightAt(Index, Point);
    return Point;
}

// Index is used unchecked, so the caller must have validated it.
float FNavMesh::EdgeClearance(int32 Index, const FVector& Point) const
{
    const std::vector<FVector>& Verts = Polygons[static_cast<std::size_t>(Index)].Vertices;
    float Clearance = std::numeric_limits<float>::max();
    for (std::size_t Idx = 0; Idx < Verts.size(); ++Idx)
    {
        const FVector& A = Verts[Idx];
        const FVector& B = Verts[(Idx + 1) % Verts.size()];
        const float Length = FVector(B.X - A.X, B.Y - A.Y, 0.0f).Size();
        // Repeated or vertically stacked vertices have no direction seen from above and would
        // divide by zero.
        if (Length <= 0.0f)
        {
            continue;
        }
        // Cross product over edge length is the signed distance to the edge's line: edge (0,0) to
        // (10,0) and point (5,3) give 30 / 10 = 3.
        const float Distance = ((B.X - A.X) * (Point.Y - A.Y) - (B.Y - A.Y) * (Point.X - A.X)) / Length;
        Clearance = std::min(Clearance, Distance);
    }
    return Clearance;
}
