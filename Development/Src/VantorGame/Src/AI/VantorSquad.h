// AVantorSquad: AI controllers that fight together. The squad keeps one list of the enemies any member has
// noticed, with where and when each was last known, passes stimuli on to the other sharing squads of its
// team, averages its members' positions and velocities, and answers where its leader is heading along its
// route (VantorSquadRoute.cpp). Script creates squads and fills membership, leader, route, team and flags.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Script/Events.h"
#include "Platform/World/GameFramework.h"
#include "Platform/World/PrimitiveComponent.h"
#include "Platform/World/Route.h"

class AGameplayRoute;
class AUVNPawn;
class AVantorAI;
class AVantorTeamInfo;
class FScriptIterator;

// What the squad knows of one enemy.
struct FKnownEnemyInfo
{
    float LastInfoTime = 0.0f; // world time of the last update of the location
    APawn* Pawn = nullptr;
    AUVNPawn* GamePawn = nullptr;
    FVector LastKnownLocation; // relative to LastKnownBase when that is a moving platform, else world space
    AActor* LastKnownBase = nullptr;
    float FirstNoticedTime = 0.0f;
    float LastSeenTime = 0.0f; // world time of the last location report
    int32 ScriptData = 0;
};

// The kinds of location a query asks for.
enum EEnemyLocationType : uint8
{
    ELT_LastKnown = 0,
    ELT_Actual = 1,
    ELT_ActualIfRecent = 2, // the actual location while the enemy was seen within RecentSightTime
};

class AVantorSquad : public AInfo
{
    NATIVE_CLASS(AVantorSquad, AInfo, VantorGame, 0x0, Engine)

public:
    static constexpr float StimulusThrottleTime = 0.5f; // reports about one enemy closer than this are dropped
    static constexpr float RecentSightTime = 0.5f;
    static constexpr float HearingMinInterval = 1.0f;
    static constexpr float HearingMinMoveSq = 16384.0f; // 128 units
    static constexpr float LeaderRouteFudge = 0.2f;

    FName SquadName;
    AVantorTeamInfo* Team = nullptr; // lists the squads of the side
    TArray<AController*> SquadMembers;
    AController* SquadLeader = nullptr;
    AGameplayRoute* SquadRoute = nullptr;
    int32 SquadRouteIndex = 0;
    bool bRouteByPlayerProgress = false;
    bool bShareStimuliWithTeam = false;
    TArray<FKnownEnemyInfo> KnownEnemies;
    FVector SquadCentroid;
    FVector SquadAverageVelocity;
    float CentroidUpdateInterval = 0.0f;
    float CentroidIntervalPerMember = 0.1f;
    float LastCentroidUpdateTime = 0.0f;

    // Natives.
    int32 AddEnemy(AController* Noticer, AActor* Enemy);
    void SetKnownEnemyInfo(int32 Slot, APawn* EnemyPawn, FVector NewLocation);
    int32 GetEnemyIndex(APawn* EnemyPawn);
    bool RemoveEnemy(APawn* EnemyPawn);
    bool ShouldRemoveEnemy(APawn* EnemyPawn);
    FVector GetEnemyLocationByIndex(int32 Slot, uint8 LocationType);
    FVector GetEnemyLocation(APawn* EnemyPawn, uint8 LocationType);
    float GetEnemyLastSeenTime(APawn* EnemyPawn);
    bool ProcessStimulus(AController* Noticer, AActor* Enemy, uint8 StimulusType, FName EventName);
    bool BroadcastStimulus(AActor* Enemy, uint8 StimulusType, FName EventName);
    FVector GetSquadCentroid();
    AActor* GetSquadLeaderPosition();
    FVector GetSquadLeaderLocation();
    void AllMembers(UClass* BaseClass, AController*& OutController, const FScriptIterator& Body);
    void AllEnemies(UClass* BaseClass, APawn*& OutPawn, AController* Requester, const FScriptIterator& Body);

    // The per-tick step: the centroid, refreshed every member count x CentroidIntervalPerMember seconds.
    void Tick(float DeltaSeconds) override;
    void UpdateCentroid();

    SCRIPT_EVENT(SetSquadRouteIndex, void(int32 NewIndex))
    SCRIPT_EVENT(SetSquadRoute, void(AGameplayRoute* NewRoute))

private:
    float Now() const;
    static void StoreLocation(FKnownEnemyInfo& Record, const FVector& NewLocation, AActor* NewBase);
    void ShareWithTeam(AController* Noticer, AActor* Enemy, uint8 StimulusType, FName EventName);
    AActor* RouteNodeAt(int32 NodeSlot) const;
    int32 PlayerProgressOnRoute() const;
    AActor* LeaderPositionOnRoute(APawn* LeaderPawn);
};

// A route the squads follow, made of gameplay route nodes.
class AGameplayRoute : public ARoute
{
    NATIVE_CLASS(AGameplayRoute, ARoute, VantorGame, 0x0, Engine)

public:
    bool bAllowBacktrack = true;
};

class AGameplayRouteNode : public APathNode
{
    NATIVE_CLASS(AGameplayRouteNode, APathNode, VantorGame, 0x0, Engine)
};

// The editor's drawing of a route node; only its bounds are computed here.
class UGameplayRouteNodeRenderingComponent : public UPrimitiveComponent
{
    NATIVE_CLASS(UGameplayRouteNodeRenderingComponent, UPrimitiveComponent, VantorGame, 0x0, Engine)

public:
    static constexpr float BoundsMargin = 64.0f;

    // The owner's collision box and location grown by the margin; the 128-unit cube around the origin when
    // the owner is not a route node.
    FBoxSphereBounds UpdateBounds() const override;
};
