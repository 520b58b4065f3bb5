// The start-up that the link, flow and fixture tests share: the socket layer up, then IpDrv's and the game's
// classes and natives registered, as the program registers them.
#pragma once

#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Sockets/Sockets.h"

inline void RegisterGamePackages()
{
    FSocketSubsystem::Get().Initialize();
    AutoInitializeRegistrantsIpDrv();
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
}
