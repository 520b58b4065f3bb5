// Socket options and binding helpers beside the socket class: buffer sizes, receive-error reporting, and the
// bind that walks up from a port until one is free.
#pragma once

#include "Sockets.h"

// Asks for a receive or send buffer of Size bytes; GrantedSize is what the system gave.
bool SetReceiveBufferSize(FSocket& Socket, int32 Size, int32& GrantedSize);
bool SetSendBufferSize(FSocket& Socket, int32 Size, int32& GrantedSize);
// Asks the system to report errors that arrive for the socket (ICMP) to its next call.
bool SetReceiveErrors(FSocket& Socket, bool bEnable);
// Ports a bind tries from the requested one, one apart, when the next free port may be taken.
constexpr int32 BindPortAttempts = 20;

// Binds to Address, trying Count ports from Address.Port in steps of Increment; port 0 lets the system pick and
// is tried once. Returns the port bound (for port 0 the one the system chose), or 0 when every attempt failed
// (the last error says why).
int32 BindNextPort(FSocket& Socket, FInternetIpAddr& Address, int32 Count, int32 Increment = 1);
