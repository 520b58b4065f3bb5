// The 8-byte frame in front of every lobby and server-agent packet, and the walk that cuts a byte stream into
// whole frames. Shared by the engine-object link (UUVNTcpLink) and the actor link (AVantorNetwork), which
// differ only in the longest frame they accept.
#pragma once

#include "Development/Src/IpDrv/Src/LinkTypes.h"
#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/CoreTypes.h"
#include "Platform/Sockets/Sockets.h"

// Little-endian on the wire, no padding: uint32 length of the whole frame (header included), int16 category,
// int16 packet id. The serialised message follows; it is empty when Length is 8.
struct FVNPacketHeader
{
    uint32 Length = 0;
    int16 Category = 0;
    int16 PacketId = 0;

    static constexpr int32 Size = 8;

    // Writes the header into the first Size bytes of Out.
    void WriteTo(uint8* Out) const;
    // Reads a header from the first Size bytes of In.
    static FVNPacketHeader ReadFrom(const uint8* In);
};

// The longest frame of the engine-object links, header included.
constexpr int32 MaxLinkFrameLength = 65535;
// The longest frame of the actor link.
constexpr int32 MaxActorFrameLength = 1024;

// Writes the frame of a body into Frame, which has room for MaxFrameLength bytes: the header, then Length bytes
// of Body. The frame's length, or 0 for a body that no frame of that size holds (or none given for Length).
int32 WriteFrame(uint8* Frame, int32 MaxFrameLength, int32 Category, int32 PacketId, const uint8* Body, int32 Length);

// What a walk over received bytes found.
struct FFrameWalk
{
    // Bytes from the front that belong to frames handed out; the rest waits for more bytes.
    int32 Consumed = 0;
    // A header whose length lies outside 8 to the longest frame stopped the walk; its bytes are not consumed.
    bool bBadHeader = false;
    uint32 BadLength = 0;
};

// Hands every whole frame in Bytes[0, Count) to OnFrame(Header, Payload or null, PayloadSize), in order.
// OnFrame returns false to stop the walk (the frame it was given counts as consumed). A frame still
// incomplete, or a header with a length outside 8 to MaxFrameLength, ends the walk.
template <typename FrameHandler>
FFrameWalk WalkFrames(const uint8* Bytes, int32 Count, int32 MaxFrameLength, FrameHandler&& OnFrame)
{
    FFrameWalk Walk;
    while (Count - Walk.Consumed >= FVNPacketHeader::Size)
    {
        const uint8* Frame = Bytes + Walk.Consumed;
        const FVNPacketHeader Header = FVNPacketHeader::ReadFrom(Frame);
        if (Header.Length < static_cast<uint32>(FVNPacketHeader::Size) ||
            Header.Length > static_cast<uint32>(MaxFrameLength))
        {
            Walk.bBadHeader = true;
            Walk.BadLength = Header.Length;
            break;
        }
        const int32 Length = static_cast<int32>(Header.Length);
        if (Length > Count - Walk.Consumed)
        {
            break;
        }
        const int32 PayloadSize = Length - FVNPacketHeader::Size;
        Walk.Consumed += Length;
        if (!OnFrame(Header, PayloadSize > 0 ? Frame + FVNPacketHeader::Size : nullptr, PayloadSize))
        {
            break;
        }
    }
    return Walk;
}

// The receive buffer's walk: every whole frame of Buffer goes to OnFrame(Header, Payload, PayloadSize) in place,
// then the frames handed out leave its front in one move. A bad header goes to OnBadHeader(Length) and its bytes
// stay. Generation is the owner's count of emptyings of Buffer: a handler that empties it (by reopening the
// link) stops the walk, and nothing of the old stream is dropped after it.
template <typename FrameHandler, typename BadHeaderHandler>
void DispatchFrames(TArray<uint8>& Buffer, int32 MaxFrameLength, const uint32& Generation, FrameHandler&& OnFrame,
                    BadHeaderHandler&& OnBadHeader)
{
    const uint32 Started = Generation;
    const FFrameWalk Walk = WalkFrames(Buffer.GetData(), Buffer.Num(), MaxFrameLength,
                                       [&](const FVNPacketHeader& Header, const uint8* Payload, int32 Size)
                                       {
                                           OnFrame(Header, Payload, Size);
                                           return Generation == Started;
                                       });
    if (Generation != Started)
    {
        return;
    }
    if (Walk.bBadHeader)
    {
        OnBadHeader(Walk.BadLength);
        if (Generation != Started)
        {
            return;
        }
    }
    if (Walk.Consumed > 0)
    {
        Buffer.RemoveAt(0, Walk.Consumed);
    }
}

// The receive of either framed link's step: at most what Buffer has room for below MaxFrameLength, through
// Scratch, appended to Buffer. A failed receive (nothing available) appends nothing.
void ReceiveFrameBytes(FSocket* Data, uint8* Scratch, TArray<uint8>& Buffer, int32 MaxFrameLength);

// What either framed link does with a header no frame can have, after its log line: Failed with reason 4, then
// Close, unless a handler of Failed reopened the link (Generation moved), which has a fresh stream to keep.
template <typename LinkType>
void RejectFrameHeader(LinkType& Link, const uint32& Generation)
{
    const uint32 Before = Generation;
    Link.eventFailed(LINKFAIL_BadFrameHeader);
    if (Generation == Before)
    {
        Link.Close();
    }
}

// Empties a framed link's receive buffer; a walk in progress stops.
inline void DiscardFrames(TArray<uint8>& Buffer, uint32& Generation)
{
    Buffer.Reset();
    ++Generation;
}
