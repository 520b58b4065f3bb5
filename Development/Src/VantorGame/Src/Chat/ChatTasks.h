// The chat's own tasks on the stream: receiving messages and presences, sending group messages, and asking a
// room for its information.
#pragma once

#include "Common/Xmpp/Tasks.h"

#include <functional>
#include <string>

class ChatSession;

// Takes message stanzas with a body, by type: "groupchat", "chat", or none (an administrator's message).
class ChatMessageTask : public Xmpp::Task
{
public:
    explicit ChatMessageTask(Xmpp::Client& InClient);

    using FMessageSignal = std::function<void(const Xmpp::Jid& From, const Xmpp::Jid& To, const std::string& Body)>;
    FMessageSignal SignalChat;
    FMessageSignal SignalGroupChat;
    FMessageSignal SignalAdmin;

    bool HandleMessageStanza(const Xmpp::Element& Stanza);

protected:
    bool AcceptStanza(const Xmpp::Element& Stanza) override { return HandleMessageStanza(Stanza); }
};

// Takes every presence and sorts it, when the task runs, into room presences and those of other users.
class ChatPresenceTask : public Xmpp::Task
{
public:
    ChatPresenceTask(Xmpp::Client& InClient, ChatSession& InSession);

    std::function<void(const Xmpp::Jid&)> SignalSubscribe;
    std::function<void(const Xmpp::PresenceStatus&)> SignalStatus;
    std::function<void(const Xmpp::Jid&)> SignalRoomJoined;
    std::function<void(const Xmpp::Jid&, int32_t)> SignalRoomExit;
    std::function<void(const Xmpp::Jid&, const Xmpp::PresenceStatus&)> SignalRoomMember;

    bool HandleStanza(const Xmpp::Element& Stanza) override;
    void Run() override { ProcessStart(); }
    void ProcessStart();
    void HandlePresence(const Xmpp::Jid& Sender, const Xmpp::Element& Stanza);
    void HandleRoomPresence(const Xmpp::Jid& Room, const Xmpp::Jid& Sender, const Xmpp::Element& Stanza);

private:
    ChatSession& Session;
};

// Queues group messages and sends them when it runs.
class ChatSendTask : public Xmpp::Task
{
public:
    explicit ChatSendTask(Xmpp::Client& InClient);
    // False (a bad state) when the task is not running; the message is not sent.
    bool SendGroupChat(const Xmpp::Jid& Room, const std::string& Text);
    void Run() override;

private:
    std::vector<Xmpp::Element> Outgoing;
};

// Asks one room for its information; an answer that holds the information query goes to SignalRoomInfo.
class ChatRoomInfoTask : public Xmpp::DiscoInfoTask
{
public:
    ChatRoomInfoTask(Xmpp::Client& InClient, const Xmpp::Jid& Room);
    std::function<void(ChatRoomInfoTask&, const Xmpp::Element&)> SignalRoomInfo;

protected:
    void HandleResult(const Xmpp::Element& Answer) override;
};
