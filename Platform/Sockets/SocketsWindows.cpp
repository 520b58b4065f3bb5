// The socket layer on Windows: Winsock 2, whose error numbers are the layer's own.
// The Windows headers come first, their TCHAR renamed: the engine's own TCHAR is a UTF-16 unit.
#define TCHAR WindowsTCHAR
#include <winsock2.h>
#include <ws2tcpip.h>
#undef TCHAR
#undef TEXT

#include "Sockets.h"

namespace
{
bool Fail()
{
    SetLastSocketError(WSAGetLastError());
    return false;
}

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

constexpr intptr_t NoHandle = static_cast<intptr_t>(INVALID_SOCKET);
} // namespace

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

FSocket::FSocket(intptr_t InHandle, FString InDescription)
    : Handle(InHandle)
    , Description(std::move(InDescription))
{
}

FSocket::~FSocket()
{
    Close();
}

bool FSocket::Close()
{
    if (Handle == NoHandle)
    {
        SetLastSocketError(SE_ENOTSOCK);
        return false;
    }
    const int Result = ::closesocket(Sock(Handle));
    Handle = NoHandle;
    return Result == 0 || Fail();
}

bool FSocket::Bind(const FInternetIpAddr& Address)
{
    const sockaddr_in Native = ToSockAddr(Address);
    return ::bind(Sock(Handle), reinterpret_cast<const sockaddr*>(&Native), sizeof(Native)) == 0 || Fail();
}

bool FSocket::Connect(const FInternetIpAddr& Address)
{
    const sockaddr_in Native = ToSockAddr(Address);
    return ::connect(Sock(Handle), reinterpret_cast<const sockaddr*>(&Native), sizeof(Native)) == 0 || Fail();
}

bool FSocket::Listen(int32 Backlog)
{
    return ::listen(Sock(Handle), Backlog) == 0 || Fail();
}

bool FSocket::HasPendingConnection(bool& bHasPending)
{
    WSAPOLLFD Poll = {Sock(Handle), POLLRDNORM, 0};
    const int Result = ::WSAPoll(&Poll, 1, 0);
    if (Result == SOCKET_ERROR)
    {
        return Fail();
    }
    bHasPending = Result > 0 && (Poll.revents & POLLRDNORM) != 0;
    return true;
}

FSocket* FSocket::Accept(const FString& NewDescription)
{
    const SOCKET NewSocket = ::accept(Sock(Handle), nullptr, nullptr);
    if (NewSocket == INVALID_SOCKET)
    {
        Fail();
        return nullptr;
    }
    return new FSocket(static_cast<intptr_t>(NewSocket), NewDescription);
}

bool FSocket::Send(const uint8* Data, int32 Count, int32& BytesSent)
{
    BytesSent = 0;
    const int Result = ::send(Sock(Handle), reinterpret_cast<const char*>(Data), Count, 0);
    if (Result == SOCKET_ERROR)
    {
        return Fail();
    }
    BytesSent = Result;
    return true;
}

bool FSocket::Recv(uint8* Data, int32 BufferSize, int32& BytesRead)
{
    BytesRead = 0;
    const int Result = ::recv(Sock(Handle), reinterpret_cast<char*>(Data), BufferSize, 0);
    if (Result == SOCKET_ERROR)
    {
        return Fail();
    }
    BytesRead = Result;
    return true;
}

ESocketConnectionState FSocket::GetConnectionState()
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
        Fail();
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

bool FSocket::IsReadable(int32& PendingBytes)
{
    PendingBytes = 0;
    WSAPOLLFD Poll = {Sock(Handle), POLLRDNORM, 0};
    const int Result = ::WSAPoll(&Poll, 1, 0);
    if (Result == SOCKET_ERROR || Result == 0)
    {
        if (Result == SOCKET_ERROR)
        {
            Fail();
        }
        return false;
    }
    u_long Count = 0;
    if (::ioctlsocket(Sock(Handle), FIONREAD, &Count) != 0)
    {
        Fail();
        PendingBytes = -1;
    }
    else
    {
        PendingBytes = static_cast<int32>(Count);
    }
    return true;
}

bool FSocket::SetNonBlocking(bool bNonBlocking)
{
    u_long Value = bNonBlocking ? 1 : 0;
    return ::ioctlsocket(Sock(Handle), FIONBIO, &Value) == 0 || Fail();
}

bool FSocket::SetReuseAddr(bool bReuse)
{
    const BOOL Value = bReuse ? TRUE : FALSE;
    return ::setsockopt(Sock(Handle), SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&Value), sizeof(Value)) ==
               0 ||
           Fail();
}

FInternetIpAddr FSocket::GetAddress() const
{
    sockaddr_in Native = {};
    int Length = sizeof(Native);
    if (::getsockname(Sock(Handle), reinterpret_cast<sockaddr*>(&Native), &Length) != 0)
    {
        Fail();
        return {};
    }
    return {ntohl(Native.sin_addr.s_addr), ntohs(Native.sin_port)};
}

bool FSocketSubsystem::Initialize()
{
    if (!bInitialized)
    {
        WSADATA Data;
        bInitialized = ::WSAStartup(MAKEWORD(2, 2), &Data) == 0;
    }
    return bInitialized;
}

void FSocketSubsystem::Shutdown()
{
    if (bInitialized)
    {
        ::WSACleanup();
        bInitialized = false;
    }
}

FSocket* FSocketSubsystem::CreateStreamSocket(const FString& Description)
{
    const SOCKET NewSocket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (NewSocket == INVALID_SOCKET)
    {
        Fail();
        return nullptr;
    }
    return new FSocket(static_cast<intptr_t>(NewSocket), Description);
}

bool FSocketSubsystem::GetLocalHostAddr(FInternetIpAddr& Address, bool& bCanBindAll) const
{
    Address = {0x7F000001u, 0};
    bCanBindAll = true;
    return true;
}
