// The game program: `VantorGame [server] [Key=Value ...] [-switch ...]`, a client unless the first word is
// "server". Runs the main loop until EXIT, an interrupt or a termination request, then exits with status 0.
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/IpDrv/Src/IpDrvNames.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/Script/ScriptPackage.h"
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/CodePage.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Random.h"
#include "Platform/Desktop/Process.h"

#include <chrono>
#include <string>
#include <vector>

namespace
{
// Joins the arguments into the engine's command line, quoting those that hold blanks.
FString JoinArguments(const std::vector<std::string>& Arguments)
{
    FString CommandLine;
    for (std::size_t Index = 0; Index < Arguments.size(); ++Index)
    {
        const std::string& Argument = Arguments[Index];
        if (Index > 0)
        {
            CommandLine += u" ";
        }
        const bool bQuote = Argument.find(' ') != std::string::npos && Argument.find('"') == std::string::npos;
        if (bQuote)
        {
            // Quote the value, not the key, so that Key="a b" parses as the engine expects.
            const std::size_t Equals = Argument.find('=');
            const std::size_t Split = Equals == std::string::npos ? 0 : Equals + 1;
            CommandLine += FString::FromUtf8(Argument.substr(0, Split) + "\"" + Argument.substr(Split) + "\"");
        }
        else
        {
            CommandLine += FString::FromUtf8(Argument);
        }
    }
    return CommandLine;
}

void RegisterPackages()
{
    AutoInitializeRegistrantsEngine();
    AutoInitializeRegistrantsIpDrv();
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    AutoInitializeRegistrantsScript();
    AutoGenerateNamesEngine();
    AutoGenerateNamesIpDrv();
    AutoGenerateNamesVantorGame();
}
} // namespace

int main(int ArgCount, char** Args)
{
    // The player's own character set for the system code page's texts (chat lines, host names).
    UseEnvironmentCodePage();
    // The launcher does not start while this mutex exists.
    const bool bHoldsMutex = FProcess::HoldNamedMutex("Vantor");
    const FString CommandLine = JoinArguments(FProcess::Arguments(ArgCount, Args));
    std::u16string_view Rest = CommandLine.View();
    GIsServer = ParseCommand(Rest, u"server");
    GIsClient = !GIsServer;

    // Every client draws its own sequence, so two players never make up the same private room name. A
    // dedicated server keeps the fixed first sequence, so its matches repeat.
    if (GIsClient)
    {
        appSRand(static_cast<uint32>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    }
    FEngineLoop Loop;
    Loop.PreInit(CommandLine);
    if (!bHoldsMutex)
    {
        VLog(NAME_Init, "The program's mutex could not be created");
    }
    RegisterPackages();
    VLog(NAME_Init, "Registered %d classes", static_cast<int32>(UClass::GetRegisteredClasses().size()));
    if (!Loop.Init(UGameEngine::StaticClass()))
    {
        return 1;
    }
    while (!IsExitRequested())
    {
        Loop.Tick();
    }
    Loop.Exit();
    return 0;
}
