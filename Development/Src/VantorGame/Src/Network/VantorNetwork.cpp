/*
 * Carries framed packets over the actor link's byte stream in both directions. SendPacket builds a
 * frame on the stack and queues it; PollConnections receives once into ReceiveBuffer and passes
 * the whole frames found there to HandlePacket, which raises the script event. Open and
 * ReleaseLink empty the buffer and advance ReceiveGeneration, which tells a walk in progress that
 * its bytes are gone.
 */
#include "VantorNetwork.h"

#include "VNPacketFrame.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

NATIVES(AVantorNetwork, NATIVE_AS(SendPacket, SendPacketBlock), NATIVE(Open))

bool AVantorNetwork::Open(const FLinkAddress& Address)
{
    const bool bOpened = AVNNetworkLink::Open(Address);
    // The test is on the socket, not on bOpened. Bytes left from an earlier stream would otherwise
    // sit in front of the new one and be read as its first header.
    if (IsSocketLayerUp() && Socket)
    {
        DiscardFrames(ReceiveBuffer, ReceiveGeneration);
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
    uint8 Frame[MaxActorFrameLength] = {};
    const int32 FrameLength = WriteFrame(Frame, MaxActorFrameLength, Category, PacketId, Body, Length);
    if (FrameLength == 0)
    {
        VLog(NAME_VNNetwork, "UUVNTcpLink::SendPacket: Error invalid pacekt size.");
        return false;
    }
    // A frame that was queued only in part counts as a failure.
    return QueueBytes(Frame, FrameLength) == FrameLength;
}

bool AVantorNetwork::SendPacketBlock(int32 Category, int32 PacketId, const FLinkBinaryData& Data, int32 Size)
{
    // The block is the frame's whole room, so a size past it is refused as too long.
    return SendPacket(Category, PacketId, Data.Bytes, std::min(Size, FLinkBinaryData::Capacity + 1));
}

bool AVantorNetwork::HandlePacket(int32 /*Category*/, int32 PacketId, const uint8* /*Payload*/, int32 /*Size*/)
{
    // Script learns the id alone; a subclass that needs the category or payload has to override
    // HandlePacket.
    eventReceivedPacket(PacketId);
    return true;
}

bool AVantorNetwork::PollConnections(FSocket* Data)
{
    // As large as the frame limit, so the room left in ReceiveBuffer cannot exceed it.
    uint8 Scratch[MaxActorFrameLength];
    ReceiveFrameBytes(Data, Scratch, ReceiveBuffer, MaxActorFrameLength);
    // HandlePacket's result is ignored here: returning false does not stop the walk, but a change
    // of ReceiveGeneration does.
    DispatchFrames(
        ReceiveBuffer, MaxActorFrameLength, ReceiveGeneration,
        [this](const FVNPacketHeader& Header, const uint8* Payload, int32 Size)
        { HandlePacket(Header.Category, Header.PacketId, Payload, Size); },
        [this](uint32 /*BadLength*/)
        {
            VLog(NAME_VNNetwork, "PollConnections: Error while attempting to check size of packet header.");
            RejectFrameHeader(*this, ReceiveGeneration);
        });
    return true;
}

void AVantorNetwork::ReleaseLink()
{
    AVNNetworkLink::ReleaseLink();
    // Advances the generation, which Empty alone would not do. If a packet handler releases the
    // link, the walk then stops before it touches the emptied buffer.
    DiscardFrames(ReceiveBuffer, ReceiveGeneration);
    ReceiveBuffer.Empty();
}
