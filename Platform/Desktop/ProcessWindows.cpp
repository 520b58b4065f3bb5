#include "Process.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <io.h>
#include <objbase.h>
#include <thread>
#include <vector>
#include <windows.h>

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

unsigned long CurrentProcessId()
{
    return GetCurrentProcessId();
}

bool IsTerminal(int FileDescriptor)
{
    return _isatty(FileDescriptor) != 0;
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
