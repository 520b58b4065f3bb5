// The lobby link's requests as the local lobby receives them over loopback: the bytes of the worked examples,
// the fields each request sets or leaves out, their log lines, and what a link that is down or a frame that is
// too long does.
#include "LobbyLinkFixture.h"
#include "VantorClient.pb.h"

#include "Platform/Script/ScriptCall.h"

#include <functional>
#include <google/protobuf/text_format.h>

namespace
{
using FCall = std::function<bool(UScriptLobbyLink*)>;

// One request: how script calls it, the packet id it goes out under and its message in text form.
struct FRequestCase
{
    // Appears in failure messages only, to tell which case of the table failed.
    const char* Name;
    // Makes the request on the link it is given and returns what the native returned: true when
    // the request was accepted for sending, false when it was not.
    FCall Call;
    // Held as int32 like the ids script sees; the tests narrow it to uint16 when they ask the
    // server for its count.
    int32 PacketId;
    // The message the server received, as text; empty when the body is empty.
    std::function<std::string(const std::string& Body)> Received;
    // Canonical text of the expected message. An empty string makes the test check that the body
    // has no bytes at all, and Received then serves only to describe an unexpected body.
    std::string Expected;
};

// The received body parsed as MessageType, in the canonical text form; "unparsed" when it does not parse.
template <typename MessageType>
std::function<std::string(const std::string&)> As()
{
    // The message type is fixed when the template is instantiated and the lambda captures nothing,
    // so functions for different messages can share one type in the table. The text shows the
    // fields that are present, which is how the cases tell a field sent as 0 from a field left
    // out.
    return [](const std::string& Body)
    {
        MessageType Message;
        return Message.ParseFromString(Body) ? Message.ShortDebugString() : std::string("unparsed");
    };
}

// The canonical text form of a message written as text.
template <typename MessageType>
std::string Canonical(const std::string& Text)
{
    // Expected text is parsed and printed again so that both sides of the comparison come from the
    // same printer; spacing and field order in the table then do not matter. Text that does not
    // parse, such as a misspelled field name, is reported here with the text itself, and the table
    // goes on being built.
    MessageType Message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(Text, &Message)) << Text;
    return Message.ShortDebugString();
}

// A text field in the text form: its wire bytes, escaped.
std::string TextField(const std::string& Field, const std::string& Text)
{
    // Wire gives two bytes per character and a closing NUL unit, so "ab" is written as
    // a\000b\000\000\000 and an empty text as \000\000. That is why a text sent empty differs from
    // a text field left out.
    std::string Escaped;
    // Zero bytes are the only ones escaped, always with three octal digits so that a digit
    // following them is not read as part of the escape. A quote or a backslash in Text would
    // therefore break the text form.
    for (const char Char : Wire(Text))
    {
        Escaped += Char == 0 ? std::string("\\000") : std::string(1, Char);
    }
    // The trailing space lets callers string several fields together with plus signs.
    return Field + ": \"" + Escaped + "\" ";
}

// Uses one MessageType for both sides, so the received bytes and the expected text are read by the
// same schema. Suited to cases with at least one field; a request without fields is written out as
// a plain initializer with an empty Expected.
template <typename MessageType>
FRequestCase Request(const char* Name, FCall Call, int32 PacketId, const std::string& Text)
{
    return {Name, std::move(Call), PacketId, As<MessageType>(), Canonical<MessageType>(Text)};
}

// Sets only the four settings the room cases vary; whatever else FCLRoomInfo holds keeps its
// default. An empty password results in no password field in the message, whereas an empty title
// is still sent.
FCLRoomInfo Room(const char16_t* Title, int32 MapID, const char16_t* Password, uint8 GameType)
{
    FCLRoomInfo Settings;
    Settings.Title = Title;
    Settings.MapID = MapID;
    Settings.Password = Password;
    Settings.GameType = GameType;
    return Settings;
}

// Lets a case write a script array inline: Ints({5, 6}) is an array of two elements in that order.
TArray<int32> Ints(std::initializer_list<int32> Values)
{
    TArray<int32> Array;
    for (const int32 Value : Values)
    {
        Array.Add(Value);
    }
    return Array;
}

// The table of requests, built anew on each call and shared by the test with a connection and the
// one without a socket. Several cases use the same packet id, for instance the toggles, so the id
// does not identify a case. Calls with fewer arguments than the native takes pin down its
// defaults: S_PartyMatchReq with only party 5 sends gametype 0 and territory 0 but no maptype,
// while passing -1 for game type and territory leaves both out.
std::vector<FRequestCase> RequestCases()
{
    using namespace QV::CL;
    // The first login case captures this by value. The lambdas are returned in the table and run
    // after this function has ended, so a reference to a local would dangle.
    const FString Empty;
    return {
        Request<LOGIN_REQ>(
            "login without account, password, token or Steam id",
            [=](auto* L) { return CallNative<bool>(L, "S_UserID", 1, 2, Empty, Empty, int64(0), Empty); }, ID_LOGIN_REQ,
            "gamever: 10203 svnrev: 31867 territory: 1 logintype: 2"),
        Request<LOGIN_REQ>(
            "login with everything",
            [](auto* L)
            {
                // Territory and login type are 0 here and still expected in the message, unlike
                // the Steam id, which is left out when it is 0 as in the case before. The id is
                // written as int64 because it does not fit into 32 bits. The version fields are
                // expected in both login cases although no argument supplies them.
                return CallNative<bool>(L, "S_UserID", 0, 0, FString(u"ab"), FString(u"pw"), int64(76561198000000000),
                                        FString(u"t"));
            },
            ID_LOGIN_REQ,
            "gamever: 10203 svnrev: 31867 territory: 0 logintype: 0 " + TextField("account", "ab") +
                TextField("password", "pw") + "steamid: 76561198000000000 " + TextField("steamtoken", "t")),
        Request<ROOM_CREATE_REQ>(
            "room with an empty title and no password",
            [](auto* L) { return CallNative<bool>(L, "S_RoomCreateReq", FString(), Room(u"", 7, u"", 44)); },
            ID_ROOM_CREATE_REQ,
            TextField("account", "") + "roominfo { " + TextField("title", "") + "mapid: 7 gametype: 44 }"),
        Request<ROOM_MODIFY_REQ>(
            "room change with a password",
            [](auto* L) { return CallNative<bool>(L, "S_RoomModifyReq", FString(u"a"), Room(u"T", 1, u"p", 2)); },
            ID_ROOM_MODIFY_REQ,
            TextField("account", "a") + "roominfo { " + TextField("title", "T") + "mapid: 1 " +
                TextField("password", "p") + "gametype: 2 }"),
        Request<ROOM_JOIN_REQ>(
            "join without a password sends the empty text",
            [](auto* L) { return CallNative<bool>(L, "S_RoomJoinReq", FString(u"a"), 4, int64(1) << 40); },
            ID_ROOM_JOIN_REQ, TextField("account", "a") + "rid: 4 rsn: 1099511627776 " + TextField("password", "")),
        Request<ROOM_BREAK_INTO_REQ>(
            "break into", [](auto* L) { return CallNative<bool>(L, "S_RoomBreakIntoReq", FString(u"a"), true); },
            ID_ROOM_BREAK_INTO_REQ, TextField("account", "a") + "join: true"),
        Request<SHOP_SALE_ITEM_REQ>(
            "shop sale with lists of unequal length and no inventory types",
            [](auto* L) {
                // Two products against one trade number, and the third list omitted: each list is
                // sent as given, without padding or cutting, and the omitted one adds no field.
                return CallNative<bool>(L, "S_ShopSaleItemReq", 1, Ints({5, 6}), Ints({9}));
            },
            ID_SHOP_SALE_ITEM_REQ, "sale: 1 productidx: 5 productidx: 6 tradenum: 9"),
        Request<MATCH_REGISTER_REQ>(
            "match registration sends territory 0 when omitted",
            [](auto* L) { return CallNative<bool>(L, "S_MatchRegisterReq", 3, 4); }, ID_MATCH_REGISTER_REQ,
            "gametype: 3 maptype: 4 territory: 0"),
        Request<MATCH_TEAMUP_ANS>(
            "team-up answer", [](auto* L) { return CallNative<bool>(L, "S_MatchTeamUpAns", 1, 2, int64(-3)); },
            ID_MATCH_TEAMUP_ANS, "answer: 1 gametype: 2 matchid: -3"),
        Request<PARTY_MATCH_REQ>(
            "party match with only the party", [](auto* L) { return CallNative<bool>(L, "S_PartyMatchReq", int64(5)); },
            ID_PARTY_MATCH_REQ, "partyid: 5 gametype: 0 territory: 0"),
        Request<PARTY_MATCH_REQ>(
            "party match leaves out the values that choose nothing",
            [](auto* L) { return CallNative<bool>(L, "S_PartyMatchReq", int64(5), -1, 3, -1, true); },
            ID_PARTY_MATCH_REQ, "partyid: 5 maptype: 3 ready: true"),
        Request<PARTY_MATCH_ANS>(
            "party match answer leaves the result out",
            [](auto* L) { return CallNative<bool>(L, "S_PartyMatchAns", int64(8), 1, 2); }, ID_PARTY_MATCH_ANS,
            "partyid: 8 answer: 1 gametype: 2"),
        Request<TOGGLE_OPTIONS_REQ>(
            "automatic acquisition of the free kit only",
            [](auto* L) { return CallNative<bool>(L, "S_ToggleAutoAcquisitionReq", true); }, ID_TOGGLE_OPTIONS_REQ,
            "autofreekit: true"),
        Request<TOGGLE_OPTIONS_REQ>(
            "game intrusion", [](auto* L) { return CallNative<bool>(L, "S_ToggleGameIntrusionReq"); },
            ID_TOGGLE_OPTIONS_REQ, "gameintrusion: true"),
        Request<TOGGLE_OPTIONS_REQ>(
            "express match", [](auto* L) { return CallNative<bool>(L, "S_ToggleExpressMatchReq"); },
            ID_TOGGLE_OPTIONS_REQ, "expressmatch: true"),
        Request<INIT_TXN_REQ>(
            "payment without a language sends the empty text",
            [](auto* L) { return CallNative<bool>(L, "S_InitTxnReq", 12); }, ID_INIT_TXN_REQ,
            "cashitemid: 12 " + TextField("langcode", "")),
        Request<FINALIZE_TXN_REQ>(
            "payment completion", [](auto* L) { return CallNative<bool>(L, "S_FinalizeTxnReq", int64(1) << 33); },
            ID_FINALIZE_TXN_REQ, "orderid: 8589934592"),
        Request<CHAR_PROPERTY_ADD_REQ>(
            "one property", [](auto* L) { return CallNative<bool>(L, "S_CharPropertyReq", 2, 5, 7); },
            ID_CHAR_PROPERTY_ADD_REQ, "chartype: 2 properties: 5 addpoints: 7"),
        Request<ROOM_INVITE_REFUSAL>(
            "invitation refusal", [](auto* L) { return CallNative<bool>(L, "S_RoomInviteRefusal", 6, FString(u"n")); },
            ID_ROOM_INVITE_REFUSAL, "masterusn: 6 " + TextField("inviteenick", "n")),
        Request<EQUIP_AVATAR_REQ>(
            "avatar", [](auto* L) { return CallNative<bool>(L, "S_EquipAvatarReq", 1, 2, 3); }, ID_EQUIP_AVATAR_REQ,
            "avatarinvenpos: 1 chartype: 2 avatarslot: 3"),
        Request<RHM_FORGOTPWD_REQ>(
            "forgotten password", [](auto* L) { return CallNative<bool>(L, "S_RHMForgotPwdReq", FString(u"r")); },
            ID_RHM_FORGOTPWD_REQ, TextField("rhmaccount", "r")),
        // Every other sender, each argument its own value, so an argument put into the wrong field shows.
        Request<LOGOUT_REQ>(
            "logout", [](auto* L) { return CallNative<bool>(L, "S_LogoutReq", FString(u"lo")); }, ID_LOGOUT_REQ,
            TextField("account", "lo")),
        Request<CREATE_USER_REQ>(
            "new user",
            [](auto* L) { return CallNative<bool>(L, "S_CreateUserReq", FString(u"acc"), FString(u"nick")); },
            ID_CREATE_USER_REQ, TextField("account", "acc") + TextField("nick", "nick")),
        Request<ROOM_GAME_START_REQ>(
            "game start", [](auto* L) { return CallNative<bool>(L, "S_RoomStartGameReq", FString(u"gs")); },
            ID_ROOM_GAME_START_REQ, TextField("account", "gs")),
        Request<ROOM_LEAVE_REQ>(
            "room leave", [](auto* L) { return CallNative<bool>(L, "S_RoomLeaveReq", FString(u"rl")); },
            ID_ROOM_LEAVE_REQ, TextField("account", "rl")),
        Request<ROOM_GAME_LEAVE_REQ>(
            "game leave", [](auto* L) { return CallNative<bool>(L, "S_GameLeaveReq", FString(u"gl")); },
            ID_ROOM_GAME_LEAVE_REQ, TextField("account", "gl")),
        Request<ROOM_TEAM_CHANGES_REQ>(
            "team change", [](auto* L) { return CallNative<bool>(L, "S_RoomChangeTeamReq", FString(u"tc"), 1); },
            ID_ROOM_TEAM_CHANGES_REQ, TextField("account", "tc") + "team: ID_TEAM_CROW"),
        Request<ROOM_READY_REQ>(
            "ready", [](auto* L) { return CallNative<bool>(L, "S_RoomReadyReq", FString(u"rr")); }, ID_ROOM_READY_REQ,
            TextField("account", "rr")),
        Request<ROOM_CHARACTER_SELECT_REQ>(
            "character", [](auto* L) { return CallNative<bool>(L, "S_RoomCharSelectReq", FString(u"cs"), 13); },
            ID_ROOM_CHARACTER_SELECT_REQ, TextField("account", "cs") + "character: 13"),
        Request<ROOM_GAME_READY_REQ>(
            "loading percent", [](auto* L) { return CallNative<bool>(L, "S_RoomGameReadyReq", FString(u"gr"), 150); },
            ID_ROOM_GAME_READY_REQ, TextField("account", "gr") + "percent: 150"),
        Request<ROOM_CHANGE_STATUS_REQ>(
            "room status", [](auto* L) { return CallNative<bool>(L, "S_RoomChangeStatusReq", FString(u"st"), 4); },
            ID_ROOM_CHANGE_STATUS_REQ, TextField("account", "st") + "status: ID_ROOM_STATUS_REWARD"),
        Request<PICK_COLLECTION_REQ>(
            "collection pick", [](auto* L) { return CallNative<bool>(L, "S_PickCollectionReq", 1, 77); },
            ID_PICK_COLLECTION_REQ, "collectiontype: 1 pickid: 77"),
        Request<EQUIP_CARDCELL_REQ>(
            "card cell", [](auto* L) { return CallNative<bool>(L, "S_CardCellReq", 4, 2, 31); }, ID_EQUIP_CARDCELL_REQ,
            "chartype: 4 slotidx: 2 cellinvenpos: 31"),
        Request<EQUIP_CONSUMABLE_REQ>(
            "consumable", [](auto* L) { return CallNative<bool>(L, "S_EquipConsumableReq", 17, 3); },
            ID_EQUIP_CONSUMABLE_REQ, "consumableinvenpos: 17 consumableslot: 3"),
        Request<TUTORIAL_REQ>(
            "tutorial", [](auto* L) { return CallNative<bool>(L, "S_TutorialReq", 6); }, ID_TUTORIAL_REQ, "step: 6"),
        Request<GACHA_REQ>(
            "gacha", [](auto* L) { return CallNative<bool>(L, "S_GachaReq", 4, 905, 2); }, ID_GACHA_REQ,
            "inventype: eInvenType_Avatar itemid: 905 itemnum: 2"),
        Request<ROOM_TEAMSLOT_REQ>(
            "team slots", [](auto* L) { return CallNative<bool>(L, "S_RoomTeamSlotReq", 1, 5); }, ID_ROOM_TEAMSLOT_REQ,
            "team: ID_TEAM_CROW slots: 5"),
        Request<ROOM_INVITE_REQ>(
            "room invitation", [](auto* L) { return CallNative<bool>(L, "S_RoomInviteReq", FString(u"friend")); },
            ID_ROOM_INVITE_REQ, TextField("nick", "friend")),
        Request<ROOM_FORCEOUT_REQ>(
            "room force-out", [](auto* L) { return CallNative<bool>(L, "S_RoomForceOutReq", 4321); },
            ID_ROOM_FORCEOUT_REQ, "outusn: 4321"),
        Request<MATCH_UNREGISTER_REQ>(
            "match unregistration", [](auto* L) { return CallNative<bool>(L, "S_MatchUnregisterReq", 9); },
            ID_MATCH_UNREGISTER_REQ, "gametype: 9"),
        Request<EQUIP_CARD_REQ>(
            "card", [](auto* L) { return CallNative<bool>(L, "S_EquipCardReq", 12, 5, 2); }, ID_EQUIP_CARD_REQ,
            "cardinvenpos: 12 chartype: 5 cardslot: 2"),
        Request<PARTY_INVITE_REQ>(
            "party invitation", [](auto* L) { return CallNative<bool>(L, "S_PartyInviteReq", FString(u"pal")); },
            ID_PARTY_INVITE_REQ, TextField("nick", "pal")),
        Request<PARTY_JOIN_REQ>(
            "party join", [](auto* L) { return CallNative<bool>(L, "S_PartyJoinReq", int64(1) << 35, 2); },
            ID_PARTY_JOIN_REQ, "partyid: 34359738368 answer: eAskAns_NoAnswer"),
        Request<PARTY_FORCEOUT_REQ>(
            "party force-out", [](auto* L) { return CallNative<bool>(L, "S_PartyForceOutReq", 8765); },
            ID_PARTY_FORCEOUT_REQ, "outusn: 8765"),
        Request<EXPIRED_ITEMS_REQ>(
            "expired items", [](auto* L) { return CallNative<bool>(L, "S_ExpiredItemsReq", 5); }, ID_EXPIRED_ITEMS_REQ,
            "inventype: eInvenType_Consumable"),
        Request<EQUIP_BOOSTER_REQ>(
            "booster", [](auto* L) { return CallNative<bool>(L, "S_EquipBoosterReq", 23); }, ID_EQUIP_BOOSTER_REQ,
            "invenpos: 23"),
        Request<CHAR_PROPERTY_RESET_REQ>(
            "property reset", [](auto* L) { return CallNative<bool>(L, "S_CharPropertyResetReq", 19); },
            ID_CHAR_PROPERTY_RESET_REQ, "chartype: 19"),
        Request<EVENTS_REQ>(
            "events", [](auto* L) { return CallNative<bool>(L, "S_EventsReq", 3); }, ID_EVENTS_REQ, "eventtype: 3"),
        // Requests without fields go out as their 8-byte header alone.
        {"toggle with both options false", [](auto* L) { return CallNative<bool>(L, "S_ToggleAutoAcquisitionReq"); },
         ID_TOGGLE_OPTIONS_REQ, As<TOGGLE_OPTIONS_REQ>(), ""},
        {"party creation", [](auto* L) { return CallNative<bool>(L, "S_PartyCreateReq"); }, ID_PARTY_CREATE_REQ,
         As<PARTY_CREATE_REQ>(), ""},
        {"party leave", [](auto* L) { return CallNative<bool>(L, "S_PartyLeaveReq"); }, ID_PARTY_LEAVE_REQ,
         As<PARTY_LEAVE_REQ>(), ""},
        {"server time", [](auto* L) { return CallNative<bool>(L, "S_ServerTimeReq"); }, ID_SERVERTIME_REQ,
         As<SERVERTIME_REQ>(), ""},
        {"expired boosters", [](auto* L) { return CallNative<bool>(L, "S_ExpiredBoosterReq"); }, ID_EXPIRED_BOOSTER_REQ,
         As<EXPIRED_BOOSTER_REQ>(), ""},
        {"starter pack", [](auto* L) { return CallNative<bool>(L, "S_StarterPackReq"); }, ID_STARTER_PACK_REQ,
         As<STARTER_PACK_REQ>(), ""},
        {"balance", [](auto* L) { return CallNative<bool>(L, "S_QltBalanceReq"); }, ID_QLT_BALANCE_REQ,
         As<QLT_BALANCE_REQ>(), ""},
        {"no reward slots picked",
         [](auto* L) { return CallNative<bool>(L, "S_ResultPickRewardsReq", TArray<int32>()); },
         ID_RESULT_PICK_REWARDS_REQ, As<RESULT_PICK_REWARDS_REQ>(), ""},
    };
}

// Builds an expected frame from hexadecimal literals. Values have to lie between 0 and 255,
// because the cast keeps only the low eight bits.
std::vector<uint8> Bytes(std::initializer_list<int> Values)
{
    std::vector<uint8> Result;
    for (const int Value : Values)
    {
        Result.push_back(static_cast<uint8>(Value));
    }
    return Result;
}
} // namespace

// Sends the table's requests one at a time over a single connection and checks each frame before
// the next request is made, so a failure belongs to exactly one case.
TEST_F(LobbyLinkTest, EveryRequestGoesOutWithTheFieldsItsArgumentsCallFor)
{
    // The server only records here, so no answer reaches the link while the cases run.
    Connect();
    for (const FRequestCase& Case : RequestCases())
    {
        // Adds the case's name to any failure reported inside this pass of the loop.
        SCOPED_TRACE(Case.Name);
        // The count so far is taken because cases share packet ids: the second login has to raise
        // the count from 1 to 2, and merely finding a login would be satisfied by the first.
        const int32 Before = Server->CountReceived(static_cast<uint16>(Case.PacketId));
        const int32 FramesBefore = static_cast<int32>(Server->Received.size());
        // Stops the test when the call is refused; otherwise the next line would wait until its
        // deadline for a frame that never comes.
        ASSERT_TRUE(Case.Call(Link));
        ASSERT_TRUE(WaitFor([&] { return Server->CountReceived(static_cast<uint16>(Case.PacketId)) > Before; }));
        // Exactly one frame more than before, of whatever id, so a request that also sent
        // something else is caught. It also guarantees that the last frame is the one this case
        // produced.
        ASSERT_EQ(static_cast<int32>(Server->Received.size()), FramesBefore + 1);
        // A reference into the server's list, good only until more frames arrive. The server is
        // not ticked again before this pass ends.
        const FReceivedFrame& Frame = Server->Received.back();
        // The same category that the fixture's Deliver uses by default for the lobby's frames.
        EXPECT_EQ(Frame.Category, 3);
        if (Case.Expected.empty())
        {
            // Checks the raw bytes, so nothing at all may follow the header. If something does,
            // the failure shows it in parsed form.
            EXPECT_TRUE(Frame.Body.empty()) << Case.Received(Frame.Body);
        }
        else
        {
            // Compares printed text, so a failure shows the differing fields by name. It covers
            // extra and missing fields as well as wrong values.
            EXPECT_EQ(Case.Received(Frame.Body), Case.Expected);
        }
    }
}

// Compares complete frames, header included, where the table above looks at the parsed body. A
// change in header layout, field order or text encoding shows here.
TEST_F(LobbyLinkTest, TheRoomCreationAndKeepAliveOfTheExamplesLeaveTheirBytesAndLogLines)
{
    Connect();
    // Created after connecting, so lines logged during the connection cannot disturb the count of
    // lines below.
    FRecordingLog Log;
    ASSERT_TRUE(CallNative<bool>(Link, "S_RoomCreateReq", FString(u"ab"), Room(u"R", 3, u"", 1)));
    ASSERT_TRUE(CallNative<bool>(Link, "S_KeepAlive"));
    // Waiting for the keep-alive is enough: it was sent second and TCP keeps the order, so the
    // room request has arrived by then.
    ASSERT_TRUE(WaitFor([&] { return Server->CountReceived(QV::CL::ID_KEEP_ALIVE_NTF) == 1; }));
    // The 28 bytes expected are the 8 of the header and 20 of body. The empty password adds no
    // bytes to them.
    EXPECT_EQ(Server->LastWire(QV::CL::ID_ROOM_CREATE_REQ),
              Bytes({0x1C, 0x00, 0x00, 0x00, 0x03, 0x00, 0x0B, 0x00, 0x0A, 0x06, 0x61, 0x00, 0x62, 0x00,
                     0x00, 0x00, 0x12, 0x0A, 0x0A, 0x04, 0x52, 0x00, 0x00, 0x00, 0x10, 0x03, 0x20, 0x01}));
    // A frame of 11 bytes, the 8-byte header and a body of three.
    EXPECT_EQ(Server->LastWire(QV::CL::ID_KEEP_ALIVE_NTF),
              Bytes({0x0B, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x08, 0xF5, 0x4E}));
    const std::string Name = Link->GetName().ToUtf8();
    // Two requests but one line: the keep-alive is sent without being logged. The assertion also
    // protects the access to element 0 below.
    ASSERT_EQ(Log.Lines().size(), 1U);
    EXPECT_EQ(Log.Lines()[0].Category, FName(NAME_VNTcpClient));
    EXPECT_EQ(Log.Lines()[0].Text, "[" + Name + "] Packet ID:ID_ROOM_CREATE_REQ, User ID:ab, Room title:R");
}

// Compares the log as one list, which fixes the order, the exact wording and the absence of
// further lines at once.
TEST_F(LobbyLinkTest, RequestsWithADetailLogIt)
{
    Connect();
    FRecordingLog Log;
    // The revision is not an argument of the request; the link takes it from this field. The value
    // 77 has to turn up both in the log line and in the message the server receives.
    Link->RoomListRevision = 77;
    // The results of these calls are not checked here, since a refused request would show as a
    // missing or different line in the list below.
    CallNative<bool>(Link, "S_RoomListReq", FString(u"a"));
    CallNative<bool>(Link, "S_RoomJoinReq", FString(u"a"), 4, int64(9), FString(u"x"));
    CallNative<bool>(Link, "S_RoomChangeTeamReq", FString(u"a"), 1);
    CallNative<bool>(Link, "S_RoomCharSelectReq", FString(u"a"), 12);
    CallNative<bool>(Link, "S_RoomGameReadyReq", FString(u"a"), 150);
    CallNative<bool>(Link, "S_RoomBreakIntoReq", FString(u"a"), false);
    CallNative<bool>(Link, "S_LogoutReq", FString(u"a"));
    // The start common to the lines: the link's own name in brackets, then the label before the
    // packet's name.
    const std::string Head = "[" + Link->GetName().ToUtf8() + "] Packet ID:";
    std::vector<std::string> Lines;
    for (const FLoggedLine& Line : Log.Lines())
    {
        Lines.push_back(Line.Text);
    }
    // Exact text, punctuation included, so code that changes a log format has to change this list
    // too. The percentage 150 is logged as passed, the false flag appears as 0, and the logout
    // line ends after the packet's name.
    EXPECT_EQ(Lines, (std::vector<std::string>{Head + "ID_ROOM_LIST_REQ, Revision:77",
                                               Head + "ID_ROOM_JOIN_REQ, User ID:a, Room ID:4",
                                               Head + "ID_ROOM_TEAM_CHANGES_REQ, Desired Team:1",
                                               Head + "ID_ROOM_CHARACTER_SELECT_REQ,Select Character:12",
                                               Head + "ID_ROOM_GAME_READY_REQ, Percent:150",
                                               Head + "ID_ROOM_BREAK_INTO_REQ, is join:0", Head + "ID_LOGOUT_REQ"}));
    // The logout was sent last, so once it has arrived the room list request is there as well and
    // can be read without another wait.
    ASSERT_TRUE(WaitFor([&] { return Server->CountReceived(QV::CL::ID_LOGOUT_REQ) == 1; }));
    QV::CL::ROOM_LIST_REQ Sent;
    // Asserted, because Sent holds nothing worth comparing if no such message was received or it
    // did not parse.
    ASSERT_TRUE(Server->LastReceived(QV::CL::ID_ROOM_LIST_REQ, Sent));
    EXPECT_EQ(Sent.revision(), 77U);
}

// Runs the whole table against a link that was never opened, so the check for a missing socket is
// tested in each sender and not just in one.
TEST_F(LobbyLinkTest, ALinkWithoutASocketSendsNothingAndLogsNothing)
{
    FRecordingLog Log;
    // Replaces the fixture's link, and Connect is not called, so there is no connection the
    // requests could go out on.
    Link = UnopenedLink();
    for (const FRequestCase& Case : RequestCases())
    {
        // An expectation and not an assertion, so the remaining cases still run and each sender
        // that wrongly reports success is named.
        EXPECT_FALSE(Case.Call(Link)) << Case.Name;
    }
    // The keep-alive is not in the table, so it gets its own check.
    EXPECT_FALSE(CallNative<bool>(Link, "S_KeepAlive"));
    // A refused request must not stay queued either, or it would go out later if the link were
    // opened.
    EXPECT_TRUE(Link->SendQueue.IsEmpty());
    EXPECT_TRUE(Log.Lines().empty());
}

// Checks that an oversized request fails as a whole: the caller gets false, nothing is queued, and
// the link stays usable.
TEST_F(LobbyLinkTest, ARequestTooLongForAFrameIsReportedAsNotSent)
{
    Connect();
    FRecordingLog Log;
    FString Long;
    // Text takes two bytes per character on the wire, so 40000 characters and the closing NUL unit
    // make 80002 bytes before any header.
    for (int32 Index = 0; Index < 40000; ++Index)
    {
        Long += u'x';
    }
    EXPECT_FALSE(CallNative<bool>(Link, "S_LogoutReq", Long));
    EXPECT_TRUE(Link->SendQueue.IsEmpty());
    // Contains looks for this text letter for letter, so it has to stay identical to the message
    // the link writes.
    EXPECT_TRUE(Log.Contains("Error invalid pacekt size."));
    // The usual request line must be missing, since the log would otherwise claim a logout that
    // was never sent.
    EXPECT_FALSE(Log.Contains("Packet ID:ID_LOGOUT_REQ"));
    // The link goes on: the next request leaves.
    EXPECT_TRUE(CallNative<bool>(Link, "S_LogoutReq", FString(u"a")));
    // Exactly one logout arrives, the short one, which confirms that no part of the long one went
    // out ahead of it.
    ASSERT_TRUE(WaitFor([&] { return Server->CountReceived(QV::CL::ID_LOGOUT_REQ) == 1; }));
}

// A number that is not a member of the message's enumeration is refused before anything is queued,
// and the log names the field and the value.
TEST_F(LobbyLinkTest, AnEnumeratedArgumentOutsideItsEnumerationIsRefusedWithALogLine)
{
    Connect();
    struct FEnumCase
    {
        FCall Call;
        // Used to look up the packet's name for the expected log line, not to find a frame,
        // because none is sent.
        int32 PacketId;
        std::string Logged; // after the packet's name
    };
    // Covers values above the range and negative ones. The other arguments are ordinary numbers,
    // so the refusal can be traced to the one value named in the expected text.
    const std::vector<FEnumCase> Cases = {
        {[](auto* L) { return CallNative<bool>(L, "S_RoomChangeTeamReq", FString(u"a"), 9); },
         QV::CL::ID_ROOM_TEAM_CHANGES_REQ, "team:9"},
        {[](auto* L) { return CallNative<bool>(L, "S_RoomChangeStatusReq", FString(u"a"), -3); },
         QV::CL::ID_ROOM_CHANGE_STATUS_REQ, "status:-3"},
        {[](auto* L) { return CallNative<bool>(L, "S_ShopSaleItemReq", 77, Ints({1}), Ints({2})); },
         QV::CL::ID_SHOP_SALE_ITEM_REQ, "sale:77"},
        {[](auto* L) {
             // The first inventory type, 4, is accepted and only the second, 9, is not: each
             // element is checked, and one bad element stops the whole request, not just its own
             // entry.
             return CallNative<bool>(L, "S_ShopSaleItemReq", 1, Ints({1, 2}), Ints({2, 3}), Ints({4, 9}));
         },
         QV::CL::ID_SHOP_SALE_ITEM_REQ, "inventype:9"},
        {[](auto* L) { return CallNative<bool>(L, "S_GachaReq", 99, 1, 2); }, QV::CL::ID_GACHA_REQ, "inventype:99"},
        {[](auto* L) { return CallNative<bool>(L, "S_ExpiredItemsReq", 40); }, QV::CL::ID_EXPIRED_ITEMS_REQ,
         "inventype:40"},
        {[](auto* L) { return CallNative<bool>(L, "S_RoomTeamSlotReq", 5, 3); }, QV::CL::ID_ROOM_TEAMSLOT_REQ,
         "team:5"},
        {[](auto* L) { return CallNative<bool>(L, "S_MatchTeamUpAns", 8, 1, int64(2)); }, QV::CL::ID_MATCH_TEAMUP_ANS,
         "answer:8"},
        {[](auto* L) { return CallNative<bool>(L, "S_PartyMatchAns", int64(1), -1, 2); }, QV::CL::ID_PARTY_MATCH_ANS,
         "answer:-1"},
        {[](auto* L) { return CallNative<bool>(L, "S_PartyJoinReq", int64(1), 8); }, QV::CL::ID_PARTY_JOIN_REQ,
         "answer:8"},
    };
    for (const FEnumCase& Case : Cases)
    {
        // The name comes from the generated protobuf enumeration, so the value of ID_GACHA_REQ
        // gives the text "ID_GACHA_REQ" that the log line has to contain.
        const std::string Name = QV::CL::ClientMsgType_Name(static_cast<QV::CL::ClientMsgType>(Case.PacketId));
        SCOPED_TRACE(Name);
        // A new log for each case, so the single line expected below is this case's own.
        FRecordingLog Log;
        EXPECT_FALSE(Case.Call(Link));
        // Checked right after the call, without ticking the server, to show that the request was
        // not queued even for a moment longer than the call.
        EXPECT_TRUE(Link->SendQueue.IsEmpty());
        ASSERT_EQ(Log.Lines().size(), 1U);
        EXPECT_EQ(Log.Lines()[0].Category, FName(NAME_VNTcpClient));
        // For the gacha case the line reads, after the link's name in brackets, "value out of
        // range: Packet ID:ID_GACHA_REQ, inventype:99".
        EXPECT_EQ(Log.Lines()[0].Text,
                  "[" + Link->GetName().ToUtf8() + "] value out of range: Packet ID:" + Name + ", " + Case.Logged);
    }
    // Nothing of them reached the lobby; the link goes on.
    ASSERT_TRUE(CallNative<bool>(Link, "S_LogoutReq", FString(u"a")));
    // The logout serves as a marker: frames arrive in the order they were sent, so anything an
    // earlier case had let through would already be in the list when the logout is seen.
    ASSERT_TRUE(WaitFor([&] { return Server->CountReceived(QV::CL::ID_LOGOUT_REQ) == 1; }));
    // One frame in total, the logout itself, so none of the refused requests was sent.
    EXPECT_EQ(Server->Received.size(), 1U);
}
