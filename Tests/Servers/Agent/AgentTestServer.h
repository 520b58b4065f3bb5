// A local server agent on loopback, for the tests and for ./run.sh. It accepts one dedicated server at a time
// and, once the server has registered with DS_INFO, plays the agent's side of the conversation: a keep-alive,
// the item table in pages, the room one player per ROOM_INFO; it prints every report it receives and orders
// the server to quit once the server reports its match over. Beside a local lobby it hands the room over only
// when the lobby starts a game, and passes the match result back to it.
#pragma once

#include "AgentMessages.h"

#include "Tests/Servers/Frames/FrameServer.h"

#include <functional>

class FAgentTestServer : public FFrameServer
{
public:
    struct FOptions
    {
        bool bConverse = true; // run the agent's side on its own; else only record what arrives
        int32_t Players = 2;
        int32_t Items = 3;
        int32_t PageSize = 100;
        AgentMessages::FRoom Room;
        bool bLog = false;
        // Hand the room over only when HandOverRoom is called, not at once on DS_INFO.
        bool bAwaitRoom = false;
        // Called with every match result the server reports.
        std::function<void(const QV::DSvAgentIPC::GAME_RESULT&)> OnGameResult;
    };

    FAgentTestServer();
    explicit FAgentTestServer(FOptions InOptions);

    void Send(int16_t Id, const google::protobuf::MessageLite& Message);

    // Frames of the agent's category with this id.
    int32_t CountReceived(int16_t Id) const { return FFrameServer::CountReceived(AgentMessages::CategoryDS, Id); }
    // The last frame of this id parsed as Message; false when there is none or it does not parse.
    bool LastReceived(int16_t Id, google::protobuf::MessageLite& Message) const;

    // The game port the connected server registered with DS_INFO; -1 while no server has registered.
    int32_t RegisteredPort() const { return RegisteredGamePort; }
    // Hands the room over to the registered server with FirstPlayer in the first place and generated players
    // in the others; false while no server has registered.
    bool HandOverRoom(const AgentMessages::FPlayer& FirstPlayer);

protected:
    void HandleAccepted() override { RegisteredGamePort = -1; }
    void HandleFrame(const FReceivedFrame& Frame) override;

private:
    void Describe(const FReceivedFrame& Frame) const;
    // Keeps what a lobby beside the agent needs: the registered game port, and the match result it is told of.
    void Record(const FReceivedFrame& Frame);
    void DescribeResult(const QV::DSvAgentIPC::GAME_RESULT& Result) const;
    void Converse(const FReceivedFrame& Frame);
    void Welcome();

    FOptions Options;
    int32_t RegisteredGamePort = -1;
};
