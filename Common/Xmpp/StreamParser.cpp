/*
 * Turns the bytes of an XMPP stream into listener events: the header, each finished stanza as a
 * tree, the end, or one error. Feed passes bytes to expat, which calls back the static handlers;
 * these count Depth, 1 for the stream element and 2 for a stanza's root, and keep the open
 * elements in Open. bFailed and bStopped both halt parsing until Reset, but only bFailed makes
 * Feed return false.
 */
#include "StreamParser.h"

#include <cstring>
#include <expat.h>

namespace Xmpp
{
namespace
{
// Separates a namespace from a local name in expat's names; a byte that well-formed UTF-8 never holds.
constexpr char NamespaceSeparator = '\xFF';

// expat joins namespace, separator and local name: "jabber:client", 0xFF, "message" splits into
// the two strings. A plain "to" attribute has no separator and gets an empty namespace.
QName SplitName(const char* Name)
{
    const char* Separator = std::strchr(Name, NamespaceSeparator);
    if (!Separator)
    {
        return {{}, Name};
    }
    return {std::string(Name, Separator), std::string(Separator + 1)};
}

Element MakeElement(const char* Name, const char** Attributes)
{
    Element Result(SplitName(Name));
    std::size_t Count = 0;
    while (Attributes[Count * 2])
    {
        ++Count;
    }
    Result.ReserveAttrs(Count);
    for (const char** Attribute = Attributes; Attribute[0]; Attribute += 2)
    {
        Result.AddAttr(SplitName(Attribute[0]), Attribute[1]);
    }
    return Result;
}
} // namespace

StreamParser::StreamParser(Listener& InListener)
    : Target(InListener)
{
    Create();
}

StreamParser::~StreamParser()
{
    if (Parser)
    {
        XML_ParserFree(Parser);
    }
}

void StreamParser::SetLimits(std::size_t MaxStanzaBytes, int MaxDepth)
{
    MaxStanza = MaxStanzaBytes;
    MaxDepthBelowStream = MaxDepth;
}

void StreamParser::Create()
{
    if (Parser)
    {
        XML_ParserFree(Parser);
    }
    Parser = XML_ParserCreateNS("UTF-8", NamespaceSeparator);
    XML_SetUserData(Parser, this);
    XML_SetElementHandler(Parser, &StreamParser::OnStart, &StreamParser::OnEnd);
    XML_SetCharacterDataHandler(Parser, &StreamParser::OnText);
    XML_SetStartDoctypeDeclHandler(Parser, &StreamParser::OnDoctype);
    XML_SetEntityDeclHandler(Parser, &StreamParser::OnEntity);
    // No external entity is ever fetched or expanded.
    XML_SetParamEntityParsing(Parser, XML_PARAM_ENTITY_PARSING_NEVER);
#ifdef VANTOR_EXPAT_HAS_REPARSE_DEFERRAL
    // A stanza or the stream's end that arrives alone is handled now, not when the next bytes come.
    XML_SetReparseDeferralEnabled(Parser, XML_FALSE);
#endif
    Stanza.reset();
    Open.clear();
    Depth = 0;
    bFailed = false;
    bStopped = false;
    Consumed = 0;
    StanzaStart = 0;
}

// Frees the running parser, so a call from inside a handler would pull that parser from under
// XML_Parse.
void StreamParser::Reset()
{
    Create();
}

void StreamParser::MarkStanzaBoundary()
{
    // Offset plus length of the current tag is the first byte after it: a 100-byte header at byte
    // 21 gives 121.
    StanzaStart = static_cast<long long>(XML_GetCurrentByteIndex(Parser)) + XML_GetCurrentByteCount(Parser);
}

void StreamParser::StopForRestart()
{
    bStopped = true;
    XML_StopParser(Parser, XML_FALSE);
}

void StreamParser::Fail(const std::string& Reason)
{
    if (bFailed)
    {
        return;
    }
    // Set before the listener is told, so the error is reported once and handlers that expat may
    // still call after the stop do nothing.
    bFailed = true;
    XML_StopParser(Parser, XML_FALSE);
    Target.OnXmlError(Reason);
}

bool StreamParser::Feed(const char* Data, std::size_t Count)
{
    if (bFailed || bStopped)
    {
        return !bFailed;
    }
    // Fed in pieces so a stanza that outgrows its limit is caught before expat has buffered much of it.
    constexpr std::size_t Piece = 16 * 1024;
    while (Count > 0 && !bFailed && !bStopped)
    {
        const std::size_t Now = Count < Piece ? Count : Piece;
        // A stop for a restart or for the stream's end makes expat report an abort, which is no error.
        if (XML_Parse(Parser, Data, static_cast<int>(Now), XML_FALSE) == XML_STATUS_ERROR && !bFailed && !bStopped)
        {
            Fail(XML_ErrorString(XML_GetErrorCode(Parser)));
        }
        Consumed += Now;
        Data += Now;
        Count -= Now;
        CheckStanzaSize();
    }
    return !bFailed;
}

void StreamParser::CheckStanzaSize()
{
    // Counts up to the last byte fed, so an unfinished stanza is caught even when no further tag
    // arrives. With StanzaStart 1000 and the default limit of 262144, it fails once Consumed
    // passes 263144.
    if (!bFailed && Depth >= 1 && static_cast<long long>(Consumed) - StanzaStart > static_cast<long long>(MaxStanza))
    {
        Fail("stanza too large");
    }
}

void StreamParser::OnStart(void* User, const char* Name, const char** Attributes)
{
    auto& Self = *static_cast<StreamParser*>(User);
    if (Self.bFailed)
    {
        return;
    }
    ++Self.Depth;
    if (Self.Depth == 1)
    {
        Self.MarkStanzaBoundary();
        const Element Header = MakeElement(Name, Attributes);
        Self.Target.OnStreamStart(Header);
        return;
    }
    // A stanza's root has Depth 2 and counts as level 1, so the default limit of 32 accepts Depth
    // 33 and fails at 34.
    if (Self.Depth - 1 > Self.MaxDepthBelowStream)
    {
        Self.Fail("stanza nested too deeply");
        return;
    }
    // Feed checks the size only between pieces; this also catches a stanza that outgrows a small
    // limit within one piece, once a tag starts beyond it.
    if (static_cast<long long>(XML_GetCurrentByteIndex(Self.Parser)) - Self.StanzaStart >
        static_cast<long long>(Self.MaxStanza))
    {
        Self.Fail("stanza too large");
        return;
    }
    Element Child = MakeElement(Name, Attributes);
    if (Self.Open.empty())
    {
        Self.Stanza = std::make_unique<Element>(std::move(Child));
        Self.Open.push_back(Self.Stanza.get());
    }
    else
    {
        // Only the innermost open element gains children, so growth there can move only closed
        // siblings, to which Open holds no pointer.
        Self.Open.push_back(&Self.Open.back()->AddChild(std::move(Child)));
    }
}

void StreamParser::OnEnd(void* User, const char* /*Name*/)
{
    auto& Self = *static_cast<StreamParser*>(User);
    if (Self.bFailed)
    {
        return;
    }
    --Self.Depth;
    if (Self.Depth == 0)
    {
        Self.bStopped = true;
        XML_StopParser(Self.Parser, XML_FALSE);
        Self.Target.OnStreamEnd();
        return;
    }
    Self.Open.pop_back();
    if (Self.Open.empty() && Self.Stanza)
    {
        Self.MarkStanzaBoundary();
        // Open is empty here, so no pointer into the tree is kept once the listener owns it.
        Self.Target.OnStanza(std::move(Self.Stanza));
    }
}

void StreamParser::OnText(void* User, const char* Text, int Length)
{
    auto& Self = *static_cast<StreamParser*>(User);
    if (!Self.bFailed && !Self.Open.empty())
    {
        // expat may split one run of text over several calls, so each part is added. Text between
        // stanzas finds Open empty and is dropped.
        Self.Open.back()->AddText(std::string_view(Text, static_cast<std::size_t>(Length)));
    }
}

void StreamParser::OnDoctype(void* User, const char* /*Name*/, const char* /*SystemId*/, const char* /*PublicId*/,
                             int /*HasInternalSubset*/)
{
    static_cast<StreamParser*>(User)->Fail("document type declaration");
}

void StreamParser::OnEntity(void* User, const char* /*Name*/, int /*IsParameter*/, const char* /*Value*/,
                            int /*Length*/, const char* /*Base*/, const char* /*SystemId*/, const char* /*PublicId*/,
                            const char* /*Notation*/)
{
    static_cast<StreamParser*>(User)->Fail("entity declaration");
}
} // namespace Xmpp
