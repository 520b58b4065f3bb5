#include "ClientChat.h"

#include "ScriptNetSessions.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/URL.h"
#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/ScriptCall.h"

namespace
{
// The chat's show number for a plain available presence, without a show (0 is "free to chat").
constexpr int32 ShowAvailable = 1;
// OnIncomingPresenceChanged's Available flag of a contact that came online.
constexpr int32 PresenceAvailable = 1;
// OnSubscriptionRequest's kinds: a player asks to be a friend, or grants the friendship asked for (1 and 3
// withdraw and revoke).
constexpr int32 SubscriptionRequest = 0;
constexpr int32 SubscriptionGranted = 2;
constexpr const char16_t* FriendGroup = u"Friends";
constexpr const char16_t* ChatResource = u"Vantor";

// What the chat needs of the start URL after InitGame: the login waits for the host lookup.
struct FClientChatSettings
{
    FString Host;
    int32 Port = 0;
    FString Account;
    FString Password;
    FString Friend;
    FString Room;
};

FClientChatSettings& Settings()
{
    static FClientChatSettings Instance;
    return Instance;
}

void OnResolved(UUVNXmppChat& Chat, const FLinkAddress& Address)
{
    const FClientChatSettings& Run = Settings();
    const FString Text = CallNative<FString>(&Chat, "IpAddrToString", Address, false);
    VLog(NAME_ScriptLog, "Chat: %s is at %s; logging in as %s", Run.Host, Text, Run.Account);
    // The host's name, not its address, is the account's domain and the name its certificate must carry.
    CallNative<int32>(&Chat, "Open", Run.Host, Run.Port, Run.Account, Run.Password, FString(ChatResource));
}

void OnResolveFailed(UUVNXmppChat& /*Chat*/)
{
    VLog(NAME_ScriptLog, "Chat: the chat host %s was not found", Settings().Host);
}

void OnChangeState(UUVNXmppChat& /*Chat*/, int32 State)
{
    VLog(NAME_ScriptLog, "Chat: state %d", State);
}

void OnLogin(UUVNXmppChat& Chat)
{
    const FClientChatSettings& Run = Settings();
    VLog(NAME_ScriptLog, "Chat: logged in as %s", Run.Account);
    CallNative(&Chat, "SendPresence", FString(u"Online"), ShowAvailable);
    if (!Run.Friend.IsEmpty())
    {
        VLog(NAME_ScriptLog, "Chat: asking %s to be a friend", Run.Friend);
        CallNative(&Chat, "ChangeRoster", Run.Friend, Run.Friend, FString(FriendGroup));
    }
    if (!Run.Room.IsEmpty())
    {
        CallNative(&Chat, "JoinMUC", Run.Room);
    }
}

void OnSubscriptionRequest(UUVNXmppChat& Chat, const FString& Jid, int32 Kind)
{
    // Only a request is answered; a withdrawn, granted or revoked subscription needs no answer.
    switch (Kind)
    {
    case SubscriptionRequest:
        VLog(NAME_ScriptLog, "Chat: %s asks to be a friend; accepting", Jid);
        CallNative(&Chat, "SendAddRosterAns", Jid, true);
        break;
    case SubscriptionGranted:
        VLog(NAME_ScriptLog, "Chat: %s is now a friend", Jid);
        break;
    default:
        VLog(NAME_ScriptLog, "Chat: %s is no longer a friend (%d)", Jid, Kind);
        break;
    }
}

void OnIncomingPresenceChanged(UUVNXmppChat& /*Chat*/, const FString& Jid, int32 Available, int32 /*Show*/,
                               const FString& Status, int32 /*Connection*/, const FString& /*Nick*/)
{
    if (Available == PresenceAvailable)
    {
        VLog(NAME_ScriptLog, "Chat: %s is online (%s)", Jid, Status);
    }
}

void OnJoinMUC(UUVNXmppChat& Chat, const FString& Room, const FString& Domain, const TArray<FString>& Members,
               const TArray<FString>& /*Shows*/)
{
    VLog(NAME_ScriptLog, "Chat: joined room %s@%s with %d present", Room, Domain, Members.Num());
    FString Greeting(u"hello from ");
    Greeting += Settings().Account;
    CallNative(&Chat, "SendGroupMessage", Greeting);
}

void OnRecvGroupMessage(UUVNXmppChat& /*Chat*/, const FString& Nick, const FString& Room, const FString& /*Domain*/,
                        const FString& Body)
{
    VLog(NAME_ScriptLog, "Chat: %s said in %s: %s", Nick, Room, Body);
}

void OnRecvMessage(UUVNXmppChat& /*Chat*/, const FString& /*Resource*/, const FString& Node, const FString& Domain,
                   const FString& Body)
{
    VLog(NAME_ScriptLog, "Chat: %s@%s said: %s", Node, Domain, Body);
}
} // namespace

SCRIPT_HANDLERS(UUVNXmppChat, HANDLE_FN(Resolved, OnResolved), HANDLE_FN(ResolveFailed, OnResolveFailed),
                HANDLE_FN(OnChangeState, OnChangeState), HANDLE_FN(OnLogin, OnLogin),
                HANDLE_FN(OnSubscriptionRequest, OnSubscriptionRequest),
                HANDLE_FN(OnIncomingPresenceChanged, OnIncomingPresenceChanged), HANDLE_FN(OnJoinMUC, OnJoinMUC),
                HANDLE_FN(OnRecvGroupMessage, OnRecvGroupMessage), HANDLE_FN(OnRecvMessage, OnRecvMessage))

void StartClientChat(UScriptNetSessions& Sessions, const FURL& URL)
{
    if (!Sessions.XmppChat || URL.VNChattingHost.IsEmpty())
    {
        return;
    }
    FClientChatSettings& Run = Settings();
    Run.Host = URL.VNChattingHost;
    Run.Port = URL.VNChattingPort;
    Run.Account = URL.VNAccount;
    Run.Password = URL.VNPassword;
    Parse(FCommandLine::Get().View(), u"ChatFriend=", Run.Friend);
    Parse(FCommandLine::Get().View(), u"ChatRoom=", Run.Room);
    CallNative(Sessions.XmppChat, "Resolve", Run.Host);
}
