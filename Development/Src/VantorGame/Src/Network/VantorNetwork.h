// AVantorNetwork: the framed actor link that script spawns in a level. It puts the lobby's 8-byte frame on the
// actor link, with frames of at most 1024 bytes, and raises ReceivedPacket for every whole frame it receives.
#pragma once

#include "Development/Src/IpDrv/Src/VNNetworkLink.h"

class AVantorNetwork : public AVNNetworkLink
{
    NATIVE_CLASS(AVantorNetwork, AVNNetworkLink, VantorGame, CLASS_Transient, Engine)

public:
    bool Open(const FLinkAddress& Address) override;
    // The framed receive step on the link's socket.
    void PollConnections() override;

    // Frames a body of at most 1016 bytes; false, with nothing queued, without a socket or for a longer one.
    virtual bool SendPacket(int32 Category, int32 PacketId, const uint8* Body, int32 Length);
    // One whole received frame; the default raises ReceivedPacket.
    virtual bool HandlePacket(int32 Category, int32 PacketId, const uint8* Payload, int32 Size);
    // One receive of at most what ReceiveBuffer has room for, then every whole frame handed out.
    virtual bool PollConnections(FSocket* Data);

    // Script's SendPacket: the first Size bytes of its block.
    bool SendPacketBlock(int32 Category, int32 PacketId, const FLinkBinaryData& Data, int32 Size);

    SCRIPT_EVENT(ReceivedPacket, void(int32 PacketId))

    // Script's own.
    int32 ScriptNetworkValue = 0;
    // Bytes received and not yet handed out, at most 1024; it always begins at a frame boundary.
    TArray<uint8> ReceiveBuffer;

protected:
    void ReleaseLink() override;

private:
    // Changes whenever Open empties ReceiveBuffer, so a walk notices a handler that reopened the link.
    uint32 ReceiveGeneration = 0;
};
