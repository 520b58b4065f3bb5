// The AI factory's spawning: pending set-up, deferred spawners, the spawn loop, point picking, the spawn of one
// pawn with its controller, unique pawns and the death check. Script's handlers may destroy actors or change
// the sets while these walk them, so a set is looked up by index again after every event, and lists are walked
// as copies.
#include "SeqAct_AIFactory.h"
#include "VantorSpawner.h"

#include "Development/Src/VantorGame/Src/AI/Turret.h"
#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Core/Localization.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/OnScreenMessages.h"
#include "Platform/Core/Random.h"
#include "Platform/World/World.h"

#include <cmath>
#include <utility>

namespace
{
std::vector<AUVNPlayerController*> PlayerControllers(const UWorld& World)
{
    std::vector<AUVNPlayerController*> Players;
    for (AActor* Actor : World.Actors)
    {
        if (AUVNPlayerController* Player = Cast<AUVNPlayerController>(Actor); Player && !Player->bDeleteMe)
        {
            Players.push_back(Player);
        }
    }
    return Players;
}

FString NameOf(const UObject* Object)
{
    return Object ? Object->GetName() : FString(u"NULL");
}
} // namespace

FVector USeqAct_AIFactory::PawnExtent(const FAIFactorySpawnSet& Set) const
{
    const AActor* Defaults = Set.PawnClass ? Cast<AActor>(Set.PawnClass->GetDefaultObject()) : nullptr;
    return Defaults ? Defaults->CollisionComponent.Extent() : FVector();
}

void USeqAct_AIFactory::SpawnTick(float DeltaTime)
{
    SharedPointCursor = 0;
    for (int32 SetIndex = 0; SetIndex < SpawnSets.Num(); ++SetIndex)
    {
        SetUpPendingPawns(SetIndex);
        SpawnFromDeferredSpawners(SetIndex);
        SpawnNewPawns(SetIndex, DeltaTime);
    }
}

void USeqAct_AIFactory::SetUpPendingPawns(int32 SetIndex)
{
    const TArray<APawn*> Pending = SpawnSets[SetIndex].PendingSetup;
    for (APawn* Pawn : Pending)
    {
        if (!SpawnSets.IsValidIndex(SetIndex))
        {
            return;
        }
        const int32 Found = SpawnSets[SetIndex].PendingSetup.Find(Pawn);
        if (Found == INDEX_NONE)
        {
            continue;
        }
        if (!Pawn || Pawn->bDeleteMe)
        {
            VLog(NAME_Log, "%s clearing null entry", GetName());
            SpawnSets[SetIndex].PendingSetup.RemoveAt(Found);
            continue;
        }
        const AUVNPawn* GamePawn = Cast<AUVNPawn>(Pawn);
        if (GamePawn && GamePawn->bNotReadyForFactorySetup)
        {
            continue;
        }
        SetUpPawn(SetIndex, Pawn);
    }
}

void USeqAct_AIFactory::ConfigureAI(int32 SetIndex, AVantorAI& AI)
{
    if (CombatMood != 0)
    {
        AI.eventSetCombatMood(CombatMood, static_cast<APawn*>(nullptr));
    }
    if (PerceptionMood != 0)
    {
        AI.eventSetPerceptionMood(PerceptionMood, -1.0f);
    }
    if (!TetherActors.IsEmpty())
    {
        if (TetherSelectMode == 1)
        {
            TetherIndex = appRand() % TetherActors.Num();
        }
        if (TetherActors.IsValidIndex(TetherIndex))
        {
            AI.eventSpawnerSetTether(TetherActors[TetherIndex], bTetherFlag);
        }
        if (TetherSelectMode == 0 && !TetherActors.IsEmpty())
        {
            TetherIndex = (TetherIndex + 1) % TetherActors.Num();
        }
    }
    if (SpawnSets.IsValidIndex(SetIndex) && SpawnSets[SetIndex].bAutoAcquireEnemy)
    {
        AI.eventAutoAcquireEnemy();
    }
    if (SpawnSets.IsValidIndex(SetIndex) && SpawnSets[SetIndex].bAutoNotifyEnemy)
    {
        AI.eventAutoNotifyEnemy();
    }
}

void USeqAct_AIFactory::SetUpPawn(int32 SetIndex, APawn* Pawn)
{
    if (AVantorAI* AI = Cast<AVantorAI>(Pawn->Controller))
    {
        ConfigureAI(SetIndex, *AI);
    }
    if (!SpawnSets.IsValidIndex(SetIndex))
    {
        return;
    }
    FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
    WriteObjectVars(u"Last Spawned", Pawn);
    const int32 NumSpawnLinks = Set.VarLinkDescs.Num() - NumSetLinksAfterSpawns;
    if (Set.SpawnedCount >= 0 && Set.SpawnedCount < NumSpawnLinks)
    {
        WriteObjectVars(Set.VarLinkDescs[Set.SpawnedCount], Pawn);
    }
    else
    {
        VLog(NAME_Warning, "Invalid index into VarLinkDescs, %d/%d, %s", Set.SpawnedCount, NumSpawnLinks, GetName());
    }
    for (const FSeqVarLink& Link : VariableLinks)
    {
        if (Link.ExpectedType != USeqVar_ObjectList::StaticClass())
        {
            continue;
        }
        for (USequenceVariable* Variable : Link.LinkedVariables)
        {
            if (USeqVar_ObjectList* List = Cast<USeqVar_ObjectList>(Variable))
            {
                List->ObjList.push_back(Pawn);
            }
        }
    }
    if (Set.SpawnedCount >= 0 && Set.SpawnedCount < Set.SpawnOutputNames.Num())
    {
        const FString& OutputName = Set.SpawnOutputNames[Set.SpawnedCount];
        for (int32 OutIndex = 0; OutIndex < static_cast<int32>(OutputLinks.size()); ++OutIndex)
        {
            if (OutputLinks[static_cast<std::size_t>(OutIndex)].LinkDesc.EqualsIgnoreCase(OutputName.View()))
            {
                ActivateOutputLink(OutIndex);
            }
        }
    }
    OutputLinks[OutputPawnSetUp].bHasImpulse = true;
    ++Set.SpawnedCount;
    Set.PendingSetup.RemoveItem(Pawn);
}

void USeqAct_AIFactory::WriteObjectVars(const FString& LinkDesc, UObject* Object)
{
    for (const FSeqVarLink& Link : VariableLinks)
    {
        if (!Link.LinkDesc.EqualsIgnoreCase(LinkDesc.View()))
        {
            continue;
        }
        for (USequenceVariable* Variable : Link.LinkedVariables)
        {
            if (USeqVar_Object* ObjectVar = Cast<USeqVar_Object>(Variable))
            {
                ObjectVar->ObjValue = Object;
            }
        }
    }
}

void USeqAct_AIFactory::SpawnFromDeferredSpawners(int32 SetIndex)
{
    const TArray<AActor*> Deferred = SpawnSets[SetIndex].DeferredSpawners;
    for (AActor* Point : Deferred)
    {
        AVantorSpawner* Spawner = Cast<AVantorSpawner>(Point);
        int32 Slot = -1;
        FVector Location;
        FRotator Rotation;
        const bool bNow = Spawner && !Spawner->bDeleteMe && Spawner->eventWantsSpawnNow(Slot, Location, Rotation);
        if (!SpawnSets.IsValidIndex(SetIndex))
        {
            return;
        }
        if (!Spawner || Spawner->bDeleteMe)
        {
            SpawnSets[SetIndex].DeferredSpawners.RemoveItem(Point);
            continue;
        }
        if (bNow)
        {
            SpawnPawn(SetIndex, Spawner, Location, Rotation, Slot);
            if (SpawnSets.IsValidIndex(SetIndex))
            {
                SpawnSets[SetIndex].DeferredSpawners.RemoveItem(Point);
            }
        }
    }
}

bool USeqAct_AIFactory::MaySpawnMore(int32 SetIndex, bool bCountDeferred) const
{
    if (!SpawnSets.IsValidIndex(SetIndex))
    {
        return false;
    }
    const FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
    const int32 Deferred = Set.DeferredSpawners.Num();
    const int32 Queued = Set.PendingSetup.Num() + Set.SpawnedCount + (bCountDeferred ? Deferred : 0);
    return Queued < Set.SpawnTotal && Set.WatchedPawns.Num() + Deferred < Set.MaxAlive;
}

void USeqAct_AIFactory::SpawnNewPawns(int32 SetIndex, float DeltaTime)
{
    if (!MaySpawnMore(SetIndex, false) || SpawnSets[SetIndex].bWaitingForDeaths)
    {
        return;
    }
    if (SpawnSets[SetIndex].SpawnTimer > 0.0f)
    {
        SpawnSets[SetIndex].SpawnTimer -= DeltaTime;
        return;
    }
    int32 SetCursor = 0;
    for (int32 Spawned = 0; Spawned < MaxSpawnsPerSetPerTick && SpawnSets.IsValidIndex(SetIndex) &&
                            SpawnSets[SetIndex].SpawnTimer <= 0.0f && MaySpawnMore(SetIndex, true);
         ++Spawned)
    {
        FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
        if (!Set.ControllerClass || !Set.PawnClass)
        {
            const bool bNoController = !Set.ControllerClass;
            ShowDebugMessage(bNoController ? 0 : 1,
                             bNoController
                                 ? "ControllerClass is missing for AI Factory in level (%s). Please resave level."
                                 : "PawnClass is missing for AI Factory in level (%s). Please resave level.");
            return;
        }
        const bool bOwnPoints = !Set.SetSpawnPoints.IsEmpty();
        int32 Slot = -1;
        FVector Location;
        FRotator Rotation;
        AActor* Point =
            bOwnPoints
                ? PickSpawnPoint(SetCursor, SetIndex, PawnExtent(Set), false, Slot, Location, Rotation)
                : PickSpawnPoint(SharedPointCursor, INDEX_NONE, PawnExtent(Set), false, Slot, Location, Rotation);
        if (!SpawnSets.IsValidIndex(SetIndex))
        {
            return;
        }
        if (!Point)
        {
            SpawnSets[SetIndex].SpawnTimer = NoPointRetryDelay;
            return;
        }
        if (!SpawnAtPoint(SetIndex, Point, Location, Rotation, Slot))
        {
            return;
        }
        if (SpawnSets.IsValidIndex(SetIndex) && SpawnSets[SetIndex].SpawnDelayMax > 0.0f)
        {
            FAIFactorySpawnSet& Timed = SpawnSets[SetIndex];
            Timed.SpawnTimer = (Timed.SpawnDelayMax - Timed.SpawnDelayMin) * appRandUnit() + Timed.SpawnDelayMin;
        }
    }
}

bool USeqAct_AIFactory::SpawnAtPoint(int32 SetIndex, AActor* Point, const FVector& Location, const FRotator& Rotation,
                                     int32 Slot)
{
    FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
    const bool bUnique = SpawnInfo.IsValidIndex(Set.AIType) && SpawnInfo[Set.AIType].bUnique;
    if (APawn* Existing = bUnique ? FindExistingPawn(Set.PawnClass) : nullptr)
    {
        Set.PendingSetup.Add(Existing);
        Set.WatchedPawns.Add(Existing);
        return true;
    }
    if (AVantorSpawner* Spawner = Cast<AVantorSpawner>(Point); Spawner && Spawner->bDeferSpawn)
    {
        Set.DeferredSpawners.Add(Spawner);
        ++Spawner->PendingSpawnCount;
        return true;
    }
    return SpawnPawn(SetIndex, Point, Location, Rotation, Slot);
}

AActor* USeqAct_AIFactory::PickSpawnPoint(int32& Cursor, int32 SetIndex, const FVector& Extent, bool bSkipChecks,
                                          int32& OutSlot, FVector& OutLocation, FRotator& OutRotation)
{
    TArray<AActor*>& Points = SetIndex == INDEX_NONE ? SpawnPoints : SpawnSets[SetIndex].SetSpawnPoints;
    if (Cursor >= Points.Num())
    {
        Cursor = 0;
    }
    if (Cursor == 0 && bNoPointShuffle == 0)
    {
        for (int32 Idx = 0; Idx + 1 < Points.Num(); ++Idx)
        {
            const int32 Offset = appRand() % (Points.Num() - Idx);
            std::swap(Points[Idx], Points[Idx + Offset]);
        }
    }
    // The walk raises events; it reads a copy of the list.
    const TArray<AActor*> Candidates = Points;
    AActor* Picked = nullptr;
    while (!Picked && Cursor < Candidates.Num())
    {
        AActor* Point = Candidates[Cursor++];
        if (!Point || Point->bDeleteMe)
        {
            continue;
        }
        if (AVantorSpawner* Spawner = Cast<AVantorSpawner>(Point))
        {
            int32 Slot = OutSlot;
            if (Spawner->eventGetSpawnSlot(Slot, OutLocation, OutRotation))
            {
                OutSlot = Slot;
                Picked = Spawner;
            }
        }
        else if (ATurret* Turret = Cast<ATurret>(Point))
        {
            OutLocation = Turret->eventGetEntryLocation();
            OutRotation = Turret->Rotation;
            Picked = Turret;
        }
        else
        {
            FVector Location = Point->Location;
            if (bSkipChecks || CanSpawnAtLocation(Location, Extent, Point))
            {
                OutLocation = Location;
                OutRotation = Point->Rotation;
                Picked = Point;
            }
        }
    }
    KismetLog("-- picked spawn point: %s", NameOf(Picked));
    return Picked;
}

bool USeqAct_AIFactory::CanSpawnAtLocation(FVector& InOutLocation, const FVector& Extent, AActor* SpawnPoint)
{
    UWorld* World = GetWorld();
    if (!World || !InOutLocation.IsFinite())
    {
        return false;
    }
    // Level, movers, volumes and pawns.
    if (World->PointCheck(InOutLocation, Extent, PawnOverlapTraceFlags))
    {
        return false;
    }
    if (bAvoidPlayerView)
    {
        for (AUVNPlayerController* Player : PlayerControllers(*World))
        {
            FCheckResult Hit;
            if (Player->Pawn &&
                !World->SingleLineCheck(Hit, Player->Pawn, InOutLocation, Player->Pawn->Location, PlayerViewTraceFlags))
            {
                return false;
            }
        }
    }
    // Drop the location to the ground, along the point's up axis (straight up here).
    (void)SpawnPoint;
    const FVector Up(0.0f, 0.0f, 1.0f);
    FCheckResult Hit;
    if (World->SingleLineCheck(Hit, nullptr, InOutLocation - Up * (2.0f * Extent.Z), InOutLocation, TRACE_World,
                               FVector(Extent.X, Extent.Y, 1.0f)))
    {
        InOutLocation = Hit.Location + Up * Extent.Z;
    }
    return true;
}
