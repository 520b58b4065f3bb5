// VN bunches: the unit of the VN connection. Each packet holds one bunch: a 4-byte header (uint16 size of the
// whole bunch, header included, little-endian; uint8 channel index; uint8 channel type), then the payload.
// The archives below write and read payloads; control messages (VNControlMessage.h) are built from them.
#pragma once

#include "Platform/Core/BitArchive.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Name.h"

#include <array>

class UObject;
class UVNChannel;
class UVNNetConnection;

// Sizes on the wire, in bytes.
constexpr int32 VNBunchHeaderBytes = 4;
constexpr int32 VNMaxPacketSize = 1024;
constexpr int32 VNMaxBunchPayloadBytes = VNMaxPacketSize - VNBunchHeaderBytes;
// The longest string, in characters, that an in-bunch reads.
constexpr int32 VNMaxStringLength = 2048;
// Channel slots of a connection, and channel types (indices into the connection's table of classes).
constexpr int32 VNMaxChannels = 256;
constexpr int32 VNMaxChannelTypes = 8;
constexpr int32 VNControlChannelType = 1;

struct FVNBunchHeader
{
    uint16 Size = 0; // bytes of the whole bunch, this header included
    uint8 ChIndex = 0;
    uint8 ChType = 0;

    // Writes the three fields, least significant bit first, as 16, 8 and 8 bits.
    void Write(FBitWriter& Writer) const;
    // False when the reader ran out.
    bool Read(FBitReader& Reader);
};

// An outgoing bunch for a channel: a bit writer with room for one packet less the header.
class FVNOutBunch : public FBitWriter
{
public:
    explicit FVNOutBunch(UVNChannel* InChannel);
    virtual ~FVNOutBunch() = default;

    // One-byte characters when every character fits, else UTF-16 with a negative count; terminator included.
    void WriteString(const FString& Text);

    // Names and objects have no meaning on the wire: serialising one is a programming error.
    [[noreturn]] virtual void SerializeName(FName& Name);
    [[noreturn]] virtual void SerializeObject(UObject*& Object);

    UVNChannel* Channel;
    int32 ChIndex;
    int32 ChType;
    // Driver time at which the connection sent it.
    double Time = 0.0;
};

class FVNControlChannelOutBunch : public FVNOutBunch
{
public:
    explicit FVNControlChannelOutBunch(UVNChannel* InChannel);

    [[noreturn]] void SerializeName(FName& Name) override;
    [[noreturn]] void SerializeObject(UObject*& Object) override;
};

// One received bunch: its payload, copied into storage of its own so that nothing is allocated per bunch.
class FVNInBunch : public FBitReader
{
public:
    explicit FVNInBunch(UVNNetConnection* InConnection);
    FVNInBunch(const FVNInBunch&) = delete;
    FVNInBunch& operator=(const FVNInBunch&) = delete;

    // Takes the next PayloadBits bits of Packet as the payload; false when the packet runs out or the payload
    // is larger than a bunch can be.
    bool LoadPayload(FBitReader& Packet, int64 PayloadBits);
    // Takes a payload from bytes (tests and benchmarks).
    void SetPayload(const uint8* Bytes, int32 Count);

    // An empty string when the count is 0 or 1; a count beyond the maximum length sets the error flag
    // without reading the characters.
    FString ReadString();

    [[noreturn]] void SerializeName(FName& Name);
    [[noreturn]] void SerializeObject(UObject*& Object);

    UVNNetConnection* Connection;
    int32 ChIndex = 0;
    int32 ChType = 0;
    int32 MaxStringLength = VNMaxStringLength;

private:
    std::array<uint8, VNMaxBunchPayloadBytes> Storage;
};
