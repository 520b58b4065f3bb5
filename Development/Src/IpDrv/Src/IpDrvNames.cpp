/*
 * Expands one name list twice, first to define the variables, then to fill them.
 */
#include "IpDrvNames.h"

#define IPDRV_NAME(Text) FName IPDRV_##Text;
#include "IpDrvNames.inl"
#undef IPDRV_NAME

void AutoGenerateNamesIpDrv()
{
#define IPDRV_NAME(Text) IPDRV_##Text = FName(#Text, FNAME_Add);
#include "IpDrvNames.inl"
#undef IPDRV_NAME
}
