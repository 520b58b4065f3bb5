#include "LauncherLog.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#endif

namespace Launcher
{
namespace
{
std::mutex LogMutex;
// Until the log is started, lines go nowhere: never into whatever the current directory is.
std::string LogPath;

std::string TimeText()
{
    const std::time_t Now = std::time(nullptr);
    const char* Text = std::ctime(&Now);
    return Text ? Text : "\n";
}

void RemoveForce(const char* Path)
{
#ifdef _WIN32
    const DWORD Attributes = GetFileAttributesA(Path);
    if (Attributes != INVALID_FILE_ATTRIBUTES)
    {
        SetFileAttributesA(Path, Attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    }
#endif
    std::remove(Path);
}

void Append(const std::string& Line)
{
    if (LogPath.empty())
    {
        return;
    }
    if (std::FILE* File = std::fopen(LogPath.c_str(), "a"))
    {
        std::fputs(Line.c_str(), File);
        std::fclose(File);
    }
}
} // namespace

void StartLog(const std::string& Folder)
{
    const std::lock_guard Lock(LogMutex);
    LogPath = Folder + LogName;
    const std::string OldLogPath = Folder + OldLogName;
    if (std::FILE* File = std::fopen(LogPath.c_str(), "r"))
    {
        std::fseek(File, 0, SEEK_END);
        const long Size = std::ftell(File);
        std::fclose(File);
        if (Size >= LogRotateSize)
        {
            // A rename does not replace a file left from before on every system.
            RemoveForce(OldLogPath.c_str());
            std::rename(LogPath.c_str(), OldLogPath.c_str());
        }
    }
    RemoveForce(OldLogPath.c_str());
    Append(">>>>>>>> Log file started : " + TimeText());
}

void WriteLogLine(const std::string& Text)
{
    const std::lock_guard Lock(LogMutex);
    Append("-> " + TimeText() + ": " + Text + "\n");
}
} // namespace Launcher
