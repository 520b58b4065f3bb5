#include "AgentMessages.h"

#include "Tests/Servers/Frames/FrameServer.h"

namespace AgentMessages
{
namespace
{
constexpr int32_t FirstUsn = 1000;
constexpr int32_t CharacterTypes = 21;
// The level of a settings record sits at this byte, as int32.
constexpr int32_t SettingLevelOffset = 156;
} // namespace

FPlayer MakePlayer(int32_t Index)
{
    FPlayer Player;
    Player.Usn = FirstUsn + Index;
    Player.Nick = "player" + std::to_string(Index + 1);
    Player.Position = Index;
    Player.Character = Index % CharacterTypes;
    return Player;
}

void FillRoomPlayer(const FPlayer& Player, QV::DEF::ROOM_PLAYER& Out)
{
    Out.set_usn(Player.Usn);
    Out.set_nick(WireText(Player.Nick));
    Out.set_position(Player.Position);
    Out.set_titleid(Player.TitleID);
    Out.set_emblemid(Player.EmblemID);
    Out.set_level(Player.Level);
    Out.set_roomstatus(static_cast<QV::DEF::RoomStatus>(Player.RoomStatus));
    Out.set_intrusion(Player.bIntrusion);
    Out.set_character(Player.Character);
}

void FillPlayer(const FPlayer& Player, QV::DEF::DS_PLAYERS& Out)
{
    FillRoomPlayer(Player, *Out.mutable_roomplayer());
    for (int32_t Record = 0; Record < Player.Settings; ++Record)
    {
        std::string Bytes(SettingBytes, '\0');
        Bytes[0] = static_cast<char>(Record + 1);
        Bytes[SettingLevelOffset] = static_cast<char>(Player.Level);
        Out.add_settings()->set_stdata(Bytes);
    }
}

QV::DSvAgentIPC::ROOM_INFO RoomInfo(const FRoom& Room, int32_t PlayerNum, int32_t PlayerIdx, const FPlayer& Player)
{
    QV::DSvAgentIPC::ROOM_INFO Message;
    Message.set_roomid(Room.RoomID);
    Message.set_roomserial(Room.RoomSerial);
    Message.set_gametype(Room.GameType);
    Message.set_mapid(Room.MapID);
    Message.set_maxslotsize(Room.MaxSlotSize);
    Message.set_teamslotsize(Room.TeamSlotSize);
    Message.set_playernum(PlayerNum);
    Message.set_playeridx(PlayerIdx);
    FillPlayer(Player, *Message.add_players());
    return Message;
}

QV::DSvAgentIPC::NEW_PLAYERINFO NewPlayerInfo(const FRoom& Room, const FPlayer& Player)
{
    QV::DSvAgentIPC::NEW_PLAYERINFO Message;
    Message.set_roomid(Room.RoomID);
    Message.set_roomserial(Room.RoomSerial);
    FillPlayer(Player, *Message.mutable_player());
    return Message;
}

QV::DSvAgentIPC::KICK_USER KickUser(const FRoom& Room, int32_t Usn)
{
    QV::DSvAgentIPC::KICK_USER Message;
    Message.set_roomid(Room.RoomID);
    Message.set_roomserial(Room.RoomSerial);
    Message.set_usn(Usn);
    return Message;
}

QV::DSvAgentIPC::GAMEDATA GameData(int32_t ItemNum, int32_t First, int32_t Count)
{
    QV::DSvAgentIPC::GAMEDATA Message;
    Message.set_itemnum(ItemNum);
    Message.set_itemidx(First - 1);
    for (int32_t Id = First; Id < First + Count; ++Id)
    {
        QV::DEF::ITEM_DATA& Item = *Message.add_itemdata();
        Item.set_itemid(Id);
        Item.set_itemname(WireText("item" + std::to_string(Id)));
        Item.set_iconimagename(Id);
        Item.set_seasonflag(0);
        Item.set_inventoryflag(0);
        Item.set_itemtypeflag(0);
        Item.set_itemgradeflag(0);
        Item.set_usecharacter(0);
        Item.set_periodofuse(0);
        Item.set_durability(0);
        Item.set_inventoryactiveeffect(0);
        Item.set_duplicateeffect(0);
        Item.set_cooldown(0);
        Item.set_setableid1(-1);
        Item.set_setableid2(-1);
        Item.set_skilltableid(-1);
        Item.set_stackflag(0);
        Item.set_sellflag(0);
        Item.set_synthesisflag(0);
        Item.set_decompositionflag(0);
        Item.set_tradeflag(0);
    }
    return Message;
}

QV::DSvAgentIPC::UPDATED_INVEN_NTF UpdatedInventory(const FRoom& Room, int32_t Usn, int32_t InvenType, int32_t Count,
                                                    int32_t ExtensionBytes)
{
    QV::DSvAgentIPC::UPDATED_INVEN_NTF Message;
    Message.set_roomid(Room.RoomID);
    Message.set_roomserial(Room.RoomSerial);
    Message.set_usn(Usn);
    QV::DEF::UPDATED_INVEN_INFO& Update = *Message.mutable_updatedinven();
    Update.add_inventype(static_cast<QV::DEF::EInvenType>(InvenType));
    QV::DEF::INVENTORY_INFO& List = *Update.add_invensinfo();
    for (int32_t Element = 0; Element < Count; ++Element)
    {
        QV::DEF::INVENTORY_ELEMENT& Slot = *List.add_element();
        std::string Bytes(BaseRecordBytes, '\0');
        Bytes[0] = static_cast<char>(Element + 1);
        Slot.set_stdata(Bytes);
        if (ExtensionBytes > 0)
        {
            Slot.set_stdataex(std::string(static_cast<size_t>(ExtensionBytes), static_cast<char>(0xE0 + Element)));
        }
    }
    Update.add_invensquantity(Count);
    return Message;
}

QV::DSvAgentIPC::DS_QUIT Quit(int32_t Reason)
{
    QV::DSvAgentIPC::DS_QUIT Message;
    Message.set_reason(static_cast<QV::DSvAgentIPC::eReason>(Reason));
    return Message;
}
} // namespace AgentMessages
