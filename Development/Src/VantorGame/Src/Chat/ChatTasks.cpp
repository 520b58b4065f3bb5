/*
 * Sorts the stream's incoming messages and presences into callbacks, and queues outgoing group
 * messages. A message is passed on as soon as it is accepted, whereas a presence is only queued
 * and is sorted when the task runs, by whether its sender belongs to a room in the session's map.
 * Room presences then become a join, an exit or a member change. The presence task reads and
 * updates the session's room records, so the session must outlive its processing.
 */
#include "ChatTasks.h"

#include "ChatRoster.h"
#include "ChatSession.h"
#include "ChatText.h"

#include <cstdlib>
#include <utility>

namespace
{
// XEP-0045's status codes of an occupant presence: the player's own, and a room that the join created.
constexpr const char* OwnPresenceCode = "110";
constexpr const char* RoomCreatedCode = "201";

// A stanza can carry several status elements, so all are searched: a presence with 110 and 201
// answers true for either code. Without the multi-user-chat element the answer is false.
bool HasStatusCode(const Xmpp::Element& Stanza, const char* Code)
{
    const Xmpp::Element* User = Stanza.FirstChild(Xmpp::NsMucUser, "x");
    if (!User)
    {
        return false;
    }
    for (const Xmpp::Element* Status : User->ChildrenNamed(Xmpp::NsMucUser, "status"))
    {
        if (Status->AttrOr("code") == Code)
        {
            return true;
        }
    }
    return false;
}

// Takes the server's default configuration for a room that the join created: a server may keep such a
// room closed to everyone else until its owner has configured it.
void AcceptInstantRoom(Xmpp::Client& Stream, const Xmpp::Jid& Room)
{
    Xmpp::Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "set").SetAttr("id", Stream.NextId()).SetAttr("to", Room.Str());
    // AddChild gives back the new child, so "submit" lands on the innermost element, the form. The
    // form has no fields, which is what accepts the defaults.
    Iq.AddChild(Xmpp::NsMucOwner, "query").AddChild(Xmpp::NsData, "x").SetAttr("type", "submit");
    Stream.Send(Iq);
}

// The number of a stanza error: its legacy "code" attribute, or for a server that gives only the condition
// (as current ones do), the number that the condition stands for in the older protocol; 0 for neither.
int32_t ErrorCode(const Xmpp::Element& Error)
{
    // The attribute wins over the condition, and one that is not a number gives 0. Examples: code
    // "403" gives 403; no attribute but a conflict child gives 409.
    if (const std::string* Code = Error.Attr("code"))
    {
        return std::atoi(Code->c_str());
    }
    static constexpr std::pair<const char*, int32_t> LegacyCodes[] = {
        {"bad-request", 400},
        {"not-authorized", 401},
        {"payment-required", 402},
        {"forbidden", 403},
        {"item-not-found", 404},
        {"not-allowed", 405},
        {"not-acceptable", 406},
        {"registration-required", 407},
        {"conflict", 409},
        {"internal-server-error", 500},
        {"feature-not-implemented", 501},
        {"service-unavailable", 503},
        {"remote-server-timeout", 504},
    };
    for (const auto& [Condition, Code] : LegacyCodes)
    {
        if (Error.FirstChild(Xmpp::NsStanzas, Condition))
        {
            return Code;
        }
    }
    return 0;
}
} // namespace

ChatMessageTask::ChatMessageTask(Xmpp::Client& InClient)
    : Task(InClient, Xmpp::HandlerLevel::Type, true)
{
}

bool ChatMessageTask::HandleMessageStanza(const Xmpp::Element& Stanza)
{
    if (!Stanza.Is(Xmpp::NsClient, "message") || !Stanza.FirstChild(Xmpp::NsClient, "body"))
    {
        return false;
    }
    const std::string* Type = Stanza.Attr("type");
    const FMessageSignal* Signal = nullptr;
    // A missing type and an empty one are treated alike. Other types, such as "normal" or "error",
    // are refused below, so the stanza is not taken.
    if (!Type || Type->empty())
    {
        Signal = &SignalAdmin;
    }
    else if (*Type == "groupchat")
    {
        Signal = &SignalGroupChat;
    }
    else if (*Type == "chat")
    {
        Signal = &SignalChat;
    }
    else
    {
        return false;
    }
    // A callback that is not set drops the message, but the stanza still counts as taken.
    if (*Signal)
    {
        (*Signal)(Xmpp::Jid::Parse(Stanza.AttrOr("from")), Xmpp::Jid::Parse(Stanza.AttrOr("to")),
                  Stanza.ChildText(Xmpp::NsClient, "body"));
    }
    return true;
}

ChatPresenceTask::ChatPresenceTask(Xmpp::Client& InClient, ChatSession& InSession)
    : Task(InClient, Xmpp::HandlerLevel::Type, true)
    , Session(InSession)
{
}

bool ChatPresenceTask::HandleStanza(const Xmpp::Element& Stanza)
{
    // Only queues; the sorting waits for ProcessStart, which compares the sender with the rooms
    // held at that time.
    if (IsDone() || !Stanza.Is(Xmpp::NsClient, "presence"))
    {
        return false;
    }
    QueueStanza(Stanza);
    return true;
}

void ChatPresenceTask::ProcessStart()
{
    while (std::unique_ptr<Xmpp::Element> Stanza = NextStanza())
    {
        const Xmpp::Jid Sender = Xmpp::Jid::Parse(Stanza->AttrOr("from"));
        // Rooms are kept in the stanzas' own form.
        if (!Session.Rooms.contains(Sender.Bare()) && !Stanza->HasAttr("type") &&
            HasStatusCode(*Stanza, OwnPresenceCode))
        {
            // Reached only for a presence without a type: an error or a leave must not tie an
            // unknown address to a room being joined.
            Session.TakeServerRoomForm(Sender.Bare());
        }
        // Looked up after the step above, so that a form learned from this stanza already applies
        // to it.
        const Xmpp::Jid Room = Session.HeldRoom(Sender.Bare());
        if (Session.Rooms.contains(Room))
        {
            HandleRoomPresence(Room, Sender, *Stanza);
        }
        else
        {
            HandlePresence(Sender, *Stanza);
        }
        // A callback may have finished the task; the rest of the queue is then left alone.
        if (IsDone())
        {
            return;
        }
    }
}

void ChatPresenceTask::HandlePresence(const Xmpp::Jid& Sender, const Xmpp::Element& Stanza)
{
    const std::string Type = Stanza.AttrOr("type");
    if (Type == "error")
    {
        return;
    }
    if (Type == "subscribe")
    {
        if (SignalSubscribe)
        {
            SignalSubscribe(Sender);
        }
        return;
    }
    // Everything but an error or a subscription request is reported as a status, which includes a
    // user going offline.
    Xmpp::PresenceStatus Status;
    ChatRosterModule::HandlePresenceStanza(Sender, Stanza, Status);
    if (SignalStatus)
    {
        SignalStatus(Status);
    }
}

void ChatPresenceTask::HandleRoomPresence(const Xmpp::Jid& Room, const Xmpp::Jid& Sender, const Xmpp::Element& Stanza)
{
    // The room must be in the map, as ProcessStart has checked; at() throws otherwise.
    ChatRoom& Record = *Session.Rooms.at(Room);
    // A copy, because a callback may remove the record, and the address passed to it must stay
    // valid.
    const Xmpp::Jid RoomJid = Record.RoomJid;
    if (HasStatusCode(Stanza, OwnPresenceCode))
    {
        // The room's word for the player's own occupant, also when it gave the player another nick.
        Record.OccupantJid = Sender;
    }
    // Another occupant: its presence is a member change, whatever its type, and never ends the
    // player's own stay.
    if (!(Sender == Record.OccupantJid))
    {
        Xmpp::PresenceStatus Status;
        ChatRosterModule::HandlePresenceStanza(Sender, Stanza, Status);
        if (SignalRoomMember)
        {
            SignalRoomMember(RoomJid, Status);
        }
        return;
    }
    if (const std::string* Type = Stanza.Attr("type"))
    {
        // For the player's own occupant any type means that the room is left or was not entered. A
        // plain leave reports 0, a refused join the error's number, such as 409 for a nick
        // conflict.
        int32_t Code = 0;
        if (*Type == "error")
        {
            if (const Xmpp::Element* Error = Stanza.FirstChild(Xmpp::NsClient, "error"))
            {
                Code = ErrorCode(*Error);
            }
        }
        if (SignalRoomExit)
        {
            SignalRoomExit(RoomJid, Code);
        }
        return;
    }
    const Xmpp::Element* User = Stanza.FirstChild(Xmpp::NsMucUser, "x");
    // The state test keeps later presences of the player in a joined room from signalling the join
    // again.
    if (User && User->FirstChild(Xmpp::NsMucUser, "item") && Record.RoomState == RoomJoining && SignalRoomJoined)
    {
        // The configuration is sent before the join is signalled, so it goes ahead of anything the
        // callback sends to the new room.
        if (HasStatusCode(Stanza, RoomCreatedCode))
        {
            AcceptInstantRoom(GetClient(), RoomJid);
        }
        SignalRoomJoined(RoomJid);
    }
}

ChatSendTask::ChatSendTask(Xmpp::Client& InClient)
    : Task(InClient)
{
}

bool ChatSendTask::SendGroupChat(const Xmpp::Jid& Room, const std::string& Text)
{
    if (!IsStarted() || IsDone())
    {
        return false;
    }
    Xmpp::Element Message(Xmpp::NsClient, "message");
    Message.SetAttr("to", Room.Str()).SetAttr("type", "groupchat");
    Message.SetAttr(Xmpp::QName{std::string(Xmpp::NsClient), "lang"}, "en");
    Message.AddChild(Xmpp::NsClient, "body").AddText(Text);
    // True means queued, not sent: the message leaves with the next Run.
    Outgoing.push_back(std::move(Message));
    return true;
}

void ChatSendTask::Run()
{
    std::vector<Xmpp::Element> Now;
    // Emptying the queue first keeps the loop's list fixed, even if a message is added meanwhile.
    // When a send fails, the task finishes and the unsent rest is discarded with the local list.
    Now.swap(Outgoing);
    for (const Xmpp::Element& Message : Now)
    {
        if (!GetClient().Send(Message))
        {
            Finish(true);
            return;
        }
    }
}

ChatRoomInfoTask::ChatRoomInfoTask(Xmpp::Client& InClient, const Xmpp::Jid& Room)
    : DiscoInfoTask(InClient, Room)
{
}

void ChatRoomInfoTask::HandleResult(const Xmpp::Element& Answer)
{
    // An answer without the query counts as a failure and goes to OnError, so a caller that sets
    // both callbacks hears of either outcome.
    if (Answer.FirstChild(Xmpp::NsDiscoInfo, "query"))
    {
        if (SignalRoomInfo)
        {
            SignalRoomInfo(*this, Answer);
        }
    }
    else if (OnError)
    {
        OnError();
    }
}
