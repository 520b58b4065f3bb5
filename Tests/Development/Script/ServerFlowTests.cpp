// The dedicated server's flow against the local server agent: registration, the room, the match behind the
// seam and its result, and the agent's quit.
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/Script/ScriptPackage.h"
#include "Development/Src/Script/ScriptServerLink.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/Engine.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Servers/Agent/AgentTestServer.h"
#include "Tests/Support/ConsoleEngine.h"
#include "Tests/Support/GamePackages.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

using namespace QV::DSvAgentIPC;

namespace
{
// A match that lasts a number of frames and counts what its players did in them: each frame the player of
// the frame's turn scores a kill.
class FCountingMatch final : public FServerMatch
{
public:
    explicit FCountingMatch(int32 InFrames)
        : Frames(InFrames)
    {
    }
    void Begin(const FMatchSetup& InSetup) override
    {
        Setup = InSetup;
        // One counter per player, set back to zero at each Begin. Tick takes the frame number
        // modulo the player count, so the setup needs at least one player.
        Kills.assign(static_cast<size_t>(Setup.Players.Num()), 0);
    }
    bool Tick(float /*DeltaTime*/) override
    {
        ++Kills[static_cast<size_t>(Played % Setup.Players.Num())];
        // Played is raised before the comparison, so with Frames 5 the fifth call returns true and
        // leaves Played at 5. Zero frames would still play one.
        return ++Played >= Frames;
    }
    FMatchResult Finish() override
    {
        // The base result brings the player rows and takes the frame count as its elapsed time, so
        // five frames are reported as 5. The loop below only fills in kills and scores.
        FMatchResult Result = NothingPlayedResult(Setup, Played);
        for (int32 Player = 0; Player < Result.Players.Num(); ++Player)
        {
            Result.Players[Player].Kill = Kills[static_cast<size_t>(Player)];
            Result.Players[Player].Score = 100 * Kills[static_cast<size_t>(Player)];
        }
        // Runs after the loop because the winner is counted from the rows just filled; before it,
        // all rows would still hold the empty result's values.
        Result.WinnerTeam = CountWinnerTeam(Result.Players);
        return Result;
    }

private:
    FMatchSetup Setup;
    std::vector<int32> Kills;
    int32 Frames;
    int32 Played = 0;
};
} // namespace

// Fixture for one server link and a local agent. Play drives both in turn until the agent's quit
// has become an exit request; afterwards the tests read the frames the agent kept in Received.
class ServerFlowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGamePackages();
        AutoInitializeRegistrantsScript();
        Engine = ConstructObject<UConsoleTestEngine>();
        GEngine = Engine;
        ResetExitRequest();
    }

    void TearDown() override
    {
        // The factory is shared by the whole program, so a test's own factory is taken out here
        // and cannot serve the next test.
        SetServerMatchFactory(nullptr);
        ResetExitRequest();
        GEngine = nullptr;
        if (Link)
        {
            CallNative<bool>(Link, "DestorySockets");
        }
    }

    // Runs the flow against an agent that hands over Players players, until the program is told to exit.
    void Play(int32_t Players)
    {
        FAgentTestServer::FOptions Options;
        Options.Players = Players;
        Agent = std::make_unique<FAgentTestServer>(Options);
        ASSERT_TRUE(Agent->Listen());
        Link = ConstructObject<UScriptServerLink>();
        Link->Start(u"127.0.0.1", Agent->GetPort(), 7777, 4);
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                // The agent is polled first, then the link moves on by a fixed sixtieth of a
                // second. Match time therefore depends on the number of rounds and not on how long
                // the wait really takes.
                Agent->Poll();
                Link->Advance(1.0f / 60.0f);
                return IsExitRequested();
            }));
    }

    FRecordingLog Log;
    UEngine* Engine = nullptr;
    std::unique_ptr<FAgentTestServer> Agent;
    UScriptServerLink* Link = nullptr;
};

TEST_F(ServerFlowTest, RegistersTakesTheRoomReportsANothingPlayedMatchAndQuits)
{
    SetServerMatchFactory(nullptr); // the match that ends at once, in place of the bot match script installs
    Play(3);
    DS_INFO Info;
    ASSERT_TRUE(Agent->LastReceived(IPCMSG_DS_INFO, Info));
    EXPECT_EQ(Info.port(), 7777u);
    EXPECT_EQ(Info.map_id(), 4u);
    // The statuses in order, the room's answer before the match begins.
    std::vector<std::string> Order;
    for (const FReceivedFrame& Frame : Agent->Received)
    {
        DS_STATUS Status;
        // Only status frames are parsed here. Frames with other ids, such as the achievements,
        // match neither branch and stay out of Order, so the expected list needs to name just the
        // statuses, the room answer and the result.
        if (Frame.Id == IPCMSG_DS_STATUS && Status.ParseFromString(Frame.Body))
        {
            Order.push_back(eDSStatus_Name(Status.status()));
        }
        else if (Frame.Id == IPCMSG_ROOM_INFO || Frame.Id == IPCMSG_GAME_RESULT)
        {
            Order.push_back(eIPCMsg_Name(static_cast<eIPCMsg>(Frame.Id)));
        }
    }
    EXPECT_EQ(Order, (std::vector<std::string>{"DSSTATUS_Loading", "IPCMSG_ROOM_INFO", "DSSTATUS_PendingMatch",
                                               "DSSTATUS_StartMatch", "DSSTATUS_MatchInProgress",
                                               "DSSTATUS_MatchResult", "IPCMSG_GAME_RESULT", "DSSTATUS_MatchOver"}));
    GAME_RESULT Result;
    ASSERT_TRUE(Agent->LastReceived(IPCMSG_GAME_RESULT, Result));
    EXPECT_EQ(Result.elapsedtime(), 0);
    EXPECT_EQ(Result.winnerteam(), FMatchResult::NoWinner);
    ASSERT_EQ(Result.playerresult_size(), 3);
    // Players alternate sides: positions 0, 7 and 1 of a room of two sides of seven.
    EXPECT_EQ(Result.playerresult(1).usn(), 1001);
    // Player 1 sits at position 7, the first place of the second side (7 to 13), and player 2 at
    // position 1 on the first side (0 to 6).
    EXPECT_EQ(Result.playerresult(1).teamnum(), 1);
    EXPECT_EQ(Result.playerresult(2).teamnum(), 0);
    for (const QV::DEF::PLAYER_RESULT& Player : Result.playerresult())
    {
        EXPECT_EQ(Player.score(), 0);
        EXPECT_EQ(Player.kill(), 0);
        EXPECT_TRUE(Player.connected());
    }
    ACHIEVEMENT_RESULT Achievements;
    ASSERT_TRUE(Agent->LastReceived(IPCMSG_ACHIEVEMENT_RESULT, Achievements));
    // The achievement message carries a row for each of the three players even when nothing was
    // played.
    EXPECT_EQ(Achievements.playerachiev_size(), 3);
    EXPECT_EQ(Link->Step, UScriptServerLink::EStep::Reported);
    EXPECT_TRUE(Log.Contains("Server flow: the agent orders the quit (REASON_MatchOver)"));
}

TEST_F(ServerFlowTest, ScriptPlaysTheBotMatchAndReportsWhatItsBotsDid)
{
    // No factory is set in this test: it relies on the one that the script package's registration
    // in SetUp put in place.
    Play(3);
    GAME_RESULT Result;
    ASSERT_TRUE(Agent->LastReceived(IPCMSG_GAME_RESULT, Result));
    // Lower bounds suffice, as the point is that the bots' deeds reach the agent; exact numbers
    // would tie this test to the bots' tuning.
    EXPECT_GT(Result.elapsedtime(), 0);
    int32_t Kills = 0;
    for (const QV::DEF::PLAYER_RESULT& Player : Result.playerresult())
    {
        Kills += Player.kill();
    }
    EXPECT_GT(Kills, 0);
    EXPECT_TRUE(Log.Contains("Bot match: two squads of 3 bots in a walled arena"));
    EXPECT_TRUE(Log.Contains("Server flow: the agent orders the quit (REASON_MatchOver)"));
}

TEST_F(ServerFlowTest, TheResultIsWhatTheMatchBehindTheSeamCounted)
{
    // The factory builds a new match at each call and hands over its ownership, so no counts carry
    // over between matches.
    SetServerMatchFactory([] { return std::make_unique<FCountingMatch>(5); });
    Play(2);
    GAME_RESULT Result;
    ASSERT_TRUE(Agent->LastReceived(IPCMSG_GAME_RESULT, Result));
    EXPECT_EQ(Result.elapsedtime(), 5);
    ASSERT_EQ(Result.playerresult_size(), 2);
    // Five frames: the first player (side 0) scored three kills, the second (side 1) two.
    EXPECT_EQ(Result.playerresult(0).kill(), 3);
    EXPECT_EQ(Result.playerresult(1).kill(), 2);
    // Three kills at 100 points each. Side 0 wins by 3 kills to 2.
    EXPECT_EQ(Result.playerresult(0).score(), 300);
    EXPECT_EQ(Result.winnerteam(), 0);
}

TEST_F(ServerFlowTest, AnAgentThatIsNotThereLeavesTheServerWaitingWithoutExit)
{
    int32 Port = 0;
    {
        // This agent lives only inside the block. It listens just long enough to obtain a port
        // number, and its destruction leaves that port with nobody behind it.
        FAgentTestServer Gone;
        ASSERT_TRUE(Gone.Listen());
        Port = Gone.GetPort();
    }
    Link = ConstructObject<UScriptServerLink>();
    Link->Start(u"127.0.0.1", Port, 7777, 0);
    // Nothing calls Advance here, so the link must arrive at Lost through its connection alone.
    ASSERT_TRUE(WaitUntil([&] { return Link->Step == UScriptServerLink::EStep::Lost; }));
    EXPECT_FALSE(IsExitRequested());
}
