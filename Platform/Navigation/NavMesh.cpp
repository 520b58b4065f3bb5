#include "NavMesh.h"

#include <algorithm>
#include <cmath>

namespace
{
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
    Poly.BoundsMin = Poly.BoundsMax = Vertices[0];
    for (std::size_t Idx = 0; Idx < Vertices.size(); ++Idx)
    {
        const FVector& A = Vertices[Idx];
        const FVector& B = Vertices[(Idx + 1) % Vertices.size()];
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
    if (Poly.Normal.IsZero() || !Poly.Normal.IsFinite())
    {
        return INDEX_NONE;
    }
    if (Poly.Normal.Z < 0.0f)
    {
        Poly.Normal = -Poly.Normal;
        std::reverse(Poly.Vertices.begin(), Poly.Vertices.end());
    }
    Poly.Center = Sum / static_cast<float>(Vertices.size());
    const int32 NewIndex = NumPolygons();
    for (int32 Other = 0; Other < NewIndex; ++Other)
    {
        FNavMeshPolygon& OtherPoly = Polygons[static_cast<std::size_t>(Other)];
        int32 Shared = 0;
        for (const FVector& A : Poly.Vertices)
        {
            for (const FVector& B : OtherPoly.Vertices)
            {
                Shared += SamePoint(A, B) ? 1 : 0;
            }
        }
        if (Shared >= 2)
        {
            OtherPoly.Neighbours.push_back(NewIndex);
            Poly.Neighbours.push_back(Other);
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
