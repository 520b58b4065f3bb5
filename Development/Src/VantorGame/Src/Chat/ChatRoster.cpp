/*
 * Turns incoming XMPP stanzas into friends-list state and chat events, and builds the requests
 * that change that state on the server. Requests leave through SendIq, and answers reach
 * HandleIqResult, which fills BlockList, CardNames and OwnCardName and then tells the handler.
 * Unrequested stanzas pass through HandleStanza, which takes privacy pushes and room invitations
 * and leaves the rest to the base roster. Block changes are built from BlockList without altering
 * it, so the list must be requested after Attach and again after a change. A roster result sets
 * off the vCard requests.
 */
#include "ChatRoster.h"

#include "ChatClient.h"
#include "ChatSession.h"
#include "ChatText.h"
#include "XmppChat.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <cstdlib>

namespace
{
FString ToEngine(const Xmpp::Jid& Address)
{
    return Utf8ToEngine(Address.Str());
}

// Whether Word occurs in Text as a whole word: its first occurrence starts the text or follows a space, tab,
// line feed or carriage return, and ends the text or is followed by one.
bool HasWord(const std::string& Text, const std::string& Word)
{
    // For example, "voice-v1" in "voice-v1 video-v1" gives At 0 and End 8, where a space follows,
    // so it matches; in "voice-v10" the character at 8 is '0', so it does not.
    const std::size_t At = Text.find(Word);
    if (At == std::string::npos)
    {
        return false;
    }
    const auto IsBreak = [](char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; };
    const std::size_t End = At + Word.size();
    // The tests for the start and the end of the text come first, so neither Text[At - 1] nor
    // Text[End] is read outside the string.
    return (At == 0 || IsBreak(Text[At - 1])) && (End == Text.size() || IsBreak(Text[End]));
}

Xmpp::Element PrivacyQuery()
{
    return Xmpp::Element(Xmpp::NsPrivacy, "query");
}

// A privacy-list push: an iq set holding a privacy query, which a client must answer with a result.
bool IsPrivacyPush(const Xmpp::Element& Stanza)
{
    return Stanza.Is(Xmpp::NsClient, "iq") && Stanza.AttrOr("type") == "set" &&
           Stanza.FirstChild(Xmpp::NsPrivacy, "query");
}
} // namespace

ChatRosterHandler::ChatRosterHandler(UUVNXmppChat* InChat)
    : Chat(InChat)
{
}

// Kind crosses to the event as its plain number, so renumbering the enumerators would change what
// the event's receiver sees. The same holds for the enum values in IncomingPresenceChanged.
void ChatRosterHandler::SubscriptionRequested(Xmpp::Roster&, const Xmpp::Jid& From, Xmpp::SubscriptionRequest Kind,
                                              const Xmpp::Element&)
{
    if (Chat)
    {
        Chat->eventOnSubscriptionRequest(ToEngine(From), static_cast<int32>(Kind));
    }
}

void ChatRosterHandler::SubscriptionError(Xmpp::Roster&, const Xmpp::Jid& From, const Xmpp::Element& Stanza)
{
    if (Chat)
    {
        Chat->eventOnSubscriptionError(ToEngine(From), Utf8ToEngine(Stanza.Str()));
    }
}

void ChatRosterHandler::RosterError(Xmpp::Roster&, const Xmpp::Element& Stanza)
{
    if (Chat)
    {
        Chat->eventOnRosterError(Utf8ToEngine(Stanza.Str()));
    }
}

void ChatRosterHandler::IncomingPresenceChanged(Xmpp::Roster&, const Xmpp::IncomingPresence& Presence)
{
    // A room speaks for itself too (its own bare address); it is no user.
    const ChatSession* Session = GChatClient ? GChatClient->Session.get() : nullptr;
    // Presences from the conference domain itself, or from an occupant of a room listed in the
    // session, are dropped here. Bare() strips the resource, so every occupant address of a room
    // maps to that one room's key. With no client or session nothing is filtered.
    if (Session &&
        (Presence.From.Domain() == Session->ConferenceDomain || Session->Rooms.contains(Presence.From.Bare())))
    {
        return;
    }
    if (Chat)
    {
        Chat->eventOnIncomingPresenceChanged(ToEngine(Presence.From), static_cast<int32>(Presence.Available),
                                             static_cast<int32>(Presence.ShowValue), Utf8ToEngine(Presence.Status),
                                             static_cast<int32>(Presence.ConnectionStatus),
                                             Utf8ToEngine(Presence.Nickname));
    }
}

// The event carries the address from the record as it was before the change, with the index to
// look up the current one.
void ChatRosterHandler::ContactChanged(Xmpp::Roster&, const Xmpp::RosterContact& Before, std::size_t Index)
{
    if (Chat)
    {
        Chat->eventOnContactChanged(ToEngine(Before.Address), static_cast<int32>(Index));
    }
}

void ChatRosterHandler::ContactsAdded(Xmpp::Roster&, std::size_t First, std::size_t Count)
{
    if (Chat)
    {
        Chat->eventOnContactsAdded(static_cast<int32>(First), static_cast<int32>(Count));
    }
}

void ChatRosterHandler::ContactRemoved(Xmpp::Roster&, const Xmpp::RosterContact& Removed, std::size_t Index)
{
    if (Chat)
    {
        Chat->eventOnContactRemoved(ToEngine(Removed.Address), static_cast<int32>(Index));
    }
}

// Not a roster callback: ChatRosterModule::HandleStanza calls it once both addresses have parsed.
void ChatRosterHandler::InviteReceived(const Xmpp::Jid& Inviter, const Xmpp::Jid& Room)
{
    if (Chat)
    {
        Chat->eventOnRecvInvite(ToEngine(Inviter), ToEngine(Room));
    }
}

void ChatRosterHandler::BlockListReceived(const std::vector<std::string>& Blocked)
{
    if (Chat)
    {
        TArray<FString> List;
        for (const std::string& Entry : Blocked)
        {
            List.Add(Utf8ToEngine(Entry));
        }
        Chat->eventOnRecvRequestBlockList(List);
    }
}

// An empty Jid means the player's own card. The name goes out as a message change because full
// names serve as status texts.
void ChatRosterHandler::CardNameReceived(const std::string& Jid, const std::string& FullName)
{
    if (Chat)
    {
        Chat->eventOnMessageChanged(Utf8ToEngine(Jid), Utf8ToEngine(FullName));
    }
}

ChatRosterModule::~ChatRosterModule() = default;

void ChatRosterModule::Attach(UUVNXmppChat* Chat)
{
    if (!Handler)
    {
        Handler = std::make_unique<ChatRosterHandler>(Chat);
        // The roster gets a plain pointer while Handler keeps ownership, so the handler must stay
        // alive as long as it is the listener.
        SetListener(Handler.get());
    }
    // From here until a block-list request is answered the list is empty, and BuildAddBlockIq
    // would send a list holding just the new entry. Request the list before the first change.
    BlockList.clear();
}

// Sends one query per contact, then one without an address for the player's own card. The answers
// arrive separately in HandleIqResult.
void ChatRosterModule::RequestCards()
{
    for (const Xmpp::RosterContact& Contact : Contacts())
    {
        RequestVcard(Contact.Address.Str());
    }
    RequestVcard({});
}

bool ChatRosterModule::RequestVcard(const std::string& Jid)
{
    Xmpp::Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "get");
    // A vCard request with no "to" is answered by the server for the sender's own account, so an
    // empty Jid asks for the player's card.
    if (!Jid.empty())
    {
        Iq.SetAttr("to", Jid);
    }
    Iq.AddChild(Xmpp::NsVcard, "vCard");
    return SendIq(std::move(Iq));
}

void ChatRosterModule::SetOwnCardName(const std::string& Text)
{
    Xmpp::Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "set");
    Iq.AddChild(Xmpp::NsVcard, "vCard").AddChild(Xmpp::NsVcard, "FN").AddText(Text);
    // OwnCardName is not set here; it changes when the answer to the refreshed card request comes
    // in. If the set could not be sent, nothing is requested.
    if (SendIq(std::move(Iq)))
    {
        RequestCards();
    }
}

// The key is the exact "from" text of the vCard answer, so Jid has to be spelled the same way. An
// unknown address and a card without a name both give an empty string.
std::string ChatRosterModule::FindCardName(const std::string& Jid) const
{
    const auto Found = CardNames.find(Jid);
    return Found == CardNames.end() ? std::string() : Found->second;
}

bool ChatRosterModule::RequestBlockListIq()
{
    Xmpp::Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "get");
    // AddChild returns the new child, so the name lands on the list element and not on the query
    // or the iq.
    Iq.AddChild(PrivacyQuery()).AddChild(Xmpp::NsPrivacy, "list").SetAttr("name", "block");
    return SendIq(std::move(Iq));
}

// Sends the complete list, since a privacy-list set replaces the stored list of that name rather
// than adding to it. Two entries go out with orders 1 and 2; an empty vector sends a list without
// items, which removes it on the server.
bool ChatRosterModule::SendBlockList(const std::vector<std::string>& Entries)
{
    Xmpp::Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "set");
    Xmpp::Element& List = Iq.AddChild(PrivacyQuery()).AddChild(Xmpp::NsPrivacy, "list");
    List.SetAttr("name", "block");
    // Each item its own order, from 1 in the list's order: a server that holds to the standard refuses a list
    // whose items share one.
    int32 Order = 1;
    for (const std::string& Entry : Entries)
    {
        List.AddChild(Xmpp::NsPrivacy, "item")
            .SetAttr("type", "jid")
            .SetAttr("value", Entry)
            .SetAttr("action", "deny")
            .SetAttr("order", std::to_string(Order++));
    }
    return SendIq(std::move(Iq));
}

// Returns false without sending when Jid does not parse or is already listed, compared as exact
// text. Each change starts from BlockList, so a second one made before the refreshed list arrives
// would replace the first on the server.
bool ChatRosterModule::BuildAddBlockIq(const std::string& Jid)
{
    if (!Xmpp::Jid::Parse(Jid).IsValid())
    {
        return false;
    }
    if (std::find(BlockList.begin(), BlockList.end(), Jid) != BlockList.end())
    {
        VLog(NAME_VNTcpChat, "AddBlock %s already exists.", Utf8ToEngine(Jid));
        return false;
    }
    std::vector<std::string> Entries = BlockList;
    Entries.push_back(Jid);
    // The local list changes only when the server's answer to the next block-list request arrives.
    return SendBlockList(Entries);
}

bool ChatRosterModule::BuildRemoveBlockIq(const std::string& Jid)
{
    if (!Xmpp::Jid::Parse(Jid).IsValid())
    {
        return false;
    }
    if (std::find(BlockList.begin(), BlockList.end(), Jid) == BlockList.end())
    {
        VLog(NAME_VNTcpChat, "RemoveBlock Can't find %s", Utf8ToEngine(Jid));
        return false;
    }
    // The entry is left out of a copy and BlockList stays as it is, as in BuildAddBlockIq.
    // Removing the last entry sends an empty list.
    std::vector<std::string> Entries;
    std::copy_if(BlockList.begin(), BlockList.end(), std::back_inserter(Entries),
                 [&](const std::string& Entry) { return Entry != Jid; });
    return SendBlockList(Entries);
}

// The checks run in order: a client must exist, the address must parse, and the contact must be in
// the roster. Nothing is sent unless all three hold.
ChatRosterModule::ERemoveResult ChatRosterModule::BuildRosterRemoveIq(const std::string& Jid)
{
    if (!GetClient())
    {
        return ERemoveResult::BadState;
    }
    const Xmpp::Jid Address = Xmpp::Jid::Parse(Jid);
    if (!Address.IsValid())
    {
        return ERemoveResult::BadArgument;
    }
    const int Index = FindContact(Address);
    if (Index < 0)
    {
        return ERemoveResult::NotInRoster;
    }
    // A copy, not a reference: the name and groups are still needed below, after two calls that
    // may change the contact list.
    const Xmpp::RosterContact Contact = Contacts()[static_cast<std::size_t>(Index)];
    CancelSubscription(Address);
    CancelSubscriber(Address);
    Xmpp::Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "set");
    Xmpp::Element& Item = Iq.AddChild(Xmpp::NsRoster, "query").AddChild(Xmpp::NsRoster, "item");
    Item.SetAttr("jid", Jid);
    if (!Contact.Name.empty())
    {
        Item.SetAttr("name", Contact.Name);
    }
    // No "ask": a standard server refuses a roster set that carries it, and the item would stay.
    Item.SetAttr("subscription", "remove");
    if (!Contact.Groups.empty())
    {
        Xmpp::Element& Group = Item.AddChild(Xmpp::NsRoster, "group");
        for (const std::string& Name : Contact.Groups)
        {
            Group.AddText(Name);
        }
    }
    SendIq(std::move(Iq));
    return ERemoveResult::Sent;
}

// Sends a mediated invitation: the message goes to the room, which passes it on to Invitee. The
// invitation names no sender, because the room fills that in.
bool ChatRosterModule::SendInvite(const std::string& Invitee, const std::string& Room)
{
    Xmpp::Client* Stream = GetClient();
    if (!Stream)
    {
        return false;
    }
    Xmpp::Element Message(Xmpp::NsClient, "message");
    Message.SetAttr("id", Stream->NextId()).SetAttr("to", Room);
    Message.AddChild(Xmpp::NsMucUser, "x").AddChild(Xmpp::NsMucUser, "invite").SetAttr("to", Invitee);
    return Stream->Send(Message);
}

// Returns true when the stanza has been dealt with, so that nothing else answers it. Own cases are
// tried first and everything left over goes to the base roster.
bool ChatRosterModule::HandleStanza(const Xmpp::Element& Stanza)
{
    if (IsPrivacyPush(Stanza) && IsFromOwnAccount(Stanza))
    {
        // The server tells of a changed list; the chat reads lists only when it asks for them. Anyone else's
        // goes unanswered here, and the stream refuses it.
        Xmpp::Element Answer(Xmpp::NsClient, "iq");
        Answer.SetAttr("type", "result").SetAttr("id", Stanza.AttrOr("id"));
        GetClient()->Send(Answer);
        return true;
    }
    // An error message can echo the payload it refuses, so a bounced invitation must not be read
    // as a new one.
    if (Stanza.Is(Xmpp::NsClient, "message") && Stanza.AttrOr("type") != "error")
    {
        const Xmpp::Element* User = Stanza.FirstChild(Xmpp::NsMucUser, "x");
        const Xmpp::Element* Invite = User ? User->FirstChild(Xmpp::NsMucUser, "invite") : nullptr;
        if (Invite)
        {
            const Xmpp::Jid Room = Xmpp::Jid::Parse(Stanza.AttrOr("from"));
            const Xmpp::Jid Inviter = Xmpp::Jid::Parse(Invite->AttrOr("from"));
            // The room is the sender of the message, and the inviter is named inside the invite
            // element. If either fails to parse, the stanza falls through to the base roster.
            if (Room.IsValid() && Inviter.IsValid())
            {
                if (Handler)
                {
                    Handler->InviteReceived(Inviter, Room);
                }
                return true;
            }
        }
    }
    return Roster::HandleStanza(Stanza);
}

void ChatRosterModule::HandleIqResult(const Xmpp::Element* Answer)
{
    if (!Answer)
    {
        return;
    }
    const std::string Type = Answer->AttrOr("type");
    // Privacy answers are recognised by their query child. An empty result that merely confirms a
    // block-list set has none, so it does not touch BlockList.
    if (const Xmpp::Element* Privacy = Answer->FirstChild(Xmpp::NsPrivacy, "query"))
    {
        const Xmpp::Element* Error = Answer->FirstChild(Xmpp::NsClient, "error");
        if (Type == "error" && Error && Error->FirstChild(Xmpp::NsStanzas, "item-not-found"))
        {
            // The server keeps no list named "block" (an emptied list is removed): nobody is blocked.
            BlockList.clear();
        }
        // Cleared before reading, so a result without a list named "block" leaves nobody blocked.
        // Errors other than item-not-found keep the previous entries, and the handler is told the
        // list in either case.
        if (Type == "result")
        {
            BlockList.clear();
            const Xmpp::Element* List = Privacy->FirstChild(Xmpp::NsPrivacy, "list");
            if (List && List->AttrOr("name") == "block")
            {
                for (const Xmpp::Element* Item : List->ChildrenNamed(Xmpp::NsPrivacy, "item"))
                {
                    const std::string Value = Item->AttrOr("value");
                    if (Xmpp::Jid::Parse(Value).IsValid())
                    {
                        BlockList.push_back(Value);
                    }
                }
            }
        }
        if (Handler)
        {
            Handler->BlockListReceived(BlockList);
        }
        return;
    }
    const Xmpp::Element* Vcard = Answer->FirstChild(Xmpp::NsVcard, "vCard");
    if (Type == "result" && Vcard)
    {
        const std::string Name = Vcard->ChildText(Xmpp::NsVcard, "FN");
        const std::string* From = Answer->Attr("from");
        // A server may answer the player's own request from the account's bare address.
        if (From && IsOwnBareAddress(*From))
        {
            // Dropping the address sends the answer down the own-card path, so it fills
            // OwnCardName rather than an entry in CardNames.
            From = nullptr;
        }
        if (From)
        {
            if (Xmpp::Jid::Parse(*From).IsValid())
            {
                CardNames[*From] = Name;
                if (Handler)
                {
                    Handler->CardNameReceived(*From, Name);
                }
            }
            return;
        }
        OwnCardName = Name;
        if (Handler)
        {
            Handler->CardNameReceived({}, OwnCardName);
        }
        return;
    }
    Roster::HandleIqResult(Answer);
    // Comes after the base class has handled the answer, so RequestCards walks the contacts as
    // that answer left them.
    if (Type == "result" && Answer->FirstChild(Xmpp::NsRoster, "query"))
    {
        RequestCards();
    }
}

void ChatRosterModule::HandlePresenceStanza(const Xmpp::Jid& Sender, const Xmpp::Element& Stanza,
                                            Xmpp::PresenceStatus& Status)
{
    using EShow = Xmpp::PresenceStatus::Show;
    Status.Address = Sender;
    // An unavailable presence sets only the address and bAvailable; the other fields keep what the
    // caller's record held.
    if (Stanza.AttrOr("type") == "unavailable")
    {
        Status.bAvailable = false;
        return;
    }
    Status.bAvailable = true;
    std::string Text = Stanza.ChildText(Xmpp::NsClient, "status");
    if (Text.size() > MaxStatusBytes)
    {
        // Cut before a character that the limit would split.
        std::size_t Length = MaxStatusBytes;
        // Text[Length] is the first byte that would be cut; while it is a UTF-8 continuation byte,
        // the cut moves back. With a three-byte character at bytes 299 to 301, byte 300 is a
        // continuation and byte 299 starts the character, so 299 bytes are kept. If byte 300
        // starts a character, all 300 stay.
        while (Length > 0)
        {
            const auto Byte = static_cast<unsigned char>(Text[Length]);
            if (!((Byte >= 0x80 && Byte <= 0xBF) || Byte == 0xFE || Byte == 0xFF))
            {
                break;
            }
            --Length;
        }
        Text.resize(Length);
    }
    Status.Status = Text;
    if (const Xmpp::Element* Priority = Stanza.FirstChild(Xmpp::NsClient, "priority"))
    {
        const std::string Digits = Priority->Text();
        char* End = nullptr;
        const long Value = std::strtol(Digits.c_str(), &End, 10);
        // End equals the start when no number could be read, and Priority then keeps its earlier
        // value. Text after the digits is ignored, so "5 x" gives 5.
        if (End != Digits.c_str())
        {
            Status.Priority = static_cast<int>(Value);
        }
    }
    const std::string Show = Stanza.ChildText(Xmpp::NsClient, "show");
    // A missing or unknown show value counts as Online, which is how XMPP expresses plain
    // availability.
    Status.ShowValue = Show == "away"   ? EShow::Away
                       : Show == "xa"   ? EShow::ExtendedAway
                       : Show == "dnd"  ? EShow::DoNotDisturb
                       : Show == "chat" ? EShow::Chat
                                        : EShow::Online;
    if (const Xmpp::Element* Caps = Stanza.FirstChild(Xmpp::NsCaps, "c"))
    {
        Status.bKnowCapabilities = true;
        Status.CapsNode = Caps->AttrOr("node");
        Status.CapsVersion = Caps->AttrOr("ver");
        const std::string Extensions = Caps->AttrOr("ext");
        Status.bVoiceCapability = HasWord(Extensions, "voice-v1");
        Status.bVideoCapability = HasWord(Extensions, "video-v1");
    }
    if (const Xmpp::Element* Delay = Stanza.FirstChild(Xmpp::NsDelay, "x"))
    {
        Status.SentTime = Delay->AttrOr("stamp");
    }
    if (const Xmpp::Element* Nick = Stanza.FirstChild(Xmpp::NsNick, "nick"))
    {
        Status.Nick = Nick->Text();
    }
}

std::string ChatRosterModule::ShowToStatusText(const Xmpp::PresenceStatus& Status)
{
    using EShow = Xmpp::PresenceStatus::Show;
    // Tested before ShowValue, which HandlePresenceStanza leaves untouched for an unavailable
    // presence and which may be out of date.
    if (!Status.bAvailable)
    {
        return "Offline";
    }
    switch (Status.ShowValue)
    {
    case EShow::ExtendedAway:
    case EShow::Away:
        return "Idle";
    case EShow::DoNotDisturb:
        return "Busy";
    case EShow::Chat:
        return "Chatty";
    default:
        return "Available";
    }
}

// False without a client, and false for an address with a resource even when it belongs to the
// same account.
bool ChatRosterModule::IsOwnBareAddress(const std::string& Address) const
{
    const Xmpp::Jid Parsed = Xmpp::Jid::Parse(Address);
    return GetClient() && Parsed.IsBare() && Parsed == GetClient()->GetJid().Bare();
}
