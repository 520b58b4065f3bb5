/*
 * Finds the program's folders from the executable's location, unless a configuration folder has
 * been set, which the localization folder then follows too.
 */
#include "Paths.h"

#include "Platform/Desktop/Process.h"

namespace
{
std::filesystem::path& ConfigDirOverride()
{
    static std::filesystem::path Dir;
    return Dir;
}
} // namespace

namespace FPaths
{
std::filesystem::path ExecutableDir()
{
    return FProcess::ExecutablePath().parent_path();
}

std::filesystem::path ConfigDir()
{
    if (!ConfigDirOverride().empty())
    {
        return ConfigDirOverride();
    }
    // The search runs once and its result is kept; the override is tested before it on each call,
    // so it can be set later, or emptied to return to this result.
    static const std::filesystem::path Found = []
    {
        std::error_code Error;
        for (std::filesystem::path Dir = ExecutableDir(); !Dir.empty(); Dir = Dir.parent_path())
        {
            if (std::filesystem::is_directory(Dir / "Config", Error))
            {
                return Dir / "Config";
            }
            // A root folder is its own parent, so the climb would never end without this test.
            if (Dir == Dir.parent_path())
            {
                break;
            }
        }
        return ExecutableDir() / "Config";
    }();
    return Found;
}

void SetConfigDir(const std::filesystem::path& Dir)
{
    ConfigDirOverride() = Dir;
}

std::filesystem::path LocalizationDir()
{
    return ConfigDir() / "Localization";
}

std::string ToUtf8(const std::filesystem::path& Path)
{
    const std::u8string Text = Path.u8string();
    return std::string(Text.begin(), Text.end());
}
} // namespace FPaths
