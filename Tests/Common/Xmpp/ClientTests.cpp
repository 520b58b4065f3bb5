/*
 * Drives the client stream against two counterparts: a real chat server shared by one fixture, and
 * a scripted peer that runs as its own process and follows a named mode or a list of send and
 * await steps. The usual path is to build settings with SettingsFor, call Connect, then pump the
 * client's loop with RunUntilState or RunUntil until a state or condition holds. The assertions
 * then read the recorded states, the stream's error and the lines the peer printed. Nothing
 * advances without that pumping, and the peer's output arrives independently of it, so the two are
 * waited for separately.
 */
#include "XmppTestSupport.h"

#include "Common/Xmpp/Address.h"
#include "Common/Xmpp/Roster.h"
#include "Common/Xmpp/Tasks.h"
#include "Tests/Servers/ServerProcess.h"

#include <gtest/gtest.h>

using namespace XmppTest;
using Xmpp::DottedText;
using Xmpp::Error;
using Xmpp::ParseNumericHost;
using Xmpp::State;

namespace
{
// One server process serves the whole suite, so whatever a test leaves on the accounts is visible
// to the tests after it.
class XmppServerTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { Server = new FChatServer({{"alice", "alicepw"}, {"bob", "bobpw"}}); }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so no body goes on to use the port
    // of a server that is not running.
    void SetUp() override { ASSERT_TRUE(Server->IsRunning()) << "ejabberd did not start"; }

    static FChatServer* Server;
};
FChatServer* XmppServerTest::Server = nullptr;

// Records the answer of one IQ.
struct FAnswer : Xmpp::IqHandler
{
    // Kept apart from Answer because the handler can be called with null: then bTold ends the wait
    // while Answer stays empty, and the test's null check reports it.
    bool bTold = false;
    std::unique_ptr<Xmpp::Element> Answer;
    void HandleIqResult(const Xmpp::Element* Stanza) override
    {
        bTold = true;
        if (Stanza)
        {
            // The copy keeps the answer readable after the callback returns, whatever becomes of
            // the stanza passed in.
            Answer = std::make_unique<Xmpp::Element>(*Stanza);
        }
    }
};
} // namespace

TEST_F(XmppServerTest, LogsInThroughTlsAndBindsTheResource)
{
    FRecordingClient Client;
    ASSERT_TRUE(Client.Stream.Connect(SettingsFor("alice", "alicepw", Server->Port, Server->CaFile)));
    ASSERT_TRUE(Client.RunUntilState(State::Open)) << Client.Stream.GetErrorText();
    // The whole vector is compared, so a repeated or extra state fails as surely as a missing one.
    EXPECT_EQ(Client.States, (std::vector<State>{State::Start, State::Opening, State::Open}));
    EXPECT_EQ(Client.Stream.GetJid().Str(), "alice@localhost/Vantor");

    FAnswer Answer;
    Xmpp::Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "get");
    Iq.AddChild(Xmpp::NsRoster, "query");
    // No id was set on Iq; the stream supplies one, and the scripted test of answers below matches
    // on it.
    ASSERT_TRUE(Client.Stream.SendIq(Iq, &Answer));
    ASSERT_TRUE(RunUntil(Client.Loop, [&] { return Answer.bTold; }));
    ASSERT_NE(Answer.Answer, nullptr);
    EXPECT_EQ(Answer.Answer->AttrOr("type"), "result");

    Client.Stream.Disconnect();
    // Read without pumping the loop again, so Disconnect has to reach Closed before it returns.
    // Error::None sets a requested close apart from a failed stream.
    EXPECT_EQ(Client.Stream.GetState(), State::Closed);
    EXPECT_EQ(Client.Stream.GetError(), Error::None);
}

TEST_F(XmppServerTest, ConnectsToANumericAddressWhoseCertificateNamesIt)
{
    // Every numeric form is the address that the certificate names, as a name lookup would take it.
    for (const char* Host : {"127.0.0.1", "127.1", "0x7f.0.0.1"})
    {
        FRecordingClient Client;
        ASSERT_TRUE(Client.Stream.Connect(SettingsFor("bob", "bobpw", Server->Port, Server->CaFile, Host)));
        EXPECT_TRUE(Client.RunUntilState(State::Open)) << Host << ": " << Client.Stream.GetErrorText();
    }
}

// Also pins the byte order: the first part of the text is the highest byte of the number.
TEST(XmppAddressTests, NumericHostsReadAsTheSystemReadsThem)
{
    struct FCase
    {
        const char* Text;
        bool bNumeric;
        // Compared only for numeric cases; the refused ones carry 0 as filler.
        std::uint32_t Address;
    };
    const FCase Cases[] = {
        {"10.0.0.5", true, 0x0A000005u},  {"127.1", true, 0x7F000001u},    {"0x7f.1", true, 0x7F000001u},
        {"012.1.2.3", true, 0x0A010203u}, {"16909060", true, 0x01020304u}, {"1.2.3.4 x", true, 0x01020304u},
        {"1.2.3.256", false, 0},          {"255.255.255.255", false, 0},   {"localhost", false, 0},
        {"1.2.3.4.5", false, 0},          {"08.1.1.1", false, 0},          {"", false, 0},
    };
    for (const FCase& Case : Cases)
    {
        std::uint32_t Address = 0;
        EXPECT_EQ(ParseNumericHost(Case.Text, Address), Case.bNumeric) << Case.Text;
        if (Case.bNumeric)
        {
            EXPECT_EQ(Address, Case.Address) << Case.Text;
        }
    }
    EXPECT_EQ(DottedText(0x7F000001u), "127.0.0.1");
}

TEST_F(XmppServerTest, AWrongPasswordIsNotAuthorised)
{
    FRecordingClient Client;
    Client.Stream.Connect(SettingsFor("alice", "nope", Server->Port, Server->CaFile));
    ASSERT_TRUE(Client.RunUntilState(State::Closed));
    EXPECT_EQ(Client.Stream.GetError(), Error::Unauthorized);
    // Opening is followed directly by Closed: a refused password must not show Open even briefly.
    EXPECT_EQ(Client.States, (std::vector<State>{State::Start, State::Opening, State::Closed}));
}

TEST_F(XmppServerTest, TheSystemRootsAloneDoNotTrustAThrowawayAuthority)
{
    FRecordingClient Client;
    // Account, password and port are those of the successful login; only the authority argument
    // differs, which ties the Tls error to the certificate check.
    Client.Stream.Connect(SettingsFor("alice", "alicepw", Server->Port, ""));
    ASSERT_TRUE(Client.RunUntilState(State::Closed));
    EXPECT_EQ(Client.Stream.GetError(), Error::Tls);
}

// All three modes must end in the same error, "no-tls" included, so the client may not fall back
// to a login in plain text.
TEST(XmppPeerTests, ACertificateThatFailsEndsTheLoginBeforeThePasswordIsSent)
{
    for (const char* Mode : {"wrong-host", "untrusted", "no-tls"})
    {
        FScriptedPeer Peer(Mode);
        ASSERT_NE(Peer.Port, 0);
        FRecordingClient Client;
        Client.Stream.Connect(SettingsFor("alice", "secret", Peer.Port, Peer.CaFile));
        ASSERT_TRUE(Client.RunUntilState(State::Closed)) << Mode;
        EXPECT_EQ(Client.Stream.GetError(), Error::Tls) << Mode;
        // The checks below are for lines that must be absent. Before the peer is done, absence
        // could simply mean that a line has not arrived yet.
        Peer.GetProcess().WaitForLine("DONE", std::chrono::seconds(5));
        EXPECT_FALSE(Peer.GetProcess().HasLine("auth")) << Mode;
        EXPECT_FALSE(Peer.GetProcess().HasLine("TLS-OK")) << Mode;
    }
}

TEST(XmppPeerTests, ALoginThatStallsTimesOut)
{
    for (const char* Mode : {"stall", "stall-tls"})
    {
        FScriptedPeer Peer(Mode);
        FRecordingClient Client;
        Xmpp::Settings Config = SettingsFor("alice", "secret", Peer.Port, Peer.CaFile);
        // Kept well under the 10.0 that RunUntilState gets below, so that the stream's own timer
        // ends the login and not the test's wait.
        Config.LoginTimeout = 1.0;
        Client.Stream.Connect(Config);
        ASSERT_TRUE(Client.RunUntilState(State::Closed, 10.0)) << Mode;
        // A login timeout is reported as Socket, whereas a refused connection gives
        // ConnectionClosed.
        EXPECT_EQ(Client.Stream.GetError(), Error::Socket) << Mode;
    }
}

TEST(XmppPeerTests, ARefusedConnectionClosesTheStream)
{
    FRecordingClient Client;
    // A port that a moment ago was the peer's and now takes nothing.
    int Port = 0;
    {
        FScriptedPeer Peer("stall");
        // The number is copied out because the peer is destroyed at the end of this block, which
        // frees the port.
        Port = Peer.Port;
    }
    Client.Stream.Connect(SettingsFor("alice", "secret", Port, ""));
    ASSERT_TRUE(Client.RunUntilState(State::Closed));
    EXPECT_EQ(Client.Stream.GetError(), Error::ConnectionClosed);
}

TEST(XmppPeerTests, BadInputAfterLoginEndsTheStreamWithItsError)
{
    struct FCase
    {
        const char* What;
        std::string Send;
        Error Expected;
    };
    // Each step is sent once login is complete. The large body is 300 * 1024 = 307200 characters
    // of well-formed XML, so its Xml error comes from a size limit and not from syntax. A closing
    // stream tag and a dropped connection are told apart as DocumentClosed and ConnectionClosed.
    const FCase Cases[] = {
        {"malformed", "send <message><body></message>", Error::Xml},
        {"document type", "send <!DOCTYPE x>", Error::Xml},
        {"large", "send <message><body>" + std::string(300 * 1024, 'x') + "</body></message>", Error::Xml},
        {"stream error", "send <stream:error><conflict xmlns='urn:ietf:params:xml:ns:xmpp-streams'/></stream:error>",
         Error::Stream},
        {"stream end", "send </stream:stream>", Error::DocumentClosed},
        {"connection end", "close", Error::ConnectionClosed},
    };
    for (const FCase& Case : Cases)
    {
        FScriptedPeer Peer("login", {Case.Send});
        FRecordingClient Client;
        Client.Stream.Connect(SettingsFor("alice", "secret", Peer.Port, Peer.CaFile));
        ASSERT_TRUE(Client.RunUntilState(State::Closed)) << Case.What;
        // Open in the sequence proves that the error arose after the login rather than during it.
        EXPECT_EQ(Client.States, (std::vector<State>{State::Start, State::Opening, State::Open, State::Closed}))
            << Case.What << ": " << Client.Stream.GetErrorText();
        EXPECT_EQ(Client.Stream.GetError(), Case.Expected) << Case.What;
    }
}

TEST(XmppPeerTests, AnAnswerCountsOnlyFromTheAddressAsked)
{
    // The await step captures the request's id and the send steps put it in for {id}, so all three
    // replies match by id and only the sender differs. The raw strings need the re delimiter
    // because the pattern itself contains a parenthesis followed by a quote.
    FScriptedPeer Peer("login", {
                                    R"re(await <iq type="get" to="bob@localhost/x" id="(?P<id>[^"]+)")re",
                                    "send <iq type='result' id='{id}' from='mallory@localhost/x'/>",
                                    "send <iq type='result' id='{id}'/>",
                                    "send <iq type='result' id='{id}' from='bob@localhost/x'><query xmlns='q'/></iq>",
                                });
    FRecordingClient Client;
    Client.Stream.Connect(SettingsFor("alice", "secret", Peer.Port, Peer.CaFile));
    ASSERT_TRUE(Client.RunUntilState(State::Open));
    FAnswer Answer;
    Xmpp::Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "get").SetAttr("to", "bob@localhost/x");
    Iq.AddChild("q", "query");
    Client.Stream.SendIq(Iq, &Answer);
    ASSERT_TRUE(RunUntil(Client.Loop, [&] { return Answer.bTold; }));
    ASSERT_NE(Answer.Answer, nullptr);
    // Had either earlier reply been accepted, this would be mallory's address or no address at
    // all.
    EXPECT_EQ(Answer.Answer->AttrOr("from"), "bob@localhost/x");
}

TEST(XmppPeerTests, AnsweresQuestionsNobodyHandles)
{
    // The steps run in order, so the closing message is sent only after both replies have matched.
    // Seeing its body is therefore proof of a ping result and of a service-unavailable error.
    FScriptedPeer Peer("login", {"send <iq type='get' id='p1' from='localhost'><ping xmlns='urn:xmpp:ping'/></iq>",
                                 "await <iq to=\"localhost\" id=\"p1\" type=\"result\"/>",
                                 "send <iq type='get' id='v1' from='localhost'><query xmlns='jabber:iq:version'/></iq>",
                                 "await <iq to=\"localhost\" id=\"v1\" type=\"error\">.*service-unavailable",
                                 "send <message><body>answered</body></message>"});
    FRecordingClient Client;
    struct FBodies : Xmpp::StanzaHandler
    {
        std::vector<std::string> Seen;
        bool HandleStanza(const Xmpp::Element& Stanza) override
        {
            Seen.push_back(Stanza.ChildText(Xmpp::NsClient, "body"));
            // Returning false leaves the stanza unhandled, so the stream still answers both
            // questions itself.
            return false;
        }
    } Bodies;
    Client.Stream.AddHandler(&Bodies, Xmpp::HandlerLevel::All);
    Client.Stream.Connect(SettingsFor("alice", "secret", Peer.Port, Peer.CaFile));
    // Stanzas without a body record an empty string, which is why the last entry is tested and not
    // the first.
    ASSERT_TRUE(RunUntil(Client.Loop, [&] { return !Bodies.Seen.empty() && Bodies.Seen.back() == "answered"; }));
}

TEST(XmppPeerTests, PingsEveryPeriodAndSaysWhenAnAnswerIsLate)
{
    FScriptedPeer Peer("login");
    FRecordingClient Client;
    Client.Stream.Connect(SettingsFor("alice", "secret", Peer.Port, Peer.CaFile));
    ASSERT_TRUE(Client.RunUntilState(State::Open));
    int Timeouts = 0;
    Xmpp::PingTask& Ping = Client.Stream.MakeTask<Xmpp::PingTask>(0.2, 0.3);
    // Set before Start so that no timeout can go uncounted. The peer has no steps after login, so
    // the ping stays unanswered.
    Ping.OnTimeout = [&] { ++Timeouts; };
    Ping.Start();
    ASSERT_TRUE(RunUntil(
        Client.Loop, [&] { return Timeouts == 1; }, 5.0));
    // The peer reports the ping in its own time.
    EXPECT_NE(Peer.GetProcess().WaitForLine("urn:xmpp:ping", std::chrono::seconds(10)), "");
    // A late answer is only reported through OnTimeout; closing the stream is left to the caller.
    EXPECT_EQ(Client.Stream.GetState(), State::Open);
}
