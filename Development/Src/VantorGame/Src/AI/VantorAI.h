// AVantorAI: the game's AI controller, the base of bots, NPCs and mobs. Its subjects are spread over files:
// VantorAI.cpp (natives, life cycle, tether, commands, queries), VantorAIVisibility.cpp (the per-enemy
// visibility records and the visibility pre-test), VantorAIPerception.cpp (friendliness, stimuli, sight and
// hearing hooks, enemy-list re-evaluation), VantorAIEngineHooks.cpp (rotation, route cache, navigation) and
// VantorAICombat.cpp (aim error, attack check, fire line, targets, evasion, facing). Times are world seconds,
// distances engine units, angles rotation units (65536 to a turn).
#pragma once

#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Log.h"
#include "Platform/World/GameFramework.h"
#include "Platform/World/Route.h"
#include "Platform/World/World.h"

#include <array>

class AUVNPawn;
class AVantorSquad;
class UAICommand;
class UAIReactionManager;
class UAIReactCondition_Base;
class USeqAct_AIMove;

// An object's name for a log line; "None" for none.
inline FString LogName(const UObject* Object)
{
    return Object ? Object->GetName() : FString(u"None");
}

// One visibility record per pawn the visibility checker has reported visible at least once.
struct FEnemyVisibilityInfo
{
    uint32 bVisible : 1 = 0;
    uint32 bVisibleLastCheck : 1 = 0;
    APawn* Enemy = nullptr;
    int32 ScriptData0 = 0;
    float VisibleSince = 0.0f;    // world time the current unbroken sighting began
    float LastVisibleTime = 0.0f; // world time of the last check that saw the enemy
    FVector LastVisibleLocation;  // the enemy's eye point at that check
    int32 ScriptData1 = 0;
    float Rating = -1.0f; // script's
    int32 ScriptData2[2] = {};
};

// What an AI means by a target actor: a controller's pawn, a vehicle's target pawn (a manned turret's driver),
// else the actor itself.
AActor* FinalTargetOf(AActor* Target);
// The same as a pawn; none when it is no pawn.
APawn* FinalTargetPawnOf(AActor* Target);

// The stimulus types.
enum EVantorStimulus : uint8
{
    STIMULUS_Sight = 0,
    STIMULUS_Hearing = 1,
    STIMULUS_Force = 2,
    STIMULUS_ForceSquad = 3,
    STIMULUS_SightPlayer = 4,
};

class AVantorAI : public AGameAIController
{
    NATIVE_CLASS(AVantorAI, AGameAIController, VantorGame, CLASS_Config, AI)

public:
    // A sighting survives gaps up to this long.
    static constexpr float LostSightDelay = 2.0f;
    // Enemy-list re-evaluation: never sooner, always later.
    static constexpr float MinReEvaluateInterval = 0.5f;
    static constexpr float MaxReEvaluateInterval = 5.0f;
    static constexpr float SquadEnemyForgetTime = 5.0f;
    // Team number that is everybody's friend.
    static constexpr uint8 NeutralTeam = 4;

    AVantorAI();

    // Perception and knowledge.
    TArray<FEnemyVisibilityInfo> EnemyVisibilityList;
    float MeleeRange = 150.0f;
    float ShortRange = 512.0f;
    float MediumRange = 1024.0f;
    float LongRange = 2048.0f;
    float EnemyReactionTime = 0.5f;
    AActor* TrackedActor = nullptr;
    FVector TrackedActorLocation;
    AVantorSquad* Squad = nullptr;
    AActor* MoveGoal = nullptr;
    UObject* FocusOverride = nullptr;
    FString ReplicatedActionText;
    float RoutePenalty = 0.0f;
    float PathLaneRandomness = 0.0f;
    float PathLaneMultiplier = 0.0f;
    float EnemyAcquireTime = 0.0f;
    float LastEnemyEvaluationTime = 0.0f;
    FBasedPosition TetherPosition;
    float TetherDistance = 0.0f;
    USeqAct_AIMove* CurrentMoveAction = nullptr;
    FVector LastVisCheckStart;
    FVector LastVisCheckEnd;
    FVector LastVisCheckFacing;
    AUVNPawn* MyUVNPawn = nullptr;
    UAIReactionManager* ReactionManager = nullptr;
    TArray<UAIReactCondition_Base*> Reactions;
    TArray<UClass*> DefaultReactionClasses;
    std::array<uint32, 4> AIGuid{};
    float RotationRateScale = 1.0f;
    UAICommand* CurrentAICommand = nullptr;
    float MovementSpeedFactor = 1.0f; // scales the pawn's speed while the AI drives it
    uint8 BehaviorMode = 0;           // script's; 4 is checked for sight from behind only
    // Squad and formation members.
    ARoute* FollowedRoute = nullptr;
    bool bFollowingRoute = false;
    bool bMoveGoalIsSquadPosition = false;
    bool bNoSquadPosition = false;

    // Aiming and firing (VantorAICombat.cpp).
    float BaseAimError = 0.0f;
    float AccuracyOverride = 0.0f;
    float AccuracyBase = 0.0f;
    float AccuracySelfMoving = 0.0f;
    float AccuracyTargetMoving = 0.0f;
    float AccuracyTargetEvading = 0.0f;
    float AccuracyNewEnemy = 0.0f;
    float AccuracyJustSeen = 0.0f;
    float AccuracyShortRange = 0.0f;
    float AccuracyMediumRange = 0.0f;
    float AccuracyLongRange = 0.0f;
    float AttackCheckIntervalMin = 0.5f;
    float AttackCheckIntervalMax = 1.0f;
    APawn* LastAttackCheckTarget = nullptr;
    FVector LastAttackAimOffset;
    float NextAttackCheckTime = 0.0f;
    bool bAttackCheckCached = false;
    bool bAlwaysRecheckAttack = false;
    float EvadeChance = 0.0f;
    APawn* LastFireLineBlocker = nullptr;

    // Flags.
    bool bCheckLedges = false;
    bool bNeverCheckLedges = false;
    bool bRouteCacheFrozen = false;
    bool bIgnoreNotifiesRequested = false;
    bool bIgnoreNotifiesOverride = false;
    bool bTetherOnNavPointAlwaysIn = false;
    bool bAlwaysFocusEnemy = false;
    bool bAcceptNotifies = true;
    bool bAnyTargetValid = false;

    // The virtual operations the AI adds, in slot order.
    virtual bool IgnoreNotifies();
    virtual void SeePlayer(APawn* Seen);
    virtual bool ShouldReEvaluateEnemyList();
    virtual float GetAimError(FVector TargetLocation);
    virtual bool CanEvade(bool bCheckChance, float InEvadeChance, float ChanceScale);
    virtual void AddAimJitter(FVector& InOutAimLocation);
    virtual void UpdateEnemyVisibility(AActor* SeenActor, bool bVisible, const FVector& SeenLocation);
    virtual void GetPawnFacingDirection(FVector& OutFacing);
    virtual float GetFixedScale() { return 0.33f; }

    // The visibility checker's pre-test: whether to trace to the target, with the trace's two ends.
    bool ShouldCheckVisibilityTo(APawn* Target, FVector& OutStart, FVector& OutEnd);

    // Queries (natives).
    bool IsFriendly(AController* Other);
    bool IsFriendlyPawn(APawn* Other);
    bool IsMeleeRange(FVector Point) { return IsWithinRange(Point, MeleeRange); }
    bool IsShortRange(FVector Point) { return IsWithinRange(Point, ShortRange); }
    bool IsMediumRange(FVector Point) { return IsWithinRange(Point, MediumRange); }
    bool IsLongRange(FVector Point) { return IsWithinRange(Point, LongRange); }
    void AssignAnchor(APawn* ForPawn, ANavigationPoint* Anchor);
    bool IsTethered() { return TetherPosition.Base || !TetherPosition.Position.IsZero(); }
    FVector GetTetherLocation() { return BasedPositionToVector(TetherPosition); }
    AActor* GetTetherActor() { return TetherPosition.Base; }
    void SetTetherInfo(FVector Position, AActor* BaseActor)
    {
        VectorToBasedPosition(nullptr, TetherPosition, Position, BaseActor);
    }
    void ClearTether() { TetherPosition = {}; }
    bool IsWithinTether(FVector Point);
    float GetRouteCacheDistance();
    uint8 GetDifficultyLevel();
    bool IsEnemyVisible(APawn* Other);
    float GetEnemyVisibleDuration(APawn* Other);
    bool HasValidTarget(AActor* Target);
    void SortLocalEnemyListByRating();
    bool ProcessStimulus(APawn* Noticed, uint8 PerceptionType, FName EventName);
    bool GetNavigationPointsNear(FVector Point, float Radius, TArray<ANavigationPoint*>& OutPoints);
    void DumpPathConstraints();
    void ForceLog(const FString& Text);
    // The record of a pawn, or null.
    FEnemyVisibilityInfo* FindVisibilityRecord(const APawn* Other);

    // Combat (natives; VantorAICombat.cpp).
    bool CanHitAttackTarget(bool bForceCheck, uint8 CheckType);
    bool IsFriendlyBlockingFireLine(FVector FireStart);
    AActor* GetFinalTarget(AActor* Target);
    FVector GetEnemyLocation(APawn* Enemy, uint8 LocationType);
    FVector GetFireTargetLocation(uint8 LocationType) { return GetEnemyLocation(nullptr, LocationType); }
    bool HasEnemyWithinDistance(float Distance, APawn*& OutEnemy, bool bUseActualLocations);
    // As the native; without OutEnemy the first enemy in range answers at once.
    bool FindEnemyWithinDistance(float Distance, APawn** OutEnemy, bool bUseActualLocations);

    // The commands, mirrored into CurrentAICommand after each change.
    bool PushCommand(UGameAICommand* NewCommand) override;
    bool PopCommand(UGameAICommand* ToBePoppedCommand) override;
    bool AbortCommand(UGameAICommand* AbortCmd, UClass* AbortClass = nullptr) override;

    // Engine hooks (VantorAIEngineHooks.cpp, VantorAIPerception.cpp, VantorAI.cpp).
    void Tick(float DeltaSeconds) override;
    void PreBeginPlay() override;
    const std::array<uint32, 4>* GetGuid() const override { return &AIGuid; }
    void Possess(APawn* NewPawn) override;
    void UnPossess() override;
    void RouteCache_Empty() override;
    void RouteCache_AddItem(ANavigationPoint* Nav) override;
    void RouteCache_InsertItem(ANavigationPoint* Nav, int32 Idx) override;
    void RouteCache_RemoveItem(ANavigationPoint* Nav) override;
    void RouteCache_RemoveIndex(int32 RouteIndex, int32 Count = 1) override;
    bool IsPlayerOwned() override { return false; }
    bool CanHear(const FVector& NoiseLoc, float Loudness, AActor* NoiseMaker) override;
    void ShowSelf() override {}
    bool ShouldCheckVisibilityOf(AController* C) override;
    // SeePlayer is a native here: script's handler runs when it has one, else the virtual.
    void RaiseSeePlayer(APawn* Seen) override;
    bool SeePawn(APawn* Other, bool bMaySkipChecks = true) override;
    void HearNoise(AActor* NoiseMaker, float Loudness, FName NoiseType) override;
    bool ShouldCheckLedges() override;
    void UpdatePawnRotation() override;
    FRotator GetRotationStep(float DeltaSeconds) override;
    FVector GetFacingVector() override;
    void OnLatentMoveEnd() override;
    // After a streamed level is removed: a move goal in it is cleared.
    void CleanUpAfterLevelRemoved(const UObject* Level);
    bool IgnoreBlockingBy(const AActor* Other) override;
    void SetupPathfindingParams(FNavMeshPathParams& Params) override;
    void InitForPathfinding() override;
    int32 ExtraEdgeCostToAddWhenActive(const FNavMeshEdge& Edge) override;

    // Set up by an AI factory: the factory that spawned the AI, and the events through which it configures it.
    UObject* MyAIFactory = nullptr;
    SCRIPT_EVENT(Initialize, void(const FAIFactoryAIInfo& Info))
    SCRIPT_EVENT(SetSquadName, void(FName SquadName, bool bFlag))
    SCRIPT_EVENT(SetCombatMood, void(uint8 Mood, APawn* MoodTarget))
    SCRIPT_EVENT(SetPerceptionMood, void(uint8 Mood, float Duration))
    SCRIPT_EVENT(SpawnerSetTether, void(AActor* TetherActor, bool bFlag))
    SCRIPT_EVENT(AutoAcquireEnemy, void())
    SCRIPT_EVENT(AutoNotifyEnemy, void())
    // Moves the AI's pawn to a location (a clamped platform's recovery point, a factory's spawn point).
    SCRIPT_EVENT(TeleportToLocation, void(FVector NewLocation, FRotator NewRotation, bool bFlagA, bool bFlagB))

    // The AI log's category.
    static FName LogCategory()
    {
        static const FName Category("VNAI");
        return Category;
    }
    // Writes a line to the AI log while AI logging is on.
    template <typename... ArgTypes>
    void AILog(FName Category, const char* Format, const ArgTypes&... Args) const
    {
        if (World && World->bAILogging)
        {
            VLog(Category, Format, Args...);
        }
    }

    SCRIPT_EVENT(NotifyEnemyBecameVisible, void(APawn* VisibleEnemy, float TimeSinceLastSeen))
    SCRIPT_EVENT(NotifyLostEnemyVisibility, void(APawn* LostEnemy))
    SCRIPT_EVENT(NoticedEnemy, void(APawn* NoticedEnemy, uint8 PerceptionType))
    SCRIPT_EVENT(GetBaseEnemyRating, float(APawn* Enemy, float DistanceSquared))
    SCRIPT_EVENT(CanAttackAt, bool(AActor* Target, FVector FireStart, bool bUnused, uint8 CheckType))
    SCRIPT_EVENT(GetAimLocation, FVector(FVector FireStart, AActor* Target, uint8 Unused))
    SCRIPT_EVENT(GetActionString, FString())

private:
    bool IsWithinRange(const FVector& Point, float Range) const;
    void MirrorActiveCommand();
    void AddRoutePenalty(AActor* Nav, int32 Sign) const;
    int32 RoutePenaltyCost() const;
    void RaiseReaction(AActor* SeenActor, APawn* SeenPawn);
    bool UpdateGamePawnRotation(bool bCanHit);
};

class AVantorBot : public AVantorAI
{
    NATIVE_CLASS(AVantorBot, AVantorAI, VantorGame, CLASS_Config, AI)

public:
    AVantorBot() { bIsPlayer = true; }
};

class AVantorNPC : public AVantorAI
{
    NATIVE_CLASS(AVantorNPC, AVantorAI, VantorGame, CLASS_Config, AI)
};

class AVantorMob : public AVantorAI
{
    NATIVE_CLASS(AVantorMob, AVantorAI, VantorGame, CLASS_Config, AI)
};
