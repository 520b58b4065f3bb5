// The lobby link's packet handler: the events each packet raises and their arguments, the state the rules
// write before the events, the packets it drops or that close the link, and a whole session over loopback
// against the local lobby.
#include "LobbyLinkFixture.h"
#include "UserDataFixture.h"
#include "VantorClient.pb.h"

#include "Platform/Script/ScriptCall.h"

#include <google/protobuf/text_format.h>

namespace
{
using FEvents = std::vector<std::string>;

// A packet written as its message in text form.
struct FPacket
{
    // The number HandlePacket receives as the packet's id, taken from the ClientMsgType enum.
    int32 Id;
    std::string Body;
};

template <typename MessageType>
FPacket Packet(const std::string& Text)
{
    // Finds the id by name, so a message type works here only if the enum has a value spelled ID_
    // plus the message's own name, as ROOM_JOIN_ANS has ID_ROOM_JOIN_ANS. The lookup yields null
    // for any other type, and the result is dereferenced unchecked.
    MessageType Message;
    // Partial messages too: a packet may lack a required field on purpose.
    google::protobuf::TextFormat::Parser Parser;
    Parser.AllowPartialMessage(true);
    EXPECT_TRUE(Parser.ParseFromString(Text, &Message)) << Text;
    return {
        static_cast<int32>(
            QV::CL::ClientMsgType_descriptor()->FindValueByName("ID_" + MessageType::descriptor()->name())->number()),
        Message.SerializePartialAsString()};
}

// A text field in the text form: its wire bytes, escaped.
std::string Text(const std::string& Field, const std::string& Value)
{
    // Only zero bytes are escaped; a value holding a quote or a backslash would break the text
    // form. Three octal digits are needed, since wire text such as that of "10" has a digit right
    // after a zero byte, and a shorter escape would swallow that digit.
    std::string Escaped;
    for (const char Char : Wire(Value))
    {
        Escaped += Char == 0 ? std::string("\\000") : std::string(1, Char);
    }
    return " " + Field + ": \"" + Escaped + "\" ";
}

struct FEventCase
{
    // Pairs one packet with the events it must raise, in order. An empty list says that the packet
    // passes without telling script anything beyond its arrival.
    FPacket Sent;
    FEvents Expected; // after ReceivedPacket
};

std::string Room(int32 Rid, const std::string& Title)
{
    // Yields bare fields without braces, so callers wrap them in whichever field holds a room.
    // Several tests rely on the fixed values: the 8 slots, game type 300 which is stored as 44,
    // and the single open-slot entry 3.
    return "rid: " + std::to_string(Rid) + " rsn: 9 status: 1" + Text("title", Title) + "mapid: 3" +
           Text("master", "m") + "masterusn: 1 useslot: 1 maxslot: 8 pub: 1 gametype: 300 teamopenslots: 3";
}

std::string Player(int32 Usn, const std::string& Nick, int32 Position)
{
    // Sets neither a ready state nor a character. The nick goes through Text because it travels as
    // wire text.
    return "usn: " + std::to_string(Usn) + Text("nick", Nick) + "position: " + std::to_string(Position) +
           " titleid: 1 emblemid: 2 level: 3 roomstatus: 1 intrusion: false";
}
} // namespace

// Feeds packets straight into the handler of a link that was never opened, so these tests need no
// server and no waiting: when Raise returns, the events are complete. State stays on the link
// between calls within a test, and several tests build on what an earlier packet left there.
class LobbyDispatchTest : public LobbyLinkTest
{
protected:
    void SetUp() override
    {
        LobbyLinkTest::SetUp();
        Link = UnopenedLink();
    }

    // Delivers a packet and returns the events raised after its ReceivedPacket.
    FEvents Raise(const FPacket& Sent)
    {
        // Starts each delivery from an empty list, so the result holds this packet's events alone
        // even when a test calls Raise many times.
        Link->Events.clear();
        // 3 is the category under which the lobby's frames arrive; another category is refused
        // before any event is raised.
        Link->HandlePacket(3, Sent.Id, reinterpret_cast<const uint8*>(Sent.Body.data()),
                           static_cast<int32>(Sent.Body.size()));
        EXPECT_FALSE(Link->Events.empty());
        // The expectation above does not stop the function, and a fatal assertion cannot be used
        // in one that returns a value. Without this exit, front() would be called on an empty
        // vector.
        if (Link->Events.empty())
        {
            return {};
        }
        EXPECT_EQ(Link->Events.front(), "ReceivedPacket(" + std::to_string(Sent.Id) + ")");
        // Skips the leading ReceivedPacket, already checked above, so expected lists name only
        // what is particular to the packet.
        return FEvents(Link->Events.begin() + 1, Link->Events.end());
    }
};

TEST_F(LobbyDispatchTest, EachPacketRaisesItsEventsWithTheirArguments)
{
    using namespace QV::CL;
    // The rows share one link and run in order. Wide inputs show which arguments are narrowed:
    // experience 4294967301 is 2 to the 32nd plus 5 and arrives as 5, manner level 257 as 1,
    // tutorial step 258 as 2, while party ids above 32 bits arrive whole. Fields left out show the
    // fallback an event uses, mostly -1 or 0. Rows with an empty expectation are packets that must
    // not reach script, such as a gacha answer with code 1 or a DS_NOT_PLAY with a negative room
    // or serial.
    const std::vector<FEventCase> Cases = {
        {Packet<ERROR_OCCURED_NTF>("code: 1000"), {"ErrorOccuredNTF(1000)"}},
        {Packet<LOGIN_ANS>("usn: 7 rid: -1 rsn: 4294967296 code: 2"), {"LoginAns(2, 7, -1, 4294967296, -1, -1)"}},
        {Packet<LOGIN_ANS>("usn: 7 rid: 1 rsn: 2 code: 5002 steamerrcode: 3 blockseconds: 60"),
         {"LoginAns(5002, 7, 1, 2, 3, 60)"}},
        {Packet<ROOM_TEAM_CHANGES_ANS>("position: 5 code: 2"), {"ChangeTeamAns(2, 5)"}},
        {Packet<ROOM_READY_ANS>("ready: 1 code: 2"), {"RoomReadyAns(2, 1)"}},
        {Packet<ROOM_GAME_START_RESULT_NTF>(Text("ip", "10.0.0.1") + "port: 7777 code: 2"),
         {"StartResultNTF(2, \"10.0.0.1\", 7777)"}},
        {Packet<ROOM_GAME_END_NTF>("code: 2"), {"EndGameNTF()"}},
        {Packet<UPDATED_LEVEL_NTF>("code: 2 newlevel: 4 newexperience: 4294967301"), {"UpdatedLevelNTF(2, 4, 5)"}},
        {Packet<UPDATED_MANNER_NTF>("code: 2 newlevel: 257 newscore: 9"), {"UpdatedMannerNTF(2, 1, 9)"}},
        {Packet<UPDATED_BLOCKDATE_NTF>("code: 2 newblockdate: 5 blockednow: true"), {}},
        {Packet<TUTORIAL_ANS>("code: 2 step: 258"), {"TutorialAns(2, 2)"}},
        {Packet<GACHA_ANS>("code: 2 inventype: 1 itemid: 3 itemnum: 1 resultinventype: 1 resultinventype: 4 "
                           "resultinvenidx: 8589934592 resultinvenidx: 6"),
         {"GachaAns(2, 1, 3, [1, 4], [8589934592, 6])"}},
        {Packet<GACHA_ANS>("code: 1 inventype: 1 itemid: 3 itemnum: 1"), {}},
        {Packet<ROOM_INVITE_NTF>("rid: 1 rsn: 2 masterusn: 3" + Text("masternick", "boss") + Text("password", "pw")),
         {"RoomInviteNTF(1, 2, 3, \"boss\", \"pw\")"}},
        {Packet<ROOM_FORCEOUT_NTF>("rid: 4 rsn: 5"), {"RoomForceOutNTF(4, 5)"}},
        {Packet<MATCH_TEAMUP_ASK>("gametype: 1 maptype: 2 matchid: 3 mypos: 4"), {"MatchTeampUpAsk(1, 2, 3, 4)"}},
        {Packet<MATCH_TEAMUP_NTF>("userpos: 1 answer: 1 gametype: 3 matchid: 4"), {"MatchTeamUpNTF(1, 1, 3, 4)"}},
        {Packet<DS_NOT_PLAY>("rid: 2 rsn: 4294967299 usn: 5"), {"DSNotPlay(3, 2, 5)"}},
        {Packet<DS_NOT_PLAY>("rid: -1 rsn: 4 usn: 5"), {}},
        {Packet<DS_NOT_PLAY>("rid: 1 rsn: -1 usn: 5"), {}},
        {Packet<MATCH_REGISTER_ANS>("result: 1 gametype: 2 maptype: 3"), {"MatchRegisterAns(1, 2, 3)"}},
        {Packet<MATCH_UNREGISTER_ANS>("result: 1 gametype: 2"), {"MatchUnregisterAns(1, 2)"}},
        {Packet<MATCH_TEAMUP_CANCELED>("gametype: 1 maptype: 2 matchid: 8589934595"),
         {"MatchTeamUpCanceled(1, 2, 8589934595)"}},
        {Packet<PARTY_MATCH_ASK>("partyid: 8589934596 gametype: 1 maptype: 2"), {"PartyMatchAsk(8589934596, 1, 2)"}},
        {Packet<PARTY_MATCH_ANS>("partyid: 8589934597 result: 1 gametype: 3"), {"PartyMatchAns(8589934597, 1, 3)"}},
        {Packet<PARTY_MATCH_RESULT>("partyid: 8589934598 code: 1 gametype: 2 maptype: 3"),
         {"PartyMatchResult(8589934598, 1, 2, 3)"}},
        {Packet<PARTY_FORCEOUT_NTF>("partyid: 8589934599"), {"PartyForceOutNTF(8589934599)"}},
        {Packet<EQUIP_CARD_ANS>("code: 1 cardinvenpos: 2 chartype: 3 cardslot: 4"), {"EquipCardAns(1, 2, 3, 4)"}},
        {Packet<EQUIP_AVATAR_ANS>("code: 1 avatarinvenpos: 2 chartype: 3 avatarslot: 4"),
         {"EquipAvatarAns(1, 2, 3, 4)"}},
        {Packet<ROOM_CHARACTER_SELECT_ANS>("character: 6 code: 1"), {"SelectCharAns(1, 6)"}},
        {Packet<ROOM_INVITE_REFUSAL>("masterusn: 3" + Text("inviteenick", "no")), {"RoomInviteRefusal(\"no\")"}},
        {Packet<PARTY_MATCH_NTF>("partyid: 9 usn: 1 answer: 1"), {"PartyMatchNTF(9, 1, 1, 0)"}},
        {Packet<PARTY_INVITE_NTF>("partyid: 9" + Text("masternick", "m")), {"PartyInviteNTF(9, \"m\")"}},
        {Packet<OPT_NOTICE_NTF>("importance: 2" + Text("contents", "hi")), {"OptNoticeNtf(2, \"hi\")"}},
        {Packet<EXPIRED_ITEMS_ANS>("code: 1 expiredinventype: 1 expiredinventype: 2"), {"ExpiredItemsAns(1, 2)"}},
        {Packet<EXPIRED_BOOSTER_ANS>("code: 2"), {"ExpiredBoosterAns(2, 0)"}},
        {Packet<INIT_TXN_ANS>("result: 0 cashitemid: 4 orderid: 77"), {"InitTxnAns(0, 4, 77, -1)"}},
        {Packet<INIT_TXN_ANS>("result: 1 cashitemid: 4 orderid: 77 steamerrcode: 2"), {"InitTxnAns(1, 4, -1, 2)"}},
        {Packet<FINALIZE_TXN_ANS>("result: 0 orderid: 77"), {"FinalizeTxnAns(0, 77, -1)"}},
        {Packet<QLT_BALANCE_ANS>("result: 0 balance: 10 bonusbalance: 3"), {"QltBalanceAns(0, 10, 3)"}},
        {Packet<QLT_BALANCE_ANS>("result: 1 balance: 10 bonusbalance: 3"), {"QltBalanceAns(1, 0, 0)"}},
        {Packet<EVENTS_ANS>("eventtype: 1 eventvalue: 10 eventon: true eventtype: 2 eventvalue: 20 eventon: false "
                            "eventtype: 3 eventvalue: 30 eventon: true"),
         {"EventsAns(1, 10, true)", "EventsAns(2, 20, false)", "EventsAns(3, 30, true)"}},
        {Packet<EVENTS_ANS>(""), {}},
        // A companion list that ends early gives its missing entries as 0 and false.
        {Packet<EVENTS_ANS>("eventtype: 1 eventtype: 2 eventvalue: 5"),
         {"EventsAns(1, 5, false)", "EventsAns(2, 0, false)"}},
        {Packet<REWARDS_ANS>("rewardtype: 1 resultinventype: 2 resultinvenidx: 3 resultinvenidx: 4"),
         {"RewardsAns(1, [2], [3, 4])"}},
        // Rows whose events carry what the user-data rules report.
        {Packet<SHOP_SALE_ITEM_ANS>("result: 1 sale: 2 updatedpoints: 1 updatedpoints: 2 updatedpoints: 3 "
                                    "updatedpoints: 4 updatedpoints: 5 updatedpoints: 6 updatedpoints: 7 chartypes: 3"),
         {"ShopSaleAns(1, 2, [0, 1, 2, 3, 4, 5, 6], true)"}},
        {Packet<SHOP_SALE_ITEM_ANS>("result: 2 sale: 2 chartypes: 3"), {"ShopSaleAns(2, 2, [], false)"}},
        {Packet<UPDATED_INVEN_NTF>("updatedinven { inventype: 4 invensinfo { } }"), {"UpdatedInvenNtf([4])"}},
        {Packet<EQUIP_CARDCELL_ANS>("code: 2 chartype: 1 slotidx: 2 usedcellidx: 8589934593"),
         {"EquipCardCellAns(2, 1, 2, 8589934593)"}},
        {Packet<EQUIP_CONSUMABLE_ANS>("code: 1 consumableinvenpos: 1 consumableslot: 2 deleteinvenpos: 3"),
         {"EquipConsumableAns(1, 1, 2, 3)"}},
        // No deleted position is -1, not element 0.
        {Packet<EQUIP_CONSUMABLE_ANS>("code: 1 consumableinvenpos: 1 consumableslot: 2"),
         {"EquipConsumableAns(1, 1, 2, -1)"}},
        {Packet<ROOM_BREAK_INTO_ANS>("position: 2" + Text("ip", "1.2.3.4") + "port: 9 code: 2"),
         {"ResetRoomDetail()", "RoomBreakIntoAns(2, \"1.2.3.4\", 9)"}},
        {Packet<ROOM_CHANGE_STATUS_ANS>("code: 1 status: 3"), {"RoomChangeStatusAns(1, 3)"}},
        {Packet<PICK_COLLECTION_ANS>("code: 2 collectiontype: 1 pickid: 4"), {"PickCollectionAns(2, 1)"}},
    };
    for (const FEventCase& Case : Cases)
    {
        // Failures in a loop would otherwise point at the same statement; the trace adds the name
        // of the packet whose row failed.
        SCOPED_TRACE(QV::CL::ClientMsgType_Name(static_cast<QV::CL::ClientMsgType>(Case.Sent.Id)));
        EXPECT_EQ(Raise(Case.Sent), Case.Expected);
    }
    // What those rows wrote: the own room status whatever the code, the emblem picked, the position entered.
    EXPECT_EQ(Link->RoomDetail.MyRoomStatus, 3);
    // Depends on row order: the team-change row carries position 5, but the later break-into row
    // carries 2 and has the last word.
    EXPECT_EQ(Link->RoomDetail.MyPosition, 2);
    EXPECT_EQ(Link->UserData.UserInfo.EmblemID, 4);
    // The first of the seven updated points in the successful sale row is 1. The sale row with
    // result 2 brings no points and reports an empty list.
    EXPECT_EQ(Link->UserData.UserInfo.SeedPoint, 1);
}

TEST_F(LobbyDispatchTest, FramesOfAnotherCategoryAreDroppedUnheard)
{
    FRecordingLog Log;
    // The body is null with length 0, so the handler has to refuse by category before it touches
    // the data. Not even ReceivedPacket is raised, and the return value is false.
    EXPECT_FALSE(Link->HandlePacket(10, 6, nullptr, 0));
    EXPECT_TRUE(Link->Events.empty());
    EXPECT_TRUE(Log.Contains("] wrong net category: category:10, id: IPCMSG_ROOM_INFO"));
}

TEST_F(LobbyDispatchTest, APacketThatDoesNotParseRaisesOnlyReceivedPacket)
{
    FRecordingLog Log;
    // ROOM_JOIN_ANS without its required position and code.
    const FPacket Sent = Packet<QV::CL::ROOM_JOIN_ANS>("roominfo { " + Room(5, "x") + " }");
    // ReceivedPacket comes before parsing, which is why Raise still finds it. The room inside the
    // message is complete, yet nothing is stored: RoomID keeps -1 because the message as a whole
    // lacks required fields.
    EXPECT_EQ(Raise(Sent), FEvents());
    EXPECT_EQ(Link->RoomDetail.Info.RoomID, -1);
    EXPECT_TRUE(Log.Contains("] Not able to parse packet: id: ID_ROOM_JOIN_ANS"));
}

TEST_F(LobbyDispatchTest, ARoomListIsTakenOnlyForANewRevision)
{
    FRecordingLog Log;
    // The same revision as the first answer below. That answer is logged with its one room and
    // then ignored, so the list stays empty and script hears nothing.
    Link->RoomListRevision = 4;
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_LIST_ANS>("code: 2 revision: 4 roominfos { " + Room(1, "a") + " }")),
              FEvents());
    EXPECT_TRUE(Log.Contains("] room lists: revision:4, nums:1"));
    EXPECT_TRUE(Log.Contains("] same revision:4"));
    EXPECT_TRUE(Link->RoomList.IsEmpty());

    // Captured inside the event to pin the order of writes: during RoomListAns the link still
    // shows revision 4, and only afterwards 5. A handler that reads RoomListRevision therefore
    // sees the previous one.
    uint64 RevisionSeen = 0;
    Link->OnEvent = [&](UScriptLobbyLink& Self, const std::string&) { RevisionSeen = Self.RoomListRevision; };
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_LIST_ANS>("code: 2 revision: 5 roominfos { " + Room(1, "a") +
                                                  " } roominfos { " + Room(2, "b") + " }")),
              FEvents{"RoomListAns(2)"});
    EXPECT_EQ(RevisionSeen, 4U);
    EXPECT_EQ(Link->RoomListRevision, 5U);
    // The rooms are stored as they were sent, in order, and go through the same narrowing as a
    // single room: game type 300 becomes 44.
    ASSERT_EQ(Link->RoomList.Num(), 2);
    EXPECT_EQ(Link->RoomList[1].Title, u"b");
    EXPECT_EQ(Link->RoomList[1].GameType, 44);

    Link->OnEvent = nullptr;
    // A new revision without rooms empties the list, so an answer replaces the old rooms and is
    // not merged with them.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_LIST_ANS>("code: 2 revision: 6")), FEvents{"RoomListAns(2)"});
    EXPECT_TRUE(Link->RoomList.IsEmpty());
    // Codes other than success raise no event and leave the revision alone. For
    // RET_DONOT_NEED_UPDATE the log shows both numbers, the held 6 and the sent 9.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_LIST_ANS>("code: 11 revision: 9")), FEvents());
    EXPECT_TRUE(Log.Contains("] failed to request for room list, error code: RET_DONOT_NEED_UPDATE, revision:6(9)"));
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_LIST_ANS>("code: 1 revision: 9")), FEvents());
    EXPECT_TRUE(Log.Contains("] failed to request for room list, error code: RET_FAIL"));
    // Still 6 after two answers carrying 9. Had a failed answer moved the revision, a later
    // successful one with 9 would be taken for a repeat and its rooms ignored.
    EXPECT_EQ(Link->RoomListRevision, 6U);
}

TEST_F(LobbyDispatchTest, EnteringARoomResetsFirstAndTheAnswerSeesTheRoom)
{
    // Script clears the room in its ResetRoomDetail handler; the answer then sees the new room and players.
    std::string SeenAtAnswer;
    // Stands in for script. The hook gets the event's name without arguments, while Link->Events
    // records the name with them.
    Link->OnEvent = [&](UScriptLobbyLink& Self, const std::string& Event)
    {
        if (Event == "ResetRoomDetail")
        {
            CallNative(&Self, "ClearRoomDetail", Self.RoomDetail);
            // ClearRoomDetail leaves the player list as it is, so script empties it separately.
            Self.RoomDetail.Players.Empty();
        }
        if (Event == "JoinRoomAns")
        {
            // Records what a handler can see at the moment of the answer: the title, its own
            // position and the number of players.
            SeenAtAnswer = Self.RoomDetail.Info.Title.ToUtf8() + " " + std::to_string(Self.RoomDetail.MyPosition) +
                           " " + std::to_string(Self.RoomDetail.Players.Num());
        }
    };
    // A leftover from an earlier room. If the reset came after the new players were added, or did
    // not happen, the count seen at the answer would not be 2.
    Link->RoomDetail.Players.Emplace().Usn = 99;
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_JOIN_ANS>("roominfo { " + Room(5, "r") + " } position: 3 roomplayers { " +
                                                  Player(1, "a", 0) + " } roomplayers { " + Player(2, "b", 3) +
                                                  " } code: 2")),
              (FEvents{"ResetRoomDetail()", "JoinRoomAns(2)"}));
    // Title r, position 3, two players: the room was written between the two events. Were it
    // written before ResetRoomDetail, script's clearing would wipe it; after JoinRoomAns, the
    // handler would find it empty.
    EXPECT_EQ(SeenAtAnswer, "r 3 2");
    EXPECT_EQ(Link->RoomDetail.Info.TeamOpenSlots[0], 3);

    // A created room keeps position 0; the match room leaves the position alone and appends its players.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_CREATE_ANS>("roominfo { " + Room(6, "c") + " } code: 2")),
              (FEvents{"ResetRoomDetail()", "CreateRoomAns(2)"}));
    // The previous room left 3 here. It is 0 because the hook's ClearRoomDetail resets it on
    // ResetRoomDetail, and the create answer carries no position of its own.
    EXPECT_EQ(Link->RoomDetail.MyPosition, 0);
    Link->OnEvent = nullptr;
    // A value the notice must not touch. With the hook removed nothing clears the room any more,
    // so what is checked below is the packet's own effect.
    Link->RoomDetail.MyPosition = 4;
    EXPECT_EQ(Raise(Packet<QV::CL::MATCH_ROOM_JOIN_NTF>("code: 2 roomplayers { " + Player(3, "c", 1) + " }")),
              (FEvents{"ResetRoomDetail()", "MatchRoomJoinNTF(2)"}));
    EXPECT_EQ(Link->RoomDetail.MyPosition, 4);
    // The notice brings players but no room, so room 6 from the create answer stays. Its one
    // player joins a list the earlier hook had emptied, which makes the count 1.
    EXPECT_EQ(Link->RoomDetail.Info.RoomID, 6);
    ASSERT_EQ(Link->RoomDetail.Players.Num(), 1);
    EXPECT_EQ(Link->RoomDetail.Players[0].Nick, u"c");
}

TEST_F(LobbyDispatchTest, RoomMembersChangeByUsnAndPosition)
{
    // First is written completely before the second Emplace, because growing the array may move
    // its elements and leave the reference dangling. Later checks go through the array instead.
    FRoomPlayer& First = Link->RoomDetail.Players.Emplace();
    First.Usn = 1;
    First.Position = 0;
    First.Nick = u"one";
    FRoomPlayer& Second = Link->RoomDetail.Players.Emplace();
    Second.Usn = 2;
    Second.Position = 5;
    Second.Nick = u"two";

    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_READY_NTF>("usn: 2 ready: 1")), FEvents{"RoomReadyNTF(2, 1)"});
    EXPECT_EQ(Link->RoomDetail.Players[1].Ready, 1);
    // No member has usn 8: the event is raised all the same, with the sent values, and no entry
    // changes.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_READY_NTF>("usn: 8 ready: 2")), FEvents{"RoomReadyNTF(8, 2)"});
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_PICK_COLLECTION_NTF>("usn: 1 collectiontype: 1 pickid: 40")),
              FEvents{"RoomPickCollectionNTF(1, 1)"});
    // A pick of collection type 1 lands in the member's emblem, the same member that EmblemID
    // fills when a player joins.
    EXPECT_EQ(Link->RoomDetail.Players[0].EmblemID, 40);
    // The sent old position 4 does not match the stored 5, so the event reports false and the
    // player is not moved. The next packet names 5, matches, and moves the player to 1.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_TEAM_CHANGES_NTF>("usn: 2 beforeposition: 4 position: 1")),
              FEvents{"ChangeTeamNTF(false, 4, 1)"});
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_TEAM_CHANGES_NTF>("usn: 2 beforeposition: 5 position: 1")),
              FEvents{"ChangeTeamNTF(true, 5, 1)"});
    EXPECT_EQ(Link->RoomDetail.Players[1].Position, 1);

    // A team outside the room's two changes nothing.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_TEAMSLOT_NTF>("team: 1 teamopenslots: 2")), FEvents{"RoomTeamSlotNTF()"});
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_TEAMSLOT_ANS>("code: 2 team: 2 teamopenslots: 9")),
              FEvents{"RoomTeamSlotAns(2)"});
    // Team 1 received 2 from the notice. The answer for team 2 carried 9, which must neither land
    // here nor beyond the array, though its event is still raised.
    EXPECT_EQ(Link->RoomDetail.Info.TeamOpenSlots[1], 2);

    // The joining player is the event's own copy.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_JOIN_NTF>("roomplayer { " + Player(3, "three", 2) + " }")),
              FEvents{"JoinRoomNTF(Player(3, \"three\", 2))"});
    ASSERT_EQ(Link->RoomDetail.Players.Num(), 3);
    // Unlike the ready and level notices, a join adds an entry to the list, placed after the two
    // existing members.
    EXPECT_EQ(Link->RoomDetail.Players[2].Nick, u"three");
}

TEST_F(LobbyDispatchTest, RowsWriteTheirStateOnlyWhenTheirConditionsHold)
{
    using namespace QV::CL;
    // The only member, usn 4. Packets naming it change this entry; the one naming usn 5 raises its
    // event but finds nobody to write to, so the level stays 12.
    FRoomPlayer& Member = Link->RoomDetail.Players.Emplace();
    Member.Usn = 4;
    EXPECT_EQ(Raise(Packet<ROOM_CHARACTER_SELECT_NTF>("usn: 4 character: 7")), FEvents{"SelectCharNTF(4, 7)"});
    EXPECT_EQ(Raise(Packet<ROOM_CHANGE_STATUS_NTF>("usn: 4 status: 3")), FEvents{"RoomChangeStatusNTF(4, 3)"});
    EXPECT_EQ(Raise(Packet<ROOM_UPDATED_LEVEL_NTF>("usn: 4 newlevel: 12")), FEvents{"RoomUpdatedLevelNTF(4, 12)"});
    EXPECT_EQ(Raise(Packet<ROOM_UPDATED_LEVEL_NTF>("usn: 5 newlevel: 13")), FEvents{"RoomUpdatedLevelNTF(5, 13)"});
    EXPECT_EQ(Link->RoomDetail.Players[0].Character, 7);
    EXPECT_EQ(Link->RoomDetail.Players[0].RoomStatus, 3);
    EXPECT_EQ(Link->RoomDetail.Players[0].Level, 12);
    // Code 1 is a failure: script hears position 6, but the link keeps its own position 0.
    EXPECT_EQ(Raise(Packet<ROOM_TEAM_CHANGES_ANS>("position: 6 code: 1")), FEvents{"ChangeTeamAns(1, 6)"});
    EXPECT_EQ(Link->RoomDetail.MyPosition, 0);

    // A room change without a room keeps the room; with one, or as a notice, it replaces it.
    Link->RoomDetail.Info.RoomID = 8;
    // Success alone does not replace the room; the presence of roominfo decides. The next packet
    // has a room and code 1, and its room 9 is taken despite the code.
    EXPECT_EQ(Raise(Packet<ROOM_MODIFY_ANS>("code: 2")), FEvents{"ModifyRoomAns(2)"});
    EXPECT_EQ(Link->RoomDetail.Info.RoomID, 8);
    EXPECT_EQ(Raise(Packet<ROOM_MODIFY_ANS>("roominfo { " + Room(9, "m") + " } code: 1")), FEvents{"ModifyRoomAns(1)"});
    EXPECT_EQ(Link->RoomDetail.Info.RoomID, 9);
    EXPECT_EQ(Raise(Packet<ROOM_MODIFY_NTF>("roominfo { " + Room(10, "n") + " }")), FEvents{"ModifyRoomNTF()"});
    EXPECT_EQ(Link->RoomDetail.Info.Title, u"n");

    // The server time is taken on success only, 0 when the answer lacks it.
    EXPECT_EQ(Raise(Packet<SERVERTIME_ANS>("code: 2 servertime: 8589934600")), FEvents{"ServerTimeAns(2)"});
    EXPECT_EQ(Raise(Packet<SERVERTIME_ANS>("code: 1 servertime: 5")), FEvents{"ServerTimeAns(1)"});
    // 8589934600 is 2 to the 33rd plus 8, so the time must be held in 64 bits. It also shows that
    // the failed answer's 5 was not taken.
    EXPECT_EQ(int64{Link->ServerTime}, 8589934600);
    EXPECT_EQ(Raise(Packet<SERVERTIME_ANS>("code: 2")), FEvents{"ServerTimeAns(2)"});
    EXPECT_EQ(int64{Link->ServerTime}, 0);

    // Only a disconnection of the signed-in user, in a room, reaches script.
    Link->UserData.Usn = 4;
    // Each of the three silent packets breaks exactly one condition: a different user, a negative
    // room, a negative serial. The fourth meets them together and is the only one to raise the
    // event.
    EXPECT_EQ(Raise(Packet<DS_DISCONNECT_PLAYER>("rid: 1 rsn: 2 usn: 5")), FEvents());
    EXPECT_EQ(Raise(Packet<DS_DISCONNECT_PLAYER>("rid: -1 rsn: 2 usn: 4")), FEvents());
    EXPECT_EQ(Raise(Packet<DS_DISCONNECT_PLAYER>("rid: 1 rsn: -1 usn: 4")), FEvents());
    EXPECT_EQ(Raise(Packet<DS_DISCONNECT_PLAYER>("rid: 1 rsn: 2 usn: 4")), FEvents{"DSDisconnectPlayer()"});

    // The shop list is replaced whole; achievement rewards pile up.
    const std::string ShopItem = "shopitems { stdata: \"" + std::string(44, 'a') + "\" }";
    // Two items first, then one: a final count of 1 shows that the second notice cleared the list
    // before filling it. Data[43] is the last byte of the 44-byte record, so a copy that stopped
    // short would show.
    EXPECT_EQ(Raise(Packet<SHOP_ITEMS_NTF>(ShopItem + ShopItem)), FEvents{"ShopItemsNtf()"});
    EXPECT_EQ(Raise(Packet<SHOP_ITEMS_NTF>(ShopItem)), FEvents{"ShopItemsNtf()"});
    ASSERT_EQ(Link->ShopItems.Num(), 1);
    EXPECT_EQ(Link->ShopItems[0].Data[43], 'a');
    for (const char Fill : {'x', 'y'})
    {
        EXPECT_EQ(Raise(Packet<ACHIEVEMENT_REWARD_NTF>("reward { stdata: \"" + std::string(64, Fill) + "\" }")),
                  FEvents{"AchievementRewardNTF()"});
    }
    // Two notices leave two entries in order of arrival, x then y, since they are appended until
    // script takes them.
    ASSERT_EQ(Link->AchievementRewards.Num(), 2);
    EXPECT_EQ(Link->AchievementRewards[1].Data[63], 'y');
}

TEST_F(LobbyDispatchTest, RepeatedJoinNoticesNeverGrowTheRoomPastItsSlots)
{
    FRecordingLog Log;
    // With four slots the limit is reached after a few joins. Joins are matched by usn, so the
    // repeated player 1 overwrites its entry and takes no second slot.
    Link->RoomDetail.Info.MaxSlot = 4;
    const auto Join = [&](int32 Usn, const std::string& Nick)
    { return Raise(Packet<QV::CL::ROOM_JOIN_NTF>("roomplayer { " + Player(Usn, Nick, 1) + " }")); };
    // The same player again replaces the entry.
    EXPECT_EQ(Join(1, "a"), FEvents{"JoinRoomNTF(Player(1, \"a\", 1))"});
    EXPECT_EQ(Join(1, "b"), FEvents{"JoinRoomNTF(Player(1, \"b\", 1))"});
    ASSERT_EQ(Link->RoomDetail.Players.Num(), 1);
    EXPECT_EQ(Link->RoomDetail.Players[0].Nick, u"b");
    for (int32 Usn = 2; Usn <= 4; ++Usn)
    {
        EXPECT_EQ(Join(Usn, "c").size(), 1U);
    }
    // A fifth player has no slot: not stored, not announced.
    EXPECT_EQ(Join(5, "late"), FEvents());
    // The refusal covers both sides: the list stays at 4 and no event was raised. Script is thus
    // never told of a player that RoomDetail does not hold.
    EXPECT_EQ(Link->RoomDetail.Players.Num(), 4);
    EXPECT_TRUE(Log.Contains(NAME_VNTcpClient, "] room is full: 4 players, usn:5 not added"));

    // A room whose slot count is unknown or too large holds at most a match's players.
    Link->RoomDetail.Info.MaxSlot = 0;
    // A slot count of 0 says nothing about the limit, so MaxResultPlayers applies. The hundred
    // distinct users are far more than that; once the list is full, the remaining joins are
    // refused.
    for (int32 Usn = 100; Usn < 200; ++Usn)
    {
        Join(Usn, "many");
    }
    EXPECT_EQ(Link->RoomDetail.Players.Num(), MaxResultPlayers);
    // The smaller of the two limits wins: a claimed 1000 slots does not raise the limit above
    // MaxResultPlayers, and the already full list refuses user 300.
    Link->RoomDetail.Info.MaxSlot = 1000;
    EXPECT_EQ(Join(300, "more"), FEvents());
    EXPECT_EQ(Link->RoomDetail.Players.Num(), MaxResultPlayers);

    // Entering a room that lists more players than it has slots keeps those that fit.
    std::string Players;
    // Ten players against the 8 slots that the Room helper writes.
    for (int32 Usn = 1; Usn <= 10; ++Usn)
    {
        Players += " roomplayers { " + Player(Usn, "p", Usn) + " }";
    }
    // Needed because the list is still full from the joins above; without emptying it on the
    // reset, there would be no place for the new room's players.
    Link->OnEvent = [](UScriptLobbyLink& Self, const std::string& Event)
    {
        if (Event == "ResetRoomDetail")
        {
            Self.RoomDetail.Players.Empty();
        }
    };
    Raise(Packet<QV::CL::ROOM_JOIN_ANS>("roominfo { " + Room(5, "x") + " } position: 1 code: 2" + Players));
    // The limit applied is the new room's 8, not the 1000 set before. The room therefore has to be
    // stored before its players are added; with the old limit in force, the ten players would not
    // be cut to 8.
    EXPECT_EQ(Link->RoomDetail.Info.MaxSlot, 8);
    EXPECT_EQ(Link->RoomDetail.Players.Num(), 8);
}

TEST_F(LobbyDispatchTest, AchievementRewardsThatScriptNeverTakesStopAtTheirLimit)
{
    FRecordingLog Log;
    // Ten notices more than the limit. The event is raised for those too, although their rewards
    // are dropped, so script must go by the list and not count events.
    for (int32 Count = 0; Count < MaxPendingAchievementRewards + 10; ++Count)
    {
        ASSERT_EQ(Raise(Packet<QV::CL::ACHIEVEMENT_REWARD_NTF>("reward { stdata: \"" + std::string(64, 'r') + "\" }")),
                  FEvents{"AchievementRewardNTF()"});
    }
    EXPECT_EQ(Link->AchievementRewards.Num(), MaxPendingAchievementRewards);
    EXPECT_TRUE(Log.Contains(NAME_VNTcpClient, "] 512 achievement rewards not taken: reward not added"));
    // Once script takes them, new ones are kept again.
    Link->AchievementRewards.Empty();
    Raise(Packet<QV::CL::ACHIEVEMENT_REWARD_NTF>("reward { stdata: \"" + std::string(64, 's') + "\" }"));
    // The drop is not lasting: the limit looks only at how many rewards are waiting now, and
    // emptying the list makes place for this one at index 0.
    ASSERT_EQ(Link->AchievementRewards.Num(), 1);
    EXPECT_EQ(Link->AchievementRewards[0].Data[0], 's');
}

TEST_F(LobbyDispatchTest, LeavingPlayersAreRemovedAndTheMasterTakenFromThoseLeft)
{
    // The signed-in user, 10, is deliberately left out of the player list, so that a master with
    // this usn can be named only from UserData.
    Link->UserData.Usn = 10;
    Link->UserData.UserInfo.Nick = u"me";
    for (const int32 Usn : {1, 2, 3})
    {
        FRoomPlayer& Player = Link->RoomDetail.Players.Emplace();
        Player.Usn = Usn;
        Player.Nick = FString::FromUtf8("p" + std::to_string(Usn));
    }
    Link->RoomDetail.Info.MasterUsn = 1;
    Link->RoomDetail.Info.MasterNick = u"p1";

    // User 7 is not in the room, so the event reports false and an empty nick. The message's new
    // master 2 is passed on to script but not stored: MasterUsn stays 1.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_LEAVE_NTF>("usn: 7 masterusn: 2")), FEvents{"LeaveRoomNTF(false, 2, \"\")"});
    EXPECT_EQ(Link->RoomDetail.Info.MasterUsn, 1);
    // The event carries the leaver's nick p1, so the name has to be fetched before the entry is
    // removed. The master's nick p3 is then looked up among the players who remain.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_LEAVE_NTF>("usn: 1 masterusn: 3")), FEvents{"LeaveRoomNTF(true, 3, \"p1\")"});
    EXPECT_EQ(Link->RoomDetail.Info.MasterNick, u"p3");
    // The new master is the signed-in user, who is not among the players.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_LEAVE_NTF>("usn: 3 masterusn: 10")), FEvents{"LeaveRoomNTF(true, 10, \"p3\")"});
    EXPECT_EQ(Link->RoomDetail.Info.MasterUsn, 10);
    EXPECT_EQ(Link->RoomDetail.Info.MasterNick, u"me");
    // The game-leave notice removes the player in the same way but reports only whether one was
    // found. Player 2 is the last one, so the repeat finds nobody and gives false.
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_GAME_LEAVE_NTF>("usn: 2 masterusn: 2")), FEvents{"LeaveGameNTF(true)"});
    EXPECT_TRUE(Link->RoomDetail.Players.IsEmpty());
    EXPECT_EQ(Raise(Packet<QV::CL::ROOM_GAME_LEAVE_NTF>("usn: 2 masterusn: 2")), FEvents{"LeaveGameNTF(false)"});
}

TEST_F(LobbyDispatchTest, AMatchResultKeepsFourteenPlayersAndPickedRewardsStayInTheirSlots)
{
    FRecordingLog Log;
    std::string Result = "gametype: 2 winnerteam: 1 elapsedtime: 60 team1mvpindex: 0 team2mvpindex: 1 startdate: 0 "
                         "enddate: 0";
    // Users 100 to 119 are sent; with 14 kept, the last stored index is 13 and holds user 113.
    for (int32 Index = 0; Index < 20; ++Index)
    {
        Result += " playerresult { " + Text("nick", "n") + "usn: " + std::to_string(100 + Index) +
                  " teamnum: 0 connected: true character: 1 score: 2 kill: 3 deaths: 4 assist: 5 seed: 6 "
                  "intrusion: false }";
    }
    EXPECT_EQ(Raise(Packet<QV::CL::GAME_RESULT_NTF>(Result)), FEvents{"GameResult()"});
    EXPECT_EQ(Link->LastGameResult.ResultCount, 14);
    EXPECT_EQ(Link->LastGameResult.Players[13].Usn, 113);
    EXPECT_TRUE(Log.Contains("받은 Result인원이 초과한다 : 20"));

    // Slot 5 lies outside a result's three; the entry without a type is not read.
    EXPECT_EQ(Raise(Packet<QV::CL::RESULT_PICK_REWARDS_NTF>("usn: 101 rewarditemslot: 2 rewarditemslot: 5 "
                                                            "rewarditemslot: 0 rewarditemtype: 300 rewarditemtype: 1 "
                                                            "rewarditemid: 70 rewarditemid: 71 rewarditemid: 72")),
              FEvents{"ResultPickRewardsNTF(101)"});
    // User 101 is index 1. Entry 0 puts type 300, cut to 44, and id 70 into slot 2. Entry 1 names
    // slot 5 and is only logged. Entry 2 names slot 0 with id 72 but has no type, so slot 0 keeps
    // -1: an entry counts only when the three lists all reach it.
    const FPlayerResult& Picked = Link->LastGameResult.Players[1];
    EXPECT_EQ(Picked.RewardItemType[2], 44);
    EXPECT_EQ(Picked.RewardItemID[2], 70);
    EXPECT_EQ(Picked.RewardItemID[0], -1);
    EXPECT_TRUE(Log.Contains("] RewardItemSlotSize:3"));
    EXPECT_TRUE(Log.Contains("] Slot:5, ItemType:1, ItemId:71"));

    // Resetting the result keeps the players.
    CallNative(Link, "ClearGameResult", Link->LastGameResult);
    // A count of 0 is what marks the result as empty. User 113 remains in the array, which is why
    // it must not be read past ResultCount.
    EXPECT_EQ(Link->LastGameResult.ResultCount, 0);
    EXPECT_EQ(Link->LastGameResult.Team1MVPIndex, -1);
    EXPECT_EQ(Link->LastGameResult.Players[13].Usn, 113);
}

TEST_F(LobbyDispatchTest, ThePartyIsAppendedToReplacedAndEmptiedAsItsPacketsSay)
{
    // Two members, of whom the first is connected. The same text serves three packets, so the
    // member counts below depend purely on how each packet treats the existing list.
    const std::string Members = "members { usn: 1" + Text("nick", "a") +
                                "titleid: 0 emblemid: 0 level: 1 connected: true } members { usn: 2" +
                                Text("nick", "b") + "titleid: 0 emblemid: 0 level: 1 connected: false }";
    EXPECT_EQ(Raise(Packet<QV::CL::PARTY_CREATE_ANS>("code: 2 partyinfo { partyid: 8 " + Members + " }")),
              FEvents{"PartyCreateAns(2)"});
    EXPECT_EQ(Raise(Packet<QV::CL::PARTY_CREATE_ANS>("code: 2 partyinfo { partyid: 9 " + Members + " }")),
              FEvents{"PartyCreateAns(2)"});
    EXPECT_EQ(int64{Link->PartyInfo.PartyID}, 9);
    // Two create answers in a row give 2 + 2 members, because members are appended while the party
    // id is simply overwritten with 9. The join notice that follows clears the list first and
    // brings it back to 2.
    EXPECT_EQ(Link->PartyInfo.Members.Num(), 4);
    EXPECT_EQ(Raise(Packet<QV::CL::PARTY_JOIN_NTF>("partyinfo { partyid: 10 " + Members + " }")),
              FEvents{"PartyJoinNTF()"});
    EXPECT_EQ(Link->PartyInfo.Members.Num(), 2);
    // The event names the member who left, so the nick is read before the removal. On the repeat
    // nobody matches and the nick is empty, yet script is still told.
    EXPECT_EQ(Raise(Packet<QV::CL::PARTY_LEAVE_NTF>("usn: 2")), FEvents{"PartyLeaveNTF(2, \"b\")"});
    EXPECT_EQ(Raise(Packet<QV::CL::PARTY_LEAVE_NTF>("usn: 2")), FEvents{"PartyLeaveNTF(2, \"\")"});
    // A failed join changes nothing: the id stays 10 from the join notice.
    EXPECT_EQ(Raise(Packet<QV::CL::PARTY_JOIN_ANS>("code: 1 partyinfo { partyid: 11 }")), FEvents{"PartyJoinAns(1)"});
    EXPECT_EQ(int64{Link->PartyInfo.PartyID}, 10);
    // Leaving clears the party even though the code is 1; unlike the join answer, this rule does
    // not look at the code before writing.
    EXPECT_EQ(Raise(Packet<QV::CL::PARTY_LEAVE_ANS>("code: 1")), FEvents{"PartyLeaveAns(1)"});
    EXPECT_EQ(int64{Link->PartyInfo.PartyID}, 0);
    EXPECT_TRUE(Link->PartyInfo.Members.IsEmpty());
}

TEST_F(LobbyDispatchTest, AnItemPageIsReadBackRowByRowThroughGetItemData)
{
    // Every field of a row is required; the 19 integers here are 1 to 19 in field order.
    std::string Row = "itemid: 42" + Text("itemname", "shield");
    // The order matters: a field's place in this array gives its value, and the comparison below
    // lists the struct's members in the same order. A field added to the row must be added to
    // both.
    const char* const Fields[] = {"iconimagename",   "seasonflag",    "inventoryflag",
                                  "itemtypeflag",    "itemgradeflag", "usecharacter",
                                  "periodofuse",     "durability",    "inventoryactiveeffect",
                                  "duplicateeffect", "cooldown",      "setableid1",
                                  "setableid2",      "skilltableid",  "stackflag",
                                  "sellflag",        "synthesisflag", "decompositionflag",
                                  "tradeflag"};
    for (int32 Index = 0; Index < static_cast<int32>(std::size(Fields)); ++Index)
    {
        Row += std::string(" ") + Fields[Index] + ": " + std::to_string(Index + 1);
    }
    EXPECT_EQ(Raise(Packet<QV::CL::GAME_DATA_NTF>("itemnum: 1 itemidx: 0 itemdata { " + Row + " }")),
              FEvents{"GameDataNtf()"});
    // The native is called by name with its return type as template argument, the way script would
    // fetch an item by its id.
    const FItemData Item = CallNative<FItemData>(Link, "GetItemData", 42);
    EXPECT_EQ(Item.ID, 42);
    EXPECT_EQ(Item.Name, u"shield");
    const std::vector<int32> Numbers = {Item.IconImageName,   Item.SeasonFlag,    Item.InventoryFlag,
                                        Item.ItemTypeFlag,    Item.ItemGradeFlag, Item.UseCharacter,
                                        Item.PeriodOfUse,     Item.Durability,    Item.InventoryActiveEffect,
                                        Item.DuplicateEffect, Item.Cooldown,      Item.SetableID1,
                                        Item.SetableID2,      Item.SkillTableID,  Item.StackFlag,
                                        Item.SellFlag,        Item.SynthesisFlag, Item.DecompositionFlag,
                                        Item.TradeFlag};
    // The values all differ, so two members read from swapped fields would show up, which a row of
    // equal numbers would hide.
    EXPECT_EQ(Numbers, (std::vector<int32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    // An unknown id gives a default item and not an error. Its id of -1 is what tells a caller
    // that nothing was found; other members default differently, as TradeFlag's 0 shows.
    const FItemData Missing = CallNative<FItemData>(Link, "GetItemData", 43);
    EXPECT_EQ(Missing.ID, -1);
    EXPECT_EQ(Missing.SkillTableID, -1);
    EXPECT_EQ(Missing.TradeFlag, 0);
}

TEST_F(LobbyDispatchTest, TheResetNativesClearWhatTheySayAndNoMore)
{
    FRoomDetail& Detail = Link->RoomDetail;
    Detail.Info.RoomID = 4;
    Detail.Info.Title = u"t";
    Detail.Info.TeamOpenSlots[1] = 3;
    Detail.MyPosition = 2;
    Detail.MyRoomStatus = 3;
    Detail.Players.Emplace().Usn = 5;
    // Id, serial and map go to -1, not 0. MyRoomStatus and the player list survive, so a caller
    // that wants an empty room has to clear those itself.
    CallNative(Link, "ClearRoomDetail", Detail);
    EXPECT_EQ(Detail.Info.RoomID, -1);
    EXPECT_EQ(int64{Detail.Info.RoomSerial}, -1);
    EXPECT_EQ(Detail.Info.MapID, -1);
    EXPECT_TRUE(Detail.Info.Title.IsEmpty());
    EXPECT_EQ(Detail.Info.TeamOpenSlots[1], 0);
    EXPECT_EQ(Detail.MyPosition, 0);
    EXPECT_EQ(Detail.MyRoomStatus, 3);
    EXPECT_EQ(Detail.Players.Num(), 1);

    // Clearing the party differs from clearing a room: the members go as well, and the id becomes
    // 0 instead of -1.
    Link->PartyInfo.PartyID = 3;
    Link->PartyInfo.Members.Emplace();
    CallNative(Link, "ClearPartyInfo", Link->PartyInfo);
    EXPECT_EQ(int64{Link->PartyInfo.PartyID}, 0);
    EXPECT_TRUE(Link->PartyInfo.Members.IsEmpty());

    Link->UserData.UserInfo.Nick = u"n";
    Link->UserData.UserInfo.ConsumableSlots[3] = 9;
    CallNative(Link, "ClearUserInfo", Link->UserData.UserInfo);
    EXPECT_TRUE(Link->UserData.UserInfo.Nick.IsEmpty());
    EXPECT_EQ(Link->UserData.UserInfo.ConsumableSlots[3], 0);

    // Takes one inventory list as its argument, so a caller clears the inventories one at a time.
    Link->UserData.Inventory[2].Emplace();
    CallNative(Link, "ClearInventoryInfo", Link->UserData.Inventory[2]);
    EXPECT_TRUE(Link->UserData.Inventory[2].IsEmpty());

    // A plain local is passed and comes back as 0, so the native writes through to the caller's
    // variable and does not depend on the link's own members.
    int64 Level = 77;
    CallNative(Link, "ClearUpdatedLevel", Level);
    EXPECT_EQ(Level, 0);
}

TEST_F(LobbyLinkTest, AKeepAliveIsAnsweredAtOnceAndRaisesNothingElse)
{
    // Uses a real connection instead of Raise, because the reply goes out over the socket and has
    // to be counted at the server.
    Connect();
    QV::CL::KEEP_ALIVE_NTF KeepAlive;
    KeepAlive.set_protocolver(QV::DEF::PROTOCOL_VERSION);
    Server->Send(QV::CL::ID_KEEP_ALIVE_NTF, KeepAlive);
    // The server has sent one notice and waits for one with the same id to come back. Once it is
    // there, the client has handled the packet and the event list below can be read.
    ASSERT_TRUE(WaitFor([&] { return Server->CountReceived(QV::CL::ID_KEEP_ALIVE_NTF) == 1; }));
    EXPECT_EQ(Link->Events, FEvents{"ReceivedPacket(1)"});
}

TEST_F(LobbyLinkTest, APacketIdTheLobbyDoesNotSendClosesTheLink)
{
    // Three of these ids have names in the protocol, but the lobby is not supposed to send them;
    // 262 is given only as a number. They are treated alike.
    for (const int32 PacketId : {int32(QV::CL::ID_ROOM_GAME_READY_ANS), int32(QV::CL::ID_ROOM_GAME_READY_NTF),
                                 int32(QV::CL::ID_MATCH_TEAMUP_ANS), 262})
    {
        // Each round ends with the link closed, so the next id needs a new connection.
        Connect();
        FRecordingLog Log;
        // The same body goes with each of the ids, so the refusal must depend on the id alone. The
        // packet is announced to script first and then refused with false.
        EXPECT_FALSE(Deliver(PacketId, QV::CL::ROOM_GAME_READY_ANS()));
        EXPECT_EQ(Link->Events, FEvents{"ReceivedPacket(" + std::to_string(PacketId) + ")"});
        // The handler only marks the link for closing. The connection itself goes down later,
        // which is why the server's side is waited for and not checked at once.
        EXPECT_EQ(Link->LinkState, LINK_ClosePending) << PacketId;
        EXPECT_TRUE(Log.Contains(", network will be closed"));
        ASSERT_TRUE(WaitFor([&] { return !Server->HasClient(); }));
    }
}

TEST_F(LobbyLinkTest, ASessionLogsInCreatesARoomStartsItAndHearsTheResult)
{
    // With true, the far end answers requests on its own: this test never sends a packet from the
    // server itself, unlike those that call Connect() without an argument.
    Connect(true);
    // Drives the session by chaining: the login answer triggers the room request and the room's
    // answer the start request. The calls are made from inside an event, so the link has to accept
    // requests while it is still dispatching a packet.
    Link->OnEvent = [](UScriptLobbyLink& Self, const std::string& Event)
    {
        if (Event == "LoginAns")
        {
            CallNative<bool>(&Self, "S_RoomCreateReq", Self.AccountName, FCLRoomInfo{u"room", 1, u"", 0});
        }
        if (Event == "CreateRoomAns")
        {
            CallNative<bool>(&Self, "S_RoomStartGameReq", Self.AccountName);
        }
    };
    // The only request made from the test body; the rest follow from the events. The wait ends
    // with the last packet of the chain.
    ASSERT_TRUE(CallNative<bool>(Link, "S_UserID", 0, 0, FString(u"player"), FString(u"secret"), int64(0), FString()));
    ASSERT_TRUE(WaitFor([&] { return Link->Heard("StartResultNTF"); }));
    // The full order is compared, so an extra, missing or early event fails the test. The start
    // alone yields three events: the answer, the notice and the address to connect to.
    EXPECT_EQ(Link->Answers(),
              (FEvents{"LoginAns(2, 1001, -1, -1, -1, -1)", "ResetRoomDetail()", "CreateRoomAns(2)", "StartGameAns(2)",
                       "StartGameNTF(2)", "StartResultNTF(2, \"127.0.0.1\", 7777)"}));
    EXPECT_EQ(Link->AccountName, u"player");
    EXPECT_EQ(Link->UserData.Usn, 1001);
    EXPECT_EQ(Link->UserData.UserInfo.Nick, u"player");
    EXPECT_EQ(Link->RoomDetail.Info.Title, u"room");
    // The room's master is the usn handed out at login, which ties the room to the signed-in user.
    EXPECT_EQ(Link->RoomDetail.Info.MasterUsn, 1001);
}

TEST_F(LobbyLinkTest, AHandlerThatReopensTheLinkMidStreamEndsTheWalkButNotItsOwnPacket)
{
    Connect();
    const FLinkAddress Lobby{0x7F000001, Server->GetPort()};
    bool bReopened = false;
    Link->OnEvent = [&](UScriptLobbyLink& Self, const std::string& Event)
    {
        // Reopening empties the receive buffer that the rest of this receive's frames lie in.
        if (Event == "ReceivedPacket" && !bReopened)
        {
            // Set before the two calls, so no event raised during them can enter this branch
            // again. Without the flag, a later ReceivedPacket would close the link once more.
            bReopened = true;
            CallNative<bool>(&Self, "Close");
            CallNative<bool>(&Self, "Open", Lobby);
        }
    };
    QV::CL::ROOM_GAME_START_RESULT_NTF Started;
    Started.set_ip(Wire("10.1.1.1"));
    Started.set_port(7000);
    Started.set_code(QV::DEF::RET_SUCCESS);
    QV::CL::LOGOUT_ANS Logout;
    Logout.set_code(QV::DEF::RET_SUCCESS);
    // Both frames are joined and sent in one go, so that the second can already lie in the receive
    // buffer when the first one's handler reopens the link.
    std::vector<uint8_t> Both = EncodeFrame(3, QV::CL::ID_ROOM_GAME_START_RESULT_NTF, Started);
    const std::vector<uint8_t> Second = EncodeFrame(3, QV::CL::ID_LOGOUT_ANS, Logout);
    Both.insert(Both.end(), Second.begin(), Second.end());
    Server->SendRaw(Both);
    ASSERT_TRUE(WaitFor([&] { return Link->Heard("StartResultNTF"); }));
    // The first packet still raises its event with ip and port intact although its handler has
    // emptied the buffer, so its contents must not be read from there after ReceivedPacket. The
    // logout frame behind it belongs to the closed connection and is dropped.
    EXPECT_EQ(Link->Answers(), FEvents{"StartResultNTF(2, \"10.1.1.1\", 7000)"});
    EXPECT_FALSE(Link->Heard("LogoutAns"));
}

namespace
{
// A packet from a message built in code, for the rows whose fields are fixed byte records.
template <typename MessageType>
FPacket PacketOf(const MessageType& Message)
{
    // Finds the id by the same naming rule as Packet and has the same precondition. The body may
    // be partial too, so a missing required field shows up when the handler parses it.
    return {
        static_cast<int32>(
            QV::CL::ClientMsgType_descriptor()->FindValueByName("ID_" + MessageType::descriptor()->name())->number()),
        Message.SerializePartialAsString()};
}

// Size bytes valued First, First + 1, ...
std::string Record(std::size_t Size, int First)
{
    // A rising pattern makes a shifted or shortened copy visible: byte n holds First + n. Long
    // records wrap at 256, so 220 bytes starting from 40 end in 3.
    std::string Bytes;
    for (std::size_t Index = 0; Index < Size; ++Index)
    {
        Bytes += static_cast<char>(First + static_cast<int>(Index));
    }
    return Bytes;
}

// Works only for messages that have a code field. The notices in the rows below, which are built
// directly, do not use it.
template <typename MessageType>
MessageType Succeeded()
{
    MessageType Message;
    Message.set_code(QV::DEF::RET_SUCCESS);
    return Message;
}

struct FRowCase
{
    FPacket Sent;
    // Lists the events without ReceivedPacket, as Raise returns them.
    FEvents Expected;
    // What the row's rule wrote, read back after the events.
    std::function<void(UScriptLobbyLink&)> Check;
};

// The order of the rows is part of the test, for they run against one link and some build on
// earlier ones: points are set and then added to, a character property is raised and then reset.
// Two rows also need the seed points and the inventory that the test fills in beforehand. Moving a
// row or using it alone can change what its check finds.
std::vector<FRowCase> UserDataRows()
{
    using namespace QV::CL;
    std::vector<FRowCase> Rows;
    {
        // The record counts up from 7, so byte 1 is 8.
        auto Answer = Succeeded<CREATE_USER_ANS>();
        Answer.mutable_accountrecord()->set_stdata(Record(44, 7));
        Rows.push_back(
            {PacketOf(Answer), {"CreateUserAns(2)"}, [](auto& L) { EXPECT_EQ(L.UserData.AccountRecord.Data[1], 8); }});
    }
    {
        ACCUMULATED_RECORD_NTF Notice;
        Notice.mutable_accumulatedrecord()->set_totalwin(5);
        Notice.mutable_accumulatedrecord()->set_ranktotalmvp(6);
        Rows.push_back({PacketOf(Notice),
                        {"AccumulatedRecordNtf()"},
                        [](auto& L)
                        {
                            EXPECT_EQ(L.UserData.AccumulatedRecord.TotalWin, 5);
                            EXPECT_EQ(L.UserData.AccumulatedRecord.RankTotalMVP, 6);
                        }});
    }
    {
        ACCOUNT_RECORD_NTF Notice;
        // Checks the far end this time: byte 43, the last of 44, is 9 + 43 = 52. It also
        // overwrites the account record stored by the first row.
        Notice.mutable_accountrecord()->set_stdata(Record(44, 9));
        Rows.push_back({PacketOf(Notice), {"AccountRecordNtf()"}, [](auto& L) {
                            EXPECT_EQ(L.UserData.AccountRecord.Data[43], 9 + 43);
                        }});
    }
    {
        auto Answer = Succeeded<USER_ACHIEVEMENT>();
        // Two records with different first bytes, so the check at index 1 shows that the second
        // did not land on the first.
        Answer.add_achievements()->set_data(Record(32, 1));
        Answer.add_achievements()->set_data(Record(32, 50));
        Rows.push_back({PacketOf(Answer), {"UserAchievements(2)"}, [](auto& L) {
                            EXPECT_EQ(L.UserData.Achievements[1].Data[0], 50);
                        }});
    }
    {
        auto Answer = Succeeded<USER_COLLECTION>();
        Answer.add_collections()->set_data(Record(64, 3));
        Answer.add_collections()->set_data(Record(64, 90));
        Rows.push_back({PacketOf(Answer),
                        {"UserCollections(2)"},
                        [](auto& L)
                        {
                            EXPECT_EQ(L.UserData.Collections[0].Bits[0], 3);
                            EXPECT_EQ(L.UserData.Collections[1].Bits[0], 90);
                        }});
    }
    {
        auto Answer = Succeeded<LAST10_RECORDS>();
        // The numbers run from 1 to 14 without repeats, so a value read from a neighbouring field
        // would not pass.
        QV::DEF::DETAILED_RECORD& Entry = *Answer.add_records();
        Entry.set_gamelogfile(ToWireText(FString(u"log")));
        Entry.set_startgamedate(1);
        Entry.set_endgamedate(2);
        Entry.set_mapid(3);
        Entry.set_gametype(4);
        Entry.set_mostpickcharacter(5);
        Entry.set_gameresult(6);
        Entry.set_killpoint(7);
        Entry.set_deathpoint(8);
        Entry.set_assistpoint(9);
        Entry.set_contributionpoint(10);
        Entry.set_mvpflag(11);
        Entry.set_getexperience(12);
        Entry.set_getseed(13);
        Entry.set_getgrand(14);
        Rows.push_back({PacketOf(Answer),
                        {"Last10Records(2)"},
                        [](auto& L)
                        {
                            EXPECT_EQ(L.UserData.Last10Records[0].GameLogFile, u"log");
                            EXPECT_EQ(L.UserData.Last10Records[0].KillPoint, 7);
                            EXPECT_EQ(L.UserData.Last10Records[0].GetGrand, 14);
                        }});
    }
    {
        auto Answer = Succeeded<CHARACTER_SETTINGS_ANS>();
        // The second record starts at 40 and is checked at its first byte, so an offset wrong by
        // even one byte in the 220-byte records would be noticed.
        Answer.add_settings()->set_stdata(Record(220, 0));
        Answer.add_settings()->set_stdata(Record(220, 40));
        Rows.push_back({PacketOf(Answer), {"CharacterSettings(2)"}, [](auto& L) {
                            EXPECT_EQ(L.UserData.Settings[1].Bytes[0], 40);
                        }});
    }
    {
        auto Answer = Succeeded<ACHIEVEMENT_ANS>();
        // The first bytes are 4, 5, 6, 7. TutorialStep reads 4, so it takes only the first byte of
        // the record; a wider member would mix in the following ones.
        Answer.mutable_achieve()->set_stdata(Record(12, 4));
        Rows.push_back({PacketOf(Answer), {"Achievements(2)"}, [](auto& L) {
                            EXPECT_EQ(L.UserData.AchievementProgress.TutorialStep, 4);
                        }});
    }
    {
        auto Answer = Succeeded<USER_DAILY_ANS>();
        Answer.mutable_daily()->set_stdata(Record(48, 20));
        Rows.push_back(
            {PacketOf(Answer), {"UserDaily(2)"}, [](auto& L) { EXPECT_EQ(L.UserData.Daily.Data[47], 20 + 47); }});
    }
    {
        auto Answer = Succeeded<MATCHINGDATA_ANS>();
        Answer.mutable_matchingdata()->set_stdata(Record(32, 60));
        Rows.push_back(
            {PacketOf(Answer), {"MatchingData(2)"}, [](auto& L) { EXPECT_EQ(L.UserData.MatchingData.Data[0], 60); }});
    }
    {
        UPDATE_POINTS Notice;
        // Sets the grand points to 700 outright; the next row starts from that value.
        Notice.add_pointtype(QV::DEF::ePoint_Grand);
        Notice.add_points(700);
        Rows.push_back(
            {PacketOf(Notice), {"UpdatePoints()"}, [](auto& L) { EXPECT_EQ(L.UserData.UserInfo.GrandPoint, 700); }});
    }
    {
        ADD_POINTS Notice;
        // Amounts are added and may be negative: 700 - 50 gives 650. The two lists run in
        // parallel, so the second type goes with the second amount, and the AI kits go from 0 to
        // 8.
        Notice.add_pointtype(QV::DEF::ePoint_Grand);
        Notice.add_addpoints(-50);
        Notice.add_pointtype(QV::DEF::ePoint_AIKit);
        Notice.add_addpoints(8);
        Rows.push_back({PacketOf(Notice),
                        {"AddPoints()"},
                        [](auto& L)
                        {
                            EXPECT_EQ(L.UserData.UserInfo.GrandPoint, 650);
                            EXPECT_EQ(L.UserData.UserInfo.AIKitPoint, 8);
                        }});
    }
    {
        auto Answer = Succeeded<BOOSTEREFFECT_ANS>();
        Answer.mutable_boostereffect()->set_stdata(Record(24, 30));
        Rows.push_back({PacketOf(Answer), {"BoosterEffect(2)"}, [](auto& L) {
                            EXPECT_EQ(L.UserData.BoosterEffect.Bytes[23], 30 + 23);
                        }});
    }
    {
        auto Answer = Succeeded<EQUIP_BOOSTER_ANS>();
        // A position in the list, not an item's serial: removing index 1 from 10, 11, 12 takes out
        // 11 and closes the gap.
        Answer.set_invenpos(1);
        Rows.push_back({PacketOf(Answer),
                        {"EquipBoosterAns(2)"},
                        [](auto& L)
                        {
                            // The etc inventory held 10, 11, 12 before.
                            EXPECT_EQ(Serials(L.UserData.Inventory[6]), (std::vector<int64>{10, 12}));
                        }});
    }
    {
        CHAR_UPDATED_LEVEL_NTF Notice;
        // Three parallel lists with one entry each. The experience is 3 times 2 to the 33rd, which
        // needs 64 bits. Besides changing the settings, the rule leaves an entry in UpdatedLevels
        // so that script can see which characters changed.
        Notice.add_chartype(7);
        Notice.add_newlevel(4);
        Notice.add_newexperience(int64(3) << 33);
        Rows.push_back({PacketOf(Notice),
                        {"CharUpdatedLevelNTF()"},
                        [](auto& L)
                        {
                            EXPECT_EQ(L.UserData.Settings[7].Level(), 4);
                            EXPECT_EQ(L.UserData.Settings[7].Experience(), int64(3) << 33);
                            ASSERT_EQ(L.UpdatedLevels.Num(), 1);
                            EXPECT_EQ(L.UpdatedLevels[0].CharType, 7);
                        }});
    }
    {
        auto Answer = Succeeded<CHAR_PROPERTY_ADD_ANS>();
        // Property 2 of character 3 gains 6 points, and the negative seeds are a cost: the 100 set
        // up by the test become 95.
        Answer.set_chartype(3);
        Answer.add_properties(2);
        Answer.add_addpoints(6);
        Answer.set_addseeds(-5);
        Rows.push_back({PacketOf(Answer),
                        {"CharPropertyAddAns(2)"},
                        [](auto& L)
                        {
                            EXPECT_EQ(L.UserData.Settings[3].Properties()[2], 6);
                            EXPECT_EQ(L.UserData.UserInfo.SeedPoint, 95);
                        }});
    }
    {
        auto Answer = Succeeded<CHAR_ADD_POINTS_ANS>();
        // The character is named by its type, so the 5 remaining points land in Settings[4].
        Answer.add_chartype(4);
        Answer.add_addremainingpoints(5);
        Rows.push_back({PacketOf(Answer), {"CharAddPointsAns(2)"}, [](auto& L) {
                            EXPECT_EQ(L.UserData.Settings[4].RemainingPoints(), 5);
                        }});
    }
    {
        auto Answer = Succeeded<CHAR_PROPERTY_RESET_ANS>();
        // Undoes the earlier property row: the 6 points in property 2 go back to 0. The kits in
        // the answer are added to the user's own, which stand at 4 afterwards.
        Answer.set_chartype(3);
        Answer.set_addkits(4);
        Rows.push_back({PacketOf(Answer),
                        {"CharPropertyResetAns(2)"},
                        [](auto& L)
                        {
                            EXPECT_EQ(L.UserData.Settings[3].Properties()[2], 0);
                            EXPECT_EQ(L.UserData.UserInfo.KitPoint, 4);
                        }});
    }
    {
        auto Answer = Succeeded<STARTER_PACK_ANS>();
        // The entry is an index, not an amount: pack 2 is marked with 1 at StarterPacks[2].
        Answer.add_starterpack(2);
        Rows.push_back({PacketOf(Answer), {"StarterPackAns(2)"}, [](auto& L) {
                            EXPECT_EQ(L.UserData.AchievementProgress.StarterPacks[2], 1);
                        }});
    }
    {
        auto Answer = Succeeded<OPTIONFLAGS_ANS>();
        // The lowest byte comes first, so 01 02 03 04 is read as 0x04030201.
        Answer.mutable_optionflags()->set_stdata(std::string("\x01\x02\x03\x04", 4));
        Rows.push_back(
            {PacketOf(Answer), {"OptionFlags(2)"}, [](auto& L) { EXPECT_EQ(L.UserData.OptionFlags, 0x04030201); }});
    }
    return Rows;
}
} // namespace

TEST_F(LobbyDispatchTest, EveryUserDataRowRaisesItsEventAfterItsRuleWrote)
{
    // Groundwork for two of the rows: the property row takes 5 from these 100 points, and the
    // booster row removes one of the three items.
    Link->UserData.UserInfo.SeedPoint = 100;
    FillList(Link->UserData.Inventory[6], {10, 11, 12});
    for (const FRowCase& Row : UserDataRows())
    {
        SCOPED_TRACE(QV::CL::ClientMsgType_Name(static_cast<QV::CL::ClientMsgType>(Row.Sent.Id)));
        EXPECT_EQ(Raise(Row.Sent), Row.Expected);
        // Runs before the next row is delivered, since later rows overwrite some of the same
        // state, such as the grand points.
        Row.Check(*Link);
    }
}

TEST_F(LobbyDispatchTest, TheRowsWithoutARuleRaiseTheirEventWithTheirCode)
{
    using namespace QV::CL;
    // These answers and notices carry just a code or result, passed to script unchanged, whether
    // it is a success, a failure or a number such as 1001. A packet that gains state to write
    // belongs in a table that also checks that state.
    const std::vector<FEventCase> Cases = {
        {Packet<DSBROKER_LOGIN_NTF>("code: 1001"), {"DSBrokerLoginNTF(1001)"}},
        {Packet<ROOM_GAME_LEAVE_ANS>("code: 2"), {"LeaveGameAns(2)"}},
        {Packet<ROOM_LEAVE_ANS>("code: 1"), {"LeaveRoomAns(1)"}},
        {Packet<ROOM_FORCE_CLOSED_NTF>("code: 1000"), {"RoomForceClosedNTF(1000)"}},
        {Packet<ROOM_INVITE_ANS>("result: 1"), {"RoomInviteAns(1)"}},
        {Packet<ROOM_FORCEOUT_ANS>("code: 1"), {"RoomForceOutAns(1)"}},
        {Packet<PARTY_INVITE_ANS>("result: 2"), {"PartyInviteAns(2)"}},
        {Packet<PARTY_FORCEOUT_ANS>("code: 2"), {"PartyForceOutAns(2)"}},
        {Packet<RESULT_PICK_REWARDS_ANS>("code: 1"), {"ResultPickRewardsAns(1)"}},
        {Packet<RHM_FORGOTPWD_ANS>("code: 2"), {"RHMForgotPwdAns(2)"}},
    };
    for (const FEventCase& Case : Cases)
    {
        SCOPED_TRACE(QV::CL::ClientMsgType_Name(static_cast<QV::CL::ClientMsgType>(Case.Sent.Id)));
        EXPECT_EQ(Raise(Case.Sent), Case.Expected);
    }
}
