// ChatClient: the process-wide chat client behind the chat object, with the login data, the stream and the
// session of the current connection. Made by the first EstablishJabberNetwork and kept to the process's end.
#pragma once

#include "Platform/Core/Containers/String.h"

#include <memory>
#include <string>

namespace Xmpp
{
class Client;
class EventLoop;
} // namespace Xmpp

class ChatSession;

class ChatClient
{
public:
    ChatClient();
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    void Initialize();
    void SetLogLevel(int32 Level);
    // Starts a login to Host and Port (an empty host or port 0 keeps the stored one); returns 1.
    int32 ConnectChat(const std::string& InHost, int32 InPort);
    void Disconnect();
    // The game thread's pass of the stream; teardowns asked for during it run once it has returned.
    void ProcessStream();

    // Open and Disconnect as script asks for them: at once, or after the stream's code running now (an
    // event raised from inside it) has returned.
    int32 RequestOpen(const std::string& InUser, const std::string& InPassword, const std::string& InResource,
                      const std::string& InHost, int32 InPort);
    void RequestDisconnect();
    bool IsInsideStream() const { return StreamDepth > 0; }
    // Brackets session code that a native runs, so an Open or Disconnect that an event raised from it asks
    // for waits until that code has returned.
    void EnterSessionCode() { ++StreamDepth; }
    void LeaveSessionCode();

    // The session when it is logged in (state 3), else null.
    ChatSession* LoggedInSession() const;

    // Seconds a login may take before it ends in state 4: a server that stalls never holds the chat.
    static inline double LoginTimeoutSeconds = 30.0;

    std::unique_ptr<Xmpp::Client> Pump;
    std::unique_ptr<ChatSession> Session;
    Xmpp::EventLoop* Thread = nullptr;
    int32 bConnected = 0;
    std::string Host;
    int32 Port = 0;
    std::string User;
    std::string Password;
    std::string Resource;

    // The trusted CA file besides the system's roots: "ChatCAFile=" on the command line, else the
    // configuration's; empty for the roots alone.
    static std::string ReadCaFile();

private:
    struct FPendingRequest;
    void RunPending();

    int32 StreamDepth = 0;
    // Set while Disconnect takes the stream and the session down.
    bool bTearingDown = false;
    std::unique_ptr<FPendingRequest> Pending;
};

// The process's chat client, or null before the first EstablishJabberNetwork.
extern ChatClient* GChatClient;
// The names of the stream library's log severities 0 to 4.
extern const FString GVNXmppLogLevelNames[5];

// The text of a stream error code, for the log.
const char* XmppErrorText(int32 Code);
