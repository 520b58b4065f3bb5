// The seam where a dedicated server's match runs. The server flow hands the room the agent gave it to a match
// once the room is complete, ticks the match every frame until it says it is over, and sends the result it
// reads back to the agent. The result counts only what really happened in the match. A match that makes a
// world sets GWorld to it while it runs, so that the agent link's join times read the match's clock.
#pragma once

#include "Development/Src/VantorGame/Src/Agent/DSPlayerData.h"
#include "Development/Src/VantorGame/Src/Lobby/LobbyStructures.h"

#include <functional>
#include <memory>

// One player of the room, as the match needs it.
struct FMatchPlayer
{
    int32 Usn = -1;
    FString Nick;
    int32 Position = 0; // the slot in the room
    uint8 Team = 0;     // 0 for the first TeamSlotSize positions, else 1
    uint8 Character = 0;
};

struct FMatchSetup
{
    int32 MapID = 0;
    uint8 GameType = 0;
    int32 TeamSlotSize = 0;
    TArray<FMatchPlayer> Players; // in record order
};

struct FMatchResult
{
    int32 WinnerTeam = 0;     // a team number, or NoWinner
    int32 ElapsedTime = 0;    // whole seconds the match ran
    int32 Team1MVPIndex = -1; // an index into Players, or -1
    int32 Team2MVPIndex = -1;
    TArray<FPlayerResult> Players;           // one per player of the setup, in its order
    TArray<FDSAchievementData> Achievements; // one per player of the setup, in its order

    // The winner of a match that ended level: the team count, which names no team.
    static constexpr int32 NoWinner = 2;
};

class FServerMatch
{
public:
    virtual ~FServerMatch() = default;
    virtual void Begin(const FMatchSetup& Setup) = 0;
    // One frame of the match; true once it is over.
    virtual bool Tick(float DeltaTime) = 0;
    // The agent took a player out of the match.
    virtual void RemovePlayer(int32 Usn) { (void)Usn; }
    // The result of a match that is over.
    virtual FMatchResult Finish() = 0;
};

using FServerMatchFactory = std::function<std::unique_ptr<FServerMatch>()>;

// The match a dedicated server plays; until one is installed, a match that ends at once with nothing played.
std::unique_ptr<FServerMatch> MakeServerMatch();
void SetServerMatchFactory(FServerMatchFactory Factory);

// A result in which nobody played: every player connected, with no score, kills or time, and no winner.
FMatchResult NothingPlayedResult(const FMatchSetup& Setup, int32 ElapsedTime);
// The team whose players scored more in all, or NoWinner when the sums are level.
int32 CountWinnerTeam(const TArray<FPlayerResult>& Players);
