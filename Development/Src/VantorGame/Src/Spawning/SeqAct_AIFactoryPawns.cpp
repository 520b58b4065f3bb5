// The AI factory's pawns: the spawn of one pawn with its controller, unique pawns found in the level and the
// death check of the watched pawns.
#include "SeqAct_AIFactory.h"
#include "VantorSpawner.h"

#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Core/Localization.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/OnScreenMessages.h"
#include "Platform/World/World.h"

#include <cmath>

namespace
{
// Creates a pawn with its controller for a set, lets unique sets adopt a pawn already in the
// level, and notices when watched pawns die. New and adopted pawns alike are queued for setup and
// watched by their set; CheckDeaths later drops the dead from that list, counts them and may end
// the set's wait. Events raised along the way can change SpawnSets, so values are copied
// beforehand or the set index is checked again afterwards.
AUVNGame* GameOf(UWorld* World)
{
    return World && World->WorldInfo ? Cast<AUVNGame>(World->WorldInfo->Game) : nullptr;
}
} // namespace

// Answers false only if no pawn came into being. Once it exists the answer is true, even if its
// controller fails to spawn or its set disappears.
bool USeqAct_AIFactory::SpawnPawn(int32 SetIndex, AActor* Point, const FVector& Location, const FRotator& Rotation,
                                  int32 Slot)
{
    UWorld* World = GetWorld();
    FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
    APawn* NewPawn = World ? Cast<APawn>(World->SpawnActor(Set.PawnClass, Location, Rotation)) : nullptr;
    if (!NewPawn)
    {
        return false;
    }
    KismetLog("-- spawned %s at %s", NewPawn->GetName(), Point ? Point->GetName() : FString(u"NULL"));
    Set.PendingSetup.Add(NewPawn);
    if (Set.PawnTag != NAME_None)
    {
        NewPawn->Tag = Set.PawnTag;
    }
    // A pawn that already has a controller after its spawn keeps it and skips the set's team, name
    // and squad settings.
    if (!NewPawn->Controller)
    {
        ConfigureController(SetIndex, *NewPawn);
    }
    AUVNPawn* GamePawn = Cast<AUVNPawn>(NewPawn);
    if (GamePawn)
    {
        GamePawn->eventAI_AddDefaultSkill();
    }
    // The set may be gone after the events above; the pawn still counts as spawned, but there is
    // no set left to watch it.
    if (!SpawnSets.IsValidIndex(SetIndex))
    {
        return true;
    }
    AddPawnToSetWatchList(SpawnSets[SetIndex], NewPawn);
    // The spawner is told only about an AUVNPawn. In the other cases the pawn is anchored to the
    // point if that is a navigation point.
    if (AVantorSpawner* Spawner = Cast<AVantorSpawner>(Point); Spawner && GamePawn)
    {
        Spawner->eventHandleSpawn(NewPawn, Slot);
    }
    else if (ANavigationPoint* Nav = Cast<ANavigationPoint>(Point))
    {
        NewPawn->Anchor = Nav;
    }
    if (GamePawn)
    {
        GamePawn->eventPostAIFactorySpawned(this, SetIndex);
    }
    if (SpawnSets.IsValidIndex(SetIndex) && !SpawnSets[SetIndex].DebugText.IsEmpty())
    {
        const FString Text = SpawnSets[SetIndex].DebugText;
        // The loop runs over a copy of the actor list, and the text is copied too, so an event
        // that changes either does not disturb it.
        for (AActor* Actor : std::vector<AActor*>(World->Actors))
        {
            if (AUVNPlayerController* Player = Cast<AUVNPlayerController>(Actor); Player && !Player->bDeleteMe)
            {
                Player->eventAddDebugText(Text, static_cast<AActor*>(NewPawn), -1.0f, FVector());
            }
        }
    }
    return true;
}

void USeqAct_AIFactory::ConfigureController(int32 SetIndex, APawn& NewPawn)
{
    UWorld* World = GetWorld();
    // What the set says, read now: the script events below may add sets and so move them.
    const FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
    UClass* const ControllerClass = Set.ControllerClass;
    // The highest team flag wins: with bTeam1 and bTeam2 both set the team is 2. With none set it
    // is INDEX_NONE, and the spawn-info row decides below.
    const int32 Team = Set.bTeam2 ? 2 : Set.bTeam1 ? 1 : Set.bTeam0 ? 0 : INDEX_NONE;
    const int32 AIType = Set.AIType;
    const FString AIName = Localize(u"AI_Names", Set.AIName.ToString(), u"VantorGame");
    const FName SquadName = Set.SquadName;
    const bool bSquadNameFlag = Set.bSquadNameFlag;

    AController* Controller = Cast<AController>(World->SpawnActor(ControllerClass, NewPawn.Location, NewPawn.Rotation));
    // The pawn stays in the level without a controller, and SpawnPawn goes on to watch it.
    if (!Controller)
    {
        return;
    }
    AVantorAI* AI = Cast<AVantorAI>(Controller);
    // The row is needed only when no team flag is set, so an explicit team works even with an AI
    // type out of range.
    if (Team == INDEX_NONE && !SpawnInfo.IsValidIndex(AIType))
    {
        VLog(NAME_Log, "USeqAct_AIFactory::UpdateSpawnSets, Set.AIType >= SpawnInfo.Num()!! cannot call "
                       "NewController->EventSetTeam()");
    }
    else
    {
        Controller->eventSetTeam(Team != INDEX_NONE ? Team : SpawnInfo[AIType].Team);
    }
    // Team and AI info are set before the controller possesses the pawn; the squad name follows
    // after.
    if (AUVNGameBase* Game = World->WorldInfo ? Cast<AUVNGameBase>(World->WorldInfo->Game) : nullptr; AI && Game)
    {
        AI->eventInitialize(Game->eventGetAIInfo(AIName, FString()));
    }
    Controller->RaisePossess(&NewPawn, false);
    if (Controller->PlayerReplicationInfo)
    {
        Controller->PlayerReplicationInfo->PlayerName = AIName;
    }
    if (AI)
    {
        AI->MyAIFactory = this;
        AI->eventSetSquadName(SquadName, bSquadNameFlag);
    }
}

// Takes the first actor of the class, or of a class derived from it, that is not marked for
// deletion; null if there is none.
APawn* USeqAct_AIFactory::FindExistingPawn(UClass* PawnClass) const
{
    UWorld* World = const_cast<USeqAct_AIFactory*>(this)->GetWorld();
    if (!World || !PawnClass)
    {
        return nullptr;
    }
    for (AActor* Actor : World->Actors)
    {
        if (Actor && !Actor->bDeleteMe && Actor->IsA(PawnClass))
        {
            return Actor->GetAPawn();
        }
    }
    return nullptr;
}

// Sets whose row is not unique are passed over. A unique set that finds no pawn or no point is
// left as it was.
void USeqAct_AIFactory::FindUniquePawns()
{
    for (int32 SetIndex = 0; SetIndex < SpawnSets.Num(); ++SetIndex)
    {
        const FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
        if (!SpawnInfo.IsValidIndex(Set.AIType))
        {
            VLog(NAME_Log, "USeqAct_AIFactory Set.AIType >= SpawnInfo.Num() - Abort!!!");
            continue;
        }
        if (!SpawnInfo[Set.AIType].bUnique)
        {
            continue;
        }
        if (!Set.PawnClass)
        {
            VLog(NAME_Warning, "Invalid pawn class for AI Factory %s, MAP NEEDS TO BE UPDATED AND RESAVED Idx:%i",
                 GetName(), SetIndex);
            continue;
        }
        VLog(NAME_Log, "trying to find existing pawn for unique set class %s", Set.PawnClass->GetName());
        APawn* Existing = FindExistingPawn(Set.PawnClass);
        if (!Existing)
        {
            continue;
        }
        VLog(NAME_Log, "- found %s", Existing->GetName());
        // A local cursor starts each search at 0 and leaves SharedPointCursor where it was.
        int32 Cursor = 0;
        int32 Slot = -1;
        FVector Location;
        FRotator Rotation;
        const bool bOwnPoints = !Set.SetSpawnPoints.IsEmpty();
        AActor* Point = PickSpawnPoint(Cursor, bOwnPoints ? SetIndex : INDEX_NONE,
                                       Existing->CollisionComponent.Extent(), true, Slot, Location, Rotation);
        if (!Point)
        {
            VLog(NAME_Warning, "Failed to find spawn location for %s", Existing->GetName());
            continue;
        }
        // RelocateUniquePawn indexes SpawnSets without a check, so the index is tested again after
        // the pick.
        if (SpawnSets.IsValidIndex(SetIndex))
        {
            RelocateUniquePawn(SetIndex, *Existing, Point, Location, Rotation);
        }
    }
}

void USeqAct_AIFactory::RelocateUniquePawn(int32 SetIndex, APawn& Pawn, AActor* Point, const FVector& Location,
                                           const FRotator& Rotation)
{
    const FVector Offset = Location - Pawn.Location;
    // Either limit makes the pawn far, and a limit of 0 switches its test off. With
    // TeleportDistance2D at 1000, an offset of 600 by 800 is exactly 1000 and not far, while 600
    // by 900 is about 1082 and far.
    const bool bFar = (TeleportDistance2D > 0.0f && Offset.Size2D() > TeleportDistance2D) ||
                      (TeleportHeight > 0.0f && std::fabs(Offset.Z) > TeleportHeight);
    const FName SquadName = SpawnSets[SetIndex].SquadName;
    const bool bSquadNameFlag = SpawnSets[SetIndex].bSquadNameFlag;
    // An AI gets the squad name at any distance; the tether is set only when it is near enough not
    // to teleport.
    if (AVantorAI* AI = Cast<AVantorAI>(Pawn.Controller))
    {
        AI->eventSetSquadName(SquadName, bSquadNameFlag);
        if (bFar)
        {
            AI->eventTeleportToLocation(Location, Rotation, true, true);
        }
        else if (bTetherOnArrival)
        {
            AI->eventSpawnerSetTether(Point, false);
        }
    }
    else if (bFar)
    {
        AUVNPlayerController* Player = Cast<AUVNPlayerController>(Pawn.Controller);
        ANavigationPoint* Nav = Cast<ANavigationPoint>(Point);
        // The pawn is placed directly unless a player controller, a navigation point and a
        // successful spot search come together, so a pawn without a controller is moved too.
        if (!(Player && Nav && Player->eventFindAvailableTeleportSpot(&Pawn, Nav, true)))
        {
            Pawn.Location = Location;
            Pawn.Rotation = Rotation;
        }
    }
    // Near or far, the pawn joins the set, so its death counts like that of a spawned one.
    if (SpawnSets.IsValidIndex(SetIndex))
    {
        SpawnSets[SetIndex].PendingSetup.Add(&Pawn);
        SpawnSets[SetIndex].WatchedPawns.Add(&Pawn);
    }
}

void USeqAct_AIFactory::CheckDeaths()
{
    AUVNGame* Game = GameOf(GetWorld());
    for (int32 SetIndex = 0; SetIndex < SpawnSets.Num(); ++SetIndex)
    {
        // The index moves on only past a living pawn, since a removal slides the next one into its
        // place. Set and count are read afresh each round because the death event may change them.
        for (int32 Idx = 0; SpawnSets.IsValidIndex(SetIndex) && Idx < SpawnSets[SetIndex].WatchedPawns.Num();)
        {
            APawn* Pawn = SpawnSets[SetIndex].WatchedPawns[Idx];
            // The stand-in's pawns keep no separate time stamp for this test; their death flag counts at once.
            const bool bDead =
                !Pawn || Pawn->bDeleteMe || Pawn->bPlayedDeath || (!Cast<AUVNPawn>(Pawn) && Pawn->Health <= 0);
            if (!bDead)
            {
                ++Idx;
                continue;
            }
            FAIFactorySpawnSet& Set = SpawnSets[SetIndex];
            Set.WatchedPawns.RemoveAt(Idx);
            ++NumDead;
            // The pawn is already off the list here. With ResumeAliveCount 1 and three watched,
            // the first death leaves 2 and the wait stays; the second leaves 1 and ends it. At -1
            // this is never true.
            if (Set.ResumeAliveCount >= Set.WatchedPawns.Num())
            {
                Set.bWaitingForDeaths = false;
            }
            if (Game)
            {
                Game->eventSpawnFromAIFactoryHasDied(Pawn, this);
            }
        }
    }
}

void USeqAct_AIFactory::ShowDebugMessage(int32 Which, const char* Format)
{
    UWorld* World = GetWorld();
    // Doubling the address leaves room for Which to be 0 or 1, giving each factory two keys that
    // no other factory shares.
    const std::uint64_t Key = reinterpret_cast<std::uintptr_t>(this) * 2u + static_cast<std::uint64_t>(Which);
    FOnScreenMessages::Add(Key, DebugMessageSeconds, FOnScreenMessages::White,
                           FormatText(Format, World ? World->GetName().ToUtf8() : ""));
}
