#include "ClientFlow.h"

UClass* ClientLobbyLinkClass()
{
    return nullptr;
}

void StartClientFlow(UScriptNetSessions& /*Sessions*/, const FURL& /*URL*/) {}

void TickClientFlow(UScriptNetSessions& /*Sessions*/, float /*DeltaSeconds*/) {}
