/*
 * Keeps one client's session on top of the frame layer and sorts its requests. The owner calls
 * Tick again and again: it polls the connection, then fires the keep-alive and match timers.
 * HandleAccepted resets the session for a new client, and HandleFrame hands each request to an
 * Answer method, which replies through Send. The lookups for tests search the Received frames,
 * where other categories do not count.
 */
#include "LobbyTestServer.h"

#include "VantorClient.pb.h"

#include "Platform/Core/Containers/String.h"

#include <algorithm>
#include <chrono>

namespace
{
constexpr int16_t LobbyCategory = QV::DEF::CT_CLIENT;

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// For the log only: an id outside the protocol's enum shows as its number, such as "id 1234".
std::string PacketName(uint16_t PacketId)
{
    const int Value = PacketId;
    return QV::CL::ClientMsgType_IsValid(Value) ? QV::CL::ClientMsgType_Name(static_cast<QV::CL::ClientMsgType>(Value))
                                                : "id " + std::to_string(PacketId);
}
} // namespace

std::string LobbyWireText(const std::string& Utf8)
{
    const FString Text = FString::FromUtf8(Utf8);
    std::string Bytes;
    for (const char16_t Unit : Text.View())
    {
        // Shifting writes the low byte first whatever the machine's own byte order: U+20AC becomes
        // AC 20.
        Bytes += static_cast<char>(Unit & 0xFF);
        Bytes += static_cast<char>(Unit >> 8);
    }
    Bytes.append(2, '\0');
    return Bytes;
}

FLobbyTestServer::FLobbyTestServer()
    : FLobbyTestServer(FOptions())
{
}

// The base is initialised before the member, so bLog is read before InOptions is moved from.
FLobbyTestServer::FLobbyTestServer(FOptions InOptions)
    : FFrameServer("Lobby server", InOptions.bLog)
    , Options(std::move(InOptions))
{
}

// Searches from the newest frame back. The pointer leads into Received, so use it before more
// frames are taken in.
const FReceivedFrame* FLobbyTestServer::FindLast(uint16_t PacketId) const
{
    const auto Found =
        std::find_if(Received.rbegin(), Received.rend(),
                     [&](const FReceivedFrame& Frame)
                     { return Frame.Category == LobbyCategory && static_cast<uint16_t>(Frame.Id) == PacketId; });
    return Found == Received.rend() ? nullptr : &*Found;
}

int32_t FLobbyTestServer::CountReceived(uint16_t PacketId) const
{
    return FFrameServer::CountReceived(LobbyCategory, static_cast<int16_t>(PacketId));
}

bool FLobbyTestServer::LastReceived(uint16_t PacketId, google::protobuf::MessageLite& Message) const
{
    const FReceivedFrame* Frame = FindLast(PacketId);
    return Frame && Message.ParseFromString(Frame->Body);
}

// Encodes the recorded category, id and body again; the received bytes themselves are not looked
// up.
std::vector<uint8_t> FLobbyTestServer::LastWire(uint16_t PacketId) const
{
    const FReceivedFrame* Frame = FindLast(PacketId);
    return Frame ? EncodeFrame(Frame->Category, Frame->Id, Frame->Body) : std::vector<uint8_t>();
}

void FLobbyTestServer::Send(uint16_t PacketId, const google::protobuf::MessageLite& Message)
{
    SendFrame(LobbyCategory, static_cast<int16_t>(PacketId), Message);
    Log("sent " + PacketName(PacketId));
}

// Clearing MatchEndsAt keeps an earlier client's match result from reaching the new one. The
// counters for users, rooms and the list revision run on.
void FLobbyTestServer::HandleAccepted()
{
    Account.clear();
    Usn = 0;
    RoomId = -1;
    MatchEndsAt = -1;
    NextKeepAlive = Now() + Options.KeepAliveSeconds;
}

void FLobbyTestServer::Tick()
{
    Poll();
    if (!HasClient())
    {
        return;
    }
    const double Time = Now();
    if (Options.KeepAliveSeconds > 0 && Time >= NextKeepAlive)
    {
        // Counted from now, not from the missed time, so a late Tick sends one keep-alive and no
        // burst: every 5 seconds, due at 10, ticked at 23, the next is due at 28.
        NextKeepAlive = Time + Options.KeepAliveSeconds;
        QV::CL::KEEP_ALIVE_NTF KeepAlive;
        KeepAlive.set_protocolver(QV::DEF::PROTOCOL_VERSION);
        Send(QV::CL::ID_KEEP_ALIVE_NTF, KeepAlive);
    }
    if (MatchEndsAt >= 0 && Time >= MatchEndsAt)
    {
        // Disarms the timer, so one start gives one result.
        MatchEndsAt = -1;
        SendMatchResult();
    }
}

void FLobbyTestServer::HandleFrame(const FReceivedFrame& Frame)
{
    if (Frame.Category != LobbyCategory)
    {
        Log("frame of category " + std::to_string(Frame.Category) + " ignored");
        return;
    }
    const uint16_t PacketId = static_cast<uint16_t>(Frame.Id);
    Log("received " + PacketName(PacketId) + " (" + std::to_string(Frame.Body.size()) + " bytes)");
    // The frame is logged but gets no reply; a test can then send its own through Send.
    if (!Options.bAnswer)
    {
        return;
    }
    switch (PacketId)
    {
    case QV::CL::ID_LOGIN_REQ:
        AnswerLogin(Frame);
        break;
    case QV::CL::ID_ROOM_LIST_REQ:
        AnswerRoomList(Frame);
        break;
    case QV::CL::ID_ROOM_CREATE_REQ:
        AnswerRoomCreate(Frame);
        break;
    case QV::CL::ID_ROOM_JOIN_REQ:
        AnswerRoomJoin(Frame);
        break;
    case QV::CL::ID_ROOM_GAME_START_REQ:
        AnswerGameStart(Frame);
        break;
    default:
        AnswerSimple(Frame);
        break;
    }
}
