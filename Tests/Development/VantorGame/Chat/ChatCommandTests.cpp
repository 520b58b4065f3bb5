// The command language on a logged-in session whose stream has no socket: what each line sends is read from
// the stream's own SEND lines, which the chat log shows at the Verbose level.
#include "ChatFixture.h"

#include <algorithm>

namespace
{
// Runs chat command lines against a logged-in session that has no socket and reads what goes out
// from the SEND lines of the log. SetUp builds the client by hand instead of connecting, moves the
// sign-on stanzas into SignOnSent and clears the record, so a test sees just its own traffic. Run
// executes a line and then pumps the client, because stanzas may wait in the queue until its tasks
// run, and Receive plays the server's side. Sent and SentHolds look at everything logged since the
// last Log.Clear(), so clear the log before a line whose output is checked.
class ChatCommandTest : public ChatTest
{
protected:
    void SetUp() override
    {
        ChatTest::SetUp();
        // Set before the stream opens, so that the sign-on stanzas are logged too. Without the
        // SEND lines Sent() would be empty, and the checks that a line sends nothing would pass
        // without proving it.
        CallNative(Chat, "LogLevel", 1);
        // The test thread's own event loop drives the client, so nothing moves until the test
        // calls Process(). Loop, pump and session are made in this order because each is built
        // from the one before.
        GChatClient->Thread = Xmpp::EventLoop::Current();
        GChatClient->Pump = std::make_unique<Xmpp::Client>(*GChatClient->Thread);
        GChatClient->Session = std::make_unique<ChatSession>(*GChatClient->Pump, "localhost");
        // No Open call runs here, so the flag is set by hand.
        GChatClient->bConnected = 1;
        GChatClient->Pump->OpenWithoutSocket(Xmpp::Jid("alice", "localhost", "Vantor"));
        // 3 is the logged-in state, the one that the fixture's Login() waits for. It is reached
        // here without any XML from a server.
        ASSERT_EQ(GChatClient->Session->State, 3);
        // The sign-on presence leaves when the tasks first run.
        GChatClient->Pump->Process();
        // Copied out before the clear below, since the log is the only record of what was sent.
        SignOnSent = Sent();
        Log.Clear();
        Chat->Events.clear();
    }

    std::vector<std::string> SignOnSent;

    // Runs one line and lets the tasks send what they queued.
    void Run(const std::string& Line)
    {
        CallNative(Chat, "ExecCommand", FString::FromUtf8(Line));
        GChatClient->Pump->Process();
    }

    // Feeds XML to the stream as if a server had sent it. It takes effect within the call:
    // EnterLobby checks bInRoom right after it, with no Process() between.
    void Receive(const std::string& Xml) { GChatClient->Pump->Receive(Xml.data(), Xml.size()); }

    void EnterLobby()
    {
        Run("join lobby");
        Receive("<presence from='lobby@game.localhost/alice'><x xmlns='http://jabber.org/protocol/muc#user'>"
                "<item affiliation='owner' role='moderator'/></x></presence>");
        ASSERT_EQ(GChatClient->Session->bInRoom, 1);
        Log.Clear();
        Chat->Events.clear();
    }

    // The stanzas sent since the log was last cleared.
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> Stanzas;
        for (const std::string& Line : LinesIn(NAME_VNTcpChat))
        {
            // Drops the five characters of the prefix, so "SEND <presence/>" is returned as
            // "<presence/>".
            if (Line.starts_with("SEND "))
            {
                Stanzas.push_back(Line.substr(5));
            }
        }
        return Stanzas;
    }

    // Whether one sent stanza holds all the fragments.
    bool SentHolds(const std::vector<std::string>& Fragments) const
    {
        // The fragments must all be in the same stanza, in any order; two that are spread over two
        // stanzas do not count. An empty list of fragments would match whatever stanza was sent,
        // so it cannot be used to ask for silence.
        const std::vector<std::string> Stanzas = Sent();
        return std::any_of(Stanzas.begin(), Stanzas.end(),
                           [&](const std::string& Stanza)
                           {
                               return std::all_of(Fragments.begin(), Fragments.end(),
                                                  [&](const std::string& Fragment)
                                                  { return Stanza.find(Fragment) != std::string::npos; });
                           });
    }
};

// One command line and what it must send. A line that sends two stanzas, as "presence" with a text
// does, needs a row for each, because the fragments of a row are looked for in a single stanza.
struct FLineCase
{
    const char* Line;
    // Fragments of one sent stanza; none when the line sends nothing at all.
    std::vector<std::string> Sends;
};
} // namespace

TEST_F(ChatCommandTest, SignOnSendsItsStanzasInOrderAndPingsAtOnce)
{
    // Stops the test here on a wrong count, before the fixed indexes below read past the end.
    ASSERT_EQ(SignOnSent.size(), 5u) << ::testing::PrintToString(SignOnSent);
    EXPECT_EQ(SignOnSent[0], "<presence/>");
    EXPECT_TRUE(SignOnSent[1].find("<query xmlns=\"jabber:iq:roster\"/>") != std::string::npos);
    EXPECT_TRUE(SignOnSent[2].find("<list name=\"block\"/>") != std::string::npos);
    EXPECT_TRUE(SignOnSent[3].starts_with("<presence><status>Online</status><priority>1</priority>"));
    // The ping is there after the single Process() of SetUp, so it does not wait for the first
    // ping period to pass.
    EXPECT_TRUE(SignOnSent[4].find("to=\"localhost\"") != std::string::npos);
    EXPECT_TRUE(SignOnSent[4].find("<ping xmlns=\"urn:xmpp:ping\"/>") != std::string::npos);
}

TEST_F(ChatCommandTest, EachCommandSendsWhatItsRowSays)
{
    // The rows share one session and run in order, so the show set by an early row still holds in
    // a later one. In "send" the text runs to the end of the line: "mes=a mes=b" sends "a mes=b".
    // In "presence" it stops at "stat=" and keeps the space before it: "mes=Away now stat=2" gives
    // "Away now ".
    const FLineCase Cases[] = {
        {"send bob@localhost mes=hi there", {"<message to=\"bob@localhost\"", "type=\"chat\"><body>hi there</body>"}},
        {"send bob@localhost mes=a mes=b", {"<body>a mes=b</body>"}},
        {"send bob@localhost mes=", {"<message to=\"bob@localhost\"", "type=\"chat\"><body></body></message>"}},
        {"send bob@localhost hello", {}},
        {"presence mes=Away now stat=2", {"<FN>Away now </FN>"}},
        {"presence mes=Away now stat=2", {"<presence><show>away</show><priority>1</priority>"}},
        {"presence stat=2 then mes=Later", {"<FN>Later</FN>"}},
        {"presence stat=2", {}},
        // A show out of range keeps the last one (away, from the lines above) and still sends both.
        {"presence mes=Back stat=7", {"<presence><show>away</show><priority>1</priority></presence>"}},
        {"presence mes=Back stat=7", {"<FN>Back </FN>"}},
        {"changeroster carol@localhost memo=Best friend group=",
         {"<item jid=\"carol@localhost\" name=\"Best friend \"/>"}},
        {"changeroster carol@localhost memo=Best", {}},
        {"removeroster", {}},
        {"invite bob@localhost lobby@game.localhost",
         {"<message id=", "to=\"lobby@game.localhost\"", "<invite to=\"bob@localhost\"/>"}},
        {"invite bob@localhost", {}},
        {"requestblocklist", {"<iq type=\"get\"", "<list name=\"block\"/>"}},
        {"addblock eve@localhost",
         {"<list name=\"block\"><item type=\"jid\" value=\"eve@localhost\" action=\"deny\" order=\"1\"/></list>"}},
        {"removeblock eve@localhost", {}},
        {"reqjidmessage bob@localhost", {"<iq type=\"get\" to=\"bob@localhost\"", "<vCard xmlns=\"vcard-temp\"/>"}},
        {"changerostergroup old=a new=b", {}},
        {"room",
         {"<iq type=\"get\" to=\"game.localhost\"", "<query xmlns=\"http://jabber.org/protocol/disco#items\"/>"}},
    };
    for (const FLineCase& Case : Cases)
    {
        // Cleared for each row, or a stanza of an earlier row could satisfy this one.
        Log.Clear();
        Chat->Events.clear();
        Run(Case.Line);
        // No fragments means that nothing may be sent, which SentHolds cannot express, so that
        // case checks for an empty list.
        if (!Case.Sends.empty())
        {
            EXPECT_TRUE(SentHolds(Case.Sends)) << Case.Line << "\n" << ::testing::PrintToString(Sent());
        }
        else
        {
            EXPECT_TRUE(Sent().empty()) << Case.Line << "\n" << ::testing::PrintToString(Sent());
        }
        // Each row starts with a known command. Even one that sends nothing for lack of an
        // argument is not reported through OnCommandErr, unlike the unknown lines tested below.
        EXPECT_TRUE(Chat->Events.empty()) << Case.Line;
    }
}

TEST_F(ChatCommandTest, AnInvalidSendAddressLogsItAndTheHelp)
{
    // The part after the @ is empty. The whole line is repeated in the log, and the help goes to a
    // different log category.
    Run("send bob@ mes=hi");
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "Invalid JID. JIDs should be in the form user@domain: send bob@ mes=hi"));
    EXPECT_TRUE(Log.Contains(NAME_LogBlue, "Available commands:\n  send [jid]\t\t   send message.\n"));
}

TEST_F(ChatCommandTest, OutsideARoomANonCommandIsAWrongCommand)
{
    // Command words are case-sensitive, so "Send" is not "send"; "switch" with two words names no
    // room; "hello" is no command at all.
    for (const char* Line : {"Send bob@localhost mes=hi", "switch a b", "hello"})
    {
        Log.Clear();
        Chat->Events.clear();
        Run(Line);
        EXPECT_TRUE(Sent().empty()) << Line;
        EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, std::string("wrong command: ") + Line)) << Line;
        // Compares the whole list, so the line must raise this one event and no other.
        EXPECT_EQ(Chat->Events, std::vector<std::string>{std::string("OnCommandErr ") + Line + "|"}) << Line;
    }
}

TEST_F(ChatCommandTest, InsideARoomANonCommandIsGroupText)
{
    EnterLobby();
    // The same kinds of line that are wrong commands outside a room. Here the whole line becomes
    // the body, the would-be command word included.
    for (const char* Line : {"Send bob@localhost mes=hi", "switch a b", "hello there"})
    {
        Log.Clear();
        Run(Line);
        EXPECT_TRUE(SentHolds(
            {"<message to=\"lobby@game.localhost\" type=\"groupchat\"", std::string("<body>") + Line + "</body>"}))
            << Line << "\n"
            << ::testing::PrintToString(Sent());
    }
    Log.Clear();
    // A blank line is the exception: it is not sent to the room and is reported with its three
    // spaces unchanged. The events were last cleared in EnterLobby, so this comparison also shows
    // that the group texts above raised none.
    Run("   ");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Chat->Events, std::vector<std::string>{"OnCommandErr    |"});
}

TEST_F(ChatCommandTest, QuitEndsTheLoggedInState)
{
    Run("quit");
    // The session object outlives "quit" and just goes to state 0. The next native is then stopped
    // by the guard, which logs and sends nothing.
    EXPECT_EQ(GChatClient->Session->State, 0);
    Log.Clear();
    CallNative(Chat, "RosterListReq");
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, NotConnected));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ChatCommandTest, ADisconnectAskedForByAnEventOfACommandWaitsForTheCommand)
{
    // The private room's name is raised before the join is sent: the session must outlive the event.
    Chat->React = [&](const std::string& Line)
    {
        if (Line.starts_with("OnRandomGroupName"))
        {
            CallNative(Chat, "Disconnect");
            // Disconnect has returned to the handler, but CreateMUC is still running further up
            // the stack and goes on to use the session.
            EXPECT_NE(GChatClient->Session, nullptr);
        }
    };
    CallNative(Chat, "CreateMUC");
    Chat->React = nullptr;
    // No Process() or tick comes first: the postponed disconnect must be carried out by the time
    // CreateMUC returns.
    EXPECT_EQ(GChatClient->Session, nullptr);
    EXPECT_EQ(GChatClient->bConnected, 0);
}

TEST_F(ChatCommandTest, ANativeThatReadsOneWordTakesTheFirstWordOfItsArgumentAndNothingElse)
{
    // The room named by the first word only; the rest of the name is no other argument.
    CallNative(Chat, "JoinMUC", FString(u"  lobby two"));
    GChatClient->Pump->Process();
    EXPECT_TRUE(SentHolds({"<presence to=\"lobby@game.localhost/alice\">"})) << ::testing::PrintToString(Sent());
    Log.Clear();
    // A JID with a second word does not push the room aside.
    CallNative(Chat, "Invite", FString(u"bob@localhost extra"), FString(u"lobby@game.localhost"));
    // Checked without a Process(), unlike the join above: the invitation must be logged as sent by
    // the time the native returns.
    EXPECT_TRUE(SentHolds({"to=\"lobby@game.localhost\"", "<invite to=\"bob@localhost\"/>"}))
        << ::testing::PrintToString(Sent());
    Log.Clear();
    CallNative(Chat, "SendMessage", FString(u" bob@localhost extra"), FString(u"hi"));
    EXPECT_TRUE(SentHolds({"<message to=\"bob@localhost\"", "<body>hi</body>"})) << ::testing::PrintToString(Sent());
    // Two words are no room to switch to: outside a room the line is a wrong command, inside one group text.
    CallNative(Chat, "SwitchGroup", FString(u"lobby two"));
    // The join has been sent but the room has not answered yet, so this still counts as outside a
    // room.
    EXPECT_TRUE(Chat->HasHeard("OnCommandErr switch lobby two|"));
    Receive("<presence from='lobby@game.localhost/alice'><x xmlns='http://jabber.org/protocol/muc#user'>"
            "<item affiliation='owner' role='moderator'/></x></presence>");
    Log.Clear();
    CallNative(Chat, "SwitchGroup", FString(u"lobby two"));
    GChatClient->Pump->Process();
    EXPECT_TRUE(SentHolds({"<message to=\"lobby@game.localhost\" type=\"groupchat\"", "<body>switch lobby two</body>"}))
        << ::testing::PrintToString(Sent());
    // The line went out as text and must not have switched rooms on the way.
    EXPECT_EQ(GChatClient->Session->CurrentRoom.Str(), "lobby@game.localhost");
}
