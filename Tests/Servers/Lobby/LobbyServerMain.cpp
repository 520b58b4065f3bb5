// The local lobby server as a program: `VantorLobbyServer [--port=N] [--account=NAME:PASSWORD ...]
// [--game-server=HOST:PORT] [--match-seconds=S] [--keep-alive-seconds=S]`. It prints what it receives and sends,
// and runs until it is stopped.
#include "LobbyTestServer.h"

#include "Platform/Desktop/Process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
volatile std::sig_atomic_t GStop = 0;

void Stop(int)
{
    GStop = 1;
}

bool Option(const char* Argument, const char* Name, std::string& Value)
{
    const std::size_t Length = std::strlen(Name);
    if (std::strncmp(Argument, Name, Length) != 0)
    {
        return false;
    }
    Value = Argument + Length;
    return true;
}

// "name:value" into its two halves; false without the colon.
bool Split(const std::string& Text, std::string& Left, std::string& Right)
{
    const std::size_t Colon = Text.rfind(':');
    if (Colon == std::string::npos)
    {
        return false;
    }
    Left = Text.substr(0, Colon);
    Right = Text.substr(Colon + 1);
    return true;
}
} // namespace

int main(int ArgCount, char** Args)
{
    FLobbyTestServer::FOptions Options;
    Options.bLog = true;
    int32_t Port = 0;
    for (int Index = 1; Index < ArgCount; ++Index)
    {
        std::string Value;
        std::string Left;
        std::string Right;
        if (Option(Args[Index], "--port=", Value))
        {
            Port = std::atoi(Value.c_str());
        }
        else if (Option(Args[Index], "--account=", Value) && Split(Value, Left, Right))
        {
            Options.Accounts[Left] = Right;
        }
        else if (Option(Args[Index], "--game-server=", Value) && Split(Value, Left, Right))
        {
            Options.GameServerHost = Left;
            Options.GameServerPort = std::atoi(Right.c_str());
        }
        else if (Option(Args[Index], "--match-seconds=", Value))
        {
            Options.MatchSeconds = std::atof(Value.c_str());
        }
        else if (Option(Args[Index], "--keep-alive-seconds=", Value))
        {
            Options.KeepAliveSeconds = std::atof(Value.c_str());
        }
        else
        {
            std::fprintf(stderr, "unknown argument %s\n", Args[Index]);
            return 2;
        }
    }
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    FLobbyTestServer Server(Options);
    if (!Server.Listen(Port))
    {
        std::fprintf(stderr, "Lobby server: cannot listen\n");
        return 1;
    }
    while (!GStop)
    {
        Server.Tick();
        FProcess::SleepSeconds(0.002);
    }
    std::printf("Lobby server: stopped\n");
    return 0;
}
