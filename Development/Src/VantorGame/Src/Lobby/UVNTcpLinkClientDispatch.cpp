// The lobby client's packet handler: one table row per packet the lobby sends. Each row parses its message,
// writes the link's state and raises the row's events, in that order, inside the receive loop's call; script
// handlers run inside the events and see the state the row already wrote.
#include "LobbyRoomRules.h"
#include "UVNTcpLinkClient.h"
#include "UserDataUpdates.h"

#include "Platform/Core/Error.h"

#include <array>
#include <google/protobuf/arena.h>
#include <string>

using namespace LobbyRoomRules;

namespace
{
using FLink = UUVNTcpLinkClient;

// The highest packet id of the lobby protocol.
constexpr int32 MaxPacketId = 261;
// Gives ParseFromArray a real address when a packet comes with a null payload pointer. Such a
// packet has size 0, so the byte itself is not read.
constexpr uint8 EmptyPayload = 0;
// Stand-ins for optional fields the server left out.
constexpr int32 AbsentNumber = -1;
// Marks a room id or room serial that names no room. Compared with a 64-bit serial it widens to
// -1, so the one constant serves both fields.
constexpr int32 NoRoom = -1;
// The two collection types that change a player in the room; a picked collection of another type
// reaches script through the event alone.
constexpr int32 TitleCollection = 0;
constexpr int32 EmblemCollection = 1;
constexpr int32 PurchaseSuccess = 0; // EPurchaseResult and EBalanceResult

// One packet's handling with its message type erased, so that rows for different messages fit in
// one array. Run knows the type and turns Body back into it, so both must come from the same
// MessageType. Build rows with On, which guarantees that; a row put together by hand could pair
// them wrongly without a compile error.
struct FLobbyRow
{
    // The default is no usable id: FindLobbyRow uses this field as an array index, so each row in
    // the table must have it set.
    int32 PacketId = -1;
    // Parses the payload, raises ReceivedPacket and runs the row's body; false when the payload does not parse.
    bool (*Run)(FLink& Link, const FLobbyRow& Row, const uint8* Payload, int32 Size) = nullptr;
    // Stored as a plain function pointer type. C++ allows the cast there and back, but the call is
    // valid only after casting back to the exact original type.
    void (*Body)() = nullptr;
};

// A function pointer, not a function object, so row bodies must be lambdas without captures.
// Everything a body needs comes in through the link and the message.
template <typename MessageType>
using TRowBody = void (*)(FLink&, const MessageType&);

// Larger messages (lists of rooms, item pages) are parsed into an arena whose first block is this buffer, so
// that even a message of the largest frame is parsed without a heap allocation; a small one on the stack is
// cheaper than setting the arena up. The dispatcher runs on the game thread only; a nested dispatch (none is
// expected) parses on the heap.
constexpr int32 ArenaPayloadBytes = 512;
// A matter of speed and not a limit: when a message outgrows the block, the arena goes on with
// blocks from the heap.
constexpr std::size_t ArenaBlockBytes = 256 * 1024;
// Aligned so that the arena can place message objects from the first byte on.
alignas(16) char GArenaBlock[ArenaBlockBytes];
// True while some FMessageArena holds the block. It is a plain bool with no locking, which relies
// on dispatch staying on one thread.
bool GArenaBlockInUse = false;

// Holds the shared block for as long as one message is handled, or runs on heap blocks when an
// outer arena already has it. The message and its strings die with this object, so row bodies must
// copy what they want to keep and must not store pointers into the message.
class FMessageArena
{
public:
    FMessageArena()
        : bOwnsBlock(!GArenaBlockInUse)
        , Arena(Options(bOwnsBlock))
    {
        // Set in either case. Whether this object was the one to claim the block was recorded in
        // bOwnsBlock before this line runs.
        GArenaBlockInUse = true;
    }
    // Puts back the state found at construction. The owner has bOwnsBlock true and sets the flag
    // to false; a nested arena has it false and sets the flag to true, so the outer arena keeps
    // its claim. Clearing the flag outright would let a third arena write over the outer message.
    ~FMessageArena() { GArenaBlockInUse = !bOwnsBlock; }
    // A copy would release the same claim a second time, possibly while another arena is using the
    // block.
    FMessageArena(const FMessageArena&) = delete;
    FMessageArena& operator=(const FMessageArena&) = delete;

    template <typename MessageType>
    MessageType* Create()
    {
        // The arena owns the message, so callers must not delete it.
        return google::protobuf::Arena::CreateMessage<MessageType>(&Arena);
    }

private:
    // Static, because it runs in the initialiser list before Arena exists; it gets the ownership
    // flag as an argument instead of reading a member.
    static google::protobuf::ArenaOptions Options(bool bWithBlock)
    {
        google::protobuf::ArenaOptions Result;
        // Without the block the options keep their defaults and the arena allocates its first
        // block itself.
        if (bWithBlock)
        {
            Result.initial_block = GArenaBlock;
            Result.initial_block_size = ArenaBlockBytes;
        }
        return Result;
    }

    // Must stay declared before Arena. Members are initialised in declaration order, and Arena's
    // options are computed from this flag; the other way round they would be read from an
    // uninitialised bool.
    bool bOwnsBlock;
    google::protobuf::Arena Arena;
};

// The message is parsed before ReceivedPacket is raised, so that a handler that reopens the link (and so
// empties the receive buffer the payload lies in) cannot pull the bytes from under the parse.
template <typename MessageType>
bool ParseAndRun(FLink& Link, const FLobbyRow& Row, MessageType& Message, const uint8* Payload, int32 Size)
{
    // False for malformed bytes and also for a message that lacks a field its definition calls
    // required.
    const bool bParsed = Message.ParseFromArray(Payload ? Payload : &EmptyPayload, Size);
    // Raised whether or not the parse succeeded, and before the row's body. Script therefore hears
    // of the packet's id first, at a time when the link's members still hold the state from before
    // this packet.
    Link.eventReceivedPacket(Row.PacketId);
    if (bParsed)
    {
        // Undoes the cast made in On. MessageType is the same in both places because On takes
        // RunRow and the body from one template argument.
        reinterpret_cast<TRowBody<MessageType>>(Row.Body)(Link, Message);
    }
    // Reports the parse only. An answer that carries a failure code still counts as handled, and
    // the code reaches script through the row's event.
    return bParsed;
}

// Instantiated once per message type; its address is what a row keeps in Run. The payload size
// picks where the message lives: 511 bytes are parsed into a stack object, 512 bytes into the
// arena.
template <typename MessageType>
bool RunRow(FLink& Link, const FLobbyRow& Row, const uint8* Payload, int32 Size)
{
    if (Size < ArenaPayloadBytes)
    {
        // Only the message object is on the stack. Its strings and lists may still allocate from
        // the heap, which stays cheap at this size.
        MessageType Message;
        return ParseAndRun(Link, Row, Message, Payload, Size);
    }
    // Lives until the row's events have returned. If a script handler causes another dispatch,
    // that one finds the block taken and does not write over this message.
    FMessageArena Arena;
    return ParseAndRun(Link, Row, *Arena.Create<MessageType>(), Payload, Size);
}

// A row for the message of the same name as its packet id (ID_ and the message's name).
template <typename MessageType>
FLobbyRow On(TRowBody<MessageType> Body)
{
    // The message name decides the id: LOGIN_ANS looks up ID_LOGIN_ANS. This needs messages
    // generated with descriptors, which the lite runtime does not have, and it means that renaming
    // a message without its id breaks the row.
    const std::string IdName = "ID_" + MessageType::descriptor()->name();
    QV::CL::ClientMsgType PacketId{};
    // A name without an id shows up at run time, when the table is built for the first lobby
    // packet, and not when compiling.
    if (!QV::CL::ClientMsgType_Parse(IdName, &PacketId))
    {
        appErrorf("No packet id %s", IdName);
    }
    return {PacketId, &RunRow<MessageType>, reinterpret_cast<void (*)()>(Body)};
}

// For answers whose code is one of the RET_ values. Purchase and balance answers have result
// enumerations of their own and are compared with PurchaseSuccess instead.
bool Succeeded(int32 Code)
{
    return Code == QV::DEF::RET_SUCCESS;
}

// Copies a list from a message into an array script can take. An empty list gives an empty array,
// and order and duplicates are kept.
template <typename ListType>
TArray<int32> IntList(const ListType& List)
{
    TArray<int32> Values;
    for (const auto Value : List)
    {
        Values.Add(static_cast<int32>(Value));
    }
    return Values;
}

// Inventory serials are 64 bits wide, so they cannot go through IntList, which would cut them to
// 32.
TArray<int64> SerialList(const google::protobuf::RepeatedField<int64>& List)
{
    TArray<int64> Values;
    for (const int64 Value : List)
    {
        Values.Add(Value);
    }
    return Values;
}

// Lets script tell a field that was left out from one sent as 0: block seconds that are absent
// arrive as -1. The value is read before the call even when absent, which is harmless because
// protobuf then returns the field's default.
template <typename ValueType>
ValueType OrAbsent(bool bPresent, ValueType Value)
{
    return bPresent ? Value : static_cast<ValueType>(AbsentNumber);
}

// The 107 packets the lobby sends; every other id closes the link.
const std::array<FLobbyRow, 107>& LobbyRows()
{
    // Built on first use and never moved, so FindLobbyRow can keep pointers to the rows. The array
    // size has to follow the number of entries: one row too many does not compile, but one too few
    // compiles and leaves a default row with id -1 at the end, which is no valid index for the
    // lookup table.
    static const std::array<FLobbyRow, 107> Rows = {
        On<QV::CL::ERROR_OCCURED_NTF>([](auto& Link, const auto& Notice) { Link.eventErrorOccuredNTF(Notice.code()); }),
        On<QV::CL::KEEP_ALIVE_NTF>([](auto& Link, const auto&) { Link.S_KeepAlive(); }),
        On<QV::CL::LOGIN_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // The code is not tested here; ApplyLogin gets the whole answer. It runs before
                // the event so that a LoginAns handler finds AccountName and UserData already
                // updated.
                ApplyLogin(Link.UserData, Link.AccountName, Answer);
                // A missing Steam error or block time is passed as -1, which leaves 0 free as a
                // value the server really sent.
                Link.eventLoginAns(Answer.code(), Answer.usn(), Answer.rid(), Answer.rsn(),
                                   OrAbsent(Answer.has_steamerrcode(), Answer.steamerrcode()),
                                   OrAbsent(Answer.has_blockseconds(), Answer.blockseconds()));
            }),
        On<QV::CL::DSBROKER_LOGIN_NTF>([](auto& Link, const auto& Notice)
                                       { Link.eventDSBrokerLoginNTF(Notice.code()); }),
        On<QV::CL::CREATE_USER_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyCreateUser(Link.UserData, Answer);
                Link.eventCreateUserAns(Answer.code());
            }),
        On<QV::CL::LOGOUT_ANS>([](auto& Link, const auto& Answer) { Link.eventLogoutAns(Answer.code()); }),
        On<QV::CL::ROOM_LIST_ANS>([](auto& Link, const auto& Answer) { StoreRoomList(Link, Answer); }),
        On<QV::CL::ROOM_CREATE_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // This row takes no position from the answer: whoever creates a room sits at
                // position 0. It is a named local because EnterRoom takes a pointer, which lets
                // MATCH_ROOM_JOIN_NTF pass null.
                const int32 OwnPosition = 0;
                EnterRoom(Link, Answer, &OwnPosition);
                Link.eventCreateRoomAns(Answer.code());
            }),
        On<QV::CL::ROOM_MODIFY_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // Without this test an answer that leaves the room info out would be read as a
                // message of default values and overwrite the room's present settings.
                if (Answer.has_roominfo())
                {
                    ReadRoomInfo(Answer.roominfo(), Link.RoomDetail.Info);
                }
                Link.eventModifyRoomAns(Answer.code());
            }),
        On<QV::CL::ROOM_MODIFY_NTF>(
            [](auto& Link, const auto& Notice)
            {
                ReadRoomInfo(Notice.roominfo(), Link.RoomDetail.Info);
                Link.eventModifyRoomNTF();
            }),
        On<QV::CL::ROOM_JOIN_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // Copied to a local because the accessor returns a value, and EnterRoom needs an
                // address that stays valid during the call.
                const int32 OwnPosition = Answer.position();
                EnterRoom(Link, Answer, &OwnPosition);
                Link.eventJoinRoomAns(Answer.code());
            }),
        On<QV::CL::ROOM_JOIN_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // No stored player means no event, so a JoinRoomNTF handler can count on the
                // player having been entered in the room.
                if (const FRoomPlayer* Player = StoreRoomPlayer(Link, Notice.roomplayer()))
                {
                    Link.eventJoinRoomNTF(FRoomPlayer(*Player));
                }
            }),
        On<QV::CL::ROOM_TEAM_CHANGES_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // A refused change leaves MyPosition as it was. The event still carries the
                // answer's position, so script has to look at the code before using it.
                if (Succeeded(Answer.code()))
                {
                    Link.RoomDetail.MyPosition = Answer.position();
                }
                Link.eventChangeTeamAns(Answer.code(), Answer.position());
            }),
        On<QV::CL::ROOM_TEAM_CHANGES_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // The move is done before the event, and its result goes along as bFound: script
                // is told of the change even when the room holds no such player.
                const bool bFound =
                    MovePlayer(Link.RoomDetail, Notice.usn(), Notice.beforeposition(), Notice.position());
                Link.eventChangeTeamNTF(bFound, Notice.beforeposition(), Notice.position());
            }),
        On<QV::CL::ROOM_READY_ANS>([](auto& Link, const auto& Answer)
                                   { Link.eventRoomReadyAns(Answer.code(), Answer.ready()); }),
        On<QV::CL::ROOM_READY_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // A usn that is not in the room changes nothing, yet the event is still raised
                // with the notice's values. Script must not take the event as proof that the
                // player is in RoomDetail. The character, status, collection and level notices
                // below follow the same rule.
                if (FRoomPlayer* Player = FindPlayer(Link.RoomDetail, Notice.usn()))
                {
                    Player->Ready = Notice.ready();
                }
                Link.eventRoomReadyNTF(Notice.usn(), Notice.ready());
            }),
        On<QV::CL::ROOM_CHARACTER_SELECT_ANS>([](auto& Link, const auto& Answer)
                                              { Link.eventSelectCharAns(Answer.code(), Answer.character()); }),
        On<QV::CL::ROOM_CHARACTER_SELECT_NTF>(
            [](auto& Link, const auto& Notice)
            {
                if (FRoomPlayer* Player = FindPlayer(Link.RoomDetail, Notice.usn()))
                {
                    Player->Character = Notice.character();
                }
                Link.eventSelectCharNTF(Notice.usn(), Notice.character());
            }),
        On<QV::CL::ROOM_GAME_START_ANS>([](auto& Link, const auto& Answer) { Link.eventStartGameAns(Answer.code()); }),
        On<QV::CL::ROOM_GAME_START_NTF>([](auto& Link, const auto& Notice) { Link.eventStartGameNTF(Notice.code()); }),
        On<QV::CL::ROOM_GAME_START_RESULT_NTF>(
            [](auto& Link, const auto& Notice)
            { Link.eventStartResultNTF(Notice.code(), FromWireText(Notice.ip()), static_cast<int32>(Notice.port())); }),
        On<QV::CL::ROOM_GAME_LEAVE_ANS>([](auto& Link, const auto& Answer) { Link.eventLeaveGameAns(Answer.code()); }),
        On<QV::CL::ROOM_GAME_LEAVE_NTF>(
            [](auto& Link, const auto& Notice)
            { Link.eventLeaveGameNTF(RemoveGamePlayer(Link.RoomDetail, Notice.usn(), Notice.masterusn())); }),
        On<QV::CL::ROOM_GAME_END_NTF>([](auto& Link, const auto&) { Link.eventEndGameNTF(); }),
        On<QV::CL::ROOM_LEAVE_ANS>([](auto& Link, const auto& Answer) { Link.eventLeaveRoomAns(Answer.code()); }),
        On<QV::CL::ROOM_LEAVE_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // Carries the name out of the removal. When the event runs the player is no longer
                // in RoomDetail, so script could not look the name up there.
                FString Nick;
                const bool bFound = RemoveRoomPlayer(Link, Notice.usn(), Notice.masterusn(), Nick);
                Link.eventLeaveRoomNTF(bFound, Notice.masterusn(), Nick);
            }),
        On<QV::CL::ROOM_FORCE_CLOSED_NTF>([](auto& Link, const auto& Notice)
                                          { Link.eventRoomForceClosedNTF(Notice.code()); }),
        On<QV::CL::ROOM_BREAK_INTO_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // The room is entered before the event hands script the address and port, so a
                // handler that starts the connection at once already sees the room's state.
                const int32 OwnPosition = Answer.position();
                EnterRoom(Link, Answer, &OwnPosition);
                Link.eventRoomBreakIntoAns(Answer.code(), FromWireText(Answer.ip()), static_cast<int32>(Answer.port()));
            }),
        On<QV::CL::ROOM_CHANGE_STATUS_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // Written whatever the code is, unlike MyPosition in the team change answer, which
                // waits for success.
                Link.RoomDetail.MyRoomStatus = Answer.status();
                Link.eventRoomChangeStatusAns(Answer.code(), Answer.status());
            }),
        On<QV::CL::ROOM_CHANGE_STATUS_NTF>(
            [](auto& Link, const auto& Notice)
            {
                if (FRoomPlayer* Player = FindPlayer(Link.RoomDetail, Notice.usn()))
                {
                    Player->RoomStatus = Notice.status();
                }
                Link.eventRoomChangeStatusNTF(Notice.usn(), Notice.status());
            }),
        On<QV::CL::GAME_RESULT_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // GameResult has no arguments: script reads LastGameResult inside the event, so
                // the result must be stored first. The same holds for the other events here that
                // are raised without arguments.
                ReadGameResult(Notice, Link.LastGameResult);
                Link.eventGameResult();
            }),
        On<QV::CL::ACCUMULATED_RECORD_NTF>(
            [](auto& Link, const auto& Notice)
            {
                ApplyAccumulated(Link.UserData, Notice);
                Link.eventAccumulatedRecordNtf();
            }),
        On<QV::CL::GAME_DATA_NTF>(
            [](auto& Link, const auto& Page)
            {
                VLog(NAME_VNTcpClient, "[%s] received game data", Link.GetName());
                // Item data comes in pages and the event is raised after each one. A handler may
                // run while later pages are still on their way, and GetItemData then returns the
                // default row for their items.
                Link.ItemTable.StoreItemPage(Link.GetName(), Page);
                Link.eventGameDataNtf();
            }),
        On<QV::CL::SHOP_ITEMS_NTF>(
            [](auto& Link, const auto& Notice)
            {
                StoreShopItems(Link, Notice);
                Link.eventShopItemsNtf();
            }),
        On<QV::CL::UPDATED_LEVEL_NTF>(
            [](auto& Link, const auto& Notice)
            { Link.eventUpdatedLevelNTF(Notice.code(), Notice.newlevel(), Low32(Notice.newexperience())); }),
        On<QV::CL::UPDATED_MANNER_NTF>(
            [](auto& Link, const auto& Notice)
            { Link.eventUpdatedMannerNTF(Notice.code(), LowByte(Notice.newlevel()), Notice.newscore()); }),
        On<QV::CL::UPDATED_BLOCKDATE_NTF>([](auto& Link, const auto& Notice)
                                          { ApplyBlockDate(Link.UserData, Notice); }),
        On<QV::CL::DS_DISCONNECT_PLAYER>(
            [](auto& Link, const auto& Notice)
            {
                // Raised only when the notice names the signed-in user and a real room. With a usn
                // of someone else, or -1 as room id or serial, the packet counts as handled and
                // script gets nothing but ReceivedPacket.
                if (Notice.usn() == Link.UserData.Usn && Notice.rid() != NoRoom && Notice.rsn() != NoRoom)
                {
                    Link.eventDSDisconnectPlayer();
                }
            }),
        On<QV::CL::USER_ACHIEVEMENT>(
            [](auto& Link, const auto& Answer)
            {
                // As in the other rows that call an Apply function, the user data is changed first
                // and the event passes little more than the code; script takes the details from
                // UserData.
                ApplyAchievements(Link.UserData, Answer);
                Link.eventUserAchievements(Answer.code());
            }),
        On<QV::CL::USER_COLLECTION>(
            [](auto& Link, const auto& Answer)
            {
                ApplyCollections(Link.UserData, Answer);
                Link.eventUserCollections(Answer.code());
            }),
        On<QV::CL::LAST10_RECORDS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyLast10(Link.UserData, Answer);
                Link.eventLast10Records(Answer.code());
            }),
        On<QV::CL::PICK_COLLECTION_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyPickCollection(Link.UserData, Answer);
                Link.eventPickCollectionAns(Answer.code(), Answer.collectiontype());
            }),
        On<QV::CL::ROOM_PICK_COLLECTION_NTF>(
            [](auto& Link, const auto& Notice)
            {
                if (FRoomPlayer* Player = FindPlayer(Link.RoomDetail, Notice.usn()))
                {
                    // Type 0 sets the title and type 1 the emblem. For another type the player
                    // keeps both, and the event below is raised all the same.
                    if (Notice.collectiontype() == TitleCollection)
                    {
                        Player->TitleID = Notice.pickid();
                    }
                    else if (Notice.collectiontype() == EmblemCollection)
                    {
                        Player->EmblemID = Notice.pickid();
                    }
                }
                Link.eventRoomPickCollectionNTF(Notice.usn(), Notice.collectiontype());
            }),
        On<QV::CL::CHARACTER_SETTINGS_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyCharacterSettings(Link.UserData, Answer);
                Link.eventCharacterSettings(Answer.code());
            }),
        On<QV::CL::SHOP_SALE_ITEM_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // Kept in a local because the event needs two parts of it: which point types the
                // sale touched and whether characters were bought.
                const FShopSaleChanges Changes = ApplyShopSale(Link.UserData, Answer);
                Link.eventShopSaleAns(Answer.result(), Answer.sale(), Changes.PointTypes, Changes.bCharactersBought);
            }),
        On<QV::CL::EQUIP_CARDCELL_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyEquipCardCell(Link.UserData, Answer);
                Link.eventEquipCardCellAns(Answer.code(), Answer.chartype(), Answer.slotidx(), Answer.usedcellidx());
            }),
        On<QV::CL::EQUIP_AVATAR_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyEquipAvatar(Link.UserData, Answer);
                Link.eventEquipAvatarAns(Answer.code(), Answer.avatarinvenpos(), Answer.chartype(),
                                         Answer.avatarslot());
            }),
        On<QV::CL::ACHIEVEMENT_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyAchievement(Link.UserData, Answer);
                Link.eventAchievements(Answer.code());
            }),
        On<QV::CL::USER_DAILY_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyDaily(Link.UserData, Answer);
                Link.eventUserDaily(Answer.code());
            }),
        On<QV::CL::TUTORIAL_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyTutorial(Link.UserData, Answer);
                // The event's Step is a uint8, so the wider field is narrowed explicitly.
                Link.eventTutorialAns(Answer.code(), LowByte(Answer.step()));
            }),
        On<QV::CL::REWARDS_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // The returned lists tell script which inventory entries the rewards concern;
                // InvenIdx is what the event calls InvenSerials.
                const FRewardItems Items = ApplyRewards(Link.UserData, Answer);
                Link.eventRewardsAns(Answer.rewardtype(), Items.InvenTypes, Items.InvenIdx);
            }),
        On<QV::CL::EQUIP_CONSUMABLE_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyEquipConsumable(Link.UserData, Answer);
                // DeletedInvenPos works from the answer and not from the user data, so it does not
                // matter that the line above has already changed the inventory.
                Link.eventEquipConsumableAns(Answer.code(), Answer.consumableinvenpos(), Answer.consumableslot(),
                                             DeletedInvenPos(Answer));
            }),
        On<QV::CL::ACHIEVEMENT_REWARD_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // The list of pending rewards has an upper bound, and the event is raised even
                // when a full list took nothing. A handler should go by what AchievementRewards
                // holds and not count events.
                StoreAchievementReward(Link, Notice);
                Link.eventAchievementRewardNTF();
            }),
        On<QV::CL::GACHA_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // GachaAns is raised for success alone, unlike most answers, which pass their
                // failure codes on. After a failed request script sees only ReceivedPacket.
                if (Succeeded(Answer.code()))
                {
                    Link.eventGachaAns(Answer.code(), Answer.inventype(), Answer.itemid(),
                                       IntList(Answer.resultinventype()), SerialList(Answer.resultinvenidx()));
                }
            }),
        On<QV::CL::UPDATED_INVEN_NTF>([](auto& Link, const auto& Notice)
                                      { Link.eventUpdatedInvenNtf(ApplyInventory(Link.UserData, Notice)); }),
        On<QV::CL::ROOM_TEAMSLOT_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // Open slots change only when the lobby accepted the request, while the event
                // reports the code either way. The notice below has no code to test and is applied
                // directly.
                if (Succeeded(Answer.code()))
                {
                    SetTeamOpenSlots(Link.RoomDetail, Answer.team(), Answer.teamopenslots());
                }
                Link.eventRoomTeamSlotAns(Answer.code());
            }),
        On<QV::CL::ROOM_TEAMSLOT_NTF>(
            [](auto& Link, const auto& Notice)
            {
                SetTeamOpenSlots(Link.RoomDetail, Notice.team(), Notice.teamopenslots());
                Link.eventRoomTeamSlotNTF();
            }),
        On<QV::CL::ROOM_INVITE_ANS>([](auto& Link, const auto& Answer) { Link.eventRoomInviteAns(Answer.result()); }),
        On<QV::CL::ROOM_INVITE_NTF>(
            [](auto& Link, const auto& Notice)
            {
                Link.eventRoomInviteNTF(Notice.rid(), Notice.rsn(), Notice.masterusn(),
                                        FromWireText(Notice.masternick()), FromWireText(Notice.password()));
            }),
        On<QV::CL::ROOM_INVITE_REFUSAL>([](auto& Link, const auto& Notice)
                                        { Link.eventRoomInviteRefusal(FromWireText(Notice.inviteenick())); }),
        On<QV::CL::ROOM_FORCEOUT_ANS>([](auto& Link, const auto& Answer) { Link.eventRoomForceOutAns(Answer.code()); }),
        On<QV::CL::ROOM_FORCEOUT_NTF>([](auto& Link, const auto& Notice)
                                      { Link.eventRoomForceOutNTF(Notice.rid(), Notice.rsn()); }),
        On<QV::CL::ACCOUNT_RECORD_NTF>(
            [](auto& Link, const auto& Notice)
            {
                ApplyAccountRecord(Link.UserData, Notice);
                Link.eventAccountRecordNtf();
            }),
        On<QV::CL::MATCH_REGISTER_ANS>(
            [](auto& Link, const auto& Answer)
            { Link.eventMatchRegisterAns(Answer.result(), Answer.gametype(), Answer.maptype()); }),
        On<QV::CL::MATCH_UNREGISTER_ANS>([](auto& Link, const auto& Answer)
                                         { Link.eventMatchUnregisterAns(Answer.result(), Answer.gametype()); }),
        On<QV::CL::MATCH_TEAMUP_ASK>(
            [](auto& Link, const auto& Ask)
            { Link.eventMatchTeampUpAsk(Ask.gametype(), Ask.maptype(), Ask.matchid(), Ask.mypos()); }),
        On<QV::CL::MATCH_TEAMUP_NTF>(
            [](auto& Link, const auto& Notice)
            { Link.eventMatchTeamUpNTF(Notice.userpos(), Notice.answer(), Notice.gametype(), Notice.matchid()); }),
        On<QV::CL::MATCH_TEAMUP_CANCELED>(
            [](auto& Link, const auto& Notice)
            { Link.eventMatchTeamUpCanceled(Notice.gametype(), Notice.maptype(), Notice.matchid()); }),
        On<QV::CL::MATCH_ROOM_JOIN_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // Null because this notice gives the row no position of the user's own, where the
                // create row passes 0 and the join rows pass the answer's.
                EnterRoom(Link, Notice, nullptr);
                Link.eventMatchRoomJoinNTF(Notice.code());
            }),
        On<QV::CL::MATCHINGDATA_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyMatchingData(Link.UserData, Answer);
                Link.eventMatchingData(Answer.code());
            }),
        On<QV::CL::DS_NOT_PLAY>(
            [](auto& Link, const auto& Notice)
            {
                // Both values must name a room: room id 5 with serial -1 is dropped without an
                // event. The event's RoomSerial is an int32, so the 64-bit serial goes through
                // Low32.
                if (Notice.rid() != NoRoom && Notice.rsn() != NoRoom)
                {
                    Link.eventDSNotPlay(Low32(Notice.rsn()), Notice.rid(), Notice.usn());
                }
            }),
        On<QV::CL::EQUIP_CARD_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyEquipCard(Link.UserData, Answer);
                Link.eventEquipCardAns(Answer.code(), Answer.cardinvenpos(), Answer.chartype(), Answer.cardslot());
            }),
        On<QV::CL::PARTY_MATCH_ASK>([](auto& Link, const auto& Ask)
                                    { Link.eventPartyMatchAsk(Ask.partyid(), Ask.gametype(), Ask.maptype()); }),
        On<QV::CL::PARTY_MATCH_ANS>([](auto& Link, const auto& Answer)
                                    { Link.eventPartyMatchAns(Answer.partyid(), Answer.result(), Answer.gametype()); }),
        On<QV::CL::PARTY_MATCH_NTF>(
            [](auto& Link, const auto& Notice)
            { Link.eventPartyMatchNTF(Notice.partyid(), Notice.usn(), Notice.answer(), Notice.gametype()); }),
        On<QV::CL::PARTY_MATCH_RESULT>(
            [](auto& Link, const auto& Result)
            { Link.eventPartyMatchResult(Result.partyid(), Result.code(), Result.gametype(), Result.maptype()); }),
        On<QV::CL::PARTY_CREATE_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // Both tests count: a success without party info leaves PartyInfo alone. This row
                // calls AppendPartyMembers where the join rows call ReplaceParty, so the two
                // should not be swapped without checking what PartyInfo may still hold.
                if (Succeeded(Answer.code()) && Answer.has_partyinfo())
                {
                    AppendPartyMembers(Link.PartyInfo, Answer.partyinfo());
                }
                Link.eventPartyCreateAns(Answer.code());
            }),
        On<QV::CL::PARTY_INVITE_ANS>([](auto& Link, const auto& Answer) { Link.eventPartyInviteAns(Answer.result()); }),
        On<QV::CL::PARTY_INVITE_NTF>(
            [](auto& Link, const auto& Notice)
            { Link.eventPartyInviteNTF(Notice.partyid(), FromWireText(Notice.masternick())); }),
        On<QV::CL::PARTY_JOIN_ANS>(
            [](auto& Link, const auto& Answer)
            {
                if (Succeeded(Answer.code()) && Answer.has_partyinfo())
                {
                    ReplaceParty(Link, Link.PartyInfo, Answer.partyinfo());
                }
                Link.eventPartyJoinAns(Answer.code());
            }),
        On<QV::CL::PARTY_JOIN_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // The notice brings party info and not just the newcomer, so the stored party is
                // replaced, before script is told to read it.
                ReplaceParty(Link, Link.PartyInfo, Notice.partyinfo());
                Link.eventPartyJoinNTF();
            }),
        On<QV::CL::PARTY_LEAVE_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // The party is cleared whatever the code is, so a PartyLeaveAns handler finds it
                // empty even when the answer reports a failure.
                Link.PartyInfo.PartyID = 0;
                Link.PartyInfo.Members.Empty();
                Link.eventPartyLeaveAns(Answer.code());
            }),
        On<QV::CL::PARTY_LEAVE_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // Fetched during the removal, as in ROOM_LEAVE_NTF, because the member can no
                // longer be looked up when the event runs.
                FString Nick;
                RemovePartyMember(Link.PartyInfo, Notice.usn(), Nick);
                Link.eventPartyLeaveNTF(Notice.usn(), Nick);
            }),
        On<QV::CL::PARTY_FORCEOUT_ANS>([](auto& Link, const auto& Answer)
                                       { Link.eventPartyForceOutAns(Answer.code()); }),
        On<QV::CL::PARTY_FORCEOUT_NTF>([](auto& Link, const auto& Notice)
                                       { Link.eventPartyForceOutNTF(Notice.partyid()); }),
        On<QV::CL::ROOM_UPDATED_LEVEL_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // Updates the level shown for a player in the room; the signed-in user's own data
                // is not touched here.
                if (FRoomPlayer* Player = FindPlayer(Link.RoomDetail, Notice.usn()))
                {
                    Player->Level = Notice.newlevel();
                }
                Link.eventRoomUpdatedLevelNTF(Notice.usn(), Notice.newlevel());
            }),
        On<QV::CL::OPT_NOTICE_NTF>([](auto& Link, const auto& Notice)
                                   { Link.eventOptNoticeNtf(Notice.importance(), FromWireText(Notice.contents())); }),
        On<QV::CL::UPDATE_POINTS>(
            [](auto& Link, const auto& Notice)
            {
                // UPDATE_POINTS goes to ApplySetPoints and ADD_POINTS, further down, to
                // ApplyAddPoints. The packets look alike, but their amounts are applied by
                // different functions.
                ApplySetPoints(Link.UserData, Notice);
                Link.eventUpdatePoints();
            }),
        On<QV::CL::RESULT_PICK_REWARDS_ANS>([](auto& Link, const auto& Answer)
                                            { Link.eventResultPickRewardsAns(Answer.code()); }),
        On<QV::CL::RESULT_PICK_REWARDS_NTF>(
            [](auto& Link, const auto& Notice)
            {
                StorePickedRewards(Link, Notice);
                Link.eventResultPickRewardsNTF(Notice.usn());
            }),
        On<QV::CL::EXPIRED_ITEMS_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyExpiredItems(Link.UserData, Answer);
                // The count is the length of the answer's list, not the number of entries actually
                // found in the user's inventory.
                Link.eventExpiredItemsAns(Answer.code(), Answer.expiredinventype_size());
            }),
        On<QV::CL::SERVERTIME_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // After a failure ServerTime keeps the last good value, so script should check the
                // code before treating it as fresh.
                if (Succeeded(Answer.code()))
                {
                    Link.ServerTime = Answer.servertime();
                }
                Link.eventServerTimeAns(Answer.code());
            }),
        On<QV::CL::BOOSTEREFFECT_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyBoosterEffect(Link.UserData, Answer);
                Link.eventBoosterEffect(Answer.code());
            }),
        On<QV::CL::EQUIP_BOOSTER_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyEquipBooster(Link.UserData, Answer);
                Link.eventEquipBoosterAns(Answer.code());
            }),
        On<QV::CL::EXPIRED_BOOSTER_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyExpiredBooster(Link.UserData, Answer);
                // Absent is passed as 0 here and not as -1: in an int32, -1 has every bit set, and
                // a script that tests single bits would see all of them.
                Link.eventExpiredBoosterAns(Answer.code(), Answer.has_expiredbit() ? Answer.expiredbit() : 0);
            }),
        On<QV::CL::CHAR_UPDATED_LEVEL_NTF>(
            [](auto& Link, const auto& Notice)
            {
                // Writes to two places, the user data and the list of pending changes. The list
                // grows until script clears it, so several notices can add up before it is read.
                ApplyCharLevels(Link.UserData, Link.UpdatedLevels, Notice);
                Link.eventCharUpdatedLevelNTF();
            }),
        On<QV::CL::CHAR_PROPERTY_ADD_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyPropertyAdd(Link.UserData, Answer);
                Link.eventCharPropertyAddAns(Answer.code());
            }),
        On<QV::CL::CHAR_ADD_POINTS_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyCharPoints(Link.UserData, Answer);
                Link.eventCharAddPointsAns(Answer.code());
            }),
        On<QV::CL::CHAR_PROPERTY_RESET_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyPropertyReset(Link.UserData, Answer);
                Link.eventCharPropertyResetAns(Answer.code());
            }),
        On<QV::CL::STARTER_PACK_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyStarterPack(Link.UserData, Answer);
                Link.eventStarterPackAns(Answer.code());
            }),
        On<QV::CL::ADD_POINTS>(
            [](auto& Link, const auto& Notice)
            {
                ApplyAddPoints(Link.UserData, Notice);
                Link.eventAddPoints();
            }),
        On<QV::CL::INIT_TXN_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // The order id is passed on only for a successful result; otherwise script gets
                // -1, even if the answer had a number in that field. FINALIZE_TXN_ANS below passes
                // its order id in both cases.
                const int64 OrderId = Answer.result() == PurchaseSuccess ? Answer.orderid() : AbsentNumber;
                Link.eventInitTxnAns(Answer.result(), Answer.cashitemid(), OrderId,
                                     OrAbsent(Answer.has_steamerrcode(), Answer.steamerrcode()));
            }),
        On<QV::CL::FINALIZE_TXN_ANS>(
            [](auto& Link, const auto& Answer)
            {
                Link.eventFinalizeTxnAns(Answer.result(), Answer.orderid(),
                                         OrAbsent(Answer.has_steamerrcode(), Answer.steamerrcode()));
            }),
        On<QV::CL::QLT_BALANCE_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // For a failed query both amounts are sent to script as 0, so Result is the only
                // way to tell a failure from an empty balance.
                const bool bBalance = Answer.result() == PurchaseSuccess;
                Link.eventQltBalanceAns(Answer.result(), bBalance ? Answer.balance() : 0,
                                        bBalance ? Answer.bonusbalance() : 0);
            }),
        On<QV::CL::OPTIONFLAGS_ANS>(
            [](auto& Link, const auto& Answer)
            {
                ApplyOptionFlags(Link.UserData, Answer);
                Link.eventOptionFlags(Answer.code());
            }),
        On<QV::CL::RHM_FORGOTPWD_ANS>([](auto& Link, const auto& Answer) { Link.eventRHMForgotPwdAns(Answer.code()); }),
        On<QV::CL::EVENTS_ANS>(
            [](auto& Link, const auto& Answer)
            {
                // An entry without its value or flag reads them as 0 and false.
                for (int32 Entry = 0; Entry < Answer.eventtype_size(); ++Entry)
                {
                    // One event per entry, in list order, and none for an empty list. With types 3
                    // and 7, a single value 10 and two true flags, script gets (3, 10, true) and
                    // then (7, 0, true). The type list sets the count, so surplus values or flags
                    // are ignored.
                    Link.eventEventsAns(Answer.eventtype(Entry), ListEntry(Answer.eventvalue(), Entry, 0),
                                        ListEntry(Answer.eventon(), Entry, false));
                }
            }),
    };
    return Rows;
}

// The row of each packet id, or null for an id the lobby does not send.
const FLobbyRow* FindLobbyRow(int32 PacketId)
{
    // Filled once, on the first lookup, with 262 entries for the ids 0 to 261. It points into the
    // static array of LobbyRows, whose rows do not move.
    static const std::array<const FLobbyRow*, MaxPacketId + 1> ById = []
    {
        // The empty braces set all pointers to null, and that null is how an id without a row is
        // recognised.
        std::array<const FLobbyRow*, MaxPacketId + 1> Table{};
        for (const FLobbyRow& Row : LobbyRows())
        {
            // The index is not checked, so MaxPacketId must be raised along with any new packet
            // that has a higher id. If two rows had the same id, the later one would silently win.
            Table[Row.PacketId] = &Row;
        }
        return Table;
    }();
    // The id comes off the network, so the range is tested before it is used as an index: -1 and
    // 262 give null instead of reading outside the table.
    return PacketId >= 0 && PacketId <= MaxPacketId ? ById[PacketId] : nullptr;
}
} // namespace

// Looks up the row for a packet and runs it. True means the message was parsed and its row ran,
// whatever code the answer carried. The three failures differ: a foreign category raises no event,
// an unknown id raises ReceivedPacket and closes the link, and a payload that does not parse
// raises ReceivedPacket and is logged without a call to Close.
bool UUVNTcpLinkClient::HandlePacket(int32 Category, int32 PacketId, const uint8* Payload, int32 Size)
{
    // Tested first because the table is indexed by id alone: a packet of another category with the
    // same number would otherwise be parsed as a lobby message.
    if (Category != QV::DEF::CT_CLIENT)
    {
        VLog(NAME_VNTcpClient, "[%s] wrong net category: category:%d, id: %s", GetName(), Category,
             PacketIDName(Category, PacketId));
        return false;
    }
    const FLobbyRow* Row = FindLobbyRow(PacketId);
    if (!Row)
    {
        // Raised here because ParseAndRun, which does it for known packets, is not reached without
        // a row.
        eventReceivedPacket(PacketId);
        VLog(NAME_VNTcpClient, "[%s] Unknown packet id: %s, network will be closed", GetName(),
             PacketIDName(Category, PacketId));
        Close();
        return false;
    }
    // The row's own event has not been raised and its state has not been written if this fails,
    // since the body runs only after a complete parse.
    if (!Row->Run(*this, *Row, Payload, Size))
    {
        VLog(NAME_VNTcpClient, "[%s] Not able to parse packet: id: %s", GetName(), PacketIDName(Category, PacketId));
        return false;
    }
    return true;
}
