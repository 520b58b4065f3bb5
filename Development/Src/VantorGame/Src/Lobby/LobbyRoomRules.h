// The lobby dispatcher's rules for the link's room, party and match state: the room list, entering a room,
// the players of the room, the shop list, the achievement rewards, the picked rewards and the party. Each
// changes the link's members from one parsed message; positions and indices from the server that fall outside
// the link's storage are skipped.
#pragma once

#include "LobbyConverters.h"
#include "UVNTcpLinkClient.h"

namespace LobbyRoomRules
{
// The room list: a new revision replaces the list and raises RoomListAns before the revision is kept.
void StoreRoomList(UUVNTcpLinkClient& Link, const QV::CL::ROOM_LIST_ANS& Answer);

// The first player of the room with the usn, or null.
FRoomPlayer* FindPlayer(FRoomDetail& Detail, int32 Usn);
// The players a room can hold: its own slot count, within the most any match takes.
int32 RoomCapacity(const FRoomInfo& Info);
// A player who joined: the entry of the same usn is replaced, else the player is appended while the room has a
// free slot. Null, with a log line, when the room is already full: a lobby that repeats its notices cannot grow
// the list past the room.
FRoomPlayer* StoreRoomPlayer(UUVNTcpLinkClient& Link, const QV::DEF::ROOM_PLAYER& Entry);

// Entering a room: ResetRoomDetail first, then the own position (when given), the room info (when present) and
// the players (stored as they join, when the message carries them) are written before the caller raises its answer.
template <typename MessageType>
void EnterRoom(UUVNTcpLinkClient& Link, const MessageType& Message, const int32* OwnPosition)
{
    Link.eventResetRoomDetail();
    if (OwnPosition)
    {
        Link.RoomDetail.MyPosition = *OwnPosition;
    }
    if (Message.has_roominfo())
    {
        ReadRoomInfo(Message.roominfo(), Link.RoomDetail.Info);
    }
    if constexpr (requires { Message.roomplayers(); })
    {
        for (const QV::DEF::ROOM_PLAYER& Entry : Message.roomplayers())
        {
            StoreRoomPlayer(Link, Entry);
        }
    }
}

// The room's open slots of one team; a team outside the room's two is skipped.
void SetTeamOpenSlots(FRoomDetail& Detail, int32 Team, int32 OpenSlots);
// A member changed sides: true when the member at BeforePosition with the usn was found and moved.
bool MovePlayer(FRoomDetail& Detail, int32 Usn, int32 BeforePosition, int32 Position);
// A member left the running game: true when found and removed; the master is taken from the players left.
bool RemoveGamePlayer(FRoomDetail& Detail, int32 Usn, int32 MasterUsn);
// A member left the room: true when found and removed, with the member's nick; the new master may be the
// signed-in user.
bool RemoveRoomPlayer(UUVNTcpLinkClient& Link, int32 Usn, int32 MasterUsn, FString& Nick);

// An achievement reward, appended while script has fewer than MaxPendingAchievementRewards to take.
void StoreAchievementReward(UUVNTcpLinkClient& Link, const QV::CL::ACHIEVEMENT_REWARD_NTF& Notice);

// The shop list, replaced whole.
void StoreShopItems(UUVNTcpLinkClient& Link, const QV::CL::SHOP_ITEMS_NTF& Notice);
// The rewards a player picked, into every result of the last match with the player's usn.
void StorePickedRewards(UUVNTcpLinkClient& Link, const QV::CL::RESULT_PICK_REWARDS_NTF& Notice);

// The party: appended after the members it holds (P1), or reset and then filled (P2).
void AppendPartyMembers(FPartyInfo& Party, const QV::DEF::PARTY_INFO& Info);
void ReplaceParty(const UUVNTcpLinkClient& Link, FPartyInfo& Party, const QV::DEF::PARTY_INFO& Info);
// A member left: true when found and removed, with the member's nick.
bool RemovePartyMember(FPartyInfo& Party, int32 Usn, FString& Nick);
} // namespace LobbyRoomRules
