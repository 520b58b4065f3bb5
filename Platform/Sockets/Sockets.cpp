/*
 * Keeps the last socket error of each thread, converts IPv4 addresses to and from dotted text, and
 * runs host lookups in the background. GetHostByName creates a request whose constructor starts a
 * detached thread; that thread fills a shared state and then raises its completion flag. The
 * request's getters read the result only once the flag is up, so callers poll IsComplete first.
 * Lookup errors stay in the request and do not touch the thread's last socket error.
 */
#include "SocketSystem.h"

#include <atomic>
#include <system_error>
#include <thread>

namespace
{
// One per thread, so a failure elsewhere cannot replace the code a caller is about to read.
thread_local int32 GLastSocketError = SE_NO_ERROR;
} // namespace

void SetLastSocketError(int32 Code)
{
    GLastSocketError = Code;
}

int32 FSocketSubsystem::GetLastErrorCode() const
{
    return GLastSocketError;
}

FSocketSubsystem& FSocketSubsystem::Get()
{
    static FSocketSubsystem Subsystem;
    return Subsystem;
}

bool FSocketSubsystem::ParseDottedAddress(std::u16string_view Text, uint32& Address)
{
    uint32 Result = 0;
    int32 Octets = 0;
    std::size_t Position = 0;
    while (Octets < 4)
    {
        uint32 Value = 0;
        int32 Digits = 0;
        // Three digits at most keep Value below 1000, so it cannot overflow. A fourth digit fails
        // the check that follows: "1270.0.0.1" stops after 127 and finds '0' instead of a dot.
        while (Position < Text.size() && Text[Position] >= u'0' && Text[Position] <= u'9' && Digits < 3)
        {
            Value = Value * 10 + static_cast<uint32>(Text[Position] - u'0');
            ++Position;
            ++Digits;
        }
        if (Digits == 0 || Value > 255)
        {
            return false;
        }
        Result = (Result << 8) | Value;
        ++Octets;
        if (Octets < 4)
        {
            if (Position >= Text.size() || Text[Position] != u'.')
            {
                return false;
            }
            ++Position;
        }
    }
    if (Position != Text.size())
    {
        return false;
    }
    Address = Result;
    return true;
}

FString FSocketSubsystem::AddressToString(const FInternetIpAddr& Address, bool bAppendPort)
{
    const uint32 A = (Address.Addr >> 24) & 0xFF;
    const uint32 B = (Address.Addr >> 16) & 0xFF;
    const uint32 C = (Address.Addr >> 8) & 0xFF;
    const uint32 D = Address.Addr & 0xFF;
    return bAppendPort ? FormatText("%i.%i.%i.%i:%i", A, B, C, D, Address.Port) : FormatText("%i.%i.%i.%i", A, B, C, D);
}

struct FResolveInfo::FState
{
    // Guards the two plain fields below: they are written before it becomes true and not changed
    // afterwards.
    std::atomic<bool> bComplete{false};
    int32 ErrorCode = SE_NO_ERROR;
    uint32 Address = 0;
};

FResolveInfo::FResolveInfo(const std::string& HostName)
    : State(std::make_shared<FState>())
{
    // The thread owns its share of the state, so the request may go away before the lookup ends.
    try
    {
        // HostName is captured by copy because the caller's string may be gone before the lookup
        // runs.
        std::thread(
            [Shared = State, HostName]()
            {
                uint32 Address = 0;
                const int32 Error = ResolveHostOnThisSystem(HostName, Address);
                Shared->ErrorCode = Error;
                Shared->Address = Address;
                // Must stay last: the release store pairs with the acquire load in IsComplete, so
                // a poller that sees true also sees the error and address.
                Shared->bComplete.store(true, std::memory_order_release);
            })
            .detach();
    }
    catch (const std::system_error&)
    {
        // No thread to run the lookup on: the request completes at once as failed.
        State->ErrorCode = SE_NO_RECOVERY;
        State->bComplete.store(true, std::memory_order_release);
    }
}

FResolveInfo::~FResolveInfo() = default;

bool FResolveInfo::IsComplete() const
{
    return State->bComplete.load(std::memory_order_acquire);
}

// Also gives SE_NO_ERROR while the lookup runs, so 0 means success only after IsComplete returns
// true.
int32 FResolveInfo::GetErrorCode() const
{
    return IsComplete() ? State->ErrorCode : SE_NO_ERROR;
}

FInternetIpAddr FResolveInfo::GetResolvedAddress() const
{
    return IsComplete() ? FInternetIpAddr{State->Address, 0} : FInternetIpAddr{};
}

std::unique_ptr<FResolveInfo> FSocketSubsystem::GetHostByName(const std::string& HostName) const
{
    return std::make_unique<FResolveInfo>(HostName);
}

// The destructor closes a handle that is still open; a null Socket is harmless.
void FSocketSubsystem::DestroySocket(FSocket* Socket)
{
    delete Socket;
}

// Turns 10035 into "SE_EWOULDBLOCK (10035)"; a code without a case below reads as SE_UNKNOWN with
// its number.
FString FSocketSubsystem::GetSocketError(int32 Code) const
{
    const char* Name = "SE_UNKNOWN";
    switch (Code)
    {
// Makes the enumerator's own spelling the text, so name and code cannot drift apart; a new
// ESocketError value needs its own entry here.
#define VANTOR_SOCKET_ERROR_NAME(Error)                                                                                \
    case Error:                                                                                                        \
        Name = #Error;                                                                                                 \
        break;
        VANTOR_SOCKET_ERROR_NAME(SE_NO_ERROR)
        VANTOR_SOCKET_ERROR_NAME(SE_EINTR)
        VANTOR_SOCKET_ERROR_NAME(SE_EBADF)
        VANTOR_SOCKET_ERROR_NAME(SE_EACCES)
        VANTOR_SOCKET_ERROR_NAME(SE_EFAULT)
        VANTOR_SOCKET_ERROR_NAME(SE_EINVAL)
        VANTOR_SOCKET_ERROR_NAME(SE_EMFILE)
        VANTOR_SOCKET_ERROR_NAME(SE_EWOULDBLOCK)
        VANTOR_SOCKET_ERROR_NAME(SE_EINPROGRESS)
        VANTOR_SOCKET_ERROR_NAME(SE_EALREADY)
        VANTOR_SOCKET_ERROR_NAME(SE_ENOTSOCK)
        VANTOR_SOCKET_ERROR_NAME(SE_EMSGSIZE)
        VANTOR_SOCKET_ERROR_NAME(SE_ENOPROTOOPT)
        VANTOR_SOCKET_ERROR_NAME(SE_EOPNOTSUPP)
        VANTOR_SOCKET_ERROR_NAME(SE_EAFNOSUPPORT)
        VANTOR_SOCKET_ERROR_NAME(SE_EADDRINUSE)
        VANTOR_SOCKET_ERROR_NAME(SE_EADDRNOTAVAIL)
        VANTOR_SOCKET_ERROR_NAME(SE_ENETDOWN)
        VANTOR_SOCKET_ERROR_NAME(SE_ENETUNREACH)
        VANTOR_SOCKET_ERROR_NAME(SE_ENETRESET)
        VANTOR_SOCKET_ERROR_NAME(SE_ECONNABORTED)
        VANTOR_SOCKET_ERROR_NAME(SE_ECONNRESET)
        VANTOR_SOCKET_ERROR_NAME(SE_ENOBUFS)
        VANTOR_SOCKET_ERROR_NAME(SE_EISCONN)
        VANTOR_SOCKET_ERROR_NAME(SE_ENOTCONN)
        VANTOR_SOCKET_ERROR_NAME(SE_ESHUTDOWN)
        VANTOR_SOCKET_ERROR_NAME(SE_ETIMEDOUT)
        VANTOR_SOCKET_ERROR_NAME(SE_ECONNREFUSED)
        VANTOR_SOCKET_ERROR_NAME(SE_EHOSTDOWN)
        VANTOR_SOCKET_ERROR_NAME(SE_EHOSTUNREACH)
        VANTOR_SOCKET_ERROR_NAME(SE_HOST_NOT_FOUND)
        VANTOR_SOCKET_ERROR_NAME(SE_TRY_AGAIN)
        VANTOR_SOCKET_ERROR_NAME(SE_NO_RECOVERY)
        VANTOR_SOCKET_ERROR_NAME(SE_NO_DATA)
#undef VANTOR_SOCKET_ERROR_NAME
    default:
        break;
    }
    return FormatText("%s (%d)", Name, Code);
}
