#include "XmppChat.h"

#include "ChatClient.h"
#include "ChatCommands.h"
#include "ChatRoster.h"
#include "ChatSession.h"
#include "ChatText.h"

#include "Common/Xmpp/Address.h"
#include "Common/Xmpp/EventLoop.h"
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/IpDrv/Src/LinkSocket.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace
{
// Command lines are built in a buffer of 1024 characters: a longer line is cut to its first 1023.
constexpr int32 MaxCommandLine = 1023;

constexpr const char* NotConnectedText =
    "VantorJabber can't run ExecCommand because ChatClient is NULL or haven't connected to xmpp server yet";

// A command native's line, formatted from the native's row ("send %s mes=%s") and its arguments, and cut
// where the native's line is cut. The pieces alternate: fixed text, argument, fixed text, ... Each argument is
// read back from the cut line, so it reaches the session as itself: a command word or a key inside it is
// plain text, and the cut shortens the last arguments as it shortens the line.
class FCommandLine
{
public:
    FCommandLine(std::string_view Format, std::initializer_list<FString> Arguments)
    {
        auto Argument = Arguments.begin();
        std::size_t Start = 0;
        for (;;)
        {
            const std::size_t Mark = Format.find('%', Start);
            Add(FString::FromUtf8(Format.substr(Start, Mark == std::string_view::npos ? Mark : Mark - Start)));
            if (Mark == std::string_view::npos)
            {
                break;
            }
            check(Argument != Arguments.end());
            Add(*Argument++);
            Start = Mark + 2;
        }
        Cut = Full.Left(MaxCommandLine);
    }

    // The line as the native logs it.
    const FString& Line() const { return Cut; }
    // The part of piece Index that the cut kept, in ANSI.
    std::string Piece(std::size_t Index) const
    {
        const int32 Start = std::min(Starts[Index], Cut.Len());
        const int32 End = std::min(Starts[Index] + Pieces[Index].Len(), Cut.Len());
        return Cut.Mid(Start, End - Start).ToAnsi();
    }
    // The first word of piece Index, or empty: where the command reads one word, the rest of the argument
    // is left out, and it never reaches another argument.
    std::string Word(std::size_t Index) const
    {
        const std::string Text = Piece(Index);
        const auto Start = std::find_if(Text.begin(), Text.end(), [](char C) { return !IsChatSpace(C); });
        return std::string(Start, std::find_if(Start, Text.end(), IsChatSpace));
    }
    // Whether piece Index holds exactly one word.
    bool OneWord(std::size_t Index) const
    {
        const std::string Text = Piece(Index);
        const std::string First = Word(Index);
        return !First.empty() && !HasChatWord(Text.substr(Text.find(First) + First.size()));
    }
    // Whether the cut kept piece Index whole.
    bool Whole(std::size_t Index) const { return Starts[Index] + Pieces[Index].Len() <= Cut.Len(); }

private:
    void Add(const FString& Value)
    {
        Starts.push_back(Full.Len());
        Pieces.push_back(Value);
        Full += Value;
    }

    std::vector<FString> Pieces;
    std::vector<int32> Starts;
    FString Full;
    FString Cut;
};

FString Number(int32 Value)
{
    return FString::FromUtf8(std::to_string(Value));
}

} // namespace

UUVNXmppChat::~UUVNXmppChat() = default;

bool UUVNXmppChat::IsTickable() const
{
    return !IsTemplate() && !IsPendingKill();
}

bool UUVNXmppChat::EstablishJabberNetwork()
{
    if (!GChatClient)
    {
        // Kept to the process's end: the chat's state outlives any one chat object.
        GChatClient = new ChatClient();
    }
    GChatClient->Initialize();
    eventOnEstablished();
    return true;
}

FString UUVNXmppChat::IpAddrToString(const FLinkAddress& Address, bool bAppendPort)
{
    return FSocketSubsystem::AddressToString(ToInternetAddr(Address), bAppendPort);
}

void UUVNXmppChat::Resolve(const FString& Host)
{
    const std::string Ansi = Host.ToAnsi();
    uint32 Numeric = 0;
    if (Xmpp::ParseNumericHost(Ansi, Numeric))
    {
        PendingResolve.reset();
        eventResolved(FLinkAddress{static_cast<int32>(Numeric), 0});
        return;
    }
    if (!PendingResolve)
    {
        PendingResolve = FSocketSubsystem::Get().GetHostByName(Ansi);
    }
    VLog(NAME_VNNetwork, "Performing DNS lookup for %s", Host);
}

void UUVNXmppChat::LogLevel(int32 Level)
{
    if (GChatClient)
    {
        GChatClient->SetLogLevel(Level);
    }
}

int32 UUVNXmppChat::Open(const FString& Host, int32 Port, const FString& User, const FString& Password,
                         const FString& Resource)
{
    if (!GChatClient)
    {
        return 0;
    }
    return GChatClient->RequestOpen(User.ToAnsi(), Password.ToAnsi(), Resource.ToAnsi(), Host.ToAnsi(), Port);
}

void UUVNXmppChat::Disconnect()
{
    if (GChatClient)
    {
        GChatClient->RequestDisconnect();
    }
}

void UUVNXmppChat::PreExit()
{
    VLog(NAME_VNTcpChat, "UUVNXmppChat PreExit().....");
    if (!GChatClient)
    {
        return;
    }
    GChatClient->Disconnect();
    if (GChatClient->Thread)
    {
        Xmpp::EventLoop::ReleaseCurrent();
        GChatClient->Thread = nullptr;
    }
}

void UUVNXmppChat::Tick(float DeltaTime)
{
    if (PendingResolve && PendingResolve->IsComplete())
    {
        const std::unique_ptr<FResolveInfo> Done = std::move(PendingResolve);
        if (const int32 Code = Done->GetErrorCode(); Code != 0)
        {
            VLog(NAME_VNNetwork, "AVNNetworkLink Resolve failed with error code %d", Code);
            eventResolveFailed();
        }
        else
        {
            const FInternetIpAddr Address = Done->GetResolvedAddress();
            eventResolved(FLinkAddress{static_cast<int32>(Address.Addr), Address.Port});
        }
    }
    if (GChatClient)
    {
        GChatClient->ProcessStream();
    }
    eventTick(DeltaTime);
}

void UUVNXmppChat::GetRosterList(TArray<FString>& Jids, TArray<FString>& Names, TArray<FString>& Groups,
                                 TArray<int32>& Shows, TArray<FString>& Messages, TArray<FString>& Memos,
                                 TArray<int32>& Subscriptions)
{
    if (!GChatClient)
    {
        return;
    }
    const ChatSession* Session = GChatClient->LoggedInSession();
    if (!Session)
    {
        VLog(NAME_VNTcpChat, "%s", NotConnectedText);
        return;
    }
    Session->GetRosterList(&Jids, &Names, &Shows, &Groups, &Messages, &Memos, &Subscriptions);
}

bool UUVNXmppChat::BeginCommand(const FString& Line, const char* OwnLogText)
{
    if (OwnLogText)
    {
        VLog(NAME_VNTcpChat, "%s", OwnLogText);
    }
    else
    {
        VLog(NAME_VNTcpChat, "Cmd: %s", Line);
    }
    if (!GChatClient)
    {
        return false;
    }
    if (!GChatClient->LoggedInSession())
    {
        VLog(NAME_VNTcpChat, "%s", NotConnectedText);
        return false;
    }
    return true;
}

namespace
{
// The logged-in session for one call of a native, held until the end of the statement that makes it: an event
// raised meanwhile may ask for a Disconnect or an Open, which waits until the session's code has returned.
class FSessionCall
{
public:
    FSessionCall() { GChatClient->EnterSessionCode(); }
    ~FSessionCall() { GChatClient->LeaveSessionCode(); }
    FSessionCall(const FSessionCall&) = delete;
    FSessionCall& operator=(const FSessionCall&) = delete;

    ChatSession* operator->() const { return GChatClient->LoggedInSession(); }
    ChatSession& operator*() const { return *GChatClient->LoggedInSession(); }
};

FSessionCall Session()
{
    return {};
}
} // namespace

void UUVNXmppChat::ExecCommand(const FString& Command)
{
    // The one native whose text is a command line: script's own.
    if (BeginCommand(Command))
    {
        ExecChatCommand(*Session(), Command.ToAnsi());
    }
}

void UUVNXmppChat::SendMessage(const FString& Jid, const FString& Text)
{
    const FCommandLine Line("send %s mes=%s", {Jid, Text});
    if (!BeginCommand(Line.Line()))
    {
        return;
    }
    const std::string Address = Line.Word(1);
    if (Address.empty() || !Xmpp::Jid::Parse(Address).IsValid())
    {
        VLog(NAME_VNTcpChat, "Invalid JID. JIDs should be in the form user@domain: %s", Line.Line());
        VLog(NAME_LogBlue, "%s", ChatCommandHelp);
        return;
    }
    if (Line.Whole(2))
    {
        Session()->SendChat(Address, Line.Piece(3));
    }
}

void UUVNXmppChat::RoomListReq()
{
    if (BeginCommand(u"room", "Request Room Lists"))
    {
        Session()->RequestRoomList();
    }
}

void UUVNXmppChat::RoomListDetailReq(const FString& Room)
{
    const FCommandLine Line("roomdetail %s", {Room});
    if (BeginCommand(Line.Line()))
    {
        Session()->RequestRoomDetail(Line.Word(1));
    }
}

void UUVNXmppChat::CreateMUC()
{
    if (BeginCommand(u"join", "Create ChatRoom"))
    {
        Session()->JoinRoom({});
    }
}

void UUVNXmppChat::JoinMUC(const FString& Room)
{
    const FCommandLine Line("join %s", {Room});
    if (BeginCommand(Line.Line()))
    {
        Session()->JoinRoom(Line.Word(1));
    }
}

void UUVNXmppChat::LeaveMUC(const FString& Room)
{
    const FCommandLine Line("leave %s", {Room});
    if (BeginCommand(Line.Line()))
    {
        Session()->LeaveRoom(Line.Word(1));
    }
}

void UUVNXmppChat::SwitchGroup(const FString& Room)
{
    const FCommandLine Line("switch %s", {Room});
    if (!BeginCommand(Line.Line()))
    {
        return;
    }
    if (Line.OneWord(1))
    {
        Session()->SwitchRoom(Line.Word(1));
        return;
    }
    // No switch: a room of more words than one (or none) makes the line group text, or a wrong command.
    ExecChatCommand(*Session(), Line.Line().ToAnsi());
}

void UUVNXmppChat::SendGroupMessage(const FString& Text)
{
    const FCommandLine Line("%s", {Text});
    if (!BeginCommand(Line.Line()))
    {
        return;
    }
    // Always group text: a command word inside it is part of the message.
    const std::string Body = Line.Piece(1);
    if (Session()->bInRoom && HasChatWord(Body))
    {
        Session()->SendLineToRoom(Body);
        return;
    }
    ReportWrongCommand(Body);
}

void UUVNXmppChat::RosterListReq()
{
    if (BeginCommand(u"requestroster") && Session()->Roster)
    {
        Session()->Roster->RequestRoster();
    }
}

void UUVNXmppChat::ChangeRoster(const FString& Jid, const FString& Memo, const FString& Group)
{
    const FCommandLine Line("changeroster %s memo=%s group=%s", {Jid, Memo, Group});
    if (BeginCommand(Line.Line()) && !Line.Word(1).empty() && Line.Whole(4))
    {
        // The memo keeps the space that separates it from the group, as the command line gives it.
        Session()->ChangeRosterItem(Line.Word(1), Line.Piece(3) + " ", Line.Piece(5));
    }
}

void UUVNXmppChat::RemoveRoster(const FString& Jid)
{
    const FCommandLine Line("removeroster %s", {Jid});
    if (BeginCommand(Line.Line()) && !Line.Word(1).empty())
    {
        Session()->RemoveRosterItem(Line.Word(1));
    }
}

void UUVNXmppChat::FindRoster(const FString& Jid)
{
    const FCommandLine Line("findroster %s", {Jid});
    if (BeginCommand(Line.Line()) && !Line.Word(1).empty())
    {
        Session()->FindRosterItem(Line.Word(1));
    }
}

void UUVNXmppChat::SendAddRosterAns(const FString& Jid, bool bAccept)
{
    const FCommandLine Line(bAccept ? "sendaddrosterYes %s " : "sendaddrosterNo %s ", {Jid});
    if (BeginCommand(Line.Line()) && !Line.Word(1).empty())
    {
        Session()->AnswerSubscription(Line.Word(1), bAccept);
    }
}

void UUVNXmppChat::SendPresence(const FString& Status, int32 Show)
{
    const FCommandLine Line("presence mes=%s stat=%d", {Status, Number(Show)});
    if (BeginCommand(Line.Line()) && Line.Whole(2))
    {
        // The status keeps the space before the show, as the command line gives it.
        Session()->SetPresence(Line.Piece(1) + " ",
                               static_cast<int32>(std::strtol(Line.Piece(3).c_str(), nullptr, 10)));
    }
}

void UUVNXmppChat::ReqJIDMessage(const FString& Jid)
{
    const FCommandLine Line("reqjidmessage %s", {Jid});
    if (BeginCommand(Line.Line()) && !Line.Word(1).empty())
    {
        Session()->RequestJidMessage(Line.Word(1));
    }
}

void UUVNXmppChat::ChangeRosterGroup(const FString& OldGroup, const FString& NewGroup)
{
    if (OldGroup.IsEmpty())
    {
        return;
    }
    const FCommandLine Line("changerostergroup old=%s new=%s", {OldGroup, NewGroup});
    // Accepted and ignored: the roster keeps its groups.
    BeginCommand(Line.Line());
}

void UUVNXmppChat::RemoveRosterGroup(const FString& Group)
{
    const FCommandLine Line("removerostergroup %s", {Group});
    BeginCommand(Line.Line());
}

void UUVNXmppChat::RequestBlockList()
{
    if (BeginCommand(u"requestblocklist") && Session()->Roster)
    {
        Session()->Roster->RequestBlockListIq();
    }
}

void UUVNXmppChat::AddBlock(const FString& Jid)
{
    const FCommandLine Line("addblock %s", {Jid});
    if (BeginCommand(Line.Line()) && !Line.Word(1).empty())
    {
        Session()->AddBlock(Line.Word(1));
    }
}

void UUVNXmppChat::RemoveBlock(const FString& Jid)
{
    const FCommandLine Line("removeblock %s", {Jid});
    if (BeginCommand(Line.Line()) && !Line.Word(1).empty())
    {
        Session()->RemoveBlock(Line.Word(1));
    }
}

void UUVNXmppChat::Invite(const FString& Jid, const FString& Room)
{
    if (Jid.IsEmpty() || Room.IsEmpty())
    {
        return;
    }
    const FCommandLine Line("invite %s %s", {Jid, Room});
    if (BeginCommand(Line.Line()) && !Line.Word(1).empty() && !Line.Word(3).empty())
    {
        Session()->InviteToRoom(Line.Word(1), Line.Word(3));
    }
}

NATIVES(UUVNXmppChat, NATIVE(EstablishJabberNetwork), NATIVE(IpAddrToString, true), NATIVE(Resolve), NATIVE(LogLevel),
        NATIVE(Open), NATIVE(Disconnect), NATIVE(ExecCommand), NATIVE(SendMessage), NATIVE(RoomListReq),
        NATIVE(RoomListDetailReq), NATIVE(CreateMUC), NATIVE(JoinMUC), NATIVE(LeaveMUC), NATIVE(SwitchGroup),
        NATIVE(SendGroupMessage), NATIVE(RosterListReq), NATIVE(GetRosterList), NATIVE(ChangeRoster),
        NATIVE(RemoveRoster), NATIVE(FindRoster), NATIVE(SendAddRosterAns), NATIVE(SendPresence), NATIVE(ReqJIDMessage),
        NATIVE(ChangeRosterGroup), NATIVE(RemoveRosterGroup), NATIVE(RequestBlockList), NATIVE(AddBlock),
        NATIVE(RemoveBlock), NATIVE(Invite))
