// The room as the agent hands it over: assembly one player per ROOM_INFO, late joiners, inventory updates,
// and messages whose counts, indices or records are out of range.
#include "AgentLinkFixture.h"

#include "Platform/World/World.h"

using namespace QV::DSvAgentIPC;

namespace
{
// Puts the id in the low half of the serial and a fixed 5 in the upper half: room 7 gets
// 0x500000007. Since only the low half is compared, two rooms made here differ in both id and
// serial.
AgentMessages::FRoom RoomNumber(int32_t Id)
{
    AgentMessages::FRoom Room;
    Room.RoomID = Id;
    Room.RoomSerial = 0x500000000LL + Id;
    return Room;
}
} // namespace

TEST_F(AgentLinkTest, TheRoomIsCompleteAndAnsweredOnlyOnceEveryPlayerIsHeld)
{
    UWorld* World = ConstructObject<UWorld>();
    // A fixed world time, so that the join time stamped on the records can be checked exactly.
    World->TimeSeconds = 12.5f;
    GWorld = World;
    Connect();
    const AgentMessages::FRoom Room = RoomNumber(7);
    // The arguments after the room are the player count, the record index and the player. Two of
    // three records filled must raise nothing yet.
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(Room, 3, 0, AgentMessages::MakePlayer(0)));
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(Room, 3, 1, AgentMessages::MakePlayer(1)));
    EXPECT_EQ(Link->Count("RoomInfo 7"), 0);
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(Room, 3, 2, AgentMessages::MakePlayer(2)));
    EXPECT_EQ(Link->Count("RoomInfo 7"), 1);
    ASSERT_TRUE(AgentReceived(IPCMSG_ROOM_INFO));
    ROOM_INFO_ANS Answer;
    ASSERT_TRUE(Agent.LastReceived(IPCMSG_ROOM_INFO, Answer));
    EXPECT_EQ(Answer.reason(), REASON_Success);
    // Every ROOM_INFO that finds the room complete raises and answers again.
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(Room, 3, 1, AgentMessages::MakePlayer(1)));
    EXPECT_EQ(Link->Count("RoomInfo 7"), 2);
    ASSERT_TRUE(AgentReceived(IPCMSG_ROOM_INFO, 2));

    EXPECT_EQ(Link->PlayerNum, 3);
    // The low half of 0x500000007.
    EXPECT_EQ(Link->RoomSerial, 0x7);
    EXPECT_EQ(Link->MaxSlotSize, 14);
    // MakePlayer(2) gives usn 1002, position 2 and character 2, but the nick counts from 1 and
    // ends in 3.
    const FDSPlayerData& Third = Link->Players[2];
    EXPECT_EQ(Third.Usn, 1002);
    EXPECT_EQ(Third.Nick, u"player3");
    EXPECT_EQ(Third.Position, 2);
    EXPECT_EQ(Third.Character, 2);
    EXPECT_EQ(Third.Level, 1);
    EXPECT_FLOAT_EQ(Third.JoinTime, 12.5f);
    // Each settings entry is a block of bytes read here through its first one; entry 20 begins
    // with 21.
    EXPECT_EQ(reinterpret_cast<const uint8*>(&Third.Settings[20])[0], 21);
    // A usn of -1 marks a record that holds no player.
    EXPECT_EQ(Link->Players[3].Usn, -1);
    // GWorld is global, so it is cleared before the world is given up.
    GWorld = nullptr;
    World->MarkPendingKill();
}

TEST_F(AgentLinkTest, PlayerCountsAreCutToFourteenAndARoomOfNoneIsCompleteAtOnce)
{
    Connect();
    // A count of 20 is stored as 14, and one player out of 14 does not complete the room.
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(RoomNumber(7), 20, 0, AgentMessages::MakePlayer(0)));
    EXPECT_EQ(Link->PlayerNum, 14);
    EXPECT_EQ(Link->Count("RoomInfo 7"), 0);
    // With a count of 0 there is nobody to wait for: the event and the answer come with this first
    // message, although it carries a player.
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(RoomNumber(9), 0, 0, AgentMessages::MakePlayer(0)));
    EXPECT_EQ(Link->PlayerNum, 0);
    EXPECT_EQ(Link->Count("RoomInfo 9"), 1);
    EXPECT_TRUE(AgentReceived(IPCMSG_ROOM_INFO));
}

TEST_F(AgentLinkTest, AnotherRoomStartsOverWhetherItsPlayerCountDiffersOrNot)
{
    Connect();
    HandOverRoom(RoomNumber(7), 2);
    // Gives record 1 a list of two items, so that the reset below has something to remove.
    Deliver(IPCMSG_UPDATED_INVEN_NTF, AgentMessages::UpdatedInventory(RoomNumber(7), 1001, 4, 2, 0));
    ASSERT_EQ(Link->Players[1].Inventory[4].Num(), 2);
    // Same count, another room: its first player alone does not complete it.
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(RoomNumber(8), 2, 0, AgentMessages::MakePlayer(5)));
    EXPECT_EQ(Link->Count("RoomInfo 8"), 0);
    EXPECT_EQ(Link->Players[1].Usn, -1);
    EXPECT_EQ(Link->Players[1].Inventory[4].Num(), 0);
    // The record is chosen by the index in the message, here 0, and not by the player's own
    // position.
    EXPECT_EQ(Link->Players[0].Usn, 1005);
    // A different count resets the records too, the inventory lists included.
    Deliver(IPCMSG_UPDATED_INVEN_NTF, AgentMessages::UpdatedInventory(RoomNumber(8), 1005, 4, 1, 0));
    // Same room, but a count of 3 instead of 2, and index 1, so record 0 can only have been
    // emptied by the reset.
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(RoomNumber(8), 3, 1, AgentMessages::MakePlayer(1)));
    EXPECT_EQ(Link->Players[0].Usn, -1);
    EXPECT_EQ(Link->Players[0].Inventory[4].Num(), 0);
    // The list's storage is released too, not just its items.
    EXPECT_EQ(Link->Players[0].Inventory[4].Max(), 0);
    // The same room id with another serial is another room; a serial that differs only above its low 32 bits
    // is the same room.
    AgentMessages::FRoom Reopened = RoomNumber(8);
    // 0x500000008 becomes 0x600000008; the low half is still 8, so the player held in record 1
    // must survive.
    Reopened.RoomSerial += 0x100000000LL;
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(Reopened, 3, 2, AgentMessages::MakePlayer(2)));
    EXPECT_EQ(Link->Players[1].Usn, 1001);
    // Now the low half is 9 while the room id stays 8, which is enough to start over: only the
    // player just sent is left.
    Reopened.RoomSerial += 1;
    Deliver(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(Reopened, 3, 0, AgentMessages::MakePlayer(0)));
    EXPECT_EQ(Link->Players[1].Usn, -1);
    EXPECT_EQ(Link->Players[2].Usn, -1);
    EXPECT_EQ(Link->Players[0].Usn, 1000);
}

TEST_F(AgentLinkTest, ARoomInfoWithoutAPlayerOrOutsideTheRecordsChangesNothing)
{
    Connect();
    HandOverRoom(RoomNumber(7), 2);
    // The messages name room 8 while room 7 is held, so one that got through would show in the
    // room id at once.
    ROOM_INFO NoPlayer = AgentMessages::RoomInfo(RoomNumber(8), 3, 0, AgentMessages::MakePlayer(0));
    NoPlayer.clear_players();
    // In order: no player, an index one past the last record (13), an index below the first, and a
    // negative player count.
    const std::vector<ROOM_INFO> Cases = {
        NoPlayer,
        AgentMessages::RoomInfo(RoomNumber(8), 3, 14, AgentMessages::MakePlayer(0)),
        AgentMessages::RoomInfo(RoomNumber(8), 3, -1, AgentMessages::MakePlayer(0)),
        AgentMessages::RoomInfo(RoomNumber(8), -1, 0, AgentMessages::MakePlayer(0)),
    };
    for (const ROOM_INFO& Message : Cases)
    {
        Deliver(IPCMSG_ROOM_INFO, Message);
        EXPECT_EQ(Link->RoomID, 7);
        EXPECT_EQ(Link->PlayerNum, 2);
        EXPECT_EQ(Link->Players[0].Usn, 1000);
        EXPECT_EQ(Link->Players[1].Usn, 1001);
    }
    EXPECT_EQ(Link->Count("RoomInfo 8"), 0);
    // Written for the second case; the line gives the count, the index and the number of players
    // in the message.
    EXPECT_TRUE(Log.Contains("] unusable room info: IPCMSG_ROOM_INFO, playernum=3, playeridx=14, players=1"));
}

TEST_F(AgentLinkTest, AHandlerMayDestroyTheSocketsWhileTheRestOfTheReceiveWaits)
{
    Connect();
    const AgentMessages::FRoom Room = RoomNumber(7);
    // Both frames go out as one block, so the kick may already be received when the handler for
    // the room destroys the socket under it.
    std::vector<uint8_t> Stream = EncodeFrame(AgentMessages::CategoryDS, IPCMSG_ROOM_INFO,
                                              AgentMessages::RoomInfo(Room, 1, 0, AgentMessages::MakePlayer(0)));
    const std::vector<uint8_t> Kick =
        EncodeFrame(AgentMessages::CategoryDS, IPCMSG_KICK_USER, AgentMessages::KickUser(Room, 1000));
    Stream.insert(Stream.end(), Kick.begin(), Kick.end());
    // Runs inside the RoomInfo event, which comes before the link would send its answer.
    Link->OnEvent = [&](const std::string& Event)
    {
        if (Event == "RoomInfo 7")
        {
            CallNative<bool>(Link, "DestorySockets");
        }
    };
    // Waits for the event alone. Whether the kick is still handled is left open, as its fate is
    // not checked.
    DeliverRaw(Stream, [&] { return Link->Count("RoomInfo 7") == 1; });
    // The answer had no socket left to go to.
    EXPECT_FALSE(Log.Contains("ResulCode:"));
    EXPECT_EQ(Link->Socket, nullptr);
}

TEST_F(AgentLinkTest, ALateJoinerTakesANewRecordOrReplacesTheOneAtItsPosition)
{
    Connect();
    const AgentMessages::FRoom Room = RoomNumber(7);
    HandOverRoom(Room, 2);
    AgentMessages::FPlayer Joiner = AgentMessages::MakePlayer(6);
    Deliver(IPCMSG_NEW_PLAYERINFO, AgentMessages::NewPlayerInfo(Room, Joiner));
    // The event carries the record index, not the position: position 6 was not held, so the joiner
    // went to the next record, 2.
    EXPECT_EQ(Link->Count("NewPlayerInfo 2"), 1);
    EXPECT_EQ(Link->PlayerNum, 3);
    EXPECT_EQ(Link->Players[2].Nick, u"player7");
    // A player at a position already held replaces that record in place.
    Link->Players[1].State = 3;
    AgentMessages::FPlayer Replacement = AgentMessages::MakePlayer(9);
    // The player keeps usn 1009 from MakePlayer(9), while position 1 points at the record already
    // held by usn 1001.
    Replacement.Position = 1;
    Deliver(IPCMSG_NEW_PLAYERINFO, AgentMessages::NewPlayerInfo(Room, Replacement));
    EXPECT_EQ(Link->Count("NewPlayerInfo 1"), 1);
    EXPECT_EQ(Link->PlayerNum, 3);
    EXPECT_EQ(Link->Players[1].Usn, 1009);
    EXPECT_EQ(Link->Players[1].State, 0);
    // Another room's player is refused.
    Deliver(IPCMSG_NEW_PLAYERINFO, AgentMessages::NewPlayerInfo(RoomNumber(8), Joiner));
    // Serials are logged by their low halves, hence 8 and 7.
    EXPECT_TRUE(Log.Contains("] wrong room info: IPCMSG_NEW_PLAYERINFO, roomid=8(7), roomserial=8(7)"));
    EXPECT_EQ(Link->PlayerNum, 3);
}

TEST_F(AgentLinkTest, AFullRoomHasNoRecordForAJoinerAtANewPosition)
{
    Connect();
    const AgentMessages::FRoom Room = RoomNumber(7);
    // Fills positions 0 to 13, which uses up the records; position 20 is new and matches none of
    // them.
    HandOverRoom(Room, 14);
    AgentMessages::FPlayer Joiner = AgentMessages::MakePlayer(20);
    Deliver(IPCMSG_NEW_PLAYERINFO, AgentMessages::NewPlayerInfo(Room, Joiner));
    // The event is still raised, with -1 for no record, so script has to check the index before
    // using it.
    EXPECT_EQ(Link->Count("NewPlayerInfo -1"), 1);
    EXPECT_TRUE(Log.Contains("] cannot find user as position: IPCMSG_NEW_PLAYERINFO"));
    EXPECT_EQ(Link->PlayerNum, 14);
}

TEST_F(AgentLinkTest, APlayerCountThatScriptWroteOutsideTheRecordsKeepsTheHandlersInsideThem)
{
    Connect();
    const AgentMessages::FRoom Room = RoomNumber(7);
    HandOverRoom(Room, 2);
    // Past the records: the room counts as full.
    Link->PlayerNum = 40;
    Deliver(IPCMSG_NEW_PLAYERINFO, AgentMessages::NewPlayerInfo(Room, AgentMessages::MakePlayer(20)));
    EXPECT_EQ(Link->Count("NewPlayerInfo -1"), 1);
    // Nobody has usn 4242, so the search cannot stop early and runs to the end of whatever range
    // the count allows.
    Deliver(IPCMSG_UPDATED_INVEN_NTF, AgentMessages::UpdatedInventory(Room, 4242, 1, 1, 0));
    EXPECT_TRUE(Log.Contains("] cannot find user as usn: IPCMSG_UPDATED_INVEN_NTF"));
    // Below them: the room is empty, and the joiner takes the first record.
    Link->PlayerNum = -4;
    Deliver(IPCMSG_NEW_PLAYERINFO, AgentMessages::NewPlayerInfo(Room, AgentMessages::MakePlayer(6)));
    EXPECT_EQ(Link->Count("NewPlayerInfo 0"), 1);
    EXPECT_EQ(Link->PlayerNum, 1);
    EXPECT_EQ(Link->Players[0].Usn, 1006);
}

TEST_F(AgentLinkTest, AnInventoryUpdateReplacesOneListWithSlotsWrittenByItsType)
{
    Connect();
    const AgentMessages::FRoom Room = RoomNumber(7);
    HandOverRoom(Room, 2);
    struct FCase
    {
        int32_t Type;
        int32_t Extension;
        int32_t CopiedExtension; // bytes of the extension that reach the slot
    };
    // Covers an extension longer than the type takes (80 cut to 68, 20 to 16), one that fits
    // exactly (16), and a type that takes none of its 30 bytes.
    for (const FCase& Case : {FCase{1, 80, 68}, FCase{2, 20, 16}, FCase{3, 16, 16}, FCase{4, 30, 0}})
    {
        SCOPED_TRACE(Case.Type);
        Deliver(IPCMSG_UPDATED_INVEN_NTF, AgentMessages::UpdatedInventory(Room, 1001, Case.Type, 2, Case.Extension));
        const TArray<FInvenElement>& List = Link->Players[1].Inventory[Case.Type];
        ASSERT_EQ(List.Num(), 2);
        // Looks at the second item, so a wrong step between the items of the message would show.
        const uint8* Slot = reinterpret_cast<const uint8*>(&List[1]);
        // The first byte is the item's number from 1; the base fills bytes 0 to 47 and the
        // extension starts at 48.
        EXPECT_EQ(Slot[0], 2);
        EXPECT_EQ(Slot[47], 0);
        // For type 2 these are bytes 48 to 63, each holding the 0xE1 filler of the test message.
        for (int32_t Byte = 48; Byte < 48 + Case.CopiedExtension; ++Byte)
        {
            ASSERT_EQ(Slot[Byte], 0xE1) << Byte;
        }
        EXPECT_NE(Slot[48 + Case.CopiedExtension], 0xE1);
    }
    // A new update empties the list first.
    Deliver(IPCMSG_UPDATED_INVEN_NTF, AgentMessages::UpdatedInventory(Room, 1001, 1, 1, 68));
    // One item where there were two, while the list of type 2 keeps its own: an update touches the
    // list of its type only.
    EXPECT_EQ(Link->Players[1].Inventory[1].Num(), 1);
    EXPECT_EQ(Link->Players[1].Inventory[2].Num(), 2);
}

TEST_F(AgentLinkTest, InventoryUpdatesForNoPlayerOrNoListChangeNothing)
{
    Connect();
    const AgentMessages::FRoom Room = RoomNumber(7);
    HandOverRoom(Room, 1);
    Deliver(IPCMSG_UPDATED_INVEN_NTF, AgentMessages::UpdatedInventory(Room, 4242, 1, 1, 0));
    EXPECT_TRUE(Log.Contains("] cannot find user as usn: IPCMSG_UPDATED_INVEN_NTF"));
    // Starts from a valid update for the player in record 0 and removes the item list; the next
    // two damage the type instead.
    UPDATED_INVEN_NTF NoList = AgentMessages::UpdatedInventory(Room, 1000, 1, 1, 0);
    NoList.mutable_updatedinven()->clear_invensinfo();
    UPDATED_INVEN_NTF NoType = AgentMessages::UpdatedInventory(Room, 1000, 1, 1, 0);
    NoType.mutable_updatedinven()->clear_inventype();
    UPDATED_INVEN_NTF BadType = AgentMessages::UpdatedInventory(Room, 1000, 1, 1, 0);
    // 7 is a type without a list in the record.
    BadType.mutable_updatedinven()->set_inventype(0, static_cast<QV::DEF::EInvenType>(7));
    UPDATED_INVEN_NTF ShortRecord = AgentMessages::UpdatedInventory(Room, 1000, 1, 1, 0);
    ShortRecord.mutable_updatedinven()->mutable_invensinfo(0)->mutable_element(0)->set_stdata("\x01", 1);
    // The short record is kept out of this loop because it may leave an item behind, which the
    // check for empty lists would reject.
    for (const UPDATED_INVEN_NTF& Message : {NoList, NoType, BadType})
    {
        Deliver(IPCMSG_UPDATED_INVEN_NTF, Message);
    }
    for (const TArray<FInvenElement>& List : Link->Players[0].Inventory)
    {
        EXPECT_TRUE(List.IsEmpty());
    }
    // A record shorter than a slot's base is never read past its end.
    Deliver(IPCMSG_UPDATED_INVEN_NTF, ShortRecord);
    // Accepts both outcomes, the item dropped or stored, and only rules out more than one.
    EXPECT_LE(Link->Players[0].Inventory[1].Num(), 1);
}
