#include "GameEngine.h"

// Ties the log categories into every program that has a game engine; they are registered before main.
#include "EngineNames.h"
#include "URL.h"

#include "Platform/Core/Log.h"

void UGameEngine::Init()
{
    // Every URL built from here on carries the connection options of this run.
    FURL::StaticInit();
    VLog(NAME_Init, "Game engine initialized (%s)", GIsServer ? "dedicated server" : "client");
}

void UGameEngine::Tick(float /*DeltaTime*/)
{
    ++FrameCount;
}

void UGameEngine::PreExit()
{
    VLog(NAME_Exit, "Game engine shut down after %lld frames", static_cast<long long>(FrameCount));
    FURL::StaticExit();
}
