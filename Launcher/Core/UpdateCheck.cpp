#include "UpdateCheck.h"

#include "Crc.h"

#include <fmt/format.h>

namespace Launcher
{
std::uint16_t DecideEntryStatus(const UpdateListEntry& Entry, const std::optional<FFoundFile>& Found,
                                const FCheckHooks& Hooks)
{
    if (!Found)
    {
        Hooks.Log(fmt::format("list check: no files: {}", Entry.RelativePath));
        return EntryDownload;
    }
    if (!MatchesListedSize(Found->Size, Entry.FileSize))
    {
        Hooks.Log(fmt::format("list check: file size dismatch: {} {} , {}", Entry.RelativePath,
                              static_cast<std::int32_t>(Found->Size), static_cast<std::int32_t>(Entry.FileSize)));
        return EntryDownload;
    }
    const std::uint64_t ListTime = Entry.LastWriteTime.Ticks();
    const std::uint64_t Difference =
        Found->LastWriteTime > ListTime ? Found->LastWriteTime - ListTime : ListTime - Found->LastWriteTime;
    if (Difference <= FileTimeTolerance)
    {
        return EntryUpToDate;
    }
    // A file that cannot be read is fetched again.
    const std::optional<std::uint32_t> Crc = Hooks.FileCrc(Entry.RelativePath);
    const bool bSameContent = Crc && CrcTextMatches(*Crc, Entry.CrcText);
    Hooks.Log(fmt::format("list check: file time dismatch: {} {} , {}, {}, {}", Entry.RelativePath,
                          static_cast<std::int64_t>(Found->LastWriteTime), static_cast<std::int64_t>(ListTime),
                          Entry.CrcText, Crc ? FormatCrcText(*Crc).substr(0, CrcCompareLength) : std::string()));
    return bSameContent ? EntryTimeOnly : EntryDownload;
}

FCheckResult CheckUpdateEntries(std::vector<UpdateListEntry>& Entries, const FCheckHooks& Hooks)
{
    FCheckResult Result;
    int ShownPercent = -1;
    for (std::size_t Index = 0; Index < Entries.size(); ++Index)
    {
        UpdateListEntry& Entry = Entries[Index];
        if (IsSkippedFile(Entry.RelativePath))
        {
            continue;
        }
        if (Hooks.Aborted())
        {
            return Result;
        }
        Entry.EntryStatus = DecideEntryStatus(Entry, Hooks.FindFile(Entry.RelativePath), Hooks);
        if (Entry.EntryStatus != EntryUpToDate)
        {
            ++Result.PendingCount;
            Result.TotalBytes += Entry.CompressedSize;
        }
        const int Percent =
            static_cast<int>(static_cast<double>(Index + 1) * 100.0 / static_cast<double>(Entries.size()));
        if (Percent != ShownPercent)
        {
            ShownPercent = Percent;
            Hooks.Progress(Percent);
        }
    }
    Result.bCompleted = true;
    return Result;
}
} // namespace Launcher
