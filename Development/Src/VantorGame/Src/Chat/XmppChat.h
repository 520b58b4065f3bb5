// UUVNXmppChat: the game's script-facing XMPP chat object. Script calls its natives to start the chat,
// resolve the chat server's host, log in, send commands and read the roster; its per-frame tick finishes host
// lookups and runs the chat's stream on the game thread. Every result reaches script as one of its events.
// The network-sessions object makes the one chat object of a client process.
#pragma once

#include "Development/Src/IpDrv/Src/LinkTypes.h"
#include "Platform/Core/Tickable.h"
#include "Platform/Script/Events.h"
#include "Platform/Sockets/Sockets.h"

#include <memory>

class UUVNNetSessions;

class UUVNXmppChat : public UObject, public FTickableObject
{
    NATIVE_CLASS(UUVNXmppChat, UObject, VantorGame, CLASS_Transient, Engine)

public:
    UUVNXmppChat() = default;
    ~UUVNXmppChat() override;

    virtual bool EstablishJabberNetwork();
    virtual FString IpAddrToString(const FLinkAddress& Address, bool bAppendPort);
    virtual void Resolve(const FString& Host);
    virtual void LogLevel(int32 Level);
    virtual int32 Open(const FString& Host, int32 Port, const FString& User, const FString& Password,
                       const FString& Resource);
    virtual void Disconnect();
    virtual void ExecCommand(const FString& Command);
    virtual void SendMessage(const FString& Jid, const FString& Text);
    virtual void RoomListReq();
    virtual void RoomListDetailReq(const FString& Room);
    virtual void CreateMUC();
    virtual void JoinMUC(const FString& Room);
    virtual void LeaveMUC(const FString& Room);
    virtual void SwitchGroup(const FString& Room);
    virtual void SendGroupMessage(const FString& Text);
    virtual void RosterListReq();
    virtual void GetRosterList(TArray<FString>& Jids, TArray<FString>& Names, TArray<FString>& Groups,
                               TArray<int32>& Shows, TArray<FString>& Messages, TArray<FString>& Memos,
                               TArray<int32>& Subscriptions);
    virtual void ChangeRoster(const FString& Jid, const FString& Memo, const FString& Group);
    virtual void RemoveRoster(const FString& Jid);
    virtual void FindRoster(const FString& Jid);
    virtual void SendAddRosterAns(const FString& Jid, bool bAccept);
    virtual void SendPresence(const FString& Status, int32 Show);
    virtual void ReqJIDMessage(const FString& Jid);
    virtual void ChangeRosterGroup(const FString& OldGroup, const FString& NewGroup);
    virtual void RemoveRosterGroup(const FString& Group);
    virtual void RequestBlockList();
    virtual void AddBlock(const FString& Jid);
    virtual void RemoveBlock(const FString& Jid);
    virtual void Invite(const FString& Jid, const FString& Room);
    // The exit hook, called by the network-sessions object at engine exit; not a native.
    virtual void PreExit();

    void Tick(float DeltaTime) override;
    bool IsTickable() const override;
    bool IsTickableWhenPaused() const override { return true; }
    bool IsTickableInEditor() const override { return false; }

    SCRIPT_EVENT(OnEstablished, void())
    SCRIPT_EVENT(Resolved, void(const FLinkAddress& Address))
    SCRIPT_EVENT(ResolveFailed, void())
    SCRIPT_EVENT(Tick, void(float DeltaSeconds))
    SCRIPT_EVENT(OnChangeState, void(int32 State))
    SCRIPT_EVENT(OnLogin, void())
    SCRIPT_EVENT(OnCommandErr, void(const FString& Command, const FString& Unused))
    SCRIPT_EVENT(OnRecvMessage,
                 void(const FString& Resource, const FString& Node, const FString& Domain, const FString& Body))
    SCRIPT_EVENT(OnRecvGroupMessage,
                 void(const FString& Nick, const FString& Room, const FString& Domain, const FString& Body))
    SCRIPT_EVENT(OnRecvAdminMessage, void(const FString& Resource, const FString& Body))
    SCRIPT_EVENT(OnRecvInvite, void(const FString& Inviter, const FString& Room))
    SCRIPT_EVENT(OnMessageChanged, void(const FString& Jid, const FString& FullName))
    SCRIPT_EVENT(OnRecvRequestBlockList, void(const TArray<FString>& Blocked))
    SCRIPT_EVENT(OnSubscriptionRequest, void(const FString& Jid, int32 Kind))
    SCRIPT_EVENT(OnSubscriptionError, void(const FString& Jid, const FString& Stanza))
    SCRIPT_EVENT(OnRosterError, void(const FString& Stanza))
    SCRIPT_EVENT(OnIncomingPresenceChanged, void(const FString& Jid, int32 Available, int32 Show, const FString& Status,
                                                 int32 Connection, const FString& Nick))
    SCRIPT_EVENT(OnContactChanged, void(const FString& Jid, int32 RosterIndex))
    SCRIPT_EVENT(OnContactsAdded, void(int32 First, int32 Count))
    SCRIPT_EVENT(OnContactRemoved, void(const FString& Jid, int32 RosterIndex))
    SCRIPT_EVENT(OnRandomGroupName, void(const FString& RoomJid))
    SCRIPT_EVENT(OnRoomListResult, void(const TArray<FString>& Jids, const TArray<FString>& Names))
    SCRIPT_EVENT(OnRoomInfoResult,
                 void(const FString& RoomJid, const FString& RoomName, int32 Description, int32 Occupants))
    SCRIPT_EVENT(OnJoinMUC, void(const FString& Room, const FString& Domain, const TArray<FString>& Members,
                                 const TArray<FString>& Shows))
    SCRIPT_EVENT(OnMUCUpdate, void(const FString& Room, const FString& Domain, const FString& Nick, const FString& Show,
                                   int32 Change))
    SCRIPT_EVENT(OnLeftMUC, void(const FString& RoomJid, int32 Code))

    // The lookup started by Resolve, until its result is reported.
    std::unique_ptr<FResolveInfo> PendingResolve;
    UUVNNetSessions* NetSessions = nullptr;

private:
    // Logs a command native's line ("Cmd: %s"), or its own text; false when there is no logged-in session.
    bool BeginCommand(const FString& Line, const char* OwnLogText = nullptr);
};

// The chat object that the chat's stream callbacks raise events on: the engine's network-sessions object's,
// or null (then the event is dropped without a log line).
UUVNXmppChat* FindReachableChat();
