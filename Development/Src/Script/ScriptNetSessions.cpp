#include "ScriptNetSessions.h"

#include "ClientChat.h"
#include "ClientFlow.h"
#include "ServerFlow.h"

#include "Development/Src/Engine/Src/URL.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Platform/Script/ScriptCall.h"

SCRIPT_HANDLERS(UScriptNetSessions, HANDLE(Init), HANDLE(InitGame), HANDLE_AS(Tick, OnTick))

UScriptNetSessions::UScriptNetSessions()
{
    VantorTcpLinkClass[0] = ClientLobbyLinkClass();
    VantorTcpLinkClass[1] = UUVNTcpLinkChat::StaticClass();
}

void UScriptNetSessions::Init()
{
    PrepareServerFlow(*this);
}

void UScriptNetSessions::InitGame(const FURL& URL)
{
    CallNative<bool>(this, "InitNetworks");
    if (bIsClient)
    {
        StartClientFlow(*this, URL);
        StartClientChat(*this, URL);
    }
    else if (bIsServer)
    {
        StartServerFlow(*this, URL);
    }
}

void UScriptNetSessions::OnTick(float DeltaSeconds)
{
    if (bIsClient)
    {
        TickClientFlow(*this, DeltaSeconds);
    }
    else if (bIsServer)
    {
        TickServerFlow(*this, DeltaSeconds);
    }
}
