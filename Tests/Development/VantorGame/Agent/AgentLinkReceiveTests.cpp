// The agent's orders as the link dispatches them: keep-alives, the item table, kicks, the quit, frames of
// another category, ids the agent never sends and payloads that do not parse.
#include "AgentLinkFixture.h"

#include "Tests/Support/ConsoleEngine.h"

using namespace QV::DSvAgentIPC;

// Covers the answer twice: alone, then with a second frame queued right behind the order, where
// the event list shows which came first.
TEST_F(AgentLinkTest, EachKeepAliveIsAnsweredAtOnceWithOneEmptyFrame)
{
    Connect();
    Deliver(IPCMSG_KEEP_ALIVE, KEEP_ALIVE());
    ASSERT_TRUE(AgentReceived(IPCMSG_KEEP_ALIVE));
    ASSERT_EQ(Agent.Received.size(), 1u);
    EXPECT_TRUE(Agent.Received[0].Body.empty());
    // The answer goes out before the next frame of the same receive is handled.
    std::vector<uint8_t> Two = EncodeFrame(AgentMessages::CategoryDS, IPCMSG_KEEP_ALIVE, KEEP_ALIVE());
    // No room was handed over, so this kick raises ReceivedPacket 12 but no KickUser; it serves
    // only as a marker behind the keep-alive.
    const std::vector<uint8_t> Kick =
        EncodeFrame(AgentMessages::CategoryDS, IPCMSG_KICK_USER, AgentMessages::KickUser(AgentMessages::FRoom(), 1));
    Two.insert(Two.end(), Kick.begin(), Kick.end());
    Link->Events.clear();
    // Waiting for the second frame means the first has been dealt with as well.
    DeliverRaw(Two, [&] { return Link->Count("ReceivedPacket 12") == 1; });
    EXPECT_EQ(Link->Events, (std::vector<std::string>{"ReceivedPacket 1", "sent KEEP_ALIVE", "ReceivedPacket 12"}));
    // Two in total: one answer from the first half of the test and one from this half.
    ASSERT_TRUE(AgentReceived(IPCMSG_KEEP_ALIVE, 2));
    EXPECT_EQ(Agent.Received.size(), 2u);
}

TEST_F(AgentLinkTest, ItemPagesFillTheItemMapAndRaiseGameDataEachTime)
{
    Connect();
    // The arguments are the total, the first id and the number of items in the page: 100 + 100 +
    // 50 reaches 250 only with the third page.
    Deliver(IPCMSG_GAMEDATA, AgentMessages::GameData(250, 1, 100));
    Deliver(IPCMSG_GAMEDATA, AgentMessages::GameData(250, 101, 100));
    EXPECT_FALSE(Log.Contains("completed items data"));
    Deliver(IPCMSG_GAMEDATA, AgentMessages::GameData(250, 201, 50));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpDS, "] completed items data: 250"));
    // GameData carries the size of the map at that moment, so the first page gives 100 and the
    // last 250.
    EXPECT_EQ(Link->Count("GameData 100"), 1);
    EXPECT_EQ(Link->Count("GameData 250"), 1);
    const FItemData Item = CallNative<FItemData>(Link, "GetItemData", 250);
    EXPECT_EQ(Item.ID, 250);
    EXPECT_EQ(Item.Name, u"item250");
    // An id that is not in the map gives an item whose ID is -1.
    EXPECT_EQ(CallNative<FItemData>(Link, "GetItemData", 251).ID, -1);
}

TEST_F(AgentLinkTest, AKickCountsOnlyForTheRoomOfTheLastRoomInfo)
{
    Connect();
    AgentMessages::FRoom Room;
    HandOverRoom(Room, 1);
    // Only the low 32 bits of the serial are compared.
    AgentMessages::FRoom SameLow = Room;
    // Adding 5 << 32 changes the upper half alone, so the kick still matches the held room.
    SameLow.RoomSerial = Room.RoomSerial + (int64_t{5} << 32);
    Deliver(IPCMSG_KICK_USER, AgentMessages::KickUser(SameLow, 1000));
    EXPECT_EQ(Link->Count("KickUser 1000"), 1);
    AgentMessages::FRoom Other = Room;
    Other.RoomID = 8;
    Deliver(IPCMSG_KICK_USER, AgentMessages::KickUser(Other, 1000));
    // Still the one kick from before; the refused one raised no event.
    EXPECT_EQ(Link->Count("KickUser 1000"), 1);
    // The message's value comes first and the held one in brackets: room 8 against 7, with equal
    // serials.
    EXPECT_TRUE(Log.Contains("] wrong room info: IPCMSG_KICK_USER, roomid=8(7), roomserial=2(2)"));
}

TEST_F(AgentLinkTest, QuitRaisesQuitDSBeforeTheExitCommandRuns)
{
    UEngine* Engine = ConstructObject<UConsoleTestEngine>();
    ASSERT_NE(Engine, nullptr);
    GEngine = Engine;
    ResetExitRequest();
    Connect();
    // Starts as true so that the check below also fails if QuitDS is never raised.
    bool bExitBeforeEvent = true;
    Link->OnEvent = [&](const std::string& Event)
    {
        if (Event.starts_with("QuitDS"))
        {
            bExitBeforeEvent = IsExitRequested();
        }
    };
    // REASON_MatchOver has the value 2, which is the number in the event.
    Deliver(IPCMSG_DS_QUIT, AgentMessages::Quit(REASON_MatchOver));
    EXPECT_EQ(Link->Count("QuitDS 2"), 1);
    EXPECT_FALSE(bExitBeforeEvent);
    EXPECT_TRUE(IsExitRequested());
    // The exit request and GEngine outlive this test, so both are put back for the tests that
    // follow.
    ResetExitRequest();
    GEngine = nullptr;
    Engine->MarkPendingKill();
}

TEST_F(AgentLinkTest, AFrameOfAnotherCategoryIsLoggedWithItsNameAndDropped)
{
    Connect();
    // A dropped frame raises no ReceivedPacket, so Deliver would wait in vain; the log line is the
    // sign that it was handled.
    DeliverRaw(EncodeFrame(QV::DEF::CT_CLIENT, 12, std::string()), [&] { return Log.Contains("wrong net category"); });
    EXPECT_TRUE(Log.Contains(NAME_VNTcpDS, "] wrong net category: category:3, id: ID_ROOM_CREATE_ANS"));
    EXPECT_TRUE(Link->Events.empty());
    EXPECT_EQ(Link->LinkState, LINK_Connected);
}

TEST_F(AgentLinkTest, IdsOnlyTheServerSendsAndUnknownIdsCloseTheLink)
{
    for (const int16_t Id : {0, 3, 4, 7, 9, 10, 13, -1})
    {
        SCOPED_TRACE(Id);
        // Log and events are emptied on each round, or a line left by the previous id would
        // satisfy the checks.
        Log.Clear();
        Link->Events.clear();
        Connect();
        DeliverRaw(EncodeFrame(AgentMessages::CategoryDS, Id, std::string()),
                   [&] { return Link->LinkState != LINK_Connected; });
        EXPECT_TRUE(Log.Contains("] Unknown packet id: "));
        EXPECT_TRUE(Log.Contains(", network will be closed"));
        // The event is raised even for an id that costs the link its connection.
        EXPECT_EQ(Link->Count("ReceivedPacket " + std::to_string(Id)), 1);
        // The same link object is opened again in the next round, so it must first have come back
        // to idle.
        ASSERT_TRUE(WaitUntil([&] { return Link->LinkState == LINK_Idle; }));
    }
}

TEST_F(AgentLinkTest, APayloadThatDoesNotParseIsDroppedAndTheLinkStays)
{
    Connect();
    // A KICK_USER without its required usn, then bytes that are no message at all.
    KICK_USER Partial;
    Partial.set_roomid(7);
    Partial.set_roomserial(2);
    // Partial serialization is needed because usn is a required field and is left unset here.
    DeliverRaw(EncodeFrame(AgentMessages::CategoryDS, IPCMSG_KICK_USER, Partial.SerializePartialAsString()),
               [&] { return Link->Count("ReceivedPacket 12") == 1; });
    DeliverRaw(EncodeFrame(AgentMessages::CategoryDS, IPCMSG_ROOM_INFO, std::string("\xff\xff\xff", 3)),
               [&] { return Link->Count("ReceivedPacket 6") == 1; });
    // Two ReceivedPacket events and nothing else: neither KickUser nor RoomInfo came from the
    // broken payloads.
    EXPECT_EQ(Link->Events.size(), 2u);
    EXPECT_EQ(Link->LinkState, LINK_Connected);
}

TEST_F(AgentLinkTest, EachFrameRaisesTickUnlessTheStateIgnoresIt)
{
    Connect();
    // Drops the ticks counted while the connection was being made.
    Link->Ticks = 0;
    // The cast calls the native tick, which in turn raises the script event that OnTick handles.
    static_cast<FTickableObject*>(Link)->Tick(0.25f);
    EXPECT_EQ(Link->Ticks, 1);
    EXPECT_FLOAT_EQ(Link->LastDeltaTime, 0.25f);
    ASSERT_TRUE(Link->GotoState(FName("Quiet")));
    static_cast<FTickableObject*>(Link)->Tick(0.25f);
    EXPECT_EQ(Link->Ticks, 1);
    // The link's own tick still runs: an agent's keep-alive is answered in the quiet state too.
    Deliver(IPCMSG_KEEP_ALIVE, KEEP_ALIVE());
    EXPECT_TRUE(AgentReceived(IPCMSG_KEEP_ALIVE));
}
