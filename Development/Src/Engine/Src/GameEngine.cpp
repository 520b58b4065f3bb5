#include "GameEngine.h"

// Ties the log categories into every program that has a game engine; they are registered before main.
#include "AudioDevice.h"
#include "ClassLoading.h"
#include "EngineNames.h"
#include "GameViewportClient.h"
#include "URL.h"
#include "VNNetSessions.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"

namespace
{
// The start URL: the command line's first word when it names a map, else the default map.
FURL MakeStartURL()
{
    std::u16string_view Stream = FCommandLine::Get().View();
    if (GIsServer)
    {
        ParseCommand(Stream, u"server");
    }
    const FString Token = ParseToken(Stream);
    const bool bNamesMap = !Token.IsEmpty() && Token[0] != u'-' && Token.Find(u"=") == INDEX_NONE;
    const FURL Defaults;
    return FURL(&Defaults, bNamesMap ? *Token : *FURL::UrlConfig.DefaultMap, TRAVEL_Partial);
}
} // namespace

void UGameEngine::Init()
{
    // Every URL built from here on carries the connection options of this run.
    FURL::StaticInit();
    InitializeObjectReferences();
    if (GIsClient)
    {
        FString ViewportClassName;
        FConfigCache::Get().GetString(u"Engine.Engine", u"GameViewportClientClassName", ViewportClassName, u"Engine");
        UClass* ViewportClass = ViewportClassName.IsEmpty()
                                    ? nullptr
                                    : LoadClassByName(UGameViewportClient::StaticClass(), ViewportClassName, false);
        GameViewport = ConstructObject<UGameViewportClient>(
            ViewportClass ? ViewportClass : UGameViewportClient::StaticClass(), this);
        AudioDevice = ConstructObject<UAudioDevice>(this);
        AudioDevice->Init();
    }
    InitNetSessions();
    const FURL StartURL = MakeStartURL();
    // Raised with the start URL whatever became of its browse, before the VN level is made.
    if (NetSessions)
    {
        NetSessions->eventInitGame(StartURL);
    }
    InitVNNetworkLevel(StartURL);
    VLog(NAME_Init, "Game engine initialized (%s)", GIsServer ? "dedicated server" : "client");
}

void UGameEngine::InitializeObjectReferences()
{
    if (NetSessionsClassName.IsEmpty())
    {
        FConfigCache::Get().GetString(u"Engine.Engine", u"NetSessionsClassName", NetSessionsClassName, u"Engine");
    }
    if (!NetSessionsClass && !NetSessionsClassName.IsEmpty())
    {
        NetSessionsClass = LoadClassByName(UVNNetSessions::StaticClass(), NetSessionsClassName, false);
    }
}

void UGameEngine::InitNetSessions()
{
    if (!NetSessionsClass)
    {
        return;
    }
    NetSessions = ConstructObject<UVNNetSessions>(NetSessionsClass, this);
    if (NetSessions)
    {
        NetSessions->eventInit();
    }
}

void UGameEngine::Tick(float DeltaTime)
{
    ++FrameCount;
    if (NetSessions)
    {
        NetSessions->Tick(DeltaTime);
    }
    TickVNNetworkLevel(DeltaTime);
}

void UGameEngine::PreExit()
{
    if (VNLevel)
    {
        CancelVNNetworkLevel();
    }
    if (NetSessions)
    {
        NetSessions->PreExit();
    }
    VLog(NAME_Exit, "Game engine shut down after %lld frames", static_cast<long long>(FrameCount));
    FURL::StaticExit();
}
