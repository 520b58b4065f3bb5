#include "ScriptPackage.h"

#include "BotMatch.h"
#include "ScriptClientLink.h"
#include "ScriptNetSessions.h"
#include "ScriptServerLink.h"

void AutoInitializeRegistrantsScript()
{
    UScriptNetSessions::StaticClass();
    UScriptClientLink::StaticClass();
    UScriptServerLink::StaticClass();
    UMatchGame::StaticClass();
    UMatchBot::StaticClass();
    UMatchPawn::StaticClass();
    InstallBotMatch();
}
