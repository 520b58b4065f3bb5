/*
 * Retries a socket bind over a stepped range of ports.
 */
#include "SocketOptions.h"

int32 BindNextPort(FSocket& Socket, FInternetIpAddr& Address, int32 Count, int32 Increment)
{
    for (int32 Attempt = 0; Attempt < Count; ++Attempt)
    {
        if (Socket.Bind(Address))
        {
            return Address.Port != 0 ? Address.Port : Socket.GetAddress().Port;
        }
        if (Address.Port == 0)
        {
            break;
        }
        // Changes the caller's Address: when Count 2 from 7777 fails, it ends at 7779.
        Address.Port += Increment;
    }
    return 0;
}
