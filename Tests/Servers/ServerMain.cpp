/*
 * Reads arguments and runs the poll loop for the server programs. A program tries Option for each
 * name, passes what is left to UnknownArgument, then calls Run, whose loop ends when a signal sets
 * GStop.
 */
#include "ServerMain.h"

#include "Platform/Desktop/Process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr double PollSeconds = 0.002;
constexpr int ExitCannotListen = 1;
constexpr int ExitBadArgument = 2;

// A signal handler may safely write only a few types, this among them.
volatile std::sig_atomic_t GStop = 0;

void Stop(int)
{
    GStop = 1;
}
} // namespace

bool ServerMain::Option(const char* Argument, const char* Name, std::string& Value)
{
    const std::size_t Length = std::strlen(Name);
    if (std::strncmp(Argument, Name, Length) != 0)
    {
        return false;
    }
    // With the name "--port=", "--port=7000" gives "7000".
    Value = Argument + Length;
    return true;
}

bool ServerMain::Option(const char* Argument, const char* Name, int32_t& Value)
{
    std::string Text;
    if (!Option(Argument, Name, Text))
    {
        return false;
    }
    // Text that is no number gives 0.
    Value = std::atoi(Text.c_str());
    return true;
}

int ServerMain::UnknownArgument(const char* Argument)
{
    std::fprintf(stderr, "unknown argument %s\n", Argument);
    return ExitBadArgument;
}

int ServerMain::Run(const char* Label, const std::function<bool()>& Listen, const std::function<void()>& Poll)
{
    // Set before Listen, so a signal during it still ends the loop in order.
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    if (!Listen())
    {
        std::fprintf(stderr, "%s: cannot listen\n", Label);
        return ExitCannotListen;
    }
    while (!GStop)
    {
        Poll();
        FProcess::SleepSeconds(PollSeconds);
    }
    std::printf("%s: stopped\n", Label);
    return 0;
}
