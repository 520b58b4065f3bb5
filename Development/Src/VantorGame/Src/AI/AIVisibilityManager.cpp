/*
 * Shares a fixed pool of check records among the world's AI controllers by moving them between
 * singly linked lists. QueueVisibilityChecks takes records from the free list and appends them to
 * the pending list, and RunLineChecks pops them from its head, asks the observer again, traces,
 * reports the result and frees them. DeliverLineCheckResults does the same for finished records on
 * the in-flight list. A record is unlinked before it is pushed elsewhere, because one Next field
 * serves every list. The two saved indices let the next frame go on where an empty pool stopped
 * this one.
 */
#include "AIVisibilityManager.h"

#include "VantorAI.h"

#include "Platform/Core/Engine.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/World.h"

namespace
{
constexpr uint32 VisibleLineColor = 0xFFFF0000; // opaque red: the target was seen
constexpr uint32 BlockedLineColor = 0xFF00FF00; // opaque green: the line was blocked
constexpr uint8 DebugLineDepthPriority = 1;

// Plain functions with the signatures the record's function pointers need; the calls still go
// through the observer.
void CallUpdateEnemyVisibility(AVantorAI& Observer, AActor* SeenActor, bool bVisible, const FVector& SeenLocation)
{
    Observer.UpdateEnemyVisibility(SeenActor, bVisible, SeenLocation);
}

bool CallShouldCheckVisibilityTo(AVantorAI& Observer, APawn* Target, FVector& OutStart, FVector& OutEnd)
{
    return Observer.ShouldCheckVisibilityTo(Target, OutStart, OutEnd);
}

// A class default object, or an object inside one, makes no pool.
bool IsTemplateOrInTemplate(const UObject* Object)
{
    // The walk starts at the object itself, so a template and anything nested in one at any depth
    // both give true.
    for (const UObject* Current = Object; Current; Current = Current->GetOuter())
    {
        if (Current->IsTemplate())
        {
            return true;
        }
    }
    return false;
}
} // namespace

NATIVES(UAIVisibilityManager, NATIVE(Reset), NATIVE(NotifyPawnDestroy))

void FLineCheckResult::AddReferencedObjects(std::vector<UObject*>& Out) const
{
    Out.push_back(Source);
    Out.push_back(Target);
}

bool FLineCheckResult::IsReady() const
{
    // Of the four flag pairs only "started, not completed" gives false. That answer keeps a record
    // in the in-flight list and, at teardown, keeps it from being deleted.
    if (!bCheckStarted && bCheckCompleted)
    {
        VLog(NAME_Log, "FLineCheckResult::IsReady - Invalid State!");
        return true;
    }
    return !bCheckStarted || bCheckCompleted;
}

UAIVisibilityManager::UAIVisibilityManager()
{
    // Without a pool the free list stays null, so QueueVisibilityChecks returns at once.
    if (IsTemplateOrInTemplate(this))
    {
        return;
    }
    for (int32 Idx = 0; Idx < PoolSize; ++Idx)
    {
        PushFree(new FLineCheckResult());
    }
}

UAIVisibilityManager::~UAIVisibilityManager()
{
    FreeRecords();
}

void UAIVisibilityManager::FinishDestroy()
{
    // The destructor calls FreeRecords too; bRecordsFreed turns the second call into a no-op.
    UObject::FinishDestroy();
    FreeRecords();
}

int32 UAIVisibilityManager::CountList(const FLineCheckResult* Head)
{
    int32 Count = 0;
    for (; Head; Head = Head->Next)
    {
        ++Count;
    }
    return Count;
}

void UAIVisibilityManager::PushFree(FLineCheckResult* Record)
{
    // Overwrites Next, so the caller must have unlinked the record and read its successor first.
    Record->Next = FreeList;
    FreeList = Record;
}

FLineCheckResult* UAIVisibilityManager::PopPending()
{
    FLineCheckResult* Record = PendingList;
    if (Record)
    {
        PendingList = Record->Next;
        // When the last record leaves, the tail must go as well; otherwise QueueCheck would append
        // to a record that is already back in the free list.
        if (PendingTail == Record)
        {
            PendingTail = nullptr;
        }
        Record->Next = nullptr;
    }
    return Record;
}

UWorld* UAIVisibilityManager::GetWorld() const
{
    if (const AActor* Owner = Cast<AActor>(GetOuter()))
    {
        return Owner->World;
    }
    return Cast<UWorld>(GetOuter());
}

bool UAIVisibilityManager::IsGone(const AActor* Actor)
{
    return !Actor || Actor->bDeleteMe || Actor->IsPendingKill();
}

bool UAIVisibilityManager::QueueCheck(AVantorAI* Observer, APawn* Target)
{
    // Takes the free head and appends at the pending tail, so checks run in the order they were
    // queued. With an empty pool it returns false and changes nothing.
    FLineCheckResult* Record = FreeList;
    if (!Record)
    {
        return false;
    }
    FreeList = Record->Next;
    Record->Next = nullptr;
    Record->Source = Observer;
    Record->Target = Target;
    Record->ResultCallback = &CallUpdateEnemyVisibility;
    Record->PreTest = &CallShouldCheckVisibilityTo;
    // Records are reused, so flags from the previous check have to be cleared.
    Record->bCheckStarted = Record->bCheckCompleted = Record->bHit = Record->bCancelled = 0;
    if (PendingTail)
    {
        PendingTail->Next = Record;
    }
    else
    {
        PendingList = Record;
    }
    PendingTail = Record;
    return true;
}

// True means this observed controller is done, which includes a missing world, a stale index or a
// controller without a pawn. False means only that the pool ran out, and OutStoppedAt then names
// the observer to resume with.
bool UAIVisibilityManager::QueueObserversOf(int32 ObservedIndex, int32 FirstObserver, int32& OutStoppedAt)
{
    UWorld* World = GetWorld();
    if (!World)
    {
        return true;
    }
    // Indices are re-checked on every step: script called from the tests below may change the list.
    std::vector<AController*>& Controllers = World->ControllerList;
    if (ObservedIndex >= static_cast<int32>(Controllers.size()))
    {
        return true;
    }
    AController* Observed = Controllers[static_cast<std::size_t>(ObservedIndex)];
    if (!Observed || Observed->bDeleteMe || !Observed->Pawn)
    {
        return true;
    }
    for (int32 Idx = std::max(FirstObserver, 0); Idx < static_cast<int32>(Controllers.size()); ++Idx)
    {
        AController* Observer = Controllers[static_cast<std::size_t>(Idx)];
        if (!Observer || Observer == Observed || Observer->bDeleteMe || !Observed->Pawn)
        {
            continue;
        }
        AVantorAI* AI = Cast<AVantorAI>(Observer);
        FVector Start;
        FVector End;
        // Start and End are discarded here; the test only decides whether the pair is worth a
        // record. RunLineChecks asks again for the points it traces.
        if (!Observer->ShouldCheckVisibilityOf(Observed) || !AI ||
            !AI->ShouldCheckVisibilityTo(Observed->Pawn, Start, End))
        {
            continue;
        }
        // The tests above may have cost the observed controller its pawn. That ends its turn with
        // true, so it isn't mistaken for an empty pool.
        if (!Observed->Pawn || !QueueCheck(AI, Observed->Pawn))
        {
            OutStoppedAt = Idx;
            return !Observed->Pawn;
        }
    }
    return true;
}

void UAIVisibilityManager::QueueVisibilityChecks()
{
    UWorld* World = GetWorld();
    if (!World || !FreeList)
    {
        return;
    }
    const int32 NumControllers = static_cast<int32>(World->ControllerList.size());
    // A saved index the list no longer reaches restarts at 0, and the saved observer index, which
    // belonged to that controller, is dropped with it.
    const int32 Start = NextControllerIndex >= 0 && NextControllerIndex < NumControllers ? NextControllerIndex : 0;
    int32 FirstObserver = Start == NextControllerIndex ? NextObserverIndex : 0;
    // First pass from the saved position to the end, then from the head up to the wrap point. Each observed
    // controller is visited once a frame, so a frame's work is bounded by the list's size squared.
    for (int32 Pass = 0; Pass < 2; ++Pass)
    {
        // With 5 controllers and Start 3, the first pass visits 3 and 4 and the second 0, 1 and 2.
        const int32 From = Pass == 0 ? Start : 0;
        const int32 To = Pass == 0 ? NumControllers : Start;
        for (int32 Observed = From; Observed < To; ++Observed)
        {
            int32 StoppedAt = 0;
            if (!QueueObserversOf(Observed, FirstObserver, StoppedAt))
            {
                NextControllerIndex = Observed;
                NextObserverIndex = StoppedAt;
                return;
            }
            // The saved observer index applies only to the first controller visited; the others
            // start from their first observer.
            FirstObserver = 0;
        }
    }
    // A resumed controller had only its later observers queued in this round. Starting at it again
    // with observer 0 picks up the earlier ones next frame.
    NextObserverIndex = 0; // NextControllerIndex stays as it was
}

void UAIVisibilityManager::RunLineChecks()
{
    // The limit counts records taken, including those dropped or refused without a trace.
    for (int32 Traced = 0; Traced < MaxTracesPerFrame && PendingList; ++Traced)
    {
        FLineCheckResult* Record = PopPending();
        AVantorAI* Observer = Cast<AVantorAI>(Record->Source);
        APawn* Target = Cast<APawn>(Record->Target);
        if (!IsGone(Record->Source) && !IsGone(Record->Target) && Observer && Target)
        {
            FVector Start;
            FVector End;
            // Frames may have passed since the pair was queued, so the observer is asked again and
            // supplies current end points. A refusal is reported as not visible, without a trace.
            if (!Record->PreTest(*Observer, Target, Start, End))
            {
                Record->bHit = 1;
                if (!Record->bCancelled)
                {
                    Record->ResultCallback(*Observer, Target, false, Record->TraceEnd);
                }
            }
            else if (Observer->World)
            {
                Record->TraceStart = Start;
                Record->TraceEnd = End;
                FCheckResult Hit;
                // A hit means something blocked the line, so visibility is the negation of bHit.
                Record->bHit = Observer->World->SingleLineCheck(Hit, Observer, End, Start, SightTraceFlags) ? 1 : 0;
                if (!Record->bCancelled)
                {
                    Record->ResultCallback(*Observer, Target, !Record->bHit, Record->TraceEnd);
                }
            }
        }
        PushFree(Record);
    }
}

void UAIVisibilityManager::Deliver(FLineCheckResult& Record) const
{
    AVantorAI* Observer = Cast<AVantorAI>(Record.Source);
    if (bDrawDebugLines && Observer && Observer->World)
    {
        // Drawn before the cancel test, so a cancelled record still shows its line.
        Observer->World->DebugLines.push_back({Record.TraceStart, Record.TraceEnd,
                                               Record.bHit ? BlockedLineColor : VisibleLineColor,
                                               DebugLineDepthPriority, 0.0f});
    }
    if (!Record.bCancelled && Observer && !IsGone(Record.Source) && !IsGone(Record.Target))
    {
        Record.ResultCallback(*Observer, Record.Target, !Record.bHit, Record.TraceEnd);
    }
}

void UAIVisibilityManager::DeliverLineCheckResults()
{
    // Link points at the pointer that leads to the current record, so the head and middle records
    // unlink the same way. After a removal it stays put, since it already leads to the next
    // record.
    FLineCheckResult** Link = &InFlightList;
    while (*Link)
    {
        FLineCheckResult* Record = *Link;
        if (!Record->IsReady())
        {
            Link = &Record->Next;
            continue;
        }
        *Link = Record->Next;
        Deliver(*Record);
        PushFree(Record);
    }
}

void UAIVisibilityManager::Reset()
{
    // Pending records can be freed at once. In-flight ones are only marked, and stay listed until
    // DeliverLineCheckResults finds them ready and frees them without a callback.
    while (FLineCheckResult* Record = PopPending())
    {
        PushFree(Record);
    }
    for (FLineCheckResult* Record = InFlightList; Record; Record = Record->Next)
    {
        Record->bCancelled = 1;
    }
    NextControllerIndex = 0;
    NextObserverIndex = 0;
}

void UAIVisibilityManager::NotifyPawnDestroy(APawn* DestroyedPawn)
{
    // A record is affected if the pawn is its target or belongs to the observing controller.
    const auto Involves = [DestroyedPawn](const FLineCheckResult& Record)
    {
        const AController* Source = Cast<AController>(Record.Source);
        return Record.Target == DestroyedPawn || (Source && Source->Pawn == DestroyedPawn);
    };
    for (FLineCheckResult* Record = InFlightList; Record; Record = Record->Next)
    {
        if (!Record->bCancelled && Involves(*Record))
        {
            Record->bCancelled = 1;
        }
    }
    // Kept follows the last surviving record and becomes the new tail: removing C from A, B, C
    // leaves B, and removing all three leaves null.
    FLineCheckResult* Kept = nullptr;
    FLineCheckResult** Link = &PendingList;
    while (*Link)
    {
        FLineCheckResult* Record = *Link;
        if (Involves(*Record))
        {
            *Link = Record->Next;
            PushFree(Record);
            continue;
        }
        Kept = Record;
        Link = &Record->Next;
    }
    PendingTail = Kept;
}

void UAIVisibilityManager::AddReferencedObjects(std::vector<UObject*>& Out) const
{
    for (const FLineCheckResult* Record = PendingList; Record; Record = Record->Next)
    {
        Record->AddReferencedObjects(Out);
    }
}

void UAIVisibilityManager::FreeRecords()
{
    if (bRecordsFreed || IsTemplate())
    {
        return;
    }
    bRecordsFreed = true;
    int32 Leaked = 0;
    while (InFlightList)
    {
        FLineCheckResult* Record = InFlightList;
        InFlightList = Record->Next;
        if (!Record->IsReady())
        {
            ++Leaked; // the physics side may still write to it
            continue;
        }
        delete Record;
    }
    for (FLineCheckResult* List : {FreeList, PendingList})
    {
        while (List)
        {
            FLineCheckResult* Record = List;
            List = Record->Next;
            delete Record;
        }
    }
    FreeList = PendingList = PendingTail = nullptr;
    // The size is the count times a fixed 104, so three leaked records are logged as 312 bytes.
    if (Leaked > 0)
    {
        VLog(NAME_Log,
             "WARNING! GExitPurge:%i AIVisibilityManager was not able to delete %i LineCheckResults because they are "
             "still being referenced by Novodex! (in other words we just leaked %i bytes.)",
             GExitPurge, Leaked, Leaked * LeakedRecordBytes);
    }
}
