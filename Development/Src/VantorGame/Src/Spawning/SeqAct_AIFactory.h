// USeqAct_AIFactory: the latent Kismet action that populates a level with AI. Each spawn set spawns pawns of
// one AI type with their controllers at its spawn points (its own, else the factory's shared ones), with its
// own delays, total and limit of pawns alive at once; the factory configures every new AI, watches the pawns
// for death, and fires its outputs: 0 all spawned, 1 all dead, 2 all spawn points disabled, 3 a pawn set up,
// 4 death goal or everything done, 5 combat entered, 6 a pawn died, then one output per set and spawn.
// Inputs: 0 start, 1 stop, 2 kill all. Times are seconds.
#pragma once

#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/Kismet/Sequence.h"

class AVantorSpawner;
class AVantorSpawnerDestination;
class AVantorAI;

struct FAIFactorySpawnSet
{
    uint8 AIType = 0;
    int32 SpawnTotal = 1;
    int32 MaxAlive = 1;          // 0 or less: SpawnTotal
    int32 ResumeAliveCount = -1; // -1: never wait for deaths
    bool bWaitingForDeaths = false;
    int32 SpawnedCount = 0;
    TArray<APawn*> WatchedPawns;
    float SpawnDelayMax = 0.0f;
    float SpawnDelayMin = 0.0f;
    float InitialDelay = 0.0f;
    float SpawnTimer = 0.0f;
    TArray<FString> VarLinkDescs;
    TArray<FString> SpawnOutputNames;
    TArray<APawn*> PendingSetup;
    TArray<AActor*> SetSpawnPoints;
    TArray<AActor*> DeferredSpawners;
    bool bScriptFlag = true;
    UClass* PawnClass = nullptr;
    UClass* ControllerClass = nullptr;
    FName SquadName{"Alpha"};
    bool bSquadNameFlag = false;
    FName PawnTag;
    FName AIName;
    bool bAutoAcquireEnemy = false;
    bool bAutoNotifyEnemy = false;
    bool bTeam0 = false;
    bool bTeam1 = false;
    bool bTeam2 = false;
    bool bSinglePlayerOnly = false;
    FString DebugText;
    uint8 LegacyByte = 1; // forced to 1 for data saved before instance version 45
    bool bScriptFlag2 = false;
    TArray<AVantorSpawnerDestination*> SpawnDestinations;
};

struct FAIFactorySpawnInfo
{
    FName ControllerClassName;
    FName PawnClassName;
    int32 Team = 0;
    bool bUnique = false; // the set takes an existing pawn of its class instead of spawning
};

class USeqAct_AIFactory : public USequenceAction
{
    NATIVE_CLASS(USeqAct_AIFactory, USequenceAction, VantorGame, 0x0, Engine)

public:
    enum EInput : int32
    {
        InputStart = 0,
        InputStop = 1,
        InputKillAll = 2,
    };
    enum EOutput : int32
    {
        OutputAllSpawned = 0,
        OutputAllDead = 1,
        OutputSpawnersDisabled = 2,
        OutputPawnSetUp = 3,
        OutputDeathGoal = 4,
        OutputCombatEntered = 5,
        OutputPawnDied = 6,
        NumFixedOutputs = 7,
    };
    static constexpr int32 NumFixedVariableLinks = 3; // "Spawn Points", "Last Spawned", "Num Dead"
    // Per set, after the per-spawn links: spawn points, destinations, max alive, spawn total.
    static constexpr int32 NumSetLinksAfterSpawns = 4;
    static constexpr float NoPointRetryDelay = 0.25f;
    static constexpr int32 LegacyInstanceVersion = 45;
    static constexpr uint32 PawnOverlapTraceFlags = 8351;
    static constexpr uint32 PlayerViewTraceFlags = 8838;
    static constexpr float DebugMessageSeconds = 5.0f;
    // Bounds that keep a bad set from spawning without end in one tick or building links without end.
    static constexpr int32 MaxSpawnsPerSetPerTick = 64;
    static constexpr int32 MaxPerSpawnLinks = 255;

    TArray<FAIFactorySpawnSet> SpawnSets;
    TArray<FAIFactorySpawnInfo> SpawnInfo;
    TArray<AActor*> SpawnPoints;
    bool bAllSpawned = false;
    bool bAllDead = false;
    bool bStopped = false;
    bool bSuppressDoneOutputs = false;
    bool bDeathGoalFired = false;
    bool bRepeatDeathGoal = false;
    bool bTetherFlag = false;
    bool bTetherOnArrival = false;
    bool bAvoidPlayerView = false;
    bool bSpawnInFactoryLevel = false;
    bool bCombatEnteredFired = false;
    bool bDifficultyQueried = false;
    int32 NumDead = 0;
    int32 NumDeadReported = 0;
    int32 DeathGoal = 0;
    uint8 TetherSelectMode = 0;
    uint8 PerceptionMood = 0;
    uint8 CombatMood = 0;
    uint8 bNoPointShuffle = 0;
    TArray<AActor*> TetherActors;
    int32 TetherIndex = 0;
    float TeleportDistance2D = 0.0f;
    float TeleportHeight = 0.0f;
    FString OwnedTexts[4];

    USeqAct_AIFactory();

    // The engine's hooks.
    void PostLoad() override;
    void PostEditChange() override;
    // Latent: the engine updates the action every tick until Update answers true.
    bool UpdateOp(float DeltaTime) override { return Update(DeltaTime); }
    virtual bool Update(float DeltaTime);
    void Activated() override;
    void DeActivated() override;
    // The shared spawn points come from the "Spawn Points" link.
    void PopulateLinkedVariableValues() override;
    void UpdateDynamicLinks() override;

    virtual void NotifySpawnerDisabled(AVantorSpawner* Spawner);
    virtual void NotifyCombatEntered();
    virtual void AddPawnToSetWatchList(FAIFactorySpawnSet& Set, APawn* NewPawn);
    virtual void AddPawnToSetWatchListByIndex(int32 SetIndex, APawn* NewPawn);
    // Whether a pawn of the extent may spawn at the location; the location is dropped to the ground.
    bool CanSpawnAtLocation(FVector& InOutLocation, const FVector& Extent, AActor* SpawnPoint);

private:
    // Link rebuild and load-time fix-ups (SeqAct_AIFactoryLinks.cpp).
    void ValidateAITypes();
    void SetTheHardReferences();
    int32 FindOrAddVariableLink(const FString& Desc, UClass* ExpectedType);
    int32 FindOrAddOutputLink(const FString& Desc);
    // Activation and the per-tick steps (SeqAct_AIFactory.cpp).
    void GatherSetLinks();
    void SumLinkedInts(const FString& LinkDesc, int32& InOutValue) const;
    void RegisterWithSpawners(bool bRegister);
    void ResetSets();
    void FindUniquePawns();
    void KillAll();
    void CheckDeathGoal();
    void UpdateAllDead();
    void UpdateAllSpawned(float DeltaTime);
    // Spawning (SeqAct_AIFactorySpawn.cpp, SeqAct_AIFactoryPawns.cpp).
    void SpawnTick(float DeltaTime);
    void SetUpPendingPawns(int32 SetIndex);
    void SetUpPawn(int32 SetIndex, APawn* Pawn);
    void ConfigureAI(int32 SetIndex, AVantorAI& AI);
    void WriteObjectVars(const FString& LinkDesc, UObject* Object);
    void SpawnFromDeferredSpawners(int32 SetIndex);
    bool MaySpawnMore(int32 SetIndex, bool bCountDeferred) const;
    void SpawnNewPawns(int32 SetIndex, float DeltaTime);
    bool SpawnAtPoint(int32 SetIndex, AActor* Point, const FVector& Location, const FRotator& Rotation, int32 Slot);
    // Picks from the set's own points, or the shared ones for INDEX_NONE.
    AActor* PickSpawnPoint(int32& Cursor, int32 SetIndex, const FVector& Extent, bool bSkipChecks, int32& OutSlot,
                           FVector& OutLocation, FRotator& OutRotation);
    bool SpawnPawn(int32 SetIndex, AActor* Point, const FVector& Location, const FRotator& Rotation, int32 Slot);
    void ConfigureController(int32 SetIndex, APawn& NewPawn);
    void RelocateUniquePawn(int32 SetIndex, APawn& Pawn, AActor* Point, const FVector& Location,
                            const FRotator& Rotation);
    void CheckDeaths();
    APawn* FindExistingPawn(UClass* PawnClass) const;
    void ShowDebugMessage(int32 Which, const char* Format);
    int32 CountPlayerControllers() const;
    FVector PawnExtent(const FAIFactorySpawnSet& Set) const;

    int32 SharedPointCursor = 0;
};
