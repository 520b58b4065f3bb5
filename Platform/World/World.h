// UWorld: the actors of one level, its clock, its geometry and its navigation polygons. The stand-in's
// world runs in one frame loop: Tick advances the clock and ticks every live actor in spawn order. Traces
// and moves treat each colliding actor as the box around its collision cylinder.
#pragma once

#include "Actor.h"

#include "Platform/Navigation/NavMesh.h"

#include <vector>

class ANavigationPoint;
class AController;
class APawn;

// A line the editor's views would draw; the stand-in keeps them for whoever asks.
struct FDebugLine
{
    FVector Start;
    FVector End;
    uint32 Color = 0; // 0xAARRGGBB
    uint8 DepthPriority = 0;
    float Thickness = 0.0f;
};

class UWorld : public UObject
{
    NATIVE_CLASS(UWorld, UObject, Engine, 0x0, Engine)

public:
    UWorld();

    static constexpr float DefaultGravityZ = -520.0f;

    float TimeSeconds = 0.0f;
    float DeltaSeconds = 0.0f;
    int32 FrameNumber = 0;
    float GravityZ = DefaultGravityZ;
    float AverageFrameTimeMs = 0.0f; // 0.75 x old + 0.25 x new, every frame
    bool bBegunPlay = true;
    bool bDedicatedServer = false;
    bool bAILogging = false;
    bool bPaused = false;
    AWorldInfo* WorldInfo = nullptr;
    AActor* GameReplicationInfo = nullptr; // the game's replication info, set by the game
    std::vector<AActor*> Actors;           // spawn order; destroyed actors stay until the world is freed
    // The live controllers, pawns and navigation points, in spawn order; an actor leaves its list when destroyed.
    std::vector<AController*> ControllerList;
    std::vector<APawn*> PawnList;
    std::vector<ANavigationPoint*> NavigationPointList;
    std::vector<FConvexBrush> Geometry;
    FNavMesh NavMesh;
    std::vector<FDebugLine> DebugLines;
    int32 TracesThisFrame = 0; // line and box checks since the frame began
    int32 MaxTracesInAFrame = 0;

    // Spawns an actor of Class (or a subclass) at a location and rotation; null for an abstract class.
    AActor* SpawnActor(UClass* ActorClass, const FVector& Location, const FRotator& Rotation = {});
    template <typename T>
    T* Spawn(const FVector& Location, const FRotator& Rotation = {}, UClass* ActorClass = nullptr)
    {
        return Cast<T>(SpawnActor(ActorClass ? ActorClass : T::StaticClass(), Location, Rotation));
    }
    // Advances the clock by DeltaSeconds (a negative or non-finite time counts as 0) and ticks every actor.
    void Tick(float DeltaTime);

    void AddBox(const FVector& Center, const FVector& Extent) { Geometry.push_back(FConvexBrush::Box(Center, Extent)); }

    // Sweeps a box (a line for a zero extent) from Start to End; true on a hit, which Hit describes. The
    // flags choose level geometry (TRACE_Level, TRACE_LevelGeometry), movers, pawns and other colliding actors;
    // Source and whatever it is based on are never hit.
    bool SingleLineCheck(FCheckResult& Hit, AActor* Source, const FVector& End, const FVector& Start, uint32 TraceFlags,
                         const FVector& Extent = {});
    // Moves an actor's collision box by Delta until something blocks it; Hit tells what and where. Returns
    // true when it moved at all.
    bool MoveActor(AActor* Actor, const FVector& Delta, FCheckResult& Hit);
    // The same move that also turns the actor to NewRotation, together with the location: a move that is
    // blocked at its start leaves the actor as it was, a rotation alone (zero Delta) always turns it.
    bool MoveActor(AActor* Actor, const FVector& Delta, const FRotator& NewRotation, FCheckResult& Hit);
    // Puts an actor at a point; with bTest only where nothing encroaches. bNoCheck skips the test.
    bool FarMoveActor(AActor* Actor, const FVector& Point, bool bTest = false, bool bNoCheck = false);
    // True when a box at Location overlaps level geometry.
    bool EncroachingWorldGeometry(const FVector& Location, const FVector& Extent) const;
    // True when a box at Location overlaps what the trace flags choose: level geometry, movers, pawns and
    // other colliding actors (as SingleLineCheck chooses them; this stand-in has no blocking volumes).
    bool PointCheck(const FVector& Location, const FVector& Extent, uint32 TraceFlags, AActor* Source = nullptr) const;
    // Nudges Location out of level geometry for a box of the extent; false when no free spot is near.
    bool FindSpot(const FVector& Extent, FVector& Location) const;
    // The navigation points whose location lies in the box (centre, half-size).
    void GetNavigationPointsInBox(const FVector& Center, const FVector& Extent,
                                  std::vector<ANavigationPoint*>& Out) const;

    // Takes a destroyed actor out of the controller, pawn and navigation-point lists.
    void RemoveFromLists(AActor* Actor);
    // The game info of the match, none without one.
    AGameInfo* GetGameInfo() const;

    // Puts a colliding actor into the cell of the actor grid that its location falls in (after a move).
    void UpdateActorCell(AActor* Actor);

private:
    bool ShouldTraceActor(const AActor* Actor, const AActor* Source, uint32 TraceFlags) const;
    void RebuildActorGrid();

    // Colliding actors by the horizontal cell of their location: a fixed table of buckets whose lists keep
    // their storage, so a steady frame does not allocate. A query visits the buckets that the swept box,
    // grown by the largest actor and a frame's move, covers.
    static constexpr int32 NumGridBuckets = 4096;
    static constexpr float GridCellSize = 256.0f;
    std::vector<std::vector<AActor*>> GridBuckets;
    std::vector<int32> QueryStamp; // bucket -> last query that visited it
    int32 QueryCounter = 0;
    float MaxActorReach = 0.0f; // the largest colliding actor's horizontal half-size
    static int32 BucketOf(int32 CellX, int32 CellY);
    static int32 CellOf(float Coordinate);
};

// The world in play, set by whoever loads the map (a dedicated server's match); null while none is.
extern UWorld* GWorld;
