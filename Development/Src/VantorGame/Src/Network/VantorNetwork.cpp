#include "VantorNetwork.h"

#include "VNPacketFrame.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

#include <cstring>

NATIVES(AVantorNetwork, NATIVE_AS(SendPacket, SendPacketBlock), NATIVE(Open))

namespace
{
constexpr int32 MaxBodyLength = MaxActorFrameLength - FVNPacketHeader::Size;
} // namespace

bool AVantorNetwork::Open(const FLinkAddress& Address)
{
    const bool bOpened = AVNNetworkLink::Open(Address);
    if (IsSocketLayerUp() && Socket)
    {
        ReceiveBuffer.Reset();
        ++ReceiveGeneration;
    }
    return bOpened;
}

void AVantorNetwork::PollConnections()
{
    PollConnections(Socket);
}

bool AVantorNetwork::SendPacket(int32 Category, int32 PacketId, const uint8* Body, int32 Length)
{
    if (!IsSocketLayerUp() || !Socket)
    {
        return false;
    }
    if (Length < 0 || Length > MaxBodyLength || (Length > 0 && !Body))
    {
        VLog(NAME_VNNetwork, "UUVNTcpLink::SendPacket: Error invalid pacekt size.");
        return false;
    }
    uint8 Frame[MaxActorFrameLength] = {};
    const int32 FrameLength = FVNPacketHeader::Size + Length;
    FVNPacketHeader{static_cast<uint32>(FrameLength), static_cast<int16>(Category), static_cast<int16>(PacketId)}
        .WriteTo(Frame);
    if (Length > 0)
    {
        std::memcpy(Frame + FVNPacketHeader::Size, Body, static_cast<std::size_t>(Length));
    }
    return QueueBytes(Frame, FrameLength) == FrameLength;
}

bool AVantorNetwork::SendPacketBlock(int32 Category, int32 PacketId, const FLinkBinaryData& Data, int32 Size)
{
    // The block is the frame's whole room, so a size past it is refused as too long.
    return SendPacket(Category, PacketId, Data.Bytes, std::min(Size, FLinkBinaryData::Capacity + 1));
}

bool AVantorNetwork::HandlePacket(int32 /*Category*/, int32 PacketId, const uint8* /*Payload*/, int32 /*Size*/)
{
    eventReceivedPacket(PacketId);
    return true;
}

bool AVantorNetwork::PollConnections(FSocket* Data)
{
    uint8 Scratch[MaxActorFrameLength];
    const int32 Room = MaxActorFrameLength - ReceiveBuffer.Num();
    int32 BytesRead = 0;
    if (Data && Room > 0 && Data->Recv(Scratch, Room, BytesRead) && BytesRead > 0)
    {
        ReceiveBuffer.Append(Scratch, BytesRead);
    }
    DispatchFrames(
        ReceiveBuffer, MaxActorFrameLength, ReceiveGeneration,
        [this](const FVNPacketHeader& Header, const uint8* Payload, int32 Size)
        { HandlePacket(Header.Category, Header.PacketId, Payload, Size); },
        [this](uint32 /*BadLength*/)
        {
            VLog(NAME_VNNetwork, "PollConnections: Error while attempting to check size of packet header.");
            const uint32 Before = ReceiveGeneration;
            eventFailed(LINKFAIL_BadFrameHeader);
            if (ReceiveGeneration == Before)
            {
                Close();
            }
        });
    return true;
}

void AVantorNetwork::ReleaseLink()
{
    AVNNetworkLink::ReleaseLink();
    ReceiveBuffer.Empty();
    ++ReceiveGeneration;
}
