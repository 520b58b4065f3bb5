#include "ScriptPackage.h"

#include "ScriptClientLink.h"
#include "ScriptNetSessions.h"
#include "ScriptServerLink.h"

void AutoInitializeRegistrantsScript()
{
    UScriptNetSessions::StaticClass();
    UScriptClientLink::StaticClass();
    UScriptServerLink::StaticClass();
}
