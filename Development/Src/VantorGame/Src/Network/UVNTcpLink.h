// UUVNTcpLink: the game's base of every link to the lobby and the server agent. It keeps the IP driver link's
// socket, send queue and tick, and adds the packet layer: each protocol message goes out behind an 8-byte
// frame header in one piece of the send queue; received bytes are collected, cut into whole frames and handed
// one by one to HandlePacket, which the lobby and agent links replace. Also offers script the naming natives.
#pragma once

#include "Development/Src/IpDrv/Src/VNTcpLink.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/generated_enum_reflection.h>
#include <google/protobuf/message_lite.h>

class UUVNNetSessions;
struct FCardData;
struct FCellData;
struct FInvenElement;
struct FUserAchievement;
struct FUserCollection;

// The data block of script's SendPacket: the native sends at most the block's bytes.
using FLinkPacketData = TLinkBytes<4096>;

class UUVNTcpLink : public UVNTcpLink
{
    NATIVE_CLASS(UUVNTcpLink, UVNTcpLink, VantorGame, CLASS_Transient, Engine)

public:
    UUVNTcpLink();

    // Whether the engine's socket layer started.
    virtual bool IsIntialized();
    // Frames a message under the link's category: 3, the lobby's (the agent link sends under 10).
    virtual bool SendMessage(int32 PacketId, const google::protobuf::MessageLite& Message);
    // Frames a body the caller built; Length bytes of Body are sent.
    virtual bool SendPacket(int32 Category, int32 PacketId, const uint8* Body, int32 Length);
    // One whole received frame; Payload is null when Size is 0. The default raises ReceivedPacket.
    virtual bool HandlePacket(int32 Category, int32 PacketId, const uint8* Payload, int32 Size);
    // The receive step of binary mode: one receive, then every whole frame handed out.
    virtual bool ReceivePackets(FSocket* Data);

    bool Listen() override;
    bool Open(const FLinkAddress& Address) override;
    void PollConnections() override;
    void Tick(float DeltaTime) override;

    // Frames one message: false, with nothing queued, without a socket or for a frame over 65535 bytes.
    bool SendCategoryMessage(int32 Category, int32 PacketId, const google::protobuf::MessageLite& Message);
    // Script's SendPacket: the first Size bytes of its block.
    bool SendPacketBlock(int32 Category, int32 PacketId, const FLinkPacketData& Data, int32 Size);
    // Hands out every whole frame of ReceiveBuffer and drops them from its front.
    void DispatchFrames();

    // Whether Value is a member of EnumType, the enumeration of a field of the message PacketId sends. A field
    // takes only its enumeration's members: another number reaches the peer as an unknown field, which leaves a
    // required field missing and the message unparseable. Logs "[%s] value out of range: Packet ID:%s, %s:%d"
    // in LogCategory when it is not one.
    template <typename EnumType>
    bool IsEnumMember(FName LogCategory, int32 PacketCategory, int32 PacketId, const char* Field, int32 Value)
    {
        if (google::protobuf::GetEnumDescriptor<EnumType>()->FindValueByNumber(Value) != nullptr)
        {
            return true;
        }
        LogValueOutOfRange(LogCategory, PacketCategory, PacketId, Field, Value);
        return false;
    }

    // Names of packet ids and result codes, for script and for the links' log lines.
    FString PacketIDName(int32 Category, int32 PacketId);
    FString ResultCodeName(int32 Code);
    FString InviteResultName(int32 Code);
    FString ShopResultName(int32 Code);
    FString MatchingResultName(int32 Code);
    // Text followed by the identity service's code, a setting of the deployment.
    FString RHMSecretCode(const FString& Text);

    // Bit tests and updates on the user's collection and achievement sets; an index outside a set reads false
    // and writes nothing.
    bool IsCollected(const FUserCollection& Collection, int32 Bit);
    void SetCollection(FUserCollection& Collection, int32 Bit, bool bValue);
    bool IsAchieved(const FUserAchievement& Achievement, int32 Bit);
    void SetAchievement(FUserAchievement& Achievement, int32 Bit, bool bValue);
    // The card or cell that the first bytes of an inventory slot hold, whatever the slot's type.
    void InvenElementToCard(const FInvenElement& Element, FCardData& Card);
    void InvenElementToCell(const FInvenElement& Element, FCellData& Cell);

    SCRIPT_EVENT(ReceivedPacket, void(int32 PacketId))

    // Script's own.
    int32 ScriptLinkValue = 0;
    // Bytes received and not yet handed out; it always begins at a frame boundary.
    TArray<uint8> ReceiveBuffer;
    UUVNNetSessions* NetSessions = nullptr;
    // The pair of links that the network-sessions object made together.
    UUVNTcpLink* LinkPair[2] = {nullptr, nullptr};

private:
    void LogValueOutOfRange(FName LogCategory, int32 PacketCategory, int32 PacketId, const char* Field, int32 Value);
    // Empties ReceiveBuffer when the link has a socket; a walk in progress then stops.
    void ResetReceiveBuffer();
    // Empties ReceiveBuffer; a walk in progress then stops.
    void DiscardReceived();

    // Changes whenever ReceiveBuffer is emptied, so a walk notices a handler that reopened the link.
    uint32 ReceiveGeneration = 0;
};

// The chat's link: a framed link with nothing of its own.
class UUVNTcpLinkChat : public UUVNTcpLink
{
    NATIVE_CLASS(UUVNTcpLinkChat, UUVNTcpLink, VantorGame, CLASS_Transient, Engine)
};
