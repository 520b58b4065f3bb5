// Content packages. The stand-in has no package format: a package is a file "<Name>.upk" in the content
// folder, known by name and size once loaded, and no byte of it is ever read. LoadPackage loads at once; an
// asynchronous load only paces itself, counting one BlockSize a frame against the file's size, so that its
// percentage moves and it finishes as a real load of that size would. A cooked (seek-free) build's packages
// carry the suffix "_SF".
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

enum ELoadFlags : uint32
{
    LOAD_None = 0x0,
    LOAD_SeekFree = 0x80000,
};

class FPackageLoader
{
public:
    static FPackageLoader& Get();

    // The folder packages are read from: "Content" beside the configuration folder unless set.
    std::filesystem::path ContentDir() const;
    void SetContentDir(const std::filesystem::path& Dir) { ContentOverride = Dir; }
    bool UsesSeekFreeLoading() const { return bSeekFree; }
    void SetSeekFreeLoading(bool bEnabled) { bSeekFree = bEnabled; }

    // Loads a package at once; true when it is loaded (now or before). A seek-free load is refused for a
    // name without the cooked suffix.
    bool LoadPackage(const std::u16string& Name, uint32 LoadFlags);
    bool IsLoaded(const std::u16string& Name) const;
    // Starts an asynchronous load, counted a block a frame; false when its file is missing.
    bool LoadPackageAsync(const std::u16string& Name);
    // Percent read of a pending asynchronous load, -1 when none of that package is pending.
    float GetAsyncLoadPercentage(const std::u16string& Name) const;
    // Counts the next block of every pending load; one whose count reaches its size is loaded.
    void Tick();
    // Forgets every package (tests).
    void Reset();

    static constexpr std::uintmax_t BlockSize = 64 * 1024;

private:
    struct FPendingLoad
    {
        std::uintmax_t Size = 0;
        std::uintmax_t Read = 0;
    };
    std::filesystem::path PackagePath(const std::u16string& Name) const;
    std::map<std::u16string, std::uintmax_t> Loaded; // name -> size
    std::map<std::u16string, FPendingLoad> PendingLoads;
    std::filesystem::path ContentOverride;
    bool bSeekFree = false;
};
