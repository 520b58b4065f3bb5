#include "ScriptPackage.h"

#include "ScriptNetSessions.h"
#include "ScriptServerLink.h"

void AutoInitializeRegistrantsScript()
{
    UScriptNetSessions::StaticClass();
    UScriptServerLink::StaticClass();
}
