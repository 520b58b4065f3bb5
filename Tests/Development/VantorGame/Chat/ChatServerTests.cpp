// The chat against the real server: login, friends, messages, rooms, discovery, the block list and vCards.
#include "ChatFixture.h"

#include "Development/Src/VantorGame/Src/Chat/ChatRoster.h"
#include "Platform/Core/Random.h"

#include <algorithm>
#include <fmt/printf.h>

namespace
{
class ChatServerTest : public ChatTest
{
protected:
    static void SetUpTestSuite()
    {
        Server = new FChatServer({{"alice", "alicepw"}, {"bob", "bobpw"}, {"carol", "carolpw"}, {"dave", "davepw"}});
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }
    void SetUp() override
    {
        ChatTest::SetUp();
        ASSERT_TRUE(Server->IsRunning()) << "ejabberd did not start";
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
    void LoginBoth(std::unique_ptr<FOtherPlayer>& Bob)
    {
        ASSERT_EQ(Login("alice", "alicepw", Server->Port), 1);
        ASSERT_TRUE(Chat->HasHeard("OnChangeState 3")) << ::testing::PrintToString(Chat->Events);
        Bob = std::make_unique<FOtherPlayer>("bob", "bobpw", *Server);
        ASSERT_TRUE(TickChatUntil([&] { return Bob->Stream.GetState() == Xmpp::State::Open; }, {Bob.get()}));
        Bob->Send("<presence/>");
        // The server echoes the presence once it has taken it; before then a message to the bare address
        // finds no available resource.
        const auto OwnPresenceEchoed = [&]
        {
            return std::any_of(Bob->Received.begin(), Bob->Received.end(),
                               [](const std::string& Stanza) {
                                   return Stanza.starts_with("<presence") &&
                                          Stanza.find("from=\"bob@localhost/Other\"") != std::string::npos;
                               });
        };
        ASSERT_TRUE(TickChatUntil(OwnPresenceEchoed, {Bob.get()}));
    }

    ChatSession& Session() { return *GChatClient->Session; }

    static FChatServer* Server;
};
FChatServer* ChatServerTest::Server = nullptr;
} // namespace

TEST_F(ChatServerTest, ALoginRaisesTheStatesInOrderAndSignsOn)
{
    ASSERT_EQ(Login("alice  ", "alicepw", Server->Port), 1);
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
    for (int32 Frame = 0; Frame < 30; ++Frame)
    {
        TickFrame();
    }
    EXPECT_EQ(Chat->Events.back(), "OnChangeState 4");
}

TEST_F(ChatServerTest, TheSecondOpenLogsInAgainToTheStoredHostAndPort)
{
    Login("alice", "alicepw", Server->Port);
    Chat->Events.clear();
    CallNative<int32>(Chat, "Open", FString(), 0, FString(u"alice"), FString(u"alicepw"), FString());
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnChangeState 3"); }));
    EXPECT_EQ(GChatClient->Port, Server->Port);
    EXPECT_EQ(GChatClient->Host, "localhost");
}

TEST_F(ChatServerTest, TwoPlayersBecomeFriendsAndSeeEachOther)
{
    std::unique_ptr<FOtherPlayer> Bob;
    LoginBoth(Bob);
    CallNative(Chat, "ChangeRoster", FString(u"bob@localhost"), FString(u"Bobby"), FString(u"Friends"));
    ASSERT_TRUE(TickChatUntil([&] { return Bob->HasReceived("type=\"subscribe\""); }, {Bob.get()}));
    Bob->Send("<presence to='alice@localhost' type='subscribed'/>");
    Bob->Send("<presence to='alice@localhost' type='subscribe'/>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnSubscriptionRequest bob@localhost|0"); }, {Bob.get()}));
    CallNative(Chat, "SendAddRosterAns", FString(u"bob@localhost"), true);
    ASSERT_TRUE(
        TickChatUntil([&] { return Chat->HasHeard("OnIncomingPresenceChanged bob@localhost/Other"); }, {Bob.get()}));
    EXPECT_TRUE(Chat->HasHeard("OnContactsAdded 0|1"));

    TArray<FString> Jids, Names, Groups, Messages, Memos;
    TArray<int32> Shows, Subscriptions;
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
    EXPECT_EQ(Names[0], u"bob");
    EXPECT_EQ(Groups[0], u"Friends");
    // The memo keeps the space that stood before "group=".
    EXPECT_EQ(Memos[0], u"Bobby ");
    EXPECT_EQ(Shows[0], 1);

    CallNative(Chat, "SendMessage", FString(u"bob@localhost"), FString(u"hello bob"));
    ASSERT_TRUE(TickChatUntil([&] { return Bob->HasReceived("<body>hello bob</body>"); }, {Bob.get()}));
    Bob->Send("<message to='alice@localhost/Vantor' type='chat'><body>hi alice</body></message>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvMessage"); }, {Bob.get()}));
    EXPECT_EQ(Chat->Find("OnRecvMessage"), "OnRecvMessage Other|bob|localhost|hi alice");

    CallNative(Chat, "RemoveRoster", FString(u"bob@localhost"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnContactRemoved bob@localhost|0"); }, {Bob.get()}));
}

TEST_F(ChatServerTest, TalkInARoomWhereScriptTextIsOnlyEverText)
{
    std::unique_ptr<FOtherPlayer> Bob;
    LoginBoth(Bob);
    CallNative(Chat, "JoinMUC", FString(u"lobby"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC"); }, {Bob.get()}));
    EXPECT_EQ(Chat->Find("OnJoinMUC"), "OnJoinMUC lobby|game.localhost|[alice]|[Available]");
    Log.Clear();
    CallNative(Chat, "JoinMUC", FString(u"lobby"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "This MUC already exists."));

    Bob->Send("<presence to='lobby@game.localhost/bob'/>");
    ASSERT_TRUE(
        TickChatUntil([&] { return Chat->HasHeard("OnMUCUpdate lobby|game.localhost|bob|Available|0"); }, {Bob.get()}));

    // Text that reads like a command, or holds a command's keys, is sent as it is.
    for (const char* Text : {"quit", "removeroster bob@localhost", "leave lobby", "send bob@localhost mes=x"})
    {
        CallNative(Chat, "SendGroupMessage", FString::FromUtf8(Text));
        ASSERT_TRUE(
            TickChatUntil([&] { return Bob->HasReceived(std::string("<body>") + Text + "</body>"); }, {Bob.get()}))
            << Text;
    }
    EXPECT_EQ(Session().State, 3);
    EXPECT_EQ(Session().Rooms.size(), 1u);
    EXPECT_FALSE(Chat->HasHeard("OnRecvGroupMessage alice"));

    Bob->Send("<message to='lobby@game.localhost' type='groupchat'><body>hi all</body></message>");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvGroupMessage"); }, {Bob.get()}));
    EXPECT_EQ(Chat->Find("OnRecvGroupMessage"), "OnRecvGroupMessage bob|lobby|game.localhost|hi all");

    // A room without a title has an identity without a name: it is listed, and its information raises nothing.
    CallNative(Chat, "RoomListReq");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRoomListResult"); }, {Bob.get()}));
    EXPECT_EQ(Chat->Find("OnRoomListResult"), "OnRoomListResult [lobby@game.localhost]|[lobby (2)]");

    Bob->Send("<presence to='lobby@game.localhost/bob' type='unavailable'/>");
    ASSERT_TRUE(
        TickChatUntil([&] { return Chat->HasHeard("OnMUCUpdate lobby|game.localhost|bob|Offline|1"); }, {Bob.get()}));
    Log.Clear();
    CallNative(Chat, "LeaveMUC", FString(u"lobby@game.localhost"));
    ASSERT_TRUE(TickChatUntil([&] { return Session().Rooms.empty(); }, {Bob.get()}));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "Leaved \"lobby@game.localhost\""));
    EXPECT_EQ(Session().bInRoom, 0);
    Log.Clear();
    CallNative(Chat, "SendGroupMessage", FString(u"anyone?"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "wrong command: anyone?"));
    EXPECT_TRUE(Chat->HasHeard("OnCommandErr anyone?|"));
}

TEST_F(ChatServerTest, APrivateRoomGetsARandomName)
{
    Login("alice", "alicepw", Server->Port);
    // Eight draws of the engine's generator, four hex digits each.
    constexpr uint32 Seed = 4711;
    appSRand(Seed);
    std::string Digits;
    for (int Draw = 0; Draw < 8; ++Draw)
    {
        Digits += fmt::sprintf("%04x", appRand());
    }
    appSRand(Seed);
    CallNative(Chat, "CreateMUC");
    const std::string Named = Chat->Find("OnRandomGroupName");
    ASSERT_FALSE(Named.empty());
    const std::string Jid = Named.substr(std::string("OnRandomGroupName ").size());
    EXPECT_EQ(Jid, "private-chat-" + Digits.substr(0, 8) + "-" + Digits.substr(8, 4) + "-" + Digits.substr(12, 4) +
                       "-" + Digits.substr(16, 4) + "-" + Digits.substr(20, 12) + "@game.localhost");
    EXPECT_EQ(Jid.size(), std::string("private-chat-").size() + 36 + std::string("@game.localhost").size());
    EXPECT_EQ(Jid.substr(0, 13), "private-chat-");
    for (const std::size_t Dash : {8u, 13u, 18u, 23u})
    {
        EXPECT_EQ(Jid[13 + Dash], '-') << Jid;
    }
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC private-chat-"); }));
}

TEST_F(ChatServerTest, KeysInsideArgumentsStayInTheirArgument)
{
    Login("alice", "alicepw", Server->Port);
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
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvRequestBlockList"); }));
    CallNative(Chat, "AddBlock", FString(u"carol@localhost"));
    CallNative(Chat, "RequestBlockList");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvRequestBlockList [carol@localhost]"); }));
    Log.Clear();
    CallNative(Chat, "AddBlock", FString(u"carol@localhost"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "AddBlock carol@localhost already exists."));
    CallNative(Chat, "RemoveBlock", FString(u"bob@localhost"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "RemoveBlock Can't find bob@localhost"));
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
    Chat->React = nullptr;
    EXPECT_EQ(GChatClient->bConnected, 0);
}

TEST_F(ChatServerTest, NoTextFromScriptCanBreakTheStream)
{
    std::unique_ptr<FOtherPlayer> Bob;
    LoginBoth(Bob);
    const FString Nasty = FString::FromUtf8("</body></message><iq type='set'/>\x01 & \"quotes\" \xC3\xA9");
    CallNative(Chat, "SendMessage", FString(u"bob@localhost"), Nasty);
    CallNative(Chat, "ChangeRoster", FString(u"x\"/><iq type='set'/>@localhost"), Nasty, Nasty);
    CallNative(Chat, "JoinMUC", FString(u"lobby'/><presence type='unavailable'/>"));
    CallNative(Chat, "SendPresence", Nasty, 1);
    CallNative(Chat, "SendMessage", FString(u"bob@localhost"), FString(u"still here"));
    ASSERT_TRUE(TickChatUntil([&] { return Bob->HasReceived("<body>still here</body>"); }, {Bob.get()}));
    // The text arrives as text: the markup in it escaped, the control character replaced.
    EXPECT_TRUE(Bob->HasReceived("<body>&lt;/body&gt;&lt;/message&gt;&lt;iq type=&apos;set&apos;/&gt;? &amp; "
                                 "&quot;quotes&quot; \xC3\xA9</body>"));
    EXPECT_EQ(Session().State, 3);
    EXPECT_FALSE(Chat->HasHeard("OnChangeState 4"));
}
