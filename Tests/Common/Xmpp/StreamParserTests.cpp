#include "Common/Xmpp/StreamParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
constexpr const char* Header = "<?xml version='1.0'?><stream:stream xmlns='jabber:client' "
                               "xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";

struct FRecorder : Xmpp::StreamParser::Listener
{
    int Starts = 0;
    int Ends = 0;
    std::vector<std::string> Stanzas;
    std::vector<std::string> Errors;
    std::vector<Xmpp::QName> Names;

    void OnStreamStart(const Xmpp::Element& /*Header*/) override { ++Starts; }
    void OnStanza(std::unique_ptr<Xmpp::Element> Stanza) override
    {
        Names.push_back(Stanza->Name());
        Stanzas.push_back(Stanza->Str());
    }
    void OnStreamEnd() override { ++Ends; }
    void OnXmlError(const std::string& Reason) override { Errors.push_back(Reason); }
};
} // namespace

TEST(StreamParserTests, DeliversWholeStanzasHoweverTheBytesAreSplit)
{
    const std::string Stream = std::string(Header) +
                               "<message from='a@b/c' type='chat'><body>hi &amp; bye</body></message> "
                               "<stream:features><starttls xmlns='urn:ietf:params:xml:ns:xmpp-tls'/></stream:features>"
                               "</stream:stream>";
    for (const std::size_t Piece : {std::size_t(1), std::size_t(7), Stream.size()})
    {
        FRecorder Recorder;
        Xmpp::StreamParser Parser(Recorder);
        for (std::size_t Offset = 0; Offset < Stream.size(); Offset += Piece)
        {
            Parser.Feed(Stream.data() + Offset, std::min(Piece, Stream.size() - Offset));
        }
        EXPECT_EQ(Recorder.Starts, 1);
        ASSERT_EQ(Recorder.Stanzas.size(), 2u);
        EXPECT_EQ(Recorder.Stanzas[0], R"(<message from="a@b/c" type="chat"><body>hi &amp; bye</body></message>)");
        EXPECT_EQ(Recorder.Names[1], (Xmpp::QName{std::string(Xmpp::NsStream), "features"}));
        EXPECT_EQ(Recorder.Ends, 1);
        EXPECT_TRUE(Recorder.Errors.empty());
    }
}

TEST(StreamParserTests, EndsTheStreamOnInputThatIsNoStream)
{
    const std::string Deep = std::string(Header) + std::string(40 * 3, ' ') +
                             []
    {
        std::string Nested;
        for (int Level = 0; Level < 40; ++Level)
        {
            Nested += "<a>";
        }
        return Nested;
    }();
    const std::string Large = std::string(Header) + "<message><body>" + std::string(300 * 1024, 'x');
    const std::string WideAttributes = std::string(Header) + "<message a='" + std::string(300 * 1024, 'y') + "'/>";
    struct FCase
    {
        const char* What;
        std::string Bytes;
    };
    const FCase Cases[] = {
        {"malformed", std::string(Header) + "<message><body></message>"},
        {"undefined entity", std::string(Header) + "<message>&lol;</message>"},
        {"document type", "<?xml version='1.0'?><!DOCTYPE s [<!ENTITY a 'aaaa'>]><stream:stream/>"},
        {"entity expansion", "<!DOCTYPE s [<!ENTITY a 'x'><!ENTITY b '&a;&a;'>]><s>&b;</s>"},
        {"too deep", Deep},
        {"too large", Large},
        {"too large in one tag", WideAttributes},
        {"not UTF-8", std::string(Header) + "<message>\xFF\xFE</message>"},
    };
    for (const FCase& Case : Cases)
    {
        FRecorder Recorder;
        Xmpp::StreamParser Parser(Recorder);
        const bool bFed = Parser.Feed(Case.Bytes.data(), Case.Bytes.size());
        EXPECT_FALSE(bFed) << Case.What;
        EXPECT_EQ(Recorder.Errors.size(), 1u) << Case.What;
        EXPECT_TRUE(Recorder.Stanzas.empty()) << Case.What;
        // Nothing more is parsed after a failure.
        EXPECT_FALSE(Parser.Feed("<x/>", 4)) << Case.What;
    }
}

TEST(StreamParserTests, StartsANewStreamAfterAReset)
{
    FRecorder Recorder;
    Xmpp::StreamParser Parser(Recorder);
    const std::string First = std::string(Header) + "<proceed xmlns='urn:ietf:params:xml:ns:xmpp-tls'/>";
    Parser.Feed(First.data(), First.size());
    Parser.Reset();
    const std::string Second = std::string(Header) + "<message/>";
    Parser.Feed(Second.data(), Second.size());
    EXPECT_EQ(Recorder.Starts, 2);
    EXPECT_EQ(Recorder.Stanzas.size(), 2u);
}
