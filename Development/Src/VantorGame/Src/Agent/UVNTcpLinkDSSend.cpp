// The dedicated server's reports to its agent. Each builds its message on the stack and frames it under
// category 10; a sender logs its line and returns true only when the frame went to the send queue.
#include "UVNTcpLinkDS.h"
#include "VantorDSvAgentIPC.pb.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/VantorGame/Src/Lobby/LobbyConverters.h"
#include "Platform/Core/Log.h"
#include "Platform/Desktop/Process.h"

using namespace QV::DSvAgentIPC;

namespace
{
// A value from script outside its field's enumeration is logged, and the report is not sent.
template <typename EnumType>
bool IsMember(UUVNTcpLinkDS& Link, int32 PacketId, const char* Field, int32 Value)
{
    // Senders ask this before they cast a script's int32 to its enumeration, so the enumeration
    // casts further down meet declared members only. The packet id and field name are passed along
    // for the log line.
    return Link.IsEnumMember<EnumType>(NAME_VNTcpDS, QV::DEF::CT_DS, PacketId, Field, Value);
}
} // namespace

// Every sender asks this first, before it builds a message, so a link that is not up costs no
// message work and returns false without a log line. An initialised link that has no socket is
// refused as well.
bool UUVNTcpLinkDS::CanSend()
{
    return IsIntialized() && Socket;
}

bool UUVNTcpLinkDS::S_KeepAlive()
{
    // The && keeps SendMessage from being reached without a socket. The message is an empty
    // temporary, and no log line is written here for either outcome.
    return CanSend() && SendMessage(IPCMSG_KEEP_ALIVE, KEEP_ALIVE());
}

bool UUVNTcpLinkDS::S_DSInfo(int32 BoundPort, int32 InMapID)
{
    if (!CanSend())
    {
        return false;
    }
    DS_INFO Info;
    // The signed arguments are converted to unsigned, so a port or map id of -1 would travel as
    // 4294967295, while the log line below prints both in their signed form.
    Info.set_process_id(static_cast<uint32>(FProcess::CurrentProcessId()));
    Info.set_port(static_cast<uint32>(BoundPort));
    Info.set_map_id(static_cast<uint32>(InMapID));
    if (!SendMessage(IPCMSG_DS_INFO, Info))
    {
        return false;
    }
    VLog(NAME_VNTcpDS, "[%s] Packet ID:%s, ProcessID:0x%04X, Binded Port:%d, MapID:%d", GetName(),
         PacketIDName(QV::DEF::CT_DS, IPCMSG_DS_INFO), Info.process_id(), BoundPort, InMapID);
    // Set only after SendMessage has succeeded; a refused or failed send leaves the flag as it
    // was.
    bDSInfoSent = true;
    return true;
}

bool UUVNTcpLinkDS::S_DSStatus(int32 Status, int32 Reason)
{
    // The tests run left to right and stop at the first failure: without a link no value is
    // checked, and a bad status hides a bad reason, so one call reports at most one bad field.
    if (!CanSend() || !IsMember<eDSStatus>(*this, IPCMSG_DS_STATUS, "status", Status) ||
        !IsMember<eReason>(*this, IPCMSG_DS_STATUS, "reason", Reason))
    {
        return false;
    }
    DS_STATUS Message;
    Message.set_status(static_cast<eDSStatus>(Status));
    Message.set_reason(static_cast<eReason>(Reason));
    if (!SendMessage(IPCMSG_DS_STATUS, Message))
    {
        return false;
    }
    VLog(NAME_VNTcpDS, "[%s] Packet ID:%s, Status:%s", GetName(), PacketIDName(QV::DEF::CT_DS, IPCMSG_DS_STATUS),
         DSStatusName(Status));
    return true;
}

bool UUVNTcpLinkDS::S_RoomInfoAns(int32 Reason)
{
    // The answer travels under IPCMSG_ROOM_INFO. The member check, the send and the log line all
    // name that id and have to change together.
    if (!CanSend() || !IsMember<eReason>(*this, IPCMSG_ROOM_INFO, "reason", Reason))
    {
        return false;
    }
    ROOM_INFO_ANS Answer;
    Answer.set_reason(static_cast<eReason>(Reason));
    if (!SendMessage(IPCMSG_ROOM_INFO, Answer))
    {
        return false;
    }
    VLog(NAME_VNTcpDS, "[%s] Packet ID:%s, ResulCode:%s", GetName(), PacketIDName(QV::DEF::CT_DS, IPCMSG_ROOM_INFO),
         ReasonName(Reason));
    return true;
}

bool UUVNTcpLinkDS::S_UserQuit(FDSPlayerData& Player, int32 QuitMsg)
{
    // The room status comes from the player record, not from an argument. It is checked before
    // WriteRoomPlayer fills the message from that same record.
    if (!CanSend() || !IsMember<QV::DEF::EQuitMsg>(*this, IPCMSG_USER_QUIT, "quitmsg", QuitMsg) ||
        !IsMember<QV::DEF::RoomStatus>(*this, IPCMSG_USER_QUIT, "roomstatus", Player.RoomStatus))
    {
        return false;
    }
    USER_QUIT Message;
    // mutable_player creates the nested message on first use and Message keeps ownership, so the
    // pointer must not be deleted, nor kept after this method returns.
    QV::DEF::ROOM_PLAYER* RoomPlayer = Message.mutable_player();
    if (!RoomPlayer)
    {
        VLog(NAME_VNTcpDS, "[%s] mutable_player() error: Packet ID:%s, QuitMsg:%s", GetName(),
             PacketIDName(QV::DEF::CT_DS, IPCMSG_USER_QUIT), QuitMsgName(QuitMsg));
        return false;
    }
    WriteRoomPlayer(Player, *RoomPlayer);
    Message.set_quitmsg(static_cast<QV::DEF::EQuitMsg>(QuitMsg));
    if (!SendMessage(IPCMSG_USER_QUIT, Message))
    {
        return false;
    }
    VLog(NAME_VNTcpDS, "[%s] Packet ID:%s, Player:%s QuitMsg:%s", GetName(),
         PacketIDName(QV::DEF::CT_DS, IPCMSG_USER_QUIT), Player.Nick, QuitMsgName(QuitMsg));
    return true;
}

bool UUVNTcpLinkDS::S_NewPlayerInfo(FDSPlayerData& Player)
{
    if (!CanSend() || !IsMember<QV::DEF::RoomStatus>(*this, IPCMSG_NEW_PLAYERINFO, "roomstatus", Player.RoomStatus))
    {
        return false;
    }
    NEW_PLAYERINFO Message;
    QV::DEF::DS_PLAYERS* Entry = Message.mutable_player();
    if (!Entry)
    {
        VLog(NAME_VNTcpDS, "[%s] mutable_player() error: Packet ID:%s", GetName(),
             PacketIDName(QV::DEF::CT_DS, IPCMSG_NEW_PLAYERINFO));
        return false;
    }
    // The player sits two levels deep: NEW_PLAYERINFO holds a DS_PLAYERS entry, which holds the
    // room player. S_UserQuit uses the same WriteRoomPlayer, so a change to it affects both
    // reports.
    WriteRoomPlayer(Player, *Entry->mutable_roomplayer());
    if (!SendMessage(IPCMSG_NEW_PLAYERINFO, Message))
    {
        return false;
    }
    VLog(NAME_VNTcpDS, "[%s] Packet ID:%s, Player:%s", GetName(), PacketIDName(QV::DEF::CT_DS, IPCMSG_NEW_PLAYERINFO),
         Player.Nick);
    return true;
}

bool UUVNTcpLinkDS::S_GameResult(int32 WinnerTeam, int32 ElapsedTime, int32 Team1MVPIndex, int32 Team2MVPIndex,
                                 TArray<FPlayerResult>& Results)
{
    if (!CanSend())
    {
        return false;
    }
    GAME_RESULT Message;
    Message.set_winnerteam(WinnerTeam);
    Message.set_elapsedtime(ElapsedTime);
    Message.set_team1mvpindex(Team1MVPIndex);
    Message.set_team2mvpindex(Team2MVPIndex);
    // Entries are appended in the order of Results. An empty array is no error: the message then
    // goes out with the match totals and no player entries.
    for (int32 Number = 0; Number < Results.Num(); ++Number)
    {
        const FPlayerResult& Result = Results[Number];
        QV::DEF::PLAYER_RESULT* Entry = Message.add_playerresult();
        if (!Entry)
        {
            VLog(NAME_VNTcpDS, "[%s] mutable_player() error: Packet ID:%s", GetName(),
                 PacketIDName(QV::DEF::CT_DS, IPCMSG_GAME_RESULT));
            // Leaving in mid-loop drops the whole report, including the entries already added; a
            // partial result is not sent.
            return false;
        }
        WritePlayerResult(Result, *Entry);
        // Logged while the message is still being built, so these lines appear even when the send
        // below fails.
        VLog(NAME_VNTcpDS, "[%s] player result(%d): %s, Team:%d, Score:%d, Kill:%d", GetName(), Number + 1, Result.Nick,
             static_cast<int32>(Result.TeamNum), Result.Score, Result.Kill);
    }
    if (!SendMessage(IPCMSG_GAME_RESULT, Message))
    {
        return false;
    }
    VLog(NAME_VNTcpDS, "[%s] Packet ID:%s, winner team:%d, result players:%d, elapsed time:%d", GetName(),
         PacketIDName(QV::DEF::CT_DS, IPCMSG_GAME_RESULT), WinnerTeam, Results.Num(), ElapsedTime);
    return true;
}

bool UUVNTcpLinkDS::S_AchievementResult(TArray<FDSAchievementData>& Achievements)
{
    if (!CanSend())
    {
        return false;
    }
    ACHIEVEMENT_RESULT Message;
    for (int32 Number = 0; Number < Achievements.Num(); ++Number)
    {
        QV::DEF::GAME_ACHIEVEMENT& Entry = *Message.add_playerachiev();
        Entry.set_usn(Achievements[Number].Usn);
        // add_values appends to a repeated field, so the values keep their array order, and
        // position is all that tells one from another in the message.
        for (const int32 Value : Achievements[Number].Values)
        {
            Entry.add_values(Value);
        }
        VLog(NAME_VNTcpDS, "[%s] player achievement result(%d/%d)", GetName(), Number, Achievements.Num());
    }
    // The per-player lines above were written before this call, so they do not show that the
    // report was queued; only the return value does.
    return SendMessage(IPCMSG_ACHIEVEMENT_RESULT, Message);
}
