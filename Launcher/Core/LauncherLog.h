// "patch_log.txt": every failure and notable step, one entry per open, write and close.
#pragma once

#include <fmt/printf.h>
#include <string>

namespace Launcher
{
// A log of this size or more is discarded at start.
constexpr long LogRotateSize = 65536;

constexpr const char* LogName = "patch_log.txt";
constexpr const char* OldLogName = "patch_log_old.txt";

// Starts the log in a folder (the game root, ending in its separator), whatever the current directory.
void StartLog(const std::string& Folder);
// Appends "-> <ctime text>: <Text>\n".
void WriteLogLine(const std::string& Text);

template <typename... Args>
void WriteLog(const char* Format, const Args&... Arguments)
{
    WriteLogLine(fmt::sprintf(Format, Arguments...));
}
} // namespace Launcher
