// The line mode of the links: any text, in any cuts, under any line ending. Every line raised holds no
// terminator of its ending, and the text waiting for its line end never outgrows the longest line. The first
// byte sets the ending (its low two bits) and the pieces' size.
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/IpDrv/Src/VNTcpLink.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace
{
class UCheckingLineLink : public UVNTcpLink
{
    NATIVE_CLASS(UCheckingLineLink, UVNTcpLink, FuzzScript, 0x8, Engine)

public:
    void Deliver(const uint8* Bytes, int32 Count)
    {
        DeliverText(Bytes, Count);
        if (LineBuffer.Len() > MaxLineLength)
        {
            __builtin_trap();
        }
    }

    void ReceivedLine(const FString& Line)
    {
        const std::u16string_view Text = Line.View();
        const bool bHoldsTerminator = InLineEnding == LINEEND_CRLF   ? Text.find(u"\r\n") != Text.npos
                                      : InLineEnding == LINEEND_LFCR ? Text.find(u"\n\r") != Text.npos
                                                                     : Text.find(u'\n') != Text.npos;
        if (bHoldsTerminator)
        {
            __builtin_trap();
        }
    }
};
} // namespace

SCRIPT_HANDLERS(UCheckingLineLink, HANDLE(ReceivedLine))

extern "C" int LLVMFuzzerInitialize(int* /*ArgCount*/, char*** /*Args*/)
{
    AutoInitializeRegistrantsIpDrv();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
    {
        return 0;
    }
    // A fixed name keeps each run from adding one to the name table.
    static const FName LinkName("LineLink");
    auto* Link = ConstructObject<UCheckingLineLink>(UCheckingLineLink::StaticClass(), nullptr, LinkName);
    Link->TransferMode = TRANSFER_Lines;
    Link->InLineEnding = Data[0] & 3;
    const std::size_t Piece = 1 + static_cast<std::size_t>(Data[0] >> 2) * 16;
    for (std::size_t Offset = 1; Offset < Size; Offset += Piece)
    {
        const std::size_t Count = std::min(Piece, Size - Offset);
        Link->Deliver(Data + Offset, static_cast<int32>(Count));
    }
    FObjectRegistry::Free(Link);
    return 0;
}
