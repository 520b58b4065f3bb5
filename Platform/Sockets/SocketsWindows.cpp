// The socket system layer on Windows: Winsock 2, whose error numbers are the layer's own.
// The Windows headers come first, their TCHAR renamed: the engine's own TCHAR is a UTF-16 unit.
#define TCHAR WindowsTCHAR
#include <winsock2.h>
#include <ws2tcpip.h>
#undef TCHAR
#undef TEXT

#include "SocketSystem.h"

namespace
{
sockaddr_in ToSockAddr(const FInternetIpAddr& Address)
{
    sockaddr_in Result = {};
    Result.sin_family = AF_INET;
    Result.sin_addr.s_addr = htonl(Address.Addr);
    Result.sin_port = htons(static_cast<u_short>(Address.Port));
    return Result;
}

SOCKET Sock(intptr_t Handle)
{
    return static_cast<SOCKET>(Handle);
}

constexpr WORD WinsockVersion = MAKEWORD(2, 2);
} // namespace

static_assert(SocketSystem::NoHandle == static_cast<intptr_t>(INVALID_SOCKET));

int32 ResolveHostOnThisSystem(const std::string& HostName, uint32& Address)
{
    addrinfo Hints = {};
    Hints.ai_family = AF_INET;
    Hints.ai_socktype = SOCK_STREAM;
    addrinfo* Found = nullptr;
    // getaddrinfo answers with a Winsock number itself.
    const int Result = getaddrinfo(HostName.c_str(), nullptr, &Hints, &Found);
    if (Result != 0 || !Found)
    {
        return Result != 0 ? Result : SE_HOST_NOT_FOUND;
    }
    Address = ntohl(reinterpret_cast<const sockaddr_in*>(Found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(Found);
    return SE_NO_ERROR;
}

int32 SocketSystem::LastError()
{
    return ::WSAGetLastError();
}

bool SocketSystem::IsOpen(intptr_t Handle)
{
    return Handle != NoHandle;
}

// A socket handle is inheritable by default: without this a started game or installer would hold every
// socket of its starter open. WSA_FLAG_NO_HANDLE_INHERIT is unknown to some older systems, which then get
// the flag cleared after the fact.
intptr_t SocketSystem::OpenStream()
{
    SOCKET Handle =
        ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED | WSA_FLAG_NO_HANDLE_INHERIT);
    if (Handle == INVALID_SOCKET && ::WSAGetLastError() == WSAEINVAL)
    {
        Handle = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_OVERLAPPED);
        if (Handle != INVALID_SOCKET)
        {
            ::SetHandleInformation(reinterpret_cast<HANDLE>(Handle), HANDLE_FLAG_INHERIT, 0);
        }
    }
    return static_cast<intptr_t>(Handle);
}

int SocketSystem::Close(intptr_t Handle)
{
    return ::closesocket(Sock(Handle));
}

int SocketSystem::Bind(intptr_t Handle, const FInternetIpAddr& Address)
{
    const sockaddr_in Native = ToSockAddr(Address);
    return ::bind(Sock(Handle), reinterpret_cast<const sockaddr*>(&Native), sizeof(Native));
}

int SocketSystem::Connect(intptr_t Handle, const FInternetIpAddr& Address)
{
    const sockaddr_in Native = ToSockAddr(Address);
    return ::connect(Sock(Handle), reinterpret_cast<const sockaddr*>(&Native), sizeof(Native));
}

int SocketSystem::Listen(intptr_t Handle, int32 Backlog)
{
    return ::listen(Sock(Handle), Backlog);
}

intptr_t SocketSystem::Accept(intptr_t Handle)
{
    const SOCKET Accepted = ::accept(Sock(Handle), nullptr, nullptr);
    if (Accepted != INVALID_SOCKET)
    {
        // The accepted socket is kept from started programs too, whatever the system gave it.
        ::SetHandleInformation(reinterpret_cast<HANDLE>(Accepted), HANDLE_FLAG_INHERIT, 0);
    }
    return static_cast<intptr_t>(Accepted);
}

int32 SocketSystem::Send(intptr_t Handle, const uint8* Data, int32 Count)
{
    return ::send(Sock(Handle), reinterpret_cast<const char*>(Data), Count, 0);
}

int32 SocketSystem::Recv(intptr_t Handle, uint8* Data, int32 BufferSize)
{
    return ::recv(Sock(Handle), reinterpret_cast<char*>(Data), BufferSize, 0);
}

int SocketSystem::PollReadable(intptr_t Handle, bool& bReadable)
{
    WSAPOLLFD Poll = {Sock(Handle), POLLRDNORM, 0};
    const int Result = ::WSAPoll(&Poll, 1, 0);
    bReadable = Result > 0 && (Poll.revents & POLLRDNORM) != 0;
    return Result;
}

int SocketSystem::PendingBytes(intptr_t Handle, int32& Count)
{
    u_long Pending = 0;
    const int Result = ::ioctlsocket(Sock(Handle), FIONREAD, &Pending);
    Count = static_cast<int32>(Pending);
    return Result;
}

ESocketConnectionState SocketSystem::ConnectionState(intptr_t Handle)
{
    // select, not WSAPoll: Winsock reports a failed non-blocking connect in the exception set, which some
    // WSAPoll versions never signal.
    fd_set Writable;
    fd_set Failed;
    FD_ZERO(&Writable);
    FD_ZERO(&Failed);
    FD_SET(Sock(Handle), &Writable);
    FD_SET(Sock(Handle), &Failed);
    timeval NoWait = {0, 0};
    const int Result = ::select(0, nullptr, &Writable, &Failed, &NoWait);
    if (Result == SOCKET_ERROR)
    {
        SetLastSocketError(LastError());
        return ESocketConnectionState::Error;
    }
    if (FD_ISSET(Sock(Handle), &Failed))
    {
        int Error = 0;
        int Length = sizeof(Error);
        ::getsockopt(Sock(Handle), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&Error), &Length);
        SetLastSocketError(Error != 0 ? Error : SE_ENOTCONN);
        return ESocketConnectionState::Error;
    }
    if (!FD_ISSET(Sock(Handle), &Writable))
    {
        return ESocketConnectionState::Pending;
    }
    return ESocketConnectionState::Connected;
}

int SocketSystem::SetNonBlocking(intptr_t Handle, bool bNonBlocking)
{
    u_long Value = bNonBlocking ? 1 : 0;
    return ::ioctlsocket(Sock(Handle), FIONBIO, &Value);
}

// Winsock's SO_REUSEADDR lets a second socket bind a port that another still uses, so a search for a free
// port would take a busy one. Exclusive use is the Windows form of what SO_REUSEADDR means on Linux: a port
// left in TIME_WAIT can be bound again, a port in use cannot.
int SocketSystem::SetReuseAddr(intptr_t Handle, bool bReuse)
{
    const BOOL Value = bReuse ? TRUE : FALSE;
    return ::setsockopt(Sock(Handle), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&Value),
                        sizeof(Value));
}

int SocketSystem::LocalAddress(intptr_t Handle, FInternetIpAddr& Address)
{
    sockaddr_in Native = {};
    int Length = sizeof(Native);
    const int Result = ::getsockname(Sock(Handle), reinterpret_cast<sockaddr*>(&Native), &Length);
    Address = {ntohl(Native.sin_addr.s_addr), ntohs(Native.sin_port)};
    return Result;
}

bool SocketSystem::StartUp()
{
    WSADATA Data;
    return ::WSAStartup(WinsockVersion, &Data) == 0;
}

void SocketSystem::CleanUp()
{
    ::WSACleanup();
}
