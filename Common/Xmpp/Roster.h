// The roster and the presence store of one account: contacts with names, groups and subscription states,
// the presences that contacts send, and the account's own outgoing presence. It keeps itself current from
// roster answers and pushes, and tells a listener of every change.
#pragma once

#include "Client.h"

#include <string>
#include <vector>

namespace Xmpp
{
enum class Subscription : int
{
    None = 0,
    NoneAsked = 1,
    To = 2,
    From = 3,
    FromAsked = 4,
    Both = 5,
};

struct RosterContact
{
    Jid Address;
    std::string Name;
    std::vector<std::string> Groups;
    Subscription State = Subscription::None;
    // The item's "ask" attribute as the server gave it.
    std::string Ask;
};

struct IncomingPresence
{
    enum class Availability : int
    {
        Unavailable = 0,
        Available = 1,
        Error = 2,
    };
    enum class Show : int
    {
        Chat = 0,
        Default = 1,
        Away = 2,
        ExtendedAway = 3,
        DoNotDisturb = 4,
    };
    enum class Connection : int
    {
        NoStanza = 0,
        Connecting = 1,
        Connected = 2,
        HungUp = 3,
    };

    Jid From;
    Availability Available = Availability::Unavailable;
    Show ShowValue = Show::Default;
    std::string Status;
    int Priority = 0;
    Connection ConnectionStatus = Connection::NoStanza;
    std::string Nickname;
};

// What a subscription presence asks.
enum class SubscriptionRequest : int
{
    Subscribe = 0,
    Unsubscribe = 1,
    Subscribed = 2,
    Unsubscribed = 3,
};

class Roster;

class RosterListener
{
public:
    virtual ~RosterListener() = default;
    virtual void SubscriptionRequested(Roster& Source, const Jid& From, SubscriptionRequest Kind,
                                       const Element& Stanza) = 0;
    virtual void SubscriptionError(Roster& Source, const Jid& From, const Element& Stanza) = 0;
    virtual void RosterError(Roster& Source, const Element& Stanza) = 0;
    virtual void IncomingPresenceChanged(Roster& Source, const IncomingPresence& Presence) = 0;
    virtual void ContactChanged(Roster& Source, const RosterContact& Before, std::size_t Index) = 0;
    virtual void ContactsAdded(Roster& Source, std::size_t First, std::size_t Count) = 0;
    virtual void ContactRemoved(Roster& Source, const RosterContact& Removed, std::size_t Index) = 0;
};

// The account's own presence as the roster sends it.
struct OutgoingPresence
{
    bool bAvailable = true;
    IncomingPresence::Show ShowValue = IncomingPresence::Show::Default;
    std::string Status;
    // Sent only once set.
    int Priority = 0;
    bool bHasPriority = false;
};

class Roster : public StanzaHandler, public IqHandler
{
public:
    Roster() = default;
    ~Roster() override;
    Roster(const Roster&) = delete;
    Roster& operator=(const Roster&) = delete;

    // Joins a client: from then on the roster sees every stanza first.
    void Register(Client& InClient);
    Client* GetClient() const { return Owner; }

    void SetListener(RosterListener* InListener) { Listener = InListener; }
    RosterListener* GetListener() const { return Listener; }

    const std::vector<RosterContact>& Contacts() const { return ContactList; }
    // The index of a contact, or -1.
    int FindContact(const Jid& Address) const;
    // The stored presences of one bare address, in the order they first came; an unavailable one is told to
    // the listener and then forgotten.
    std::vector<const IncomingPresence*> PresencesOf(const Jid& Bare) const;

    OutgoingPresence& Outgoing() { return OwnPresence; }
    bool BroadcastPresence();

    bool RequestRoster();
    // A roster set with one item (name, groups).
    bool RequestRosterChange(const RosterContact& Contact);
    bool RequestSubscription(const Jid& To);
    bool CancelSubscription(const Jid& To);
    bool ApproveSubscriber(const Jid& To);
    bool CancelSubscriber(const Jid& To);
    // Sends an IQ whose answer comes to HandleIqResult; false without a client (a bad state).
    bool SendIq(Element Iq);

    bool HandleStanza(const Element& Stanza) override;
    void HandleIqResult(const Element* Answer) override;

    // A roster item as a contact.
    static RosterContact ContactFromItem(const Element& Item);

protected:
    // Roster answers and pushes; true when the stanza was one.
    bool HandleRosterStanza(const Element& Stanza);
    // Whether a stanza comes from the account itself or its server (or has no sender): the only ones that may
    // push the account's lists.
    bool IsFromOwnAccount(const Element& Stanza) const;

private:
    bool SendPresenceType(const Jid& To, const char* Type);
    void HandlePresence(const Element& Stanza);
    void ApplyItem(const RosterContact& Contact, bool bRemove);
    // Whether a presence is another user's own: not the account's (the server echoes it), not a room's
    // occupant (which carries the multi-user-chat element).
    bool IsOtherUsersPresence(const Jid& From, const Element& Stanza) const;
    // Tells the listener of a presence and keeps it while it is available.
    void StorePresence(IncomingPresence Presence);

    Client* Owner = nullptr;
    RosterListener* Listener = nullptr;
    std::vector<RosterContact> ContactList;
    std::vector<IncomingPresence> Presences;
    OutgoingPresence OwnPresence;
};
} // namespace Xmpp
