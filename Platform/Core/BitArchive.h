// Bit archives: a writer and a reader of bit streams, least significant bit of each byte first. Numbers are
// little-endian unless the archive's byte-swap flag is set, which reverses their bytes. A write past the
// writer's capacity, or a read past the reader's end, is refused and sets the archive's error flag; the
// reader then yields zeros.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

// Copies Count bits from Source (starting at bit SourceBit) into Dest (starting at bit DestBit).
void appBitsCpy(uint8* Dest, int64 DestBit, const uint8* Source, int64 SourceBit, int64 Count);

class FBitWriter
{
public:
    explicit FBitWriter(int64 MaxBits = 0);

    // Empties the writer and gives it a new capacity; the storage is kept when the size matches.
    void Reset(int64 MaxBits);

    void SerializeBits(const void* Source, int64 LengthBits);
    void Serialize(const void* Source, int64 LengthBytes) { SerializeBits(Source, LengthBytes * 8); }
    void WriteBit(uint8 Bit);
    void WriteUInt8(uint8 Value) { SerializeBits(&Value, 8); }
    void WriteUInt16(uint16 Value);
    void WriteInt32(int32 Value);
    // Zero bits up to the next byte boundary.
    void PadToByte();

    int64 GetNumBits() const { return Num; }
    int64 GetNumBytes() const { return (Num + 7) >> 3; }
    const uint8* GetData() const { return Buffer.GetData(); }
    bool IsError() const { return bError; }
    void SetError() { bError = true; }

    bool bByteSwap = false;

private:
    TArray<uint8> Buffer;
    int64 Num = 0;
    int64 Max = 0;
    bool bError = false;
};

class FBitReader
{
public:
    FBitReader() = default;
    // Reads CountBits bits of Data; the bytes are not copied and must outlive the reader.
    FBitReader(const uint8* Data, int64 CountBits);

    void SetData(const uint8* Data, int64 CountBits);

    void SerializeBits(void* Dest, int64 LengthBits);
    void Serialize(void* Dest, int64 LengthBytes) { SerializeBits(Dest, LengthBytes * 8); }
    uint8 ReadBit();
    uint8 ReadUInt8();
    uint16 ReadUInt16();
    int32 ReadInt32();

    bool AtEnd() const { return Pos >= Num; }
    int64 GetPosBits() const { return Pos; }
    int64 GetNumBits() const { return Num; }
    int64 GetBitsLeft() const { return Num - Pos; }
    const uint8* GetData() const { return Data; }
    bool IsError() const { return bError; }
    void SetError() { bError = true; }

    bool bByteSwap = false;

private:
    const uint8* Data = nullptr;
    int64 Num = 0;
    int64 Pos = 0;
    bool bError = false;
};
