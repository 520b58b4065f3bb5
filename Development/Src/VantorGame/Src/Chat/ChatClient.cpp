#include "ChatClient.h"

#include "ChatSession.h"
#include "ChatText.h"

#include "Common/Xmpp/Client.h"
#include "Common/Xmpp/EventLoop.h"
#include "Common/Xmpp/Log.h"
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"

#include <variant>

ChatClient* GChatClient = nullptr;

const FString GVNXmppLogLevelNames[5] = {u"Sensitive", u"Verbose", u"Info", u"Warning", u"Error"};

namespace
{
constexpr const char* ChatResource = "Vantor";
// Every login starts with the stream library's default Info threshold.
constexpr int32 DefaultLogLevel = 2;
} // namespace

struct ChatClient::FPendingRequest
{
    bool bOpen = false;
    std::string User;
    std::string Password;
    std::string Resource;
    std::string Host;
    int32 Port = 0;
};

const char* XmppErrorText(int32 Code)
{
    switch (Code)
    {
    case 0:
        return "";
    case 1:
        return "Malformed XML or encoding error";
    case 2:
        return "XMPP stream error";
    case 3:
        return "XMPP version error";
    case 4:
        return "User is not authorized (Check your username and password)";
    case 5:
        return "TLS could not be negotiated";
    case 6:
        return "Authentication could not be negotiated";
    case 7:
        return "Resource or session binding could not be negotiated";
    case 8:
        return "Connection closed by output handler.";
    case 9:
        return "Closed by </stream:stream>";
    case 10:
        return "Socket error";
    default:
        return "Unknown error";
    }
}

ChatClient::ChatClient() = default;
ChatClient::~ChatClient() = default;

void ChatClient::Initialize()
{
    VLog(NAME_VNTcpChat, "VantorJabber initializing.....");
    // The stream library's own lines join the chat's log.
    Xmpp::SetLogSink([](Xmpp::Severity, const std::string& Text) { VLog(NAME_VNTcpChat, "%s", Text); });
    SetLogLevel(DefaultLogLevel);
}

void ChatClient::SetLogLevel(int32 Level)
{
    if (Level < 0 || Level > 4)
    {
        Level = DefaultLogLevel;
    }
    Xmpp::SetLogThreshold(static_cast<Xmpp::Severity>(Level));
    VLog(NAME_VNTcpChat, "VantorJabber set new logging level: %s", GVNXmppLogLevelNames[Level]);
}

std::string ChatClient::ReadCaFile()
{
    FString Value;
    if (!Parse(FCommandLine::Get().View(), u"ChatCAFile=", Value))
    {
        FConfigCache::Get().GetString(u"URL", u"ChatCAFile", Value, u"Engine");
    }
    return Value.ToUtf8();
}

int32 ChatClient::ConnectChat(const std::string& InHost, int32 InPort)
{
    VLog(NAME_VNTcpChat, "VantorJabber connecting.....");
    if (!InHost.empty())
    {
        Host = InHost;
    }
    if (InPort != 0)
    {
        Port = InPort;
    }
    const Xmpp::Jid Account = Xmpp::Jid::Parse(User + "@" + Host);
    Resource = ChatResource;

    Xmpp::Settings Settings;
    Settings.User = AnsiToUtf8(Account.Node());
    Settings.Resource = ChatResource;
    Settings.Domain = Account.Domain();
    Settings.bTlsRequired = true;
    Settings.bAllowPlainWithoutTls = false;
    // SASL PLAIN carries UTF-8, like the user name.
    Settings.Password = AnsiToUtf8(Password);
    Settings.ServerHost = Host;
    Settings.ServerPort = Port;
    Settings.CaFile = ReadCaFile();
    Settings.LoginTimeout = LoginTimeoutSeconds;

    if (!Thread)
    {
        Thread = Xmpp::EventLoop::Current();
    }
    // A "quit" stopped the loop; a new login runs it again.
    Thread->Restart();
    if (!Pump)
    {
        Pump = std::make_unique<Xmpp::Client>(*Thread);
    }
    if (!Session)
    {
        Session = std::make_unique<ChatSession>(*Pump, Host);
    }
    Session->ConferenceDomain = "game." + Host;
    VLog(NAME_VNTcpChat, "VantorJabber connecting");
    ++StreamDepth;
    Pump->Connect(Settings);
    --StreamDepth;
    bConnected = 1;
    return 1;
}

void ChatClient::Disconnect()
{
    VLog(NAME_VNTcpChat, "VantorJabber disconnecting.....");
    if (!bConnected)
    {
        return;
    }
    bConnected = 0;
    ++StreamDepth;
    bTearingDown = true;
    if (Pump)
    {
        Pump->Disconnect();
    }
    Session.reset();
    Pump.reset();
    bTearingDown = false;
    --StreamDepth;
}

ChatSession* ChatClient::LoggedInSession() const
{
    return Session && Session->State == 3 ? Session.get() : nullptr;
}

int32 ChatClient::RequestOpen(const std::string& InUser, const std::string& InPassword, const std::string& InResource,
                              const std::string& InHost, int32 InPort)
{
    if (bTearingDown)
    {
        // Asked by the end of the stream that an Open or a Disconnect is taking down: that call already
        // decides what follows. Honoured, a script that opens again on every logout would open forever.
        return 1;
    }
    if (StreamDepth > 0)
    {
        Pending =
            std::make_unique<FPendingRequest>(FPendingRequest{true, InUser, InPassword, InResource, InHost, InPort});
        return 1;
    }
    // The latest request wins: one waiting from an earlier frame is dropped.
    Pending.reset();
    Disconnect();
    User = InUser;
    TrimTrailingSpace(User);
    Password = InPassword;
    Resource = InResource;
    const int32 Result = ConnectChat(InHost, InPort);
    // A Disconnect that the login's own events ask for ends it now. An Open waits for the next frame: a connect
    // that fails before it returns ends the stream at once, and a script that opens again on every logout
    // would open forever in this call.
    if (Pending && !Pending->bOpen)
    {
        RunPending();
    }
    return Result;
}

void ChatClient::RequestDisconnect()
{
    if (bTearingDown)
    {
        return;
    }
    if (StreamDepth > 0)
    {
        Pending = std::make_unique<FPendingRequest>();
        return;
    }
    // The latest request wins: an Open that a logout asked for in an earlier frame is dropped, or it would
    // connect again after this Disconnect. What the Disconnect's own events ask for is dropped while it runs.
    Pending.reset();
    Disconnect();
}

void ChatClient::ProcessStream()
{
    if (bConnected && Thread)
    {
        ++StreamDepth;
        Thread->ProcessMessages(0);
        --StreamDepth;
    }
    RunPending();
}

void ChatClient::LeaveSessionCode()
{
    --StreamDepth;
    RunPending();
}

void ChatClient::RunPending()
{
    if (!Pending || StreamDepth != 0)
    {
        return;
    }
    // One request: what its own events ask for waits for the next frame.
    const std::unique_ptr<FPendingRequest> Request = std::move(Pending);
    if (Request->bOpen)
    {
        RequestOpen(Request->User, Request->Password, Request->Resource, Request->Host, Request->Port);
    }
    else
    {
        Disconnect();
    }
}
