// The chat against the scripted peer, for what a real server does not do: certificates that fail, stalls,
// broken XML, unanswered pings, a named room, a refused join, an own vCard without a sender, invitations, and
// the forms that a server holding to the standards asks for.
#include "ChatFixture.h"

namespace
{
// Logs the chat in to a scripted peer process and checks the events raised, the log and what the
// peer received. A peer takes a mode and, optionally, steps that run in order: an "await" step
// holds a pattern, and its named groups are filled into later "send" steps, so that a reply can
// carry the id of its request. A test must therefore make its calls in the order that the script
// awaits them. LoginTo names the peer's CA file on the command line before it opens, because the
// server's certificate is checked against it.
class ChatPeerTest : public ChatTest
{
protected:
    void TearDown() override
    {
        ChatTest::TearDown();
        // The command line is shared by the whole process, so the CA file of this test's peer must
        // not stay behind for the next test.
        FCommandLine::Set(FString());
    }

    int32 LoginTo(const FScriptedPeer& Peer, const std::string& Password = "secret")
    {
        FCommandLine::Set(FString::FromUtf8("ChatCAFile=" + Peer.CaFile));
        // The value returned is that of Open, not the outcome of the login. Login() comes back on
        // state 3 or 4 alike, so a test reads the outcome from the events.
        return Login("alice", Password, Peer.Port);
    }
};

// Encodes three bytes at a time as four letters of six bits each and puts '=' where bytes are
// missing. "Man" gives "TWFu". "M" alone (4D) makes the triple 4D0000, whose first two groups are
// 19 and 16, so the result is "TQ==".
std::string Base64(const std::string& Bytes)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string Out;
    for (std::size_t Index = 0; Index < Bytes.size(); Index += 3)
    {
        // Without the cast to uint8 a byte of 80 or more could be negative and set the bits above
        // its own.
        uint32 Triple = static_cast<uint8>(Bytes[Index]) << 16;
        Triple |= Index + 1 < Bytes.size() ? static_cast<uint8>(Bytes[Index + 1]) << 8 : 0;
        Triple |= Index + 2 < Bytes.size() ? static_cast<uint8>(Bytes[Index + 2]) : 0;
        Out += Alphabet[(Triple >> 18) & 63];
        Out += Alphabet[(Triple >> 12) & 63];
        Out += Index + 1 < Bytes.size() ? Alphabet[(Triple >> 6) & 63] : '=';
        Out += Index + 2 < Bytes.size() ? Alphabet[Triple & 63] : '=';
    }
    return Out;
}
} // namespace

TEST_F(ChatPeerTest, TheServerIsVerifiedBeforeThePasswordIsSent)
{
    for (const char* Mode : {"wrong-host", "untrusted", "no-tls"})
    {
        Chat->Events.clear();
        Log.Clear();
        FScriptedPeer Peer(Mode);
        LoginTo(Peer);
        EXPECT_EQ(Chat->Events.back(), "OnChangeState 4") << Mode;
        EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "logged out... TLS could not be negotiated")) << Mode;
        // The peer's output comes from another process. Waiting for its last line first keeps the
        // two checks below from passing merely because they looked too early.
        Peer.GetProcess().WaitForLine("DONE", std::chrono::seconds(5));
        EXPECT_FALSE(Peer.GetProcess().HasLine("<auth")) << Mode;
        EXPECT_FALSE(Peer.GetProcess().HasLine("PLAIN-AUTH")) << Mode;
    }
}

TEST_F(ChatPeerTest, TrustsTheCaFileOfTheCommandLineOrTheConfiguration)
{
    {
        FScriptedPeer Peer("login");
        // With no CA file named anywhere, the same peer that other tests log in to is refused.
        FCommandLine::Set(FString());
        Login("alice", "secret", Peer.Port);
        EXPECT_EQ(Chat->Events.back(), "OnChangeState 4");
    }
    {
        FScriptedPeer Peer("login");
        FTemporaryConfig Config;
        // The command line is still empty from the block above, so the trust can come only from
        // this file. Both blocks call Login directly, because LoginTo would set the command line.
        Config.Write("VantorEngine.ini", "[URL]\nChatCAFile=" + Peer.CaFile + "\n");
        Chat->Events.clear();
        Login("alice", "secret", Peer.Port);
        EXPECT_EQ(Chat->Events.back(), "OnChangeState 3");
    }
}

TEST_F(ChatPeerTest, NoLogLevelShowsThePassword)
{
    // The lowest level, below the Verbose that shows the stanzas, and set before the login so that
    // the authentication is logged in as much detail as there is.
    CallNative(Chat, "LogLevel", 0);
    FScriptedPeer Peer("login");
    const std::string Password = "pa55-word";
    ASSERT_EQ(LoginTo(Peer, Password), 1);
    ASSERT_EQ(Chat->Events.back(), "OnChangeState 3");
    // SASL PLAIN sends an empty identity, the user and the password with a zero byte before each
    // of the last two. The length 7 is given because the string would otherwise end at its first
    // zero byte.
    const std::string Encoded = Base64(std::string("\0alice\0", 7) + Password);
    // The password must really have reached the peer in this form, or its absence from the log
    // would prove nothing.
    ASSERT_TRUE(Peer.GetProcess().WaitForLine("<auth").find(Encoded) != std::string::npos);
    for (const FLoggedLine& Line : Log.Lines())
    {
        // The Base64 form is as good as the password to whoever reads the log, so both are looked
        // for.
        EXPECT_EQ(Line.Text.find(Password), std::string::npos) << Line.Text;
        EXPECT_EQ(Line.Text.find(Encoded), std::string::npos) << Line.Text;
    }
}

TEST_F(ChatPeerTest, BadInputEndsTheSessionWithItsErrorText)
{
    struct FCase
    {
        std::string Send;
        const char* Text;
    };
    // The bodies are not all malformed: the third is well-formed XML that is refused for its
    // 307200 characters of text. A closed stream is the one case with a text of its own.
    const FCase Cases[] = {
        {"send <message><body></message>", "Malformed XML or encoding error"},
        {"send <!DOCTYPE x [<!ENTITY a 'aaaaaaaa'>]>", "Malformed XML or encoding error"},
        {"send <message><body>" + std::string(300 * 1024, 'x') + "</body></message>",
         "Malformed XML or encoding error"},
        {"send " + std::string(40, '<'), "Malformed XML or encoding error"},
        {"send </stream:stream>", "Closed by </stream:stream>"},
    };
    for (const FCase& Case : Cases)
    {
        Chat->Events.clear();
        Log.Clear();
        // The privacy query is one of the sign-on stanzas, so the peer sends the bad input to a
        // client that is already logged in.
        FScriptedPeer Peer("login",
                           {"await <iq type=\"get\" id=\"[^\"]+\"><query xmlns=\"jabber:iq:privacy\"", Case.Send});
        LoginTo(Peer);
        // Login() may have returned on state 3 already, so the logout still has to be waited for.
        ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnChangeState 4"); })) << Case.Text;
        EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, std::string("logged out... ") + Case.Text)) << Case.Text;
        // The session object stays after the logout and holds state 4; it is not removed as by
        // Disconnect.
        EXPECT_EQ(GChatClient->Session->State, 4);
    }
}

TEST_F(ChatPeerTest, ALoginThatStallsEndsInStateFour)
{
    // Shortened from the usual 30 seconds. The value is static and shared by all tests, and the
    // fixture's TearDown puts it back.
    ChatClient::LoginTimeoutSeconds = 1.0;
    for (const char* Mode : {"stall", "stall-tls"})
    {
        Chat->Events.clear();
        FScriptedPeer Peer(Mode);
        LoginTo(Peer);
        EXPECT_EQ(Chat->Events.back(), "OnChangeState 4") << Mode;
        // A timeout has no text of its own: it is reported like a failed socket.
        EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "logged out... Socket error")) << Mode;
    }
}

TEST_F(ChatPeerTest, UnansweredPingsWarnAndPingAgainWithoutClosing)
{
    // Set before the login, because the first ping leaves with the sign-on. The fixture's TearDown
    // restores both values.
    ChatSession::PingPeriod = 0.3;
    ChatSession::PingTimeout = 0.3;
    FScriptedPeer Peer("login");
    LoginTo(Peer);
    // The warnings are still shown at level 3 and no longer at level 4, which the end of the test
    // relies on.
    CallNative(Chat, "LogLevel", 3);
    // Counts over the whole log, which this test never clears, so the number can only grow.
    const auto Warnings = [&]
    {
        return std::count_if(Log.Lines().begin(), Log.Lines().end(),
                             [](const FLoggedLine& Line)
                             { return Line.Text == "XMPP Ping timeout. Will keep trying..."; });
    };
    // A second warning needs a second ping, so two of them show that the first timeout did not
    // stop the pinging.
    ASSERT_TRUE(TickChatUntil([&] { return Warnings() >= 2; }, {}, 10.0));
    EXPECT_EQ(GChatClient->Session->State, 3);
    CallNative(Chat, "LogLevel", 4);
    const auto Before = Warnings();
    // The condition is never met, so the chat ticks until the limit while the shortened timeouts
    // go by. The count must not change, since the level now hides them.
    TickChatUntil([] { return false; }, {}, 1.0);
    EXPECT_EQ(Warnings(), Before);
}

TEST_F(ChatPeerTest, RoomsInvitationsAndCardsAsThePeerSendsThem)
{
    // The first steps answer the sign-on: the roster, then the player's own card, then an
    // invitation and a notice that the peer sends unasked. The later awaits match RoomListReq, the
    // information query that follows the room list, and JoinMUC, in the order in which the test
    // calls them.
    FScriptedPeer Peer(
        "login",
        {
            R"re(await <iq type="get" id="(?P<roster>[^"]+)"><query xmlns="jabber:iq:roster"/>)re",
            "send <iq type='result' id='{roster}'><query xmlns='jabber:iq:roster'/></iq>",
            R"re(await <iq type="get" id="(?P<card>[^"]+)"><vCard xmlns="vcard-temp"/>)re",
            "send <iq type='result' id='{card}'><vCard xmlns='vcard-temp'><FN>Alice A.</FN></vCard></iq>",
            std::string("send <message from='lobby@game.localhost' to='{jid}'><x "
                        "xmlns='http://jabber.org/protocol/muc#user'>") +
                "<invite from='bob@localhost/Other'/></x></message>",
            // The server's own address, in capitals: a domain's case does not matter.
            "send <message from='LocalHost/admin'><body>Server restarts soon</body></message>",
            R"re(await <iq type="get" to="game.localhost" id="(?P<items>[^"]+)"><query xmlns="http://jabber.org/protocol/disco#items"/>)re",
            std::string("send <iq type='result' id='{items}' from='game.localhost'><query ") +
                "xmlns='http://jabber.org/protocol/disco#items'><item jid='arena@game.localhost' name='Arena'/>" +
                "<item jid='quiet@game.localhost'/><item name='no address'/></query></iq>",
            R"re(await <iq type="get" to="arena@game.localhost" id="(?P<arena>[^"]+)")re",
            std::string("send <iq type='result' id='{arena}' from='arena@game.localhost'><query ") +
                "xmlns='http://jabber.org/protocol/disco#info'><identity category='conference' name='Arena'/>" +
                "<x xmlns='jabber:x:data' type='result'><field var='muc#roominfo_description'><value>tournament" +
                "</value></field><field var='muc#roominfo_occupants'><value> 7</value></field></x></query></iq>",
            R"re(await <presence to="busy@game.localhost/alice")re",
            std::string(
                "send <presence from='busy@game.localhost/alice' type='error'><error code='409' type='cancel'>") +
                "<conflict xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/></error></presence>",
        });
    LoginTo(Peer);
    // The notice is the last thing the peer sends before it waits again, so once it is heard the
    // card and the invitation have been handled too.
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvAdminMessage"); }));
    // The reply has no sender, and the event passes that on as an empty address before the name.
    EXPECT_EQ(Chat->Find("OnMessageChanged"), "OnMessageChanged |Alice A.");
    EXPECT_EQ(Chat->Find("OnRecvInvite"), "OnRecvInvite bob@localhost/Other|lobby@game.localhost");
    // The sender LocalHost/admin counts as the server, and the part after the slash becomes the
    // name shown.
    EXPECT_EQ(Chat->Find("OnRecvAdminMessage"), "OnRecvAdminMessage admin|Server restarts soon");

    CallNative(Chat, "RoomListReq");
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRoomInfoResult"); }));
    // The item without an address is left out of both arrays. The one without a name stays, with
    // an empty name, so that the arrays keep the same length and order.
    EXPECT_EQ(Chat->Find("OnRoomListResult"), "OnRoomListResult [arena@game.localhost,quiet@game.localhost]|[Arena,]");
    // The peer writes the number of occupants as " 7"; the leading space does not spoil it.
    EXPECT_EQ(Chat->Find("OnRoomInfoResult"), "OnRoomInfoResult arena@game.localhost|Arena|0|7");

    CallNative(Chat, "JoinMUC", FString(u"busy"));
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnLeftMUC"); }));
    // The error code of the refusal, 409 for a nick conflict, is passed to the script, and the
    // room that was being joined is not kept.
    EXPECT_EQ(Chat->Find("OnLeftMUC"), "OnLeftMUC busy@game.localhost|409");
    EXPECT_TRUE(GChatClient->Session->Rooms.empty());
}

TEST_F(ChatPeerTest, WhatAStandardServerAsksOfTheClient)
{
    // The ids are captured from the client's requests, while "push-1" and "push-2" are requests of
    // the peer's own, which the client has to answer. The two are alike except for the sender, so
    // their different answers show that the sender decides.
    FScriptedPeer Peer(
        "login",
        {
            R"re(await <iq type="get" id="(?P<roster>[^"]+)"><query xmlns="jabber:iq:roster"/>)re",
            "send <iq type='result' id='{roster}'><query xmlns='jabber:iq:roster'/></iq>",
            R"re(await <iq type="get" id="(?P<blocks>[^"]+)"><query xmlns="jabber:iq:privacy")re",
            std::string("send <iq type='result' id='{blocks}'><query xmlns='jabber:iq:privacy'><list name='block'>") +
                "<item type='jid' value='a@localhost' action='deny' order='1'/>" +
                "<item type='jid' value='b@localhost' action='deny' order='2'/></list></query></iq>",
            // The own card, answered from the account's bare address as a server may.
            R"re(await <iq type="get" id="(?P<card>[^"]+)"><vCard xmlns="vcard-temp"/>)re",
            std::string("send <iq type='result' id='{card}' from='alice@localhost'><vCard xmlns='vcard-temp'>") +
                "<FN>Alice A.</FN></vCard></iq>",
            "send <iq type='set' id='push-1'><query xmlns='jabber:iq:privacy'><list name='block'/></query></iq>",
            // The same from a stranger, whom the player's lists are no business of.
            std::string("send <iq type='set' id='push-2' from='mallory@localhost/x'><query ") +
                "xmlns='jabber:iq:privacy'><list name='block'/></query></iq>",
            // The room gives the player another nick, marks its own presence (110) and tells that the join made
            // the room (201).
            R"re(await <presence to="lobby@game.localhost/alice")re",
            std::string("send <presence from='lobby@game.localhost/Alice (2)'><x "
                        "xmlns='http://jabber.org/protocol/muc#user'><item affiliation='none' role='participant'/>") +
                "<status code='110'/><status code='201'/></x></presence>",
            // The room echoes the player's line under the nick it gave, then another member speaks.
            R"re(await <query xmlns="http://jabber.org/protocol/muc#owner")re",
            "send <message from='lobby@game.localhost/Alice (2)' type='groupchat'><body>own line</body></message>",
            "send <message from='lobby@game.localhost/bob' type='groupchat'><body>hi</body></message>",
        });
    LoginTo(Peer);
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnMessageChanged"); }));
    EXPECT_EQ(Chat->Find("OnMessageChanged"), "OnMessageChanged |Alice A.");
    // A push without a sender comes from the server itself and is acknowledged with a result.
    EXPECT_FALSE(Peer.GetProcess().WaitForLine("<iq type=\"result\" id=\"push-1\"").empty());
    // The stranger gets an error instead of silence, since an iq of type set must be answered.
    EXPECT_FALSE(Peer.GetProcess()
                     .WaitForLine("id=\"push-2\" type=\"error\"><error type=\"cancel\">"
                                  "<service-unavailable")
                     .empty());
    EXPECT_FALSE(Peer.GetProcess().HasLine("id=\"push-1\" type=\"error\""));

    // Every item of the block list its own order.
    CallNative(Chat, "AddBlock", FString(u"c@localhost"));
    // Adding one address sends the whole list again: a and b keep orders 1 and 2, and c gets 3.
    // The pushes named the list without any items, and the entries loaded at sign-on are still
    // there after them.
    const std::string Blocks = Peer.GetProcess().WaitForLine("value=\"c@localhost\"");
    EXPECT_NE(Blocks.find(R"(value="a@localhost" action="deny" order="1"/><item type="jid" value="b@localhost" )"
                          R"(action="deny" order="2"/><item type="jid" value="c@localhost" action="deny" order="3")"),
              std::string::npos)
        << Blocks;

    // The join presence says that it enters a room.
    CallNative(Chat, "JoinMUC", FString(u"lobby"));
    // The presence leaves when the task runner next runs.
    ASSERT_TRUE(TickChatUntil([&] { return Peer.GetProcess().HasLine("to=\"lobby@game.localhost/alice\""); }));
    // The join carries the plain muc namespace; muc#user is the one that the room uses in its
    // answers.
    EXPECT_NE(Peer.GetProcess()
                  .WaitForLine("to=\"lobby@game.localhost/alice\"")
                  .find("<x xmlns=\"http://jabber.org/protocol/muc\"/>"),
              std::string::npos);
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnJoinMUC"); }));
    // The event lists the player under the account's own nick, although the room calls the
    // occupant "Alice (2)".
    EXPECT_EQ(Chat->Find("OnJoinMUC"), "OnJoinMUC lobby|game.localhost|[alice]|[Available]");
    // The address that the room gave is kept with the room. An echo comes back from this address,
    // not from the nick that was asked for.
    EXPECT_EQ(GChatClient->Session->Rooms.begin()->second->OccupantJid.Str(), "lobby@game.localhost/Alice (2)");
    // A room that the join made opens to others with the server's defaults.
    const char* Instant = "<query xmlns=\"http://jabber.org/protocol/muc#owner\"><x xmlns=\"jabber:x:data\" "
                          "type=\"submit\"/></query>";
    // Status 201 in the join's answer calls for this empty form. The peer sends the two room
    // messages only after it arrives.
    EXPECT_TRUE(TickChatUntil([&] { return Peer.GetProcess().HasLine(Instant); }));
    // The echo of the player's own line is no one else's message, whatever the nick.
    ASSERT_TRUE(TickChatUntil([&] { return Chat->HasHeard("OnRecvGroupMessage bob"); }));
    // The peer sends the echo before bob's line, so by now an event for the echo would have been
    // raised as well.
    EXPECT_EQ(Chat->Find("OnRecvGroupMessage"), "OnRecvGroupMessage bob|lobby|game.localhost|hi");
}
