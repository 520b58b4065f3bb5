// The dedicated server's bot match: two squads that see, react, take formation, move and fire until one is
// gone, a result that counts what the bots did, and one seed that plays the same match at any frame pacing.
#include "Development/Src/Script/BotMatch.h"

#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
FMatchSetup ThreePlayers()
{
    FMatchSetup Setup;
    Setup.MapID = 1;
    Setup.TeamSlotSize = 2;
    for (int32 Idx = 0; Idx < 3; ++Idx)
    {
        FMatchPlayer& Player = Setup.Players.Emplace();
        Player.Usn = 1000 + Idx;
        Player.Nick = FString::FromUtf8("player" + std::to_string(Idx + 1));
        Player.Position = Idx;
        Player.Team = Idx < Setup.TeamSlotSize ? 0 : 1;
    }
    return Setup;
}

// What a match did, bot by bot in spawn order, and how it ended.
struct FOutcome
{
    std::vector<std::array<int32, 6>> Bots; // team, slot, kills, deaths, shots, hits
    int32 Elapsed = 0;
    int32 Winner = 0;
    std::vector<int32> PlayerKills;
    bool operator==(const FOutcome&) const = default;
};

FOutcome Play(uint32 Seed, float FrameTime)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    FBotMatch Match(Seed);
    Match.Begin(ThreePlayers());
    // The arena is the world in play, so the agent link's join times read the match's clock.
    EXPECT_EQ(GWorld, Match.GetArena().World);
    const int32 MaxFrames = static_cast<int32>((FBotMatch::MaxSeconds + 1.0f) / FrameTime) + 10;
    bool bOver = false;
    for (int32 Frame = 0; Frame < MaxFrames && !bOver; ++Frame)
    {
        bOver = Match.Tick(FrameTime);
    }
    EXPECT_TRUE(bOver);
    FOutcome Outcome;
    for (const UMatchBot* Bot : Match.GetArena().Bots())
    {
        Outcome.Bots.push_back({Bot->TeamIndex, Bot->SquadSlot, Bot->Record.Kills, Bot->Record.Deaths,
                                Bot->Record.Shots, Bot->Record.Hits});
    }
    const FMatchResult Result = Match.Finish();
    EXPECT_EQ(GWorld, nullptr);
    Outcome.Elapsed = Result.ElapsedTime;
    Outcome.Winner = Result.WinnerTeam;
    for (const FPlayerResult& Player : Result.Players)
    {
        Outcome.PlayerKills.push_back(Player.Kill);
    }
    return Outcome;
}
} // namespace

TEST(BotMatch, TwoSquadsFightUntilOneIsGoneAndTheResultCountsIt)
{
    FRecordingLog Log;
    const FOutcome Outcome = Play(FBotMatch::DefaultSeed, 1.0f / 30.0f);
    ASSERT_EQ(Outcome.Bots.size(), 6u);
    int32 Kills = 0;
    int32 Deaths = 0;
    int32 Shots = 0;
    int32 Hits = 0;
    int32 DeathsOf[2] = {};
    for (const auto& [Team, Slot, BotKills, BotDeaths, BotShots, BotHits] : Outcome.Bots)
    {
        EXPECT_TRUE(Team == 0 || Team == 1);
        EXPECT_TRUE(Slot >= 0 && Slot < BotMatch::BotsPerSquad);
        Kills += BotKills;
        Deaths += BotDeaths;
        Shots += BotShots;
        Hits += BotHits;
        DeathsOf[Team] += BotDeaths;
        EXPECT_LE(BotHits, BotShots);
    }
    EXPECT_GT(Shots, 0);
    EXPECT_GT(Hits, 0);
    EXPECT_EQ(Kills, Deaths);
    EXPECT_GE(Hits, Kills * 3); // three hits end a bot
    EXPECT_TRUE(DeathsOf[0] == BotMatch::BotsPerSquad || DeathsOf[1] == BotMatch::BotsPerSquad ||
                Outcome.Elapsed >= static_cast<int32>(FBotMatch::MaxSeconds) - 1);
    EXPECT_EQ(Outcome.Winner,
              DeathsOf[0] == DeathsOf[1] ? FMatchResult::NoWinner : (DeathsOf[0] < DeathsOf[1] ? 0 : 1));
    EXPECT_TRUE(Log.Contains("Bot match: two squads of 3 bots in a walled arena"));
    EXPECT_TRUE(Log.Contains("hits; team 0 lost"));
    std::printf("bot match: elapsed %d s, %d shots, %d hits, %d kills, winner %d\n", Outcome.Elapsed, Shots, Hits,
                Kills, Outcome.Winner);
}

TEST(BotMatch, OneSeedPlaysTheSameMatchAtAnyFramePacing)
{
    const FOutcome First = Play(77, 1.0f / 30.0f);
    const FOutcome Again = Play(77, 1.0f / 30.0f);
    const FOutcome Paced = Play(77, 1.0f / 12.0f);
    EXPECT_EQ(First, Again);
    EXPECT_EQ(First, Paced);
}
