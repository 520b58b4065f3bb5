// The local lobby server as a program: `VantorLobbyServer [--port=N] [--account=NAME:PASSWORD ...]
// [--game-server=HOST:PORT] [--match-seconds=S] [--keep-alive-seconds=S] [--agent-port=N [--players=N]]`. It
// prints what it receives and sends, and runs until it is stopped.
//
// With --agent-port it also runs the server agent on that port (0: the system picks): a room's game then starts
// on the dedicated server registered there, with the client as the room's first of --players players, and
// the client learns the match result that server reports.
#include "LobbyTestServer.h"

#include "Tests/Servers/Agent/AgentTestServer.h"
#include "Tests/Servers/ServerMain.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
constexpr int32_t MaxPlayers = 14;
constexpr int ExitBadArgument = 2;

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
    FAgentTestServer::FOptions AgentOptions;
    AgentOptions.bLog = true;
    AgentOptions.bAwaitRoom = true;
    int32_t Port = 0;
    int32_t AgentPort = -1;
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
        else if (!Option(Args[Index], "--agent-port=", AgentPort) &&
                 !Option(Args[Index], "--players=", AgentOptions.Players))
        {
            return ServerMain::UnknownArgument(Args[Index]);
        }
    }
    if (AgentOptions.Players < 1 || AgentOptions.Players > MaxPlayers)
    {
        std::fprintf(stderr, "players must be 1 to %d\n", MaxPlayers);
        return ExitBadArgument;
    }
    if (AgentPort < 0)
    {
        FLobbyTestServer Server(Options);
        return ServerMain::Run(
            "Lobby server", [&] { return Server.Listen(Port); }, [&] { Server.Tick(); });
    }

    FLobbyTestServer* Lobby = nullptr;
    AgentOptions.OnGameResult = [&Lobby](const QV::DSvAgentIPC::GAME_RESULT& Result) { Lobby->ReportMatch(Result); };
    FAgentTestServer Agent(AgentOptions);
    Options.StartGame = [&Agent](const std::string& Account, int32_t Usn, std::string& Host, int32_t& GamePort)
    {
        AgentMessages::FPlayer Client = AgentMessages::MakePlayer(0);
        Client.Nick = Account;
        Client.Usn = Usn;
        if (!Agent.HandOverRoom(Client))
        {
            return false;
        }
        Host = "127.0.0.1";
        GamePort = Agent.RegisteredPort();
        return true;
    };
    FLobbyTestServer Server(Options);
    Lobby = &Server;
    return ServerMain::Run(
        "Lobby server", [&] { return Server.Listen(Port) && Agent.Listen(AgentPort); },
        [&]
        {
            Server.Tick();
            Agent.Poll();
        });
}
