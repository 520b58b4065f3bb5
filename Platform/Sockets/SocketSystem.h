// The thin layer under the socket classes: one call of the system's sockets each, implemented once per system
// (SocketsLinux.cpp, SocketsWindows.cpp). Calls that return int return a negative number on failure, and
// LastError then gives the failure's Winsock number.
#pragma once

#include "Sockets.h"

namespace SocketSystem
{
// The handle of no socket.
constexpr intptr_t NoHandle = -1;

// The Winsock number of the last failed call on this thread.
int32 LastError();
// Whether Handle names a socket (closing makes it NoHandle).
bool IsOpen(intptr_t Handle);

// A new IPv4 stream socket, or NoHandle.
intptr_t OpenStream();
int Close(intptr_t Handle);
int Bind(intptr_t Handle, const FInternetIpAddr& Address);
int Connect(intptr_t Handle, const FInternetIpAddr& Address);
int Listen(intptr_t Handle, int32 Backlog);
// The waiting connection's handle, or NoHandle.
intptr_t Accept(intptr_t Handle);
// The bytes taken or read.
int32 Send(intptr_t Handle, const uint8* Data, int32 Count);
int32 Recv(intptr_t Handle, uint8* Data, int32 BufferSize);
// Polls for input without waiting: the poll's count (0 when nothing is ready), and whether input is ready.
int PollReadable(intptr_t Handle, bool& bReadable);
// The bytes waiting to be read.
int PendingBytes(intptr_t Handle, int32& Count);
// Where a non-blocking connect stands; on Error the last socket error is already recorded.
ESocketConnectionState ConnectionState(intptr_t Handle);
int SetNonBlocking(intptr_t Handle, bool bNonBlocking);
int SetReuseAddr(intptr_t Handle, bool bReuse);
int LocalAddress(intptr_t Handle, FInternetIpAddr& Address);

// Starts and stops the system's socket library; false when it could not be started.
bool StartUp();
void CleanUp();
} // namespace SocketSystem

// The system's blocking lookup, run on the resolver's thread: a Winsock error number, 0 on success.
int32 ResolveHostOnThisSystem(const std::string& HostName, uint32& Address);
