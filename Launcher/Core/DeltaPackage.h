// A delta package: one download holding several items, each a whole compressed file or a delta against
// the installed file. Little-endian, unaligned:
//
//   "DELTA" | "DELT2" u32 total size | u32 item count
//   per item: u32 name length, name, u32 type, FILETIME (u32 low, u32 high), u32 data length, data
#pragma once

#include "UpdateList.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Launcher
{
enum class EDeltaItemType : std::uint32_t
{
    WholeFile = 0, // a self-contained compressed stream
    Delta = 1,     // a delta against the installed file
};

// Failure codes of a package, as the log and message 41 show them.
enum EDeltaCode : int
{
    DeltaOpenFailed = 100,
    DeltaBadMagic = 101,
    DeltaDataFileFailed = 102,
    DeltaOpenOutputFailed = 103,
    DeltaSetTimeFailed = 104,
    DeltaDecodeFailed = 105,
    DeltaOriginalMissing = 110,
    DeltaApplyFailed = 111,
    DeltaOpenPatchedFailed = 112,
    DeltaSetPatchedTimeFailed = 113,
    DeltaBadType = 120,
    DeltaCopyFailed = 121,
};

struct FDeltaItem
{
    std::string Name;
    EDeltaItemType Type = EDeltaItemType::WholeFile;
    FFileTime FileTime;
    // Where the data lies in the package, and its length.
    std::uint64_t DataOffset = 0;
    std::uint32_t DataLength = 0;
};

struct FDeltaPackageIndex
{
    // The announced size of a "DELT2" package.
    std::optional<std::uint32_t> TotalSize;
    std::vector<FDeltaItem> Items;
};

// Reads bytes of a package from wherever it is held.
class IPackageSource
{
public:
    virtual ~IPackageSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads exactly Count bytes at Offset; false when they are not all there.
    virtual bool ReadAt(std::uint64_t Offset, void* Buffer, std::size_t Count) = 0;
};

struct FDeltaParseError
{
    int Code = DeltaBadMagic;
    std::string Why;
    int ItemIndex = -1;
};

// Reads and checks the whole index before anything is written: counts and lengths must fit in the
// package, names must be safe (PathRules.h), types known. Returns the index or the first fault.
std::optional<FDeltaPackageIndex> ReadDeltaPackageIndex(IPackageSource& Source, FDeltaParseError& Error);

// The announced total in the first bytes of a download ("DELT2"), when they hold it.
std::optional<std::uint32_t> PeekDeltaTotalSize(const void* FirstChunk, std::size_t Size);

// The server folder of a delta kind: "_micro" for 1 and 5, "_minor" for 2 and 4, "_major" otherwise.
const char* DeltaFolderForKind(std::uint16_t Kind);
} // namespace Launcher
