/*
 * Runs one level: it spawns and ticks actors, and answers sweeps, moves and overlap tests against
 * convex brushes and the boxes of other actors. Blocking actors are filed in hashed grid buckets
 * by location, so a sweep looks only at buckets near its path unless it is very long. Spawning,
 * colliding moves and the start of Tick refresh that filing; a Location written directly is caught
 * up at the next Tick, and sweeps search a margin further to cover the gap. MoveActor relies on
 * SingleLineCheck for what blocks it, FarMoveActor on EncroachingWorldGeometry, which sees brushes
 * only.
 */
#include "World.h"

#include "Controller.h"
#include "GameInfo.h"
#include "Pawn.h"

#include "Platform/Core/Log.h"
#include "Platform/Navigation/NavigationPoint.h"

#include <cmath>

namespace
{
// How far an actor may move within a frame before its grid cell is refreshed; queries look this much further.
constexpr float GridMoveMargin = 64.0f;
// A starting capacity, not a limit: a bucket with a seventeenth actor simply grows.
constexpr std::size_t GridBucketCapacity = 16;
// A query covering more cells than this per axis walks every bucket instead.
constexpr int32 MaxQueryCells = 16;
} // namespace

UWorld* GWorld = nullptr;

UWorld::UWorld()
{
    Geometry.reserve(64);
    // Room for a crowd in every bucket up front, so actors wandering into new cells do not allocate.
    GridBuckets.resize(NumGridBuckets);
    for (std::vector<AActor*>& Bucket : GridBuckets)
    {
        Bucket.reserve(GridBucketCapacity);
    }
    // Stamps start at 0 and the first query is numbered 1, so no bucket looks visited before any
    // query has run.
    QueryStamp.assign(NumGridBuckets, 0);
}

int32 UWorld::CellOf(float Coordinate)
{
    // Floor rather than a cast, which would round towards zero and merge the cells on both sides
    // of the origin: -1 gives cell -1 and 300 gives cell 1.
    const float Cell = std::floor(Coordinate / GridCellSize);
    // The clamp keeps the cast to int32 in range for huge coordinates; NaN and infinity land in
    // cell 0.
    return std::isfinite(Cell) ? static_cast<int32>(std::clamp(Cell, -1.e6f, 1.e6f)) : 0;
}

int32 UWorld::BucketOf(int32 CellX, int32 CellY)
{
    // Negative cells become large unsigned values and the products wrap, which is well defined for
    // unsigned numbers. Distant cells can share a bucket; that costs extra box tests but gives no
    // wrong hits, since each actor's own box is tested.
    const uint32 Hash = static_cast<uint32>(CellX) * 73856093u ^ static_cast<uint32>(CellY) * 19349663u;
    return static_cast<int32>(Hash % static_cast<uint32>(NumGridBuckets));
}

void UWorld::UpdateActorCell(AActor* Actor)
{
    // An actor that stops blocking keeps its old bucket entry; ShouldTraceActor turns it away at
    // query time.
    if (!Actor || !Actor->HasCollisionCylinder() || !Actor->bBlockActors)
    {
        return;
    }
    // Bucket -1 means "in no bucket", so a destroyed actor is taken out below and not put back.
    const int32 Bucket = Actor->bDeleteMe ? -1 : BucketOf(CellOf(Actor->Location.X), CellOf(Actor->Location.Y));
    if (Bucket == Actor->GridBucket)
    {
        return;
    }
    if (Actor->GridBucket >= 0)
    {
        std::erase(GridBuckets[static_cast<std::size_t>(Actor->GridBucket)], Actor);
    }
    Actor->GridBucket = Bucket;
    if (Bucket >= 0)
    {
        GridBuckets[static_cast<std::size_t>(Bucket)].push_back(Actor);
        // Actors are filed by their centre cell only, so queries must widen by the largest radius
        // filed so far. The value is raised here and not lowered when a large actor leaves.
        MaxActorReach = std::max(MaxActorReach, Actor->CollisionComponent.Radius);
    }
}

void UWorld::RebuildActorGrid()
{
    for (AActor* Actor : Actors)
    {
        if (Actor)
        {
            UpdateActorCell(Actor);
        }
    }
}

AActor* UWorld::SpawnActor(UClass* ActorClass, const FVector& Location, const FRotator& Rotation)
{
    if (!ActorClass || !ActorClass->IsChildOf(AActor::StaticClass()))
    {
        return nullptr;
    }
    if (ActorClass->HasAnyClassFlags(CLASS_Abstract))
    {
        VLog(NAME_Warning, "SpawnActor failed because class %s is abstract", ActorClass->GetName());
        return nullptr;
    }
    // The first spawn creates the world info ahead of the requested actor. The class test ends the
    // recursion, because Spawn comes back through this function with AWorldInfo itself.
    if (!WorldInfo && ActorClass != AWorldInfo::StaticClass())
    {
        WorldInfo = Spawn<AWorldInfo>({});
    }
    AActor* Actor = static_cast<AActor*>(StaticConstructObject(ActorClass, this));
    if (!Actor)
    {
        return nullptr;
    }
    Actor->World = this;
    // A non-finite location would spread through every later distance and sweep, so the actor
    // starts at the origin instead.
    Actor->Location = Location.IsFinite() ? Location : FVector();
    Actor->Rotation = Rotation;
    Actors.push_back(Actor);
    if (AController* Controller = Actor->GetAController())
    {
        ControllerList.push_back(Controller);
    }
    else if (APawn* Pawn = Actor->GetAPawn())
    {
        PawnList.push_back(Pawn);
    }
    else if (ANavigationPoint* Nav = Cast<ANavigationPoint>(Actor))
    {
        NavigationPointList.push_back(Nav);
    }
    // Filed before the begin-play calls, so traces made from them can already find the new actor.
    UpdateActorCell(Actor);
    Actor->PreBeginPlay();
    Actor->PostBeginPlay();
    return Actor;
}

void UWorld::RemoveFromLists(AActor* Actor)
{
    // The actor stays in Actors, so the indices of a running Tick remain valid. Erasing from a
    // list that does not hold it does nothing.
    std::erase(ControllerList, Actor);
    std::erase(PawnList, Actor);
    std::erase(NavigationPointList, Actor);
}

AGameInfo* UWorld::GetGameInfo() const
{
    return WorldInfo && WorldInfo->Game && !WorldInfo->Game->bDeleteMe ? WorldInfo->Game : nullptr;
}

void UWorld::Tick(float DeltaTime)
{
    DeltaSeconds = std::isfinite(DeltaTime) && DeltaTime > 0.0f ? DeltaTime : 0.0f;
    TimeSeconds += DeltaSeconds;
    ++FrameNumber;
    // The first frame seeds the average, which would otherwise climb slowly from 0. After a 16 ms
    // first frame, a 20 ms frame gives 0.75 * 16 + 0.25 * 20 = 17 ms.
    AverageFrameTimeMs =
        FrameNumber == 1 ? DeltaSeconds * 1000.0f : 0.75f * AverageFrameTimeMs + 0.25f * DeltaSeconds * 1000.0f;
    TracesThisFrame = 0;
    // Before any actor ticks, so this frame's traces start from the current locations, including
    // those changed without a move call.
    RebuildActorGrid();
    // By index: an actor spawned during the tick is ticked from the next frame on.
    const std::size_t Count = Actors.size();
    for (std::size_t Idx = 0; Idx < Count; ++Idx)
    {
        // Fetched by index every time: a spawn inside an actor's Tick may reallocate the vector
        // and would invalidate an iterator.
        AActor* Actor = Actors[Idx];
        if (Actor && !Actor->bDeleteMe)
        {
            Actor->Tick(DeltaSeconds);
        }
    }
    MaxTracesInAFrame = std::max(MaxTracesInAFrame, TracesThisFrame);
}

bool UWorld::ShouldTraceActor(const AActor* Actor, const AActor* Source, uint32 TraceFlags) const
{
    if (!Actor || Actor->bDeleteMe || !Actor->bBlockActors || !Actor->HasCollisionCylinder() || Actor == Source)
    {
        return false;
    }
    // The base test runs both ways, so a rider does not block its carrier nor the carrier its
    // rider. Things owned by the source are passed through as well.
    if (Source && (Source->IsBasedOn(Actor) || Actor->IsBasedOn(Source) || Actor->Owner == Source ||
                   Source->IgnoresBlockingOf(Actor)))
    {
        return false;
    }
    // Tested before the physics mode, so an interpolating pawn answers to TRACE_Pawns and not to
    // TRACE_Movers.
    if (const_cast<AActor*>(Actor)->GetAPawn())
    {
        return (TraceFlags & TRACE_Pawns) != 0;
    }
    if (Actor->Physics == PHYS_Interpolating)
    {
        return (TraceFlags & TRACE_Movers) != 0;
    }
    return (TraceFlags & TRACE_Others) != 0;
}

bool UWorld::SingleLineCheck(FCheckResult& Hit, AActor* Source, const FVector& End, const FVector& Start,
                             uint32 TraceFlags, const FVector& Extent)
{
    ++TracesThisFrame;
    Hit = {};
    if (!Start.IsFinite() || !End.IsFinite() || !Extent.IsFinite())
    {
        return false;
    }
    bool bHit = false;
    if (TraceFlags & (TRACE_Level | TRACE_LevelGeometry))
    {
        for (const FConvexBrush& Brush : Geometry)
        {
            // The loop compares no times itself: the same running Hit goes into every sweep, and a
            // true return makes this brush the current result.
            if (SweepBoxAgainstBrush(Brush, Start, End, Extent, Hit))
            {
                Hit.Actor = WorldInfo;
                bHit = true;
                if (TraceFlags & TRACE_StopAtAnyHit)
                {
                    // With TRACE_StopAtAnyHit the result is the first hit in list order, not
                    // necessarily the nearest; it suits yes-or-no questions.
                    return true;
                }
            }
        }
    }
    if (!(TraceFlags & (TRACE_Pawns | TRACE_Movers | TRACE_Others)))
    {
        return bHit;
    }
    // The buckets under the swept box, each visited once.
    const float Reach = std::max(Extent.X, Extent.Y) + MaxActorReach + GridMoveMargin;
    // With a zero extent and a largest radius of 34, Reach is 0 + 34 + 64 = 98. A line from X 0 to
    // X 1000 then covers cells floor(-98 / 256) = -1 to floor(1098 / 256) = 4.
    const int32 MinX = CellOf(std::min(Start.X, End.X) - Reach);
    const int32 MaxX = CellOf(std::max(Start.X, End.X) + Reach);
    const int32 MinY = CellOf(std::min(Start.Y, End.Y) - Reach);
    const int32 MaxY = CellOf(std::max(Start.Y, End.Y) + Reach);
    // A new number makes all old stamps stale at once, without clearing 4,096 entries per query.
    ++QueryCounter;
    // A difference of 16 is already 17 cells across. Below that a query makes at most 16 * 16 =
    // 256 visits.
    const bool bAllBuckets = MaxX - MinX >= MaxQueryCells || MaxY - MinY >= MaxQueryCells;
    // Returns true only when the whole query may end. The stamp matters because two cells in range
    // can hash to one bucket, whose actors would otherwise be swept twice.
    auto VisitBucket = [&](int32 Bucket) -> bool
    {
        if (QueryStamp[static_cast<std::size_t>(Bucket)] == QueryCounter)
        {
            return false;
        }
        QueryStamp[static_cast<std::size_t>(Bucket)] = QueryCounter;
        for (AActor* Actor : GridBuckets[static_cast<std::size_t>(Bucket)])
        {
            if (!ShouldTraceActor(Actor, Source, TraceFlags))
            {
                continue;
            }
            if (SweepBoxAgainstBox(Actor->CollisionCenter(), Actor->CollisionComponent.Extent(), Start, End, Extent,
                                   Hit))
            {
                Hit.Actor = Actor;
                bHit = true;
                if (TraceFlags & TRACE_StopAtAnyHit)
                {
                    return true;
                }
            }
        }
        return false;
    };
    if (bAllBuckets)
    {
        for (int32 Bucket = 0; Bucket < NumGridBuckets; ++Bucket)
        {
            if (VisitBucket(Bucket))
            {
                return true;
            }
        }
        return bHit;
    }
    for (int32 CellX = MinX; CellX <= MaxX; ++CellX)
    {
        for (int32 CellY = MinY; CellY <= MaxY; ++CellY)
        {
            if (VisitBucket(BucketOf(CellX, CellY)))
            {
                return true;
            }
        }
    }
    return bHit;
}

bool UWorld::MoveActor(AActor* Actor, const FVector& Delta, FCheckResult& Hit)
{
    Hit = {};
    if (!Actor || !Delta.IsFinite() || Delta.IsZero())
    {
        return false;
    }
    if (!Actor->HasCollisionCylinder() || !Actor->bCollideActors)
    {
        // No sweep is made here, and a grid entry, if the actor has one, waits for the next Tick.
        Actor->Location += Delta;
        return true;
    }
    const FVector Start = Actor->CollisionCenter();
    const FVector End = Start + Delta;
    // A box that already overlaps something moves out freely rather than sticking.
    if (SingleLineCheck(Hit, Actor, End, Start, TRACE_AllBlocking, Actor->CollisionComponent.Extent()) &&
        !Hit.bStartPenetrating)
    {
        // The sweep works on the box's centre, so the cylinder's offset is taken off again to get
        // the actor's own location.
        Actor->Location = Hit.Location - Actor->CollisionComponent.Translation;
        UpdateActorCell(Actor);
        // A hit at time 0 counts as not moved, which tells the rotating overload to keep the old
        // rotation.
        return Hit.Time > 0.0f;
    }
    // Drops the record of a starting overlap, so the caller of a free move sees no hit.
    Hit = {};
    Actor->Location += Delta;
    UpdateActorCell(Actor);
    return true;
}

bool UWorld::MoveActor(AActor* Actor, const FVector& Delta, const FRotator& NewRotation, FCheckResult& Hit)
{
    Hit = {};
    if (!Actor)
    {
        return false;
    }
    // A zero Delta must skip the plain move, which returns false for it and would block a pure
    // turn.
    if (!Delta.IsZero() && !MoveActor(Actor, Delta, Hit))
    {
        return false;
    }
    Actor->Rotation = NewRotation;
    return true;
}

bool UWorld::FarMoveActor(AActor* Actor, const FVector& Point, bool bTest, bool bNoCheck)
{
    if (!Actor || !Point.IsFinite())
    {
        return false;
    }
    // Only brushes are tested, at the place the box would take; other actors there do not stop the
    // move.
    if (!bNoCheck && Actor->HasCollisionCylinder() &&
        EncroachingWorldGeometry(Point + Actor->CollisionComponent.Translation, Actor->CollisionComponent.Extent()))
    {
        return false;
    }
    // With bTest the call only answers whether the actor would fit, and leaves it where it is.
    if (!bTest)
    {
        Actor->Location = Point;
        UpdateActorCell(Actor);
    }
    return true;
}

bool UWorld::EncroachingWorldGeometry(const FVector& Location, const FVector& Extent) const
{
    for (const FConvexBrush& Brush : Geometry)
    {
        if (BoxOverlapsBrush(Brush, Location, Extent))
        {
            return true;
        }
    }
    return false;
}

bool UWorld::PointCheck(const FVector& Location, const FVector& Extent, uint32 TraceFlags, AActor* Source) const
{
    if (!Location.IsFinite() || !Extent.IsFinite())
    {
        return false;
    }
    if ((TraceFlags & (TRACE_Level | TRACE_LevelGeometry)) && EncroachingWorldGeometry(Location, Extent))
    {
        return true;
    }
    if (!(TraceFlags & (TRACE_Pawns | TRACE_Movers | TRACE_Others)))
    {
        return false;
    }
    // Walks the whole actor list instead of the grid, which leaves the query stamps untouched and
    // lets the method be const.
    for (const AActor* Actor : Actors)
    {
        if (!ShouldTraceActor(Actor, Source, TraceFlags))
        {
            continue;
        }
        const FVector Center = Actor->CollisionCenter();
        const FVector ActorExtent = Actor->CollisionComponent.Extent();
        // Strict comparisons: boxes that merely touch do not overlap. Half-sizes of 30 and 30 with
        // centres 60 apart are free on that axis.
        if (std::fabs(Center.X - Location.X) < ActorExtent.X + Extent.X &&
            std::fabs(Center.Y - Location.Y) < ActorExtent.Y + Extent.Y &&
            std::fabs(Center.Z - Location.Z) < ActorExtent.Z + Extent.Z)
        {
            return true;
        }
    }
    return false;
}

bool UWorld::FindSpot(const FVector& Extent, FVector& Location) const
{
    if (!Location.IsFinite())
    {
        return false;
    }
    // Push out of each overlapping brush in turn, a few rounds, and accept the spot only when it is free and
    // not far from where it began.
    constexpr int32 MaxRounds = 4;
    // Works on a copy, so Location is unchanged when no spot is found.
    FVector Spot = Location;
    // Leaving one brush can push the box into another already passed, hence several rounds; a
    // round without a push ends the search early.
    for (int32 Round = 0; Round < MaxRounds; ++Round)
    {
        bool bMoved = false;
        for (const FConvexBrush& Brush : Geometry)
        {
            const FVector Push = BoxPushOut(Brush, Spot, Extent);
            if (!Push.IsZero())
            {
                Spot += Push;
                bMoved = true;
            }
        }
        if (!bMoved)
        {
            break;
        }
    }
    const float MaxShift = std::max(Extent.X, Extent.Z);
    // The overlap is tested again because the rounds may run out while the box is still inside
    // something. For an extent of 30, 30, 50 the spot may lie up to 50 units away; a zero extent
    // accepts only an unmoved point.
    if (EncroachingWorldGeometry(Spot, Extent) || (Spot - Location).SizeSquared() > MaxShift * MaxShift)
    {
        return false;
    }
    Location = Spot;
    return true;
}

void UWorld::GetNavigationPointsInBox(const FVector& Center, const FVector& Extent,
                                      std::vector<ANavigationPoint*>& Out) const
{
    for (AActor* Actor : Actors)
    {
        ANavigationPoint* Point = Actor && !Actor->bDeleteMe ? Cast<ANavigationPoint>(Actor) : nullptr;
        if (!Point)
        {
            continue;
        }
        const FVector Delta = Point->Location - Center;
        // Borders count as inside. Matches are appended in spawn order and Out is not cleared, so
        // a caller can gather several boxes into one list.
        if (std::fabs(Delta.X) <= Extent.X && std::fabs(Delta.Y) <= Extent.Y && std::fabs(Delta.Z) <= Extent.Z)
        {
            Out.push_back(Point);
        }
    }
}
