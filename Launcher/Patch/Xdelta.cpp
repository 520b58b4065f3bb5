#include "Xdelta.h"

#include <mutex>
#include <vector>
#include <windows.h>

extern "C"
{
    int xd3_main_cmdline(int ArgumentCount, char** Arguments);
    extern void (*xprintf_message_func)(const char* Message);
}

namespace Launcher
{

namespace
{
// Tells the front end not to take file names from the stream's application header.
constexpr const char* IgnoreStreamHeader = "-A=";

// The front end keeps its options and message hook in globals: one decode at a time.
std::mutex DecoderMutex;
std::string* Collected = nullptr;

void CollectMessage(const char* Message)
{
    if (Collected)
    {
        Collected->append(Message);
    }
}

void ClearReadOnly(const std::string& Path)
{
    const DWORD Attributes = GetFileAttributesA(Path.c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_READONLY) != 0)
    {
        SetFileAttributesA(Path.c_str(), Attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
}

FXdeltaResult Run(std::vector<std::string> Arguments)
{
    FXdeltaResult Result;
    std::vector<char*> Pointers;
    for (std::string& Argument : Arguments)
    {
        Pointers.push_back(Argument.data());
    }
    Pointers.push_back(nullptr);
    const std::lock_guard Lock(DecoderMutex);
    Collected = &Result.Diagnostics;
    xprintf_message_func = &CollectMessage;
    Result.bSucceeded = xd3_main_cmdline(static_cast<int>(Pointers.size() - 1), Pointers.data()) == 0;
    xprintf_message_func = nullptr;
    Collected = nullptr;
    return Result;
}
} // namespace

FXdeltaResult DecodeWholeFile(const std::string& Source, const std::string& Destination)
{
    ClearReadOnly(Destination);
    return Run({"xdelta3.exe", "-d", IgnoreStreamHeader, "-vf", Source, Destination});
}

FXdeltaResult ApplyDelta(const std::string& Installed, const std::string& Delta, const std::string& Output)
{
    ClearReadOnly(Output);
    return Run({"xdelta30q.exe", "-d", IgnoreStreamHeader, "-qfs", Installed, Delta, Output});
}
} // namespace Launcher
