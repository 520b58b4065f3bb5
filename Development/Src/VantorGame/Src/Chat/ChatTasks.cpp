#include "ChatTasks.h"

#include "ChatRoster.h"
#include "ChatSession.h"
#include "ChatText.h"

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
    const std::string Type = Stanza.AttrOr("type");
    const FMessageSignal* Signal = nullptr;
    if (Type == "groupchat")
    {
        Signal = &SignalGroupChat;
    }
    else if (Type == "chat")
    {
        Signal = &SignalChat;
    }
    else if (Type.empty())
    {
        Signal = &SignalAdmin;
    }
    else
    {
        return false;
    }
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
        // Rooms are kept under their names in the system code page.
        const Xmpp::Jid Room = Xmpp::Jid::Parse(Utf8ToAnsi(Sender.Bare().Str())).Bare();
        if (Session.Rooms.contains(Room))
        {
            HandleRoomPresence(Room, Sender, *Stanza);
        }
        else
        {
            HandlePresence(Sender, *Stanza);
        }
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
    Xmpp::PresenceStatus Status;
    ChatRosterModule::HandlePresenceStanza(Sender, Stanza, Status);
    if (SignalStatus)
    {
        SignalStatus(Status);
    }
}

void ChatPresenceTask::HandleRoomPresence(const Xmpp::Jid& Room, const Xmpp::Jid& Sender, const Xmpp::Element& Stanza)
{
    ChatRoom& Record = *Session.Rooms.at(Room);
    const Xmpp::Jid RoomJid = Record.RoomJid;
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
        int32_t Code = 0;
        if (*Type == "error")
        {
            if (const Xmpp::Element* Error = Stanza.FirstChild(Xmpp::NsClient, "error"))
            {
                Code = std::atoi(Error->AttrOr("code").c_str());
            }
        }
        if (SignalRoomExit)
        {
            SignalRoomExit(RoomJid, Code);
        }
        return;
    }
    const Xmpp::Element* User = Stanza.FirstChild(Xmpp::NsMucUser, "x");
    if (User && User->FirstChild(Xmpp::NsMucUser, "item") && Record.RoomState == RoomJoining && SignalRoomJoined)
    {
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
    Outgoing.push_back(std::move(Message));
    return true;
}

void ChatSendTask::Run()
{
    std::vector<Xmpp::Element> Now;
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
