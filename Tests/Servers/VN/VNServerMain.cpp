// The local VN server as a program: `VantorVNServer [--port=N] [--drop-after-exchange=N] [--upgrade=VERSION]
// [--error=TEXT]`. It prints what it receives and sends, and runs until it is stopped or its standard input
// closes.
#include "VNTestServer.h"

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
} // namespace

int main(int ArgCount, char** Args)
{
    FVNTestServer::FOptions Options;
    Options.bLog = true;
    int32_t Port = 0;
    for (int Index = 1; Index < ArgCount; ++Index)
    {
        std::string Value;
        if (Option(Args[Index], "--port=", Value))
        {
            Port = std::atoi(Value.c_str());
        }
        else if (Option(Args[Index], "--drop-after-exchange=", Value))
        {
            Options.DropAfterExchange = std::atoi(Value.c_str());
        }
        else if (Option(Args[Index], "--upgrade=", Value))
        {
            Options.UpgradeVersion = std::atoi(Value.c_str());
        }
        else if (Option(Args[Index], "--error=", Value))
        {
            Options.ErrorText = Value;
        }
        else
        {
            std::fprintf(stderr, "unknown argument %s\n", Args[Index]);
            return 2;
        }
    }
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    FVNTestServer Server(Options);
    if (!Server.Listen(Port))
    {
        std::fprintf(stderr, "VN server: cannot listen\n");
        return 1;
    }
    while (!GStop)
    {
        Server.Poll();
        FProcess::SleepSeconds(0.002);
    }
    std::printf("VN server: stopped\n");
    return 0;
}
