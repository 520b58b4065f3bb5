// UAIVisibilityManager: answers, for every AI, whether it sees a pawn, at a bounded cost. A fixed pool of
// check records is queued in round-robin order over the world's controllers (observed controller, then its
// observers), at most 14 line traces run a frame, and each result goes to the observer's
// UpdateEnemyVisibility. The queue resumes where the pool ran out, at the observed controller and at the
// observer within it, so every eligible pair is checked within a bounded number of frames however many AIs
// watch one pawn. Nothing is allocated after construction.
#pragma once

#include "Platform/Core/Math/Vector.h"
#include "Platform/Core/Object/Object.h"

#include <vector>

class AActor;
class APawn;
class AVantorAI;
class UWorld;

// One pooled check. Its one virtual operation reports its two actors for reference collection.
struct FLineCheckResult
{
    // The observer's operations the record calls: its UpdateEnemyVisibility (through its virtual table) and
    // its ShouldCheckVisibilityTo.
    using FResultCallback = void (*)(AVantorAI& Observer, AActor* SeenActor, bool bVisible,
                                     const FVector& SeenLocation);
    using FPreTest = bool (*)(AVantorAI& Observer, APawn* Target, FVector& OutStart, FVector& OutEnd);

    FLineCheckResult() = default;
    FLineCheckResult(const FLineCheckResult&) = delete;
    FLineCheckResult& operator=(const FLineCheckResult&) = delete;
    virtual ~FLineCheckResult() = default;
    virtual void AddReferencedObjects(std::vector<UObject*>& Out) const;

    // Never started, or completed. Completed-but-not-started is invalid: logged, and counted as ready.
    bool IsReady() const;

    int32 bCheckStarted = 0;
    int32 bCheckCompleted = 0;
    int32 bHit = 0;
    AActor* Source = nullptr;
    AActor* Target = nullptr;
    int32 bCancelled = 0;
    FLineCheckResult* Next = nullptr;
    FResultCallback ResultCallback = nullptr;
    FPreTest PreTest = nullptr;
    FVector TraceStart;
    FVector TraceEnd;
};

class UAIVisibilityManager : public UObject
{
    NATIVE_CLASS(UAIVisibilityManager, UObject, VantorGame, 0x0, Engine)

public:
    static constexpr int32 PoolSize = 50;
    static constexpr int32 MaxTracesPerFrame = 14;
    static constexpr uint32 SightTraceFlags = 0x22286;
    static constexpr int32 LeakedRecordBytes = 104;

    UAIVisibilityManager();
    ~UAIVisibilityManager() override;

    int32 NextControllerIndex = 0;
    int32 NextObserverIndex = 0; // where in the observed controller's observers the next pass resumes
    bool bDrawDebugLines = false;

    // The per-frame steps, in this order.
    void QueueVisibilityChecks();
    void RunLineChecks();
    void DeliverLineCheckResults();

    // Natives.
    void Reset();
    void NotifyPawnDestroy(APawn* DestroyedPawn);

    // The actors of every pending record, for the engine's reference collection.
    void AddReferencedObjects(std::vector<UObject*>& Out) const;

    // Counts for tests and tools.
    int32 NumFree() const { return CountList(FreeList); }
    int32 NumPending() const { return CountList(PendingList); }
    int32 NumInFlight() const { return CountList(InFlightList); }
    const FLineCheckResult* GetPendingHead() const { return PendingList; }
    const FLineCheckResult* GetPendingTail() const { return PendingTail; }

protected:
    void FinishDestroy() override;

private:
    FLineCheckResult* FreeList = nullptr;
    FLineCheckResult* InFlightList = nullptr;
    FLineCheckResult* PendingList = nullptr;
    FLineCheckResult* PendingTail = nullptr;
    bool bRecordsFreed = false;

    // The world of the game info that owns the manager (or the world itself as its outer).
    UWorld* GetWorld() const;
    static int32 CountList(const FLineCheckResult* Head);
    // Queues the checks of every observer of the controller at ObservedIndex, from FirstObserver on; false
    // when the pool ran out, with the observer index that was not queued.
    bool QueueObserversOf(int32 ObservedIndex, int32 FirstObserver, int32& OutStoppedAt);
    bool QueueCheck(AVantorAI* Observer, APawn* Target);
    void PushFree(FLineCheckResult* Record);
    FLineCheckResult* PopPending();
    static bool IsGone(const AActor* Actor);
    void Deliver(FLineCheckResult& Record) const;
    void FreeRecords();
};
