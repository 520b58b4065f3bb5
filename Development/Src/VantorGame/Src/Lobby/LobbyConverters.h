// Conversions between the protocol messages and the script structures, shared by the lobby link and the
// server-agent link. Each reader fills an existing structure from a parsed message and leaves the fields it does
// not name as they were; each writer fills a message for sending. Lists read at fixed positions take only the
// entries the message has: a position the message lacks keeps its value.
#pragma once

#include "LobbyStructures.h"
#include "VantorBaseDefine.pb.h"
#include "VantorClient.pb.h"
#include "WireReaders.h"

void ReadRoomInfo(const QV::DEF::ROOM_INFO& Message, FRoomInfo& Room);
// Constructs the member, then takes its five converted fields.
FPartyMember ReadPartyMember(const QV::DEF::PARTY_PLAYER& Message);
void ReadUserInfo(const QV::DEF::USER_INFO& Message, FUserInfo& Info);
// Zeroes the record, then takes the fields the message carries.
void ReadAccumulatedRecord(const QV::DEF::ACCUMULATED_RECORD& Message, FAccumulatedRecord& Record);
void ReadDetailedRecord(const QV::DEF::DETAILED_RECORD& Message, FDetailedRecord& Record);
void ReadPlayerResult(const QV::DEF::PLAYER_RESULT& Message, FPlayerResult& Result);
// A match result: logs the match, resets the head, fills it and the first player results. A message with more
// player results than a result holds is logged and cut; the records past the count keep their content.
void ReadGameResult(const QV::CL::GAME_RESULT_NTF& Message, FGameResult& Result);

void WritePlayerResult(const FPlayerResult& Result, QV::DEF::PLAYER_RESULT& Message);
// Title always, password only when not empty.
void WriteRoomSettings(const FCLRoomInfo& Settings, QV::DEF::CL_ROOM_INFO& Message);

// A room member from the wire into any record with the member's nine fields (the lobby's room players, the
// dedicated server's player records): character 0 when the message lacks it. Other fields stay as they were.
template <typename PlayerType>
void ReadRoomPlayer(const QV::DEF::ROOM_PLAYER& Message, PlayerType& Player)
{
    Player.Usn = Message.usn();
    Player.Position = Message.position();
    Player.Nick = FromWireText(Message.nick());
    Player.TitleID = static_cast<int32>(Message.titleid());
    Player.EmblemID = static_cast<int32>(Message.emblemid());
    Player.Level = static_cast<int32>(Message.level());
    Player.RoomStatus = Message.roomstatus();
    Player.bIntrusion = Message.intrusion();
    Player.Character = Message.has_character() ? Message.character() : 0;
}

// A room member for the wire, all nine fields set (character too).
template <typename PlayerType>
void WriteRoomPlayer(const PlayerType& Player, QV::DEF::ROOM_PLAYER& Message)
{
    Message.set_usn(Player.Usn);
    Message.set_nick(ToWireText(Player.Nick));
    Message.set_position(Player.Position);
    Message.set_titleid(static_cast<uint32>(Player.TitleID));
    Message.set_emblemid(static_cast<uint32>(Player.EmblemID));
    Message.set_level(static_cast<uint32>(Player.Level));
    Message.set_roomstatus(static_cast<QV::DEF::RoomStatus>(Player.RoomStatus));
    Message.set_intrusion(Player.bIntrusion != 0);
    Message.set_character(Player.Character);
}
