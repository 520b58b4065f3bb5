// The client's flow against the local lobby: login, the room, the game start, the match result and the exit
// that -onematch asks for, and a lobby that refuses the login.
#include "VantorClient.pb.h"

#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/Script/ScriptClientLink.h"
#include "Development/Src/Script/ScriptPackage.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/Engine.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Servers/Lobby/LobbyTestServer.h"
#include "Tests/Support/ConsoleEngine.h"
#include "Tests/Support/GamePackages.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

// Fixture for one client link talking to an in-process lobby. Start creates both ends, Run keeps
// the lobby serving while a test waits, and the tests then read three things: the link's Step, the
// messages the lobby recorded and the log lines.
class ClientFlowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGamePackages();
        AutoInitializeRegistrantsScript();
        GEngine = ConstructObject<UConsoleTestEngine>();
        // The exit request outlives a test. If one were left set, a wait on IsExitRequested would
        // end at its first check, before any login.
        ResetExitRequest();
    }

    void TearDown() override
    {
        ResetExitRequest();
        GEngine = nullptr;
        if (Link)
        {
            CallNative<bool>(Link, "DestorySockets");
        }
    }

    // Starts the flow against a lobby that knows the account player:secret and ends its matches at once.
    void Start(const char16_t* Password, bool bOneMatch)
    {
        FLobbyTestServer::FOptions Options;
        Options.Accounts["player"] = "secret";
        Options.MatchSeconds = 0;
        Lobby = std::make_unique<FLobbyTestServer>(Options);
        ASSERT_TRUE(Lobby->Listen());
        // Made after Listen has succeeded, so the port passed to the link is one that the lobby
        // already serves. Until then Link stays null, which TearDown checks for.
        Link = ConstructObject<UScriptClientLink>();
        Link->Start(u"127.0.0.1", Lobby->GetPort(), u"player", Password, bOneMatch);
    }

    template <typename Predicate>
    bool Run(Predicate&& Done)
    {
        return WaitUntil(
            [&]
            {
                // The lobby answers only when it is ticked, so a wait that left this out would
                // never see a reply. Ticking before Done lets the check see what that tick
                // brought.
                Lobby->Tick();
                return Done();
            });
    }

    FRecordingLog Log;
    std::unique_ptr<FLobbyTestServer> Lobby;
    UScriptClientLink* Link = nullptr;
};

TEST_F(ClientFlowTest, LogsInCreatesARoomStartsItAndExitsAfterTheResult)
{
    Start(u"secret", true);
    ASSERT_TRUE(Run([] { return IsExitRequested(); }));
    EXPECT_EQ(Link->Step, UScriptClientLink::EStep::Done);
    QV::CL::ROOM_CREATE_REQ Room;
    ASSERT_TRUE(Lobby->LastReceived(QV::CL::ID_ROOM_CREATE_REQ, Room));
    EXPECT_EQ(ReadWireText(Room.roominfo().title()), "Vantor room");
    EXPECT_EQ(Lobby->CountReceived(QV::CL::ID_ROOM_GAME_START_REQ), 1);
    EXPECT_EQ(Link->RoomDetail.Info.MasterNick, u"player");
    EXPECT_TRUE(Log.Contains("Client flow: the game starts on 127.0.0.1:7777"));
    EXPECT_TRUE(Log.Contains("Client flow: match result: winner team 0, 1 players"));
}

TEST_F(ClientFlowTest, WithoutTheSwitchTheClientStaysAfterTheResult)
{
    Start(u"secret", false);
    // Waits on Step, not on the exit request, because with bOneMatch false no exit is expected to
    // end the wait.
    ASSERT_TRUE(Run([&] { return Link->Step == UScriptClientLink::EStep::Done; }));
    EXPECT_FALSE(IsExitRequested());
}

TEST_F(ClientFlowTest, ARefusedLoginEndsTheFlowWithoutARoom)
{
    Start(u"wrong", true);
    ASSERT_TRUE(Run([&] { return Link->Step == UScriptClientLink::EStep::Lost; }));
    EXPECT_TRUE(Log.Contains("Client flow: the login refused: RET_WRONG_PASSWORD"));
    // The refusal must stop the flow before the room: the lobby saw no create request, and even
    // with bOneMatch true no exit is asked for.
    EXPECT_EQ(Lobby->CountReceived(QV::CL::ID_ROOM_CREATE_REQ), 0);
    EXPECT_FALSE(IsExitRequested());
}
