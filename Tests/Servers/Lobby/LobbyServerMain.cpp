// The local lobby server as a program: `VantorLobbyServer [--port=N] [--account=NAME:PASSWORD ...]
// [--game-server=HOST:PORT] [--match-seconds=S] [--keep-alive-seconds=S]`. It prints what it receives and sends,
// and runs until it is stopped.
#include "LobbyTestServer.h"

#include "Tests/Servers/ServerMain.h"

#include <cstdlib>
#include <string>

namespace
{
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
    using ServerMain::Option;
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
            return ServerMain::UnknownArgument(Args[Index]);
        }
    }
    FLobbyTestServer Server(Options);
    return ServerMain::Run(
        "Lobby server", [&] { return Server.Listen(Port); }, [&] { Server.Tick(); });
}
