#include "AgentTestServer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace
{
using namespace QV::DSvAgentIPC;

template <typename... TArgs>
std::string Format(const char* Pattern, TArgs... Args)
{
    char Line[512];
    std::snprintf(Line, sizeof(Line), Pattern, Args...);
    return Line;
}

std::string ReasonText(int32_t Reason)
{
    const std::string& Name = eReason_Name(static_cast<eReason>(Reason));
    return Name.empty() ? std::to_string(Reason) : Name;
}

std::string StatusText(int32_t Status)
{
    const std::string& Name = eDSStatus_Name(static_cast<eDSStatus>(Status));
    return Name.empty() ? std::to_string(Status) : Name;
}

// The message's name without its id prefix, or the number.
std::string IdText(int16_t Id)
{
    const std::string& Name = eIPCMsg_Name(static_cast<eIPCMsg>(Id));
    const std::string Prefix = "IPCMSG_";
    return Name.starts_with(Prefix) ? Name.substr(Prefix.size()) : "id " + std::to_string(Id);
}
} // namespace

FAgentTestServer::FAgentTestServer()
    : FAgentTestServer(FOptions())
{
}

FAgentTestServer::FAgentTestServer(FOptions InOptions)
    : FFrameServer("agent server", InOptions.bLog)
    , Options(std::move(InOptions))
{
}

void FAgentTestServer::Send(int16_t Id, const google::protobuf::MessageLite& Message)
{
    SendFrame(AgentMessages::CategoryDS, Id, Message);
}

bool FAgentTestServer::LastReceived(int16_t Id, google::protobuf::MessageLite& Message) const
{
    const auto Found = std::find_if(Received.rbegin(), Received.rend(),
                                    [Id](const FReceivedFrame& Frame)
                                    { return Frame.Category == AgentMessages::CategoryDS && Frame.Id == Id; });
    return Found != Received.rend() && Message.ParseFromString(Found->Body);
}

void FAgentTestServer::HandleFrame(const FReceivedFrame& Frame)
{
    Describe(Frame);
    Record(Frame);
    if (Options.bConverse)
    {
        Converse(Frame);
    }
}

void FAgentTestServer::Record(const FReceivedFrame& Frame)
{
    if (Frame.Category != AgentMessages::CategoryDS)
    {
        return;
    }
    DS_INFO Info;
    GAME_RESULT Result;
    if (Frame.Id == IPCMSG_DS_INFO && Info.ParseFromString(Frame.Body))
    {
        RegisteredGamePort = static_cast<int32_t>(Info.port());
    }
    else if (Frame.Id == IPCMSG_GAME_RESULT && Options.OnGameResult && Result.ParseFromString(Frame.Body))
    {
        Options.OnGameResult(Result);
    }
}

void FAgentTestServer::Describe(const FReceivedFrame& Frame) const
{
    if (Frame.Category != AgentMessages::CategoryDS)
    {
        Log(Format("received a frame of category %d, id %d", Frame.Category, Frame.Id));
        return;
    }
    const std::string Message = IdText(Frame.Id);
    bool bParsed = true;
    std::string Line = "received " + Message;
    switch (Frame.Id)
    {
    case IPCMSG_DS_INFO:
    {
        DS_INFO Info;
        bParsed = Info.ParseFromString(Frame.Body);
        Line += Format("(process 0x%X, port %u, map %u)", Info.process_id(), Info.port(), Info.map_id());
        break;
    }
    case IPCMSG_DS_STATUS:
    {
        DS_STATUS Status;
        bParsed = Status.ParseFromString(Frame.Body);
        Line += "(" + StatusText(Status.status()) + ", " + ReasonText(Status.reason()) + ")";
        break;
    }
    case IPCMSG_ROOM_INFO:
    {
        ROOM_INFO_ANS Answer;
        bParsed = Answer.ParseFromString(Frame.Body);
        Line = "received ROOM_INFO_ANS(" + ReasonText(Answer.reason()) + ")";
        break;
    }
    case IPCMSG_USER_QUIT:
    {
        USER_QUIT Quit;
        bParsed = Quit.ParseFromString(Frame.Body);
        Line += Format("(usn %d, %s, quit message %d)", Quit.player().usn(), ReadWireText(Quit.player().nick()).c_str(),
                       static_cast<int32_t>(Quit.quitmsg()));
        break;
    }
    case IPCMSG_NEW_PLAYERINFO:
    {
        NEW_PLAYERINFO Player;
        bParsed = Player.ParseFromString(Frame.Body);
        Line +=
            Format("(usn %d, %s, position %d)", Player.player().roomplayer().usn(),
                   ReadWireText(Player.player().roomplayer().nick()).c_str(), Player.player().roomplayer().position());
        break;
    }
    case IPCMSG_GAME_RESULT:
    {
        GAME_RESULT Result;
        bParsed = Result.ParseFromString(Frame.Body);
        if (bParsed)
        {
            DescribeResult(Result);
        }
        Line += Format("(winner team %d, %d players, elapsed %d s)", Result.winnerteam(), Result.playerresult_size(),
                       Result.elapsedtime());
        break;
    }
    case IPCMSG_ACHIEVEMENT_RESULT:
    {
        ACHIEVEMENT_RESULT Result;
        bParsed = Result.ParseFromString(Frame.Body);
        Line += Format("(%d players)", Result.playerachiev_size());
        break;
    }
    default:
        break;
    }
    Log(bParsed ? Line : "unreadable " + Message);
}

void FAgentTestServer::DescribeResult(const GAME_RESULT& Result) const
{
    for (const QV::DEF::PLAYER_RESULT& Player : Result.playerresult())
    {
        Log(Format("result of %s (usn %d): team %d, score %d, kills %d, deaths %d, assists %d",
                   ReadWireText(Player.nick()).c_str(), Player.usn(), Player.teamnum(), Player.score(), Player.kill(),
                   Player.deaths(), Player.assist()));
    }
}

void FAgentTestServer::Converse(const FReceivedFrame& Frame)
{
    if (Frame.Category != AgentMessages::CategoryDS)
    {
        return;
    }
    if (Frame.Id == IPCMSG_DS_INFO)
    {
        Welcome();
        if (!Options.bAwaitRoom)
        {
            HandOverRoom(AgentMessages::MakePlayer(0));
        }
        return;
    }
    DS_STATUS Status;
    if (Frame.Id == IPCMSG_DS_STATUS && Status.ParseFromString(Frame.Body) && Status.status() == DSSTATUS_MatchOver)
    {
        Send(IPCMSG_DS_QUIT, AgentMessages::Quit(REASON_MatchOver));
        Log("sent DS_QUIT(REASON_MatchOver)");
    }
}

void FAgentTestServer::Welcome()
{
    Send(IPCMSG_KEEP_ALIVE, KEEP_ALIVE());
    Log("sent KEEP_ALIVE");
    for (int32_t First = 1; First <= Options.Items; First += Options.PageSize)
    {
        const int32_t Count = std::min(Options.PageSize, Options.Items - First + 1);
        Send(IPCMSG_GAMEDATA, AgentMessages::GameData(Options.Items, First, Count));
        Log(Format("sent GAMEDATA(items %d to %d of %d)", First, First + Count - 1, Options.Items));
    }
}

bool FAgentTestServer::HandOverRoom(const AgentMessages::FPlayer& FirstPlayer)
{
    if (RegisteredGamePort < 0)
    {
        return false;
    }
    const AgentMessages::FRoom& Room = Options.Room;
    for (int32_t Index = 0; Index < Options.Players; ++Index)
    {
        // Players alternate between the two sides of the room.
        AgentMessages::FPlayer Player = Index == 0 ? FirstPlayer : AgentMessages::MakePlayer(Index);
        // The generated players count their usns up from the first player's, so none repeats it.
        Player.Usn = FirstPlayer.Usn + Index;
        Player.Position = (Index % 2) * Room.TeamSlotSize + Index / 2;
        Send(IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(Room, Options.Players, Index, Player));
        Log(Format("sent ROOM_INFO(room %d, serial %lld, player %d of %d: %s)", Room.RoomID,
                   static_cast<long long>(Room.RoomSerial), Index + 1, Options.Players, Player.Nick.c_str()));
    }
    return true;
}
