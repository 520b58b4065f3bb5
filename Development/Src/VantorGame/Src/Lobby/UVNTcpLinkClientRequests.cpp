// The lobby client's session, room, match and party requests. Each sender builds its message on the stack, queues it
// under category 3, flushes the queue at once and logs the request. A request sent while the link is down is lost.
#include "LobbyConverters.h"
#include "UVNTcpLinkClient.h"
#include "VantorClient.pb.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"

namespace
{
// The default log format. The formats in this file all start with the same two placeholders, which
// the senders do not supply: they pass arguments only for the placeholders after those two. A new
// format must keep these two first, in this order.
constexpr const char* PlainRequestLine = "[%s] Packet ID:%s";
// S_PartyMatchReq leaves these out: the values that mean "not chosen".
constexpr int32 AnyGameType = -1;
// Unlike the other two markers this one is 0, so S_PartyMatchReq can never send map type 0
// explicitly, while game type 0 and territory 0 are real choices and are sent.
constexpr int32 AnyMapType = 0;
constexpr int32 AnyTerritory = -1;

// Most session and room requests name the sending account first.
template <typename RequestType>
RequestType AccountRequest(const FString& Account)
{
    // RequestType appears only in the return type, so it cannot be deduced and each caller must
    // name it. It works for any message with a set_account that takes the converted text.
    RequestType Request;
    Request.set_account(ToWireText(Account));
    return Request;
}

template <typename RequestType>
RequestType RoomRequest(const FString& Account, const FCLRoomInfo& Settings)
{
    RequestType Request = AccountRequest<RequestType>(Account);
    // mutable_roominfo creates the nested message on first use and marks it present. Request keeps
    // ownership of it, so WriteRoomSettings fills it in place and there is nothing to free.
    WriteRoomSettings(Settings, *Request.mutable_roominfo());
    return Request;
}
} // namespace

bool UUVNTcpLinkClient::IsLinkUp()
{
    // Both conditions are needed: the client must be initialized and have a socket. Senders that
    // check enum values ask this first; the others go straight to SendRequest.
    return IsIntialized() && Socket != nullptr;
}

bool UUVNTcpLinkClient::SendRequest(int32 PacketId, const google::protobuf::MessageLite& Request)
{
    // The third argument selects another SendRequest overload, so this is not recursion. Senders
    // with nothing extra to log come through here and get PlainRequestLine.
    return SendRequest(PacketId, Request, PlainRequestLine);
}

bool UUVNTcpLinkClient::S_KeepAlive()
{
    QV::CL::KEEP_ALIVE_NTF Request;
    Request.set_protocolver(QV::DEF::PROTOCOL_VERSION);
    // Passing a null format explicitly bypasses the two-argument overload, which would have
    // supplied PlainRequestLine. Dropping the argument would bring that line back for each
    // keep-alive.
    return SendRequest(QV::CL::ID_KEEP_ALIVE_NTF, Request, nullptr);
}

// Sends LOGIN_REQ. The version, territory and login type are always set, while the credentials are
// optional: each is added only if the caller has a value for it. A login with account and
// password, SteamId 0 and an empty token therefore carries no Steam fields at all.
bool UUVNTcpLinkClient::S_UserID(int32 Territory, int32 LoginType, const FString& Account, const FString& Password,
                                 int64 SteamId, const FString& SteamToken)
{
    QV::CL::LOGIN_REQ Request;
    Request.set_gamever(QV::DEF::GAME_VERSION);
    Request.set_svnrev(QV::DEF::SVN_REVISION);
    Request.set_territory(Territory);
    Request.set_logintype(LoginType);
    if (!Account.IsEmpty())
    {
        Request.set_account(ToWireText(Account));
    }
    if (!Password.IsEmpty())
    {
        Request.set_password(ToWireText(Password));
    }
    // Zero stands for "no Steam ID". The cast only changes the signedness for the setter; all 64
    // bits are kept.
    if (SteamId != 0)
    {
        Request.set_steamid(static_cast<uint64>(SteamId));
    }
    if (!SteamToken.IsEmpty())
    {
        Request.set_steamtoken(ToWireText(SteamToken));
    }
    return SendRequest(QV::CL::ID_LOGIN_REQ, Request);
}

bool UUVNTcpLinkClient::S_LogoutReq(const FString& Account)
{
    return SendRequest(QV::CL::ID_LOGOUT_REQ, AccountRequest<QV::CL::LOGOUT_REQ>(Account));
}

bool UUVNTcpLinkClient::S_CreateUserReq(const FString& Account, const FString& Nick)
{
    // AccountRequest returns the message by value, and this sender then adds its own field to it.
    // The other account requests with extra fields follow the same pattern.
    auto Request = AccountRequest<QV::CL::CREATE_USER_REQ>(Account);
    Request.set_nick(ToWireText(Nick));
    return SendRequest(QV::CL::ID_CREATE_USER_REQ, Request);
}

bool UUVNTcpLinkClient::S_RoomListReq(const FString& Account)
{
    auto Request = AccountRequest<QV::CL::ROOM_LIST_REQ>(Account);
    // RoomListRevision is read from state kept outside this method and is not changed here. The
    // request tells the server which revision the client holds at the moment of sending.
    Request.set_revision(RoomListRevision);
    // The cast gives %lld exactly the type it expects, whatever integer type the revision is
    // declared with.
    return SendRequest(QV::CL::ID_ROOM_LIST_REQ, Request, "[%s] Packet ID:%s, Revision:%lld",
                       static_cast<long long>(RoomListRevision));
}

bool UUVNTcpLinkClient::S_RoomCreateReq(const FString& Account, const FCLRoomInfo& Settings)
{
    // RoomRequest fills in the account and the settings, so the message is complete and can be
    // const. S_RoomModifyReq differs only in message type and packet ID; a new room setting
    // belongs in WriteRoomSettings, where both pick it up.
    const auto Request = RoomRequest<QV::CL::ROOM_CREATE_REQ>(Account, Settings);
    return SendRequest(QV::CL::ID_ROOM_CREATE_REQ, Request, "[%s] Packet ID:%s, User ID:%s, Room title:%s", Account,
                       Settings.Title);
}

bool UUVNTcpLinkClient::S_RoomModifyReq(const FString& Account, const FCLRoomInfo& Settings)
{
    const auto Request = RoomRequest<QV::CL::ROOM_MODIFY_REQ>(Account, Settings);
    return SendRequest(QV::CL::ID_ROOM_MODIFY_REQ, Request, "[%s] Packet ID:%s, User ID:%s, Room title:%s", Account,
                       Settings.Title);
}

bool UUVNTcpLinkClient::S_RoomJoinReq(const FString& Account, int32 RoomId, int64 RoomSerial, const FString& Password)
{
    auto Request = AccountRequest<QV::CL::ROOM_JOIN_REQ>(Account);
    Request.set_rid(RoomId);
    Request.set_rsn(RoomSerial);
    // The password is set even when empty, unlike in S_UserID, so the field is always present. It
    // is not among the log arguments: only the account and room ID fill the placeholders after the
    // first two.
    Request.set_password(ToWireText(Password));
    return SendRequest(QV::CL::ID_ROOM_JOIN_REQ, Request, "[%s] Packet ID:%s, User ID:%s, Room ID:%d", Account, RoomId);
}

bool UUVNTcpLinkClient::S_RoomStartGameReq(const FString& Account)
{
    return SendRequest(QV::CL::ID_ROOM_GAME_START_REQ, AccountRequest<QV::CL::ROOM_GAME_START_REQ>(Account));
}

bool UUVNTcpLinkClient::S_RoomLeaveReq(const FString& Account)
{
    return SendRequest(QV::CL::ID_ROOM_LEAVE_REQ, AccountRequest<QV::CL::ROOM_LEAVE_REQ>(Account));
}

// Distinct from S_RoomLeaveReq: this one sends ROOM_GAME_LEAVE_REQ, that one ROOM_LEAVE_REQ.
bool UUVNTcpLinkClient::S_GameLeaveReq(const FString& Account)
{
    return SendRequest(QV::CL::ID_ROOM_GAME_LEAVE_REQ, AccountRequest<QV::CL::ROOM_GAME_LEAVE_REQ>(Account));
}

bool UUVNTcpLinkClient::S_RoomChangeTeamReq(const FString& Account, int32 Team)
{
    // The link test comes first so that a dead link returns false without judging the value. Team
    // must be a member of the enum before the static_cast below, which itself checks nothing.
    if (!IsLinkUp() || !IsMember<QV::DEF::Team>(QV::CL::ID_ROOM_TEAM_CHANGES_REQ, "team", Team))
    {
        return false;
    }
    auto Request = AccountRequest<QV::CL::ROOM_TEAM_CHANGES_REQ>(Account);
    Request.set_team(static_cast<QV::DEF::Team>(Team));
    return SendRequest(QV::CL::ID_ROOM_TEAM_CHANGES_REQ, Request, "[%s] Packet ID:%s, Desired Team:%d", Team);
}

bool UUVNTcpLinkClient::S_RoomReadyReq(const FString& Account)
{
    return SendRequest(QV::CL::ID_ROOM_READY_REQ, AccountRequest<QV::CL::ROOM_READY_REQ>(Account));
}

bool UUVNTcpLinkClient::S_RoomCharSelectReq(const FString& Account, int32 Character)
{
    auto Request = AccountRequest<QV::CL::ROOM_CHARACTER_SELECT_REQ>(Account);
    // The character is a plain integer in the message, so there is no enum to check it against and
    // it is sent as given.
    Request.set_character(Character);
    return SendRequest(QV::CL::ID_ROOM_CHARACTER_SELECT_REQ, Request, "[%s] Packet ID:%s,Select Character:%d",
                       Character);
}

// Not to be confused with S_RoomReadyReq, which carries only the account; this one also reports a
// percentage. Percent is not clamped here, so the caller is responsible for its range.
bool UUVNTcpLinkClient::S_RoomGameReadyReq(const FString& Account, int32 Percent)
{
    auto Request = AccountRequest<QV::CL::ROOM_GAME_READY_REQ>(Account);
    Request.set_percent(Percent);
    return SendRequest(QV::CL::ID_ROOM_GAME_READY_REQ, Request, "[%s] Packet ID:%s, Percent:%d", Percent);
}

bool UUVNTcpLinkClient::S_RoomBreakIntoReq(const FString& Account, bool bJoin)
{
    auto Request = AccountRequest<QV::CL::ROOM_BREAK_INTO_REQ>(Account);
    // Set in both cases, so a refusal travels as an explicit false rather than as a missing field.
    Request.set_join(bJoin);
    return SendRequest(QV::CL::ID_ROOM_BREAK_INTO_REQ, Request, "[%s] Packet ID:%s, is join:%d",
                       static_cast<int32>(bJoin));
}

bool UUVNTcpLinkClient::S_RoomChangeStatusReq(const FString& Account, int32 Status)
{
    if (!IsLinkUp() || !IsMember<QV::DEF::RoomStatus>(QV::CL::ID_ROOM_CHANGE_STATUS_REQ, "status", Status))
    {
        return false;
    }
    auto Request = AccountRequest<QV::CL::ROOM_CHANGE_STATUS_REQ>(Account);
    Request.set_status(static_cast<QV::DEF::RoomStatus>(Status));
    return SendRequest(QV::CL::ID_ROOM_CHANGE_STATUS_REQ, Request);
}

// One of the room requests that does not name the sending account, so it builds its message
// directly instead of through AccountRequest. Team is checked; Slots is sent as given.
bool UUVNTcpLinkClient::S_RoomTeamSlotReq(int32 Team, int32 Slots)
{
    if (!IsLinkUp() || !IsMember<QV::DEF::Team>(QV::CL::ID_ROOM_TEAMSLOT_REQ, "team", Team))
    {
        return false;
    }
    QV::CL::ROOM_TEAMSLOT_REQ Request;
    Request.set_team(static_cast<QV::DEF::Team>(Team));
    Request.set_slots(Slots);
    return SendRequest(QV::CL::ID_ROOM_TEAMSLOT_REQ, Request);
}

bool UUVNTcpLinkClient::S_RoomInviteReq(const FString& Nick)
{
    QV::CL::ROOM_INVITE_REQ Request;
    Request.set_nick(ToWireText(Nick));
    return SendRequest(QV::CL::ID_ROOM_INVITE_REQ, Request);
}

// Addresses the room master by number but names the invitee by nick, so the two arguments identify
// different people in different ways.
bool UUVNTcpLinkClient::S_RoomInviteRefusal(int32 MasterUsn, const FString& InviteeNick)
{
    QV::CL::ROOM_INVITE_REFUSAL Request;
    Request.set_masterusn(MasterUsn);
    Request.set_inviteenick(ToWireText(InviteeNick));
    return SendRequest(QV::CL::ID_ROOM_INVITE_REFUSAL, Request);
}

bool UUVNTcpLinkClient::S_RoomForceOutReq(int32 OutUsn)
{
    QV::CL::ROOM_FORCEOUT_REQ Request;
    Request.set_outusn(OutUsn);
    return SendRequest(QV::CL::ID_ROOM_FORCEOUT_REQ, Request);
}

// All three values are set unconditionally. The "not chosen" markers have no special meaning here:
// a game type of -1 is sent as -1, where S_PartyMatchReq would leave the field out.
bool UUVNTcpLinkClient::S_MatchRegisterReq(int32 GameType, int32 MapType, int32 Territory)
{
    QV::CL::MATCH_REGISTER_REQ Request;
    Request.set_gametype(GameType);
    Request.set_maptype(MapType);
    Request.set_territory(Territory);
    return SendRequest(QV::CL::ID_MATCH_REGISTER_REQ, Request);
}

bool UUVNTcpLinkClient::S_MatchUnregisterReq(int32 GameType)
{
    QV::CL::MATCH_UNREGISTER_REQ Request;
    Request.set_gametype(GameType);
    return SendRequest(QV::CL::ID_MATCH_UNREGISTER_REQ, Request);
}

bool UUVNTcpLinkClient::S_MatchTeamUpAns(int32 Answer, int32 GameType, int64 MatchId)
{
    // The answer is checked against EAskAns, as in the other two senders that carry one,
    // S_PartyMatchAns and S_PartyJoinReq. A value outside the enum returns false and no answer is
    // sent.
    if (!IsLinkUp() || !IsMember<QV::DEF::EAskAns>(QV::CL::ID_MATCH_TEAMUP_ANS, "answer", Answer))
    {
        return false;
    }
    QV::CL::MATCH_TEAMUP_ANS Request;
    Request.set_answer(static_cast<QV::DEF::EAskAns>(Answer));
    Request.set_gametype(GameType);
    Request.set_matchid(MatchId);
    return SendRequest(QV::CL::ID_MATCH_TEAMUP_ANS, Request);
}

bool UUVNTcpLinkClient::S_PartyMatchReq(int64 PartyId, int32 GameType, int32 MapType, int32 Territory, bool bReady)
{
    QV::CL::PARTY_MATCH_REQ Request;
    Request.set_partyid(PartyId);
    // Each criterion is added only when it differs from its marker. For example, game type 2, map
    // type 0 and territory -1 send the party ID and gametype 2 only; with all three at their
    // markers and bReady false, only the party ID goes out.
    if (GameType != AnyGameType)
    {
        Request.set_gametype(GameType);
    }
    if (MapType != AnyMapType)
    {
        Request.set_maptype(MapType);
    }
    if (Territory != AnyTerritory)
    {
        Request.set_territory(Territory);
    }
    // Not being ready is expressed by leaving the field out; false is never written.
    if (bReady)
    {
        Request.set_ready(true);
    }
    return SendRequest(QV::CL::ID_PARTY_MATCH_REQ, Request);
}

bool UUVNTcpLinkClient::S_PartyMatchAns(int64 PartyId, int32 Answer, int32 GameType)
{
    if (!IsLinkUp() || !IsMember<QV::DEF::EAskAns>(QV::CL::ID_PARTY_MATCH_ANS, "answer", Answer))
    {
        return false;
    }
    QV::CL::PARTY_MATCH_ANS Request;
    Request.set_partyid(PartyId);
    Request.set_answer(static_cast<QV::DEF::EAskAns>(Answer));
    // Set without comparing it to AnyGameType, so here -1 would be sent as a value.
    Request.set_gametype(GameType);
    return SendRequest(QV::CL::ID_PARTY_MATCH_ANS, Request);
}

bool UUVNTcpLinkClient::S_PartyCreateReq()
{
    return SendRequest(QV::CL::ID_PARTY_CREATE_REQ, QV::CL::PARTY_CREATE_REQ());
}

bool UUVNTcpLinkClient::S_PartyInviteReq(const FString& Nick)
{
    QV::CL::PARTY_INVITE_REQ Request;
    Request.set_nick(ToWireText(Nick));
    return SendRequest(QV::CL::ID_PARTY_INVITE_REQ, Request);
}

// Although named a request, this carries an EAskAns answer for the given party, hence the member
// check before the cast.
bool UUVNTcpLinkClient::S_PartyJoinReq(int64 PartyId, int32 Answer)
{
    if (!IsLinkUp() || !IsMember<QV::DEF::EAskAns>(QV::CL::ID_PARTY_JOIN_REQ, "answer", Answer))
    {
        return false;
    }
    QV::CL::PARTY_JOIN_REQ Request;
    Request.set_partyid(PartyId);
    Request.set_answer(static_cast<QV::DEF::EAskAns>(Answer));
    return SendRequest(QV::CL::ID_PARTY_JOIN_REQ, Request);
}

bool UUVNTcpLinkClient::S_PartyLeaveReq()
{
    return SendRequest(QV::CL::ID_PARTY_LEAVE_REQ, QV::CL::PARTY_LEAVE_REQ());
}

// Identifies the member to remove by number, while S_PartyInviteReq identifies a player by nick.
// No party ID is sent with it.
bool UUVNTcpLinkClient::S_PartyForceOutReq(int32 OutUsn)
{
    QV::CL::PARTY_FORCEOUT_REQ Request;
    Request.set_outusn(OutUsn);
    return SendRequest(QV::CL::ID_PARTY_FORCEOUT_REQ, Request);
}
