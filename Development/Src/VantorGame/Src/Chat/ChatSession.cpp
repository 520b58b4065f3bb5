/*
 * Turns the stream's state changes into the chat's life cycle: the constructor hooks the client's
 * state callback, and the open state runs the sign-on, which creates the presence, message and
 * send tasks, the roster module and the ping. The roster operations take ANSI text, convert it to
 * UTF-8 and hand it to the roster module; until the sign-on has created that module they return
 * without effect. The tasks belong to the client and the session keeps plain pointers to them, so
 * the destructor has to take its callbacks out of them.
 */
#include "ChatSession.h"

#include "ChatClient.h"
#include "ChatRoster.h"
#include "ChatTasks.h"
#include "ChatText.h"
#include "XmppChat.h"

#include "Common/Xmpp/Log.h"
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"

const char* const ChatCommandHelp =
    "Available commands:\n  send [jid]\t\t   send message.\n  roster              Prints the online friends from "
    "your roster.\n  switch [call_id]    Switch to the specified call\n  join [room_jid]     Joins a "
    "multi-user-chat with room JID.\n  leave [room]        Leaves a multi-user-chat.\n";

ChatSession::ChatSession(Xmpp::Client& InClient, const std::string& ChatHost)
    : Client(InClient)
    , ConferenceDomain("game." + ChatHost)
{
    // The callback holds this, so it must not outlive the session; the destructor resets it before
    // anything else.
    Client.OnStateChange = [this](Xmpp::State NewState) { OnStateChange(NewState); };
}

ChatSession::~ChatSession()
{
    Client.OnStateChange = nullptr;
    // The tasks stay with the client, which goes right after the session: they must not call back.
    if (PresenceTask)
    {
        PresenceTask->SignalRoomJoined = nullptr;
        PresenceTask->SignalRoomExit = nullptr;
        PresenceTask->SignalRoomMember = nullptr;
        PresenceTask->SignalStatus = nullptr;
    }
    if (MessageTask)
    {
        MessageTask->SignalChat = nullptr;
        MessageTask->SignalGroupChat = nullptr;
        MessageTask->SignalAdmin = nullptr;
    }
}

void ChatSession::OnStateChange(Xmpp::State NewState)
{
    // Script receives the stream's raw state number, while State holds the chat's own 1 to 4. An
    // unknown state leaves State as it was but is still reported to script.
    const int32 Number = static_cast<int32>(NewState);
    switch (NewState)
    {
    case Xmpp::State::Start:
        State = 1;
        VLog(NAME_VNTcpChat, "connecting...");
        break;
    case Xmpp::State::Opening:
        State = 2;
        VLog(NAME_VNTcpChat, "logging in...");
        break;
    case Xmpp::State::Open:
        State = 3;
        VLog(NAME_VNTcpChat, "logged in...");
        // The sign-on runs inside the state change, so script gets eventOnLogin before
        // eventOnChangeState reports the open state.
        OnSignOn();
        VLog(NAME_LogBlue, "%s", ChatCommandHelp);
        break;
    case Xmpp::State::Closed:
        State = 4;
        VLog(NAME_VNTcpChat, "logged out... %s", XmppErrorText(static_cast<int32>(Client.GetError())));
        break;
    default:
        VLog(NAME_VNTcpChat, "unknown state...");
        break;
    }
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnChangeState(Number);
    }
}

void ChatSession::OnSignOn()
{
    // The signals are set before Start, so the task does not begin its work with empty ones. The
    // pointer is kept for the session's life, hence no automatic deletion.
    PresenceTask = &Client.MakeTask<ChatPresenceTask>(*this);
    PresenceTask->SetAutoDelete(false);
    // Statuses of users outside the held rooms end here: the task parses them, and the session
    // does nothing with them.
    PresenceTask->SignalStatus = [](const Xmpp::PresenceStatus&) {};
    PresenceTask->SignalRoomJoined = [this](const Xmpp::Jid& Room) { OnRoomJoined(Room); };
    PresenceTask->SignalRoomExit = [this](const Xmpp::Jid& Room, int32_t Code) { OnRoomExit(Room, Code); };
    PresenceTask->SignalRoomMember = [this](const Xmpp::Jid& Room, const Xmpp::PresenceStatus& Status)
    { OnRoomMemberChanged(Room, Status); };
    PresenceTask->Start();

    PresenceOut = &Client.MakeTask<Xmpp::PresenceOutTask>();
    PresenceOut->SetAutoDelete(false);
    OwnStatus = Xmpp::PresenceStatus();
    OwnStatus.Address = Client.GetJid();
    OwnStatus.bAvailable = true;
    OwnStatus.Status = "Online";
    OwnStatus.Priority = 1;
    OwnStatus.ShowValue = Xmpp::PresenceStatus::Show::Online;
    PresenceOut->Send(OwnStatus);
    PresenceOut->Start();

    // From here on the roster operations take effect, since they test this pointer. The module is
    // registered with the client before it sends its first requests.
    Roster = std::make_unique<ChatRosterModule>();
    Roster->Register(Client);
    Roster->Attach(FindReachableChat());
    Roster->BroadcastPresence();
    Roster->RequestRoster();
    Roster->RequestBlockListIq();

    MessageTask = &Client.MakeTask<ChatMessageTask>();
    MessageTask->SetAutoDelete(false);
    MessageTask->SignalChat = [this](const Xmpp::Jid& From, const Xmpp::Jid& To, const std::string& Body)
    { OnChatMessage(From, To, Body); };
    MessageTask->SignalGroupChat = [this](const Xmpp::Jid& From, const Xmpp::Jid& To, const std::string& Body)
    { OnGroupMessage(From, To, Body); };
    MessageTask->SignalAdmin = [this](const Xmpp::Jid& From, const Xmpp::Jid& To, const std::string& Body)
    { OnAdminMessage(From, To, Body); };
    MessageTask->Start();

    SendTask = &Client.MakeTask<ChatSendTask>();
    SendTask->SetAutoDelete(false);
    SendTask->Start();

    StartPing();

    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnLogin();
    }
}

void ChatSession::StartPing()
{
    // The period and time-out are read anew for each task, so a change to the two static values
    // counts from the next StartPing, not for a ping task already running.
    Xmpp::PingTask& Ping = Client.MakeTask<Xmpp::PingTask>(PingPeriod, PingTimeout);
    Ping.OnTimeout = [this] { OnPingTimeout(); };
    Ping.Start();
}

void ChatSession::OnPingTimeout()
{
    Xmpp::Log(Xmpp::Severity::Warning, "XMPP Ping timeout. Will keep trying...");
    // A time-out does not close the stream: a fresh ping task takes over, and this repeats for as
    // long as answers stay away.
    StartPing();
}

void ChatSession::ChangeRosterItem(const std::string& Jid, const std::string& Memo, const std::string& Group)
{
    if (!Roster)
    {
        return;
    }
    const std::string Address = AnsiToUtf8(Jid);
    if (Roster->GetClient())
    {
        Xmpp::RosterContact Contact;
        Contact.Address = Xmpp::Jid::Parse(Address);
        Contact.Name = AnsiToUtf8(Memo);
        if (!Group.empty())
        {
            Contact.Groups.push_back(AnsiToUtf8(Group));
        }
        // FindContact gives a negative number for an address that is not in the roster. A known
        // contact only has its name and group changed; for a new one the subscription is requested
        // and approved as well, but only if the roster change could be requested.
        if (Roster->FindContact(Contact.Address) >= 0)
        {
            Roster->RequestRosterChange(Contact);
        }
        else if (Roster->RequestRosterChange(Contact))
        {
            Roster->RequestSubscription(Contact.Address);
            Roster->ApproveSubscriber(Contact.Address);
        }
    }
    // Asked for in every case, also when the module has no client and the change above was
    // skipped.
    Roster->RequestRoster();
}

void ChatSession::FindRosterItem(const std::string& Jid)
{
    if (Roster)
    {
        // Nothing reads a result: the address is only converted.
        (void)AnsiToUtf8(Jid);
    }
}

void ChatSession::RemoveRosterItem(const std::string& Jid)
{
    if (!Roster)
    {
        return;
    }
    Roster->BuildRosterRemoveIq(AnsiToUtf8(Jid));
    Roster->RequestRoster();
}

void ChatSession::AnswerSubscription(const std::string& Jid, bool bYes)
{
    if (!Roster)
    {
        return;
    }
    const Xmpp::Jid Address = Xmpp::Jid::Parse(AnsiToUtf8(Jid));
    if (bYes)
    {
        Roster->ApproveSubscriber(Address);
        return;
    }
    Roster->CancelSubscriber(Address);
    // Takes the ANSI text, not Address: RemoveRosterItem converts to UTF-8 itself, and text
    // converted twice would be garbled outside ASCII.
    RemoveRosterItem(Jid);
    Roster->RequestRoster();
}

void ChatSession::SetPresence(const std::string& Text, int32 Show)
{
    if (!Roster)
    {
        return;
    }
    const std::string Status = AnsiToUtf8(Text);
    using EShow = Xmpp::IncomingPresence::Show;
    Xmpp::OutgoingPresence& Outgoing = Roster->Outgoing();
    // The range is checked before the cast to the enumeration. A number outside it, such as 7 or
    // -1, keeps the show of the previous presence, which is then broadcast again.
    if (Show >= 0 && Show <= 4)
    {
        Outgoing.ShowValue = static_cast<EShow>(Show);
    }
    Outgoing.Priority = 1;
    Outgoing.bHasPriority = true;
    Roster->BroadcastPresence();
    // The text does not go into the outgoing presence here but becomes the name on the player's
    // own card. GetRosterList likewise reads a contact's message from the card name.
    Roster->SetOwnCardName(Status);
}

void ChatSession::RequestJidMessage(const std::string& Jid)
{
    if (Roster)
    {
        Roster->RequestVcard(AnsiToUtf8(Jid));
    }
}

void ChatSession::AddBlock(const std::string& Jid)
{
    if (Roster)
    {
        Roster->BuildAddBlockIq(AnsiToUtf8(Jid));
    }
}

void ChatSession::RemoveBlock(const std::string& Jid)
{
    if (Roster)
    {
        Roster->BuildRemoveBlockIq(AnsiToUtf8(Jid));
    }
}

void ChatSession::GetRosterList(TArray<FString>* Jids, TArray<FString>* Names, TArray<int32>* Shows,
                                TArray<FString>* Groups, TArray<FString>* Messages, TArray<FString>* Memos,
                                TArray<int32>* Subscriptions) const
{
    if (!Roster)
    {
        return;
    }
    // Each array that is given gets exactly one entry per contact, so equal indexes mean the same
    // contact across arrays that were empty at the call. A null array is skipped.
    for (const Xmpp::RosterContact& Contact : Roster->Contacts())
    {
        if (Jids)
        {
            Jids->Add(Utf8ToEngine(Contact.Address.Str()));
        }
        if (Names)
        {
            // The name is the part of the address before the domain; the contact's roster name
            // goes to Memos.
            Names->Add(Utf8ToEngine(Contact.Address.Node()));
        }
        if (Shows)
        {
            // Stays 0 for a contact without presences. With several, the last one decides:
            // available with show 3 followed by unavailable gives 0. An error gives 5, outside the
            // 0 to 4 that SetPresence accepts.
            int32 Show = 0;
            for (const Xmpp::IncomingPresence* Presence : Roster->PresencesOf(Contact.Address))
            {
                switch (Presence->Available)
                {
                case Xmpp::IncomingPresence::Availability::Unavailable:
                    Show = 0;
                    break;
                case Xmpp::IncomingPresence::Availability::Error:
                    Show = 5;
                    break;
                case Xmpp::IncomingPresence::Availability::Available:
                    Show = static_cast<int32>(Presence->ShowValue);
                    break;
                }
            }
            Shows->Add(Show);
        }
        if (Groups)
        {
            // Only the first group is reported; a contact without groups still adds an empty text,
            // which keeps the arrays in step.
            Groups->Add(Contact.Groups.empty() ? FString() : Utf8ToEngine(Contact.Groups.front()));
        }
        if (Messages)
        {
            Messages->Add(Utf8ToEngine(Roster->FindCardName(Contact.Address.Str())));
        }
        if (Memos)
        {
            Memos->Add(Utf8ToEngine(Contact.Name));
        }
        if (Subscriptions)
        {
            Subscriptions->Add(static_cast<int32>(Contact.State));
        }
    }
}
