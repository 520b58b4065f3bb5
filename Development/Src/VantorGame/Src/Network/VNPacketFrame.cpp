#include "VNPacketFrame.h"

void FVNPacketHeader::WriteTo(uint8* Out) const
{
    const auto Category16 = static_cast<uint16>(Category);
    const auto Id16 = static_cast<uint16>(PacketId);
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
