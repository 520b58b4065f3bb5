#include "DeltaPackage.h"

#include "PathRules.h"

#include <cstring>

namespace Launcher
{
namespace
{
constexpr std::size_t MagicLength = 5;
// Name length, type, FILETIME and data length: the least an item takes.
constexpr std::uint64_t ItemHeaderSize = 4 + 4 + 8 + 4;

std::uint32_t LoadU32(const unsigned char* Bytes)
{
    return static_cast<std::uint32_t>(Bytes[0]) | (static_cast<std::uint32_t>(Bytes[1]) << 8) |
           (static_cast<std::uint32_t>(Bytes[2]) << 16) | (static_cast<std::uint32_t>(Bytes[3]) << 24);
}

class FCursor
{
public:
    explicit FCursor(IPackageSource& InSource)
        : Source(InSource)
    {
    }

    std::uint64_t Left() const { return Source.Size() - Offset; }
    std::uint64_t Position() const { return Offset; }

    bool Read(void* Buffer, std::size_t Count)
    {
        if (Count > Left() || !Source.ReadAt(Offset, Buffer, Count))
        {
            return false;
        }
        Offset += Count;
        return true;
    }

    std::optional<std::uint32_t> U32()
    {
        unsigned char Bytes[4];
        if (!Read(Bytes, sizeof(Bytes)))
        {
            return std::nullopt;
        }
        return LoadU32(Bytes);
    }

    bool Skip(std::uint64_t Count)
    {
        if (Count > Left())
        {
            return false;
        }
        Offset += Count;
        return true;
    }

private:
    IPackageSource& Source;
    std::uint64_t Offset = 0;
};

std::optional<FDeltaPackageIndex> Fail(FDeltaParseError& Error, int Code, std::string Why, int Item = -1)
{
    Error = {Code, std::move(Why), Item};
    return std::nullopt;
}
} // namespace

std::optional<FDeltaPackageIndex> ReadDeltaPackageIndex(IPackageSource& Source, FDeltaParseError& Error)
{
    FCursor Cursor(Source);
    char Magic[MagicLength];
    if (!Cursor.Read(Magic, MagicLength) || std::memcmp(Magic, "DELT", 4) != 0 || (Magic[4] != 'A' && Magic[4] != '2'))
    {
        return Fail(Error, DeltaBadMagic, "Invalid xdelta file ID");
    }
    FDeltaPackageIndex Index;
    if (Magic[4] == '2')
    {
        Index.TotalSize = Cursor.U32();
        if (!Index.TotalSize)
        {
            return Fail(Error, DeltaBadMagic, "package cut short in its header");
        }
    }
    const std::optional<std::uint32_t> Count = Cursor.U32();
    if (!Count)
    {
        return Fail(Error, DeltaBadMagic, "package cut short in its header");
    }
    if (*Count > Cursor.Left() / ItemHeaderSize)
    {
        return Fail(Error, DeltaBadMagic, "item count larger than the package");
    }
    Index.Items.reserve(*Count);
    for (std::uint32_t Item = 0; Item < *Count; ++Item)
    {
        const int ItemIndex = static_cast<int>(Item);
        const std::optional<std::uint32_t> NameLength = Cursor.U32();
        if (!NameLength || *NameLength > MaxRelativeNameLength || *NameLength > Cursor.Left())
        {
            return Fail(Error, DeltaBadMagic, "item name does not fit", ItemIndex);
        }
        FDeltaItem Parsed;
        Parsed.Name.resize(*NameLength);
        if (!Cursor.Read(Parsed.Name.data(), Parsed.Name.size()))
        {
            return Fail(Error, DeltaBadMagic, "item cut short", ItemIndex);
        }
        if (const ENameFault Fault = CheckRelativeName(Parsed.Name); Fault != ENameFault::None)
        {
            return Fail(Error, DeltaBadMagic, std::string("unsafe item name: ") + DescribeNameFault(Fault), ItemIndex);
        }
        const std::optional<std::uint32_t> Type = Cursor.U32();
        const std::optional<std::uint32_t> Low = Cursor.U32();
        const std::optional<std::uint32_t> High = Cursor.U32();
        const std::optional<std::uint32_t> DataLength = Cursor.U32();
        if (!Type || !Low || !High || !DataLength)
        {
            return Fail(Error, DeltaBadMagic, "item cut short", ItemIndex);
        }
        if (*Type != static_cast<std::uint32_t>(EDeltaItemType::WholeFile) &&
            *Type != static_cast<std::uint32_t>(EDeltaItemType::Delta))
        {
            return Fail(Error, DeltaBadType, "Invalid xdelta status", ItemIndex);
        }
        Parsed.Type = static_cast<EDeltaItemType>(*Type);
        Parsed.FileTime = {*Low, *High};
        Parsed.DataOffset = Cursor.Position();
        Parsed.DataLength = *DataLength;
        if (!Cursor.Skip(*DataLength))
        {
            return Fail(Error, DeltaBadMagic, "item data larger than the package", ItemIndex);
        }
        Index.Items.push_back(std::move(Parsed));
    }
    return Index;
}

std::optional<std::uint32_t> PeekDeltaTotalSize(const void* FirstChunk, std::size_t Size)
{
    const auto* Bytes = static_cast<const unsigned char*>(FirstChunk);
    if (Size > 8 && std::memcmp(Bytes, "DELT", 4) == 0 && Bytes[4] == '2')
    {
        return LoadU32(Bytes + 5);
    }
    return std::nullopt;
}

const char* DeltaFolderForKind(std::uint16_t Kind)
{
    switch (Kind)
    {
    case 1:
    case 5:
        return "_micro";
    case 2:
    case 4:
        return "_minor";
    default:
        return "_major";
    }
}
} // namespace Launcher
