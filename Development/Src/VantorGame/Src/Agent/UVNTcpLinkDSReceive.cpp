// The agent's orders: one row per packet id. Each row parses its message and acts on it; a frame of another
// category is logged and dropped, an id the agent never sends closes the link.
#include "UVNTcpLinkDS.h"
#include "VantorDSvAgentIPC.pb.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/VantorGame/Src/Lobby/InventoryElements.h"
#include "Development/Src/VantorGame/Src/Lobby/WireReaders.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <array>

using namespace QV::DSvAgentIPC;

namespace
{
// Zero while there is no world, so a record can be filled at any time.
float WorldTimeSeconds()
{
    return GWorld ? GWorld->TimeSeconds : 0.0f;
}
} // namespace

// Holds the handlers as static functions in a friend struct, which lets them use the link's
// private helpers. HandlePacket looks up the row, the row's Parse instance decodes the payload,
// and only a decoded message reaches the action.
struct FDSPacketHandlers
{
    using FHandler = void (*)(UUVNTcpLinkDS& Link, const uint8* Payload, int32 Size);

    struct FRow
    {
        int32 PacketId;
        FHandler Handle;
    };

    // Parses the payload as MessageType (every required field present) and hands it to Act; a payload that
    // does not parse is dropped.
    template <typename MessageType, void (*Act)(UUVNTcpLinkDS&, const MessageType&)>
    static void Parse(UUVNTcpLinkDS& Link, const uint8* Payload, int32 Size)
    {
        MessageType Message;
        // A null payload is swapped for a valid pointer, so a frame without a body still goes
        // through the parser.
        if (Message.ParseFromArray(Payload ? Payload : reinterpret_cast<const uint8*>(""), Size))
        {
            Act(Link, Message);
        }
    }

    static void KeepAlive(UUVNTcpLinkDS& Link, const KEEP_ALIVE& /*Message*/) { Link.S_KeepAlive(); }

    // The event is raised for every page stored, not once for the whole table.
    static void GameData(UUVNTcpLinkDS& Link, const GAMEDATA& Page)
    {
        FItemDataTable::StoreItemPage(Link.GetName(), Link.ItemMap, Page);
        Link.eventGameData();
    }

    static void Quit(UUVNTcpLinkDS& Link, const DS_QUIT& Message)
    {
        // Script hears the reason before the exit command runs; after it there may be no chance to
        // act.
        Link.eventQuitDS(Message.reason());
        if (GEngine)
        {
            GEngine->Exec(u"EXIT");
        }
    }

    static void RoomInfo(UUVNTcpLinkDS& Link, const ROOM_INFO& Message);
    static void NewPlayer(UUVNTcpLinkDS& Link, const NEW_PLAYERINFO& Message);
    static void UpdatedInventory(UUVNTcpLinkDS& Link, const UPDATED_INVEN_NTF& Message);

    // The link only passes the order on; the player's record stays in place.
    static void Kick(UUVNTcpLinkDS& Link, const KICK_USER& Message)
    {
        if (Link.IsThisRoom(IPCMSG_KICK_USER, Message.roomid(), Message.roomserial()))
        {
            Link.eventKickUser(Message.usn());
        }
    }

    // A new order needs a row here and a handler above. An id without a row makes HandlePacket
    // close the link.
    static constexpr std::array<FRow, 7> Rows = {{
        {IPCMSG_KEEP_ALIVE, &Parse<KEEP_ALIVE, &KeepAlive>},
        {IPCMSG_GAMEDATA, &Parse<GAMEDATA, &GameData>},
        {IPCMSG_DS_QUIT, &Parse<DS_QUIT, &Quit>},
        {IPCMSG_ROOM_INFO, &Parse<ROOM_INFO, &RoomInfo>},
        {IPCMSG_NEW_PLAYERINFO, &Parse<NEW_PLAYERINFO, &NewPlayer>},
        {IPCMSG_UPDATED_INVEN_NTF, &Parse<UPDATED_INVEN_NTF, &UpdatedInventory>},
        {IPCMSG_KICK_USER, &Parse<KICK_USER, &Kick>},
    }};

    static FHandler Find(int32 PacketId)
    {
        for (const FRow& Row : Rows)
        {
            if (Row.PacketId == PacketId)
            {
                return Row.Handle;
            }
        }
        return nullptr;
    }
};

// Returns false only after closing the link. A frame of a foreign category is dropped with true,
// so the connection survives it, and so does a payload that fails to parse.
bool UUVNTcpLinkDS::HandlePacket(int32 Category, int32 PacketId, const uint8* Payload, int32 Size)
{
    if (Category != QV::DEF::CT_DS)
    {
        VLog(NAME_VNTcpDS, "[%s] wrong net category: category:%d, id: %s", GetName(), Category,
             PacketIDName(Category, PacketId));
        return true;
    }
    // Raised before the lookup, so script is also told of ids that have no handler.
    eventReceivedPacket(PacketId);
    const FDSPacketHandlers::FHandler Handle = FDSPacketHandlers::Find(PacketId);
    if (!Handle)
    {
        VLog(NAME_VNTcpDS, "[%s] Unknown packet id: %s, network will be closed", GetName(),
             PacketIDName(Category, PacketId));
        Close();
        return false;
    }
    Handle(*this, Payload, Size);
    return true;
}

bool UUVNTcpLinkDS::IsThisRoom(int32 PacketId, int32 MessageRoomID, int64 MessageRoomSerial)
{
    // RoomSerial holds only the low 32 bits, so the message's serial is cut the same way; compared
    // whole, a larger serial would never match.
    if (MessageRoomID == RoomID && Low32(MessageRoomSerial) == RoomSerial)
    {
        return true;
    }
    VLog(NAME_VNTcpDS, "[%s] wrong room info: %s, roomid=%d(%d), roomserial=%d(%d)", GetName(),
         PacketIDName(QV::DEF::CT_DS, PacketId), MessageRoomID, RoomID, Low32(MessageRoomSerial), RoomSerial);
    return false;
}

void UUVNTcpLinkDS::ResetPlayers()
{
    for (FDSPlayerData& Player : Players)
    {
        Player.Reset();
    }
}

int32 UUVNTcpLinkDS::UsedRecords() const
{
    return std::clamp(PlayerNum, 0, MaxDSPlayers);
}

// Counts occupied records rather than messages, so a player sent twice counts once. With PlayerNum
// at 3 and two records filled nothing happens yet; the message that fills the third completes the
// room. A further ROOM_INFO for a complete room raises the event and answers again.
void UUVNTcpLinkDS::CheckRoomComplete(int32 AnnouncedRoomID)
{
    const int32 Used = UsedRecords();
    int32 Held = 0;
    for (int32 Record = 0; Record < Used; ++Record)
    {
        Held += Players[Record].Usn != -1 ? 1 : 0;
    }
    if (Held >= Used)
    {
        // Script sees the finished room before the agent is told of success.
        eventRoomInfo(AnnouncedRoomID);
        S_RoomInfoAns(REASON_Success);
    }
}

// Each message supplies one player, its first, for the record named by playeridx, so a room of
// several players builds up over several messages. The header fields are rewritten each time.
void FDSPacketHandlers::RoomInfo(UUVNTcpLinkDS& Link, const ROOM_INFO& Message)
{
    // A message that names no player or a record outside the room leaves the records as they are.
    FDSPlayerData* const Record = FindSlot(Link.Players, Message.playeridx());
    if (Message.playernum() < 0 || Message.players_size() == 0 || !Record)
    {
        VLog(NAME_VNTcpDS, "[%s] unusable room info: %s, playernum=%d, playeridx=%d, players=%d", Link.GetName(),
             Link.PacketIDName(QV::DEF::CT_DS, IPCMSG_ROOM_INFO), Message.playernum(), Message.playeridx(),
             Message.players_size());
        return;
    }
    // Capped before the comparison below because PlayerNum stores the capped value. If 16 players
    // were announced, comparing 16 with the stored 14 would reset the records on every message and
    // the room would never complete.
    const int32 Announced = std::min(Message.playernum(), MaxDSPlayers);
    // Another room starts over too, whatever its player count: the last room's records must not count.
    if (Announced != Link.PlayerNum || Message.roomid() != Link.RoomID ||
        Low32(Message.roomserial()) != Link.RoomSerial)
    {
        Link.ResetPlayers();
        Link.PlayerNum = Announced;
    }
    // The room's identity is stored only after the comparison above, which needs the previous
    // values to notice a change of room.
    Link.RoomID = Message.roomid();
    Link.RoomSerial = Low32(Message.roomserial());
    Link.GameType = LowByte(Message.gametype());
    Link.MapID = Message.mapid();
    Link.MaxSlotSize = Message.maxslotsize();
    Link.TeamSlotSize = Message.teamslotsize();
    Record->Fill(Message.players(0), WorldTimeSeconds());
    Link.CheckRoomComplete(Message.roomid());
}

// Finds the record by room position: a match is overwritten, otherwise the player is appended.
// With five records in use and no match, Index ends at 5, PlayerNum becomes 6 and record 5 is
// filled. With all 14 in use and no match, script gets -1 and nothing is stored.
void FDSPacketHandlers::NewPlayer(UUVNTcpLinkDS& Link, const NEW_PLAYERINFO& Message)
{
    if (!Link.IsThisRoom(IPCMSG_NEW_PLAYERINFO, Message.roomid(), Message.roomserial()))
    {
        return;
    }
    const int32 Position = Message.player().roomplayer().position();
    const int32 Used = Link.UsedRecords();
    int32 Index = 0;
    while (Index < Used && Link.Players[Index].Position != Position)
    {
        ++Index;
    }
    if (Index == Used)
    {
        if (Used >= MaxDSPlayers)
        {
            VLog(NAME_VNTcpDS, "[%s] cannot find user as position: %s", Link.GetName(),
                 Link.PacketIDName(QV::DEF::CT_DS, IPCMSG_NEW_PLAYERINFO));
            Link.eventNewPlayerInfo(-1);
            return;
        }
        Link.PlayerNum = Used + 1;
    }
    FDSPlayerData& Record = Link.Players[Index];
    // Fill leaves the inventory, the state and any settings not sent untouched, so without this
    // the former occupant's would pass to the new player.
    Record.Reset();
    Record.Fill(Message.player(), WorldTimeSeconds());
    Link.eventNewPlayerInfo(Index);
}

void FDSPacketHandlers::UpdatedInventory(UUVNTcpLinkDS& Link, const UPDATED_INVEN_NTF& Message)
{
    FDSPlayerData* Record = nullptr;
    // The loop ends at the first record with the player's usn; an update for an unknown player is
    // logged and dropped.
    for (int32 Index = 0; Index < Link.UsedRecords() && !Record; ++Index)
    {
        Record = Link.Players[Index].Usn == Message.usn() ? &Link.Players[Index] : nullptr;
    }
    if (!Record)
    {
        VLog(NAME_VNTcpDS, "[%s] cannot find user as usn: %s", Link.GetName(),
             Link.PacketIDName(QV::DEF::CT_DS, IPCMSG_UPDATED_INVEN_NTF));
        return;
    }
    const QV::DEF::UPDATED_INVEN_INFO& Update = Message.updatedinven();
    // A negative result means the update was not usable; it is logged and the link stays open.
    if (ReplaceUpdatedInventory(Record->Inventory, Update) < 0)
    {
        VLog(NAME_VNTcpDS, "[%s] wrong inventory update: %s, usn=%d, types=%d, lists=%d", Link.GetName(),
             Link.PacketIDName(QV::DEF::CT_DS, IPCMSG_UPDATED_INVEN_NTF), Message.usn(), Update.inventype_size(),
             Update.invensinfo_size());
    }
}
