// A local lobby server on loopback, for the tests and for ./run.sh, on the shared frame layer. It records every
// frame and answers the requests of one short session: login, room list, room creation and joining, the game
// start with the game server's address, and, when asked, a match result and keep-alives. Tests also send any
// frame they like to the client. Beside a server agent, the game starts on the agent's dedicated server and the
// match result is the one that server reports.
#pragma once

#include "Tests/Servers/Frames/FrameServer.h"

#include <functional>
#include <map>

namespace QV::DSvAgentIPC
{
class GAME_RESULT;
}

class FLobbyTestServer : public FFrameServer
{
public:
    struct FOptions
    {
        bool bAnswer = true;                         // answer the session's requests
        std::map<std::string, std::string> Accounts; // account -> password; empty: any account logs in
        std::string GameServerHost = "127.0.0.1";    // sent in ROOM_GAME_START_RESULT_NTF
        int32_t GameServerPort = 7777;
        double MatchSeconds = -1;    // >= 0: report a match result this long after the start
        double KeepAliveSeconds = 0; // > 0: send a keep-alive this often
        bool bLog = false;           // print what happens to standard output
        // Set: asked for the game server when the client starts its room's game (account and usn of the
        // client); false refuses the start with RET_DS_IS_NOT_READY. Unset: the game server above.
        std::function<bool(const std::string& Account, int32_t Usn, std::string& Host, int32_t& Port)> StartGame;
    };

    FLobbyTestServer();
    explicit FLobbyTestServer(FOptions InOptions);

    // Polls the connection, then runs the keep-alive and match timers; never blocks.
    void Tick();
    // One frame of the lobby's category to the client.
    void Send(uint16_t PacketId, const google::protobuf::MessageLite& Message);
    // Tells the client the result of its room's match as a dedicated server reported it.
    void ReportMatch(const QV::DSvAgentIPC::GAME_RESULT& Result);

    // Frames of the lobby's category with this id.
    int32_t CountReceived(uint16_t PacketId) const;
    // The body of the last frame of the lobby's category with this id, parsed as Message; false when there is
    // none or it does not parse.
    bool LastReceived(uint16_t PacketId, google::protobuf::MessageLite& Message) const;
    // The last such frame as it was on the wire, or empty.
    std::vector<uint8_t> LastWire(uint16_t PacketId) const;

protected:
    void HandleAccepted() override;
    void HandleFrame(const FReceivedFrame& Frame) override;

private:
    void AnswerLogin(const FReceivedFrame& Frame);
    void AnswerRoomList(const FReceivedFrame& Frame);
    void AnswerRoomCreate(const FReceivedFrame& Frame);
    void AnswerRoomJoin(const FReceivedFrame& Frame);
    void AnswerGameStart(const FReceivedFrame& Frame);
    void AnswerSimple(const FReceivedFrame& Frame);
    void SendMatchResult();
    const FReceivedFrame* FindLast(uint16_t PacketId) const;

    FOptions Options;
    // The session of the connected client.
    std::string Account;
    int32_t Usn = 0;
    int32_t RoomId = -1;
    double MatchEndsAt = -1;
    double NextKeepAlive = 0;
    int32_t NextUsn = 1001;
    int32_t NextRoomId = 1;
    uint64_t RoomListRevision = 1;
};

// Protocol text of any characters: UTF-16LE code units of the UTF-8 text, then a NUL unit.
std::string LobbyWireText(const std::string& Utf8);
