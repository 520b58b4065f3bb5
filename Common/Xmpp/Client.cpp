/*
 * Runs one XMPP client stream as a state machine: Step holds the current phase, and each Process
 * call pushes it as far as the socket allows. Incoming bytes go from ReadSocket, through Tls once
 * a session exists, to FeedPlain and the parser, which calls back into OnStanza; that hands a
 * stanza to the login steps until the stream is open and to Dispatch afterwards. Outgoing text is
 * only buffered by Write, and Flush encrypts and sends it. Any step may end in Fail or run a
 * callback that disconnects, so code that goes on after such a call checks Step again.
 */
#include "Client.h"

#include "Address.h"
#include "EventLoop.h"
#include "Log.h"
#include "Tls.h"

#include "Platform/Sockets/Sockets.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace Xmpp
{
namespace
{
// The most bytes waiting for a socket that does not take them; past that the peer is not reading.
constexpr std::size_t MaxSendBacklog = 8 * 1024 * 1024;

// Two leftover bytes end in one '=' and a single one in two. For example "hi" is 0x68 0x69, so
// Triple is 0x686900, whose six-bit groups 26, 6 and 36 give "aGk" and then "=".
std::string Base64(std::string_view Bytes)
{
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string Out;
    std::size_t Index = 0;
    // Written as Index + 2 because Bytes.size() - 2 would wrap to a huge number for input shorter
    // than two bytes.
    while (Index + 2 < Bytes.size())
    {
        // The casts matter where char is signed: a byte above 0x7F would otherwise widen to a
        // negative number and its sign bits would overwrite the other bytes of the triple.
        const uint32_t Triple = (static_cast<uint8_t>(Bytes[Index]) << 16) |
                                (static_cast<uint8_t>(Bytes[Index + 1]) << 8) | static_cast<uint8_t>(Bytes[Index + 2]);
        Out += Alphabet[(Triple >> 18) & 63];
        Out += Alphabet[(Triple >> 12) & 63];
        Out += Alphabet[(Triple >> 6) & 63];
        Out += Alphabet[Triple & 63];
        Index += 3;
    }
    if (Index < Bytes.size())
    {
        uint32_t Triple = static_cast<uint8_t>(Bytes[Index]) << 16;
        if (Index + 1 < Bytes.size())
        {
            Triple |= static_cast<uint8_t>(Bytes[Index + 1]) << 8;
        }
        Out += Alphabet[(Triple >> 18) & 63];
        Out += Alphabet[(Triple >> 12) & 63];
        Out += Index + 1 < Bytes.size() ? Alphabet[(Triple >> 6) & 63] : '=';
        Out += '=';
    }
    return Out;
}

// The stream's text for the log, with the credentials of an authentication left out.
std::string ForLog(const Element& Stanza)
{
    if (Stanza.Is(NsSasl, "auth"))
    {
        // The copy takes the name and attributes, so the log still shows the mechanism, but none
        // of the content, which holds the encoded password.
        Element Hidden(Stanza.Name());
        for (const Attribute& Item : Stanza.Attributes())
        {
            Hidden.SetAttr(Item.Name, Item.Value);
        }
        Hidden.AddText("(hidden)");
        return Hidden.Str();
    }
    return Stanza.Str();
}
} // namespace

const char* ErrorName(Error Code)
{
    switch (Code)
    {
    case Error::None:
        return "none";
    case Error::Xml:
        return "malformed XML";
    case Error::Stream:
        return "stream error";
    case Error::Version:
        return "version";
    case Error::Unauthorized:
        return "not authorized";
    case Error::Tls:
        return "TLS";
    case Error::Auth:
        return "authentication";
    case Error::Bind:
        return "binding";
    case Error::ConnectionClosed:
        return "connection closed";
    case Error::DocumentClosed:
        return "stream closed";
    case Error::Socket:
        return "socket";
    }
    // Reached only for a value outside the enumeration, since each named code returns above.
    return "unknown";
}

Task::Task(Client& InOwner, HandlerLevel InLevel, bool bInTakesStanzas)
    : Owner(InOwner)
    , Level(InLevel)
    , bTakesStanzas(bInTakesStanzas)
{
}

Task::~Task()
{
    // The client keeps plain pointers to its handlers, so a registered task has to leave the list
    // before its memory goes.
    if (bStarted && bTakesStanzas)
    {
        Owner.RemoveHandler(this);
    }
}

void Task::Start()
{
    // A second Start does nothing; otherwise the task would be listed twice and asked twice about
    // the same stanza.
    if (bStarted)
    {
        return;
    }
    bStarted = true;
    if (bTakesStanzas)
    {
        Owner.AddHandler(this, Level);
    }
}

bool Task::HandleStanza(const Element& Stanza)
{
    // A finished task stays in the handler list until it is destroyed, so the test of bDone is
    // what stops it from taking more stanzas.
    return !bDone && AcceptStanza(Stanza);
}

// Only marks the task and drops its queued stanzas, so it can be called from within Run or
// AcceptStanza. The object itself is freed later by RunTasks, if it is marked for automatic
// deletion, or by the client's destructor.
void Task::Finish(bool bWithError)
{
    bDone = true;
    bFailed = bWithError;
    Queue.clear();
}

void Task::QueueStanza(const Element& Stanza)
{
    // A copy is kept because the stanza being dispatched is owned by OnStanza and is gone when
    // that returns.
    Queue.push_back(std::make_unique<Element>(Stanza));
}

// Gives the oldest queued stanza and passes its ownership to the caller; null when the queue is
// empty.
std::unique_ptr<Element> Task::NextStanza()
{
    if (Queue.empty())
    {
        return nullptr;
    }
    std::unique_ptr<Element> First = std::move(Queue.front());
    Queue.erase(Queue.begin());
    return First;
}

Client::Client(EventLoop& InLoop)
    : Loop(InLoop)
{
    Loop.Register(this);
    std::random_device Seed;
    // The prefix sets one client's ids apart from another's. If the random remainder is 4217, the
    // prefix is "v4217_", the first id from NextId is "v4217_1" and the bind request is
    // "bind_v4217_".
    IdPrefix = "v" + std::to_string(Seed() % 100000) + "_";
}

Client::~Client()
{
    Loop.Unregister(this);
    // Task destructors may still call into the client, and with the callback cleared no state
    // change reaches a receiver during the teardown.
    OnStateChange = nullptr;
    // Tasks first: they take their handlers and IQs with them.
    Tasks.clear();
    CloseSocket();
}

// The steady clock does not jump when the system time is set, so deadlines stay right. Its values
// mean something only when compared with each other.
double Client::Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Client::Connect(const Settings& InSettings)
{
    // No path sets the state back to None, so a client object serves one stream; a new login needs
    // a new client.
    if (CurrentState != State::None)
    {
        return false;
    }
    Config = InSettings;
    BoundJid = Jid(Config.User, Config.Domain, Config.Resource);
    // One deadline covers the whole login, from the name lookup to the session, and is not
    // extended between steps.
    LoginDeadline = Now() + Config.LoginTimeout;
    Parser = std::make_unique<StreamParser>(*this);
    Parser->SetLimits(Config.MaxStanzaBytes, Config.MaxDepth);
    // The roots load on their own thread while the socket connects.
    Trust = TlsTrust::Get(Config.CaFile);
    Step = Phase::Resolving;
    SetState(State::Start);
    // The callback that SetState has just run may have called Disconnect. No socket may be opened
    // then, yet the result is true because the login had started.
    if (Step != Phase::Resolving)
    {
        return true;
    }
    FSocketSubsystem::Get().Initialize();
    uint32_t Address = 0;
    // A numeric host needs no lookup and connects at once. A failure in StartConnect is reported
    // through the state and not through the return value.
    if (ParseNumericHost(Config.ServerHost, Address))
    {
        StartConnect(Address);
    }
    else
    {
        Resolve = FSocketSubsystem::Get().GetHostByName(Config.ServerHost);
    }
    return true;
}

void Client::SetState(State NewState)
{
    // Stored before the callback runs, so a receiver that calls GetState sees the new state.
    CurrentState = NewState;
    if (OnStateChange)
    {
        // A copy: the receiver may replace or clear the callback.
        const std::function<void(State)> Notify = OnStateChange;
        Notify(NewState);
    }
}

void Client::Fail(Error Code, int Detail, const std::string& Text)
{
    // The first error wins: closing down often sets off further failures, and these must not
    // replace the cause or report Closed again.
    if (Step == Phase::Closed)
    {
        return;
    }
    LastError = Code;
    LastErrorCode = Detail;
    LastErrorText = Text;
    Log(Severity::Warning, std::string("stream failed (") + ErrorName(Code) + "): " + Text);
    // The socket, the phase and the waiting IQs are settled before SetState, so the receiver sees
    // a client that has finished closing. Handlers of waiting IQs are not told. Parser is kept,
    // because Fail is often called from one of its callbacks and the parser is then still running.
    CloseSocket();
    Step = Phase::Closed;
    PendingIqs.clear();
    SetState(State::Closed);
}

void Client::Disconnect()
{
    if (Step == Phase::Idle || Step == Phase::Closed)
    {
        return;
    }
    // The end tag is sent only where the server is reading a stream. In AwaitTrust and Handshaking
    // it expects TLS records, and plain text would break into them. The >= test relies on the
    // order of the Phase values.
    if (Socket && Step >= Phase::AwaitFeatures && Step != Phase::AwaitTrust && Step != Phase::Handshaking)
    {
        Write("</stream:stream>");
        // This is the only attempt to send the end tag; CloseSocket discards what the socket does
        // not take now.
        Flush();
    }
    CloseSocket();
    Step = Phase::Closed;
    LastError = Error::None;
    PendingIqs.clear();
    SetState(State::Closed);
}

// May be called repeatedly and in any phase. It also destroys Tls and drops unsent data, so a loop
// that uses Tls has to check bTlsActive or Step after anything that can fail.
void Client::CloseSocket()
{
    Resolve.reset();
    if (Socket)
    {
        Socket->Close();
        FSocketSubsystem::Get().DestroySocket(Socket);
        Socket = nullptr;
    }
    Tls.reset();
    bTlsActive = false;
    SendBuffer.clear();
    PendingPlain.clear();
}

void Client::PollResolve()
{
    if (!Resolve || !Resolve->IsComplete())
    {
        return;
    }
    // Both results are copied out first, because the reset destroys the object that holds them.
    const int32 Code = Resolve->GetErrorCode();
    const uint32_t Address = Resolve->GetResolvedAddress().Addr;
    Resolve.reset();
    if (Code != 0)
    {
        Fail(Error::Socket, Code, "cannot resolve " + Config.ServerHost);
        return;
    }
    StartConnect(Address);
}

void Client::StartConnect(uint32_t Address)
{
    Socket = FSocketSubsystem::Get().CreateStreamSocket(u"xmpp");
    if (!Socket || !Socket->SetNonBlocking(true))
    {
        Fail(Error::Socket, FSocketSubsystem::Get().GetLastErrorCode(), "cannot make a socket");
        return;
    }
    if (!Socket->Connect(FInternetIpAddr{Address, Config.ServerPort}))
    {
        const int32 Code = FSocketSubsystem::Get().GetLastErrorCode();
        // A non-blocking connect normally returns before it has finished, with one of these two
        // codes. They mean that the attempt is under way, and PollConnect learns how it ended.
        if (Code != SE_EWOULDBLOCK && Code != SE_EINPROGRESS)
        {
            Fail(Error::ConnectionClosed, Code, "cannot connect");
            return;
        }
    }
    Step = Phase::Connecting;
}

void Client::PollConnect()
{
    switch (Socket->GetConnectionState())
    {
    case ESocketConnectionState::Pending:
        return;
    case ESocketConnectionState::Error:
        Fail(Error::ConnectionClosed, FSocketSubsystem::Get().GetLastErrorCode(), "cannot connect");
        return;
    case ESocketConnectionState::Connected:
        break;
    }
    // Set before the header is sent, since sending may fail and move Step to Closed. The check
    // below then keeps Opening from being reported after Closed.
    Step = Phase::AwaitFeatures;
    OpenStream();
    if (Step == Phase::AwaitFeatures)
    {
        SetState(State::Opening);
    }
}

// Used three times in a login with TLS: after connecting, after the handshake and after
// authentication. The header is built as text because its element stays open for the life of the
// stream, and the two settings are escaped because they stand inside attribute values.
void Client::OpenStream()
{
    std::string Header = "<?xml version=\"1.0\"?><stream:stream to=\"";
    AppendEscaped(Header, Config.Domain);
    Header += "\" xml:lang=\"";
    AppendEscaped(Header, Config.Lang);
    Header += "\" version=\"1.0\" xmlns:stream=\"http://etherx.jabber.org/streams\" xmlns=\"jabber:client\">";
    Log(Severity::Verbose, "SEND " + Header);
    Write(Header);
    Flush();
}

void Client::Process()
{
    // A callback or task may call Process again from inside a pass. The flag turns that into a
    // no-op, so the parser and the read loop are not entered twice.
    if (bInPass || Step == Phase::Idle)
    {
        return;
    }
    bInPass = true;
    // The tests follow the order of the login and are not exclusive, so a single pass can go from
    // a finished lookup through the connection to the first read.
    if (Step == Phase::Resolving)
    {
        PollResolve();
    }
    if (Step == Phase::Connecting)
    {
        PollConnect();
    }
    if (Step == Phase::AwaitTrust)
    {
        StartTls();
    }
    // Closed is the last Phase value, so it also passes the >= test and has to be excluded by
    // name.
    if (Step >= Phase::AwaitFeatures && Step != Phase::Closed)
    {
        ReadSocket();
    }
    if (Step != Phase::Closed)
    {
        CheckTimeouts();
    }
    if (Step == Phase::Open)
    {
        RunTasks();
    }
    if (Step != Phase::Closed)
    {
        // Sends in one go what the callbacks, handlers and tasks of this pass have written.
        Flush();
    }
    bInPass = false;
}

void Client::OpenWithoutSocket(const Jid& Bound)
{
    if (CurrentState != State::None)
    {
        return;
    }
    BoundJid = Bound;
    // A fixed prefix in place of the random one makes the ids the same in every run.
    IdPrefix = "r_";
    Parser = std::make_unique<StreamParser>(*this);
    Parser->SetLimits(Config.MaxStanzaBytes, Config.MaxDepth);
    static constexpr std::string_view Header =
        "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";
    // The parser needs an open stream element before it can treat later bytes as stanzas, so it is
    // fed a header that no server sent.
    Parser->Feed(Header.data(), Header.size());
    Step = Phase::Open;
    SetState(State::Open);
}

void Client::Receive(const char* Data, std::size_t Count)
{
    if (Step != Phase::Open || bInPass)
    {
        return;
    }
    bInPass = true;
    FeedPlain(Data, Count);
    if (Step == Phase::Open)
    {
        RunTasks();
    }
    // Without a socket nothing can be sent, so answers written while handling the bytes are
    // dropped here and do not pile up. IQ time-outs are not checked in this call, only in Process.
    SendBuffer.clear();
    bInPass = false;
}

void Client::ReadSocket()
{
    char Buffer[16 * 1024];
    std::size_t Total = 0;
    // The limit is tested before each read, so a pass may exceed it by less than one buffer: after
    // 65,535 bytes one more read of up to 16,384 is still made.
    while (Socket && Step != Phase::Closed && Total < MaxReadPerPass)
    {
        int32 Count = 0;
        if (!Socket->Recv(reinterpret_cast<uint8*>(Buffer), sizeof(Buffer), Count))
        {
            const int32 Code = FSocketSubsystem::Get().GetLastErrorCode();
            // Would-block means that all waiting data has been read. A successful read of zero
            // bytes, handled below, is the server closing its side.
            if (Code != SE_EWOULDBLOCK)
            {
                Fail(Error::ConnectionClosed, Code, "the connection failed");
            }
            return;
        }
        if (Count == 0)
        {
            Fail(Error::ConnectionClosed, 0, "the server closed the connection");
            return;
        }
        Total += static_cast<std::size_t>(Count);
        // Tested anew for each read, because the bytes just parsed may have held the server's
        // go-ahead and created the session. What follows is then cipher text.
        if (!Tls)
        {
            FeedPlain(Buffer, static_cast<std::size_t>(Count));
            continue;
        }
        Tls->PushCipherText(Buffer, static_cast<std::size_t>(Count));
        if (Step == Phase::Handshaking)
        {
            PollHandshake();
        }
        // Also entered right after the handshake completes, since the same read may carry the
        // first encrypted stream data. The conditions are checked on each turn because FeedPlain
        // can close the client and destroy Tls.
        while (bTlsActive && Step != Phase::Closed)
        {
            char Plain[16 * 1024];
            const int Read = Tls->Read(Plain, sizeof(Plain));
            if (Read < 0)
            {
                Fail(Error::ConnectionClosed, 0, "TLS: " + Tls->ErrorText());
                return;
            }
            // No whole record is left; the outer loop has to bring in more cipher text.
            if (Read == 0)
            {
                break;
            }
            FeedPlain(Plain, static_cast<std::size_t>(Read));
        }
    }
}

void Client::FeedPlain(const char* Data, std::size_t Count)
{
    Parser->Feed(Data, Count);
    // A restart asked for by a stanza is done here, after Feed has returned. Resetting the parser
    // inside its own callback would pull its state from under it.
    if (!bRestartStream || Step == Phase::Closed)
    {
        return;
    }
    bRestartStream = false;
    Parser->Reset();
    // After "proceed" the step is AwaitTrust and TLS starts before any new header. After a
    // successful authentication it is AwaitFeatures and the new header goes out on the same
    // connection.
    if (Step == Phase::AwaitTrust)
    {
        StartTls();
    }
    else
    {
        OpenStream();
    }
}

void Client::Write(std::string_view Plain)
{
    if (bTlsActive)
    {
        // Encrypted at the flush, many stanzas at once.
        PendingPlain.append(Plain);
    }
    else
    {
        SendBuffer.append(Plain);
    }
    // Both buffers count towards the limit. Exactly 8,388,608 waiting bytes are accepted and one
    // more closes the stream, so Step may be Closed when this returns.
    if (SendBuffer.size() + PendingPlain.size() > MaxSendBacklog)
    {
        Fail(Error::ConnectionClosed, SE_ENOBUFS, "the server does not read");
    }
}

void Client::Flush()
{
    if (!PendingPlain.empty() && Tls)
    {
        const std::string Plain = std::move(PendingPlain);
        // A string that has been moved from has unspecified content, so it is cleared explicitly;
        // leftover text would be sent twice.
        PendingPlain.clear();
        if (!Tls->Write(Plain))
        {
            Fail(Error::ConnectionClosed, 0, "TLS: " + Tls->ErrorText());
            return;
        }
        Tls->TakeCipherText(SendBuffer);
    }
    // Counts what the socket has taken, so the buffer is shifted once at the end. With 150,000
    // bytes waiting, a full piece of 65,536 and then a partial 10,000 make Sent 75,536, and the
    // other 74,464 bytes stay for the next flush.
    std::size_t Sent = 0;
    while (Socket && Sent < SendBuffer.size())
    {
        const std::size_t Piece = std::min<std::size_t>(SendBuffer.size() - Sent, 64 * 1024);
        int32 Count = 0;
        if (!Socket->Send(reinterpret_cast<const uint8*>(SendBuffer.data() + Sent), static_cast<int32>(Piece), Count))
        {
            const int32 Code = FSocketSubsystem::Get().GetLastErrorCode();
            if (Code != SE_EWOULDBLOCK)
            {
                SendBuffer.erase(0, Sent);
                Fail(Error::ConnectionClosed, Code, "cannot send");
                return;
            }
            break;
        }
        Sent += static_cast<std::size_t>(Count);
    }
    SendBuffer.erase(0, Sent);
}

void Client::OnStreamStart(const Element& Header)
{
    if (!Header.Is(NsStream, "stream"))
    {
        Fail(Error::Xml, 0, "not an XMPP stream");
        return;
    }
    const std::string Version = Header.AttrOr("version");
    // Only the first character is looked at: "1.0" passes, while "0.9" or a missing version is
    // refused.
    if (Version.empty() || Version[0] < '1' || Version[0] > '9')
    {
        Fail(Error::Version, 0, "stream version " + (Version.empty() ? std::string("none") : Version));
    }
}

void Client::OnStreamEnd()
{
    Fail(Error::DocumentClosed, 0, "the server closed the stream");
}

void Client::OnXmlError(const std::string& Reason)
{
    Fail(Error::Xml, 0, Reason);
}

void Client::OnStanza(std::unique_ptr<Element> Stanza)
{
    // One chunk can hold several stanzas, and the parser may still deliver the rest after an
    // earlier one has closed the client.
    if (Step == Phase::Closed)
    {
        return;
    }
    if (IsLogged(Severity::Verbose))
    {
        Log(Severity::Verbose, "RECV " + Stanza->Str());
    }
    if (Stanza->Is(NsStream, "error"))
    {
        const Element* Condition = Stanza->FirstElement();
        Fail(Error::Stream, 0, Condition ? Condition->Name().Local : std::string("stream error"));
        return;
    }
    if (Step == Phase::Open)
    {
        Dispatch(*Stanza);
    }
    else
    {
        HandleLoginStanza(*Stanza);
    }
}

// Stanzas that do not fit the current phase are ignored, except in AwaitProceed, where anything
// but "proceed" ends the login.
void Client::HandleLoginStanza(const Element& Stanza)
{
    switch (Step)
    {
    case Phase::AwaitFeatures:
        if (Stanza.Is(NsStream, "features"))
        {
            HandleFeatures(Stanza);
        }
        return;
    case Phase::AwaitProceed:
        if (Stanza.Is(NsTls, "proceed"))
        {
            Step = Phase::AwaitTrust;
            bRestartStream = true;
            Parser->StopForRestart();
        }
        else
        {
            Fail(Error::Tls, 0, "the server refused STARTTLS");
        }
        return;
    case Phase::AwaitAuth:
        if (Stanza.Is(NsSasl, "success"))
        {
            bAuthenticated = true;
            // Back to waiting for features, but with bAuthenticated set, so the next list leads to
            // binding and not to another authentication.
            Step = Phase::AwaitFeatures;
            bRestartStream = true;
            Parser->StopForRestart();
        }
        else if (Stanza.Is(NsSasl, "failure"))
        {
            const Element* Condition = Stanza.FirstElement();
            Fail(Error::Unauthorized, 0, Condition ? Condition->Name().Local : std::string("failure"));
        }
        return;
    case Phase::AwaitBind:
    case Phase::AwaitSession:
        if (Stanza.Is(NsClient, "iq") && Stanza.AttrOr("id") == "bind_" + IdPrefix)
        {
            const Element* Bind = Stanza.FirstChild(NsBind, "bind");
            const Jid Bound = Jid::Parse(Bind ? Bind->ChildText(NsBind, "jid") : std::string());
            // A bound address must have a resource. The server may choose another one than was
            // asked for, so its answer replaces BoundJid.
            if (Stanza.AttrOr("type") != "result" || !Bound.IsValid() || Bound.IsBare())
            {
                Fail(Error::Bind, 0, "the server did not bind the resource");
                return;
            }
            BoundJid = Bound;
            if (bSessionOffered)
            {
                Element Iq(NsClient, "iq");
                Iq.SetAttr("type", "set").SetAttr("id", "session_" + IdPrefix);
                Iq.AddChild(NsSession, "session");
                Write(Iq.Str());
                Step = Phase::AwaitSession;
                return;
            }
        }
        else if (Stanza.Is(NsClient, "iq") && Stanza.AttrOr("id") == "session_" + IdPrefix)
        {
            if (Stanza.AttrOr("type") != "result")
            {
                Fail(Error::Bind, 0, "the server refused the session");
                return;
            }
        }
        else
        {
            return;
        }
        // Reached from the bind answer when no session is needed, and otherwise from the session
        // answer.
        Step = Phase::Open;
        SetState(State::Open);
        return;
    default:
        return;
    }
}

// Runs once for each stream header in a login: the first list leads to STARTTLS, the one after the
// handshake to authentication, and the one after that to binding.
void Client::HandleFeatures(const Element& Features)
{
    if (!Tls)
    {
        if (Features.FirstChild(NsTls, "starttls"))
        {
            Element StartTls(NsTls, "starttls");
            Write(StartTls.Str());
            Step = Phase::AwaitProceed;
            return;
        }
        // To go on without TLS both settings must be changed from their defaults: bTlsRequired
        // cleared and bAllowPlainWithoutTls set.
        if (Config.bTlsRequired || !Config.bAllowPlainWithoutTls)
        {
            Fail(Error::Tls, 0, "the server offers no STARTTLS");
            return;
        }
    }
    if (!bAuthenticated)
    {
        const Element* Mechanisms = Features.FirstChild(NsSasl, "mechanisms");
        bool bPlain = false;
        if (Mechanisms)
        {
            for (const Element* Mechanism : Mechanisms->ChildrenNamed(NsSasl, "mechanism"))
            {
                bPlain = bPlain || Mechanism->Text() == "PLAIN";
            }
        }
        if (!bPlain)
        {
            Fail(Error::Auth, 0, "the server offers no PLAIN authentication");
            return;
        }
        SendAuth();
        return;
    }
    if (!Features.FirstChild(NsBind, "bind"))
    {
        Fail(Error::Bind, 0, "the server offers no resource binding");
        return;
    }
    const Element* Session = Features.FirstChild(NsSession, "session");
    // A session that the server marks as optional is skipped, which saves a round trip.
    bSessionOffered = Session && !Session->FirstChild(NsSession, "optional");
    SendBind();
}

void Client::StartTls()
{
    // Does not wait for the certificates to load: the phase stays AwaitTrust and Process calls
    // this again in each pass until they are ready.
    if (!Trust->IsReady())
    {
        Step = Phase::AwaitTrust;
        return;
    }
    if (!Trust->Context())
    {
        Fail(Error::Tls, 0, Trust->Error());
        return;
    }
    Tls = std::make_unique<TlsSession>(Trust->Context(), Config.ServerHost);
    Step = Phase::Handshaking;
    // The client speaks first in TLS, so this call, made before any input, produces the opening
    // message.
    PollHandshake();
}

void Client::PollHandshake()
{
    const TlsSession::Status Status = Tls->Handshake();
    // Taken while the handshake is still going on, because the server waits for these bytes before
    // it answers. They are already in wire form and skip PendingPlain.
    Tls->TakeCipherText(SendBuffer);
    if (Status == TlsSession::Status::Failed)
    {
        Fail(Error::Tls, 0, "the server's certificate was refused: " + Tls->ErrorText());
        return;
    }
    if (Status == TlsSession::Status::Done)
    {
        // Must come before OpenStream, or Write would put the new header into SendBuffer
        // unencrypted.
        bTlsActive = true;
        Step = Phase::AwaitFeatures;
        OpenStream();
    }
}

void Client::SendAuth()
{
    // Only ever over a verified TLS session, or where the settings explicitly allow plain text.
    std::string Credentials;
    // The message is an empty authorization identity, the user and the password, with zero bytes
    // between them. The zeros are appended as characters, since the literal "\0" would append
    // nothing. User "ann" with password "pw" makes 7 bytes, or 12 characters of Base64.
    Credentials += '\0';
    Credentials += Config.User;
    Credentials += '\0';
    Credentials += Config.Password;
    Element Auth(NsSasl, "auth");
    Auth.SetAttr("mechanism", "PLAIN");
    Auth.AddText(Base64(Credentials));
    Log(Severity::Verbose, "SEND " + ForLog(Auth));
    Write(Auth.Str());
    Step = Phase::AwaitAuth;
}

void Client::SendBind()
{
    Element Iq(NsClient, "iq");
    Iq.SetAttr("type", "set").SetAttr("id", "bind_" + IdPrefix);
    Element& Bind = Iq.AddChild(NsBind, "bind");
    // Without a resource element the server makes one up, and its answer tells which.
    if (!Config.Resource.empty())
    {
        Bind.AddChild(NsBind, "resource").AddText(Config.Resource);
    }
    Write(Iq.Str());
    Step = Phase::AwaitBind;
}

// True means that the stanza was accepted for sending, not that it has arrived. Inside a pass it
// waits for the flush at the end; outside one it is flushed at once. The step is tested again at
// the end because writing or flushing may close the stream.
bool Client::Send(const Element& Stanza)
{
    if (Step != Phase::Open)
    {
        return false;
    }
    if (IsLogged(Severity::Verbose))
    {
        Log(Severity::Verbose, "SEND " + Stanza.Str());
    }
    Write(Stanza.Str());
    if (!Socket)
    {
        SendBuffer.clear();
    }
    else if (!bInPass)
    {
        Flush();
    }
    return Step == Phase::Open;
}

std::string Client::NextId()
{
    return IdPrefix + std::to_string(++IdCounter);
}

bool Client::SendIq(Element Iq, IqHandler* Handler)
{
    if (Step != Phase::Open)
    {
        return false;
    }
    std::string Id = Iq.AttrOr("id");
    if (Id.empty())
    {
        Id = NextId();
        Iq.SetAttr("id", Id);
    }
    // Entered before sending, under the id that the answer will carry. An id that is already
    // waiting replaces the earlier entry, whose handler then hears nothing. Handler may be null
    // when nobody needs the answer, and otherwise must call CancelIqs before it is destroyed.
    PendingIqs[Id] = PendingIq{Jid::Parse(Iq.AttrOr("to")), Handler, Now() + Config.IqTimeout};
    return Send(Iq);
}

void Client::CancelIqs(const IqHandler* Handler)
{
    for (auto Iterator = PendingIqs.begin(); Iterator != PendingIqs.end();)
    {
        Iterator = Iterator->second.Handler == Handler ? PendingIqs.erase(Iterator) : std::next(Iterator);
    }
}

void Client::AddHandler(StanzaHandler* Handler, HandlerLevel Level)
{
    // Adding and sorting now would move entries under the index that Dispatch is using, and a
    // handler could be skipped or asked twice.
    if (DispatchDepth > 0)
    {
        // Sorted in once the dispatch has ended.
        AddedHandlers.push_back({Handler, Level});
        return;
    }
    Handlers.push_back({Handler, Level});
    // The stable sort keeps handlers of the same level in the order they were added.
    std::stable_sort(Handlers.begin(), Handlers.end(),
                     [](const HandlerEntry& A, const HandlerEntry& B) { return A.Level < B.Level; });
}

void Client::RemoveHandler(const StanzaHandler* Handler)
{
    for (HandlerEntry& Entry : Handlers)
    {
        if (Entry.Handler == Handler)
        {
            // Emptied and not erased, so that the positions in a running dispatch stay valid.
            Entry.Handler = nullptr;
        }
    }
    std::erase_if(AddedHandlers, [Handler](const HandlerEntry& Entry) { return Entry.Handler == Handler; });
    if (DispatchDepth == 0)
    {
        CompactHandlers();
    }
}

// To be called only at dispatch depth zero; at any other depth AddHandler would put the entries
// straight back into AddedHandlers.
void Client::CompactHandlers()
{
    std::erase_if(Handlers, [](const HandlerEntry& Entry) { return Entry.Handler == nullptr; });
    if (!AddedHandlers.empty())
    {
        const std::vector<HandlerEntry> Added = std::move(AddedHandlers);
        AddedHandlers.clear();
        for (const HandlerEntry& Entry : Added)
        {
            AddHandler(Entry.Handler, Entry.Level);
        }
    }
}

// True when the id belongs to a waiting IQ, even if the answer is then ignored because of its
// sender.
bool Client::MatchIqAnswer(const Element& Stanza)
{
    const auto Found = PendingIqs.find(Stanza.AttrOr("id"));
    if (Found == PendingIqs.end())
    {
        return false;
    }
    // Only the address asked may answer. A question to no address is the account's own, which its server
    // answers with no address, the bare or full account address, or the server's.
    const std::string* FromText = Stanza.Attr("from");
    const Jid From = FromText ? Jid::Parse(*FromText) : Jid();
    const Jid& Asked = Found->second.To;
    bool bFromAsked = false;
    if (Asked.IsEmpty() || Asked.SameAs(BoundJid.Bare()))
    {
        // When bound as "a@b/c", this accepts an answer with no sender or one from "a@b", "a@b/c"
        // or "b".
        bFromAsked = !FromText || From.SameAs(BoundJid.Bare()) || From.SameAs(BoundJid) ||
                     From.SameAs(Jid({}, BoundJid.Domain(), {}));
    }
    else
    {
        bFromAsked = FromText && From.SameAs(Asked);
    }
    if (!bFromAsked)
    {
        Log(Severity::Info, "ignored an answer from " + (FromText ? *FromText : std::string("nobody")) +
                                " to a question asked of " + Asked.Str());
        // The entry stays, so the right party can still answer until the deadline.
        return true;
    }
    // The handler is copied and the entry erased before the call, because the handler may send or
    // cancel IQs and so change the map. Asked refers into the erased entry and must not be used
    // after this.
    IqHandler* Handler = Found->second.Handler;
    PendingIqs.erase(Found);
    if (Handler)
    {
        Handler->HandleIqResult(&Stanza);
    }
    return true;
}

void Client::Dispatch(const Element& Stanza)
{
    const bool bIq = Stanza.Is(NsClient, "iq");
    if (bIq && (Stanza.AttrIs("type", "result") || Stanza.AttrIs("type", "error")))
    {
        // An answer to nothing asked is dropped.
        MatchIqAnswer(Stanza);
        return;
    }
    // A handler may add or remove handlers while it runs: a removed one is left as an empty entry until the
    // dispatch ends, and one added is asked from the next stanza on.
    ++DispatchDepth;
    bool bTaken = false;
    const std::size_t Count = Handlers.size();
    // Count is fixed before the loop, and Step is tested for each handler because one of them may
    // close the stream.
    for (std::size_t Index = 0; Index < Count && Step == Phase::Open; ++Index)
    {
        StanzaHandler* Handler = Handlers[Index].Handler;
        if (Handler && Handler->HandleStanza(Stanza))
        {
            bTaken = true;
            break;
        }
    }
    if (--DispatchDepth == 0)
    {
        CompactHandlers();
    }
    if (Step != Phase::Open)
    {
        return;
    }
    // Only a get or set calls for a reply; other stanzas that nobody takes are dropped silently. A
    // handler that takes such an IQ also takes on the duty to answer it.
    if (!bTaken && bIq && (Stanza.AttrIs("type", "get") || Stanza.AttrIs("type", "set")))
    {
        AnswerUnhandledIq(Stanza);
    }
}

void Client::AnswerUnhandledIq(const Element& Stanza)
{
    Element Answer(NsClient, "iq");
    if (const std::string* From = Stanza.Attr("from"))
    {
        Answer.SetAttr("to", *From);
    }
    // The id is echoed so that the asker can match the reply. With no "from" there is no "to"
    // either, and the reply goes to the server itself.
    Answer.SetAttr("id", Stanza.AttrOr("id"));
    const Element* Query = Stanza.FirstElement();
    if (Stanza.AttrOr("type") == "get" && Query && Query->Is(NsPing, "ping"))
    {
        Answer.SetAttr("type", "result");
    }
    else
    {
        Answer.SetAttr("type", "error");
        Element& ErrorElement = Answer.AddChild(NsClient, "error");
        ErrorElement.SetAttr("type", "cancel");
        ErrorElement.AddChild(NsStanzas, "service-unavailable");
    }
    Send(Answer);
}

void Client::CheckTimeouts()
{
    const double Time = Now();
    if (Step != Phase::Open && Time > LoginDeadline)
    {
        Fail(Error::Socket, SE_ETIMEDOUT, "the login timed out");
        return;
    }
    // One at a time: a handler that is told may cancel or answer the others.
    for (;;)
    {
        // The search starts over after each call, since the handler may have changed the map. Time
        // is read once, so an IQ sent by a handler with a positive time-out is not yet due and the
        // loop ends.
        const auto Expired = std::find_if(PendingIqs.begin(), PendingIqs.end(),
                                          [Time](const auto& Entry) { return Entry.second.Deadline < Time; });
        if (Expired == PendingIqs.end() || Step != Phase::Open)
        {
            return;
        }
        IqHandler* Handler = Expired->second.Handler;
        PendingIqs.erase(Expired);
        if (Handler)
        {
            Handler->HandleIqResult(nullptr);
        }
    }
}

void Client::RunTasks()
{
    // Goes by index and reads the size each time because Run may add tasks and make the vector
    // reallocate. A task added and started this way runs in the same pass.
    for (std::size_t Index = 0; Index < Tasks.size() && Step == Phase::Open; ++Index)
    {
        Task* Current = Tasks[Index].get();
        if (Current->IsStarted() && !Current->IsDone())
        {
            Current->Run();
        }
    }
    // Finished tasks are freed only after the loop, so none is destroyed inside its own Run. Once
    // the stream has closed, the tasks that are left stay until the client is destroyed.
    if (Step == Phase::Open)
    {
        Tasks.erase(std::remove_if(Tasks.begin(), Tasks.end(),
                                   [](const std::unique_ptr<Task>& Item)
                                   { return Item->IsDone() && Item->IsAutoDelete(); }),
                    Tasks.end());
    }
}
} // namespace Xmpp
