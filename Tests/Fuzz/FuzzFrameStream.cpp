// The framed stream of the game's links: any bytes, in any cuts, go through the receive buffer's walk. Every
// frame handed out must lie inside the buffer with the size its header gives, and the buffer never holds more
// than one longest frame. The first byte sets the pieces' size; odd packet ids make the handler close the link.
#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Development/Src/VantorGame/Src/Network/VNPacketFrame.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
class UCheckingFramedLink : public UUVNTcpLink
{
    NATIVE_CLASS(UCheckingFramedLink, UUVNTcpLink, FuzzScript, 0x8, Engine)

public:
    bool HandlePacket(int32 Category, int32 PacketId, const uint8* Payload, int32 Size) override
    {
        const uint8* Start = ReceiveBuffer.GetData();
        const uint8* End = Start + ReceiveBuffer.Num();
        const bool bInside = Size == 0 ? Payload == nullptr : (Payload && Payload >= Start && Payload + Size <= End);
        if (Size < 0 || Size > MaxLinkFrameLength - FVNPacketHeader::Size || !bInside)
        {
            __builtin_trap();
        }
        if (PacketId & 1)
        {
            Close();
        }
        return UUVNTcpLink::HandlePacket(Category, PacketId, Payload, Size);
    }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*ArgCount*/, char*** /*Args*/)
{
    AutoInitializeRegistrantsEngine();
    AutoInitializeRegistrantsIpDrv();
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
    {
        return 0;
    }
    // A fixed name keeps each run from adding one to the name table.
    static const FName LinkName("FramedLink");
    auto* Link = ConstructObject<UCheckingFramedLink>(UCheckingFramedLink::StaticClass(), nullptr, LinkName);
    const std::size_t Piece = 1 + static_cast<std::size_t>(Data[0]) * 64;
    for (std::size_t Offset = 1; Offset < Size;)
    {
        // What the buffer has no room for stays with the sender, as a socket keeps it.
        const std::size_t Room = static_cast<std::size_t>(MaxLinkFrameLength - Link->ReceiveBuffer.Num());
        const std::size_t Count = std::min({Piece, Size - Offset, Room});
        Link->ReceiveBuffer.Append(Data + Offset, static_cast<int32>(Count));
        Offset += Count;
        Link->DispatchFrames();
        if (Link->ReceiveBuffer.Num() > MaxLinkFrameLength)
        {
            __builtin_trap();
        }
        // A rejected header stays at the front for good: nothing more can be handed out.
        if (Count == 0)
        {
            break;
        }
    }
    FObjectRegistry::FreeAll();
    return 0;
}
