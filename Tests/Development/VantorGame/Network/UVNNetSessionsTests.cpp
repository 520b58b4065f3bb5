// The network-sessions object: the links and the chat it makes and pairs, the agent link of a server, the
// protocol runtime's log, its exit, and the game engine's steps that make, tick and end it.
#include "Development/Src/VantorGame/Src/Network/UVNNetSessions.h"

#include "VantorClient.pb.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/Engine/Src/URL.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Agent/UVNTcpLinkDS.h"
#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/GamePackages.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Shared by the script events, the exit and the shutdown hook, which all append to it, so one
// comparison checks their order as well as their presence. SetUp empties it for each test.
std::vector<std::string> GHeard;
// The log that the exit's recorder reads.
FRecordingLog* GRecordingLogForExit = nullptr;

// A sessions class as script writes one: it records its events and its exit.
class URecordingNetSessions : public UUVNNetSessions
{
    // The config names this class as TestScript.RecordingNetSessions: the package given here, then
    // the class name without its leading U.
    NATIVE_CLASS(URecordingNetSessions, UUVNNetSessions, TestScript, 0x8, Engine, UEngine)

public:
    void Init() { GHeard.emplace_back("Init"); }
    void InitGame(const FURL& URL) { GHeard.push_back("InitGame " + URL.Map.ToUtf8()); }
    // Bound to the script event Tick under another name, because Tick is also the native method
    // the tests call. Hundredths as a whole number keep the text exact: 0.5 becomes "Tick 50".
    void OnTick(float DeltaSeconds)
    {
        GHeard.push_back("Tick " + std::to_string(static_cast<int>(DeltaSeconds * 100)));
    }
    void PreExit() override
    {
        // Noted before the base runs, since the base exit calls the shutdown hook and that adds
        // its own entry after this one.
        GHeard.emplace_back("PreExit");
        UUVNNetSessions::PreExit();
    }
};

// Walks the chat objects of the whole program and not those of one sessions object, so a result
// means something just in comparison with an earlier count.
int32 CountChats()
{
    int32 Count = 0;
    for (TObjectIterator<UUVNXmppChat> Chat; Chat; ++Chat)
    {
        ++Count;
    }
    return Count;
}
} // namespace

// Ties the events to the methods above, and declares a state Paused in which Tick is ignored; the
// masking test relies on that state.
SCRIPT_HANDLERS(URecordingNetSessions, HANDLE(Init), HANDLE(InitGame), HANDLE_AS(Tick, OnTick),
                STATE(Paused, IGNORES(Tick)))

class NetSessionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AutoInitializeRegistrantsEngine();
        RegisterGamePackages();
        URecordingNetSessions::StaticClass();
        GHeard.clear();
        // The protocol runtime stays up for the tests that follow: the exit only records its shutdown.
        UUVNNetSessions::ShutdownProtocolRuntime = [] { GHeard.emplace_back("protocol runtime shut down"); };
        // Constructed but not initialised: most tests need it just as the outer of their sessions
        // object. The tests of the engine's own steps make a second engine.
        Engine = ConstructObject<UGameEngine>();
    }

    void TearDown() override
    {
        // The hook and the three globals outlive the fixture. Tests set the program's role and
        // GEngine, so they are put back here, where it also happens after a failed ASSERT.
        UUVNNetSessions::ShutdownProtocolRuntime = nullptr;
        GIsClient = true;
        GIsServer = false;
        GEngine = nullptr;
    }

    // Either class may be null. Nothing is linked yet: the links and the chat come with
    // EstablishVantorNetwork or InitNetworks, which leaves a test free to change the classes
    // first.
    UUVNNetSessions* MakeSessions(UClass* First, UClass* Second)
    {
        auto* Sessions = ConstructObject<UUVNNetSessions>(Engine);
        Sessions->VantorTcpLinkClass[0] = First;
        Sessions->VantorTcpLinkClass[1] = Second;
        return Sessions;
    }

    UGameEngine* Engine = nullptr;
    // Built with the fixture, before SetUp, so it also holds lines from the setup; a test that
    // wants to see one step alone calls Clear first.
    FRecordingLog Log;
};

TEST_F(NetSessionsTest, AnEmptyClassEntryIsLoggedAndTheOtherLinkIsMadeAndPaired)
{
    UUVNNetSessions* Sessions = MakeSessions(nullptr, UUVNTcpLinkChat::StaticClass());
    EXPECT_TRUE(CallNative<bool>(Sessions, "EstablishVantorNetwork"));
    // The log counts from 1, so "#1" is the entry at index 0.
    EXPECT_TRUE(Log.Contains(NAME_VNNetwork, "VantorTcpLinkClass #1 is NULL."));
    EXPECT_FALSE(Log.Contains("VantorTcpLinkClass #2 is NULL."));
    EXPECT_EQ(Sessions->TcpLinks[0], nullptr);
    UUVNTcpLink* Link = Sessions->TcpLinks[1];
    ASSERT_NE(Link, nullptr);
    EXPECT_TRUE(Link->IsA(UUVNTcpLinkChat::StaticClass()));
    EXPECT_EQ(Link->GetOuter(), Sessions);
    EXPECT_EQ(Link->NetSessions, Sessions);
    // LinkPair follows the indices of TcpLinks and includes the link itself: slot 0 is null
    // because no first link was made, and slot 1 points back at the link.
    EXPECT_EQ(Link->LinkPair[0], nullptr);
    EXPECT_EQ(Link->LinkPair[1], Link);
    ASSERT_NE(Sessions->XmppChat, nullptr);
    EXPECT_EQ(Sessions->XmppChat->NetSessions, Sessions);
    EXPECT_EQ(Sessions->XmppChat->GetOuter(), Sessions);
}

TEST_F(NetSessionsTest, ASecondRunFillsOnlyWhatIsMissingAndLogsTheEmptyEntryAgain)
{
    UUVNNetSessions* Sessions = MakeSessions(UUVNTcpLinkChat::StaticClass(), nullptr);
    CallNative<bool>(Sessions, "EstablishVantorNetwork");
    UUVNTcpLink* First = Sessions->TcpLinks[0];
    UUVNXmppChat* Chat = Sessions->XmppChat;
    // Taken after the first run, so the check below finds a second chat even if XmppChat still
    // pointed at the first.
    const int32 Chats = CountChats();
    // The first run logged the empty second entry; clearing keeps its lines out of the later
    // checks.
    Log.Clear();
    Sessions->VantorTcpLinkClass[1] = UUVNTcpLink::StaticClass();
    EXPECT_TRUE(CallNative<bool>(Sessions, "EstablishVantorNetwork"));
    EXPECT_EQ(Sessions->TcpLinks[0], First);
    ASSERT_NE(Sessions->TcpLinks[1], nullptr);
    // Both links now know both.
    EXPECT_EQ(First->LinkPair[1], Sessions->TcpLinks[1]);
    // The pairing is done again for links that already exist: First was made when there was no
    // second link to point at.
    EXPECT_EQ(Sessions->TcpLinks[1]->LinkPair[0], First);
    EXPECT_EQ(Sessions->XmppChat, Chat);
    EXPECT_EQ(CountChats(), Chats);

    Log.Clear();
    // The class entry is checked even where a link already stands, so the line is logged, yet the
    // link made from the old entry is kept.
    Sessions->VantorTcpLinkClass[0] = nullptr;
    CallNative<bool>(Sessions, "EstablishVantorNetwork");
    EXPECT_TRUE(Log.Contains("VantorTcpLinkClass #1 is NULL."));
    EXPECT_EQ(Sessions->TcpLinks[0], First);
}

TEST_F(NetSessionsTest, AClassThatIsNoFramedLinkIsNotMade)
{
    // UVNTcpLink, with one U, is the base of the framed UUVNTcpLink. The entry is not null, so the
    // refusal has to come from the class check.
    UUVNNetSessions* Sessions = MakeSessions(UVNTcpLink::StaticClass(), nullptr);
    CallNative<bool>(Sessions, "EstablishVantorNetwork");
    EXPECT_EQ(Sessions->TcpLinks[0], nullptr);
    EXPECT_TRUE(Log.Contains(NAME_VNNetwork, "Error: Can not allocate: VNTcpLink"));
}

TEST_F(NetSessionsTest, InitNetworksMakesTheNetworkOfTheProgramsRole)
{
    // Set before the sessions object is made and initialised, since the flags bIsClient and
    // bIsServer are expected to mirror these globals.
    GIsClient = false;
    GIsServer = true;
    // Both classes are given, so the null links below follow from the server role and not from
    // empty entries.
    UUVNNetSessions* Server = MakeSessions(UUVNTcpLinkChat::StaticClass(), UUVNTcpLinkChat::StaticClass());
    EXPECT_TRUE(CallNative<bool>(Server, "InitNetworks"));
    EXPECT_TRUE(Log.Contains(NAME_VNNetwork, "UVNNetSessions initialized....."));
    EXPECT_EQ(Server->bIsClient, 0U);
    EXPECT_EQ(Server->bIsServer, 1U);
    EXPECT_EQ(Server->TcpLinks[0], nullptr);
    EXPECT_EQ(Server->TcpLinks[1], nullptr);
    EXPECT_EQ(Server->XmppChat, nullptr);
    ASSERT_NE(Server->DSLink, nullptr);
    EXPECT_EQ(Server->DSLink->NetSessions, Server);
    EXPECT_EQ(Server->DSLink->GetOuter(), Server);
    UUVNTcpLinkDS* DSLink = Server->DSLink;
    // A second call must keep the agent link it finds.
    CallNative<bool>(Server, "InitNetworks");
    EXPECT_EQ(Server->DSLink, DSLink);

    // A program that is both establishes the client's network only.
    GIsClient = true;
    // GIsServer is still true from the first half, which makes this program both client and
    // server.
    UUVNNetSessions* Both = MakeSessions(UUVNTcpLinkChat::StaticClass(), nullptr);
    CallNative<bool>(Both, "InitNetworks");
    EXPECT_EQ(Both->bIsClient, 1U);
    EXPECT_NE(Both->TcpLinks[0], nullptr);
    EXPECT_NE(Both->XmppChat, nullptr);
    EXPECT_EQ(Both->DSLink, nullptr);
}

TEST_F(NetSessionsTest, TheProtocolRuntimesLogBecomesGameLogLines)
{
    // No network is established: making the sessions object is the one step taken before the
    // runtime is given something to complain about.
    MakeSessions(nullptr, nullptr);
    QV::CL::LOGIN_REQ Missing;
    // A message whose required fields are absent does not parse, and the runtime says why.
    EXPECT_FALSE(Missing.ParseFromString(std::string()));
    // Asserted first, since the loop below would pass without a single check if no line carried
    // the mark.
    ASSERT_TRUE(Log.Contains(NAME_VNNetwork, "[protobuf] "));
    for (const FLoggedLine& Line : Log.Lines())
    {
        if (Line.Text.find("[protobuf] ") != std::string::npos)
        {
            EXPECT_NE(Line.Text.find("_line("), std::string::npos) << Line.Text;
            EXPECT_EQ(Line.Text.back(), ' ') << Line.Text;
        }
    }
}

TEST_F(NetSessionsTest, TheExitShutsTheChatDownBeforeTheProtocolRuntime)
{
    UUVNNetSessions* Sessions = MakeSessions(nullptr, nullptr);
    // No chat exists yet, so this exit has just the protocol runtime to shut down.
    Sessions->PreExit();
    EXPECT_EQ(GHeard, std::vector<std::string>{"protocol runtime shut down"});
    EXPECT_FALSE(Log.Contains("UUVNXmppChat PreExit()"));

    GHeard.clear();
    CallNative<bool>(Sessions, "EstablishVantorNetwork");
    // The lambda captures nothing and reaches the fixture's log through the global pointer. It
    // looks for the chat's exit line at the moment the runtime goes down, which turns the order of
    // the two steps into text that can be compared.
    UUVNNetSessions::ShutdownProtocolRuntime = []
    {
        GHeard.emplace_back("protocol runtime shut down");
        GHeard.emplace_back(GRecordingLogForExit->Contains(NAME_VNTcpChat, "UUVNXmppChat PreExit().....")
                                ? "after the chat"
                                : "before the chat");
    };
    // Has to be set before the exit, because the hook dereferences it, and is cleared afterwards
    // because the log ends with the fixture.
    GRecordingLogForExit = &Log;
    Sessions->PreExit();
    GRecordingLogForExit = nullptr;
    EXPECT_EQ(GHeard, (std::vector<std::string>{"protocol runtime shut down", "after the chat"}));
}

TEST_F(NetSessionsTest, TheTickRaisesScriptsTickAndOnlyItsOwnWordIsACommand)
{
    auto* Sessions = ConstructObject<URecordingNetSessions>(Engine);
    Sessions->Tick(0.5f);
    EXPECT_EQ(GHeard, std::vector<std::string>{"Tick 50"});
    // A state that masks the event keeps the tick from script.
    ASSERT_TRUE(Sessions->GotoState(FName("Paused")));
    Sessions->Tick(0.5f);
    // The count stays at 1: the native tick ran, but the state Paused ignored the event.
    EXPECT_EQ(GHeard.size(), 1U);
    // The command is matched as a whole word without regard to case, and text behind it is
    // allowed. "VNNetSessionsX" shows that a common beginning is not enough, and an unknown word
    // is left for others by returning false.
    EXPECT_TRUE(Sessions->Exec(u"VNNetSessions anything"));
    EXPECT_TRUE(Sessions->Exec(u"vnnetsessions"));
    EXPECT_FALSE(Sessions->Exec(u"VNNetSessionsX"));
    EXPECT_FALSE(Sessions->Exec(u"SOCKETS"));
}

TEST_F(NetSessionsTest, TheGameEngineMakesTicksAndEndsTheConfiguredObject)
{
    // Kept alive through the whole test, because the engine reads the class name from this file
    // during Init.
    FTemporaryConfig Config;
    Config.Write("VantorEngine.ini", "[Engine.Engine]\nNetSessionsClassName=TestScript.RecordingNetSessions\n");
    GIsClient = false;
    GIsServer = true;
    // The map on the command line is what InitGame later reports as URL.Map, "SomeMap".
    FCommandLine::Set(FString(u"server SomeMap"));
    FURL::StaticExit();
    auto* Game = ConstructObject<UGameEngine>();
    GEngine = Game;
    Game->Init();
    ASSERT_NE(Game->NetSessions, nullptr);
    EXPECT_TRUE(Game->NetSessions->IsA(URecordingNetSessions::StaticClass()));
    EXPECT_EQ(Game->NetSessions->GetOuter(), Game);
    EXPECT_EQ(Game->VNLevel, nullptr);
    Game->Tick(0.25f);
    Game->PreExit();
    // The whole life in order: Init comes before InitGame, the engine's tick of 0.25 reaches
    // script as 25, and the sessions' exit starts before the runtime goes down.
    EXPECT_EQ(GHeard, (std::vector<std::string>{"Init", "InitGame SomeMap", "Tick 25", "PreExit",
                                                "protocol runtime shut down"}));
    // The command line and the URL statics belong to the whole program, so they are reset for the
    // tests that follow.
    FCommandLine::Set(FString());
    FURL::StaticExit();
}

TEST_F(NetSessionsTest, WithoutAConfiguredClassThereIsNoObject)
{
    FTemporaryConfig Config;
    Config.Write("VantorEngine.ini", "[Engine.Engine]\nNetSessionsClassName=TestScript.NoSuchClass\n");
    GIsClient = false;
    GIsServer = true;
    auto* Game = ConstructObject<UGameEngine>();
    GEngine = Game;
    Game->Init();
    EXPECT_EQ(Game->NetSessions, nullptr);
    EXPECT_TRUE(Log.Contains("Failed to load class 'TestScript.NoSuchClass'"));
    // Without a sessions object the engine's tick and exit still have to run through.
    Game->Tick(0.1f);
    Game->PreExit();
    // The shutdown hook is silent too: it is reached through the exit of a sessions object, and
    // there is none.
    EXPECT_TRUE(GHeard.empty());
    FURL::StaticExit();
}
