// Level geometry: convex brushes, each the points inside a set of planes (world space). A box trace against a
// brush tests the brush grown by the box (each plane pushed out by the box's reach along its normal, with the
// brush's axis-aligned bounds as bevel planes), so slopes, steps and walls all block the same way.
#pragma once

#include "Trace.h"

#include <vector>

struct FPlane
{
    FVector Normal; // unit, pointing out of the brush
    float W = 0.0f; // a point P is behind the plane when Normal | P <= W
};

struct FConvexBrush
{
    std::vector<FPlane> Planes;
    FVector BoundsMin;
    FVector BoundsMax;

    // An axis-aligned box.
    static FConvexBrush Box(const FVector& Center, const FVector& Extent);
    // A box whose top is the plane through TopPoint with the given up normal instead of a flat face.
    static FConvexBrush SlopedBox(const FVector& Center, const FVector& Extent, const FVector& TopPoint,
                                  const FVector& TopNormal);
};

// Distance a trace stops short of the surface it hits, so that the next move starts outside it.
inline constexpr float TraceSkinDistance = 0.1f;

// Sweeps a box against one brush (or an actor's box given as a brush). True on a hit that is nearer than
// Hit.Time; Hit then holds it (Actor untouched).
bool SweepBoxAgainstBrush(const FConvexBrush& Brush, const FVector& Start, const FVector& End, const FVector& Extent,
                          FCheckResult& Hit);
// The same against an axis-aligned box (centre, half-size), without building a brush.
bool SweepBoxAgainstBox(const FVector& Center, const FVector& BoxExtent, const FVector& Start, const FVector& End,
                        const FVector& Extent, FCheckResult& Hit);
// The same against the points behind a set of planes.
bool SweepBoxAgainstPlanes(const FPlane* Planes, int32 NumPlanes, const FVector& Start, const FVector& End,
                           const FVector& Extent, FCheckResult& Hit);
// True when a box at Location overlaps the brush by more than the skin distance.
bool BoxOverlapsBrush(const FConvexBrush& Brush, const FVector& Location, const FVector& Extent);
// The shortest move that takes the box out of the brush (zero when it does not overlap).
FVector BoxPushOut(const FConvexBrush& Brush, const FVector& Location, const FVector& Extent);
