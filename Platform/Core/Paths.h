// Where the program and its files live. The configuration folder is found from the executable's folder,
// so the program runs from any working directory.
#pragma once

#include <filesystem>
#include <string>

namespace FPaths
{
std::filesystem::path ExecutableDir();
// The nearest "Config" folder beside the executable's folder or one of its parents; overridable for tests.
std::filesystem::path ConfigDir();
void SetConfigDir(const std::filesystem::path& Dir);
std::filesystem::path LocalizationDir();
std::string ToUtf8(const std::filesystem::path& Path);
} // namespace FPaths
