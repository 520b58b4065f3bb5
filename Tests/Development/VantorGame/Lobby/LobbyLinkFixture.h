// The lobby link's test world: the local lobby server on loopback and a recording script link connected to it.
#pragma once

#include "LobbyLinkRecorder.h"

#include "Tests/Servers/Lobby/LobbyTestServer.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

class LobbyLinkTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server (answering its session or only recording) and connects a new link to it.
    void Connect(bool bAnswer = false);
    // A link that was never opened: it has no socket.
    static UScriptLobbyLink* UnopenedLink();
    // Ticks the links and the server until Done holds or a deadline passes.
    template <typename Predicate>
    bool WaitFor(Predicate&& Done, double Seconds = 10.0)
    {
        return WaitUntil(
            [&]
            {
                Server->Tick();
                return Done();
            },
            Seconds);
    }
    // Hands one frame of the lobby's category to the link's packet handler, as the receive loop does.
    bool Deliver(int32 PacketId, const google::protobuf::MessageLite& Message, int32 Category = 3) const;

    std::unique_ptr<FLobbyTestServer> Server;
    UScriptLobbyLink* Link = nullptr;
};

// Protocol text as the tests write it: UTF-16LE code units of ASCII text and a NUL unit.
std::string Wire(const std::string& Text);
