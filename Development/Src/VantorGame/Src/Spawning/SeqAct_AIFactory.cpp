/*
 * Runs a sequence action that spawns sets of pawns, follows their deaths and fires outputs for
 * each stage. Activated collects the linked objects, registers with the spawners and resets the
 * counters; Update then advances the work until it returns true, and DeActivated unregisters.
 * bAllSpawned and bAllDead select the phase, first spawning, then waiting for the watch lists to
 * empty. A set counts as finished once SpawnedCount reaches SpawnTotal, so code that wants a set
 * to stop spawning writes that count.
 */
#include "SeqAct_AIFactory.h"

#include "VantorSpawner.h"

#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNWeapon.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

NATIVES(USeqAct_AIFactory, NATIVE(NotifySpawnerDisabled), NATIVE(NotifyCombatEntered), NATIVE(AddPawnToSetWatchList),
        NATIVE(AddPawnToSetWatchListByIndex), NATIVE(CanSpawnAtLocation, static_cast<AActor*>(nullptr)))

USeqAct_AIFactory::USeqAct_AIFactory()
{
    // Links are fired and tested by index, so their order here must agree with the Input and
    // Output constants.
    InputLinks = {{u"Spawn"}, {u"Stop Spawning"}, {u"Kill Pawns"}};
    OutputLinks = {{u"Finished Spawning"}, {u"All Dead"},       {u"Spawners Disabled"}, {u"Spawned"},
                   {u"Death Goal"},        {u"Combat Entered"}, {u"Pawn Died"}};
    // Variable links are looked up by their text, so a label changed here must also change in the
    // calls that name it.
    VariableLinks = {{u"Spawn Points", {}, USeqVar_Object::StaticClass()},
                     {u"Last Spawned", {}, USeqVar_Object::StaticClass()},
                     {u"Num Dead", {}, USeqVar_Int::StaticClass()}};
}

void USeqAct_AIFactory::PopulateLinkedVariableValues()
{
    USequenceAction::PopulateLinkedVariableValues();
    std::vector<UObject*> Objects;
    GetObjectVars(Objects, u"Spawn Points");
    SpawnPoints.Reset();
    for (UObject* Object : Objects)
    {
        SpawnPoints.Add(Cast<AActor>(Object));
    }
}

void USeqAct_AIFactory::Activated()
{
    UWorld* World = GetWorld();
    if (!bDifficultyQueried && World)
    {
        // Walks a copy, because the script event may spawn or destroy actors and so change the
        // world's list.
        for (AActor* Actor : std::vector<AActor*>(World->Actors))
        {
            if (AUVNPlayerController* Player = Cast<AUVNPlayerController>(Actor); Player && !Player->bDeleteMe)
            {
                Player->eventGetCurrentDifficultyLevel(static_cast<uint8>(0));
            }
        }
        bDifficultyQueried = true;
    }
    if (!HasInputImpulse(InputStart) || bStopped)
    {
        return;
    }
    // The sets are gathered first, since registration walks their spawn points and ResetSets uses
    // the totals that linked variables may have replaced.
    GatherSetLinks();
    RegisterWithSpawners(true);
    bAllSpawned = false;
    bAllDead = false;
    bStopped = false;
    NumDead = 0;
    NumDeadReported = 0;
    TetherIndex = 0;
    ResetSets();
}

void USeqAct_AIFactory::GatherSetLinks()
{
    for (int32 SetIndex = 0; SetIndex < SpawnSets.Num(); ++SetIndex)
    {
        FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
        // Link names count from 1: the set at index 0 reads "Set 1 [Spawn Points]".
        const FString Prefix = FormatText("Set %d [", SetIndex + 1);
        std::vector<UObject*> Objects;
        GetObjectVars(Objects, Prefix + u"Spawn Points]");
        for (UObject* Object : Objects)
        {
            Set.SetSpawnPoints.Add(Cast<AActor>(Object));
        }
        Objects.clear();
        GetObjectVars(Objects, Prefix + u"Spawn Destinations]");
        for (UObject* Object : Objects)
        {
            Set.SpawnDestinations.Add(Cast<AVantorSpawnerDestination>(Object));
        }
        const int32 NumDescs = Set.VarLinkDescs.Num();
        // The last two link descriptions are taken by position, the alive limit first and the
        // spawn total second.
        if (NumDescs >= 2)
        {
            SumLinkedInts(Set.VarLinkDescs[NumDescs - 2], Set.MaxAlive);
            SumLinkedInts(Set.VarLinkDescs[NumDescs - 1], Set.SpawnTotal);
        }
        Set.SpawnTimer = Set.InitialDelay;
    }
}

void USeqAct_AIFactory::SumLinkedInts(const FString& LinkDesc, int32& InOutValue) const
{
    std::vector<USeqVar_Int*> Ints;
    GetIntVars(Ints, LinkDesc);
    // With nothing linked the set keeps its own value. Linked integers replace it with their sum,
    // so 3 and 4 give 7.
    if (Ints.empty())
    {
        return;
    }
    int32 Sum = 0;
    for (const USeqVar_Int* Int : Ints)
    {
        Sum += Int->IntValue;
    }
    InOutValue = Sum;
}

void USeqAct_AIFactory::RegisterWithSpawners(bool bRegister)
{
    // A spawner's handler may change the lists; walk copies.
    std::vector<AActor*> Points(SpawnPoints.begin(), SpawnPoints.end());
    for (const FAIFactorySpawnSet& Set : SpawnSets)
    {
        Points.insert(Points.end(), Set.SetSpawnPoints.begin(), Set.SetSpawnPoints.end());
    }
    for (AActor* Point : Points)
    {
        if (AVantorSpawner* Spawner = Cast<AVantorSpawner>(Point))
        {
            if (bRegister)
            {
                Spawner->eventRegisterFactory(this);
            }
            else
            {
                Spawner->eventUnRegisterFactory(this);
            }
        }
    }
}

void USeqAct_AIFactory::ResetSets()
{
    const bool bSeveralPlayers = CountPlayerControllers() > 1;
    for (FAIFactorySpawnSet& Set : SpawnSets)
    {
        Set.SpawnTimer = Set.InitialDelay;
        Set.PendingSetup.Reset();
        Set.WatchedPawns.Reset();
        // A limit of zero or less means no separate limit: with a SpawnTotal of 10, up to 10 may
        // be alive.
        if (Set.MaxAlive <= 0)
        {
            Set.MaxAlive = Set.SpawnTotal;
        }
        // With several players, a single-player set starts out as fully spawned, so it neither
        // spawns nor holds back the "Finished Spawning" output.
        Set.SpawnedCount = Set.bSinglePlayerOnly && bSeveralPlayers ? Set.SpawnTotal : 0;
    }
}

int32 USeqAct_AIFactory::CountPlayerControllers() const
{
    UWorld* World = const_cast<USeqAct_AIFactory*>(this)->GetWorld();
    if (!World)
    {
        return 0;
    }
    int32 Count = 0;
    for (const AActor* Actor : World->Actors)
    {
        Count += (Actor && !Actor->bDeleteMe && Actor->IsA<AUVNPlayerController>()) ? 1 : 0;
    }
    return Count;
}

bool USeqAct_AIFactory::Update(float DeltaTime)
{
    if (HasInputImpulse(InputStart) && !bStopped)
    {
        bCombatEnteredFired = false;
        FindUniquePawns();
    }
    if (HasInputImpulse(InputStop))
    {
        bStopped = true;
    }
    // Killing comes before CheckDeaths so that these deaths can be counted in the same update.
    if (HasInputImpulse(InputKillAll))
    {
        KillAll();
        bStopped = true;
    }
    CheckDeaths();
    // Fires once per death, so three deaths in one update give three activations. This must
    // precede CheckDeathGoal, which may zero both counters and would drop deaths not yet reported.
    while (NumDeadReported < NumDead)
    {
        ActivateOutputLink(OutputPawnDied);
        ++NumDeadReported;
    }
    CheckDeathGoal();
    if (bAllSpawned && !bAllDead)
    {
        UpdateAllDead();
    }
    else
    {
        UpdateAllSpawned(DeltaTime);
    }
    return bAllSpawned && bAllDead;
}

void USeqAct_AIFactory::CheckDeathGoal()
{
    // A goal of zero or less switches the count-based goal off.
    if (bDeathGoalFired || DeathGoal <= 0 || NumDead < DeathGoal)
    {
        return;
    }
    std::vector<USeqVar_Int*> Ints;
    GetIntVars(Ints, u"Num Dead");
    for (USeqVar_Int* Int : Ints)
    {
        Int->IntValue = NumDead;
    }
    // Deaths beyond the goal are not carried over: with a goal of 5 and 6 dead, the linked
    // variables receive 6 and the next round starts from 0.
    if (bRepeatDeathGoal)
    {
        NumDead = 0;
        NumDeadReported = 0;
    }
    else
    {
        bDeathGoalFired = true;
    }
    if (!bSuppressDoneOutputs)
    {
        ActivateOutputLink(OutputDeathGoal);
    }
}

void USeqAct_AIFactory::UpdateAllDead()
{
    // Death is judged by empty watch lists alone, so a set that never had a watched pawn counts as
    // dead, and so does a factory without sets.
    bAllDead = std::all_of(SpawnSets.begin(), SpawnSets.end(),
                           [](const FAIFactorySpawnSet& Set) { return Set.WatchedPawns.IsEmpty(); });
    if (!bAllDead || bSuppressDoneOutputs)
    {
        return;
    }
    ActivateOutputLink(OutputAllDead);
    // A one-time goal that was not reached is still reported when everyone is dead, for example a
    // goal of 10 with only 8 pawns spawned.
    if (!bDeathGoalFired && !bRepeatDeathGoal)
    {
        bDeathGoalFired = true;
        ActivateOutputLink(OutputDeathGoal);
    }
}

void USeqAct_AIFactory::UpdateAllSpawned(float DeltaTime)
{
    // Stays true when the factory is stopped, which ends the spawning phase and lets the next
    // update wait for the remaining pawns to die.
    bAllSpawned = true;
    if (!bStopped)
    {
        SpawnTick(DeltaTime);
        for (FAIFactorySpawnSet& Set : SpawnSets)
        {
            if (Set.SpawnedCount < Set.SpawnTotal)
            {
                bAllSpawned = false;
            }
            // A ResumeAliveCount of zero or more turns on waiting for deaths once the set has
            // filled up to MaxAlive; a negative one leaves it off.
            if (Set.ResumeAliveCount >= 0 && Set.WatchedPawns.Num() == Set.MaxAlive)
            {
                Set.bWaitingForDeaths = true;
            }
            if (!bAllSpawned)
            {
                break;
            }
        }
    }
    if (bAllSpawned)
    {
        ActivateOutputLink(OutputAllSpawned);
    }
}

void USeqAct_AIFactory::KillAll()
{
    for (int32 SetIndex = 0; SetIndex < SpawnSets.Num(); ++SetIndex)
    {
        // Script's death handlers may change the watch list; walk a copy.
        const TArray<APawn*> Watched = SpawnSets[SetIndex].WatchedPawns;
        for (APawn* Pawn : Watched)
        {
            if (!Pawn || Pawn->bDeleteMe || Pawn->Health <= 0)
            {
                continue;
            }
            // Read before the death events, which may detach the controller from the pawn.
            AController* Controller = Pawn->Controller;
            if (AUVNPawn* GamePawn = Cast<AUVNPawn>(Pawn))
            {
                GamePawn->eventScriptedDeath();
            }
            else if (AUVNVehicle* Vehicle = Cast<AUVNVehicle>(Pawn))
            {
                Vehicle->eventVehicleScriptedDeath();
            }
            else
            {
                Pawn->Destroy();
            }
            // Only AI controllers are destroyed with their pawn; a player's controller must
            // outlive it.
            if (Cast<AVantorAI>(Controller))
            {
                Controller->Destroy();
            }
        }
    }
}

void USeqAct_AIFactory::NotifyCombatEntered()
{
    if (!bActive || bCombatEnteredFired)
    {
        return;
    }
    // Set before the output fires, and cleared by Update on a new "Spawn" impulse, so the output
    // fires once per start.
    bCombatEnteredFired = true;
    ActivateOutputLink(OutputCombatEntered);
}

void USeqAct_AIFactory::AddPawnToSetWatchList(FAIFactorySpawnSet& Set, APawn* NewPawn)
{
    if (NewPawn)
    {
        Set.WatchedPawns.Add(NewPawn);
    }
}

void USeqAct_AIFactory::AddPawnToSetWatchListByIndex(int32 SetIndex, APawn* NewPawn)
{
    if (NewPawn && SpawnSets.IsValidIndex(SetIndex))
    {
        AddPawnToSetWatchList(SpawnSets[SetIndex], NewPawn);
    }
}

void USeqAct_AIFactory::NotifySpawnerDisabled(AVantorSpawner* Spawner)
{
    if (!bActive)
    {
        return;
    }
    // A point that is not a spawner never counts as disabled, so a single plain actor among the
    // spawn points keeps the factory running.
    const auto IsDisabledSpawner = [](const AActor* Point)
    {
        const AVantorSpawner* Other = Cast<AVantorSpawner>(Point);
        return Other && !Other->bSpawnEnabled;
    };
    for (AActor* Point : SpawnPoints)
    {
        if (Point != Spawner && !IsDisabledSpawner(Point))
        {
            return;
        }
    }
    for (const FAIFactorySpawnSet& Set : SpawnSets)
    {
        if (!std::all_of(Set.SetSpawnPoints.begin(), Set.SetSpawnPoints.end(), IsDisabledSpawner))
        {
            return;
        }
    }
    int32 NotSpawned = 0;
    for (FAIFactorySpawnSet& Set : SpawnSets)
    {
        // The shortfall must be summed before the next line overwrites SpawnedCount. With a total
        // of 10, 4 spawned and 1 in PendingSetup, it reports 6 and sets the count to 9, which
        // keeps the set unfinished for now.
        NotSpawned += Set.SpawnTotal - Set.SpawnedCount;
        Set.SpawnedCount = Set.SpawnTotal - Set.PendingSetup.Num();
    }
    UWorld* World = GetWorld();
    if (AUVNGame* Game = World && World->WorldInfo ? Cast<AUVNGame>(World->WorldInfo->Game) : nullptr)
    {
        Game->eventAIFactoryDisabled(this, NotSpawned);
    }
    ActivateOutputLink(OutputSpawnersDisabled);
}

void USeqAct_AIFactory::DeActivated()
{
    // Unregisters from the same points that Activated registered with, so this relies on the point
    // lists still being filled.
    RegisterWithSpawners(false);
    USequenceAction::DeActivated();
}
