/*
 * Checks address parsing, comparison and length limits through Jid::Parse, which reports refusal
 * by returning an invalid Jid.
 */
#include "Common/Xmpp/Jid.h"

#include <gtest/gtest.h>

using Xmpp::Jid;

TEST(JidTests, ParsesTheThreePartsOrRefusesTheText)
{
    struct FCase
    {
        const char* Text;
        bool bValid;
        const char* Node;
        const char* Domain;
        const char* Resource;
    };
    // The first slash starts the resource and an at sign after it is ordinary text, so a@b/c@d/e
    // has domain b and resource c@d/e. A separator with nothing beside it is refused, not read as
    // a missing part.
    const FCase Cases[] = {
        {"alice@example.com/Vantor", true, "alice", "example.com", "Vantor"},
        {"alice@example.com", true, "alice", "example.com", ""},
        {"example.com", true, "", "example.com", ""},
        {"room@game.example.com/nick with space", true, "room", "game.example.com", "nick with space"},
        {"a@b/c@d/e", true, "a", "b", "c@d/e"},
        {"10.0.0.5", true, "", "10.0.0.5", ""},
        {"alice@", false, "", "", ""},
        {"@example.com", false, "", "", ""},
        {"alice@example.com/", false, "", "", ""},
        {"", false, "", "", ""},
        {"al ice@example.com", false, "", "", ""},
        {"alice@exa mple.com", false, "", "", ""},
        {"alice@example..com", false, "", "", ""},
        {"a<b@example.com", false, "", "", ""},
    };
    for (const FCase& Case : Cases)
    {
        const Jid Parsed = Jid::Parse(Case.Text);
        EXPECT_EQ(Parsed.IsValid(), Case.bValid) << Case.Text;
        // Refused text must leave all three parts empty, with no half-parsed remains.
        EXPECT_EQ(Parsed.Node(), Case.Node) << Case.Text;
        EXPECT_EQ(Parsed.Domain(), Case.Domain) << Case.Text;
        EXPECT_EQ(Parsed.Resource(), Case.Resource) << Case.Text;
        if (Case.bValid)
        {
            EXPECT_EQ(Parsed.Str(), Case.Text);
        }
    }
}

TEST(JidTests, ComparesNodeAndDomainWithoutCaseButTheResourceExactly)
{
    EXPECT_EQ(Jid::Parse("Alice@Example.COM/Vantor"), Jid::Parse("alice@example.com/Vantor"));
    EXPECT_FALSE(Jid::Parse("alice@example.com/vantor") == Jid::Parse("alice@example.com/Vantor"));
    EXPECT_TRUE(Jid::Parse("a@x.com") < Jid::Parse("a@y.com"));
    // Ordering folds case as equality does: by raw bytes, B would sort before a.
    EXPECT_TRUE(Jid::Parse("a@x.com") < Jid::Parse("B@x.com"));
    EXPECT_EQ(Jid::Parse("a@x.com/r").Bare().Str(), "a@x.com");
}

TEST(JidTests, RefusesPartsPastTheirLimit)
{
    // The limit is inclusive: a node of 1023 characters passes, one more is refused.
    EXPECT_FALSE(Jid::Parse(std::string(1024, 'n') + "@example.com").IsValid());
    EXPECT_TRUE(Jid::Parse(std::string(1023, 'n') + "@example.com").IsValid());
}
