// "Update.lst": the patch server's description of a complete installation, and its parser.
//
//   line 1   any text (ignored)
//   line 2   the list's version, "a.b.c.d"
//   line 3   one unsigned number (ignored)
//   line 4   four integers (kept, unused)
//   line 5   the entry count N
//   then     N entry lines: compressed size, file size, FILETIME low and high, a spare number,
//            the relative name in double quotes, then the CRC text; empty lines do not count
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Launcher
{
// One text mode line of the list holds at most this many characters.
constexpr std::size_t MaxListLineLength = 1023;

enum EEntryStatus : std::uint16_t
{
    EntryUpToDate = 0,
    EntryDownload = 1,
    EntryTimeOnly = 2,
    EntryDownloaded = 3,
};

struct FFileTime
{
    std::uint32_t Low = 0;
    std::uint32_t High = 0;

    // 100-nanosecond units since 1601.
    std::uint64_t Ticks() const { return (static_cast<std::uint64_t>(High) << 32) | Low; }
};

struct UpdateListEntry
{
    std::uint16_t EntryStatus = EntryUpToDate;
    // Sizes are the low 32 bits of the real ones; a list writer may print them signed.
    std::uint32_t CompressedSize = 0;
    std::uint32_t FileSize = 0;
    FFileTime LastWriteTime;
    std::int32_t Spare = 0;
    std::string RelativePath;
    std::string CrcText;
};

struct FVersion
{
    std::array<unsigned, 4> Parts{};
};

// The list holds a size as its low 32 bits: a real size matches when those agree, also beyond 4 GiB.
inline bool MatchesListedSize(std::uint64_t Size, std::uint32_t Listed)
{
    return static_cast<std::uint32_t>(Size) == Listed;
}

// Splits at the first three dots and converts each part as atoi does; false unless there are three
// dots and a non-empty fourth part.
bool ParseVersionText(std::string_view Text, FVersion& Version);
std::string FormatVersionText(const FVersion& Version);
inline constexpr std::string_view InitialVersionText = "0.0.0.0";

struct FParsedList
{
    std::string Version{InitialVersionText};
    std::array<std::int32_t, 4> HeaderNumbers{};
    std::vector<UpdateListEntry> Entries;
    // Why the list was refused, for the log; empty when it was read.
    std::string Fault;
};

// Reads a whole list. Refuses it (false, with Fault set) when it is cut short, malformed, holds a
// count that its lines cannot hold, or names a file unsafely (see PathRules.h).
bool ParseUpdateListText(std::string_view Text, FParsedList& List);

// The version on line 2 of an installed list, or "0.0.0.0".
std::string ReadListVersion(std::string_view Text);

// "Patch.psh", "LauncherText.dll" and the two settings files stay as the installation has them.
bool IsSkippedFile(std::string_view Name);
} // namespace Launcher
