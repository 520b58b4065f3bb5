/*
 * Plays a scripted server conversation to a Roster registered on a logged-in stream, and checks
 * three results: the listener calls in order, the contacts left at the end, and the replies the
 * peer received. The listener turns each call into a line of text, so one vector comparison covers
 * order, arguments and unwanted calls.
 */
#include "Common/Xmpp/Roster.h"

#include "XmppTestSupport.h"

#include "Tests/Servers/ServerProcess.h"

#include <gtest/gtest.h>

using namespace XmppTest;

namespace
{
// Enum values are logged as plain numbers, so reordering those enums changes the expected text of
// the roster test.
struct FRosterLog : Xmpp::RosterListener
{
    std::vector<std::string> Calls;
    void SubscriptionRequested(Xmpp::Roster&, const Xmpp::Jid& From, Xmpp::SubscriptionRequest Kind,
                               const Xmpp::Element&) override
    {
        Calls.push_back("subscription " + From.Str() + " " + std::to_string(static_cast<int>(Kind)));
    }
    void SubscriptionError(Xmpp::Roster&, const Xmpp::Jid& From, const Xmpp::Element&) override
    {
        Calls.push_back("subscription error " + From.Str());
    }
    void RosterError(Xmpp::Roster&, const Xmpp::Element&) override { Calls.push_back("roster error"); }
    void IncomingPresenceChanged(Xmpp::Roster&, const Xmpp::IncomingPresence& Presence) override
    {
        Calls.push_back("presence " + Presence.From.Str() + " " + std::to_string(static_cast<int>(Presence.Available)) +
                        " " + std::to_string(static_cast<int>(Presence.ShowValue)) + " " + Presence.Status);
    }
    void ContactChanged(Xmpp::Roster&, const Xmpp::RosterContact& Before, std::size_t Index) override
    {
        // The address comes from the contact as it was before the change; the new values are read
        // from the Roster itself at the end of the test.
        Calls.push_back("changed " + Before.Address.Str() + " " + std::to_string(Index));
    }
    void ContactsAdded(Xmpp::Roster&, std::size_t First, std::size_t Count) override
    {
        Calls.push_back("added " + std::to_string(First) + " " + std::to_string(Count));
    }
    void ContactRemoved(Xmpp::Roster&, const Xmpp::RosterContact& Removed, std::size_t Index) override
    {
        Calls.push_back("removed " + Removed.Address.Str() + " " + std::to_string(Index));
    }
};
} // namespace

TEST(XmppRosterTests, KeepsTheRosterFromAnswersAndTheAccountsOwnPushesOnly)
{
    // The peer sends nothing until the roster query arrives, so the Roster can be registered after
    // login without missing a push. The push s2 names the account's own address through {jid} and
    // s3 has no sender at all; both count as the account's own.
    FScriptedPeer Peer(
        "login",
        {
            R"re(await <iq type="get" id="(?P<id>[^"]+)"><query xmlns="jabber:iq:roster"/>)re",
            std::string("send <iq type='result' id='{id}'><query xmlns='jabber:iq:roster'>") +
                "<item jid='bob@localhost' name='Bob' subscription='both'><group>Friends</group></item>" +
                "<item jid='carol@localhost' subscription='none' ask='subscribe'/></query></iq>",
            // A stranger's push is refused; the account's own goes through.
            std::string("send <iq type='set' id='s1' from='mallory@localhost'><query xmlns='jabber:iq:roster'>") +
                "<item jid='mallory@localhost' subscription='both'/></query></iq>",
            std::string("send <iq type='set' id='s2' from='{jid}'><query xmlns='jabber:iq:roster'>") +
                "<item jid='carol@localhost' subscription='remove'/></query></iq>",
            std::string("send <iq type='set' id='s3'><query xmlns='jabber:iq:roster'>") +
                "<item jid='bob@localhost' name='Bobby' subscription='both'/></query></iq>",
            "send <presence from='bob@localhost/home'><show>away</show><status>out</status></presence>",
            "send <presence from='bob@localhost/home' type='unavailable'/>",
            // Neither the account's own echo nor a room's occupant is another user's presence, and only a
            // contact's error concerns the subscriptions.
            "send <presence from='{jid}'/>",
            std::string("send <presence from='lobby@game.localhost/bob'>") +
                "<x xmlns='http://jabber.org/protocol/muc#user'/></presence>",
            "send <presence from='lobby@game.localhost/alice' type='error'><error type='cancel'/></presence>",
            "send <presence from='bob@localhost/home' type='error'><error type='cancel'/></presence>",
            "send <presence from='dave@localhost' type='subscribe'/>",
        });
    FRecordingClient Client;
    Client.Stream.Connect(SettingsFor("alice", "secret", Peer.Port, Peer.CaFile));
    ASSERT_TRUE(Client.RunUntilState(Xmpp::State::Open));
    Xmpp::Roster Roster;
    FRosterLog Log;
    // Listener and registration come before the request, so the answer finds both in place.
    Roster.SetListener(&Log);
    Roster.Register(Client.Stream);
    Roster.RequestRoster();
    // The subscribe presence is the script's last step and yields the seventh call. An unwanted
    // call from an earlier step would therefore already be in the list and break the comparison.
    ASSERT_TRUE(RunUntil(Client.Loop, [&] { return Log.Calls.size() >= 7; }));
    // The answer adds bob at 0 and carol at 1, hence "added 0 2". Carol's removal reports index 1,
    // and bob's new name reports index 0. Mallory's push leaves no line, nor do the account's echo
    // and the two room presences. The unavailable presence has no status, so its line ends in a
    // space.
    EXPECT_EQ(Log.Calls, (std::vector<std::string>{
                             "added 0 2",
                             "removed carol@localhost 1",
                             "changed bob@localhost 0",
                             "presence bob@localhost/home 1 2 out",
                             "presence bob@localhost/home 0 1 ",
                             "subscription error bob@localhost/home",
                             "subscription dave@localhost 0",
                         }));
    // A resource that went away is told, not kept.
    EXPECT_TRUE(Roster.PresencesOf(Xmpp::Jid::Parse("bob@localhost")).empty());
    // Carol was removed and mallory never added, so bob alone remains, with the name from push s3
    // in place of the one in the first answer.
    ASSERT_EQ(Roster.Contacts().size(), 1u);
    EXPECT_EQ(Roster.Contacts()[0].Name, "Bobby");
    EXPECT_EQ(Roster.Contacts()[0].State, Xmpp::Subscription::Both);
    // The peer reports what it received in its own time: wait until both answers have reached it. The answer to
    // s1 goes out before the one to s2, so once that one is there, no result for s1 can follow.
    EXPECT_TRUE(RunUntil(Client.Loop,
                         [&]
                         {
                             return Peer.GetProcess().HasLine(
                                        "<iq to=\"mallory@localhost\" id=\"s1\" type=\"error\">") &&
                                    Peer.GetProcess().HasLine("<iq type=\"result\" id=\"s2\"/>");
                         }));
    EXPECT_FALSE(Peer.GetProcess().HasLine("<iq type=\"result\" id=\"s1\"/>"));
}
