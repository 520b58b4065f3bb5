// The server agent's side of the agent protocol: the messages it sends, built as the agent builds them, for
// the local agent server, the link's tests and the fuzz target's seeds.
#pragma once

#include "VantorDSvAgentIPC.pb.h"

#include <cstdint>
#include <string>

namespace AgentMessages
{
constexpr int16_t CategoryDS = 10;
// Bytes of one character-settings record and the records a player carries.
constexpr int32_t SettingBytes = 220;
constexpr int32_t SettingsPerPlayer = 21;
constexpr int32_t BaseRecordBytes = 48;

struct FRoom
{
    int32_t RoomID = 7;
    // Above the low 32 bits on purpose: the server keeps and compares only those.
    int64_t RoomSerial = 0x100000002LL;
    int32_t GameType = 1;
    int32_t MapID = 1;
    int32_t MaxSlotSize = 14;
    int32_t TeamSlotSize = 7;
};

struct FPlayer
{
    int32_t Usn = 1000;
    std::string Nick = "player";
    int32_t Position = 0;
    uint32_t TitleID = 0;
    uint32_t EmblemID = 0;
    uint32_t Level = 1;
    int32_t RoomStatus = QV::DEF::ID_ROOM_STATUS_PLAY;
    bool bIntrusion = false;
    int32_t Character = 0;
    // Records to carry; byte 0 of record j is j + 1, so a test can tell them apart.
    int32_t Settings = SettingsPerPlayer;
};

// Player Index of a generated room: usn 1000 + Index, nick "player<Index + 1>", position Index.
FPlayer MakePlayer(int32_t Index);
void FillRoomPlayer(const FPlayer& Player, QV::DEF::ROOM_PLAYER& Out);
void FillPlayer(const FPlayer& Player, QV::DEF::DS_PLAYERS& Out);

QV::DSvAgentIPC::ROOM_INFO RoomInfo(const FRoom& Room, int32_t PlayerNum, int32_t PlayerIdx, const FPlayer& Player);
QV::DSvAgentIPC::NEW_PLAYERINFO NewPlayerInfo(const FRoom& Room, const FPlayer& Player);
QV::DSvAgentIPC::KICK_USER KickUser(const FRoom& Room, int32_t Usn);
// Items First to First + Count - 1 of a table of ItemNum (ids 1 up, names "item<id>").
QV::DSvAgentIPC::GAMEDATA GameData(int32_t ItemNum, int32_t First, int32_t Count);
// One inventory list of a player replaced by Count elements of 48 bytes (byte 0 = element number + 1), each
// with an extension of ExtensionBytes (none when 0).
QV::DSvAgentIPC::UPDATED_INVEN_NTF UpdatedInventory(const FRoom& Room, int32_t Usn, int32_t InvenType, int32_t Count,
                                                    int32_t ExtensionBytes);
QV::DSvAgentIPC::DS_QUIT Quit(int32_t Reason);
} // namespace AgentMessages
