#include "ScriptPackage.h"

#include "ScriptNetSessions.h"

void AutoInitializeRegistrantsScript()
{
    UScriptNetSessions::StaticClass();
}
