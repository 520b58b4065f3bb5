// The dedicated server's bot match, as script would play it: a walled arena with a wall for cover in its
// middle, a navigation mesh over its floor, and a Kismet AI factory that spawns two squads of bots at the
// arena's two ends. A bot joins its team and squad through the factory's events, fights through the AI's own
// natives (sight from the visibility checker, the attack check with its aim error, the fire-line test), takes
// its formation point around its leader and moves there. Distances are units, times seconds.
#pragma once

#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquadFormation.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNWeapon.h"
#include "Development/Src/VantorGame/Src/Spawning/SeqAct_AIFactory.h"

#include <array>

namespace BotMatch
{
inline constexpr int32 NumTeams = 2;
inline constexpr int32 BotsPerSquad = 3;
inline constexpr float ArenaHalfLength = 1200.0f; // along X
inline constexpr float ArenaHalfWidth = 800.0f;   // along Y
inline constexpr float CoverHalfWidth = 300.0f;   // the middle wall, along Y
inline constexpr int32 ShotDamage = 34;
inline constexpr float ShotInterval = 0.5f;
inline constexpr float FormationInterval = 1.0f;
} // namespace BotMatch

class UMatchGame;

// A match pawn: a game pawn of the usual size that fires from its eyes.
class UMatchPawn : public AUVNPawn
{
    NATIVE_CLASS(UMatchPawn, AUVNPawn, Script, 0x0, Game)

public:
    UMatchPawn();
    FVector GetWeaponStartTraceLocation() { return GetPawnViewLocation(); }
};

// What one bot did in the match.
struct FBotRecord
{
    int32 Kills = 0;
    int32 Deaths = 0;
    int32 Shots = 0;
    int32 Hits = 0;
};

class UMatchBot : public AVantorBot
{
    NATIVE_CLASS(UMatchBot, AVantorBot, Script, 0x0, AI)

public:
    int32 TeamIndex = -1;
    int32 SquadSlot = -1; // order of joining the squad
    float ShotCooldown = 0.0f;
    FBotRecord Record;

    // The factory's events.
    void SetTeam(int32 NewTeam);
    void SetSquadName(FName NewSquadName, bool bFlag);
    // The AI's events.
    void NotifyEnemyBecameVisible(APawn* Seen, float TimeSinceLastSeen);
    void SeePlayer(APawn* Seen) override;
    bool CanAttackAt(AActor* Target, FVector FireStart, bool bUnused, uint8 CheckType);
    FVector GetAimLocation(FVector FireStart, AActor* Target, uint8 Unused);

    // One step of the bot's behaviour: fight what it sees, else go where its squad wants it.
    void Think(float DeltaTime);
    // A latent move to the point unless the pawn stands there already.
    void MoveTowards(const FVector& Point);

private:
    UMatchGame* MatchGame() const;
    void Fire();
};

// The match's rules: teams, squads and their formations, and the shots.
class UMatchGame : public AUVNGame
{
    NATIVE_CLASS(UMatchGame, AUVNGame, Script, CLASS_Config, Game)

public:
    std::array<AVantorTeamInfo*, BotMatch::NumTeams> Teams{};
    std::array<AVantorSquad*, BotMatch::NumTeams> Squads{};
    std::array<AVantorSquadFormation*, BotMatch::NumTeams> Formations{};
    std::array<int32, BotMatch::NumTeams> Losses{};
    float NextFormationTime = 0.0f;

    AVantorSquad* SquadNamed(FName SquadName) const;
    // A hit: the victim loses health and, at none left, dies.
    void ApplyHit(UMatchBot& Shooter, APawn& Victim);
    // The leaders' goals and their members' formation points, refreshed every FormationInterval.
    void UpdateFormations();
    int32 LiveBots(int32 Team) const;
};

// The level: geometry, mesh, game, the two squads' spawn points and the factory in its sequence.
struct FBotArena
{
    UWorld* World = nullptr;
    UMatchGame* Game = nullptr;
    USequence* Sequence = nullptr;
    USeqAct_AIFactory* Factory = nullptr;

    void Build();
    void Step(float DeltaTime);
    std::vector<UMatchBot*> Bots() const;
};
