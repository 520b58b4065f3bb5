/*
 * Hands the start URL's lobby address and account to the first TCP link, which then runs the whole
 * flow from its own events.
 */
#include "ClientFlow.h"

#include "ScriptClientLink.h"
#include "ScriptNetSessions.h"

#include "Development/Src/Engine/Src/URL.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Log.h"

UClass* ClientLobbyLinkClass()
{
    return UScriptClientLink::StaticClass();
}

void StartClientFlow(UScriptNetSessions& Sessions, const FURL& URL)
{
    // Slot 0 has to hold the class ClientLobbyLinkClass returns; with another class or none, the
    // flow is logged and not started.
    UScriptClientLink* Link = Cast<UScriptClientLink>(Sessions.TcpLinks[0]);
    if (!Link)
    {
        VLog(NAME_ScriptLog, "Client flow: no lobby link");
        return;
    }
    const bool bOneMatch = ParseParam(FCommandLine::Get().View(), u"onematch");
    Link->Start(URL.DevHost, URL.DevPort, URL.VNAccount, URL.VNPassword, bOneMatch);
}

void TickClientFlow(UScriptNetSessions& /*Sessions*/, float /*DeltaSeconds*/)
{
    // The flow moves on the lobby link's events alone.
}
