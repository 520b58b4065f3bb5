#include "EnginePackage.h"

#include "GameEngine.h"
#include "GameViewportClient.h"
#include "VNChannel.h"
#include "VNNetDriver.h"
#include "VNNetSessions.h"
#include "VNNetworkLevel.h"

#include "Platform/Script/Natives.h"

void AutoInitializeRegistrantsEngine()
{
    UGameEngine::StaticClass();
    RegisterNatives<UGameEngine>();
    UGameViewportClient::StaticClass();
    UVNNetSessions::StaticClass();
    // Their super classes, the channel and the level base, follow through the super-class chain; the
    // connection through the TCP connection of the IP driver package.
    UVNControlChannel::StaticClass();
    UVNNetDriver::StaticClass();
    UVNNetworkLevel::StaticClass();
}
