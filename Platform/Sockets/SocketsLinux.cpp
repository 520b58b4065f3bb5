// The socket system layer on Linux: BSD sockets, errno mapped to the Winsock numbers.
#include "SocketSystem.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Maps errno to the layer's shared error numbers. EAGAIN and EWOULDBLOCK are the same value on
// Linux, so one case serves both. An errno without a case of its own, such as ENOMEM, comes out as
// SE_EINVAL.
int32 TranslateErrno(int Error)
{
    switch (Error)
    {
    case 0:
        return SE_NO_ERROR;
    case EINTR:
        return SE_EINTR;
    case EBADF:
        return SE_EBADF;
    case EACCES:
        return SE_EACCES;
    case EFAULT:
        return SE_EFAULT;
    case EINVAL:
        return SE_EINVAL;
    case EMFILE:
        return SE_EMFILE;
    case EAGAIN:
        return SE_EWOULDBLOCK;
    case EINPROGRESS:
        return SE_EINPROGRESS;
    case EALREADY:
        return SE_EALREADY;
    case ENOTSOCK:
        return SE_ENOTSOCK;
    case EMSGSIZE:
        return SE_EMSGSIZE;
    case ENOPROTOOPT:
        return SE_ENOPROTOOPT;
    case EOPNOTSUPP:
        return SE_EOPNOTSUPP;
    case EAFNOSUPPORT:
        return SE_EAFNOSUPPORT;
    case EADDRINUSE:
        return SE_EADDRINUSE;
    case EADDRNOTAVAIL:
        return SE_EADDRNOTAVAIL;
    case ENETDOWN:
        return SE_ENETDOWN;
    case ENETUNREACH:
        return SE_ENETUNREACH;
    case ENETRESET:
        return SE_ENETRESET;
    case ECONNABORTED:
        return SE_ECONNABORTED;
    case ECONNRESET:
        return SE_ECONNRESET;
    // Writing to a stream whose other end is gone gives EPIPE here; callers see it as a reset
    // connection and need no case of their own for it.
    case EPIPE:
        return SE_ECONNRESET;
    case ENOBUFS:
        return SE_ENOBUFS;
    case EISCONN:
        return SE_EISCONN;
    case ENOTCONN:
        return SE_ENOTCONN;
    case ESHUTDOWN:
        return SE_ESHUTDOWN;
    case ETIMEDOUT:
        return SE_ETIMEDOUT;
    case ECONNREFUSED:
        return SE_ECONNREFUSED;
    case EHOSTDOWN:
        return SE_EHOSTDOWN;
    case EHOSTUNREACH:
        return SE_EHOSTUNREACH;
    default:
        return SE_EINVAL;
    }
}

sockaddr_in ToSockAddr(const FInternetIpAddr& Address)
{
    sockaddr_in Result = {};
    Result.sin_family = AF_INET;
    Result.sin_addr.s_addr = htonl(Address.Addr);
    Result.sin_port = htons(static_cast<uint16>(Address.Port));
    return Result;
}

int Fd(intptr_t Handle)
{
    return static_cast<int>(Handle);
}
} // namespace

// Looks up the first IPv4 address of a host, in host byte order. Address is written only on
// success. The call blocks until the resolver answers.
int32 ResolveHostOnThisSystem(const std::string& HostName, uint32& Address)
{
    addrinfo Hints = {};
    Hints.ai_family = AF_INET;
    // Without a socket type the resolver would list each address once per type.
    Hints.ai_socktype = SOCK_STREAM;
    addrinfo* Found = nullptr;
    const int Result = getaddrinfo(HostName.c_str(), nullptr, &Hints, &Found);
    if (Result != 0 || !Found)
    {
        // getaddrinfo returns its own EAI codes rather than errno values, so TranslateErrno cannot
        // be used on them. Only the temporary failure is told apart, as one worth trying again.
        return Result == EAI_AGAIN ? SE_TRY_AGAIN : SE_HOST_NOT_FOUND;
    }
    Address = ntohl(reinterpret_cast<const sockaddr_in*>(Found->ai_addr)->sin_addr.s_addr);
    // The list belongs to the caller, so the address is copied out before it is freed.
    freeaddrinfo(Found);
    return SE_NO_ERROR;
}

// Call this right after the failed call: a later library call may overwrite errno.
int32 SocketSystem::LastError()
{
    return TranslateErrno(errno);
}

bool SocketSystem::IsOpen(intptr_t Handle)
{
    return Handle >= 0;
}

intptr_t SocketSystem::OpenStream()
{
    // SOCK_CLOEXEC closes the descriptor in a program started through exec, which would otherwise
    // keep the connection or port open.
    return ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
}

int SocketSystem::Close(intptr_t Handle)
{
    return ::close(Fd(Handle));
}

int SocketSystem::Bind(intptr_t Handle, const FInternetIpAddr& Address)
{
    const sockaddr_in Native = ToSockAddr(Address);
    return ::bind(Fd(Handle), reinterpret_cast<const sockaddr*>(&Native), sizeof(Native));
}

int SocketSystem::Connect(intptr_t Handle, const FInternetIpAddr& Address)
{
    const sockaddr_in Native = ToSockAddr(Address);
    return ::connect(Fd(Handle), reinterpret_cast<const sockaddr*>(&Native), sizeof(Native));
}

int SocketSystem::Listen(intptr_t Handle, int32 Backlog)
{
    return ::listen(Fd(Handle), Backlog);
}

intptr_t SocketSystem::Accept(intptr_t Handle)
{
    // The close-on-exec flag is not inherited from the listening socket, so it is asked for again.
    // Neither is O_NONBLOCK: an accepted socket starts out blocking until SetNonBlocking is called
    // on it.
    return ::accept4(Fd(Handle), nullptr, nullptr, SOCK_CLOEXEC);
}

// Returns the number of bytes taken, which may be less than Count, or -1 on failure.
int32 SocketSystem::Send(intptr_t Handle, const uint8* Data, int32 Count)
{
    // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE, which ends the
    // process by default. With it the call fails with EPIPE.
    return static_cast<int32>(::send(Fd(Handle), Data, static_cast<std::size_t>(Count), MSG_NOSIGNAL));
}

// For a non-empty buffer, 0 means that the peer has closed its sending side; -1 is an error, which
// includes a non-blocking socket with nothing to read.
int32 SocketSystem::Recv(intptr_t Handle, uint8* Data, int32 BufferSize)
{
    return static_cast<int32>(::recv(Fd(Handle), Data, static_cast<std::size_t>(BufferSize), 0));
}

int SocketSystem::PollReadable(intptr_t Handle, bool& bReadable)
{
    pollfd Poll = {Fd(Handle), POLLIN, 0};
    // A timeout of 0 makes poll return at once. A closed peer also counts as readable, and the
    // next Recv then returns 0.
    const int Result = ::poll(&Poll, 1, 0);
    bReadable = Result > 0 && (Poll.revents & POLLIN) != 0;
    return Result;
}

int SocketSystem::PendingBytes(intptr_t Handle, int32& Count)
{
    int Pending = 0;
    const int Result = ::ioctl(Fd(Handle), FIONREAD, &Pending);
    Count = Pending;
    return Result;
}

// Tells how a non-blocking connect is getting on, without waiting. The socket becomes writable
// once the attempt has ended, well or badly, so the checks after the poll separate the two
// outcomes.
ESocketConnectionState SocketSystem::ConnectionState(intptr_t Handle)
{
    pollfd Poll = {Fd(Handle), POLLOUT, 0};
    const int Result = ::poll(&Poll, 1, 0);
    if (Result < 0)
    {
        SetLastSocketError(LastError());
        return ESocketConnectionState::Error;
    }
    if (Result == 0)
    {
        return ESocketConnectionState::Pending;
    }
    int Error = 0;
    socklen_t Length = sizeof(Error);
    // Reading SO_ERROR also clears it, so the reason for a failed connect has to be stored now; a
    // second query would find 0.
    if (::getsockopt(Fd(Handle), SOL_SOCKET, SO_ERROR, &Error, &Length) != 0 || Error != 0 ||
        (Poll.revents & (POLLERR | POLLNVAL)) != 0)
    {
        SetLastSocketError(TranslateErrno(Error));
        return ESocketConnectionState::Error;
    }
    // Writable without an error; a socket that was never connected reports POLLHUP and is not connected.
    sockaddr_in Peer = {};
    socklen_t PeerLength = sizeof(Peer);
    if (::getpeername(Fd(Handle), reinterpret_cast<sockaddr*>(&Peer), &PeerLength) != 0)
    {
        SetLastSocketError(LastError());
        return ESocketConnectionState::Error;
    }
    return ESocketConnectionState::Connected;
}

int SocketSystem::SetNonBlocking(intptr_t Handle, bool bNonBlocking)
{
    const int Flags = ::fcntl(Fd(Handle), F_GETFL, 0);
    if (Flags < 0)
    {
        return Flags;
    }
    // The other status flags are read first and written back, since F_SETFL replaces the whole
    // set.
    const int NewFlags = bNonBlocking ? (Flags | O_NONBLOCK) : (Flags & ~O_NONBLOCK);
    return ::fcntl(Fd(Handle), F_SETFL, NewFlags);
}

int SocketSystem::SetReuseAddr(intptr_t Handle, bool bReuse)
{
    const int Value = bReuse ? 1 : 0;
    // Lets a listener bind a port whose old connections are still in TIME_WAIT. It has to be set
    // before Bind to have an effect.
    return ::setsockopt(Fd(Handle), SOL_SOCKET, SO_REUSEADDR, &Value, sizeof(Value));
}

int SocketSystem::LocalAddress(intptr_t Handle, FInternetIpAddr& Address)
{
    sockaddr_in Native = {};
    socklen_t Length = sizeof(Native);
    const int Result = ::getsockname(Fd(Handle), reinterpret_cast<sockaddr*>(&Native), &Length);
    // After a Bind to port 0 this gives the port that the system picked. If the call fails,
    // Address becomes 0 with port 0, because Native starts zeroed.
    Address = {ntohl(Native.sin_addr.s_addr), ntohs(Native.sin_port)};
    return Result;
}

bool SocketSystem::StartUp()
{
    // Linux sockets need no set-up per process; the pair exists for Winsock.
    return true;
}

void SocketSystem::CleanUp() {}
