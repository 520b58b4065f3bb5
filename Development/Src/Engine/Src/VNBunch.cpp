/*
 * Turns values into the bits of one bunch and back. An out-bunch gets its fixed room on
 * construction; on receipt, LoadPayload copies the payload bits into the in-bunch's own storage
 * and values are read from there. Running out of data shows in the error flag, which callers must
 * test, while names and objects end in a fatal error.
 */
#include "VNBunch.h"

#include "VNChannel.h"
#include "VNNetConnection.h"

#include "Platform/Core/Error.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

void FVNBunchHeader::Write(FBitWriter& Writer) const
{
    // Bit by bit, least significant first; on the wire the same bytes as little-endian fields.
    const uint8 SizeBits[2] = {static_cast<uint8>(Size & 0xFF), static_cast<uint8>(Size >> 8)};
    Writer.SerializeBits(SizeBits, 16);
    Writer.SerializeBits(&ChIndex, 8);
    Writer.SerializeBits(&ChType, 8);
}

bool FVNBunchHeader::Read(FBitReader& Reader)
{
    uint8 SizeBits[2];
    Reader.SerializeBits(SizeBits, 16);
    Reader.SerializeBits(&ChIndex, 8);
    Reader.SerializeBits(&ChType, 8);
    // Low byte first: bytes 04 01 give 0x0104, a bunch of 260 bytes. The fields are usable only
    // when the result is true.
    Size = static_cast<uint16>(SizeBits[0] | (SizeBits[1] << 8));
    return !Reader.IsError();
}

// The channel must be attached to a connection, which is dereferenced here. A MaxPacketSize of
// 1024 leaves 1020 bytes, or 8160 bits.
FVNOutBunch::FVNOutBunch(UVNChannel* InChannel)
    : FBitWriter(int64(InChannel->Connection->MaxPacketSize - VNBunchHeaderBytes) * 8)
    , Channel(InChannel)
    , ChIndex(InChannel->ChIndex)
    , ChType(InChannel->ChType)
{
    bByteSwap = InChannel->Connection->bByteSwap != 0;
}

void FVNOutBunch::WriteString(const FString& Text)
{
    const int32 Length = Text.Len();
    if (Length == 0)
    {
        WriteInt32(0);
        return;
    }
    bool bWide = false;
    for (TCHAR Char : Text.View())
    {
        bWide = bWide || Char > 0xFF;
    }
    const int32 Count = Length + 1;
    // The sign carries the width: "abc" gives 4 and then 4 bytes, while three characters with one
    // above 0xFF give -4 and then 8 bytes.
    WriteInt32(bWide ? -Count : Count);
    for (TCHAR Char : Text.View())
    {
        if (bWide)
        {
            WriteUInt16(static_cast<uint16>(Char));
        }
        else
        {
            WriteUInt8(static_cast<uint8>(Char));
        }
    }
    if (bWide)
    {
        WriteUInt16(0);
    }
    else
    {
        WriteUInt8(0);
    }
}

void FVNOutBunch::SerializeName(FName& /*Name*/)
{
    appErrorf("Cannot send Names on the VN channel");
}

void FVNOutBunch::SerializeObject(UObject*& /*Object*/)
{
    appErrorf("Cannot send Names on the VN channel");
}

FVNControlChannelOutBunch::FVNControlChannelOutBunch(UVNChannel* InChannel)
    : FVNOutBunch(InChannel)
{
}

void FVNControlChannelOutBunch::SerializeName(FName& /*Name*/)
{
    appErrorf("Cannot send Names on the control channel");
}

void FVNControlChannelOutBunch::SerializeObject(UObject*& /*Object*/)
{
    appErrorf("Cannot send Objects on the control channel");
}

FVNInBunch::FVNInBunch(UVNNetConnection* InConnection)
    : Connection(InConnection)
{
    bByteSwap = InConnection && InConnection->bByteSwap != 0;
}

bool FVNInBunch::LoadPayload(FBitReader& Packet, int64 PayloadBits)
{
    // Tested before any bit is copied, since Storage holds just 1020 bytes.
    if (PayloadBits < 0 || PayloadBits > int64(VNMaxBunchPayloadBytes) * 8 || Packet.GetBitsLeft() < PayloadBits)
    {
        return false;
    }
    Packet.SerializeBits(Storage.data(), PayloadBits);
    // Carried across SetData, so the payload is read in the connection's byte order whatever that
    // call does to the flag.
    const bool bSwap = bByteSwap;
    SetData(Storage.data(), PayloadBits);
    bByteSwap = bSwap;
    return true;
}

void FVNInBunch::SetPayload(const uint8* Bytes, int32 Count)
{
    // An oversized count is cut to 1020 without setting the error flag; a negative one gives an
    // empty payload.
    const int32 Clamped = std::clamp(Count, 0, VNMaxBunchPayloadBytes);
    if (Clamped > 0)
    {
        std::memcpy(Storage.data(), Bytes, static_cast<std::size_t>(Clamped));
    }
    SetData(Storage.data(), int64(Clamped) * 8);
}

FString FVNInBunch::ReadString()
{
    const int64 Count = ReadInt32();
    // Taken in 64 bits: -2147483648 has no positive 32-bit counterpart, but here becomes
    // 2147483648 and fails the limit below.
    const int64 Length = std::llabs(Count);
    if (IsError() || Length == 0)
    {
        return FString();
    }
    // MaxStringLength must stay within VNMaxStringLength, the size of Chars.
    if (Length > MaxStringLength)
    {
        SetError();
        return FString();
    }
    // At most 2048 characters: built on the stack, then copied once into the string.
    std::array<TCHAR, VNMaxStringLength> Chars;
    for (int64 Slot = 0; Slot < Length; ++Slot)
    {
        Chars[static_cast<std::size_t>(Slot)] =
            Count > 0 ? static_cast<TCHAR>(ReadUInt8()) : static_cast<TCHAR>(ReadUInt16());
    }
    // The loop above runs on when data ends, so a cut-off string is dropped whole here.
    if (IsError())
    {
        return FString();
    }
    // The last character is the terminator; a text stops at its first NUL.
    int32 TextLength = 0;
    // Count 4 with a, b, c, NUL stops at 3.
    while (TextLength < Length - 1 && Chars[static_cast<std::size_t>(TextLength)] != 0)
    {
        ++TextLength;
    }
    return FString(Chars.data(), TextLength);
}

void FVNInBunch::SerializeName(FName& /*Name*/)
{
    appErrorf("Cannot read Names on the VN channel");
}

void FVNInBunch::SerializeObject(UObject*& /*Object*/)
{
    appErrorf("Cannot read Names on the VN channel");
}
