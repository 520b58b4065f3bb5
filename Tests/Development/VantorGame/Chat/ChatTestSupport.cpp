/*
 * Turns each chat event into one line of text and gives tests the means to drive a chat and wait
 * for a result. The event handlers format their arguments and pass the line to Heard, which stores
 * it and then runs the test's reaction. MakeReachable ties a chat to one engine and sessions
 * object shared by the whole process, and MakeUnreachable undoes it. FOtherPlayer keeps a second
 * connection with its own event loop, which moves only while TickChatUntil pumps it, so a test
 * that waits on that player must pass it in Others.
 */
#include "ChatTestSupport.h"

#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/VantorGame/Src/Network/UVNNetSessions.h"
#include "Platform/Script/Natives.h"

#include <fmt/printf.h>
#include <gtest/gtest.h>

namespace
{
std::string Text(const FString& Value)
{
    return Value.ToUtf8();
}

// Gives "[a,b]" for two values and "[]" for none. Values are not escaped, so one that holds a
// comma reads like two.
std::string Join(const TArray<FString>& Values)
{
    std::string Joined = "[";
    for (int32 Index = 0; Index < Values.Num(); ++Index)
    {
        Joined += (Index ? "," : "") + Text(Values[Index]);
    }
    return Joined + "]";
}
} // namespace

// The line is stored before React runs, so a reaction can already find it with Find. A reaction
// that raises another event re-enters here, and that event's line lands after this one.
void UChatScriptRecorder::Heard(const std::string& Line)
{
    Events.push_back(Line);
    if (React)
    {
        // Calling a copy keeps the callable alive even if the reaction assigns or clears React
        // while it runs.
        const auto Reaction = React;
        Reaction(Line);
    }
}

// The handlers' lines begin with an event name and are never empty, so an empty result from Find
// can only mean no match.
bool UChatScriptRecorder::HasHeard(const std::string& Prefix) const
{
    return !Find(Prefix).empty();
}

std::string UChatScriptRecorder::Find(const std::string& Prefix) const
{
    for (const std::string& Line : Events)
    {
        // Searching backwards from position 0 can match only at the start of the line. "OnContact"
        // would match both OnContactChanged and OnContactsAdded, so a prefix needs enough of the
        // name to single out one event.
        if (Line.rfind(Prefix, 0) == 0)
        {
            return Line;
        }
    }
    return {};
}

void UChatScriptRecorder::Resolved(const FLinkAddress& Address)
{
    // The address is padded to eight hex digits: value 0x7f000001 with port 5222 gives "Resolved
    // 7f000001 5222".
    Heard(fmt::sprintf("Resolved %08x %d", static_cast<uint32>(Address.Address), Address.Port));
}
void UChatScriptRecorder::OnChangeState(int32 State)
{
    Heard("OnChangeState " + std::to_string(State));
}
void UChatScriptRecorder::OnCommandErr(const FString& Command, const FString& Unused)
{
    Heard("OnCommandErr " + Text(Command) + "|" + Text(Unused));
}
void UChatScriptRecorder::OnRecvMessage(const FString& Resource, const FString& Node, const FString& Domain,
                                        const FString& Body)
{
    Heard("OnRecvMessage " + Text(Resource) + "|" + Text(Node) + "|" + Text(Domain) + "|" + Text(Body));
}
void UChatScriptRecorder::OnRecvGroupMessage(const FString& Nick, const FString& Room, const FString& Domain,
                                             const FString& Body)
{
    Heard("OnRecvGroupMessage " + Text(Nick) + "|" + Text(Room) + "|" + Text(Domain) + "|" + Text(Body));
}
void UChatScriptRecorder::OnRecvAdminMessage(const FString& Resource, const FString& Body)
{
    Heard("OnRecvAdminMessage " + Text(Resource) + "|" + Text(Body));
}
void UChatScriptRecorder::OnRecvInvite(const FString& Inviter, const FString& Room)
{
    Heard("OnRecvInvite " + Text(Inviter) + "|" + Text(Room));
}
void UChatScriptRecorder::OnMessageChanged(const FString& Jid, const FString& FullName)
{
    Heard("OnMessageChanged " + Text(Jid) + "|" + Text(FullName));
}
void UChatScriptRecorder::OnRecvRequestBlockList(const TArray<FString>& Blocked)
{
    Heard("OnRecvRequestBlockList " + Join(Blocked));
}
void UChatScriptRecorder::OnSubscriptionRequest(const FString& Jid, int32 Kind)
{
    Heard("OnSubscriptionRequest " + Text(Jid) + "|" + std::to_string(Kind));
}
void UChatScriptRecorder::OnSubscriptionError(const FString& Jid, const FString& Stanza)
{
    Heard("OnSubscriptionError " + Text(Jid) + "|" + Text(Stanza));
}
void UChatScriptRecorder::OnRosterError(const FString& Stanza)
{
    Heard("OnRosterError " + Text(Stanza));
}
void UChatScriptRecorder::OnIncomingPresenceChanged(const FString& Jid, int32 Available, int32 Show,
                                                    const FString& Status, int32 Connection, const FString& Nick)
{
    // fmt::sprintf takes std::string for %s, which the C printf family does not, so the results of
    // Text go in without c_str().
    Heard(fmt::sprintf("OnIncomingPresenceChanged %s|%d|%d|%s|%d|%s", Text(Jid), Available, Show, Text(Status),
                       Connection, Text(Nick)));
}
void UChatScriptRecorder::OnContactChanged(const FString& Jid, int32 RosterIndex)
{
    Heard("OnContactChanged " + Text(Jid) + "|" + std::to_string(RosterIndex));
}
void UChatScriptRecorder::OnContactsAdded(int32 First, int32 Count)
{
    Heard("OnContactsAdded " + std::to_string(First) + "|" + std::to_string(Count));
}
void UChatScriptRecorder::OnContactRemoved(const FString& Jid, int32 RosterIndex)
{
    Heard("OnContactRemoved " + Text(Jid) + "|" + std::to_string(RosterIndex));
}
void UChatScriptRecorder::OnRandomGroupName(const FString& RoomJid)
{
    Heard("OnRandomGroupName " + Text(RoomJid));
}
void UChatScriptRecorder::OnRoomListResult(const TArray<FString>& Jids, const TArray<FString>& Names)
{
    Heard("OnRoomListResult " + Join(Jids) + "|" + Join(Names));
}
void UChatScriptRecorder::OnRoomInfoResult(const FString& RoomJid, const FString& RoomName, int32 Description,
                                           int32 Occupants)
{
    Heard(fmt::sprintf("OnRoomInfoResult %s|%s|%d|%d", Text(RoomJid), Text(RoomName), Description, Occupants));
}
void UChatScriptRecorder::OnJoinMUC(const FString& Room, const FString& Domain, const TArray<FString>& Members,
                                    const TArray<FString>& Shows)
{
    Heard("OnJoinMUC " + Text(Room) + "|" + Text(Domain) + "|" + Join(Members) + "|" + Join(Shows));
}
void UChatScriptRecorder::OnMUCUpdate(const FString& Room, const FString& Domain, const FString& Nick,
                                      const FString& Show, int32 Change)
{
    Heard(fmt::sprintf("OnMUCUpdate %s|%s|%s|%s|%d", Text(Room), Text(Domain), Text(Nick), Text(Show), Change));
}
void UChatScriptRecorder::OnLeftMUC(const FString& RoomJid, int32 Code)
{
    Heard("OnLeftMUC " + Text(RoomJid) + "|" + std::to_string(Code));
}

// Names each event handler the class declares, including the three with inline bodies in the
// header. Heard, HasHeard and Find are helpers for tests and stay out. A new event needs its
// declaration, its body and an entry here.
SCRIPT_HANDLERS(UChatScriptRecorder, HANDLE(OnEstablished), HANDLE(Resolved), HANDLE(ResolveFailed),
                HANDLE(OnChangeState), HANDLE(OnLogin), HANDLE(OnCommandErr), HANDLE(OnRecvMessage),
                HANDLE(OnRecvGroupMessage), HANDLE(OnRecvAdminMessage), HANDLE(OnRecvInvite), HANDLE(OnMessageChanged),
                HANDLE(OnRecvRequestBlockList), HANDLE(OnSubscriptionRequest), HANDLE(OnSubscriptionError),
                HANDLE(OnRosterError), HANDLE(OnIncomingPresenceChanged), HANDLE(OnContactChanged),
                HANDLE(OnContactsAdded), HANDLE(OnContactRemoved), HANDLE(OnRandomGroupName), HANDLE(OnRoomListResult),
                HANDLE(OnRoomInfoResult), HANDLE(OnJoinMUC), HANDLE(OnMUCUpdate), HANDLE(OnLeftMUC))

void MakeReachable(UUVNXmppChat* Chat)
{
    // The initialiser runs on the first call only. It replaces GEngine then, and later calls reuse
    // the same sessions object.
    static UUVNNetSessions* Sessions = []
    {
        UGameEngine* Engine = ConstructObject<UGameEngine>();
        GEngine = Engine;
        Engine->NetSessions = ConstructObject<UUVNNetSessions>(Engine);
        return static_cast<UUVNNetSessions*>(Engine->NetSessions);
    }();
    // Both directions are linked. The sessions object holds one chat, so a second call with
    // another chat displaces the first there, while the first still points at the sessions.
    Sessions->XmppChat = Chat;
    Chat->NetSessions = Sessions;
}

void MakeUnreachable(UUVNXmppChat* Chat)
{
    // The shared slot is cleared only if it still holds this chat; otherwise a chat displaced
    // earlier would cut off its successor.
    if (Chat->NetSessions && Chat->NetSessions->XmppChat == Chat)
    {
        Chat->NetSessions->XmppChat = nullptr;
    }
    Chat->NetSessions = nullptr;
}

FOtherPlayer::FOtherPlayer(const std::string& User, const std::string& Password, const FChatServer& Server)
{
    Xmpp::Settings Config;
    Config.User = User;
    Config.Password = Password;
    Config.Domain = "localhost";
    Config.Resource = "Other";
    Config.ServerHost = "localhost";
    Config.ServerPort = Server.Port;
    Config.CaFile = Server.CaFile;
    // The handler is added before connecting, so stanzas are recorded from the very start of the
    // session.
    Stream.AddHandler(this, Xmpp::HandlerLevel::All);
    Stream.Connect(Config);
}

FOtherPlayer::~FOtherPlayer()
{
    // Received is declared after Stream and so is destroyed before it. Detaching here, while the
    // members are still whole, keeps a late callback from writing to a dead vector.
    Stream.RemoveHandler(this);
    Stream.CancelIqs(this);
}

void FOtherPlayer::HandleIqResult(const Xmpp::Element* Answer)
{
    // A null answer adds nothing, so a test waiting for its text runs until the deadline.
    if (Answer)
    {
        Received.push_back(Answer->Str());
    }
}

bool FOtherPlayer::HandleStanza(const Xmpp::Element& Stanza)
{
    // Stores the stanza as Str() writes it, so fragments given to HasReceived must match that form
    // rather than the text the sender typed.
    Received.push_back(Stanza.Str());
    return false;
}

// Returns false without sending when the text does not yield a complete stanza. Otherwise the
// result is that of the stream's own send call.
bool FOtherPlayer::Send(const std::string& Xml)
{
    // Parsed through a throwaway stream so the test writes stanzas as text.
    struct FOne : Xmpp::StreamParser::Listener
    {
        std::unique_ptr<Xmpp::Element> Stanza;
        void OnStreamStart(const Xmpp::Element&) override {}
        // A later stanza replaces an earlier one, so of several in one text only the last is sent.
        void OnStanza(std::unique_ptr<Xmpp::Element> Parsed) override { Stanza = std::move(Parsed); }
        void OnStreamEnd() override {}
        void OnXmlError(const std::string&) override {}
    } One;
    Xmpp::StreamParser Parser(One);
    // The stream tag puts unprefixed elements into the jabber:client namespace, which the iq check
    // below depends on. It is left open because the parser reports each stanza as soon as that
    // stanza ends.
    const std::string Document = "<stream xmlns='jabber:client'>" + Xml;
    Parser.Feed(Document.data(), Document.size());
    if (!One.Stanza)
    {
        return false;
    }
    const std::string Type = One.Stanza->AttrOr("type");
    // Only get and set requests expect an answer, so they register this player as the handler for
    // it. An iq of type "result" goes out like a message or presence.
    if (One.Stanza->Is(Xmpp::NsClient, "iq") && (Type == "get" || Type == "set"))
    {
        return Stream.SendIq(std::move(*One.Stanza), this);
    }
    return Stream.Send(*One.Stanza);
}

bool FOtherPlayer::HasReceived(const std::string& Fragment) const
{
    for (const std::string& Stanza : Received)
    {
        if (Stanza.find(Fragment) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Done is tested before the first tick, so a condition that already holds returns at once. The
// deadline is checked only between rounds, so a slow frame can overrun it.
bool TickChatUntil(const std::function<bool()>& Done, const std::vector<FOtherPlayer*>& Others, double Seconds)
{
    const double Deadline = Xmpp::Client::Now() + Seconds;
    while (!Done())
    {
        if (Xmpp::Client::Now() > Deadline)
        {
            // Asks once more, since the condition may have come true after the loop's last test.
            return Done();
        }
        for (FOtherPlayer* Other : Others)
        {
            Other->Loop.ProcessMessages(0);
        }
        TickFrame();
    }
    return true;
}
