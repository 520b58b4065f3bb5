#include "ServerFlow.h"

void StartServerFlow(UScriptNetSessions& /*Sessions*/, const FURL& /*URL*/) {}

void TickServerFlow(UScriptNetSessions& /*Sessions*/, float /*DeltaSeconds*/) {}
