/*
 * Carries out the socket work behind a link's life: bind, resolve, connect, send, and close.
 * Sockets made here are non-blocking, so connects and lookups are polled and a refused send leaves
 * its bytes queued for a later flush. The functions keep no state of their own; the socket, queue,
 * pending lookup and check counters belong to the caller and are passed in by reference.
 */
#include "LinkSocket.h"

#include "Development/Src/Engine/Src/URL.h"
#include "Platform/Core/Log.h"
#include "Platform/Sockets/SocketOptions.h"

#include <algorithm>

namespace
{
// Checks between two "not yet completed" lines of a connect that is still pending.
constexpr int32 PendingConnectLogInterval = 120;
} // namespace

FInternetIpAddr ToInternetAddr(const FLinkAddress& Address)
{
    // The cast keeps the bits: 0xC0A80001 is held as -1062731775 in a link address and comes back
    // unchanged.
    return {static_cast<uint32>(Address.Address), Address.Port};
}

FLinkAddress ToLinkAddress(const FInternetIpAddr& Address)
{
    return {static_cast<int32>(Address.Addr), Address.Port};
}

FString LinkAddressText(const FLinkAddress& Address)
{
    return FSocketSubsystem::AddressToString(ToInternetAddr(Address));
}

int32 LastLinkError()
{
    return FSocketSubsystem::Get().GetLastErrorCode();
}

bool ParseLinkURL(const FString& URL, FString& OutHost, int32& OutPort, FString& OutMap, FString& OutPortal)
{
    // Parsed without a base URL. The result is true whatever the text holds, so it does not tell
    // whether the URL was well formed.
    const FURL Parsed(nullptr, *URL, TRAVEL_Absolute);
    OutHost = Parsed.Host;
    OutPort = Parsed.Port;
    OutMap = Parsed.Map;
    OutPortal = Parsed.Portal;
    return true;
}

bool ParseLinkAddress(const FString& Text, FLinkAddress& Address)
{
    uint32 Dotted = 0;
    if (!FSocketSubsystem::ParseDottedAddress(Text.View(), Dotted))
    {
        // Address is untouched on failure.
        return false;
    }
    Address.Address = static_cast<int32>(Dotted);
    return true;
}

FLinkAddress LocalLinkAddress()
{
    FInternetIpAddr Local;
    bool bCanBindAll = false;
    FSocketSubsystem::Get().GetLocalHostAddr(Local, bCanBindAll);
    return ToLinkAddress(Local);
}

int32 ReadLinkSocket(FSocket& Socket, uint8* Buffer, int32 Count, FName Category)
{
    int32 BytesRead = 0;
    if (Count <= 0)
    {
        return 0;
    }
    if (!Socket.Recv(Buffer, Count, BytesRead))
    {
        if (FSocketSubsystem::Get().GetLastErrorCode() != SE_EWOULDBLOCK)
        {
            VLog(Category, "ReadBinary: Error reading bytes.");
        }
        // A would-block and a real error both give 0; only the log tells them apart.
        return 0;
    }
    return BytesRead;
}

FSocket* BindLinkSocket(const TCHAR* Description, int32 PortNum, bool bUseNextAvailable, FName Category,
                        int32& BoundPort)
{
    BoundPort = 0;
    FSocketSubsystem& Sockets = FSocketSubsystem::Get();
    FSocket* NewSocket = Sockets.CreateStreamSocket(Description);
    if (!NewSocket)
    {
        VLog(Category, "BindPort: bind failed");
        return nullptr;
    }
    NewSocket->SetReuseAddr(true);
    FInternetIpAddr Local;
    bool bCanBindAll = false;
    Sockets.GetLocalHostAddr(Local, bCanBindAll);
    if (bCanBindAll)
    {
        // Address 0 binds to all local interfaces instead of the one address found.
        Local.Addr = 0;
    }
    Local.Port = PortNum;
    // With the next port allowed, a request for 7777 may end on any port from 7777 to 7796;
    // otherwise only 7777 is tried.
    BoundPort = BindNextPort(*NewSocket, Local, bUseNextAvailable ? BindPortAttempts : 1);
    if (BoundPort == 0)
    {
        VLog(Category, "BindPort: bind failed");
        Sockets.DestroySocket(NewSocket);
        return nullptr;
    }
    if (!NewSocket->SetNonBlocking(true))
    {
        VLog(Category, "BindPort: ioctlsocket or fcntl failed");
        Sockets.DestroySocket(NewSocket);
        // The bind had already set a port, so it is cleared to keep a null result paired with port
        // 0.
        BoundPort = 0;
        return nullptr;
    }
    return NewSocket;
}

ELinkConnectCheck CheckLinkConnect(FSocket& Socket, uint8& CheckStatus, int32& CheckCount, const FString& Prefix,
                                   FName Category)
{
    switch (Socket.GetConnectionState())
    {
    case ESocketConnectionState::Connected:
        return ELinkConnectCheck::Connected;
    case ESocketConnectionState::Error:
    {
        ELinkConnectCheck Result = ELinkConnectCheck::Unchanged;
        // CheckCount is shared by both outcomes and restarts when the status changes. The first
        // failed check therefore logs and returns FailedFirst; the second finds the count at 1,
        // logs nothing and returns Unchanged.
        if (CheckStatus != LINKCHECK_ConnectFailed)
        {
            CheckCount = 0;
            CheckStatus = LINKCHECK_ConnectFailed;
            Result = ELinkConnectCheck::FailedFirst;
        }
        if (CheckCount == 0)
        {
            VLog(Category, "%s: Error while checking socket status.", Prefix);
        }
        ++CheckCount;
        return Result;
    }
    case ESocketConnectionState::Pending:
        if (CheckStatus != LINKCHECK_ConnectPending)
        {
            CheckCount = 0;
            CheckStatus = LINKCHECK_ConnectPending;
        }
        // Logs at counts 0, 120, 240 and so on, so the first pending check is reported at once.
        if (CheckCount % PendingConnectLogInterval == 0)
        {
            VLog(Category, "%s: Connection attempt has not yet completed.", Prefix);
        }
        ++CheckCount;
        return ELinkConnectCheck::Unchanged;
    }
    return ELinkConnectCheck::Unchanged;
}

bool FlushLinkQueue(FSocket& Socket, FLinkSendQueue& Queue, int32 MaxPiece)
{
    while (!Queue.IsEmpty())
    {
        int32 Sent = 0;
        // A send that took no bytes counts as a refusal; otherwise the loop would spin on the same
        // front bytes.
        if (!Socket.Send(Queue.GetData(), std::min(Queue.Num(), MaxPiece), Sent) || Sent <= 0)
        {
            return true;
        }
        // Only what was taken leaves. With 10000 bytes queued and pieces of 4096, full sends go
        // 4096, 4096, 1808; a partial send resumes at the first byte not taken.
        Queue.Consume(Sent);
    }
    return false;
}

bool HasPeerClosed(FSocket& Socket)
{
    int32 Pending = 0;
    if (!Socket.IsReadable(Pending))
    {
        return false;
    }
    // While unread bytes are pending the peer is not reported closed, so its last data can still
    // be read.
    return Pending == 0 || (Pending == -1 && FSocketSubsystem::Get().GetLastErrorCode() != SE_EWOULDBLOCK);
}

void ShutdownLinkSocket(FSocket*& Socket, FName Category)
{
    if (!Socket)
    {
        return;
    }
    if (!Socket->Close())
    {
        // The code is fetched before logging or destroying the socket can replace it.
        const int32 Error = FSocketSubsystem::Get().GetLastErrorCode();
        VLog(Category, "Close: Error while attempting to close socket. (%d)", Error);
        if (Error == SE_ENOTSOCK)
        {
            VLog(Category, "Close: Tried to close an invalid socket.");
        }
    }
    // Destroyed even when the close failed. Clearing the reference makes a second call return at
    // once.
    FSocketSubsystem::Get().DestroySocket(Socket);
    Socket = nullptr;
}

bool BeginLinkResolve(const FString& Domain, std::unique_ptr<FResolveInfo>& PendingResolve, FLinkAddress& Address)
{
    uint32 Dotted = 0;
    if (FSocketSubsystem::ParseDottedAddress(Domain.View(), Dotted))
    {
        PendingResolve.reset();
        Address = FLinkAddress{static_cast<int32>(Dotted), 0};
        return true;
    }
    // While a lookup is pending a new Domain is ignored, and the answer will be for the earlier
    // name.
    if (!PendingResolve)
    {
        PendingResolve = FSocketSubsystem::Get().GetHostByName(Domain.ToAnsi());
    }
    return false;
}

ELinkResolve FinishLinkResolve(std::unique_ptr<FResolveInfo>& PendingResolve, FLinkAddress& Address, int32& Error)
{
    // No lookup at all also reads as Pending, so a tick may poll without checking first.
    if (!PendingResolve || !PendingResolve->IsComplete())
    {
        return ELinkResolve::Pending;
    }
    // The move empties PendingResolve on failure as well as success, so an outcome is reported
    // once and the next poll sees Pending. The local owner frees the lookup on return.
    const std::unique_ptr<FResolveInfo> Finished = std::move(PendingResolve);
    Error = Finished->GetErrorCode();
    if (Error != 0)
    {
        return ELinkResolve::Failed;
    }
    Address = ToLinkAddress(Finished->GetResolvedAddress());
    return ELinkResolve::Resolved;
}
