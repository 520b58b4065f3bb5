// The link's natives on the user's bit sets and inventory slots.
#include "LinkBitSets.h"
#include "UVNTcpLink.h"

#include <cstring>

namespace
{
constexpr int32 BitsPerByte = 8;
} // namespace

bool TestBit(const uint8* Set, int32 Count, int32 Bit)
{
    // The negative test is needed because division rounds toward zero: -1 / 8 is 0 and would pass
    // the second test. With Count 4, bits 0 to 31 pass and 32 gives byte 4, which is refused.
    if (Bit < 0 || Bit / BitsPerByte >= Count)
    {
        return false;
    }
    // Bit 10 is tested in byte 1 (10 >> 3) with mask 4 (1 << 2).
    return (Set[Bit >> 3] & (1U << (Bit & 7))) != 0;
}

void SetBit(uint8* Set, int32 Count, int32 Bit, bool bValue)
{
    if (Bit < 0 || Bit / BitsPerByte >= Count)
    {
        return;
    }
    const auto Mask = static_cast<uint8>(1U << (Bit & 7));
    // Only the masked bit changes: clearing bit 10 in a byte of 0x0F leaves 0x0B.
    Set[Bit >> 3] = bValue ? static_cast<uint8>(Set[Bit >> 3] | Mask) : static_cast<uint8>(Set[Bit >> 3] & ~Mask);
}

bool UUVNTcpLink::IsCollected(const FUserCollection& Collection, int32 Bit)
{
    // The size comes from the array itself, so the bound follows the structure if its length
    // changes.
    return TestBit(Collection.Bits, sizeof(Collection.Bits), Bit);
}

void UUVNTcpLink::SetCollection(FUserCollection& Collection, int32 Bit, bool bValue)
{
    SetBit(Collection.Bits, sizeof(Collection.Bits), Bit, bValue);
}

bool UUVNTcpLink::IsAchieved(const FUserAchievement& Achievement, int32 Bit)
{
    return TestBit(Achievement.Data, sizeof(Achievement.Data), Bit);
}

void UUVNTcpLink::SetAchievement(FUserAchievement& Achievement, int32 Bit, bool bValue)
{
    SetBit(Achievement.Data, sizeof(Achievement.Data), Bit, bValue);
}

void UUVNTcpLink::InvenElementToCard(const FInvenElement& Element, FCardData& Card)
{
    // Checked at compile time, so the copy cannot read past the slot.
    static_assert(sizeof(Card.Bytes) <= sizeof(Element.Bytes));
    std::memcpy(Card.Bytes, Element.Bytes, sizeof(Card.Bytes));
}

void UUVNTcpLink::InvenElementToCell(const FInvenElement& Element, FCellData& Cell)
{
    static_assert(sizeof(Cell.Bytes) <= sizeof(Element.Bytes));
    std::memcpy(Cell.Bytes, Element.Bytes, sizeof(Cell.Bytes));
}
