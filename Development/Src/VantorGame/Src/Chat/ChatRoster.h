// The chat's friends list: the stream library's roster with the block list (a privacy list named "block" on
// the server), the vCard full names that serve as status texts, and room invitations; and the handler that
// turns what the roster reports into the chat object's events.
#pragma once

#include "Common/Xmpp/Roster.h"
#include "Common/Xmpp/Tasks.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class UUVNXmppChat;

class ChatRosterHandler : public Xmpp::RosterListener
{
public:
    explicit ChatRosterHandler(UUVNXmppChat* InChat);

    void SubscriptionRequested(Xmpp::Roster& Source, const Xmpp::Jid& From, Xmpp::SubscriptionRequest Kind,
                               const Xmpp::Element& Stanza) override;
    void SubscriptionError(Xmpp::Roster& Source, const Xmpp::Jid& From, const Xmpp::Element& Stanza) override;
    void RosterError(Xmpp::Roster& Source, const Xmpp::Element& Stanza) override;
    void IncomingPresenceChanged(Xmpp::Roster& Source, const Xmpp::IncomingPresence& Presence) override;
    void ContactChanged(Xmpp::Roster& Source, const Xmpp::RosterContact& Before, std::size_t Index) override;
    void ContactsAdded(Xmpp::Roster& Source, std::size_t First, std::size_t Count) override;
    void ContactRemoved(Xmpp::Roster& Source, const Xmpp::RosterContact& Removed, std::size_t Index) override;
    void InviteReceived(const Xmpp::Jid& Inviter, const Xmpp::Jid& Room);
    void BlockListReceived(const std::vector<std::string>& Blocked);
    void CardNameReceived(const std::string& Jid, const std::string& FullName);

    // The chat object the events go to; none drops them.
    UUVNXmppChat* Chat;
};

class ChatRosterModule : public Xmpp::Roster
{
public:
    ChatRosterModule() = default;
    ~ChatRosterModule() override;

    // At sign-on: installs a handler for the chat object when there is none, and empties the block list.
    void Attach(UUVNXmppChat* Chat);
    void RequestCards();
    void SetOwnCardName(const std::string& Text);
    std::string FindCardName(const std::string& Jid) const;

    bool RequestBlockListIq();
    bool BuildAddBlockIq(const std::string& Jid);
    bool BuildRemoveBlockIq(const std::string& Jid);
    // The result of removing a roster item.
    enum class ERemoveResult
    {
        Sent,
        NotInRoster,
        BadState,
        BadArgument,
    };
    ERemoveResult BuildRosterRemoveIq(const std::string& Jid);
    bool SendInvite(const std::string& Invitee, const std::string& Room);
    bool RequestVcard(const std::string& Jid);

    bool HandleStanza(const Xmpp::Element& Stanza) override;
    void HandleIqResult(const Xmpp::Element* Answer) override;

    // A presence stanza as a status record.
    static void HandlePresenceStanza(const Xmpp::Jid& Sender, const Xmpp::Element& Stanza,
                                     Xmpp::PresenceStatus& Status);
    // "Offline", "Idle", "Busy", "Chatty" or "Available".
    static std::string ShowToStatusText(const Xmpp::PresenceStatus& Status);

    ChatRosterHandler* GetHandler() const { return Handler.get(); }

    std::vector<std::string> BlockList;
    std::map<std::string, std::string> CardNames;
    std::string OwnCardName;

    // The longest status text kept from a presence, in bytes.
    static constexpr std::size_t MaxStatusBytes = 300;

private:
    bool SendBlockList(const std::vector<std::string>& Entries);
    bool IsOwnBareAddress(const std::string& Address) const;

    std::unique_ptr<ChatRosterHandler> Handler;
};
