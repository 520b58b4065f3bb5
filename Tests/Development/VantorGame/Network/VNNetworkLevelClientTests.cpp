// The client's answers to the server's control messages and its skipping of messages nobody handles, over a
// recording transport.
#include "Development/Src/VantorGame/Src/Network/VNNetworkLevelClient.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/Engine/Src/GameViewportClient.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Tests/Development/Engine/VNTestConnection.h"
#include "Tests/Servers/VN/VNTestServer.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A viewport whose script records the progress messages it is asked to show.
class UScriptProgressViewport : public UGameViewportClient
{
    NATIVE_CLASS(UScriptProgressViewport, UGameViewportClient, TestScript, 0x8, Engine)

public:
    // Title and text are kept as UTF-8, so a test can compare them with plain literals.
    void SetProgressMessageVN(uint8 MessageType, const FString& Message, const FString& Title, bool bFlag)
    {
        Messages.push_back({MessageType, Message.ToUtf8(), Title.ToUtf8(), bFlag});
    }

    struct FShown
    {
        uint8 Type;
        std::string Message;
        std::string Title;
        bool bFlag;
    };
    std::vector<FShown> Messages;
};
} // namespace

SCRIPT_HANDLERS(UScriptProgressViewport, HANDLE(SetProgressMessageVN))

class VNNetworkLevelClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // These are the texts the upgrade test expects back: the two version messages and the
        // title shown with them. They are written before the engine and the level are constructed.
        Config.Write("Localization/INT/Engine.int", "[Errors]\nServerOutdated=server old\nClientOutdated=client old\n"
                                                    "ConnectionFailed_Title=Connection lost\n");
        int32 Lookup = 0;
        AutoInitializeRegistrantsVantorGame(Lookup);
        Engine = ConstructObject<UGameEngine>();
        // The global engine points at this test's own engine, whose viewport records the progress
        // messages. TearDown resets it, so the next test doesn't start with this one's engine.
        GEngine = Engine;
        Viewport = ConstructObject<UScriptProgressViewport>();
        Engine->GameViewport = Viewport;
        Level = ConstructObject<UVNNetworkLevelClient>();
        Link = std::make_unique<FTestVNLink>(Level, u"VantorGame.VNControlChannelClient");
        // The level has to know the driver of the current link. A test that replaces Link must set
        // this again, because the new link brings its own driver.
        Level->Driver = Link->Driver;
    }

    void TearDown() override { GEngine = nullptr; }

    UTestVNConnection* Connection() const { return Link->Connection; }

    FTemporaryConfig Config;
    FRecordingLog Log;
    UGameEngine* Engine = nullptr;
    UScriptProgressViewport* Viewport = nullptr;
    UVNNetworkLevelClient* Level = nullptr;
    // Held by pointer so that a test can swap in a fresh link halfway, once the first connection
    // has been closed.
    std::unique_ptr<FTestVNLink> Link;
};

TEST_F(VNNetworkLevelClientTest, NetInfoIsLoggedAndAnsweredWithClientVerTwice)
{
    Link->Receive(FVNServerBunch().Type(1).Int32(7).Int32(8).Finish());
    // The log line lists the message's fields in the order they were read and ends with the type
    // number: 7, 8, then type 1.
    EXPECT_TRUE(Log.Contains(NAME_VNNet, ":7 8 1"));
    const std::vector<uint8> ClientVer = FVNServerBunch().Type(100).Int32(1).Finish();
    ASSERT_EQ(Connection()->Packets.size(), 1u);
    EXPECT_EQ(Connection()->Packets[0], ClientVer);
    // The first copy of the answer goes out while the message is being received. The second waits
    // for the connection's next tick, so the packet count goes from 1 to 2 only here.
    Connection()->Tick();
    ASSERT_EQ(Connection()->Packets.size(), 2u);
    EXPECT_EQ(Connection()->Packets[1], ClientVer);
}

TEST_F(VNNetworkLevelClientTest, MessagesOfOneBunchAreHandledInOrderUntilOneClosesTheConnection)
{
    // One bunch carries two messages, type 1 and then type 105. Each gets its own answer, 100 and
    // 112, in the order the messages stood in the bunch.
    Link->Receive(FVNServerBunch().Type(1).Int32(1).Int32(1).Type(105).UInt8(1).Finish());
    // The count is exactly 2 because the connection isn't ticked here: the repeat of message 100
    // would only come with a tick.
    ASSERT_EQ(Connection()->Packets.size(), 2u);
    EXPECT_EQ(Connection()->Packets[0], FVNServerBunch().Type(100).Int32(1).Finish());
    EXPECT_EQ(Connection()->Packets[1], FVNServerBunch().Type(112).UInt8(0).Finish());
    EXPECT_TRUE(Log.Contains(NAME_VNNet, ":1 105"));

    // A new link gives an open connection with no recorded packets, so the empty packet list
    // checked below speaks for the second bunch alone.
    Link = std::make_unique<FTestVNLink>(Level, u"VantorGame.VNControlChannelClient");
    Level->Driver = Link->Driver;
    Log.Clear();
    // Type 97 carries an error text. It ends the connection in the Error state, so the type 105
    // behind it in the same bunch is neither logged nor answered.
    Link->Receive(FVNServerBunch().Type(97).Text("bye").Type(105).UInt8(1).Finish());
    EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
    EXPECT_EQ(Level->ConnectionError, u"bye");
    EXPECT_TRUE(Connection()->Packets.empty());
    EXPECT_FALSE(Log.Contains(":1 105"));
}

TEST_F(VNNetworkLevelClientTest, UpgradeSetsTheVersionTextAndShowsItAtOnce)
{
    struct FCase
    {
        int32 Required;
        std::u16string Expected;
    };
    // The outcome turns between 11197 and 11198: a required version of 11197 or 1 reports the
    // server as outdated, while 11198 reports the client.
    for (const FCase& Case : {FCase{11197, u"server old"}, FCase{11198, u"client old"}, FCase{1, u"server old"}})
    {
        // All three cases run over the same connection and viewport. Without clearing both the
        // messages and the error, a case could pass on what the one before it left behind.
        Viewport->Messages.clear();
        Level->ConnectionError.Empty();
        Link->Receive(FVNServerBunch().Type(96).Int32(Case.Required).Int32(0).Finish());
        EXPECT_EQ(Level->ConnectionError, FString(Case.Expected));
        ASSERT_EQ(Viewport->Messages.size(), 1u);
        EXPECT_EQ(Viewport->Messages[0].Type, 4);
        // The title comes from ConnectionFailed_Title in the localization file that SetUp wrote,
        // not from the message itself.
        EXPECT_EQ(Viewport->Messages[0].Title, "Connection lost");
        EXPECT_EQ(FString::FromUtf8(Viewport->Messages[0].Message), FString(Case.Expected));
        EXPECT_FALSE(Viewport->Messages[0].bFlag);
        // The connection stays open; the engine starts the reconnect.
        EXPECT_EQ(Connection()->State, EVNConnectionState::Open);
    }
}

TEST_F(VNNetworkLevelClientTest, AcknowledgementsAreOnlyLogged)
{
    // Three messages share one bunch, so each must be read to its exact end for the next type
    // number to be found.
    Link->Receive(FVNServerBunch()
                      .Type(101)
                      .UInt8(0x1f)
                      .Int32(11197)
                      .Text("one")
                      .Text("two")
                      .Type(103)
                      .UInt8(2)
                      .Type(113)
                      .Text("10.1.1.1")
                      .Text("lobby")
                      .Finish());
    // The leading byte is logged in hexadecimal, 0x1f as "1f", while the version that follows is
    // decimal.
    EXPECT_TRUE(Log.Contains(NAME_VNNet, ":1f 11197 one two 101"));
    EXPECT_TRUE(Log.Contains(NAME_VNNet, ":2 103"));
    EXPECT_TRUE(Log.Contains(NAME_VNNet, ":10.1.1.1 lobby 113"));
    EXPECT_TRUE(Connection()->Packets.empty());
    EXPECT_EQ(Connection()->State, EVNConnectionState::Open);
}

TEST_F(VNNetworkLevelClientTest, MessagesNobodyHandlesAreSkippedByTheirLayout)
{
    // Each is followed by ClientIDAck, which is handled only when the skip left the bunch at the next message.
    const std::vector<FVNServerBunch> Skipped = {
        FVNServerBunch().Type(0),
        FVNServerBunch().Type(98).Int32(5),
        FVNServerBunch().Type(99).Text("debug"),
        FVNServerBunch().Type(100).Int32(1),
        FVNServerBunch().Type(102).Int32(3),
        FVNServerBunch().Type(104).Int32(1).Text("user").Int32(2).Text("x"),
        FVNServerBunch().Type(112).UInt8(0),
    };
    // Each bunch is taken by value because the loop body appends the trailing message to it, and
    // the list's own elements are const.
    for (FVNServerBunch Bunch : Skipped)
    {
        // Every pass expects the same ":9 103" line, so the log is emptied first. Otherwise the
        // first pass would satisfy all the later ones.
        Log.Clear();
        Link->Receive(Bunch.Type(103).UInt8(9).Finish());
        EXPECT_TRUE(Log.Contains(NAME_VNNet, ":9 103")) << Log.Lines().size();
        EXPECT_EQ(Connection()->State, EVNConnectionState::Open);
    }
    // The log was last cleared at the start of the final pass, so this line can only come from the
    // last entry of the list, type 112.
    EXPECT_TRUE(Log.Contains(NAME_VNNet, " --- Unknown/unexpected message for Vantor network level: 112"));
}

TEST_F(VNNetworkLevelClientTest, AnUnknownTypeClosesTheConnectionInError)
{
    // Unlike the skipped types above, 106 has no layout to skip by, so the start of a next message
    // can't be found. The connection ends in Error.
    Link->Receive(FVNServerBunch().Type(106).UInt8(1).Finish());
    EXPECT_TRUE(Log.Contains(NAME_VNNet, " --- Unknown/unexpected message for Vantor network level: 106"));
    EXPECT_TRUE(Log.Contains(NAME_Error, "Received unknown control channel message"));
    EXPECT_EQ(Connection()->State, EVNConnectionState::Error);
}

TEST_F(VNNetworkLevelClientTest, AMessageCutShortClosesTheConnectionNamingIt)
{
    // A complete type 101 holds a byte, an Int32 and two texts, as in the acknowledgement test.
    // Here the data ends after the byte, and the connection ends as Closed, not in Error as for an
    // unknown type.
    Link->Receive(FVNServerBunch().Type(101).UInt8(1).Finish());
    EXPECT_TRUE(Log.Contains(NAME_Error, "Failed to read control channel message 'ClientVerAck'"));
    EXPECT_EQ(Connection()->State, EVNConnectionState::Closed);

    Link = std::make_unique<FTestVNLink>(Level, u"VantorGame.VNControlChannelClient");
    Level->Driver = Link->Driver;
    // Type 104 is one of the messages that are only skipped. Its layout goes on after the first
    // Int32, so running out of data is noticed during the skip as well.
    Link->Receive(FVNServerBunch().Type(104).Int32(1).Finish());
    EXPECT_TRUE(Log.Contains(NAME_Error, "Failed to read control channel message 'UserID'"));
    EXPECT_EQ(Connection()->State, EVNConnectionState::Closed);
}

TEST_F(VNNetworkLevelClientTest, NewConnectionsAreLoggedWithHostAndPort)
{
    Connection()->URL.Host = u"game.example";
    Level->LogNewConnection(Connection());
    // Only the host was set, so the port is logged as 0.
    EXPECT_TRUE(Log.Contains(NAME_VNNet, "VNTcp: New Connection. game.example:0"));
}
