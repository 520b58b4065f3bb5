/*
 * Calls StaticClass for five classes, following the three link classes with RegisterNatives for
 * the same type; the two transport classes need only the first step.
 */
#include "IpDrvPackage.h"

#include "VNNetworkLink.h"
#include "VNTcpLink.h"
#include "VNTcpNetDriver.h"

#include "Platform/Script/Natives.h"

void AutoInitializeRegistrantsIpDrv()
{
    UVNInternetLink::StaticClass();
    RegisterNatives<UVNInternetLink>();
    UVNTcpLink::StaticClass();
    RegisterNatives<UVNTcpLink>();
    AVNNetworkLink::StaticClass();
    RegisterNatives<AVNNetworkLink>();
    // The VN transport; no natives.
    UVNTcpipConnection::StaticClass();
    UVNTcpNetDriver::StaticClass();
}
