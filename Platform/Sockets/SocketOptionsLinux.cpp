// Socket options on Linux.
#include "SocketOptions.h"

#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>

namespace
{
// Reads the option back even after a failed set, so GrantedSize tells the size in force either
// way.
bool SetBufferSize(FSocket& Socket, int Option, int32 Size, int32& GrantedSize)
{
    const int Fd = static_cast<int>(Socket.GetHandle());
    const int Value = Size;
    const bool bSet = ::setsockopt(Fd, SOL_SOCKET, Option, &Value, sizeof(Value)) == 0;
    // Stays 0 if the read fails. Linux doubles a requested size for its own bookkeeping and
    // reports the doubled figure: 65536 reads back as 131072 where the system limit allows it.
    int Granted = 0;
    socklen_t Length = sizeof(Granted);
    ::getsockopt(Fd, SOL_SOCKET, Option, &Granted, &Length);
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

bool SetReceiveErrors(FSocket& Socket, bool bEnable)
{
    const int Value = bEnable ? 1 : 0;
    if (::setsockopt(static_cast<int>(Socket.GetHandle()), IPPROTO_IP, IP_RECVERR, &Value, sizeof(Value)) == 0)
    {
        return true;
    }
    // errno holds a Linux number while callers compare Winsock ones; failures other than
    // ENOPROTOOPT are recorded as SE_EINVAL.
    SetLastSocketError(errno == ENOPROTOOPT ? SE_ENOPROTOOPT : SE_EINVAL);
    return false;
}
