// The local VN server as a program: `VantorVNServer [--port=N] [--drop-after-exchange=N] [--upgrade=VERSION]
// [--error=TEXT]`. It prints what it receives and sends, and runs until it is stopped or its standard input
// closes.
#include "VNTestServer.h"

#include "Tests/Servers/ServerMain.h"

#include <string>

int main(int ArgCount, char** Args)
{
    using ServerMain::Option;
    FVNTestServer::FOptions Options;
    Options.bLog = true;
    int32_t Port = 0;
    for (int Index = 1; Index < ArgCount; ++Index)
    {
        if (!Option(Args[Index], "--port=", Port) &&
            !Option(Args[Index], "--drop-after-exchange=", Options.DropAfterExchange) &&
            !Option(Args[Index], "--upgrade=", Options.UpgradeVersion) &&
            !Option(Args[Index], "--error=", Options.ErrorText))
        {
            return ServerMain::UnknownArgument(Args[Index]);
        }
    }
    FVNTestServer Server(Options);
    return ServerMain::Run(
        "VN server", [&] { return Server.Listen(Port); }, [&] { Server.Poll(); });
}
