// The local server agent as a program: `VantorAgentServer [--port=N] [--players=N] [--items=N]`. It prints
// what it receives and sends, and runs until it is stopped.
#include "AgentTestServer.h"

#include "Platform/Desktop/Process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
volatile std::sig_atomic_t GStop = 0;
constexpr double PollSeconds = 0.002;
constexpr int32_t MaxPlayers = 14;

void Stop(int)
{
    GStop = 1;
}

bool Option(const char* Argument, const char* Name, int32_t& Value)
{
    const std::size_t Length = std::strlen(Name);
    if (std::strncmp(Argument, Name, Length) != 0)
    {
        return false;
    }
    Value = std::atoi(Argument + Length);
    return true;
}
} // namespace

int main(int ArgCount, char** Args)
{
    FAgentTestServer::FOptions Options;
    Options.bLog = true;
    int32_t Port = 0;
    for (int Index = 1; Index < ArgCount; ++Index)
    {
        if (!Option(Args[Index], "--port=", Port) && !Option(Args[Index], "--players=", Options.Players) &&
            !Option(Args[Index], "--items=", Options.Items))
        {
            std::fprintf(stderr, "unknown argument %s\n", Args[Index]);
            return 2;
        }
    }
    if (Options.Players < 1 || Options.Players > MaxPlayers || Options.Items < 0)
    {
        std::fprintf(stderr, "players must be 1 to %d, items at least 0\n", MaxPlayers);
        return 2;
    }
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    FAgentTestServer Server(Options);
    if (!Server.Listen(Port))
    {
        std::fprintf(stderr, "agent server: cannot listen\n");
        return 1;
    }
    while (!GStop)
    {
        Server.Poll();
        FProcess::SleepSeconds(PollSeconds);
    }
    std::printf("agent server: stopped\n");
    return 0;
}
