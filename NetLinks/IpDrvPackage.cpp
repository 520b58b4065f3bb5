/*
 * Registers the two network link classes with script, each class before its natives.
 */
#include "IpDrvPackage.h"

#include "VNTcpLink.h"

#include "Platform/Script/Natives.h"

void AutoInitializeRegistrantsIpDrv()
{
    UVNInternetLink::StaticClass();
    RegisterNatives<UVNInternetLink>();
    UVNTcpLink::StaticClass();
    RegisterNatives<UVNTcpLink>();
}
