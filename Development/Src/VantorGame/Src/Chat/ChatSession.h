// ChatSession: the chat of one connection. It follows the stream's state, runs the sign-on once the stream
// is open, owns the chat's tasks, its roster module and its group rooms, and offers the operations that the
// command language calls.
#pragma once

#include "Common/Xmpp/Client.h"
#include "Common/Xmpp/Tasks.h"
#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ChatMessageTask;
class ChatPresenceTask;
class ChatRosterModule;
class ChatSendTask;

enum ChatRoomState : int32
{
    RoomJoining = 0,
    RoomJoined = 1,
    RoomLeaving = 2,
};

// One group room the session joins, holds or leaves.
struct ChatRoom
{
    int32 RoomState = RoomJoining;
    Xmpp::Jid RoomJid;
    Xmpp::Jid OccupantJid;
    // The occupants by nick (the player under the own user name), in byte order.
    std::map<std::string, Xmpp::PresenceStatus> Members;
};

class ChatSession
{
public:
    ChatSession(Xmpp::Client& InClient, const std::string& ChatHost);
    ~ChatSession();
    ChatSession(const ChatSession&) = delete;
    ChatSession& operator=(const ChatSession&) = delete;

    void OnStateChange(Xmpp::State NewState);
    void OnSignOn();
    void StartPing();
    void OnPingTimeout();

    // Roster, presence and block list.
    void ChangeRosterItem(const std::string& Jid, const std::string& Memo, const std::string& Group);
    void FindRosterItem(const std::string& Jid);
    void RemoveRosterItem(const std::string& Jid);
    void AnswerSubscription(const std::string& Jid, bool bYes);
    void SetPresence(const std::string& Text, int32 Show);
    void RequestJidMessage(const std::string& Jid);
    void AddBlock(const std::string& Jid);
    void RemoveBlock(const std::string& Jid);
    void GetRosterList(TArray<FString>* Jids, TArray<FString>* Names, TArray<int32>* Shows, TArray<FString>* Groups,
                       TArray<FString>* Messages, TArray<FString>* Memos, TArray<int32>* Subscriptions) const;

    // Messages and rooms.
    void SendChat(const std::string& Jid, const std::string& Text);
    void SendLineToRoom(const std::string& Line);
    void JoinRoom(const std::string& Name);
    Xmpp::Jid MakePrivateRoomJid() const;
    void JoinOrCreateRoom(const Xmpp::Jid& Room);
    void LeaveRoom(const std::string& Name);
    void SwitchRoom(const std::string& Name);
    void InviteToRoom(const std::string& Jid, const std::string& Room);
    void OnChatMessage(const Xmpp::Jid& From, const Xmpp::Jid& To, const std::string& Body);
    void OnGroupMessage(const Xmpp::Jid& From, const Xmpp::Jid& To, const std::string& Body);
    void OnAdminMessage(const Xmpp::Jid& From, const Xmpp::Jid& To, const std::string& Body);
    void OnRoomJoined(const Xmpp::Jid& Room);
    // The server prepares a room's name (case folded, compatibility characters replaced) and answers from that
    // form: the player's own occupant presence (status 110) from a room not held names the one room being
    // joined on that domain, which the server's form then finds. Nothing when no room or more than one is
    // being joined there.
    void TakeServerRoomForm(const Xmpp::Jid& ServerRoom);
    // The room that a room address of the server names: the record's key, or the address itself.
    Xmpp::Jid HeldRoom(const Xmpp::Jid& ServerRoom) const;
    void OnRoomExit(const Xmpp::Jid& Room, int32 Code);
    void OnRoomMemberChanged(const Xmpp::Jid& Room, const Xmpp::PresenceStatus& Status);

    // Room discovery.
    void RequestRoomList();
    void RequestRoomDetail(const std::string& Name);
    void HandleRoomListResult(const std::vector<Xmpp::DiscoItem>& Items);
    void OnRoomInfo(const Xmpp::Element& Answer);

    // The keep-alive: a ping every period, an answer late after the time-out (seconds). The period is never
    // shorter than the time-out.
    static inline double PingPeriod = 10.0;
    static inline double PingTimeout = 10.0;

    std::map<Xmpp::Jid, std::unique_ptr<ChatRoom>> Rooms;
    // The server's form of a room's address -> the key of its record, where the two differ.
    std::map<Xmpp::Jid, Xmpp::Jid> ServerRoomForms;
    Xmpp::Client& Client;
    std::string ConferenceDomain;
    Xmpp::PresenceStatus OwnStatus;
    Xmpp::PresenceOutTask* PresenceOut = nullptr;
    ChatPresenceTask* PresenceTask = nullptr;
    ChatMessageTask* MessageTask = nullptr;
    ChatSendTask* SendTask = nullptr;
    std::unique_ptr<ChatRosterModule> Roster;
    Xmpp::Jid CurrentRoom;
    int32 bInRoom = 0;
    int32 State = 0;

private:
    void RequestDiscoItems(const Xmpp::Jid& Target);
    // The server itself: no node, the account's domain (or no sender at all).
    bool IsFromOwnServer(const Xmpp::Jid& From) const;
};

// The command help that the session logs after login and an invalid "send" logs too.
extern const char* const ChatCommandHelp;
