#include "ServerFlow.h"

#include "ScriptNetSessions.h"
#include "ScriptServerLink.h"

#include "Development/Src/Engine/Src/URL.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

namespace
{
UScriptServerLink* ServerLink(UScriptNetSessions& Sessions)
{
    return Cast<UScriptServerLink>(Sessions.DSLink);
}
} // namespace

void PrepareServerFlow(UScriptNetSessions& Sessions)
{
    // A program that is client and server at once plays the client.
    if (!GIsServer || GIsClient || Sessions.DSLink)
    {
        return;
    }
    Sessions.DSLink = ConstructObject<UScriptServerLink>(UScriptServerLink::StaticClass(), &Sessions);
    if (Sessions.DSLink)
    {
        Sessions.DSLink->NetSessions = &Sessions;
    }
}

void StartServerFlow(UScriptNetSessions& Sessions, const FURL& URL)
{
    UScriptServerLink* Link = ServerLink(Sessions);
    if (!Link)
    {
        VLog(NAME_ScriptLog, "Server flow: no agent link");
        return;
    }
    // The port the server plays on is the start URL's; the map it reports comes from MapID= on the command line.
    int32 MapID = 0;
    Parse(FCommandLine::Get().View(), u"MapID=", MapID);
    Link->Start(URL.DevHost, URL.DevPort, URL.Port, MapID);
}

void TickServerFlow(UScriptNetSessions& Sessions, float DeltaSeconds)
{
    if (UScriptServerLink* Link = ServerLink(Sessions))
    {
        Link->Advance(DeltaSeconds);
    }
}
