// The VN connection end to end: the game engine's level and the TCP driver against the local VN server on
// loopback. The opening exchange, host names, the server's drop and the reconnect, the server's Error and
// Upgrade, the cutting of the stream, a slow reader, and a thousand drops without a leaked socket.
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/Engine/Src/EngineServices.h"
#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/Engine/Src/GameViewportClient.h"
#include "Development/Src/Engine/Src/URL.h"
#include "Development/Src/Engine/Src/VNControlMessage.h"
#include "Development/Src/Engine/Src/VNNetworkLevel.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/IpDrv/Src/VNTcpNetDriver.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Config.h"
#include "Platform/Desktop/Process.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Servers/VN/VNTestServer.h"
#include "Tests/Support/GamePackages.h"
#include "Tests/Support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Stands in for the game's viewport and keeps the progress texts it is given, so that a test can
// check what a player would have been shown. The ini below names it without the leading U, as
// TestScript.ScriptVNViewport.
class UScriptVNViewport : public UGameViewportClient
{
    NATIVE_CLASS(UScriptVNViewport, UGameViewportClient, TestScript, 0x8, Engine)

public:
    void SetProgressMessageVN(uint8 /*MessageType*/, const FString& Message, const FString& Title, bool /*bFlag*/)
    {
        // The title goes in front although the message is the earlier parameter, giving entries
        // such as "Lost: connection failed". The message type and the flag are dropped, so no test
        // can check them.
        Shown.push_back(Title.ToUtf8() + ": " + Message.ToUtf8());
    }
    std::vector<std::string> Shown;
};

// Written before each test as the engine's ini. ReconnectionDelay=0 matters to the tests that wait
// for a second connection: RunUntil gives them a limited number of frames, and a longer delay
// would use these up.
const char* const EngineIni = R"([Engine.Engine]
GameViewportClientClassName=TestScript.ScriptVNViewport
VNNetworkLevel=VantorGame.VNNetworkLevelClient
VNServerNetworkDevice=IpDrv.VNTcpNetDriver
[IpDrv.VNTcpNetDriver]
NetConnectionClassName=IpDrv.VNTcpipConnection
ControlChannelClassName=VantorGame.VNControlChannelClient
ReconnectionDelay=0
KeepAliveTime=0.2
)";

// The texts are short and distinct so that a match shows which key was used. "Lost" is the title
// while the client will still reconnect and "Given up" the one when it won't; Pending and
// PendingReconnect make the same distinction in the log, with the error in the parentheses.
const char* const EngineTexts = R"([Errors]
NetworkInit=network init
NetworkReconnect=network reconnect
ConnectionFailed=connection failed
ConnectionError=connection error
ClientOutdated=client outdated
ServerOutdated=server outdated
ConnectionFailed_Title=Lost
ReconnectionFailed_Title=Given up
Pending=Pending %s (%s)
PendingReconnect=Gave up %s (%s)
)";

// Objects that the object system still holds.
int32 CountLiveObjects()
{
    int32 Count = 0;
    for (int32 Index = 0; Index < FObjectRegistry::Num(); ++Index)
    {
        // A slot of the registry can be null, so Num() alone would count more than the objects
        // that exist.
        Count += FObjectRegistry::At(Index) ? 1 : 0;
    }
    return Count;
}
} // namespace

SCRIPT_HANDLERS(UScriptVNViewport, HANDLE(SetProgressMessageVN))

class VNTcpTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AutoInitializeRegistrantsEngine();
        RegisterGamePackages();
        // The engine ini refers to this class only by its name in a string, so the class is set up
        // here, before an engine is made.
        UScriptVNViewport::StaticClass();
        Config.Write("VantorEngine.ini", EngineIni);
        Config.Write("Localization/INT/Engine.int", EngineTexts);
    }

    void TearDown() override
    {
        // Null when the test has already shut its engine down, or never made one. A test that
        // calls PreExit itself must clear Engine, or it would be shut down a second time here.
        if (Engine)
        {
            Engine->PreExit();
        }
        GEngine = nullptr;
        // The dedicated server test swaps these two globals. They outlive the fixture, so they are
        // put back for the tests that follow.
        GIsClient = true;
        GIsServer = false;
        FCommandLine::Set(FString());
        FURL::StaticExit();
    }

    // Starts the server with Options and a client engine whose VN connection names it (or Host).
    void Start(const FVNTestServer::FOptions& Options = FVNTestServer::FOptions(), const char* Host = "127.0.0.1",
               const std::string& ExtraIni = "")
    {
        // Write gets the whole text again, the common part first, so ExtraIni must bring its own
        // section header unless it continues [IpDrv.VNTcpNetDriver], the last section of
        // EngineIni.
        if (!ExtraIni.empty())
        {
            Config.Write("VantorEngine.ini", EngineIni + ExtraIni);
        }
        // The order counts: the server has to listen before its port is known, the port goes into
        // the command line, and the command line has to be complete before Init runs.
        Server = std::make_unique<FVNTestServer>(Options);
        ASSERT_TRUE(Server->Listen());
        FCommandLine::Set(
            FString::FromUtf8(std::string("VNHost=") + Host + " VNPort=" + std::to_string(Server->GetPort())));
        FURL::StaticExit();
        Engine = ConstructObject<UGameEngine>();
        GEngine = Engine;
        Engine->Init();
        Viewport = Cast<UScriptVNViewport>(Engine->GameViewport);
        // A fatal assertion needs a function that returns void, and it leaves only this function,
        // not the test that called it.
        ASSERT_NE(Viewport, nullptr);
    }

    // Runs one step of both ends, the client first. What the server sends in Poll can therefore
    // reach the engine in the next frame at the earliest.
    void Frame(float DeltaTime = 1.0f / 60.0f)
    {
        Engine->Tick(DeltaTime);
        Server->Poll();
    }

    // Checks Done before each frame and once more after the last, so a condition that already
    // holds runs no frame at all. The default of 2000 frames is about 33 seconds of engine time at
    // 1/60 each, but only a little over one second of sleeping. A predicate that is never true,
    // with MaxFrames 20, simply runs 20 frames.
    template <typename Predicate>
    bool RunUntil(Predicate&& Done, int32 MaxFrames = 2000)
    {
        for (int32 Count = 0; Count < MaxFrames; ++Count)
        {
            if (Done())
            {
                return true;
            }
            Frame();
            FProcess::SleepSeconds(0.0005);
        }
        return Done();
    }

    // Looked up afresh on each call, because the level goes away when the connection ends for
    // good. Null then, and also when the driver is of another class.
    UVNTcpNetDriver* Driver() const
    {
        return Engine->VNLevel ? Cast<UVNTcpNetDriver>(Engine->VNLevel->GetDriver()) : nullptr;
    }
    UVNTcpipConnection* Connection() const
    {
        return Driver() ? Cast<UVNTcpipConnection>(Driver()->ServerConnection) : nullptr;
    }
    // False, not a crash, when there is no level, driver or connection, so it can be polled across
    // a drop.
    bool IsOpen() const { return Connection() && Connection()->State == EVNConnectionState::Open; }
    bool Shown(const std::string& Text) const
    {
        // Compares whole entries, title included; part of a text doesn't match.
        return std::find(Viewport->Shown.begin(), Viewport->Shown.end(), Text) != Viewport->Shown.end();
    }

    // Members are destroyed in reverse order and after TearDown, so the engine shuts down while
    // the server still exists, and the server goes before the log and the config.
    FTemporaryConfig Config;
    FRecordingLog Log;
    std::unique_ptr<FVNTestServer> Server;
    UGameEngine* Engine = nullptr;
    UScriptVNViewport* Viewport = nullptr;
};

TEST_F(VNTcpTest, TheOpeningExchangeSendsEveryMessageTwice)
{
    Start();
    // Two is the full number for one connection, as each message is sent at once and again as a
    // queued copy.
    ASSERT_TRUE(RunUntil([&] { return Server->CountReceived(NMTVN_ServerIP) == 2; }));
    EXPECT_EQ(Server->CountReceived(NMTVN_NetInfo), 2);
    EXPECT_EQ(Server->CountReceived(NMTVN_ClientVer), 2);
    EXPECT_EQ(Server->Received[0].Numbers, (std::vector<int64_t>{1, 1}));
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "VNTcp: connecting: 127.0.0.1:" + std::to_string(Server->GetPort())));
    EXPECT_TRUE(Log.Contains(NAME_VNNet, ":7 8 1"));
    EXPECT_TRUE(Log.Contains(NAME_VNNet, ":1 11197 Vantor VN 101"));
    ASSERT_TRUE(RunUntil([&] { return Log.Contains(":127.0.0.1 Lobby 113"); }));

    // Cleared so that the lines checked next can only come from the SOCKETS command.
    Log.Clear();
    EXPECT_TRUE(Engine->Exec(u"SOCKETS"));
    EXPECT_TRUE(Log.Contains(" Socket: 127.0.0.1:"));
    EXPECT_TRUE(Log.Contains("   Server url=127.0.0.1 remote=127.0.0.1:" + std::to_string(Server->GetPort())));
    EXPECT_TRUE(Log.Contains("state: Open"));
    EXPECT_TRUE(Log.Contains("      Channel 0: Text State=open"));

    // The user id native puts nothing on the wire.
    RunUntil([] { return false; }, 20);
    // Taken after 20 frames of running on, so that bytes still under way from the opening exchange
    // aren't counted against the call below.
    const int64_t Before = Server->ReceivedBytes;
    CallNative<void>(Engine, "VNNet_SendUserID", FString(u"player"));
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(Server->ReceivedBytes, Before);

    // The exit closes the connection so the server learns of it.
    Engine->PreExit();
    // Frame would use the engine, which is gone, so the wait below polls the server alone.
    Engine = nullptr;
    EXPECT_TRUE(TickUntil(
        [&]
        {
            Server->Poll();
            return !Server->HasClient();
        }));
}

TEST_F(VNTcpTest, AHostNameIsLookedUpEveryTickAndNothingSentMeanwhileIsLost)
{
    // A name in place of a dotted address makes the driver go through the host lookup before it
    // can connect.
    Start(FVNTestServer::FOptions(), "localhost");
    ASSERT_TRUE(RunUntil([&] { return Server->CountReceived(NMTVN_ServerIP) == 2; }));
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "VNTcp:Host name resolution completed"));
    // Both copies of the NetInfo sent while the name was looked up arrive, first of all.
    EXPECT_EQ(Server->CountReceived(NMTVN_NetInfo), 2);
    EXPECT_EQ(Server->Received[0].Type, NMTVN_NetInfo);
    EXPECT_EQ(Server->Received[1].Type, NMTVN_NetInfo);
}

TEST_F(VNTcpTest, AServerDropIsAnsweredWithAReconnectThatStartsEmpty)
{
    FVNTestServer::FOptions Options;
    Options.DropAfterExchange = 1;
    Start(Options);
    // One connection yields two ServerIP messages at most, so the third can only come from the
    // second connection and shows that its exchange got through too.
    ASSERT_TRUE(RunUntil([&] { return Server->NumConnections == 2 && Server->CountReceived(NMTVN_ServerIP) >= 3; }));
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "VNTcp:TickFlush(): Disconnected"));
    EXPECT_TRUE(Log.Contains(NAME_Log, "Pending "));
    EXPECT_TRUE(Log.Contains(NAME_Log, "(connection failed)"));
    EXPECT_TRUE(Shown("Lost: connection failed"));
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "VNTcp: reconnecting: 127.0.0.1:" + std::to_string(Server->GetPort())));
    EXPECT_TRUE(Engine->VNLevel->ConnectionError.IsEmpty());
    ASSERT_TRUE(RunUntil([&] { return IsOpen(); }));
}

TEST_F(VNTcpTest, AServerErrorNamingAKeyEndsTheConnectionWithItsText)
{
    FVNTestServer::FOptions Options;
    // The server sends a key, not a text. The client looks it up in Engine.int, and "connection
    // failed" is what has to appear on the screen.
    Options.ErrorText = "Engine.Errors.ConnectionFailed";
    Start(Options);
    // The counter is global and may have been raised by earlier tests, so only the difference is
    // checked.
    const int32 Stops = GFullScreenMovie.NumForcedStops;
    ASSERT_TRUE(RunUntil([&] { return Engine->VNLevel == nullptr; }));
    EXPECT_TRUE(Shown("Given up: connection failed"));
    EXPECT_TRUE(Log.Contains(NAME_Log, "Gave up "));
    EXPECT_EQ(GFullScreenMovie.NumForcedStops, Stops + 1);
    EXPECT_FALSE(Shown("Lost: connection failed"));
    // Gives a wrong reconnect 20 frames to happen before the connections are counted.
    RunUntil([] { return false; }, 20);
    EXPECT_EQ(Server->NumConnections, 1);
}

TEST_F(VNTcpTest, UpgradeShowsTheVersionTextAndReconnectsAfterTheDelay)
{
    FVNTestServer::FOptions Options;
    // One above the 11197 seen in the opening exchange, so the text expected is the one for an
    // outdated client, not for an outdated server.
    Options.UpgradeVersion = 11198;
    Start(Options);
    ASSERT_TRUE(RunUntil([&] { return Server->NumConnections == 2; }));
    // Once from the client level as it reads Upgrade, once more from the engine as it reconnects.
    EXPECT_EQ(std::count(Viewport->Shown.begin(), Viewport->Shown.end(), "Lost: client outdated"), 2);
    EXPECT_NE(Engine->VNLevel, nullptr);
}

TEST_F(VNTcpTest, ABunchSizeOutsideFourTo1024ClosesTheConnectionInError)
{
    // The values just outside both limits, 3 and 1025, and the two extremes that a size of two
    // bytes can hold.
    for (const int32 Size : {0, 3, 1025, 65535})
    {
        Start();
        ASSERT_TRUE(RunUntil([&] { return IsOpen() && Server->HasClient(); }));
        // The size goes first, low byte before high: 1025 is 0x0401 and is sent as 01 04. Four
        // more bytes follow, so the client has something after the size even when it must refuse
        // it.
        Server->SendRaw({static_cast<uint8_t>(Size & 0xFF), static_cast<uint8_t>(Size >> 8), 0, 1, 0, 0});
        ASSERT_TRUE(RunUntil([&] { return Engine->VNLevel == nullptr; })) << Size;
        EXPECT_TRUE(Log.Contains(NAME_VNNet, "VNTcp: received a bunch of " + std::to_string(Size) +
                                                 " bytes, outside 4 to 1024: closing"));
        EXPECT_TRUE(Shown("Given up: connection error"));
        // Each round starts a new engine, so this one is shut down first; TearDown would only
        // reach the last.
        Engine->PreExit();
        Engine = nullptr;
    }
}

TEST_F(VNTcpTest, TheStreamIsCutAtTheBunchSizes)
{
    FVNTestServer::FOptions Options;
    // The server stays silent, so the bytes sent by hand below aren't mixed with its answers and
    // the counts of buffered bytes are exact.
    Options.bAnswer = false;
    Start(Options);
    ASSERT_TRUE(RunUntil([&] { return IsOpen() && Server->HasClient(); }));

    // Two bunches in one receive: both in that frame, and nothing is left over.
    std::vector<uint8_t> Two = FVNServerBunch().Type(103).UInt8(1).Finish();
    const std::vector<uint8_t> Second = FVNServerBunch().Type(103).UInt8(2).Finish();
    Two.insert(Two.end(), Second.begin(), Second.end());
    Server->SendRaw(Two);
    // The second bunch is waited for; by then the first must have been read, which the next line
    // checks. The logged text is the fields followed by the message type, here 2 and 103.
    ASSERT_TRUE(RunUntil([&] { return Log.Contains(":2 103"); }));
    EXPECT_TRUE(Log.Contains(":1 103"));
    EXPECT_EQ(Driver()->NumReceivedBytes(), 0);

    // Three bytes are no bunch yet; a bunch split across receives is read when its last byte arrives.
    const std::vector<uint8_t> Split = FVNServerBunch().Type(113).Text("first").Text("second").Finish();
    Server->SendRaw({Split.begin(), Split.begin() + 3});
    // The bytes of an unfinished bunch stay in the driver's buffer. Waiting for the count keeps
    // the next part from arriving in the same receive.
    ASSERT_TRUE(RunUntil([&] { return Driver()->NumReceivedBytes() == 3; }));
    Server->SendRaw({Split.begin() + 3, Split.begin() + 10});
    ASSERT_TRUE(RunUntil([&] { return Driver()->NumReceivedBytes() == 10; }));
    // The seven later bytes were added behind the first three, and the bunch still starts at the
    // front of the buffer.
    EXPECT_EQ(std::vector<uint8_t>(Driver()->GetReceiveBuffer(), Driver()->GetReceiveBuffer() + 10),
              std::vector<uint8_t>(Split.begin(), Split.begin() + 10));
    EXPECT_FALSE(Log.Contains(":first second 113"));
    Server->SendRaw({Split.begin() + 10, Split.end()});
    ASSERT_TRUE(RunUntil([&] { return Log.Contains(":first second 113"); }));
    EXPECT_EQ(Driver()->NumReceivedBytes(), 0);
    EXPECT_TRUE(IsOpen());
}

TEST_F(VNTcpTest, ASlowReaderGetsEveryByteInOrder)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return Server->CountReceived(NMTVN_ServerIP) == 2; }));
    Server->bPaused = true;
    const std::string Padding(900, 'p');
    int32 Sent = 0;
    // Until the socket refuses bytes; a frame's messages stay well inside the channel's queue.
    for (int32 Count = 0; Count < 200 && Connection()->NumPendingSendBytes() == 0; ++Count)
    {
        for (int32 Message = 0; Message < 20; ++Message, ++Sent)
        {
            ASSERT_TRUE(Engine->Exec(FString::FromUtf8("NETDEBUGTEXT " + std::to_string(Sent) + Padding).View()));
        }
        Frame();
    }
    ASSERT_GT(Connection()->NumPendingSendBytes(), 0);
    EXPECT_TRUE(IsOpen());
    Server->bPaused = false;
    ASSERT_TRUE(RunUntil([&] { return Server->CountReceived(NMTVN_DebugText) == 2 * Sent; }));
    // Each text twice (at once, then the queued copy), in the order sent; nothing cut or mixed.
    std::vector<int32> FirstSeen;
    for (const FVNServerMessage& Message : Server->Received)
    {
        if (Message.Type == NMTVN_DebugText)
        {
            // The text is its number followed by the padding, such as "12ppp". stoi stops at the
            // first p, so the padding must not begin with a digit.
            const int32 Number = std::stoi(Message.Texts[0]);
            EXPECT_EQ(Message.Texts[0], std::to_string(Number) + Padding);
            if (std::find(FirstSeen.begin(), FirstSeen.end(), Number) == FirstSeen.end())
            {
                FirstSeen.push_back(Number);
            }
        }
    }
    // Sent different numbers, in rising order, mean that none is missing and none overtook
    // another. The second copies were skipped above, as they may arrive among later texts.
    ASSERT_EQ(static_cast<int32>(FirstSeen.size()), Sent);
    EXPECT_TRUE(std::is_sorted(FirstSeen.begin(), FirstSeen.end()));
    EXPECT_EQ(Connection()->NumPendingSendBytes(), 0);
}

TEST_F(VNTcpTest, OverflowingTheSendQueueClosesAndTheReconnectStartsEmpty)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return Server->CountReceived(NMTVN_ServerIP) == 2; }));
    Server->bPaused = true;
    const std::string Padding(900, 'q');
    // Ends as soon as the connection closes; 1000 frames is only the upper bound. The result of
    // Exec isn't checked, since the close can come at any point in the loop.
    for (int32 Count = 0; Count < 1000 && IsOpen(); ++Count)
    {
        for (int32 Message = 0; Message < 20; ++Message)
        {
            Engine->Exec(FString::FromUtf8("NETDEBUGTEXT " + Padding).View());
        }
        Frame();
    }
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "bytes wait for the socket, more than 65536: closing"));
    const int32 Connections = Server->NumConnections;
    ASSERT_TRUE(RunUntil([&] { return Server->NumConnections == Connections + 1 && IsOpen(); }));
    EXPECT_LE(Connection()->NumPendingSendBytes(), 0);
    Server->bPaused = false;
    // Received runs on across connections, so its size now is the index of the first message read
    // after the pause.
    const std::size_t Before = Server->Received.size();
    ASSERT_TRUE(RunUntil([&] { return Server->Received.size() > Before; }));
    // The new connection begins with its own NetInfo, not with what the old one left.
    EXPECT_EQ(Server->Received[Before].Type, NMTVN_NetInfo);
}

TEST_F(VNTcpTest, AThousandDropsLeakNoSocket)
{
    FVNTestServer::FOptions Options;
    Options.bAnswer = false;
    Start(Options);
    // The server drops every connection as soon as its NetInfo arrives.
    Server->OnMessage = [&](const FVNServerMessage& Message)
    {
        // NetInfo is sent twice, but the first copy is enough to trigger the drop. The handler is
        // in place in time because Start never polls the server.
        if (Message.Type == NMTVN_NetInfo)
        {
            Server->DropClient();
        }
    };
    // The baseline is taken with one connection accepted and none dropped yet, so the counts
    // include a complete connection.
    ASSERT_TRUE(RunUntil([&] { return Server->NumDrops == 0 && Server->NumConnections == 1; }));
    Log.Clear();
    const int32 Descriptors = CountOpenDescriptors();
    const int32 Objects = CountLiveObjects();
    constexpr int32 Drops = 1000;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Stops at 1001 connections, the first and one for each drop, or after 120 seconds, or when
    // the client gives up. The assertions after the loop tell these apart. There is no sleep here,
    // unlike in RunUntil.
    while (Server->NumConnections < Drops + 1 && std::chrono::steady_clock::now() < Deadline && Engine->VNLevel)
    {
        Frame();
        // The log is kept in memory, and a thousand reconnects would make it grow without need.
        if (Log.Lines().size() > 10000)
        {
            Log.Clear();
        }
    }
    ASSERT_EQ(Server->NumConnections, Drops + 1);
    ASSERT_NE(Engine->VNLevel, nullptr);
    // A negative count means the number of descriptors isn't available, and the check is left out.
    if (Descriptors >= 0)
    {
        // One socket at a time: the client's, and the server's side of it.
        EXPECT_LE(CountOpenDescriptors(), Descriptors + 2);
    }
    // Each reconnect's control channel replaces the last one's.
    EXPECT_LE(CountLiveObjects(), Objects + 1);
}

TEST_F(VNTcpTest, AnAddressThatNamesNoPeerEndsTheConnectionAtOnceOnEverySystem)
{
    Engine = nullptr;
    for (const char* Options :
         {"VNHost=127.0.0.1 VNPort=70000", "VNHost=127.0.0.1 VNPort=0", "VNHost=0.0.0.0 VNPort=7777"})
    {
        SCOPED_TRACE(Options);
        FCommandLine::Set(FString::FromUtf8(Options));
        FURL::StaticExit();
        Log.Clear();
        Engine = ConstructObject<UGameEngine>();
        GEngine = Engine;
        Engine->Init();
        Viewport = Cast<UScriptVNViewport>(Engine->GameViewport);
        ASSERT_NE(Viewport, nullptr);
        // No server exists in this test, so the engine is ticked directly instead of through
        // Frame. Five ticks are the limit: the failure has to be found at once, not by a timeout.
        for (int32 Count = 0; Count < 5 && Engine->VNLevel; ++Count)
        {
            Engine->Tick(1.0f / 60.0f);
        }
        EXPECT_EQ(Engine->VNLevel, nullptr);
        EXPECT_TRUE(Log.Contains(NAME_VNNet, "VNTcpip: CheckConnectionAttempt: Error while checking socket status."));
        EXPECT_FALSE(Log.Contains("Connection attempt has not yet completed."));
        EXPECT_TRUE(Shown("Given up: connection error"));
        Engine->PreExit();
    }
    Engine = nullptr;
}

TEST_F(VNTcpTest, SocketsWithoutASocketSaysSo)
{
    Start();
    ASSERT_TRUE(RunUntil([&] { return IsOpen(); }));
    // Takes the socket away while the level and the driver stay, so that SOCKETS has to print its
    // report without one.
    Driver()->LowLevelDestroy();
    Log.Clear();
    EXPECT_TRUE(Engine->Exec(u"SOCKETS"));
    EXPECT_TRUE(Log.Contains(" Socket: null"));
    EXPECT_TRUE(Log.Contains(" Connections:"));
}

TEST_F(VNTcpTest, ADedicatedServerHasNoVNConnection)
{
    GIsClient = false;
    GIsServer = true;
    Server = std::make_unique<FVNTestServer>();
    ASSERT_TRUE(Server->Listen());
    Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    Engine->Init();
    // The ini from SetUp names a level class, so the level isn't missing for want of a name.
    EXPECT_EQ(Engine->VNLevel, nullptr);
    // Without a level the native has nothing to send to and must simply return.
    CallNative<void>(Engine, "VNNet_SendUserID", FString(u"player"));
    Log.Clear();
    Engine->SetProgressVN(4, u"title", u"message");
    // A server has no viewport as a matter of course, so the warning that a client logs in the
    // same case must not appear.
    EXPECT_FALSE(Log.Contains("No GameViewport"));
}

TEST_F(VNTcpTest, MissingClassesEndTheVNConnectionForTheRun)
{
    Config.Write("VantorEngine.ini", "[Engine.Engine]\nVNNetworkLevel=VantorGame.NoSuchLevel\n");
    Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    Engine->Init();
    EXPECT_EQ(Engine->VNLevel, nullptr);
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "Cannot create Vantor network level!"));

    // A level without a driver class: the first connect fails with the network-init text as title and message.
    Config.Write("VantorEngine.ini", "[Engine.Engine]\nGameViewportClientClassName=TestScript.ScriptVNViewport\n"
                                     "VNNetworkLevel=VantorGame.VNNetworkLevelClient\n");
    // The first engine has already read the ini, so the cached copy has to go before the second
    // engine can see the new text.
    FConfigCache::Get().Flush();
    Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    Engine->Init();
    Viewport = Cast<UScriptVNViewport>(Engine->GameViewport);
    EXPECT_EQ(Engine->VNLevel, nullptr);
    ASSERT_NE(Viewport, nullptr);
    EXPECT_TRUE(Shown("network init: network init"));
    Engine->SetProgressVN(4, u"t", u"m");
    // Removed by hand to reach the warning: on a client, a progress text with no viewport to show
    // it is reported in the log.
    Engine->GameViewport = nullptr;
    Engine->SetProgressVN(4, u"t", u"m");
    EXPECT_TRUE(Log.Contains(NAME_Warning, "SetProgress(): No GameViewport!"));
}
