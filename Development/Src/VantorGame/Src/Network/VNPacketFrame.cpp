/*
 * Turns headers into bytes and back, builds outgoing frames and collects incoming bytes. Header
 * fields are moved one byte at a time with shifts, so the wire order does not depend on the
 * machine's own byte order or on struct padding. WriteFrame produces what a link sends, and
 * ReceiveFrameBytes fills the buffer that DispatchFrames then cuts into frames.
 */
#include "VNPacketFrame.h"

#include <cstring>

void FVNPacketHeader::WriteTo(uint8* Out) const
{
    // A negative value travels as its two's-complement bits: -2 goes out as FE FF, and ReadFrom
    // makes it -2 again.
    const auto Category16 = static_cast<uint16>(Category);
    const auto Id16 = static_cast<uint16>(PacketId);
    // Lowest byte first: a length of 300 (0x12C) becomes 2C 01 00 00.
    Out[0] = static_cast<uint8>(Length);
    Out[1] = static_cast<uint8>(Length >> 8);
    Out[2] = static_cast<uint8>(Length >> 16);
    Out[3] = static_cast<uint8>(Length >> 24);
    Out[4] = static_cast<uint8>(Category16);
    Out[5] = static_cast<uint8>(Category16 >> 8);
    Out[6] = static_cast<uint8>(Id16);
    Out[7] = static_cast<uint8>(Id16 >> 8);
}

FVNPacketHeader FVNPacketHeader::ReadFrom(const uint8* In)
{
    FVNPacketHeader Header;
    Header.Length = static_cast<uint32>(In[0]) | (static_cast<uint32>(In[1]) << 8) |
                    (static_cast<uint32>(In[2]) << 16) | (static_cast<uint32>(In[3]) << 24);
    Header.Category = static_cast<int16>(static_cast<uint16>(In[4] | (In[5] << 8)));
    Header.PacketId = static_cast<int16>(static_cast<uint16>(In[6] | (In[7] << 8)));
    return Header;
}

int32 WriteFrame(uint8* Frame, int32 MaxFrameLength, int32 Category, int32 PacketId, const uint8* Body, int32 Length)
{
    // Subtracting from the limit avoids the overflow that adding the header size to a huge Length
    // could cause. With a limit of 1024, a body of 1016 bytes fits and one of 1017 returns 0.
    if (Length < 0 || Length > MaxFrameLength - FVNPacketHeader::Size || (Length > 0 && !Body))
    {
        return 0;
    }
    const int32 FrameLength = FVNPacketHeader::Size + Length;
    // Category and id are cut to 16 bits here, so 70000 would go out as 4464.
    FVNPacketHeader{static_cast<uint32>(FrameLength), static_cast<int16>(Category), static_cast<int16>(PacketId)}
        .WriteTo(Frame);
    // Body may be null when Length is 0, and memcpy must not be given a null pointer even for zero
    // bytes.
    if (Length > 0)
    {
        std::memcpy(Frame + FVNPacketHeader::Size, Body, static_cast<std::size_t>(Length));
    }
    return FrameLength;
}

void ReceiveFrameBytes(FSocket* Data, uint8* Scratch, TArray<uint8>& Buffer, int32 MaxFrameLength)
{
    // Scratch must hold MaxFrameLength bytes. With 1000 bytes waiting and a limit of 1024, at most
    // 24 are read. A full buffer that starts at a frame boundary holds a whole frame or a bad
    // header, so the walk can act on it.
    const int32 Room = MaxFrameLength - Buffer.Num();
    int32 BytesRead = 0;
    if (Data && Room > 0 && Data->Recv(Scratch, Room, BytesRead) && BytesRead > 0)
    {
        Buffer.Append(Scratch, BytesRead);
    }
}
