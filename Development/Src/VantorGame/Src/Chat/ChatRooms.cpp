// The session's one-to-one messages, group rooms and room discovery.
#include "ChatClient.h"
#include "ChatRoster.h"
#include "ChatSession.h"
#include "ChatTasks.h"
#include "ChatText.h"
#include "XmppChat.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"

#include <cstdlib>
#include <fmt/printf.h>
#include <random>

namespace
{
// The private room name's form: eight draws of the process's generator, each four hex digits, 8-4-4-4-12.
constexpr int32 PrivateRoomDraws = 8;
constexpr std::size_t PrivateRoomJidLimit = 255;

// Rooms are kept and compared in the stanzas' own form, UTF-8, whatever the system code page: a name given
// in the code page is converted once, on the way in.
FString RoomText(const Xmpp::Jid& Address)
{
    return Utf8ToEngine(Address.Str());
}

// A 16-character identifier from the Base64 alphabet.
std::string RandomMessageId()
{
    // The alphabet holds 26 + 26 + 10 + 2 = 64 characters, so a pick from 0 to 63 never lands on
    // the terminating zero. The generator is seeded once, at the first call, and shared by later
    // ones.
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    static std::mt19937 Generator{std::random_device{}()};
    std::uniform_int_distribution<int> Pick(0, 63);
    std::string Id;
    for (int Index = 0; Index < 16; ++Index)
    {
        Id += Alphabet[Pick(Generator)];
    }
    return Id;
}

// The decimal number at the start of Text (leading white space and a sign allowed), 0 without one.
int32 LeadingNumber(const std::string& Text)
{
    return static_cast<int32>(std::strtol(Text.c_str(), nullptr, 10));
}
} // namespace

// Address and text come in the system code page and are converted here, so a caller must not pass
// UTF-8. Each message gets a fresh identifier.
void ChatSession::SendChat(const std::string& Jid, const std::string& Text)
{
    Xmpp::Element Message(Xmpp::NsClient, "message");
    Message.SetAttr("to", AnsiToUtf8(Jid)).SetAttr("id", RandomMessageId()).SetAttr("type", "chat");
    Message.AddChild(Xmpp::NsClient, "body").AddText(AnsiToUtf8(Text));
    Client.Send(Message);
}

void ChatSession::SendLineToRoom(const std::string& Line)
{
    // CurrentRoom keeps its old value after the last room is gone, so the lookup in Rooms, not a
    // test for an empty address, decides whether there is a room to speak in.
    if (!Rooms.contains(CurrentRoom))
    {
        VLog(NAME_VNTcpChat, "Room Join First");
        return;
    }
    if (SendTask)
    {
        SendTask->SendGroupChat(CurrentRoom, AnsiToUtf8(Line));
    }
}

void ChatSession::OnChatMessage(const Xmpp::Jid& From, const Xmpp::Jid& /*To*/, const std::string& Body)
{
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnRecvMessage(Utf8ToEngine(From.Resource()), Utf8ToEngine(From.Node()), Utf8ToEngine(From.Domain()),
                                 Utf8ToEngine(Body));
    }
}

void ChatSession::OnGroupMessage(const Xmpp::Jid& From, const Xmpp::Jid& /*To*/, const std::string& Body)
{
    // The room echoes the player's own lines under the player's nick, or under the one it gave the player.
    const Xmpp::Jid Held = HeldRoom(From.Bare());
    // Rooms is keyed by the form the player joined with, so the sender's room has to pass through
    // HeldRoom before the lookup. For a room that is not held, only the nick comparison can
    // recognise an echo.
    const auto Room = Rooms.find(Held);
    if (From.Resource() == Client.GetJid().Node() || (Room != Rooms.end() && From == Room->second->OccupantJid))
    {
        return;
    }
    // The room under the name that its join reported.
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnRecvGroupMessage(Utf8ToEngine(From.Resource()), Utf8ToEngine(Held.Node()),
                                      Utf8ToEngine(Held.Domain()), Utf8ToEngine(Body));
    }
}

bool ChatSession::IsFromOwnServer(const Xmpp::Jid& From) const
{
    // A stanza without a sender comes from the server that the stream is open to.
    return From.IsEmpty() || (From.Node().empty() && From.SameDomain(Client.GetJid()));
}

void ChatSession::OnAdminMessage(const Xmpp::Jid& From, const Xmpp::Jid& To, const std::string& Body)
{
    // Anybody can leave out a message's type: only the account's own server speaks as the administrator.
    if (!IsFromOwnServer(From))
    {
        // The message is not lost: it reaches script as an ordinary chat message that names its
        // sender.
        OnChatMessage(From, To, Body);
        return;
    }
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnRecvAdminMessage(Utf8ToEngine(From.Resource()), Utf8ToEngine(Body));
    }
}

// An empty name makes a new private room, a name without "@" is placed on the conference domain,
// and a full address is used as given. ConnectChat sets that domain to "game." plus the host.
void ChatSession::JoinRoom(const std::string& Name)
{
    if (Name.empty())
    {
        const Xmpp::Jid Private = MakePrivateRoomJid();
        if (UUVNXmppChat* Chat = FindReachableChat())
        {
            // The event comes before the join, so script knows the generated name by the time the
            // join's own events arrive.
            Chat->eventOnRandomGroupName(RoomText(Private));
        }
        JoinOrCreateRoom(Private);
        return;
    }
    const std::string Room = AnsiToUtf8(Name);
    if (Room.find('@') == std::string::npos)
    {
        JoinOrCreateRoom(Xmpp::Jid::Parse(Room + "@" + AnsiToUtf8(ConferenceDomain)));
        return;
    }
    JoinOrCreateRoom(Xmpp::Jid::Parse(Room));
}

Xmpp::Jid ChatSession::MakePrivateRoomJid() const
{
    std::string Digits;
    for (int32 Draw = 0; Draw < PrivateRoomDraws; ++Draw)
    {
        // The engine's generator, seeded at start-up, gives 0 to 32767 a draw: four hex digits.
        Digits += fmt::sprintf("%04x", appRand());
    }
    const std::string Identifier = Digits.substr(0, 8) + "-" + Digits.substr(8, 4) + "-" + Digits.substr(12, 4) + "-" +
                                   Digits.substr(16, 4) + "-" + Digits.substr(20, 12);
    std::string Text = fmt::sprintf("private-chat-%s@%s", Identifier, ConferenceDomain);
    // The prefix, the 36-character identifier and the "@" take 13 + 36 + 1 = 50 bytes, so the cut
    // begins once the domain is longer than 205 bytes.
    if (Text.size() > PrivateRoomJidLimit)
    {
        Text.resize(PrivateRoomJidLimit);
    }
    return Xmpp::Jid::Parse(Text);
}

void ChatSession::JoinOrCreateRoom(const Xmpp::Jid& Room)
{
    if (!Room.IsValid())
    {
        VLog(NAME_VNTcpChat, "Unable to make valid muc endpoint for %s", RoomText(Room));
        return;
    }
    // A resource in the given address is the wanted nick; without one the account's own node
    // serves.
    const std::string Nick = Room.Resource().empty() ? Client.GetJid().Node() : Room.Resource();
    const Xmpp::Jid Bare = Room.Bare();
    // A record lives from the join request until OnRoomExit, so a room still being joined or left
    // also counts as existing and no second presence is sent.
    if (Rooms.contains(Bare))
    {
        VLog(NAME_VNTcpChat, "This MUC already exists.");
        return;
    }
    auto Record = std::make_unique<ChatRoom>();
    Record->RoomState = RoomJoining;
    Record->RoomJid = Bare;
    Record->OccupantJid = Xmpp::Jid::Parse(Bare.Str() + "/" + Nick);
    // The record must be in Rooms before the presence goes out, because OnRoomJoined,
    // OnRoomMemberChanged and OnRoomExit ignore rooms they do not find there.
    Rooms[Bare] = std::move(Record);
    if (PresenceOut)
    {
        // The multi-user-chat element tells the server that this presence enters a room: a server that holds
        // to the standard refuses a join without it.
        Xmpp::Element Join = Xmpp::PresenceStanza(OwnStatus, Rooms[Bare]->OccupantJid);
        Join.AddChild(Xmpp::NsMuc, "x");
        PresenceOut->SendStanza(std::move(Join));
    }
}

void ChatSession::LeaveRoom(const std::string& Name)
{
    Xmpp::Jid Target = Xmpp::Jid::Parse(AnsiToUtf8(Name));
    if (Name.empty())
    {
        // An empty name takes the first room in the container's order, which need not be
        // CurrentRoom.
        Target = Rooms.empty() ? Xmpp::Jid() : Rooms.begin()->first;
    }
    if (!Target.IsValid())
    {
        VLog(NAME_VNTcpChat, "Invalid Muc Jid.");
        return;
    }
    const auto Found = Rooms.find(Target);
    if (Found == Rooms.end())
    {
        VLog(NAME_VNTcpChat, "No such Muc.");
        return;
    }
    ChatRoom& Room = *Found->second;
    // Only the state changes here; OnRoomExit erases the record later. The state is set before the
    // presence is sent so that OnRoomExit can tell a requested exit from a kick or a refused join.
    Room.RoomState = RoomLeaving;
    Xmpp::PresenceStatus Leaving;
    Leaving.Address = Client.GetJid();
    Leaving.bAvailable = false;
    Leaving.Priority = 0;
    if (PresenceOut)
    {
        PresenceOut->SendDirected(Room.OccupantJid, Leaving);
    }
}

void ChatSession::SwitchRoom(const std::string& Name)
{
    const Xmpp::Jid Target = Xmpp::Jid::Parse(AnsiToUtf8(Name));
    if (Rooms.empty() || !Target.IsValid())
    {
        return;
    }
    if (!Rooms.contains(Target))
    {
        VLog(NAME_VNTcpChat, "Not Exist Room JID");
        return;
    }
    // The switch is local: nothing is sent to the server, and only the target of SendLineToRoom
    // changes.
    CurrentRoom = Target;
}

void ChatSession::InviteToRoom(const std::string& Jid, const std::string& Room)
{
    if (Roster)
    {
        Roster->SendInvite(AnsiToUtf8(Jid), AnsiToUtf8(Room));
    }
}

// Room must be in the form that keys Rooms, or the join is ignored. The room joined last becomes
// the current one, and state, CurrentRoom and bInRoom are set before the event, so a handler that
// sends a line at once finds the room ready.
void ChatSession::OnRoomJoined(const Xmpp::Jid& Room)
{
    const auto Found = Rooms.find(Room);
    if (Found == Rooms.end())
    {
        return;
    }
    ChatRoom& Record = *Found->second;
    Record.RoomState = RoomJoined;
    // OnRoomMemberChanged skips the player's own occupant address, so the player is added to the
    // member list here.
    Record.Members[Client.GetJid().Node()] = OwnStatus;
    TArray<FString> Nicks;
    TArray<FString> Shows;
    for (const auto& [Nick, Status] : Record.Members)
    {
        // Both arrays are filled in the same pass, so entry i of Shows belongs to entry i of
        // Nicks.
        Nicks.Add(Utf8ToEngine(Nick));
        Shows.Add(FString::FromAnsi(ChatRosterModule::ShowToStatusText(Status)));
    }
    CurrentRoom = Room;
    bInRoom = 1;
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnJoinMUC(Utf8ToEngine(Room.Node()), Utf8ToEngine(Room.Domain()), Nicks, Shows);
    }
}

// Links the server's spelling of a room to the record it must belong to: the single room on that
// domain still being joined. Without such a room nothing is stored, and HeldRoom returns the
// server's form unchanged.
void ChatSession::TakeServerRoomForm(const Xmpp::Jid& ServerRoom)
{
    const Xmpp::Jid* Joining = nullptr;
    for (const auto& [Key, Record] : Rooms)
    {
        if (Record->RoomState != RoomJoining || !Key.SameDomain(ServerRoom))
        {
            continue;
        }
        // With two joins under way on one domain the answer could belong to either, so no link is
        // made rather than a guessed one.
        if (Joining)
        {
            return;
        }
        Joining = &Key;
    }
    if (Joining)
    {
        // The record keeps the player's form, which the system code page can write and commands name.
        ServerRoomForms[ServerRoom] = *Joining;
    }
}

// Callers can pass any room address: one without a stored link comes back as it is.
Xmpp::Jid ChatSession::HeldRoom(const Xmpp::Jid& ServerRoom) const
{
    const auto Found = ServerRoomForms.find(ServerRoom);
    return Found != ServerRoomForms.end() ? Found->second : ServerRoom;
}

void ChatSession::OnRoomMemberChanged(const Xmpp::Jid& Room, const Xmpp::PresenceStatus& Status)
{
    const auto Found = Rooms.find(Room);
    if (Found == Rooms.end() || Status.Address.Resource().empty() || Status.Address == Found->second->OccupantJid)
    {
        return;
    }
    ChatRoom& Record = *Found->second;
    const std::string Nick = Status.Address.Resource();
    // The number sent to script is 0 for a new member, 1 for one who left and 2 for a changed
    // status. A nick that appears, goes away-from-keyboard and leaves therefore gives 0, 2, 1.
    int32 Change = 0;
    if (Status.bAvailable)
    {
        // This has to be asked before the assignment below, which inserts the nick and would make
        // every member look known.
        const bool bNew = !Record.Members.contains(Nick);
        Record.Members[Nick] = Status;
        Change = bNew ? 0 : 2;
        VLog(NAME_VNTcpChat, bNew ? "\"%s\" has Joined the room" : "\"%s\" has change show", Utf8ToEngine(Nick));
    }
    else
    {
        Record.Members.erase(Nick);
        Change = 1;
        VLog(NAME_VNTcpChat, "\"%s\" has left the room", Utf8ToEngine(Nick));
    }
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnMUCUpdate(Utf8ToEngine(Room.Node()), Utf8ToEngine(Room.Domain()), Utf8ToEngine(Nick),
                               FString::FromAnsi(ChatRosterModule::ShowToStatusText(Status)), Change);
    }
}

// Ends a room's record whatever state it was in. A failed join raises OnLeftMUC with the code, the
// loss of a joined room is logged as a kick, and an exit that LeaveRoom asked for gets only the
// common log line.
void ChatSession::OnRoomExit(const Xmpp::Jid& Room, int32 Code)
{
    const auto Found = Rooms.find(Room);
    if (Found == Rooms.end())
    {
        return;
    }
    const FString Text = RoomText(Room);
    if (Found->second->RoomState == RoomJoining)
    {
        if (UUVNXmppChat* Chat = FindReachableChat())
        {
            Chat->eventOnLeftMUC(Text, Code);
        }
    }
    else if (Found->second->RoomState == RoomJoined)
    {
        VLog(NAME_VNTcpChat, "Kicked from \"%s\"", Text);
    }
    VLog(NAME_VNTcpChat, "Leaved \"%s\"", Text);
    // The event may have changed the rooms: find the record again.
    Rooms.erase(Room);
    // Links to the erased room go with it, so HeldRoom cannot translate a later stanza to a record
    // that no longer exists.
    std::erase_if(ServerRoomForms, [&](const auto& Form) { return Form.second == Room; });
    if (Rooms.empty())
    {
        // With bInRoom at 0, ExecChatCommand reports unknown lines as wrong commands instead of
        // sending them to a room.
        bInRoom = 0;
    }
    else
    {
        // CurrentRoom is reset to the first remaining room, so it names a record that is still
        // held.
        CurrentRoom = Rooms.begin()->first;
    }
}

void ChatSession::RequestDiscoItems(const Xmpp::Jid& Target)
{
    Xmpp::DiscoItemsQueryTask& Query = Client.MakeTask<Xmpp::DiscoItemsQueryTask>(Target, std::string());
    // The handler is set before Start, so an answer cannot arrive without one. It captures this
    // session, which must therefore outlive the query's answer.
    Query.OnItems = [this](const std::vector<Xmpp::DiscoItem>& Items) { HandleRoomListResult(Items); };
    Query.Start();
}

void ChatSession::RequestRoomList()
{
    RequestDiscoItems(Xmpp::Jid({}, ConferenceDomain, {}));
}

void ChatSession::RequestRoomDetail(const std::string& Name)
{
    RequestDiscoItems(Xmpp::Jid({}, Name, {}));
}

// Script first gets the whole list in one event, with empty arrays for an empty answer. Then one
// information query per entry goes out, and each answer comes back separately through OnRoomInfo:
// a list of 5 rooms means 5 further queries.
void ChatSession::HandleRoomListResult(const std::vector<Xmpp::DiscoItem>& Items)
{
    TArray<FString> Jids;
    TArray<FString> Names;
    for (const Xmpp::DiscoItem& Item : Items)
    {
        Jids.Add(Utf8ToEngine(Item.Address));
        Names.Add(Utf8ToEngine(Item.Name));
    }
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnRoomListResult(Jids, Names);
    }
    // Items and this session are still needed after the event. An Open or Disconnect requested
    // through ChatClient while ProcessStream runs is held back until the stream's code has
    // returned, so the loop can go on.
    for (const Xmpp::DiscoItem& Item : Items)
    {
        ChatRoomInfoTask& Info = Client.MakeTask<ChatRoomInfoTask>(Xmpp::Jid::Parse(Item.Address));
        Info.SignalRoomInfo = [this](ChatRoomInfoTask&, const Xmpp::Element& Answer) { OnRoomInfo(Answer); };
        Info.Start();
    }
}

void ChatSession::OnRoomInfo(const Xmpp::Element& Answer)
{
    const std::string* From = Answer.Attr("from");
    if (!From)
    {
        return;
    }
    const Xmpp::Element* Query = Answer.FirstChild(Xmpp::NsDiscoInfo, "query");
    const Xmpp::Element* Identity = Query ? Query->FirstChild(Xmpp::NsDiscoInfo, "identity") : nullptr;
    // Identity is also null when the query element is missing, so this one test makes the use of
    // Query below valid. An answer without a room name raises no event.
    if (!Identity || !Identity->HasAttr("name"))
    {
        return;
    }
    // Both numbers stay 0 when the answer carries no data form or lacks the field.
    int32 Description = 0;
    int32 Occupants = 0;
    if (const Xmpp::Element* Form = Query->FirstChild(Xmpp::NsData, "x"))
    {
        for (const Xmpp::Element* Field : Form->ChildrenNamed(Xmpp::NsData, "field"))
        {
            const Xmpp::Element* Value = Field->FirstChild(Xmpp::NsData, "value");
            if (!Value)
            {
                continue;
            }
            const std::string Var = Field->AttrOr("var");
            if (Var == "muc#roominfo_occupants")
            {
                // Only a leading number counts: "12 people" gives 12, and text that starts with a
                // letter gives 0.
                Occupants = LeadingNumber(Value->Text());
            }
            else if (Var == "muc#roominfo_description")
            {
                Description = LeadingNumber(Value->Text());
            }
        }
    }
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnRoomInfoResult(Utf8ToEngine(*From), Utf8ToEngine(Identity->AttrOr("name")), Description,
                                    Occupants);
    }
}
