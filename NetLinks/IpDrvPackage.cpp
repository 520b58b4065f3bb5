#include "IpDrvPackage.h"

#include "VNTcpLink.h"
#include "VNTcpNetDriver.h"

#include "Platform/Script/Natives.h"

void AutoInitializeRegistrantsIpDrv()
{
    UVNInternetLink::StaticClass();
    RegisterNatives<UVNInternetLink>();
    UVNTcpLink::StaticClass();
    RegisterNatives<UVNTcpLink>();
    // The VN transport; no natives.
    UVNTcpipConnection::StaticClass();
    UVNTcpNetDriver::StaticClass();
}
