#include "GameEngine.h"

#include "Platform/Core/Log.h"

void UGameEngine::Init()
{
    VLog(NAME_Init, "Game engine initialized (%s)", GIsServer ? "dedicated server" : "client");
}

void UGameEngine::Tick(float /*DeltaTime*/)
{
    ++FrameCount;
}

void UGameEngine::PreExit()
{
    VLog(NAME_Exit, "Game engine shut down after %lld frames", static_cast<long long>(FrameCount));
}
