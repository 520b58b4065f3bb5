/*
 * Builds elements in memory and compares their serialised text exactly, which fixes attribute
 * order, quoting, namespace declarations and the treatment of characters XML forbids.
 */
#include "Common/Xmpp/Element.h"

#include <gtest/gtest.h>

using Xmpp::Element;

TEST(ElementTests, WritesNamespacesOnlyWhereTheyChange)
{
    Element Iq(Xmpp::NsClient, "iq");
    Iq.SetAttr("type", "get").SetAttr("id", "1");
    Element& Query = Iq.AddChild(Xmpp::NsPrivacy, "query");
    Query.AddChild(Xmpp::NsPrivacy, "list").SetAttr("name", "block");
    // The root declares no namespace although it has one, since NsClient is taken as the default
    // already in force. Only query departs from it, and list inherits query's.
    EXPECT_EQ(Iq.Str(), R"(<iq type="get" id="1"><query xmlns="jabber:iq:privacy"><list name="block"/></query></iq>)");
}

TEST(ElementTests, EscapesTextAndAttributes)
{
    Element Message(Xmpp::NsClient, "message");
    Message.SetAttr("to", "a\"b'c<d>&");
    // The trailing &amp; must come out as &amp;amp;, because text is never assumed to be escaped
    // already.
    Message.AddChild(Xmpp::NsClient, "body").AddText("</body></message><presence type='x'/>&amp;");
    EXPECT_EQ(Message.Str(), "<message to=\"a&quot;b&apos;c&lt;d&gt;&amp;\"><body>&lt;/body&gt;&lt;/message&gt;"
                             "&lt;presence type=&apos;x&apos;/&gt;&amp;amp;</body></message>");
}

TEST(ElementTests, ReplacesWhatXmlCannotCarry)
{
    Element Body(Xmpp::NsClient, "body");
    // A control character, a broken sequence, a lone surrogate in UTF-8 form, U+FFFF, then a valid character.
    Body.AddText(std::string("a\x01"
                             "b\xC3"
                             "c\xED\xA0\x80"
                             "d\xEF\xBF\xBF"
                             "e\xC3\xA9"));
    // Each bad byte gives one question mark, so the three-byte surrogate and U+FFFF give three
    // each.
    EXPECT_EQ(Body.Str(), "<body>a?b?c???d???e\xC3\xA9</body>");
}

TEST(ElementTests, WritesAnAttributeInANamespaceWithAPrefixOfItsOwn)
{
    Element Message(Xmpp::NsClient, "message");
    // A default namespace does not apply to attributes, so even the element's own needs a prefix
    // here; xml is predeclared.
    Message.SetAttr(Xmpp::QName{std::string(Xmpp::NsClient), "lang"}, "en");
    Message.SetAttr(Xmpp::QName{std::string(Xmpp::NsXml), "lang"}, "ko");
    EXPECT_EQ(Message.Str(), R"(<message xmlns:a0="jabber:client" a0:lang="en" xml:lang="ko"/>)");
}

TEST(ElementTests, ReadsChildrenAndTheirText)
{
    Element Vcard(Xmpp::NsVcard, "vCard");
    Vcard.AddChild(Xmpp::NsVcard, "FN").AddText("Al").AddText("ice");
    Vcard.AddChild(Xmpp::NsVcard, "NICKNAME").AddText("a");
    EXPECT_EQ(Vcard.ChildText(Xmpp::NsVcard, "FN"), "Alice");
    EXPECT_EQ(Vcard.ChildText(Xmpp::NsVcard, "EMAIL"), "");
    const Element Copy = Vcard;
    EXPECT_EQ(Copy.Str(), Vcard.Str());
}
