// One client stream to an XMPP server: resolve, connect, STARTTLS with a verified certificate, SASL PLAIN,
// resource binding and the session, then stanzas both ways, IQs matched to their answers with time-outs,
// and the tasks that run on it. Every step runs inside Process, which never waits; the game thread calls it
// once a frame through the event loop.
#pragma once

#include "Element.h"
#include "Jid.h"
#include "StreamParser.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FSocket;
class FResolveInfo;

namespace Xmpp
{
class EventLoop;
class TlsSession;
class TlsTrust;

enum class State : int
{
    None = 0,
    // The socket is being opened.
    Start = 1,
    // The stream is open; TLS, authentication and binding are under way.
    Opening = 2,
    // Bound and in session: stanzas flow.
    Open = 3,
    Closed = 4,
};

// Why a stream closed; None when it was asked to.
enum class Error : int
{
    None = 0,
    Xml = 1,
    Stream = 2,
    Version = 3,
    Unauthorized = 4,
    Tls = 5,
    Auth = 6,
    Bind = 7,
    ConnectionClosed = 8,
    DocumentClosed = 9,
    Socket = 10,
};

struct Settings
{
    std::string User;
    std::string Domain;
    std::string Resource;
    std::string Password;
    // Where to connect: a host name or a dotted address, and a port.
    std::string ServerHost;
    int ServerPort = 5222;
    // STARTTLS is required unless this is cleared; without TLS the password is never sent.
    bool bTlsRequired = true;
    bool bAllowPlainWithoutTls = false;
    // Certificates trusted besides the system's roots; empty for the roots alone.
    std::string CaFile;
    std::string Lang = "en";
    // Seconds from Connect until the stream is open, and for an IQ's answer.
    double LoginTimeout = 30.0;
    double IqTimeout = 30.0;
    std::size_t MaxStanzaBytes = StreamParser::DefaultMaxStanzaBytes;
    int MaxDepth = StreamParser::DefaultMaxDepth;
};

// Who sees an incoming stanza first: peek handlers see every stanza (and may take it), then the others in
// level order, each until one takes it.
enum class HandlerLevel : int
{
    Peek = 0,
    Type = 1,
    All = 2,
};

class StanzaHandler
{
public:
    virtual ~StanzaHandler() = default;
    // True when the stanza is taken.
    virtual bool HandleStanza(const Element& Stanza) = 0;
};

class IqHandler
{
public:
    virtual ~IqHandler() = default;
    // The answer ("result" or "error") from the address asked, or null when none came in time.
    virtual void HandleIqResult(const Element* Answer) = 0;
};

class Client;

// A unit of work on a client: it may take stanzas at a level, and its Run step is called once a pass while
// it is started and not done. The client owns its tasks.
class Task : public StanzaHandler
{
public:
    explicit Task(Client& InOwner, HandlerLevel InLevel = HandlerLevel::Type, bool bInTakesStanzas = false);
    ~Task() override;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    // Registers the stanza handler and lets the runner call Run.
    void Start();
    bool IsStarted() const { return bStarted; }
    bool IsDone() const { return bDone; }
    bool HasFailed() const { return bFailed; }
    Client& GetClient() const { return Owner; }
    // A task that others keep a reference to stays until its client goes, also when done.
    void SetAutoDelete(bool bInAutoDelete) { bAutoDelete = bInAutoDelete; }
    bool IsAutoDelete() const { return bAutoDelete; }

    bool HandleStanza(const Element& Stanza) override;
    virtual void Run() {}

protected:
    // Ends the task: it takes no more stanzas and is freed on a later pass.
    void Finish(bool bWithError = false);
    // The stanzas a task keeps for its Run step.
    void QueueStanza(const Element& Stanza);
    std::unique_ptr<Element> NextStanza();
    // The task's stanza filter; true when the stanza is taken.
    virtual bool AcceptStanza(const Element& Stanza)
    {
        (void)Stanza;
        return false;
    }

private:
    Client& Owner;
    HandlerLevel Level;
    bool bTakesStanzas;
    bool bStarted = false;
    bool bDone = false;
    bool bFailed = false;
    bool bAutoDelete = true;
    std::vector<std::unique_ptr<Element>> Queue;
};

class Client final : public StreamParser::Listener
{
public:
    explicit Client(EventLoop& InLoop);
    ~Client() override;
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Told every state change, on the game thread, inside Connect, Process or Disconnect.
    std::function<void(State)> OnStateChange;

    // Starts the login; false when the client is not new.
    bool Connect(const Settings& InSettings);
    // Ends the stream; the state becomes Closed with no error.
    void Disconnect();
    // One pass: the resolver, the socket, the parser, IQ time-outs, then the tasks. Never waits.
    void Process();

    // A stream without a socket, open at once as Bound: what it sends is dropped, and Receive hands it bytes
    // as the server's (after the stream header). Ids are "r_1", "r_2" ... For replaying traffic and fuzzing.
    void OpenWithoutSocket(const Jid& Bound);
    // Parses the bytes, then runs the tasks once.
    void Receive(const char* Data, std::size_t Count);

    State GetState() const { return CurrentState; }
    Error GetError() const { return LastError; }
    // The socket error or other detail of the last error.
    int GetErrorCode() const { return LastErrorCode; }
    const std::string& GetErrorText() const { return LastErrorText; }
    // The bound address (the requested one before binding).
    const Jid& GetJid() const { return BoundJid; }
    const Settings& GetSettings() const { return Config; }

    // Sends a stanza; false unless the stream is open.
    bool Send(const Element& Stanza);
    std::string NextId();
    // Sends an IQ get or set and routes its answer to Handler; gives the IQ an id when it has none.
    bool SendIq(Element Iq, IqHandler* Handler);
    // Forgets the unanswered IQs of a handler that goes away.
    void CancelIqs(const IqHandler* Handler);

    void AddHandler(StanzaHandler* Handler, HandlerLevel Level);
    void RemoveHandler(const StanzaHandler* Handler);

    template <typename T, typename... ArgTypes>
    T& MakeTask(ArgTypes&&... Args)
    {
        auto Made = std::make_unique<T>(*this, std::forward<ArgTypes>(Args)...);
        T& Result = *Made;
        Tasks.push_back(std::move(Made));
        return Result;
    }

    // Seconds on the monotonic clock.
    static double Now();

    // The most bytes read from the socket in one pass, so a flood is spread over frames.
    static constexpr std::size_t MaxReadPerPass = 64 * 1024;

private:
    enum class Phase
    {
        Idle,
        Resolving,
        Connecting,
        AwaitFeatures,
        AwaitProceed,
        AwaitTrust,
        Handshaking,
        AwaitAuth,
        AwaitBind,
        AwaitSession,
        Open,
        Closed,
    };

    void OnStreamStart(const Element& Header) override;
    void OnStanza(std::unique_ptr<Element> Stanza) override;
    void OnStreamEnd() override;
    void OnXmlError(const std::string& Reason) override;

    void SetState(State NewState);
    void Fail(Error Code, int Detail, const std::string& Text);
    void CloseSocket();
    void StartConnect(uint32_t Address);
    void PollConnect();
    void PollResolve();
    void ReadSocket();
    void FeedPlain(const char* Data, std::size_t Count);
    void Write(std::string_view Plain);
    void Flush();
    void OpenStream();
    void HandleFeatures(const Element& Features);
    void StartTls();
    void PollHandshake();
    void SendAuth();
    void SendBind();
    void HandleLoginStanza(const Element& Stanza);
    void Dispatch(const Element& Stanza);
    bool MatchIqAnswer(const Element& Stanza);
    void AnswerUnhandledIq(const Element& Stanza);
    void CheckTimeouts();
    void RunTasks();
    void CompactHandlers();

    EventLoop& Loop;
    Settings Config;
    State CurrentState = State::None;
    Phase Step = Phase::Idle;
    Error LastError = Error::None;
    int LastErrorCode = 0;
    std::string LastErrorText;
    Jid BoundJid;
    double LoginDeadline = 0.0;

    std::unique_ptr<FResolveInfo> Resolve;
    FSocket* Socket = nullptr;
    std::unique_ptr<StreamParser> Parser;
    bool bRestartStream = false;
    std::shared_ptr<TlsTrust> Trust;
    std::unique_ptr<TlsSession> Tls;
    bool bTlsActive = false;
    std::string SendBuffer;
    // Stanzas written since the last flush, not yet encrypted.
    std::string PendingPlain;
    bool bAuthenticated = false;
    bool bSessionOffered = false;

    struct PendingIq
    {
        Jid To;
        IqHandler* Handler;
        double Deadline;
    };
    std::map<std::string, PendingIq> PendingIqs;
    uint64_t IdCounter = 0;
    std::string IdPrefix;

    struct HandlerEntry
    {
        StanzaHandler* Handler;
        HandlerLevel Level;
    };
    std::vector<HandlerEntry> Handlers;
    std::vector<HandlerEntry> AddedHandlers;
    int DispatchDepth = 0;
    std::vector<std::unique_ptr<Task>> Tasks;
    // Set while the client is inside a pass, so a nested Process does nothing.
    bool bInPass = false;
};

// The XMPP text of an error code.
const char* ErrorName(Error Code);
} // namespace Xmpp
