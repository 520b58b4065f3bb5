// Delta packages come from the patch server: the index reader must stay inside the bytes it is given and
// accept only items whose data lies inside the package and whose names are safe.
#include "Launcher/Core/DeltaPackage.h"
#include "Launcher/Core/PathRules.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
class FMemorySource final : public Launcher::IPackageSource
{
public:
    FMemorySource(const std::uint8_t* InData, std::size_t InSize)
        : Data(InData)
        , Length(InSize)
    {
    }
    std::uint64_t Size() const override { return Length; }
    bool ReadAt(std::uint64_t Offset, void* Buffer, std::size_t Count) override
    {
        if (Offset > Length || Count > Length - Offset)
        {
            std::abort(); // the reader must check lengths before it reads
        }
        std::memcpy(Buffer, Data + Offset, Count);
        return true;
    }

private:
    const std::uint8_t* Data;
    std::size_t Length;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    FMemorySource Source(Data, Size);
    Launcher::FDeltaParseError Error;
    if (const auto Index = Launcher::ReadDeltaPackageIndex(Source, Error))
    {
        for (const Launcher::FDeltaItem& Item : Index->Items)
        {
            if (Item.DataOffset + Item.DataLength > Size || !Launcher::IsSafeRelativeName(Item.Name))
            {
                std::abort();
            }
        }
    }
    (void)Launcher::PeekDeltaTotalSize(Data, Size);
    return 0;
}
