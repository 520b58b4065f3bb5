// The AI tests' arena and recording classes, shared with the benchmarks: a floor with one wall under a
// navigation polygon, a game info that drives the visibility checker, two teams, and a bot and a pawn class
// whose script handlers record what native code raised.
#pragma once

#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGameReplicationInfo.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNWeapon.h"

#include <functional>
#include <string>
#include <vector>

class UAIVisibilityManager;

namespace AIArena
{
// The wall: a box centred on (WallX, 0) across Y, taller than any pawn.
inline constexpr float WallX = 1000.0f;
inline constexpr float WallHalfWidth = 300.0f;
inline constexpr float HalfHeight = 44.0f; // pawn collision half-height; pawns stand at this Z

// A game pawn whose CanRotate and view rotation are script's answers.
class UArenaPawn : public AUVNPawn
{
    NATIVE_CLASS(UArenaPawn, AUVNPawn, VantorGame, 0x0, Game)

public:
    bool bAllowRotate = true;
    bool CanRotate() { return bAllowRotate; }
    FVector GetWeaponStartTraceLocation() { return GetPawnViewLocation(); }
};

// A bot that records the events it is raised, in order, as "Event:PawnName".
class UArenaBot : public AVantorBot
{
    NATIVE_CLASS(UArenaBot, AVantorBot, VantorGame, 0x0, AI)

public:
    std::vector<std::string> Events;
    float BaseRating = 0.0f;
    bool bCanAttack = true;
    // Run from an event handler, for tests of what script may do there.
    std::function<void(UArenaBot&, const char* Event)> OnEvent;

    void NotifyEnemyBecameVisible(APawn* Seen, float TimeSinceLastSeen);
    void NotifyLostEnemyVisibility(APawn* Lost);
    void SeePlayer(APawn* Seen) override;
    void SeeMonster(APawn* Seen);
    void NoticedEnemy(APawn* Noticed, uint8 PerceptionType);
    float GetBaseEnemyRating(APawn* Rated, float DistanceSquared);
    bool CanAttackAt(AActor* Target, FVector FireStart, bool bUnused, uint8 CheckType);
    FVector GetAimLocation(FVector FireStart, AActor* Target, uint8 Unused);
    int32 Count(const std::string& Prefix) const;

private:
    void Record(const char* Event, const UObject* Subject);
};

class FArena
{
public:
    explicit FArena(bool bWall = true);

    UWorld* World = nullptr;
    AUVNGame* Game = nullptr;
    AUVNGameReplicationInfo* GameInfo = nullptr;
    AVantorTeamInfo* Teams[2] = {};

    UAIVisibilityManager* Visibility() const;
    // A bot of a team standing at a floor point (Z 0), facing Yaw.
    UArenaBot* SpawnBot(const FVector& FloorPoint, int32 Team, int32 Yaw = 0);
    // A player's pawn and controller.
    APlayerController* SpawnPlayer(const FVector& FloorPoint, int32 Team, int32 Yaw = 0);
    void Run(float Seconds, float DeltaSeconds = 1.0f / 60.0f);

    // A game pawn standing at a floor point, and a replication info on a team.
    UArenaPawn* SpawnPawn(const FVector& FloorPoint, int32 Yaw);
    APlayerReplicationInfo* MakeInfo(int32 Team);
};
} // namespace AIArena
