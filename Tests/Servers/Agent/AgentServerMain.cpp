// The local server agent as a program: `VantorAgentServer [--port=N] [--players=N] [--items=N]`. It prints
// what it receives and sends, and runs until it is stopped.
#include "AgentTestServer.h"

#include "Tests/Servers/ServerMain.h"

#include <cstdio>

namespace
{
constexpr int32_t MaxPlayers = 14;
constexpr int ExitBadArgument = 2;
} // namespace

int main(int ArgCount, char** Args)
{
    using ServerMain::Option;
    FAgentTestServer::FOptions Options;
    Options.bLog = true;
    int32_t Port = 0;
    for (int Index = 1; Index < ArgCount; ++Index)
    {
        if (!Option(Args[Index], "--port=", Port) && !Option(Args[Index], "--players=", Options.Players) &&
            !Option(Args[Index], "--items=", Options.Items))
        {
            return ServerMain::UnknownArgument(Args[Index]);
        }
    }
    if (Options.Players < 1 || Options.Players > MaxPlayers || Options.Items < 0)
    {
        std::fprintf(stderr, "players must be 1 to %d, items at least 0\n", MaxPlayers);
        return ExitBadArgument;
    }
    FAgentTestServer Server(Options);
    return ServerMain::Run(
        "agent server", [&] { return Server.Listen(Port); }, [&] { Server.Poll(); });
}
