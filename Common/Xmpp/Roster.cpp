#include "Roster.h"

#include "Log.h"

#include <algorithm>
#include <map>
#include <set>

namespace Xmpp
{
namespace
{
Subscription SubscriptionOf(const std::string& Text, bool bAsked)
{
    if (Text == "to")
    {
        return Subscription::To;
    }
    if (Text == "from")
    {
        return bAsked ? Subscription::FromAsked : Subscription::From;
    }
    if (Text == "both")
    {
        return Subscription::Both;
    }
    return bAsked ? Subscription::NoneAsked : Subscription::None;
}

bool SameContact(const RosterContact& A, const RosterContact& B)
{
    return A.Address == B.Address && A.Name == B.Name && A.Groups == B.Groups && A.State == B.State && A.Ask == B.Ask;
}
} // namespace

Roster::~Roster()
{
    if (Owner)
    {
        Owner->RemoveHandler(this);
        Owner->CancelIqs(this);
    }
}

void Roster::Register(Client& InClient)
{
    Owner = &InClient;
    Owner->AddHandler(this, HandlerLevel::Peek);
}

int Roster::FindContact(const Jid& Address) const
{
    const Jid Bare = Address.Bare();
    for (std::size_t Index = 0; Index < ContactList.size(); ++Index)
    {
        if (ContactList[Index].Address == Bare)
        {
            return static_cast<int>(Index);
        }
    }
    return -1;
}

std::vector<const IncomingPresence*> Roster::PresencesOf(const Jid& Bare) const
{
    std::vector<const IncomingPresence*> Found;
    for (const IncomingPresence& Presence : Presences)
    {
        if (Presence.From.Bare() == Bare.Bare())
        {
            Found.push_back(&Presence);
        }
    }
    return Found;
}

bool Roster::SendIq(Element Iq)
{
    return Owner && Owner->SendIq(std::move(Iq), this);
}

bool Roster::BroadcastPresence()
{
    if (!Owner)
    {
        return false;
    }
    Element Presence(NsClient, "presence");
    if (!OwnPresence.bAvailable)
    {
        Presence.SetAttr("type", "unavailable");
    }
    else
    {
        const char* Shows[] = {"chat", nullptr, "away", "xa", "dnd"};
        if (const char* Show = Shows[static_cast<int>(OwnPresence.ShowValue)])
        {
            Presence.AddChild(NsClient, "show").AddText(Show);
        }
        if (!OwnPresence.Status.empty())
        {
            Presence.AddChild(NsClient, "status").AddText(OwnPresence.Status);
        }
        if (OwnPresence.bHasPriority)
        {
            Presence.AddChild(NsClient, "priority").AddText(std::to_string(OwnPresence.Priority));
        }
    }
    return Owner->Send(Presence);
}

bool Roster::RequestRoster()
{
    Element Iq(NsClient, "iq");
    Iq.SetAttr("type", "get");
    Iq.AddChild(NsRoster, "query");
    return SendIq(std::move(Iq));
}

bool Roster::RequestRosterChange(const RosterContact& Contact)
{
    if (!Contact.Address.IsValid())
    {
        return false;
    }
    Element Iq(NsClient, "iq");
    Iq.SetAttr("type", "set");
    Element& Item = Iq.AddChild(NsRoster, "query").AddChild(NsRoster, "item");
    Item.SetAttr("jid", Contact.Address.Str());
    if (!Contact.Name.empty())
    {
        Item.SetAttr("name", Contact.Name);
    }
    for (const std::string& Group : Contact.Groups)
    {
        Item.AddChild(NsRoster, "group").AddText(Group);
    }
    return SendIq(std::move(Iq));
}

bool Roster::SendPresenceType(const Jid& To, const char* Type)
{
    if (!Owner || !To.IsValid())
    {
        return false;
    }
    Element Presence(NsClient, "presence");
    Presence.SetAttr("to", To.Str()).SetAttr("type", Type);
    return Owner->Send(Presence);
}

bool Roster::RequestSubscription(const Jid& To)
{
    return SendPresenceType(To, "subscribe");
}

bool Roster::CancelSubscription(const Jid& To)
{
    return SendPresenceType(To, "unsubscribe");
}

bool Roster::ApproveSubscriber(const Jid& To)
{
    return SendPresenceType(To, "subscribed");
}

bool Roster::CancelSubscriber(const Jid& To)
{
    return SendPresenceType(To, "unsubscribed");
}

RosterContact Roster::ContactFromItem(const Element& Item)
{
    RosterContact Contact;
    Contact.Address = Jid::Parse(Item.AttrOr("jid"));
    Contact.Name = Item.AttrOr("name");
    Contact.Ask = Item.AttrOr("ask");
    Contact.State = SubscriptionOf(Item.AttrOr("subscription"), Contact.Ask == "subscribe");
    for (const Element* Group : Item.ChildrenNamed(NsRoster, "group"))
    {
        Contact.Groups.push_back(Group->Text());
    }
    return Contact;
}

bool Roster::IsFromOwnAccount(const Element& Stanza) const
{
    const std::string* From = Stanza.Attr("from");
    if (!From)
    {
        return true;
    }
    const Jid Sender = Jid::Parse(*From);
    const Jid& Own = Owner->GetJid();
    return Sender == Own.Bare() || Sender == Own || Sender == Jid({}, Own.Domain(), {});
}

bool Roster::HandleStanza(const Element& Stanza)
{
    if (!Owner)
    {
        return false;
    }
    if (Stanza.Is(NsClient, "presence"))
    {
        // Seen, not taken: the presence tasks read presences too.
        HandlePresence(Stanza);
        return false;
    }
    if (Stanza.Is(NsClient, "iq") && Stanza.AttrOr("type") == "set" && Stanza.FirstChild(NsRoster, "query"))
    {
        if (!IsFromOwnAccount(Stanza))
        {
            // A push from anyone else would let a stranger rewrite the roster; it is refused.
            Log(Severity::Warning, "ignored a roster push from " + Stanza.AttrOr("from"));
            return false;
        }
        HandleRosterStanza(Stanza);
        Element Answer(NsClient, "iq");
        Answer.SetAttr("type", "result").SetAttr("id", Stanza.AttrOr("id"));
        Owner->Send(Answer);
        return true;
    }
    return false;
}

void Roster::HandleIqResult(const Element* Answer)
{
    if (!Answer)
    {
        return;
    }
    if (Answer->AttrOr("type") == "error")
    {
        if (Listener)
        {
            Listener->RosterError(*this, *Answer);
        }
        return;
    }
    HandleRosterStanza(*Answer);
}

bool Roster::HandleRosterStanza(const Element& Stanza)
{
    const Element* Query = Stanza.FirstChild(NsRoster, "query");
    if (!Query)
    {
        return false;
    }
    std::vector<RosterContact> Items;
    for (const Element* Item : Query->ChildrenNamed(NsRoster, "item"))
    {
        RosterContact Contact = ContactFromItem(*Item);
        if (Contact.Address.IsValid())
        {
            Items.push_back(std::move(Contact));
        }
    }
    if (Stanza.AttrOr("type") == "set")
    {
        for (const Element* Item : Query->ChildrenNamed(NsRoster, "item"))
        {
            RosterContact Contact = ContactFromItem(*Item);
            if (Contact.Address.IsValid())
            {
                ApplyItem(Contact, Item->AttrOr("subscription") == "remove");
            }
        }
        return true;
    }
    // A full roster: what it lacks is gone, what it has is changed or new. Looked up by address, so a large
    // roster costs no more than its size times a search.
    std::set<Jid> Listed;
    for (const RosterContact& Item : Items)
    {
        Listed.insert(Item.Address.Bare());
    }
    for (std::size_t Index = ContactList.size(); Index-- > 0;)
    {
        if (!Listed.contains(ContactList[Index].Address.Bare()))
        {
            ApplyItem(ContactList[Index], true);
        }
    }
    std::map<Jid, std::size_t> Existing;
    for (std::size_t Index = 0; Index < ContactList.size(); ++Index)
    {
        Existing.emplace(ContactList[Index].Address.Bare(), Index);
    }
    const std::size_t First = ContactList.size();
    for (const RosterContact& Item : Items)
    {
        const auto Found = Existing.find(Item.Address.Bare());
        if (Found == Existing.end())
        {
            Existing.emplace(Item.Address.Bare(), ContactList.size());
            ContactList.push_back(Item);
            continue;
        }
        RosterContact& Stored = ContactList[Found->second];
        if (!SameContact(Stored, Item))
        {
            const RosterContact Before = Stored;
            Stored = Item;
            if (Listener && Found->second < First)
            {
                Listener->ContactChanged(*this, Before, Found->second);
            }
        }
    }
    if (ContactList.size() > First && Listener)
    {
        Listener->ContactsAdded(*this, First, ContactList.size() - First);
    }
    return true;
}

void Roster::ApplyItem(const RosterContact& Contact, bool bRemove)
{
    const int Found = FindContact(Contact.Address);
    if (bRemove)
    {
        if (Found < 0)
        {
            return;
        }
        const RosterContact Removed = ContactList[static_cast<std::size_t>(Found)];
        ContactList.erase(ContactList.begin() + Found);
        if (Listener)
        {
            Listener->ContactRemoved(*this, Removed, static_cast<std::size_t>(Found));
        }
        return;
    }
    if (Found < 0)
    {
        ContactList.push_back(Contact);
        if (Listener)
        {
            Listener->ContactsAdded(*this, ContactList.size() - 1, 1);
        }
        return;
    }
    RosterContact& Existing = ContactList[static_cast<std::size_t>(Found)];
    if (SameContact(Existing, Contact))
    {
        return;
    }
    const RosterContact Before = Existing;
    Existing = Contact;
    if (Listener)
    {
        Listener->ContactChanged(*this, Before, static_cast<std::size_t>(Found));
    }
}

void Roster::HandlePresence(const Element& Stanza)
{
    const Jid From = Jid::Parse(Stanza.AttrOr("from"));
    if (!From.IsValid())
    {
        return;
    }
    const std::string Type = Stanza.AttrOr("type");
    const SubscriptionRequest* Kind = nullptr;
    static constexpr SubscriptionRequest Kinds[] = {SubscriptionRequest::Subscribe, SubscriptionRequest::Unsubscribe,
                                                    SubscriptionRequest::Subscribed, SubscriptionRequest::Unsubscribed};
    if (Type == "subscribe")
    {
        Kind = &Kinds[0];
    }
    else if (Type == "unsubscribe")
    {
        Kind = &Kinds[1];
    }
    else if (Type == "subscribed")
    {
        Kind = &Kinds[2];
    }
    else if (Type == "unsubscribed")
    {
        Kind = &Kinds[3];
    }
    if (Kind)
    {
        if (Listener)
        {
            Listener->SubscriptionRequested(*this, From, *Kind, Stanza);
        }
        return;
    }
    if (Type == "error")
    {
        // Only a contact's error concerns the subscriptions: a room that refuses a join answers so too.
        if (Listener && FindContact(From) >= 0)
        {
            Listener->SubscriptionError(*this, From, Stanza);
        }
        return;
    }
    if ((!Type.empty() && Type != "unavailable") || !IsOtherUsersPresence(From, Stanza))
    {
        return;
    }
    IncomingPresence Presence;
    Presence.From = From;
    Presence.Available =
        Type == "unavailable" ? IncomingPresence::Availability::Unavailable : IncomingPresence::Availability::Available;
    const std::string Show = Stanza.ChildText(NsClient, "show");
    Presence.ShowValue = Show == "away"   ? IncomingPresence::Show::Away
                         : Show == "xa"   ? IncomingPresence::Show::ExtendedAway
                         : Show == "dnd"  ? IncomingPresence::Show::DoNotDisturb
                         : Show == "chat" ? IncomingPresence::Show::Chat
                                          : IncomingPresence::Show::Default;
    Presence.Status = Stanza.ChildText(NsClient, "status");
    Presence.Priority = std::atoi(Stanza.ChildText(NsClient, "priority").c_str());
    Presence.ConnectionStatus = IncomingPresence::Connection::Connected;
    if (const Element* Connection = Stanza.FirstChild(NsClient, "connection-status"))
    {
        const std::string Text = Connection->Text();
        Presence.ConnectionStatus = Text == "connecting" ? IncomingPresence::Connection::Connecting
                                    : Text == "hungup"   ? IncomingPresence::Connection::HungUp
                                                         : IncomingPresence::Connection::Connected;
    }
    Presence.Nickname = Stanza.ChildText(NsNick, "nick");
    StorePresence(std::move(Presence));
}

bool Roster::IsOtherUsersPresence(const Jid& From, const Element& Stanza) const
{
    return !(From.Bare() == Owner->GetJid().Bare()) && !Stanza.FirstChild(NsMucUser, "x");
}

void Roster::StorePresence(IncomingPresence Presence)
{
    const auto Existing = std::find_if(Presences.begin(), Presences.end(),
                                       [&](const IncomingPresence& Stored) { return Stored.From == Presence.From; });
    const bool bAvailable = Presence.Available == IncomingPresence::Availability::Available;
    if (!bAvailable)
    {
        // Told, not kept: a session meets many users who leave, and an unavailable resource says nothing that
        // its absence does not.
        if (Existing != Presences.end())
        {
            Presences.erase(Existing);
        }
        if (Listener)
        {
            Listener->IncomingPresenceChanged(*this, Presence);
        }
        return;
    }
    IncomingPresence* Stored = nullptr;
    if (Existing != Presences.end())
    {
        *Existing = std::move(Presence);
        Stored = &*Existing;
    }
    else
    {
        Presences.push_back(std::move(Presence));
        Stored = &Presences.back();
    }
    if (Listener)
    {
        Listener->IncomingPresenceChanged(*this, *Stored);
    }
}
} // namespace Xmpp
