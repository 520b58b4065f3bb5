// The socket layer: non-blocking IPv4 stream sockets and an asynchronous host resolver. Errors are reported by
// their Winsock numbers on every system, so callers test one set of codes. Nothing here blocks the game thread:
// a send that the socket cannot take now fails with SE_EWOULDBLOCK and leaves the bytes with the caller.
#pragma once

#include "Platform/Core/Containers/String.h"

#include <memory>
#include <string>

// Winsock error numbers, the codes of GetLastErrorCode on every system.
enum ESocketError : int32
{
    SE_NO_ERROR = 0,
    SE_EINTR = 10004,
    SE_EBADF = 10009,
    SE_EACCES = 10013,
    SE_EFAULT = 10014,
    SE_EINVAL = 10022,
    SE_EMFILE = 10024,
    SE_EWOULDBLOCK = 10035,
    SE_EINPROGRESS = 10036,
    SE_EALREADY = 10037,
    SE_ENOTSOCK = 10038,
    SE_EMSGSIZE = 10040,
    SE_ENOPROTOOPT = 10042,
    SE_EOPNOTSUPP = 10045,
    SE_EAFNOSUPPORT = 10047,
    SE_EADDRINUSE = 10048,
    SE_EADDRNOTAVAIL = 10049,
    SE_ENETDOWN = 10050,
    SE_ENETUNREACH = 10051,
    SE_ENETRESET = 10052,
    SE_ECONNABORTED = 10053,
    SE_ECONNRESET = 10054,
    SE_ENOBUFS = 10055,
    SE_EISCONN = 10056,
    SE_ENOTCONN = 10057,
    SE_ESHUTDOWN = 10058,
    SE_ETIMEDOUT = 10060,
    SE_ECONNREFUSED = 10061,
    SE_EHOSTDOWN = 10064,
    SE_EHOSTUNREACH = 10065,
    SE_HOST_NOT_FOUND = 11001,
    SE_TRY_AGAIN = 11002,
    SE_NO_RECOVERY = 11003,
    SE_NO_DATA = 11004,
};

// An IPv4 endpoint in host byte order: the first dotted octet is the most significant byte of Addr.
struct FInternetIpAddr
{
    uint32 Addr = 0;
    int32 Port = 0;

    friend bool operator==(const FInternetIpAddr&, const FInternetIpAddr&) = default;
};

enum class ESocketConnectionState : uint8
{
    Pending = 0,
    Connected = 1,
    Error = 2,
};

// One stream socket. Made and destroyed by the socket subsystem; closing keeps the object, destroying frees it.
class FSocket
{
public:
    FSocket(intptr_t Handle, FString Description);
    ~FSocket();
    FSocket(const FSocket&) = delete;
    FSocket& operator=(const FSocket&) = delete;

    bool Close();
    bool Bind(const FInternetIpAddr& Address);
    // Starts a connect; with a non-blocking socket the outcome is read later with GetConnectionState. False when
    // it failed at once (port 0 or address 0 included); GetConnectionState then reports that failure too, so a
    // caller that only polls learns of it the same way on every system.
    bool Connect(const FInternetIpAddr& Address);
    bool Listen(int32 Backlog);
    // False when the question itself failed; otherwise bHasPending tells whether a connection waits.
    bool HasPendingConnection(bool& bHasPending);
    // The waiting connection as a new socket, or null.
    FSocket* Accept(const FString& NewDescription);
    // Sends at most Count bytes; false with SE_EWOULDBLOCK when the socket takes nothing now. Never raises a
    // signal for a closed peer.
    bool Send(const uint8* Data, int32 Count, int32& BytesSent);
    // False when nothing can be read (SE_EWOULDBLOCK) or on an error; a peer that closed reads 0 bytes.
    bool Recv(uint8* Data, int32 BufferSize, int32& BytesRead);
    ESocketConnectionState GetConnectionState();
    // Whether the socket is readable now, and the bytes waiting (-1 when the count cannot be read).
    bool IsReadable(int32& PendingBytes);
    bool SetNonBlocking(bool bNonBlocking);
    // Lets a port left waiting by a closed socket be bound again, never a port in use (exclusive use on Windows).
    bool SetReuseAddr(bool bReuse);
    // The socket's own address, or zero.
    FInternetIpAddr GetAddress() const;
    intptr_t GetHandle() const { return Handle; }
    const FString& GetDescription() const { return Description; }

private:
    intptr_t Handle;
    FString Description;
    // The Winsock number of the last connect's immediate failure, SE_NO_ERROR while none.
    int32 ConnectError = SE_NO_ERROR;
};

// A host-name lookup running in the resolver. Poll IsComplete from the game thread; the request can be
// destroyed at any time, also while the lookup still runs.
class FResolveInfo
{
public:
    explicit FResolveInfo(const std::string& HostName);
    ~FResolveInfo();
    FResolveInfo(const FResolveInfo&) = delete;
    FResolveInfo& operator=(const FResolveInfo&) = delete;

    bool IsComplete() const;
    // Winsock error number of a finished lookup; 0 on success.
    int32 GetErrorCode() const;
    // The first IPv4 address found, port 0.
    FInternetIpAddr GetResolvedAddress() const;

    struct FState;

private:
    std::shared_ptr<FState> State;
};

class FSocketSubsystem
{
public:
    static FSocketSubsystem& Get();

    // Starts the system's socket library once; false when it could not be started.
    bool Initialize();
    bool IsInitialized() const { return bInitialized; }
    // Stops the socket library; sockets that still exist stay open until destroyed.
    void Shutdown();

    FSocket* CreateStreamSocket(const FString& Description);
    void DestroySocket(FSocket* Socket);
    // The error of the last failed socket call on this thread.
    int32 GetLastErrorCode() const;
    FString GetSocketError(int32 Code) const;
    // The host's own address; bCanBindAll tells whether binding to every interface is allowed.
    bool GetLocalHostAddr(FInternetIpAddr& Address, bool& bCanBindAll) const;
    std::unique_ptr<FResolveInfo> GetHostByName(const std::string& HostName) const;

    // Parses dotted IPv4 text ("a.b.c.d"); false for anything else.
    static bool ParseDottedAddress(std::u16string_view Text, uint32& Address);
    // "a.b.c.d:port", or "a.b.c.d" without the port.
    static FString AddressToString(const FInternetIpAddr& Address, bool bAppendPort = true);

private:
    bool bInitialized = false;
};

// Records a socket error for GetLastErrorCode; used by the system files.
void SetLastSocketError(int32 Code);
