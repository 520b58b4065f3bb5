// Socket options on Windows.
// The Windows headers come first, their TCHAR renamed: the engine's own TCHAR is a UTF-16 unit.
#define TCHAR WindowsTCHAR
#include <winsock2.h>
#undef TCHAR
#undef TEXT

#include "SocketOptions.h"

namespace
{
bool SetBufferSize(FSocket& Socket, int Option, int32 Size, int32& GrantedSize)
{
    const SOCKET Handle = static_cast<SOCKET>(Socket.GetHandle());
    const int Value = Size;
    const bool bSet =
        ::setsockopt(Handle, SOL_SOCKET, Option, reinterpret_cast<const char*>(&Value), sizeof(Value)) == 0;
    if (!bSet)
    {
        SetLastSocketError(::WSAGetLastError());
    }
    int Granted = 0;
    int Length = sizeof(Granted);
    ::getsockopt(Handle, SOL_SOCKET, Option, reinterpret_cast<char*>(&Granted), &Length);
    GrantedSize = Granted;
    return bSet;
}
} // namespace

bool SetReceiveBufferSize(FSocket& Socket, int32 Size, int32& GrantedSize)
{
    return SetBufferSize(Socket, SO_RCVBUF, Size, GrantedSize);
}

bool SetSendBufferSize(FSocket& Socket, int32 Size, int32& GrantedSize)
{
    return SetBufferSize(Socket, SO_SNDBUF, Size, GrantedSize);
}

bool SetReceiveErrors(FSocket& /*Socket*/, bool /*bEnable*/)
{
    // Winsock reports a stream socket's errors to its next call without being asked.
    return true;
}
