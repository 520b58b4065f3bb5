// The IP driver package's name table: the script events that its link classes raise by name. Failed and
// ReceivedPacket are raised only by the links the game adds, so the table must hold them itself.
#pragma once

#include "Platform/Core/Name.h"

#define IPDRV_NAME(Text) extern FName IPDRV_##Text;
#include "IpDrvNames.inl"
#undef IPDRV_NAME

// Builds the table: each name is found or added from its text, so a name a class already made is that name.
// The start-up calls it once with the other packages' tables; a second call yields the same names.
void AutoGenerateNamesIpDrv();
