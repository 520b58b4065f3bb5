// The chat object as script would drive it: a script class that records every chat event, made reachable
// for the stream's callbacks, and the other player as a plain stream client.
#pragma once

#include "Common/Xmpp/Client.h"
#include "Common/Xmpp/EventLoop.h"
#include "Common/Xmpp/Roster.h"
#include "Development/Src/VantorGame/Src/Chat/ChatClient.h"
#include "Development/Src/VantorGame/Src/Chat/ChatSession.h"
#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Tests/Servers/ServerProcess.h"
#include "Tests/Support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

// The script class of the chat: each event becomes one line of text, in order.
class UChatScriptRecorder : public UUVNXmppChat
{
    NATIVE_CLASS(UChatScriptRecorder, UUVNXmppChat, TestScript, 0x8, Engine)

public:
    void OnEstablished() { Heard("OnEstablished"); }
    void Resolved(const FLinkAddress& Address);
    void ResolveFailed() { Heard("ResolveFailed"); }
    void OnChangeState(int32 State);
    void OnLogin() { Heard("OnLogin"); }
    void OnCommandErr(const FString& Command, const FString& Unused);
    void OnRecvMessage(const FString& Resource, const FString& Node, const FString& Domain, const FString& Body);
    void OnRecvGroupMessage(const FString& Nick, const FString& Room, const FString& Domain, const FString& Body);
    void OnRecvAdminMessage(const FString& Resource, const FString& Body);
    void OnRecvInvite(const FString& Inviter, const FString& Room);
    void OnMessageChanged(const FString& Jid, const FString& FullName);
    void OnRecvRequestBlockList(const TArray<FString>& Blocked);
    void OnSubscriptionRequest(const FString& Jid, int32 Kind);
    void OnSubscriptionError(const FString& Jid, const FString& Stanza);
    void OnRosterError(const FString& Stanza);
    void OnIncomingPresenceChanged(const FString& Jid, int32 Available, int32 Show, const FString& Status,
                                   int32 Connection, const FString& Nick);
    void OnContactChanged(const FString& Jid, int32 RosterIndex);
    void OnContactsAdded(int32 First, int32 Count);
    void OnContactRemoved(const FString& Jid, int32 RosterIndex);
    void OnRandomGroupName(const FString& RoomJid);
    void OnRoomListResult(const TArray<FString>& Jids, const TArray<FString>& Names);
    void OnRoomInfoResult(const FString& RoomJid, const FString& RoomName, int32 Description, int32 Occupants);
    void OnJoinMUC(const FString& Room, const FString& Domain, const TArray<FString>& Members,
                   const TArray<FString>& Shows);
    void OnMUCUpdate(const FString& Room, const FString& Domain, const FString& Nick, const FString& Show,
                     int32 Change);
    void OnLeftMUC(const FString& RoomJid, int32 Code);

    void Heard(const std::string& Line);
    bool HasHeard(const std::string& Prefix) const;
    // The first event line that begins with Prefix, or empty.
    std::string Find(const std::string& Prefix) const;

    std::vector<std::string> Events;
    // Run after an event has been recorded, with its line: a script that acts on what it hears.
    std::function<void(const std::string&)> React;
};

// Makes the chat object reachable from the stream's callbacks: the chat of the engine's network-sessions object.
void MakeReachable(UUVNXmppChat* Chat);
// Takes it away again: the callbacks then find no chat.
void MakeUnreachable(UUVNXmppChat* Chat);

// The other player: a plain stream client logged in beside the chat.
struct FOtherPlayer : Xmpp::StanzaHandler, Xmpp::IqHandler
{
    FOtherPlayer(const std::string& User, const std::string& Password, const FChatServer& Server);
    ~FOtherPlayer() override;
    bool HandleStanza(const Xmpp::Element& Stanza) override;
    void HandleIqResult(const Xmpp::Element* Answer) override;
    // Sends a stanza written as text; an IQ's answer joins what the player received.
    bool Send(const std::string& Xml);
    bool HasReceived(const std::string& Fragment) const;

    Xmpp::EventLoop Loop;
    Xmpp::Client Stream{Loop};
    std::vector<std::string> Received;
};

// Ticks the engine (the chat object among its tickables) and the other players until Done or the deadline.
bool TickChatUntil(const std::function<bool()>& Done, const std::vector<FOtherPlayer*>& Others = {},
                   double Seconds = 20.0);
