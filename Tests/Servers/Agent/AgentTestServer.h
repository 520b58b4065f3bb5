// A local server agent on loopback, for the tests and for ./run.sh. It accepts one dedicated server at a time
// and, once the server has registered with DS_INFO, plays the agent's side of the conversation: a keep-alive,
// the item table in pages, the room one player per ROOM_INFO; it prints every report it receives and orders
// the server to quit once the server reports its match over.
#pragma once

#include "AgentMessages.h"

#include "Tests/Servers/Frames/FrameServer.h"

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
    };

    FAgentTestServer();
    explicit FAgentTestServer(FOptions InOptions);

    void Send(int16_t Id, const google::protobuf::MessageLite& Message);

    // Frames of the agent's category with this id.
    int32_t CountReceived(int16_t Id) const { return FFrameServer::CountReceived(AgentMessages::CategoryDS, Id); }
    // The last frame of this id parsed as Message; false when there is none or it does not parse.
    bool LastReceived(int16_t Id, google::protobuf::MessageLite& Message) const;

protected:
    void HandleFrame(const FReceivedFrame& Frame) override;

private:
    void Describe(const FReceivedFrame& Frame) const;
    void DescribeResult(const QV::DSvAgentIPC::GAME_RESULT& Result) const;
    void Converse(const FReceivedFrame& Frame);
    void HandOverRoom();

    FOptions Options;
};
