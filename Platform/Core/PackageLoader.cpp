/*
 * Tracks packages by name in two maps, one for loads still being counted and one for finished
 * loads with their sizes. LoadPackage enters a package as finished straight away, while
 * LoadPackageAsync leaves it pending until enough Tick calls move it across. Both check the name
 * before it becomes part of a file path.
 */
#include "PackageLoader.h"

#include "Platform/Core/Paths.h"

#include <algorithm>
#include <fstream>

namespace
{
constexpr std::u16string_view SeekFreeSuffix = u"_SF";
constexpr std::u16string_view PackageExtension = u".upk";

bool HasSeekFreeSuffix(const std::u16string& Name)
{
    return Name.size() >= SeekFreeSuffix.size() &&
           std::u16string_view(Name).substr(Name.size() - SeekFreeSuffix.size()) == SeekFreeSuffix;
}

// A package name names a file in the content folder and nothing else.
bool IsPlainName(const std::u16string& Name)
{
    return !Name.empty() && Name.find_first_of(u"/\\:.") == std::u16string::npos;
}
} // namespace

FPackageLoader& FPackageLoader::Get()
{
    static FPackageLoader Loader;
    return Loader;
}

std::filesystem::path FPackageLoader::ContentDir() const
{
    return ContentOverride.empty() ? FPaths::ConfigDir().parent_path() / "Content" : ContentOverride;
}

std::filesystem::path FPackageLoader::PackagePath(const std::u16string& Name) const
{
    return ContentDir() / std::filesystem::path(Name + std::u16string(PackageExtension));
}

bool FPackageLoader::LoadPackage(const std::u16string& Name, uint32 LoadFlags)
{
    // With LOAD_SeekFree, "Map_SF" passes and "Map" is refused before the disk is touched; without
    // the flag both are accepted.
    if (!IsPlainName(Name) || ((LoadFlags & LOAD_SeekFree) && !HasSeekFreeSuffix(Name)))
    {
        return false;
    }
    if (IsLoaded(Name))
    {
        return true;
    }
    // Opening at the end lets tellg give the size without reading any content.
    std::ifstream File(PackagePath(Name), std::ios::binary | std::ios::ate);
    if (!File)
    {
        return false;
    }
    Loaded[Name] = static_cast<std::uintmax_t>(File.tellg());
    // An immediate load overtakes a pending one, whose percentage is -1 from here on.
    PendingLoads.erase(Name);
    return true;
}

bool FPackageLoader::IsLoaded(const std::u16string& Name) const
{
    return Loaded.contains(Name);
}

bool FPackageLoader::LoadPackageAsync(const std::u16string& Name)
{
    if (!IsPlainName(Name))
    {
        return false;
    }
    // With an error code, file_size reports a missing file here instead of throwing.
    std::error_code Error;
    const std::uintmax_t Size = std::filesystem::file_size(PackagePath(Name), Error);
    if (Error)
    {
        return false;
    }
    PendingLoads[Name] = {Size, 0};
    return true;
}

float FPackageLoader::GetAsyncLoadPercentage(const std::u16string& Name) const
{
    const auto Found = PendingLoads.find(Name);
    if (Found == PendingLoads.end())
    {
        return -1.0f;
    }
    const FPendingLoad& Load = Found->second;
    // The zero test avoids a division by zero for an empty file; otherwise 65536 of 262144 bytes
    // gives 25.
    return Load.Size == 0 ? 0.0f : 100.0f * static_cast<float>(Load.Read) / static_cast<float>(Load.Size);
}

void FPackageLoader::Tick()
{
    for (auto It = PendingLoads.begin(); It != PendingLoads.end();)
    {
        FPendingLoad& Load = It->second;
        // A 150000-byte file counts 65536, then 131072, then is capped at 150000 and finishes on
        // the third tick.
        Load.Read = std::min(Load.Size, Load.Read + BlockSize);
        if (Load.Read < Load.Size)
        {
            ++It;
            continue;
        }
        Loaded[It->first] = Load.Size;
        // Erasing destroys the entry behind Load and It, so the size is stored first and the walk
        // goes on from the returned iterator.
        It = PendingLoads.erase(It);
    }
}

void FPackageLoader::Reset()
{
    Loaded.clear();
    PendingLoads.clear();
}
