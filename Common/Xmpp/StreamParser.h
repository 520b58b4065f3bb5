// The incoming XML stream, parsed with expat: the stream header, each whole stanza as an element tree, the
// stream's end, or an error. A document type declaration, an entity declaration, or a stanza past the size or
// depth limits is an error: the stream does not continue after one.
#pragma once

#include "Element.h"

#include <cstddef>
#include <memory>
#include <string>

struct XML_ParserStruct;

namespace Xmpp
{
class StreamParser
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnStreamStart(const Element& Header) = 0;
        virtual void OnStanza(std::unique_ptr<Element> Stanza) = 0;
        virtual void OnStreamEnd() = 0;
        virtual void OnXmlError(const std::string& Reason) = 0;
    };

    // The largest stanza in bytes of markup, and the deepest nesting below the stream element.
    static constexpr std::size_t DefaultMaxStanzaBytes = 256 * 1024;
    static constexpr int DefaultMaxDepth = 32;

    explicit StreamParser(Listener& InListener);
    ~StreamParser();
    StreamParser(const StreamParser&) = delete;
    StreamParser& operator=(const StreamParser&) = delete;

    // Parses the next bytes; false once the stream has failed (the listener has heard why).
    bool Feed(const char* Data, std::size_t Count);
    // Starts a new stream (after STARTTLS or authentication). Not from inside a listener call: there, ask
    // with StopForRestart, which drops the rest of the bytes being fed, and Reset once Feed has returned.
    void Reset();
    void StopForRestart();
    bool HasFailed() const { return bFailed; }

    void SetLimits(std::size_t MaxStanzaBytes, int MaxDepth);

private:
    static void OnStart(void* User, const char* Name, const char** Attributes);
    static void OnEnd(void* User, const char* Name);
    static void OnText(void* User, const char* Text, int Length);
    static void OnDoctype(void* User, const char* Name, const char* SystemId, const char* PublicId,
                          int HasInternalSubset);
    static void OnEntity(void* User, const char* Name, int IsParameter, const char* Value, int Length, const char* Base,
                         const char* SystemId, const char* PublicId, const char* Notation);

    void Create();
    void Fail(const std::string& Reason);
    void CheckStanzaSize();
    // Where the next stanza's bytes begin: after the stream header or the last whole stanza.
    void MarkStanzaBoundary();

    Listener& Target;
    XML_ParserStruct* Parser = nullptr;
    // The stanza being built and the path to its innermost open element.
    std::unique_ptr<Element> Stanza;
    std::vector<Element*> Open;
    int Depth = 0;
    bool bFailed = false;
    bool bStopped = false;
    std::size_t MaxStanza = DefaultMaxStanzaBytes;
    int MaxDepthBelowStream = DefaultMaxDepth;
    // Bytes fed since the stream began, and where the bytes of the current stanza began.
    std::size_t Consumed = 0;
    long long StanzaStart = 0;
};
} // namespace Xmpp
