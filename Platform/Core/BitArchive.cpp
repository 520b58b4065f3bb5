/*
 * Packs values into a bit stream and reads them back, with lengths and positions counted in bits.
 * Writes and reads of values pass through SerializeBits, which checks the limit, moves the
 * position and leaves the copying to appBitsCpy. An overrun sets bError, which blocks all further
 * transfers until Reset or SetData. Writer and reader must use the same bByteSwap for 16-bit and
 * 32-bit values to survive the trip.
 */
#include "BitArchive.h"

#include <algorithm>
#include <cstring>

void appBitsCpy(uint8* Dest, int64 DestBit, const uint8* Source, int64 SourceBit, int64 Count)
{
    if (Count <= 0)
    {
        return;
    }
    // The OR has its low three bits clear only when both offsets and the count are multiples of 8,
    // so whole bytes can be copied.
    if (((DestBit | SourceBit | Count) & 7) == 0)
    {
        std::memcpy(Dest + (DestBit >> 3), Source + (SourceBit >> 3), static_cast<std::size_t>(Count >> 3));
        return;
    }
    for (int64 Index = 0; Index < Count; ++Index)
    {
        const int64 From = SourceBit + Index;
        const int64 To = DestBit + Index;
        // Bits are numbered from the low end of each byte: bit 10 is bit 2 of byte 1.
        const uint8 Bit = (Source[From >> 3] >> (From & 7)) & 1;
        const uint8 Mask = static_cast<uint8>(1u << (To & 7));
        // Sets or clears just this bit; its neighbours in the byte stay.
        Dest[To >> 3] = Bit ? (Dest[To >> 3] | Mask) : (Dest[To >> 3] & ~Mask);
    }
}

namespace
{
template <typename T>
T SwapBytes(T Value)
{
    uint8 Bytes[sizeof(T)];
    std::memcpy(Bytes, &Value, sizeof(T));
    std::reverse(Bytes, Bytes + sizeof(T));
    std::memcpy(&Value, Bytes, sizeof(T));
    return Value;
}

// The little-endian bytes of Value, reversed when asked.
template <typename T>
void ToWire(T Value, bool bByteSwap, uint8* Bytes)
{
    for (std::size_t Index = 0; Index < sizeof(T); ++Index)
    {
        // Shifting makes the byte order independent of the host: the 16-bit value 0x1234 gives 34
        // 12, or 12 34 when swapped.
        Bytes[Index] = static_cast<uint8>(static_cast<uint64>(Value) >> (8 * Index));
    }
    if (bByteSwap)
    {
        std::reverse(Bytes, Bytes + sizeof(T));
    }
}

template <typename T>
T FromWire(const uint8* Bytes, bool bByteSwap)
{
    uint64 Value = 0;
    for (std::size_t Index = 0; Index < sizeof(T); ++Index)
    {
        Value |= static_cast<uint64>(Bytes[Index]) << (8 * Index);
    }
    const T Result = static_cast<T>(Value);
    return bByteSwap ? SwapBytes(Result) : Result;
}
} // namespace

FBitWriter::FBitWriter(int64 MaxBits)
{
    Reset(MaxBits);
}

void FBitWriter::Reset(int64 MaxBits)
{
    // Rounded up to whole bytes: 13 bits need 2.
    const int32 Bytes = static_cast<int32>((std::max<int64>(MaxBits, 0) + 7) >> 3);
    if (Buffer.Num() != Bytes)
    {
        Buffer.Empty();
        Buffer.AddZeroed(Bytes);
    }
    else if (Num > 0)
    {
        // Has to run before Num is cleared, since the size to wipe comes from the old count.
        std::memset(Buffer.GetData(), 0, static_cast<std::size_t>(GetNumBytes()));
    }
    Num = 0;
    // The limit stays in bits, so a 14th bit fails on a 13-bit writer although its last byte has
    // room.
    Max = std::max<int64>(MaxBits, 0);
    bError = false;
}

void FBitWriter::SerializeBits(const void* Source, int64 LengthBits)
{
    if (LengthBits <= 0)
    {
        return;
    }
    // A write that does not fit is dropped whole, leaving Num where it was.
    if (bError || Num + LengthBits > Max)
    {
        bError = true;
        return;
    }
    appBitsCpy(Buffer.GetData(), Num, static_cast<const uint8*>(Source), 0, LengthBits);
    Num += LengthBits;
}

void FBitWriter::WriteBit(uint8 Bit)
{
    // Any nonzero value becomes 1; otherwise a 2 would be written as its low bit, 0.
    const uint8 Value = Bit ? 1 : 0;
    SerializeBits(&Value, 1);
}

void FBitWriter::WriteUInt16(uint16 Value)
{
    uint8 Bytes[2];
    ToWire(Value, bByteSwap, Bytes);
    SerializeBits(Bytes, 16);
}

void FBitWriter::WriteInt32(int32 Value)
{
    uint8 Bytes[4];
    ToWire(static_cast<uint32>(Value), bByteSwap, Bytes);
    SerializeBits(Bytes, 32);
}

void FBitWriter::PadToByte()
{
    // The storage past Num is zero, so padding only moves the count.
    const int64 Padded = (Num + 7) & ~int64(7);
    // Num 13 becomes 16. If Max is 14, the count stays at 13 and no error is set.
    if (Padded <= Max)
    {
        Num = Padded;
    }
}

FBitReader::FBitReader(const uint8* InData, int64 CountBits)
{
    SetData(InData, CountBits);
}

void FBitReader::SetData(const uint8* InData, int64 CountBits)
{
    // The data is not copied, so it must outlive the reading.
    Data = InData;
    Num = std::max<int64>(CountBits, 0);
    Pos = 0;
    bError = false;
}

void FBitReader::SerializeBits(void* Dest, int64 LengthBits)
{
    if (LengthBits <= 0)
    {
        return;
    }
    // Cleared before the check, so a failed read yields zeros and the unused high bits of a last
    // partial byte are 0.
    std::memset(Dest, 0, static_cast<std::size_t>((LengthBits + 7) >> 3));
    if (bError || Pos + LengthBits > Num)
    {
        bError = true;
        return;
    }
    appBitsCpy(static_cast<uint8*>(Dest), 0, Data, Pos, LengthBits);
    Pos += LengthBits;
}

uint8 FBitReader::ReadBit()
{
    uint8 Bit = 0;
    SerializeBits(&Bit, 1);
    return Bit;
}

uint8 FBitReader::ReadUInt8()
{
    uint8 Value = 0;
    SerializeBits(&Value, 8);
    return Value;
}

uint16 FBitReader::ReadUInt16()
{
    uint8 Bytes[2];
    SerializeBits(Bytes, 16);
    return FromWire<uint16>(Bytes, bByteSwap);
}

int32 FBitReader::ReadInt32()
{
    uint8 Bytes[4];
    SerializeBits(Bytes, 32);
    return static_cast<int32>(FromWire<uint32>(Bytes, bByteSwap));
}
