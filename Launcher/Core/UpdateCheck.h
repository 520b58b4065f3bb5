// Compares the entries of a file list with the installed files and marks what to fetch.
#pragma once

#include "UpdateList.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Launcher
{
// Times closer than this (2 seconds in FILETIME units) count as equal, and the file is not read.
constexpr std::uint64_t FileTimeTolerance = 20'000'000;

struct FFoundFile
{
    std::uint64_t Size = 0;
    std::uint64_t LastWriteTime = 0;
};

struct FCheckHooks
{
    // Looks an installed file up by its relative name without reading it; none when it is missing.
    std::function<std::optional<FFoundFile>(const std::string& RelativePath)> FindFile;
    // The CRC of an installed file; none when it cannot be read.
    std::function<std::optional<std::uint32_t>(const std::string& RelativePath)> FileCrc;
    std::function<void(const std::string& Line)> Log;
    // The percentage of entries checked, each time it changes.
    std::function<void(int Percent)> Progress;
    std::function<bool()> Aborted;
};

struct FCheckResult
{
    bool bCompleted = false;
    int PendingCount = 0;
    // Sum of the compressed sizes of the entries to fetch.
    std::uint64_t TotalBytes = 0;
};

// The status one entry gets from what the disk holds.
std::uint16_t DecideEntryStatus(const UpdateListEntry& Entry, const std::optional<FFoundFile>& Found,
                                const FCheckHooks& Hooks);

FCheckResult CheckUpdateEntries(std::vector<UpdateListEntry>& Entries, const FCheckHooks& Hooks);
} // namespace Launcher
