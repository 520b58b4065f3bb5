// "patch_log.txt": every failure and notable step, one entry per open, write and close.
#pragma once

#include <fmt/printf.h>
#include <string>

namespace Launcher
{
// A log of this size or more is discarded at start.
constexpr long LogRotateSize = 65536;

// Names are relative to the current directory (normally the launcher's folder).
void StartLog(const char* LogName = "patch_log.txt", const char* OldLogName = "patch_log_old.txt");
// Appends "-> <ctime text>: <Text>\n".
void WriteLogLine(const std::string& Text);

template <typename... Args>
void WriteLog(const char* Format, const Args&... Arguments)
{
    WriteLogLine(fmt::sprintf(Format, Arguments...));
}
} // namespace Launcher
