#include "Process.h"

#include "Platform/Core/CodePage.h"
#include "Platform/Core/Containers/String.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <sys/random.h>
#include <thread>
#include <unistd.h>

namespace
{
std::atomic<bool> GExitSignal{false};

extern "C" void OnExitSignal(int)
{
    GExitSignal.store(true);
}
} // namespace

namespace FProcess
{
std::filesystem::path ExecutablePath()
{
    std::error_code Error;
    return std::filesystem::read_symlink("/proc/self/exe", Error);
}

std::array<std::uint32_t, 4> CreateGuid()
{
    std::array<std::uint32_t, 4> Guid{};
    if (getrandom(Guid.data(), sizeof(Guid), 0) != static_cast<ssize_t>(sizeof(Guid)))
    {
        Guid = {};
    }
    return Guid;
}

std::vector<std::string> Arguments(int ArgCount, char** Args)
{
    // A program's arguments are in the locale's character set, as a terminal of that locale writes them.
    std::vector<std::string> Out;
    for (int Index = 1; Index < ArgCount; ++Index)
    {
        Out.push_back(FString(FromSystemCodePage(Args[Index])).ToUtf8());
    }
    return Out;
}

bool HoldNamedMutex(const char*)
{
    return true;
}

unsigned long CurrentProcessId()
{
    return static_cast<unsigned long>(getpid());
}

bool IsTerminal(int FileDescriptor)
{
    return isatty(FileDescriptor) != 0;
}

bool SetConsoleTextAttribute(std::FILE*, std::uint16_t)
{
    return false;
}

void InstallExitSignalHandlers()
{
    struct sigaction Action = {};
    Action.sa_handler = OnExitSignal;
    sigemptyset(&Action.sa_mask);
    sigaction(SIGINT, &Action, nullptr);
    sigaction(SIGTERM, &Action, nullptr);
    // A peer that closes its socket must not end the program.
    signal(SIGPIPE, SIG_IGN);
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
