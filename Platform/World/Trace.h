// Trace flags and hit results. A trace sweeps a box of half-size Extent (a zero extent is a line) from Start to
// End in world space and reports the first blocking hit; the flags choose what it may hit.
#pragma once

#include "Platform/Core/Math/Vector.h"

class AActor;

// What a trace may hit, or how it stops.
enum ETraceFlags : uint32
{
    TRACE_Pawns = 0x1,
    TRACE_Movers = 0x2,
    TRACE_Level = 0x4,
    TRACE_Volumes = 0x8,
    TRACE_Others = 0x10,
    TRACE_OnlyProjActor = 0x20,
    TRACE_Blocking = 0x40,
    TRACE_LevelGeometry = 0x80,
    TRACE_ShadowCast = 0x100,
    TRACE_StopAtAnyHit = 0x200,
    TRACE_SingleResult = 0x400,
    TRACE_Material = 0x800,
    TRACE_Visible = 0x1000,
    TRACE_Terrain = 0x2000,
    TRACE_Tesselation = 0x4000,
    TRACE_PhysicsVolumes = 0x8000,
    TRACE_TerrainIgnoreHoles = 0x10000,
    TRACE_ComplexCollision = 0x20000,
    TRACE_AllComponents = 0x40000,
    TRACE_ComplexCollisionStatic = 0x80000,
};

// The world's own checks: movers, the level and its geometry, terrain.
inline constexpr uint32 TRACE_World = TRACE_Movers | TRACE_Level | TRACE_LevelGeometry | TRACE_Terrain; // 0x2086
// The world, stopping at the first hit found.
inline constexpr uint32 TRACE_WorldAnyHit = TRACE_World | TRACE_StopAtAnyHit; // 8838
// Everything that blocks, in one result.
inline constexpr uint32 TRACE_AllBlocking = TRACE_Pawns | TRACE_Movers | TRACE_Level | TRACE_Volumes | TRACE_Others |
                                            TRACE_Blocking | TRACE_LevelGeometry | TRACE_SingleResult | TRACE_Terrain |
                                            TRACE_ComplexCollision | TRACE_ComplexCollisionStatic; // 0xA24DF

struct FCheckResult
{
    AActor* Actor = nullptr;
    FVector Location;  // where the box's centre stops, pulled back a little from the surface
    FVector Normal;    // the surface's normal, facing the trace
    float Time = 1.0f; // fraction of the way from Start to End
    bool bStartPenetrating = false;
};
