// The VN channel and connection over a recording transport: queued copies, the queue's limit, routing of
// received bunches, the packet simulation, net speeds and closing.
#include "VNTestConnection.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/Engine/Src/VNControlMessage.h"
#include "Development/Src/Engine/Src/VNNetworkLevel.h"
#include "Platform/World/GameInfo.h"
#include "Platform/World/World.h"
#include "Tests/Servers/VN/VNTestServer.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A game whose script counts the lost-connection events it is given.
class UCountingGame : public AGameInfo
{
    NATIVE_CLASS(UCountingGame, AGameInfo, TestEngine, 0x0, Game)

public:
    void NotifyPendingConnectionLostVN() { ++Lost; }
    int32 Lost = 0;
};

// A world with a counting game.
UCountingGame* MakeWorldWithGame()
{
    UWorld* World = ConstructObject<UWorld>();
    UCountingGame* Game = World->Spawn<UCountingGame>({});
    World->WorldInfo->Game = Game;
    return Game;
}
} // namespace

SCRIPT_HANDLERS(UCountingGame, HANDLE(NotifyPendingConnectionLostVN))

class VNConnectionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Config.Write("VantorEngine.ini", "[Engine.Player]\nConfiguredInternetSpeed=9000\n");
        Config.Write("Localization/INT/Engine.int", "[Errors]\nConnectionFailed=lost\nConnectionError=failed\n");
        Config.Write("Localization/INT/Tests.int", "[Tests]\nGreeting=Hello from the tests\n");
        Level = ConstructObject<UVNNetworkLevel>();
        Link = std::make_unique<FTestVNLink>(Level);
        Level->Driver = Link->Driver;
    }

    void SendNetInfo() const
    {
        int32 First = 1;
        int32 Second = 1;
        FVNNetControlMessage<NMTVN_NetInfo>::Send(Link->Connection, First, Second);
    }

    UTestVNConnection* Connection() const { return Link->Connection; }

    FTemporaryConfig Config;
    FRecordingLog Log;
    UVNNetworkLevel* Level = nullptr;
    std::unique_ptr<FTestVNLink> Link;
};

TEST_F(VNConnectionTest, AControlMessageGoesOutAtOnceAndAgainAtTheNextTick)
{
    SendNetInfo();
    ASSERT_EQ(Connection()->Packets.size(), 1u);
    EXPECT_EQ(Connection()->Channels[0]->QueuedMessages.Num(), 1);
    Connection()->Tick();
    ASSERT_EQ(Connection()->Packets.size(), 2u);
    EXPECT_EQ(Connection()->Packets[1], Connection()->Packets[0]);
    EXPECT_TRUE(Connection()->Channels[0]->QueuedMessages.IsEmpty());
    Connection()->Tick();
    EXPECT_EQ(Connection()->Packets.size(), 2u);
}

TEST_F(VNConnectionTest, AFullQueueClosesTheConnectionWithoutCloseAndKeepsTheQueue)
{
    for (int32 Message = 0; Message < UVNChannel::MaxQueuedMessages; ++Message)
    {
        SendNetInfo();
    }
    UVNChannel* Channel = Connection()->Channels[0];
    ASSERT_EQ(Channel->QueuedMessages.Num(), 256);
    Log.Clear();
    SendNetInfo();
    EXPECT_EQ(Channel->QueuedMessages.Num(), 256);
    EXPECT_EQ(Connection()->State, EVNConnectionState::Closed);
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "Overflowed control channel message queue, disconnecting client"));
    EXPECT_FALSE(Log.Contains("Close "));
    // The level reports it as a lost connection, without dispatching that frame: the driver's clock stands.
    const float Time = Link->Driver->Time;
    Level->Tick(0.1f);
    EXPECT_EQ(Level->ConnectionError, u"lost");
    EXPECT_EQ(Link->Driver->Time, Time);
    Level->Tick(0.1f);
    EXPECT_GT(Link->Driver->Time, Time);
}

TEST_F(VNConnectionTest, ReceivedBunchesAreRoutedAndChecked)
{
    // A packet of two bunches: the second is routed too.
    std::vector<uint8> Two = FVNServerBunch().Type(0).Finish();
    const std::vector<uint8> Second = FVNServerBunch().Type(97).Text("second").Finish();
    Two.insert(Two.end(), Second.begin(), Second.end());
    Link->Receive(Two);
    EXPECT_EQ(Level->ConnectionError, u"second");

    // An unknown type closes in the error state; nothing after it in the bunch is read.
    Link = std::make_unique<FTestVNLink>(Level);
    Level->Driver = Link->Driver;
    Level->ConnectionError.Empty();
    Link->Receive(FVNServerBunch().Type(2).Type(97).Text("Tests.Tests.Greeting").Finish());
    EXPECT_TRUE(Log.Contains(NAME_Error, "Received unknown control channel message"));
    EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
    EXPECT_TRUE(Level->ConnectionError.IsEmpty());
}

TEST_F(VNConnectionTest, AServerErrorNamesALocalisedTextOrIsShownAsSent)
{
    struct FCase
    {
        std::string Sent;
        std::u16string Shown;
    };
    const FCase Cases[] = {
        {"Tests.Tests.Greeting", u"Hello from the tests"},
        {"..Tests...Tests.Greeting.Extra", u"Hello from the tests"},
        {"Server is full", u"Server is full"},
        {"Only.Two", u"Only.Two"},
        {"%s%n%x", u"%s%n%x"},
        {"../Engine.Errors.x", u"<?INT?/Engine.Errors.x?>"},
    };
    for (const FCase& Case : Cases)
    {
        Link = std::make_unique<FTestVNLink>(Level);
        Level->Driver = Link->Driver;
        Level->ConnectionError.Empty();
        Link->Receive(FVNServerBunch().Type(97).Text(Case.Sent).Finish());
        EXPECT_EQ(Level->ConnectionError, FString(Case.Shown)) << Case.Sent;
        EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
    }
}

TEST_F(VNConnectionTest, AnEmptyServerErrorIsReplacedByTheLevelsOwnTextAtTheNextTick)
{
    Link->Receive(FVNServerBunch().Type(97).Text("").Finish());
    EXPECT_TRUE(Level->ConnectionError.IsEmpty());
    EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
    Level->Tick(0.1f);
    EXPECT_EQ(Level->ConnectionError, u"failed");
}

TEST_F(VNConnectionTest, ABunchBeforeTheControlChannelExistsClosesTheConnection)
{
    Connection()->Channels[0]->Close();
    Connection()->State = EVNConnectionState::Open;
    ASSERT_EQ(Connection()->Channels[0], nullptr);
    Log.Clear();
    Link->Receive(FVNServerBunch().Type(0).Finish(0, 2));
    EXPECT_TRUE(Log.Contains(FName(u"DevNetTraffic"), "Received bunch before connected"));
    EXPECT_EQ(Connection()->State, EVNConnectionState::Closed);

    // The opening of channel 0 with type 1 makes the channel; the level refuses channels the server opens.
    Connection()->State = EVNConnectionState::Open;
    Link->Receive(FVNServerBunch().Type(0).Finish(0, 1));
    EXPECT_EQ(Connection()->Channels[0], nullptr);
    EXPECT_EQ(Connection()->State, EVNConnectionState::Closed);
}

TEST_F(VNConnectionTest, ABunchOfAnUnknownChannelTypeDropsTheRestOfThePacket)
{
    std::vector<uint8> Packet = FVNServerBunch().Type(0).Finish(5, 7);
    const std::vector<uint8> Error = FVNServerBunch().Type(97).Text("x").Finish();
    Packet.insert(Packet.end(), Error.begin(), Error.end());
    Link->Receive(Packet);
    EXPECT_EQ(Connection()->State, EVNConnectionState::Open);
    EXPECT_EQ(Connection()->Channels[5], nullptr);
}

TEST_F(VNConnectionTest, AReceivedBunchLargerThanAPacketClosesInError)
{
    std::vector<uint8> Packet = FVNServerBunch().Type(0).Finish();
    Packet[0] = 0x01;
    Packet[1] = 0x04; // 1025 bytes
    Packet.resize(1025);
    Link->Receive(Packet);
    EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
}

TEST_F(VNConnectionTest, FullLossDropsEveryPacketInEveryMode)
{
    struct FCase
    {
        int32 Order;
        int32 Lag;
    };
    for (const FCase Case : {FCase{0, 0}, FCase{1, 0}, FCase{0, 50}})
    {
        Link = std::make_unique<FTestVNLink>(Level);
        Connection()->PacketSimulation.PktLoss = 100;
        Connection()->PacketSimulation.PktOrder = Case.Order;
        Connection()->PacketSimulation.PktLag = Case.Lag;
        for (int32 Message = 0; Message < 20; ++Message)
        {
            SendNetInfo();
            Link->Driver->Time += 1.0f;
            Connection()->Tick();
        }
        EXPECT_TRUE(Connection()->Packets.empty()) << Case.Order << " " << Case.Lag;
        // Bypassing the simulation still transmits.
        Connection()->SendBuffer.WriteUInt8(1);
        Connection()->FlushNet(true);
        EXPECT_EQ(Connection()->Packets.size(), 1u);
    }
}

TEST_F(VNConnectionTest, LagHoldsPacketsBackUntilTheirTime)
{
    Connection()->PacketSimulation.PktLag = 500;
    SendNetInfo();
    EXPECT_TRUE(Connection()->Packets.empty());
    Link->Driver->Time += 0.2f;
    Connection()->Tick();
    EXPECT_TRUE(Connection()->Packets.empty());
    Link->Driver->Time += 0.4f;
    Connection()->Tick();
    EXPECT_EQ(Connection()->Packets.size(), 1u);
    // The queued copy left the channel at the first tick and waits its own lag.
    Link->Driver->Time += 0.2f;
    Connection()->Tick();
    EXPECT_EQ(Connection()->Packets.size(), 2u);
}

TEST_F(VNConnectionTest, NetSpeedComesFromThePlayerClassWithAFloor)
{
    struct FCase
    {
        const char* Ini;
        const TCHAR* Url;
        int32 Expected;
    };
    const FCase Cases[] = {
        {"[Engine.Player]\nConfiguredLanSpeed=1000\n", u"Entry?LAN", 1800},
        {"[Engine.Player]\nConfiguredLanSpeed=0\nConfiguredInternetSpeed=5000\n", u"Entry?LAN", 2600},
        {"[Engine.Player]\nConfiguredLanSpeed=0\nConfiguredInternetSpeed=5000\n", u"Entry", 5000},
    };
    for (const FCase& Case : Cases)
    {
        FTemporaryConfig Local;
        Local.Write("VantorEngine.ini", Case.Ini);
        FObjectRegistry::Free(UPlayer::StaticClass()->GetDefaultObject());
        UTestVNConnection* Other = ConstructObject<UTestVNConnection>();
        const FURL Defaults;
        Other->URL = FURL(&Defaults, Case.Url, TRAVEL_Absolute);
        Other->InitConnection(Link->Driver, nullptr, {}, EVNConnectionState::Pending, Other->URL, VNMaxPacketSize, 0);
        EXPECT_EQ(Other->CurrentNetSpeed, Case.Expected) << Case.Ini;
    }
}

TEST_F(VNConnectionTest, ALostConnectionIsToldToTheGameOfTheWorldInPlayOnly)
{
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    UCountingGame* Elsewhere = MakeWorldWithGame();
    // No world in play: the game of another world is not told.
    Connection()->HandleConnectionLost(false);
    EXPECT_EQ(Elsewhere->Lost, 0);

    Link = std::make_unique<FTestVNLink>(Level);
    UCountingGame* InPlay = MakeWorldWithGame();
    GWorld = InPlay->World;
    UVNChannel* Control = Connection()->Channels[0];
    Connection()->HandleConnectionLost(true);
    EXPECT_EQ(InPlay->Lost, 1);
    EXPECT_EQ(Elsewhere->Lost, 0);
    EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
    EXPECT_EQ(Connection()->Driver, nullptr);
    EXPECT_EQ(Link->Driver->ServerConnection, nullptr);
    EXPECT_TRUE(Connection()->OpenChannels.IsEmpty());
    EXPECT_TRUE(Control->IsPendingKill());
    GWorld = nullptr;
    GEngine = nullptr;
}

TEST_F(VNConnectionTest, ClosingAClosedConnectionLogsNothingButSetsTheState)
{
    Connection()->Close(false);
    EXPECT_TRUE(Log.Contains(FName(u"NetComeGo"), "Close TestVNDriver_"));
    Log.Clear();
    Connection()->Close(true);
    EXPECT_FALSE(Log.Contains("Close "));
    EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
    Connection()->Close(false);
    EXPECT_EQ(Connection()->State, EVNConnectionState::Closed);
}

TEST_F(VNConnectionTest, TheControlChannelDescribesItselfTheSameInEveryState)
{
    UVNChannel* Channel = Connection()->Channels[0];
    EXPECT_EQ(Channel->Describe(), u"Text State=open");
    Connection()->State = EVNConnectionState::Error;
    EXPECT_EQ(Channel->Describe(), u"Text State=open");
}

TEST_F(VNConnectionTest, ConsoleCommandsOfTheDriver)
{
    // NETFLOOD on a connection that is not open writes its line and sends nothing.
    Connection()->State = EVNConnectionState::Pending;
    EXPECT_TRUE(Link->Driver->Exec(u"NETFLOOD"));
    EXPECT_TRUE(Log.Contains("Flooding connection 0 with control messages"));
    EXPECT_TRUE(Connection()->Packets.empty());

    // On an open one with messages already queued, the channel's queue overflows and the connection closes.
    Connection()->State = EVNConnectionState::Open;
    SendNetInfo();
    EXPECT_TRUE(Link->Driver->Exec(u"netflood"));
    EXPECT_EQ(Connection()->State, EVNConnectionState::Closed);
    EXPECT_EQ(Connection()->Packets.size(), 257u);

    Link = std::make_unique<FTestVNLink>(Level);
    EXPECT_TRUE(Link->Driver->Exec(u"NETDEBUGTEXT \"two words\""));
    ASSERT_EQ(Connection()->Packets.size(), 1u);
    EXPECT_EQ(Connection()->Packets[0], FVNServerBunch().Type(99).Text("two words").Finish());
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "sending NMTVN_DebugText [two words] to [test connection]"));

    EXPECT_TRUE(Link->Driver->Exec(u"NETDISCONNECT"));
    EXPECT_EQ(Connection()->Packets.back(), FVNServerBunch().Type(97).Text("NETDISCONNECT MSG").Finish());
    EXPECT_EQ(Connection()->State, EVNConnectionState::Open);

    EXPECT_TRUE(Link->Driver->Exec(u"PktLoss=100"));
    EXPECT_EQ(Connection()->PacketSimulation.PktLoss, 100);
    const std::size_t Sent = Connection()->Packets.size();
    SendNetInfo();
    EXPECT_EQ(Connection()->Packets.size(), Sent);

    Log.Clear();
    EXPECT_TRUE(Link->Driver->Exec(u"SOCKETS"));
    EXPECT_TRUE(Log.Contains("   Server test connection"));
    EXPECT_TRUE(Log.Contains("      Channel 0: Text State=open"));
    EXPECT_FALSE(Link->Driver->Exec(u"NETFLOODX"));

    // Without a server connection the commands do nothing but are still taken.
    Link->Driver->ServerConnection = nullptr;
    EXPECT_TRUE(Link->Driver->Exec(u"NETDISCONNECT"));
}

TEST_F(VNConnectionTest, WithoutAConnectionClassNameTheConnectFailsQuietly)
{
    FString Error;
    Link->Driver->Notify = nullptr;
    Log.Clear();
    EXPECT_FALSE(Link->Driver->InitConnect(Level, FURL(), Error));
    EXPECT_EQ(Link->Driver->Notify, nullptr);
    EXPECT_TRUE(Log.Lines().empty());
    Link->Driver->NetConnectionClassName = u"Engine.NoSuchConnection";
    EXPECT_FALSE(Link->Driver->Reconnect(Level, Error));
    EXPECT_TRUE(Log.Contains(NAME_Error, "Failed to load class 'Engine.NoSuchConnection'"));
}

TEST_F(VNConnectionTest, ReconnectionDelayCountsFramesUntilItIsReached)
{
    Link->Driver->ReconnectionDelay = 5.0f;
    Connection()->State = EVNConnectionState::Reconnecting;
    int32 Frames = 0;
    // The base driver's Reconnect loads no connection class, so the failed reconnect ends in Error.
    while (Connection()->State == EVNConnectionState::Reconnecting && Frames < 100)
    {
        Level->Tick(1.0f);
        ++Frames;
    }
    EXPECT_EQ(Frames, 5);
    EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
}
