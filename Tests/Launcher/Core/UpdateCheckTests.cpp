/*
 * Checks how a listed file is judged against the installed one, and how a run over the whole list
 * counts, reports and stops. FFakeDisk stands in for the file system: tests fill its maps, pass
 * Hooks() to the check, then look at the result and at what the hooks recorded. Size and time are
 * judged first, and the CRC is read only when the size agrees and the time does not.
 */
#include "Launcher/Core/UpdateCheck.h"

#include "Launcher/Core/Crc.h"

#include <gtest/gtest.h>
#include <map>

using namespace Launcher;

namespace
{
// The two halves differ, so swapping the low and high words in Entry would show as a wrong time.
constexpr std::uint64_t ListTime = 0x01D0'0000'1234'5678ull;

// Installed files by name, and what the check asked of them.
struct FFakeDisk
{
    std::map<std::string, FFoundFile> Files;
    std::map<std::string, std::uint32_t> Crcs;
    std::vector<std::string> CrcReads;
    std::vector<int> Percents;
    bool bAbort = false;

    // The lambdas hold this, so the disk must outlive the hooks it gives out.
    FCheckHooks Hooks()
    {
        FCheckHooks Result;
        Result.FindFile = [this](const std::string& Name) -> std::optional<FFoundFile>
        {
            const auto Found = Files.find(Name);
            return Found == Files.end() ? std::nullopt : std::optional(Found->second);
        };
        Result.FileCrc = [this](const std::string& Name) -> std::optional<std::uint32_t>
        {
            // Noted before the lookup, so a failed read counts as a read too; the unreadable case
            // relies on this.
            CrcReads.push_back(Name);
            const auto Found = Crcs.find(Name);
            return Found == Crcs.end() ? std::nullopt : std::optional(Found->second);
        };
        Result.Log = [](const std::string&) {};
        Result.Progress = [this](int Percent) { Percents.push_back(Percent); };
        Result.Aborted = [this] { return bAbort; };
        return Result;
    }
};

UpdateListEntry Entry(const std::string& Name, std::uint32_t Size, const std::string& Crc)
{
    UpdateListEntry Result;
    Result.RelativePath = Name;
    Result.FileSize = Size;
    // Half the size, so a total shows which of the two sizes was summed.
    Result.CompressedSize = Size / 2;
    Result.LastWriteTime = {static_cast<std::uint32_t>(ListTime), static_cast<std::uint32_t>(ListTime >> 32)};
    Result.CrcText = Crc;
    return Result;
}
} // namespace

TEST(UpdateCheckTest, StatusFromDisk)
{
    struct FCase
    {
        const char* What;
        std::optional<FFoundFile> Found;
        std::optional<std::uint32_t> Crc;
        std::uint16_t Status;
        bool bReads;
    };
    // Sizes are compared in the list's 32 bits, where 2^32 + 100 becomes 100 and matches. The time
    // tolerance is inclusive: exactly FileTimeTolerance off passes without a CRC read, one unit
    // more needs it. Then 0xABC agrees with the listed abc and 0xABD does not.
    const FCase Cases[] = {
        {"missing", std::nullopt, std::nullopt, EntryDownload, false},
        {"other size", FFoundFile{99, ListTime}, std::nullopt, EntryDownload, false},
        {"size differs only above 4 GiB", FFoundFile{(1ull << 32) + 100, ListTime}, std::nullopt, EntryUpToDate, false},
        {"time within 2 s", FFoundFile{100, ListTime + FileTimeTolerance}, std::nullopt, EntryUpToDate, false},
        {"time earlier within 2 s", FFoundFile{100, ListTime - FileTimeTolerance}, std::nullopt, EntryUpToDate, false},
        {"time off, same CRC", FFoundFile{100, ListTime + FileTimeTolerance + 1}, 0xABCu, EntryTimeOnly, true},
        {"time off, other CRC", FFoundFile{100, ListTime - FileTimeTolerance - 1}, 0xABDu, EntryDownload, true},
        {"time off, unreadable", FFoundFile{100, 0}, std::nullopt, EntryDownload, true},
    };
    for (const FCase& Case : Cases)
    {
        FFakeDisk Disk;
        if (Case.Crc)
        {
            Disk.Crcs["f"] = *Case.Crc;
        }
        EXPECT_EQ(DecideEntryStatus(Entry("f", 100, "abc"), Case.Found, Disk.Hooks()), Case.Status) << Case.What;
        EXPECT_EQ(Disk.CrcReads.size(), Case.bReads ? 1u : 0u) << Case.What;
    }
}

TEST(UpdateCheckTest, ListCrcWithLeadingZerosOrUpperCaseNeverMatches)
{
    FFakeDisk Disk;
    Disk.Crcs["f"] = 0xABC;
    // Time 0 is far outside the tolerance, so the CRC text decides.
    const FFoundFile Found{100, 0};
    EXPECT_EQ(DecideEntryStatus(Entry("f", 100, "0abc"), Found, Disk.Hooks()), EntryDownload);
    EXPECT_EQ(DecideEntryStatus(Entry("f", 100, "ABC"), Found, Disk.Hooks()), EntryDownload);
}

TEST(UpdateCheckTest, CountsPendingInSixtyFourBitsAndSkipsSettings)
{
    FFakeDisk Disk;
    std::vector<UpdateListEntry> Entries;
    for (int Index = 0; Index < 3; ++Index)
    {
        Entries.push_back(Entry("big" + std::to_string(Index), 0xF000'0000u, "1"));
    }
    // This file is missing from the disk as well, so without the skip rule it would be a fourth
    // pending one.
    Entries.push_back(Entry("LAUNCHERTEXT.DLL", 1, "1"));
    const FCheckResult Result = CheckUpdateEntries(Entries, Disk.Hooks());
    EXPECT_TRUE(Result.bCompleted);
    EXPECT_EQ(Result.PendingCount, 3);
    // The compressed sizes add up to 6,039,797,760, above 2^32; a 32-bit sum would wrap to
    // 1,744,830,464.
    EXPECT_EQ(Result.TotalBytes, 3ull * 0x7800'0000u);
    EXPECT_EQ(Entries[3].EntryStatus, EntryUpToDate);
}

TEST(UpdateCheckTest, ReportsProgressOnlyWhenThePercentChanges)
{
    FFakeDisk Disk;
    // With 1000 entries about ten share each percent, so a report per entry would give far more
    // than 101 values.
    std::vector<UpdateListEntry> Entries(1000, Entry("f", 1, "1"));
    Disk.Files["f"] = {1, ListTime};
    CheckUpdateEntries(Entries, Disk.Hooks());
    EXPECT_EQ(Disk.Percents.size(), 101u); // 0 to 100
    EXPECT_EQ(Disk.Percents.back(), 100);
    EXPECT_TRUE(Disk.CrcReads.empty());
}

TEST(UpdateCheckTest, StopsWhenAborted)
{
    FFakeDisk Disk;
    Disk.bAbort = true;
    std::vector<UpdateListEntry> Entries(3, Entry("f", 1, "1"));
    EXPECT_FALSE(CheckUpdateEntries(Entries, Disk.Hooks()).bCompleted);
}
