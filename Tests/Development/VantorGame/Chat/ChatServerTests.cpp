// The chat against the real server: login, friends, messages, rooms, discovery, the block list and vCards.
#include "ChatFixture.h"

#include "Development/Src/VantorGame/Src/Chat/ChatRoster.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/Random.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/printf.h>

namespace
{
// Every test shares one server, so rosters, cards and block lists stored there outlive the test
// that made them. That is why tests that add a contact remove it before they end: later waits look
// for exactly one contact on the roster.
class ChatServerTest : public ChatTest
{
protected:
    static void SetUpTestSuite()
    {
        // LoginPair builds the other player's password as the name plus "pw", so accounts used in
        // that role must follow this pattern. jimin, whose password is Hangul, can therefore only
        // be the chat's own side there.
        Server = new FChatServer({{"alice", "alicepw"},
                                  {"bob", "bobpw"},
                                  {"carol", "carolpw"},
                                  {"dave", "davepw"},
                                  {"erin", "erinpw"},
                                  {"frank", "frankpw"},
                                  {"jimin", KoreanPassword},
                                  {"minho", "minhopw"}});
    }
    static void TearDownTestSuite()
    {
        // Runs once, after the suite's last test; the pointer is cleared so that nothing reaches
        // the deleted server through it.
        delete Server;
        Server = nullptr;
    }
    void SetUp() override
    {
        ChatTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a server that is not
        // running shows up as this one message and not as a row of failed waits.
        ASSERT_TRUE(Server->IsRunning()) << "ejabberd did not start";
        // The certificate path is set before a test can call Login. The command line outlives the
        // test, so TearDown empties it again.
        FCommandLine::Set(FString::FromUtf8("ChatCAFile=" + Server->CaFile));
        // The stream's own lines too, to see a failure's cause.
        CallNative(Chat, "LogLevel", 1);
    }
    void TearDown() override
    {
        ChatTest::TearDown();
        FCommandLine::Set(FString());
    }

    // Logs the chat in as alice, and bob as the other player.
    void LoginBoth(std::unique_ptr<FOtherPlayer>& Bob) { LoginPair("alice", "alicepw", "bob", Bob); }

    // Logs the chat in as User, and Other (password: its name and "pw") as the other player, available.
    void LoginPair(const std::string& User, const std::string& Password, const std::string& Other,
                   std::unique_ptr<FOtherPlayer>& Player)
    {
        // The ASSERT macros return without a value, which is why this helper is void and hands the
        // other player back through a reference.
        ASSERT_EQ(Login(User, Password, Server->Port), 1);
        ASSERT_TRUE(Chat->HasHeard("OnChangeState 3")) << ::testing::PrintToString(Chat->Events);
        Player = std::make_unique<FOtherPlayer>(Other, Other + "pw", *Server);
        // Nothing may be sent before the other player's stream is open, so its presence waits for
        // this.
        ASSERT_TRUE(TickChatUntil([&] { return Player->Stream.GetState() == Xmpp::State::Open; }, {Player.get()}));
        Player->Send("<presence/>");
        // The server echoes the presence once it has taken it; before then a message to the bare address
        // finds no available resource.
        const std::string Echo = "from=\"" + Other + "@localhost/Other\"";
        // Both conditions must hold for one and the same stanza. For bob it has to begin with
        // "<presence" and contain from="bob@localhost/Other", so an iq that merely mentions the
        // address does not end the wait.
        const auto OwnPresenceEchoed = [&]
        {
            return std::any_of(Player->Received.begin(), Player->Received.end(),
                               [&](const std::string& Stanza)
                               { return Stanza.starts_with("<presence") && Stanza.find(Echo) != std::string::npos; });
        };
        ASSERT_TRUE(TickChatUntil(OwnPresenceEchoed, {Player.get()}));
    }

    // Makes Other a friend of the chat's player with the memo and the group, both subscribed.
    void BecomeFriends(FOtherPlayer& Other, const std::string& OtherJid, const FString& Memo, const FString& Group)
    {
        // The handshake runs in a fixed order: the chat asks to subscribe, the other player
        // approves and asks in return, the chat approves that. The chat's player must start with
        // an empty roster, because the last wait demands exactly one contact.
        CallNative(Chat, "ChangeRoster", FString::FromUtf8(OtherJid), Memo, Group);
        ASSERT_TRUE(TickChatUntil([&] { return Other.HasReceived("type=\"subscribe\""); }, {&Other}));
        Other.Send("<presence to='" + Account() + "' type='subscribed'/>");
        Other.Send("<presence to='" + Account() + "' type='subscribe'/>");
        // The request has to be raised in the chat before the next call can answer it.
        ASSERT_TRUE(
            TickChatUntil([&] { return Chat->HasHeard("OnSubscriptionRequest " + OtherJid + "|0"); }, {&Other}));
        CallNative(Chat, "SendAddRosterAns", FString::FromUtf8(OtherJid), true);
        // The server reports the new subscription some time after the answer, so the roster is
        // read afresh on each check. The count is tested first, which keeps index 0 from being
        // read while the list is empty. The value 5 is what the list shows once both directions
        // are approved.
        ASSERT_TRUE(TickChatUntil([&] { return Roster().Subscriptions.Num() == 1 && Roster().Subscriptions[0] == 5; },
                                  {&Other}));
    }

    // The roster as script reads it.
    struct FRosterList
    {
        // The arrays run in parallel: the same index in each of them describes the same contact,
        // so Jids[0], Groups[0] and Shows[0] belong together.
        TArray<FString> Jids, Names, Groups, Messages, Memos;
        TArray<int32> Shows, Subscriptions;
    };
    const FRosterList& Roster()
    {
        // Each read starts from empty arrays, so nothing of an earlier read can be left in the
        // result. The returned reference points to the one member that the next call overwrites;
        // copy what must survive another Roster().
        RosterList = FRosterList();
        CallNative(Chat, "GetRosterList", RosterList.Jids, RosterList.Names, RosterList.Groups, RosterList.Shows,
                   RosterList.Messages, RosterList.Memos, RosterList.Subscriptions);
        return RosterList;
    }

    // The chat player's bare address.
    std::string Account() const { return GChatClient->User + "@localhost"; }

    // The other player enters Room (a room address with the nick) and waits for its own occupant presence;
    // a room it creates is made an instant room with the server's defaults.
    static void EnterRoom(FOtherPlayer& Other, const std::string& Occupant)
    {
        Other.Send("<presence to='" + Occupant + "'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
        const std::string Own = "from=\"" + Occupant + "\"";
        // In the multi-user chat protocol, status 110 marks the occupant's own presence, and 201
        // comes in that same presence when entering has created the room. The check for 201 below
        // therefore needs no wait of its own.
        ASSERT_TRUE(
            TickChatUntil([&] { return Other.HasReceived(Own) && Other.HasReceived("code=\"110\""); }, {&Other}));
        if (Other.HasReceived("code=\"201\""))
        {
            const std::string Room = Occupant.substr(0, Occupant.find('/'));
            Other.Send("<iq type='set' id='instant' to='" + Room +
                       "'><query xmlns='http://jabber.org/protocol/muc#owner'><x xmlns='jabber:x:data' "
                       "type='submit'/></query></iq>");
            // By the protocol a new room stays locked to others until its owner has configured it.
            // Waiting for the answer lets the chat join as soon as this helper returns.
            ASSERT_TRUE(TickChatUntil([&] { return Other.HasReceived("id=\"instant\""); }, {&Other}));
        }
    }

    // Dereferences the client's session without a check, so it may be called only after a Login.
    ChatSession& Session() { return *GChatClient->Session; }

    static FChatServer* Server;
    static constexpr const char* KoreanPassword = "비밀번호";
    FRosterList RosterList;
};
FChatServer* ChatServerTest::Server = nullptr;
} // namespace

TEST_F(ChatServerTest, ALoginRaisesTheStatesInOrderAndSignsOn)
{
    // The two spaces after the name are deliberate: the user and the address checked below must
    // come out without them.
    ASSERT_EQ(Login("alice  ", "alicepw", Server->Port), 1);
    // The whole list is compared, so an extra, a missing or a swapped event fails the test, and
    // not only the absence of one of these.
    const std::vector<std::string> Expected{"OnEstablished", "OnChangeState 1", "OnChangeState 2", "OnLogin",
                                            "OnChangeState 3"};
    EXPECT_EQ(Chat->Events, Expected);
    EXPECT_EQ(GChatClient->User, "alice");
    EXPECT_EQ(GChatClient->Resource, "Vantor");
    EXPECT_EQ(GChatClient->Pump->GetJid().Str(), "alice@localhost/Vantor");
    EXPECT_EQ(Session().ConferenceDomain, "game.localhost");
    for (const char* Line :
         {"VantorJabber connecting.....", "VantorJabber connecting", "connecting...", "logging in...", "logged in..."})
    {
        EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, Line)) << Line;
    }
    EXPECT_TRUE(Log.Contains(NAME_LogBlue, "Available commands:\n  send [jid]\t\t   send message.\n"));
    // The roster and block list answers arrive after sign-on.
    EXPECT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvRequestBlockList"); }));
}

TEST_F(ChatServerTest, AWrongPasswordEndsInStateFourWithoutRetrying)
{
    Login("alice", "wrong", Server->Port);
    EXPECT_EQ(Chat->Events.back(), "OnChangeState 4");
    EXPECT_TRUE(
        Log.Contains(NAME_VNTcpChat, "logged out... User is not authorized (Check your username and password)"));
    // Thirty more frames give a retry time to show itself; any event it raised would take the
    // place of state 4 at the end of the list.
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        TickFrame();
    }
    EXPECT_EQ(Chat->Events.back(), "OnChangeState 4");
}

TEST_F(ChatServerTest, TheSecondOpenLogsInAgainToTheStoredHostAndPort)
{
    Login("alice", "alicepw", Server->Port);
    // Without this the wait below would be met at once by the first login's own "OnChangeState 3".
    Chat->Events.clear();
    // The empty host and the port 0 ask for the stored values, which the first login left behind;
    // the checks at the end read them back.
    CallNative<int32>(Chat, "Open", FString(), 0, FString(u"alice"), FString(u"alicepw"), FString());
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnChangeState 3"); }));
    EXPECT_EQ(GChatClient->Port, Server->Port);
    EXPECT_EQ(GChatClient->Host, "localhost");
}

TEST_F(ChatServerTest, TwoPlayersBecomeFriendsAndSeeEachOther)
{
    std::unique_ptr<FOtherPlayer> Bob;
    LoginBoth(Bob);
    // The handshake is spelled out here, and not left to BecomeFriends, because this test also
    // checks the events raised along the way.
    CallNative(Chat, "ChangeRoster", FString(u"bob@localhost"), FString(u"Bobby"), FString(u"Friends"));
    ASSERT_TRUE(TickChatUntil([&] { return Bob->HasReceived("type=\"subscribe\""); }, {Bob.get()}));
    Bob->Send("<presence to='alice@localhost' type='subscribed'/>");
    Bob->Send("<presence to='alice@localhost' type='subscribe'/>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnSubscriptionRequest bob@localhost|0"); }, {Bob.get()}));
    CallNative(Chat, "SendAddRosterAns", FString(u"bob@localhost"), true);
    // Bob's presence reaches alice only through the approved subscription, so this event also
    // shows that his approval took effect.
    ASSERT_TRUE(
        TickChatUntil([&] { return Chat->HasHeard("OnIncomingPresenceChanged bob@localhost/Other"); }, {Bob.get()}));
    EXPECT_TRUE(Chat->HasHeard("OnContactsAdded 0|1"));

    TArray<FString> Jids, Names, Groups, Messages, Memos;
    TArray<int32> Shows, Subscriptions;
    // The presence event and the roster's final subscription arrive separately, so the roster is
    // polled until it has settled. The arrays live outside the lambda and are emptied before each
    // read, so that a check sees one reading only.
    ASSERT_TRUE(TickChatUntil(
        [&]
        {
            Jids.Empty();
            Names.Empty();
            Groups.Empty();
            Messages.Empty();
            Memos.Empty();
            Shows.Empty();
            Subscriptions.Empty();
            CallNative(Chat, "GetRosterList", Jids, Names, Groups, Shows, Messages, Memos, Subscriptions);
            return Subscriptions.Num() == 1 && Subscriptions[0] == 5;
        },
        {Bob.get()}));
    EXPECT_EQ(Jids[0], u"bob@localhost");
    // The name is the part of the address before the "@", while the "Bobby" given to ChangeRoster
    // is found in the memo.
    EXPECT_EQ(Names[0], u"bob");
    EXPECT_EQ(Groups[0], u"Friends");
    // The memo keeps the space that stood before "group=".
    EXPECT_EQ(Memos[0], u"Bobby ");
    // Bob has sent a plain presence with no show element, which reads as 1. An away presence reads
    // as 2 and an offline contact as 0, as the roster handler test checks.
    EXPECT_EQ(Shows[0], 1);

    CallNative(Chat, "SendMessage", FString(u"bob@localhost"), FString(u"hello bob"));
    ASSERT_TRUE(TickChatUntil([&] { return Bob->HasReceived("<body>hello bob</body>"); }, {Bob.get()}));
    Bob->Send("<message to='alice@localhost/Vantor' type='chat'><body>hi alice</body></message>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvMessage"); }, {Bob.get()}));
    // The sender's address is split, with the resource first: bob@localhost/Other gives Other, bob
    // and localhost, followed by the text.
    EXPECT_EQ(Chat->Find("OnRecvMessage"), "OnRecvMessage Other|bob|localhost|hi alice");

    // This also leaves alice's stored roster empty for the other tests that log her in and wait
    // for a single contact.
    CallNative(Chat, "RemoveRoster", FString(u"bob@localhost"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnContactRemoved bob@localhost|0"); }, {Bob.get()}));
}

TEST_F(ChatServerTest, TalkInARoomWhereScriptTextIsOnlyEverText)
{
    std::unique_ptr<FOtherPlayer> Bob;
    LoginBoth(Bob);
    CallNative(Chat, "JoinMUC", FString(u"lobby"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC"); }, {Bob.get()}));
    // The bare name "lobby" was completed with the conference domain, and alice entered under her
    // user name. The two bracketed lists run in parallel: occupants, then their states.
    EXPECT_EQ(Chat->Find("OnJoinMUC"), "OnJoinMUC lobby|game.localhost|[alice]|[Available]");
    Log.Clear();
    CallNative(Chat, "JoinMUC", FString(u"lobby"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "This MUC already exists."));

    Bob->Send("<presence to='lobby@game.localhost/bob'/>");
    // The last field tells the direction: 0 here for an arrival, 1 further down when bob leaves.
    ASSERT_TRUE(
        TickChatUntil([&] { return Chat->HasHeard("OnMUCUpdate lobby|game.localhost|bob|Available|0"); }, {Bob.get()}));

    // Text that reads like a command, or holds a command's keys, is sent as it is.
    for (const char* Text : {"quit", "removeroster bob@localhost", "leave lobby", "send bob@localhost mes=x"})
    {
        // Run as commands, these lines would log out, drop the friend, leave the room or send a
        // private message. Bob has to receive each one word for word as group text.
        CallNative(Chat, "SendGroupMessage", FString::FromUtf8(Text));
        ASSERT_TRUE(
            TickChatUntil([&] { return Bob->HasReceived(std::string("<body>") + Text + "</body>"); }, {Bob.get()}))
            << Text;
    }
    // Still logged in and still in one room: neither "quit" nor "leave lobby" was carried out.
    EXPECT_EQ(Session().State, 3);
    EXPECT_EQ(Session().Rooms.size(), 1u);
    // A room sends each group message back to its sender too. Alice's own lines return this way
    // and must not be raised as messages from another player.
    EXPECT_FALSE(Chat->HasHeard("OnRecvGroupMessage alice"));

    Bob->Send("<message to='lobby@game.localhost' type='groupchat'><body>hi all</body></message>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvGroupMessage"); }, {Bob.get()}));
    EXPECT_EQ(Chat->Find("OnRecvGroupMessage"), "OnRecvGroupMessage bob|lobby|game.localhost|hi all");

    // A room without a title has an identity without a name: it is listed, and its information raises nothing.
    CallNative(Chat, "RoomListReq");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRoomListResult"); }, {Bob.get()}));
    // The number in the title counts the occupants, here alice and bob.
    EXPECT_EQ(Chat->Find("OnRoomListResult"), "OnRoomListResult [lobby@game.localhost]|[lobby (2)]");

    Bob->Send("<presence to='lobby@game.localhost/bob' type='unavailable'/>");
    ASSERT_TRUE(
        TickChatUntil([&] { return Chat->HasHeard("OnMUCUpdate lobby|game.localhost|bob|Offline|1"); }, {Bob.get()}));
    Log.Clear();
    CallNative(Chat, "LeaveMUC", FString(u"lobby@game.localhost"));
    // The room's record goes only once the server has confirmed the leave, so this needs a wait
    // and not a direct check.
    ASSERT_TRUE(TickChatUntil([&] { return Session().Rooms.empty(); }, {Bob.get()}));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "Leaved \"lobby@game.localhost\""));
    EXPECT_EQ(Session().bInRoom, 0);
    Log.Clear();
    // With no room to send to, the same call reports the text as a wrong command, in the log and
    // as an event.
    CallNative(Chat, "SendGroupMessage", FString(u"anyone?"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "wrong command: anyone?"));
    EXPECT_TRUE(Chat->HasHeard("OnCommandErr anyone?|"));
}

TEST_F(ChatServerTest, APrivateRoomGetsARandomName)
{
    Login("alice", "alicepw", Server->Port);
    // Eight draws of the engine's generator, four hex digits each.
    constexpr uint32 Seed = 4711;
    // Seeding, drawing and then seeding again with the same value makes CreateMUC draw the very
    // numbers that were just recorded. Any other use of the generator between the second seeding
    // and the call would shift the sequence and fail the test.
    appSRand(Seed);
    std::string Digits;
    for (int Draw = 0; Draw < 8; ++Draw)
    {
        // Padding with zeros keeps each draw at four digits, so eight draws give exactly 32. A
        // draw of 0x2f, for example, contributes "002f".
        Digits += fmt::sprintf("%04x", appRand());
    }
    appSRand(Seed);
    CallNative(Chat, "CreateMUC");
    const std::string Named = Chat->Find("OnRandomGroupName");
    ASSERT_FALSE(Named.empty());
    const std::string Jid = Named.substr(std::string("OnRandomGroupName ").size());
    // The 32 digits are cut into groups of 8, 4, 4, 4 and 12, starting at offsets 0, 8, 12, 16 and
    // 20. With the four dashes that makes the 36 characters counted in the next check.
    EXPECT_EQ(Jid, "private-chat-" + Digits.substr(0, 8) + "-" + Digits.substr(8, 4) + "-" + Digits.substr(12, 4) +
                       "-" + Digits.substr(16, 4) + "-" + Digits.substr(20, 12) + "@game.localhost");
    EXPECT_EQ(Jid.size(), std::string("private-chat-").size() + 36 + std::string("@game.localhost").size());
    EXPECT_EQ(Jid.substr(0, 13), "private-chat-");
    // These are the dash positions within the 36 characters; "private-chat-" in front shifts them
    // by 13, so the first dash stands at index 21 of the address.
    for (const std::size_t Dash : {8u, 13u, 18u, 23u})
    {
        EXPECT_EQ(Jid[13 + Dash], '-') << Jid;
    }
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC private-chat-"); }));
}

TEST_F(ChatServerTest, KeysInsideArgumentsStayInTheirArgument)
{
    Login("alice", "alicepw", Server->Port);
    // The memo contains what reads as the key of another argument. The contact must still land in
    // "Friends", with "group=Enemies" left as plain memo text.
    CallNative(Chat, "ChangeRoster", FString(u"carol@localhost"), FString(u"memo group=Enemies"), FString(u"Friends"));
    TArray<FString> Jids, Names, Groups, Messages, Memos;
    TArray<int32> Shows, Subscriptions;
    ASSERT_TRUE(TickChatUntil(
        [&]
        {
            Jids.Empty();
            Groups.Empty();
            Memos.Empty();
            CallNative(Chat, "GetRosterList", Jids, Names, Groups, Shows, Messages, Memos, Subscriptions);
            // Alice's roster is empty before this, so a count of one means that carol has arrived
            // and index 0 may be read.
            return Jids.Num() == 1;
        }));
    EXPECT_EQ(Groups[0], u"Friends");
    EXPECT_EQ(Memos[0], u"memo group=Enemies ");
    CallNative(Chat, "RemoveRoster", FString(u"carol@localhost"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnContactRemoved carol@localhost"); }));
}

TEST_F(ChatServerTest, TheBlockListIsStoredOnTheServer)
{
    Login("dave", "davepw", Server->Port);
    // The login itself asks for the block list. Waiting for that answer first means the changes
    // below start from a list that is known.
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvRequestBlockList"); }));
    CallNative(Chat, "AddBlock", FString(u"carol@localhost"));
    CallNative(Chat, "RequestBlockList");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvRequestBlockList [carol@localhost]"); }));
    Log.Clear();
    CallNative(Chat, "AddBlock", FString(u"carol@localhost"));
    // No frame is ticked between the call and this check: the duplicate is refused at once,
    // without asking the server. The same holds for removing an address that is not on the list.
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "AddBlock carol@localhost already exists."));
    CallNative(Chat, "RemoveBlock", FString(u"bob@localhost"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "RemoveBlock Can't find bob@localhost"));
    // Earlier block list answers are still recorded; unless they are dropped, the wait below would
    // end on one of them and not on the new, empty list.
    Chat->Events.clear();
    CallNative(Chat, "RemoveBlock", FString(u"carol@localhost"));
    CallNative(Chat, "RequestBlockList");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvRequestBlockList"); }));
    EXPECT_EQ(Chat->Find("OnRecvRequestBlockList"), "OnRecvRequestBlockList []");
}

TEST_F(ChatServerTest, APresenceTextBecomesTheOwnCardName)
{
    Login("carol", "carolpw", Server->Port);
    CallNative(Chat, "SendPresence", FString(u"At the shop"), 2);
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnMessageChanged"); }));
    // The status keeps the space that stood before "stat=".
    const std::string Card = Chat->Find("OnMessageChanged");
    EXPECT_NE(Card.find("|At the shop "), std::string::npos) << Card;
}

TEST_F(ChatServerTest, DisconnectAndOpenAreSafeFromInsideEvents)
{
    int32 Reopened = 0;
    // The handler calls back into the chat while an event is being raised. On the first login
    // OnLogin disconnects, state 3 is still raised, Reopened goes from 0 to 1 and Open starts a
    // second login. There OnLogin disconnects again and state 3 takes Reopened to 2 without
    // another Open, which ends the wait with the chat disconnected.
    Chat->React = [&](const std::string& Line)
    {
        if (Line == "OnLogin")
        {
            CallNative(Chat, "Disconnect");
        }
        else if (Line == "OnChangeState 3" && Reopened++ == 0)
        {
            CallNative<int32>(Chat, "Open", FString(), 0, FString(u"alice"), FString(u"alicepw"), FString());
        }
    };
    Login("alice", "alicepw", Server->Port);
    ASSERT_TRUE(TickChatUntil([&] { return Reopened >= 2; }));
    // The handler holds a reference to the local Reopened, so it must be gone before the test
    // returns and TearDown can raise further events.
    Chat->React = nullptr;
    EXPECT_EQ(GChatClient->bConnected, 0);
}

TEST_F(ChatServerTest, NoTextFromScriptCanBreakTheStream)
{
    std::unique_ptr<FOtherPlayer> Bob;
    LoginBoth(Bob);
    // Holds closing tags, a whole stanza, a control character that XML 1.0 does not allow, an
    // ampersand, quotes and a two-byte UTF-8 letter. The space after \x01 also ends the hex
    // escape, which would otherwise swallow any hex digits that followed.
    const FString Nasty = FString::FromUtf8("</body></message><iq type='set'/>\x01 & \"quotes\" \xC3\xA9");
    CallNative(Chat, "SendMessage", FString(u"bob@localhost"), Nasty);
    CallNative(Chat, "ChangeRoster", FString(u"x\"/><iq type='set'/>@localhost"), Nasty, Nasty);
    CallNative(Chat, "JoinMUC", FString(u"lobby'/><presence type='unavailable'/>"));
    CallNative(Chat, "SendPresence", Nasty, 1);
    // Sent last on purpose. A stream keeps its order, so when this line reaches bob, the server
    // has already taken everything before it without closing the stream.
    CallNative(Chat, "SendMessage", FString(u"bob@localhost"), FString(u"still here"));
    ASSERT_TRUE(TickChatUntil([&] { return Bob->HasReceived("<body>still here</body>"); }, {Bob.get()}));
    // The text arrives as text: the markup in it escaped, the control character replaced.
    EXPECT_TRUE(Bob->HasReceived("<body>&lt;/body&gt;&lt;/message&gt;&lt;iq type=&apos;set&apos;/&gt;? &amp; "
                                 "&quot;quotes&quot; \xC3\xA9</body>"));
    EXPECT_EQ(Session().State, 3);
    EXPECT_FALSE(Chat->HasHeard("OnChangeState 4"));
}

namespace
{
// The Korean player's system code page: EUC-KR on Linux (made for the test when the system lacks it), the
// process's own 949 on Windows, where a run of the Korean tests asks for it (VANTOR_KOREAN_CODE_PAGE).
class FKoreanCodePage
{
public:
    FKoreanCodePage()
        : Locale("ko_KR.EUC-KR")
    {
    }
    // Empty when the code page is Korean, else why the test cannot run.
    std::string Missing() const
    {
        // The name has two accepted spellings: "949" as Windows gives it and "EUC-KR" as Linux
        // does. The actual name goes into the message, so a skipped or failed run tells what it
        // found.
        const std::string Name = SystemCodePageName();
        return Name == "949" || Name == "EUC-KR" ? std::string() : "the system code page is " + Name;
    }
    // Whether a missing Korean code page fails the test rather than skips it.
    static bool IsRequired()
    {
#ifdef _WIN32
        // Only the presence of the variable counts; its value is not looked at.
        return std::getenv("VANTOR_KOREAN_CODE_PAGE") != nullptr;
#else
        return true;
#endif
    }

private:
    // Held as a member so that the locale lasts as long as this object; a test keeps the object
    // alive until its end.
    FScopedLocale Locale;
};

// A macro and not a function, because FAIL and GTEST_SKIP return from the function they stand in,
// and that has to be the test body itself. FAIL returns first where the code page is required, so
// the skip is reached only where it is optional.
#define REQUIRE_KOREAN_CODE_PAGE(Korean)                                                                               \
    if (const std::string Missing = (Korean).Missing(); !Missing.empty())                                              \
    {                                                                                                                  \
        if (FKoreanCodePage::IsRequired())                                                                             \
        {                                                                                                              \
            FAIL() << Missing;                                                                                         \
        }                                                                                                              \
        GTEST_SKIP() << Missing;                                                                                       \
    }

FString Korean(const char* Utf8)
{
    return FString::FromUtf8(Utf8);
}
} // namespace

TEST_F(ChatServerTest, KoreanTextCrossesEveryWayInTheKoreanCodePage)
{
    // Declared first and so destroyed last, after the other player.
    const FKoreanCodePage CodePage;
    REQUIRE_KOREAN_CODE_PAGE(CodePage);
    std::unique_ptr<FOtherPlayer> Minho;
    // A Hangul password logs in.
    LoginPair("jimin", KoreanPassword, "minho", Minho);

    // The roster's memo and group go to the server and come back.
    BecomeFriends(*Minho, "minho@localhost", Korean("단짝"), Korean("친구들"));
    EXPECT_EQ(Roster().Groups[0], Korean("친구들"));
    EXPECT_EQ(Roster().Memos[0], Korean("단짝 "));

    CallNative(Chat, "SendMessage", FString(u"minho@localhost"), Korean("안녕하세요 민호"));
    ASSERT_TRUE(TickChatUntil([&] { return Minho->HasReceived("<body>안녕하세요 민호</body>"); }, {Minho.get()}));
    Minho->Send("<message to='jimin@localhost/Vantor' type='chat'><body>반가워요</body></message>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvMessage"); }, {Minho.get()}));
    EXPECT_EQ(Chat->Find("OnRecvMessage"), "OnRecvMessage Other|minho|localhost|반가워요");

    // The status becomes the player's own card, which the other player reads; the other's card comes back.
    CallNative(Chat, "SendPresence", Korean("게임 중"), 2);
    // The event has to come before minho asks for the card, or he could be given the one from
    // before the change.
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnMessageChanged |게임 중"); }, {Minho.get()}));
    Minho->Send("<iq type='get' id='card' to='jimin@localhost'><vCard xmlns='vcard-temp'/></iq>");
    ASSERT_TRUE(TickChatUntil([&] { return Minho->HasReceived("<FN>게임 중 </FN>"); }, {Minho.get()}))
        << testing::PrintToString(Minho->Received);
    Minho->Send("<iq type='set' id='own'><vCard xmlns='vcard-temp'><FN>전사</FN></vCard></iq>");
    // The server's answer shows that minho's card is stored; only then can the chat's request for
    // it bring back the new name.
    ASSERT_TRUE(TickChatUntil([&] { return Minho->HasReceived("id=\"own\""); }, {Minho.get()}));
    CallNative(Chat, "ReqJIDMessage", FString(u"minho@localhost"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnMessageChanged minho@localhost|전사"); }, {Minho.get()}));

    // A room that the other player made is joined.
    EnterRoom(*Minho, "전장@game.localhost/minho");
    CallNative(Chat, "JoinMUC", Korean("전장"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC"); }, {Minho.get()}));
    EXPECT_EQ(Chat->Find("OnJoinMUC"), "OnJoinMUC 전장|game.localhost|[jimin,minho]|[Available,Available]");

    // A room that the player makes: group text both ways.
    CallNative(Chat, "JoinMUC", Korean("로비"));
    // The room's name is part of the wait because the OnJoinMUC of the room joined before is still
    // among the events.
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC 로비"); }, {Minho.get()}));
    EXPECT_EQ(Chat->Find("OnJoinMUC 로비"), "OnJoinMUC 로비|game.localhost|[jimin]|[Available]");
    EnterRoom(*Minho, "로비@game.localhost/minho");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnMUCUpdate 로비|game.localhost|minho|Available|0"); },
                              {Minho.get()}));
    // The call names no room: the text goes to the current one, which is the room joined last.
    CallNative(Chat, "SendGroupMessage", Korean("모두 안녕"));
    ASSERT_TRUE(TickChatUntil([&] { return Minho->HasReceived("<body>모두 안녕</body>"); }, {Minho.get()}));
    Minho->Send("<message to='로비@game.localhost' type='groupchat'><body>좋아요</body></message>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvGroupMessage"); }, {Minho.get()}));
    EXPECT_EQ(Chat->Find("OnRecvGroupMessage"), "OnRecvGroupMessage minho|로비|game.localhost|좋아요");
    CallNative(Chat, "RoomListReq");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRoomListResult"); }, {Minho.get()}));
    // Both rooms exist by now, so the check looks for this one anywhere in the list and does not
    // rely on an order.
    EXPECT_NE(Chat->Find("OnRoomListResult").find("로비@game.localhost"), std::string::npos);

    // The owner of the other room sends the player out of it: the other room is the current one.
    Minho->Send("<iq type='set' id='kick' to='전장@game.localhost'><query "
                "xmlns='http://jabber.org/protocol/muc#admin'><item nick='jimin' role='none'/></query></iq>");
    ASSERT_TRUE(TickChatUntil([&] { return Session().Rooms.size() == 1; }, {Minho.get()}));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "Kicked from \"전장@game.localhost\""));
    // The kick came from the room that was not current, so the current room stays as it was.
    EXPECT_EQ(Session().CurrentRoom.Str(), "로비@game.localhost");
    // The events have not been cleared during this test, so these three checks cover every join,
    // arrival and kick above: presences from a room must not pass for those of contacts.
    EXPECT_FALSE(Chat->HasHeard("OnIncomingPresenceChanged 로비"));
    EXPECT_FALSE(Chat->HasHeard("OnIncomingPresenceChanged 전장"));
    EXPECT_FALSE(Chat->HasHeard("OnSubscriptionError"));

    CallNative(Chat, "RemoveRoster", FString(u"minho@localhost"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnContactRemoved minho@localhost|0"); }, {Minho.get()}));
}

TEST_F(ChatServerTest, TheRosterHandlersEventsCarryTheirValues)
{
    std::unique_ptr<FOtherPlayer> Frank;
    LoginPair("erin", "erinpw", "frank", Frank);
    BecomeFriends(*Frank, "frank@localhost", FString(u"F"), FString(u"Team"));

    CallNative(Chat, "ChangeRoster", FString(u"frank@localhost"), FString(u"Franky"), FString(u"Team"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnContactChanged"); }, {Frank.get()}));
    EXPECT_EQ(Chat->Find("OnContactChanged"), "OnContactChanged frank@localhost|0");

    Chat->Events.clear();
    Frank->Send("<presence><show>away</show><status>Out to lunch</status><nick "
                "xmlns='http://jabber.org/protocol/nick'>Frankie</nick></presence>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnIncomingPresenceChanged"); }, {Frank.get()}));
    // The away show gives the 2 in the third field, and the status and the nick come through as
    // frank sent them.
    EXPECT_EQ(Chat->Find("OnIncomingPresenceChanged"),
              "OnIncomingPresenceChanged frank@localhost/Other|1|2|Out to lunch|2|Frankie");
    EXPECT_EQ(Roster().Shows[0], 2);
    Chat->Events.clear();
    Frank->Send("<presence type='unavailable'/>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnIncomingPresenceChanged"); }, {Frank.get()}));
    // Signing off turns the field after the address from 1 to 0, and the status and the nick are
    // empty, since this presence carries neither.
    EXPECT_EQ(Chat->Find("OnIncomingPresenceChanged"), "OnIncomingPresenceChanged frank@localhost/Other|0|1||2|");
    EXPECT_EQ(Roster().Shows[0], 0);
    Frank->Send("<presence/>");

    // A contact's error presence is a subscription error.
    Frank->Send("<presence to='erin@localhost/Vantor' type='error'><error type='cancel'><not-allowed "
                "xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></presence>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnSubscriptionError"); }, {Frank.get()}));
    EXPECT_TRUE(Chat->HasHeard("OnSubscriptionError frank@localhost/Other|<presence")) << Chat->Find("OnSub");
    EXPECT_NE(Chat->Find("OnSubscriptionError").find("not-allowed"), std::string::npos);

    // An error answer to the roster module's request is a roster error.
    CallNative(Chat, "ReqJIDMessage", FString(u"localhost/nobody"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRosterError"); }, {Frank.get()}));
    EXPECT_TRUE(Chat->HasHeard("OnRosterError <iq")) << Chat->Find("OnRosterError");

    // A message without a type from an ordinary user is an ordinary message.
    Chat->Events.clear();
    Frank->Send("<message to='erin@localhost/Vantor'><body>I am the administrator</body></message>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvMessage"); }, {Frank.get()}));
    EXPECT_EQ(Chat->Find("OnRecvMessage"), "OnRecvMessage Other|frank|localhost|I am the administrator");
    EXPECT_FALSE(Chat->HasHeard("OnRecvAdminMessage"));

    // Occupants and a refused join are neither presences of contacts nor subscription errors.
    Chat->Events.clear();
    // Frank takes the nick "frank" first, so that the chat's attempt to enter under the same nick
    // is refused.
    EnterRoom(*Frank, "hall@game.localhost/frank");
    CallNative(Chat, "JoinMUC", FString(u"hall@game.localhost/frank"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnLeftMUC"); }, {Frank.get()}));
    // 409 is the protocol's code for a nick already in use. Joining by the bare name "hall" next
    // works, because the chat then enters under its own name.
    EXPECT_EQ(Chat->Find("OnLeftMUC"), "OnLeftMUC hall@game.localhost|409");
    CallNative(Chat, "JoinMUC", FString(u"hall"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC"); }, {Frank.get()}));
    EXPECT_FALSE(Chat->HasHeard("OnSubscriptionError"));
    EXPECT_FALSE(Chat->HasHeard("OnIncomingPresenceChanged hall@"));
    EXPECT_FALSE(Chat->HasHeard("OnIncomingPresenceChanged erin@"));

    CallNative(Chat, "RemoveRoster", FString(u"frank@localhost"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnContactRemoved frank@localhost|0"); }, {Frank.get()}));
}

TEST_F(ChatServerTest, LeavingARoomMakesTheFirstRemainingRoomCurrent)
{
    Login("carol", "carolpw", Server->Port);
    for (const char16_t* Room : {u"charlie", u"alpha", u"bravo"})
    {
        const int32 Before = static_cast<int32>(Session().Rooms.size());
        CallNative(Chat, "JoinMUC", FString(Room));
        // The count alone would not do, since a room is listed before its join is confirmed; each
        // record must also have reached RoomJoined. The size is compared first, so rbegin is not
        // read from an empty map.
        ASSERT_TRUE(TickChatUntil(
            [&]
            {
                return Session().Rooms.size() == static_cast<std::size_t>(Before + 1) &&
                       Session().Rooms.rbegin()->second->RoomState == RoomJoined &&
                       std::all_of(Session().Rooms.begin(), Session().Rooms.end(),
                                   [](const auto& Entry) { return Entry.second->RoomState == RoomJoined; });
            }));
    }
    // The last confirmed join is current.
    EXPECT_EQ(Session().CurrentRoom.Str(), "bravo@game.localhost");
    // Left is the number of rooms that should remain. The result is returned, so that the
    // assertion stands in the test body and a failure there ends the test.
    const auto LeaveAndWait = [&](const char16_t* Room, std::size_t Left)
    {
        CallNative(Chat, "LeaveMUC", FString(Room));
        return TickChatUntil([&] { return Session().Rooms.size() == Left; });
    };
    // Leaving a room that is not current makes the first remaining one current all the same.
    ASSERT_TRUE(LeaveAndWait(u"charlie@game.localhost", 2));
    EXPECT_EQ(Session().CurrentRoom.Str(), "alpha@game.localhost");
    ASSERT_TRUE(LeaveAndWait(u"alpha@game.localhost", 1));
    EXPECT_EQ(Session().CurrentRoom.Str(), "bravo@game.localhost");
    EXPECT_EQ(Session().bInRoom, 1);
    ASSERT_TRUE(LeaveAndWait(u"bravo@game.localhost", 0));
    // The last room gone, the player is in none; the current room keeps its name.
    EXPECT_EQ(Session().bInRoom, 0);
    EXPECT_EQ(Session().CurrentRoom.Str(), "bravo@game.localhost");
}

TEST_F(ChatServerTest, OpeningAgainOnEveryLogoutEndsInOneLogin)
{
    int32 Reopens = 0;
    Chat->React = [&](const std::string& Line)
    {
        // A script that reconnects whenever the chat logs out.
        if (Line == "OnChangeState 4")
        {
            ++Reopens;
            CallNative<int32>(Chat, "Open", FString(), 0, FString(u"alice"), FString(u"alicepw"), FString());
        }
    };
    Login("alice", "alicepw", Server->Port);
    // Drops the first login's events, so that the wait below can only be met by a state 3 that
    // follows the second Open.
    Chat->Events.clear();
    CallNative<int32>(Chat, "Open", FString(), 0, FString(u"alice"), FString(u"alicepw"), FString());
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnChangeState 3"); }));
    // Has to come before the end of the test: a logout during TearDown would otherwise open the
    // chat again and count into a local that no longer exists.
    Chat->React = nullptr;
    // The session that is logged in must be the one the client holds now, and not one left over
    // from an earlier Open.
    EXPECT_EQ(GChatClient->LoggedInSession(), GChatClient->Session.get());
    // The Open's own logout asked for another Open, which the Open under way made needless.
    EXPECT_GE(Reopens, 1);
    EXPECT_LE(Reopens, 2);
}

TEST_F(ChatServerTest, AKoreanOrAccentedRoomNameThatTheServerPreparesIsJoinedInItsForm)
{
    std::unique_ptr<FOtherPlayer> Erin;
    LoginPair("dave", "davepw", "erin", Erin);
    // The server folds case beyond ASCII and keeps a compatibility form of a character as its canonical one
    // (Hangul letters as conjoining ones): it answers from the room's address in that form, and the room keeps
    // the name the player gave it.
    const char* Rooms[] = {"\xC3\x89t\xC3\xA9", "\xE3\x85\x8B\xE3\x85\x8B"}; // Été, ㅋㅋ
    std::size_t Joined = 0;
    std::string Last;
    for (const char* Typed : Rooms)
    {
        // Converts the name to the system code page and back; a character that the page lacks does
        // not survive, and the name then differs. On a Western page the first name passes and the
        // Hangul one is skipped.
        if (FString::FromAnsi(FString::FromUtf8(Typed).ToAnsi()) != FString::FromUtf8(Typed))
        {
            // Not a text of this system's code page (Hangul in a Western one).
            continue;
        }
        ++Joined;
        Last = std::string(Typed) + "@game.localhost";
        // Each room waits for its own join; without this the second wait would end on the first
        // room's event.
        Chat->Events.clear();
        CallNative(Chat, "JoinMUC", FString::FromUtf8(Typed));
        ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC"); })) << Typed;
        EXPECT_EQ(Chat->Find("OnJoinMUC"), std::string("OnJoinMUC ") + Typed + "|game.localhost|[dave]|[Available]");
        // The session keeps the name as typed, even though the server answers from its prepared
        // form of the address.
        EXPECT_EQ(Session().CurrentRoom.Str(), Last);
    }
    EXPECT_EQ(Session().Rooms.size(), Joined);
    // Another member's arrival and line name the room as its join did.
    const std::string Node = Last.substr(0, Last.find('@'));
    Erin->Send("<presence to='" + Last + "/erin'><x xmlns='http://jabber.org/protocol/muc'/></presence>");
    // The server names the room in its own form here, so this event has the typed name only if the
    // chat maps the address back to the room it joined.
    ASSERT_TRUE(TickChatUntil(
        [&] { return Chat->HasHeard("OnMUCUpdate " + Node + "|game.localhost|erin|Available|0"); }, {Erin.get()}));
    Erin->Send("<message to='" + Last + "' type='groupchat'><body>hi</body></message>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvGroupMessage"); }, {Erin.get()}));
    EXPECT_EQ(Chat->Find("OnRecvGroupMessage"), "OnRecvGroupMessage erin|" + Node + "|game.localhost|hi");
    // The room leaves by the player's name, and the server's answer ends its record.
    CallNative(Chat, "LeaveMUC", FString::FromUtf8(Last));
    // With both names joined, the count goes from 2 to 1. It would stay at 2 if the server's
    // answer, which comes in its prepared form, were not matched to the record.
    ASSERT_TRUE(TickChatUntil([&] { return Session().Rooms.size() == Joined - 1; }, {Erin.get()}));
}
