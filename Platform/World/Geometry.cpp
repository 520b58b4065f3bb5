/*
 * Tests an axis-aligned box, moving or still, against convex solids described by outward-facing
 * planes. Each test pushes the planes out by the box's reach along their normals, so the box can
 * be treated as its centre point. Both brush and box sweeps end in SweepBoxAgainstPlanes, which
 * reads the incoming Hit as the nearest result so far and overwrites it only with an earlier one.
 * BoxPushOut relies on BoxOverlapsBrush to decide whether there is anything to resolve.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// How far a box of half-size Extent reaches along a unit normal.
float BoxReach(const FVector& Normal, const FVector& Extent)
{
    // A normal of (0.6, 0, 0.8) and an extent of (10, 10, 20) give 6 + 0 + 16 = 22.
    return std::fabs(Normal.X) * Extent.X + std::fabs(Normal.Y) * Extent.Y + std::fabs(Normal.Z) * Extent.Z;
}

// The bounds must be set first. Minimum sides negate the coordinate because their normals point
// the negative way: a minimum X of -50 gives W = 50.
void AddBoundsPlanes(FConvexBrush& Brush)
{
    Brush.Planes.push_back({{1, 0, 0}, Brush.BoundsMax.X});
    Brush.Planes.push_back({{-1, 0, 0}, -Brush.BoundsMin.X});
    Brush.Planes.push_back({{0, 1, 0}, Brush.BoundsMax.Y});
    Brush.Planes.push_back({{0, -1, 0}, -Brush.BoundsMin.Y});
    Brush.Planes.push_back({{0, 0, 1}, Brush.BoundsMax.Z});
    Brush.Planes.push_back({{0, 0, -1}, -Brush.BoundsMin.Z});
}
} // namespace

FConvexBrush FConvexBrush::Box(const FVector& Center, const FVector& Extent)
{
    FConvexBrush Brush;
    Brush.BoundsMin = Center - Extent;
    Brush.BoundsMax = Center + Extent;
    AddBoundsPlanes(Brush);
    return Brush;
}

FConvexBrush FConvexBrush::SlopedBox(const FVector& Center, const FVector& Extent, const FVector& TopPoint,
                                     const FVector& TopNormal)
{
    FConvexBrush Brush = Box(Center, Extent);
    const FVector Normal = TopNormal.SafeNormal();
    // TopNormal need not be unit length; one that normalises to zero leaves the plain box. Normal
    // (0.6, 0, 0.8) through (0, 0, 50) gives W = 40.
    if (!Normal.IsZero())
    {
        // The flat top stays as the bounds' bevel; the sloped plane cuts below it.
        Brush.Planes.push_back({Normal, Normal | TopPoint});
    }
    return Brush;
}

bool SweepBoxAgainstBrush(const FConvexBrush& Brush, const FVector& Start, const FVector& End, const FVector& Extent,
                          FCheckResult& Hit)
{
    return SweepBoxAgainstPlanes(Brush.Planes.data(), static_cast<int32>(Brush.Planes.size()), Start, End, Extent, Hit);
}

bool SweepBoxAgainstBox(const FVector& Center, const FVector& BoxExtent, const FVector& Start, const FVector& End,
                        const FVector& Extent, FCheckResult& Hit)
{
    const FVector Max = Center + BoxExtent;
    const FVector Min = Center - BoxExtent;
    const FPlane Planes[6] = {{{1, 0, 0}, Max.X},   {{-1, 0, 0}, -Min.X}, {{0, 1, 0}, Max.Y},
                              {{0, -1, 0}, -Min.Y}, {{0, 0, 1}, Max.Z},   {{0, 0, -1}, -Min.Z}};
    return SweepBoxAgainstPlanes(Planes, 6, Start, End, Extent, Hit);
}

bool SweepBoxAgainstPlanes(const FPlane* Planes, int32 NumPlanes, const FVector& Start, const FVector& End,
                           const FVector& Extent, FCheckResult& Hit)
{
    if (NumPlanes <= 0)
    {
        return false;
    }
    // The path is inside the solid between the last entry and the first exit. Sweeping from X -100
    // to 100 with extent 10 against a box of half-size 50 at the origin enters at 40 / 200 = 0.2
    // and leaves at 160 / 200 = 0.8.
    float Enter = -1.0f;
    float Exit = 1.0f;
    FVector EnterNormal;
    bool bStartsOutside = false;
    const float Length = (End - Start).Size();
    // The skin as a fraction of the trace, so the stop point lies TraceSkinDistance before the surface.
    const float Skin = Length > 0.0f ? TraceSkinDistance / Length : 0.0f;
    for (int32 PlaneIndex = 0; PlaneIndex < NumPlanes; ++PlaneIndex)
    {
        const FPlane& Plane = Planes[PlaneIndex];
        const float W = Plane.W + BoxReach(Plane.Normal, Extent);
        const float DistStart = (Plane.Normal | Start) - W;
        const float DistEnd = (Plane.Normal | End) - W;
        if (DistStart > 0.0f)
        {
            bStartsOutside = true;
        }
        if (DistStart > 0.0f && DistEnd >= 0.0f)
        {
            return false; // wholly in front of one plane
        }
        // Both ends are behind this plane, so it limits nothing. Past this point the ends lie on
        // different sides, which keeps the divisor below from being zero.
        if (DistStart <= 0.0f && DistEnd <= 0.0f)
        {
            continue;
        }
        const float Fraction = DistStart / (DistStart - DistEnd);
        if (DistStart > 0.0f)
        {
            if (Fraction > Enter)
            {
                Enter = Fraction;
                EnterNormal = Plane.Normal;
            }
        }
        else
        {
            Exit = std::min(Exit, Fraction);
        }
    }
    if (!bStartsOutside)
    {
        // A start that touches or lies behind every plane counts as penetrating. The first such
        // hit is kept when several solids share one Hit.
        if (Hit.Time <= 0.0f && Hit.bStartPenetrating)
        {
            return false;
        }
        Hit.Time = 0.0f;
        Hit.bStartPenetrating = true;
        Hit.Location = Start;
        Hit.Normal = (End - Start).IsZero() ? FVector(0, 0, 1) : -(End - Start).SafeNormal();
        return true;
    }
    // Enter > Exit means the path left through one plane before passing behind another, so it
    // missed the solid. Hit.Time must hold the caller's limit on entry.
    if (Enter < 0.0f || Enter > Exit || Enter >= Hit.Time)
    {
        return false;
    }
    Hit.Time = std::max(Enter - Skin, 0.0f);
    Hit.Location = Start + (End - Start) * Hit.Time;
    Hit.Normal = EnterNormal;
    Hit.bStartPenetrating = false;
    return true;
}

bool BoxOverlapsBrush(const FConvexBrush& Brush, const FVector& Location, const FVector& Extent)
{
    if (Brush.Planes.empty())
    {
        return false;
    }
    for (const FPlane& Plane : Brush.Planes)
    {
        // Merely touching, or overlapping by no more than the skin, is not an overlap here, unlike
        // the penetrating start of a sweep.
        if ((Plane.Normal | Location) - (Plane.W + BoxReach(Plane.Normal, Extent)) > -TraceSkinDistance)
        {
            return false;
        }
    }
    return true;
}

FVector BoxPushOut(const FConvexBrush& Brush, const FVector& Location, const FVector& Extent)
{
    if (!BoxOverlapsBrush(Brush, Location, Extent))
    {
        return {};
    }
    float Best = std::numeric_limits<float>::max();
    FVector Push;
    for (const FPlane& Plane : Brush.Planes)
    {
        // The shallowest plane gives the shortest way out: depths of 3 and 8 push along the first
        // by 3 plus two skins, which ends clear of the surface. On a tie the earlier plane wins.
        const float Depth = (Plane.W + BoxReach(Plane.Normal, Extent)) - (Plane.Normal | Location);
        if (Depth < Best)
        {
            Best = Depth;
            Push = Plane.Normal * (Depth + 2.0f * TraceSkinDistance);
        }
    }
    return Push;
}
