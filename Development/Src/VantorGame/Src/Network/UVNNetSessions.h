// UUVNNetSessions: the game's network-sessions object. Script's InitNetworks makes a client's two links and
// its chat object, or a dedicated server's agent link; the object keeps them, with itself as their outer, for
// the whole run. From its construction on it routes the protocol runtime's log into the game log, and at
// exit it shuts the chat down and then the protocol runtime.
#pragma once

#include "Development/Src/Engine/Src/VNNetSessions.h"

class UUVNTcpLink;
class UUVNTcpLinkDS;
class UUVNXmppChat;

class UUVNNetSessions : public UVNNetSessions
{
    NATIVE_CLASS(UUVNNetSessions, UVNNetSessions, VantorGame, CLASS_Transient, Engine, UEngine)

public:
    UUVNNetSessions();

    void PreExit() override;
    // Checks the protocol runtime, records the program's role, then establishes the client's network or,
    // on a server, the agent's.
    virtual bool InitNetworks();
    // Makes the links that are still missing, pairs them, and makes and starts the chat once.
    virtual bool EstablishVantorNetwork();
    // Makes the agent link once.
    virtual bool EstablishDSNetwork();

    // Shuts the protocol runtime down at exit; after it no message may be built or parsed. Replaceable, so
    // a process that goes on using messages can run the exit.
    static inline void (*ShutdownProtocolRuntime)() = nullptr;

    // The two link classes of a client, each a framed link; from the class's defaults.
    UClass* VantorTcpLinkClass[2] = {nullptr, nullptr};
    UUVNTcpLink* TcpLinks[2] = {nullptr, nullptr};
    UUVNXmppChat* XmppChat = nullptr;
    UUVNTcpLinkDS* DSLink = nullptr;
    uint32 bIsClient : 1 = 0;
    uint32 bIsServer : 1 = 0;
    uint32 bIsEditor : 1 = 0;
};
