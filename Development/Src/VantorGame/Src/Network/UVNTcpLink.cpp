#include "UVNTcpLink.h"

#include "LinkBitSets.h"
#include "VNPacketFrame.h"
#include "VantorBaseDefine.pb.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

NATIVES(UUVNTcpLink, NATIVE(RHMSecretCode), NATIVE(SetAchievement), NATIVE(IsAchieved), NATIVE(SetCollection),
        NATIVE(IsCollected), NATIVE(InvenElementToCell), NATIVE(InvenElementToCard), NATIVE(MatchingResultName),
        NATIVE(ShopResultName), NATIVE(InviteResultName), NATIVE(ResultCodeName), NATIVE(PacketIDName),
        NATIVE_AS(SendPacket, SendPacketBlock), NATIVE(Open), NATIVE(Listen), NATIVE(IsIntialized))

namespace
{
// The longest body behind a header.
constexpr int32 MaxBodyLength = MaxLinkFrameLength - FVNPacketHeader::Size;
// Text and line modes receive this much a tick.
constexpr int32 TextReceiveSize = 65534;

// Buffers shared by every link. Everything here runs on the game thread, and a sender is done with its buffer
// (the bytes are copied into the send queue) before it returns.
uint8 GMessageSendBuffer[MaxLinkFrameLength + 1];
uint8 GPacketSendBuffer[MaxLinkFrameLength + 1];
uint8 GReceiveScratch[MaxLinkFrameLength + 1];
uint8 GTextBuffer[TextReceiveSize + 1];
} // namespace

UUVNTcpLink::UUVNTcpLink()
{
    TransferMode = TRANSFER_Binary;
}

bool UUVNTcpLink::IsIntialized()
{
    return IsSocketLayerUp();
}

bool UUVNTcpLink::SendMessage(int32 PacketId, const google::protobuf::MessageLite& Message)
{
    return SendCategoryMessage(QV::DEF::CT_CLIENT, PacketId, Message);
}

bool UUVNTcpLink::SendCategoryMessage(int32 Category, int32 PacketId, const google::protobuf::MessageLite& Message)
{
    if (!IsSocketLayerUp() || !Socket)
    {
        return false;
    }
    const std::size_t BodySize = Message.ByteSizeLong();
    if (BodySize > static_cast<std::size_t>(MaxBodyLength))
    {
        VLog(NAME_VNTcp, "[%s] Error invalid pacekt size.", GetName());
        return false;
    }
    const int32 Length = FVNPacketHeader::Size + static_cast<int32>(BodySize);
    FVNPacketHeader{static_cast<uint32>(Length), static_cast<int16>(Category), static_cast<int16>(PacketId)}.WriteTo(
        GMessageSendBuffer);
    Message.SerializeWithCachedSizesToArray(GMessageSendBuffer + FVNPacketHeader::Size);
    return QueueBytes(GMessageSendBuffer, Length) == Length;
}

bool UUVNTcpLink::SendPacket(int32 Category, int32 PacketId, const uint8* Body, int32 Length)
{
    if (!IsSocketLayerUp() || !Socket)
    {
        return false;
    }
    const int32 FrameLength = WriteFrame(GPacketSendBuffer, MaxLinkFrameLength, Category, PacketId, Body, Length);
    if (FrameLength == 0)
    {
        VLog(NAME_VNTcp, "[%s] Error invalid pacekt size.", GetName());
        return false;
    }
    return QueueBytes(GPacketSendBuffer, FrameLength) == FrameLength;
}

bool UUVNTcpLink::SendPacketBlock(int32 Category, int32 PacketId, const FLinkPacketData& Data, int32 Size)
{
    // A size past script's block is refused: no byte from outside it goes out.
    if (Size > FLinkPacketData::Capacity)
    {
        VLog(NAME_VNTcp, "[%s] Error invalid pacekt size.", GetName());
        return false;
    }
    return SendPacket(Category, PacketId, Data.Bytes, Size);
}

bool UUVNTcpLink::HandlePacket(int32 /*Category*/, int32 PacketId, const uint8* /*Payload*/, int32 /*Size*/)
{
    eventReceivedPacket(PacketId);
    return true;
}

bool UUVNTcpLink::ReceivePackets(FSocket* Data)
{
    ReceiveFrameBytes(Data, GReceiveScratch, ReceiveBuffer, MaxLinkFrameLength);
    DispatchFrames();
    return true;
}

void UUVNTcpLink::DispatchFrames()
{
    ::DispatchFrames(
        ReceiveBuffer, MaxLinkFrameLength, ReceiveGeneration,
        [this](const FVNPacketHeader& Header, const uint8* Payload, int32 Size)
        { HandlePacket(Header.Category, Header.PacketId, Payload, Size); },
        [this](uint32 BadLength)
        {
            VLog(NAME_VNTcp, "[%s] Error while attempting to check size of packet header: %d(%d)", GetName(),
                 static_cast<int32>(BadLength), MaxLinkFrameLength);
            RejectFrameHeader(*this, ReceiveGeneration);
        });
}

void UUVNTcpLink::PollConnections()
{
    FSocket* Data = DataSocket();
    if (!Data)
    {
        return;
    }
    if (DeliveryMode == DELIVERY_Polled)
    {
        UVNTcpLink::PollConnections();
        return;
    }
    if (TransferMode == TRANSFER_Binary)
    {
        ReceivePackets(Data);
        return;
    }
    int32 BytesRead = 0;
    if (Data->Recv(GTextBuffer, TextReceiveSize, BytesRead))
    {
        DeliverText(GTextBuffer, BytesRead);
    }
}

bool UUVNTcpLink::Open(const FLinkAddress& Address)
{
    const bool bOpened = UVNTcpLink::Open(Address);
    ResetReceiveBuffer();
    return bOpened;
}

bool UUVNTcpLink::Listen()
{
    const bool bListening = UVNTcpLink::Listen();
    ResetReceiveBuffer();
    return bListening;
}

void UUVNTcpLink::Tick(float DeltaTime)
{
    UVNTcpLink::Tick(DeltaTime);
    // A listening link whose peer went away keeps listening for the next one. What the old peer left of an
    // unfinished frame is no part of the next peer's stream, which begins at a frame boundary of its own.
    if (LinkState == LINK_Listening && !AcceptedSocket && !ReceiveBuffer.IsEmpty())
    {
        DiscardReceived();
    }
}

void UUVNTcpLink::ResetReceiveBuffer()
{
    if (IsSocketLayerUp() && Socket)
    {
        DiscardReceived();
    }
}

void UUVNTcpLink::DiscardReceived()
{
    DiscardFrames(ReceiveBuffer, ReceiveGeneration);
}
