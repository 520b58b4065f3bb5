#include "Process.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <io.h>
#include <objbase.h>
#include <thread>
#include <vector>

// The shell's declarations need the system's base header first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace
{
std::atomic<bool> GExitSignal{false};

BOOL WINAPI OnConsoleControl(DWORD ControlType)
{
    switch (ControlType)
    {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        GExitSignal.store(true);
        return TRUE;
    default:
        return FALSE;
    }
}
} // namespace

namespace FProcess
{
std::filesystem::path ExecutablePath()
{
    std::vector<wchar_t> Buffer(MAX_PATH);
    for (;;)
    {
        const DWORD Length = GetModuleFileNameW(nullptr, Buffer.data(), static_cast<DWORD>(Buffer.size()));
        if (Length == 0)
        {
            return {};
        }
        if (Length < Buffer.size())
        {
            return std::filesystem::path(std::wstring(Buffer.data(), Length));
        }
        Buffer.resize(Buffer.size() * 2);
    }
}

std::array<std::uint32_t, 4> CreateGuid()
{
    GUID Made{};
    std::array<std::uint32_t, 4> Guid{};
    if (SUCCEEDED(CoCreateGuid(&Made)))
    {
        static_assert(sizeof(Made) == sizeof(Guid));
        std::memcpy(Guid.data(), &Made, sizeof(Guid));
    }
    return Guid;
}

std::vector<std::string> Arguments(int, char**)
{
    std::vector<std::string> Out;
    int Count = 0;
    LPWSTR* Wide = CommandLineToArgvW(GetCommandLineW(), &Count);
    if (!Wide)
    {
        return Out;
    }
    for (int Index = 1; Index < Count; ++Index)
    {
        const int Size = WideCharToMultiByte(CP_UTF8, 0, Wide[Index], -1, nullptr, 0, nullptr, nullptr);
        std::string Argument(Size > 0 ? Size - 1 : 0, '\0');
        if (Size > 1)
        {
            WideCharToMultiByte(CP_UTF8, 0, Wide[Index], -1, Argument.data(), Size, nullptr, nullptr);
        }
        Out.push_back(std::move(Argument));
    }
    LocalFree(Wide);
    return Out;
}

bool HoldNamedMutex(const char* Name)
{
    // Not owned, and never closed: the system removes it when the process ends.
    return CreateMutexA(nullptr, FALSE, Name) != nullptr;
}

unsigned long CurrentProcessId()
{
    return GetCurrentProcessId();
}

// A console, not merely a character device: _isatty holds for NUL too, which has no colours.
bool IsTerminal(int FileDescriptor)
{
    const auto Handle = reinterpret_cast<HANDLE>(_get_osfhandle(FileDescriptor));
    DWORD Mode = 0;
    return Handle != INVALID_HANDLE_VALUE && GetConsoleMode(Handle, &Mode) != 0;
}

bool SetConsoleTextAttribute(std::FILE* Stream, std::uint16_t Attribute)
{
    const auto Handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(Stream)));
    // The system's call, not this function.
    return Handle != INVALID_HANDLE_VALUE && ::SetConsoleTextAttribute(Handle, Attribute) != 0;
}

void InstallExitSignalHandlers()
{
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

bool ExitSignalReceived()
{
    return GExitSignal.load();
}

void SleepSeconds(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}
} // namespace FProcess
