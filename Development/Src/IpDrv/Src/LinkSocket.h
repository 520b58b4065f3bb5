// What every TCP link does to its socket and its send queue, whatever kind of object the link is: the engine
// object (UVNTcpLink) and the actor (AVNNetworkLink) both bind, look up host names, check their connect, queue,
// flush, notice a closed peer and shut their socket through these, and differ only in their texts, states and
// piece sizes.
#pragma once

#include "LinkSendQueue.h"
#include "LinkTypes.h"

#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Name.h"
#include "Platform/Sockets/Sockets.h"

#include <memory>

FInternetIpAddr ToInternetAddr(const FLinkAddress& Address);
FLinkAddress ToLinkAddress(const FInternetIpAddr& Address);

// What tells the two kinds of link apart in the steps they share: their log category, their socket's
// description and the lines of their host lookups.
struct FLinkStyle
{
    FName Category;
    const TCHAR* SocketDescription;
    // Logged with the error code of a failed lookup.
    const char* ResolveFailedLine;
    // Logged with the address text of each resolved address; null logs nothing.
    const char* ResolvedLine;
};

// "a.b.c.d:port".
FString LinkAddressText(const FLinkAddress& Address);
// The socket layer's last error code.
int32 LastLinkError();

// The address operations every link offers script: the URL parser's parts, the dotted text of an address
// (its port is left alone), and the local host's address.
bool ParseLinkURL(const FString& URL, FString& OutHost, int32& OutPort, FString& OutMap, FString& OutPortal);
bool ParseLinkAddress(const FString& Text, FLinkAddress& Address);
FLinkAddress LocalLinkAddress();

// Reads up to Count bytes; 0 when nothing came, logging "ReadBinary: Error reading bytes." in Category unless
// the socket would block.
int32 ReadLinkSocket(FSocket& Socket, uint8* Buffer, int32 Count, FName Category);

// A new non-blocking stream socket bound to the requested port, or to one of the 19 after it when the next
// available may be taken (port 0 lets the system choose). Logs its failures in Category and returns null;
// BoundPort is the port bound, the system's choice for port 0.
FSocket* BindLinkSocket(const TCHAR* Description, int32 PortNum, bool bUseNextAvailable, FName Category,
                        int32& BoundPort);

// What a check of a connect in progress found.
enum class ELinkConnectCheck : uint8
{
    Connected,
    // The connect failed, and this is the first check that saw it: the link raises Failed.
    FailedFirst,
    // Still pending, or a failure already reported.
    Unchanged,
};

// Checks a non-blocking connect, keeping CheckStatus and CheckCount; logs "<Prefix>: Error while checking
// socket status." once per failure and "<Prefix>: Connection attempt has not yet completed." every 120th
// pending check, in Category.
ELinkConnectCheck CheckLinkConnect(FSocket& Socket, uint8& CheckStatus, int32& CheckCount, const FString& Prefix,
                                   FName Category);

// Hands the socket the queue from its front in pieces of at most MaxPiece bytes until the queue is empty or
// the socket refuses; what the socket took leaves the queue. True when the socket refused.
bool FlushLinkQueue(FSocket& Socket, FLinkSendQueue& Queue, int32 MaxPiece);

// Whether the peer of a connected socket has closed it: readable with no bytes pending, or a failed count
// that is not a would-block.
bool HasPeerClosed(FSocket& Socket);

// Closes and destroys Socket, logging a failed close in Category, and clears the reference.
void ShutdownLinkSocket(FSocket*& Socket, FName Category);

// BindPort of either kind of link: the guards, a socket bound by BindLinkSocket, then Socket, Port (0 when the
// system chose) and LINK_Bound. The bound port, 0 on failure.
template <typename LinkType>
int32 BindLink(LinkType& Link, const FLinkStyle& Style, int32 PortNum, bool bUseNextAvailable)
{
    if (!LinkType::IsSocketLayerUp())
    {
        VLog(Style.Category, "BindPort: IpDrv is not initialized");
        return 0;
    }
    if (Link.Socket)
    {
        VLog(Style.Category, "BindPort: already bound");
        return 0;
    }
    int32 BoundPort = 0;
    Link.Socket = BindLinkSocket(Style.SocketDescription, PortNum, bUseNextAvailable, Style.Category, BoundPort);
    if (!Link.Socket)
    {
        return 0;
    }
    Link.Port = PortNum == 0 ? 0 : BoundPort;
    Link.LinkState = LINK_Bound;
    return BoundPort;
}

// Starts a non-blocking connect of a link's socket to Address, with an empty send queue; the link's
// CheckConnectionAttempt finds the outcome. False without a socket.
template <typename LinkType>
bool OpenLink(LinkType& Link, const FLinkAddress& Address)
{
    if (!LinkType::IsSocketLayerUp() || !Link.Socket)
    {
        return false;
    }
    Link.Socket->Connect(ToInternetAddr(Address));
    Link.LinkState = LINK_Connecting;
    Link.SendQueue.Empty();
    return true;
}

// Appends bytes to a link's send queue and tries one flush; the count queued, 0 without a socket (then nothing
// is queued). Link is either kind of link: it has Socket, SendQueue and FlushSendBuffer.
template <typename LinkType>
int32 QueueLinkBytes(LinkType& Link, const uint8* Data, int32 Count)
{
    if (!LinkType::IsSocketLayerUp() || !Link.Socket)
    {
        return 0;
    }
    const int32 Queued = Link.SendQueue.Append(Data, Count);
    if (Queued > 0)
    {
        Link.FlushSendBuffer();
    }
    return Queued;
}

// Starts the lookup of Domain unless one is pending. A dotted address needs none: it drops a pending lookup,
// is given in Address and answers true.
bool BeginLinkResolve(const FString& Domain, std::unique_ptr<FResolveInfo>& PendingResolve, FLinkAddress& Address);

enum class ELinkResolve : uint8
{
    Pending,
    Failed,
    Resolved,
};

// Takes a finished lookup out of PendingResolve before the caller raises its event, so a handler may start
// the next one; Error is the lookup's error code when it failed, Address its answer when it resolved.
ELinkResolve FinishLinkResolve(std::unique_ptr<FResolveInfo>& PendingResolve, FLinkAddress& Address, int32& Error);

// Resolve of either kind of link: a dotted address raises Resolved at once, a host name starts a lookup.
template <typename LinkType>
void ResolveLink(LinkType& Link, const FLinkStyle& Style, const FString& Domain)
{
    if (FLinkAddress Address; BeginLinkResolve(Domain, Link.PendingResolve, Address))
    {
        if (Style.ResolvedLine)
        {
            VLog(Style.Category, Style.ResolvedLine, LinkAddressText(Address));
        }
        Link.eventResolved(Address);
        return;
    }
    VLog(Style.Category, "Performing DNS lookup for %s", Domain);
}

// The first step of either kind of link's tick: a finished lookup is reported and released.
template <typename LinkType>
void ReportLinkResolve(LinkType& Link, const FLinkStyle& Style)
{
    FLinkAddress Address;
    int32 Error = 0;
    switch (FinishLinkResolve(Link.PendingResolve, Address, Error))
    {
    case ELinkResolve::Failed:
        VLog(Style.Category, Style.ResolveFailedLine, Error);
        Link.eventResolveFailed();
        break;
    case ELinkResolve::Resolved:
        if (Style.ResolvedLine)
        {
            VLog(Style.Category, Style.ResolvedLine, LinkAddressText(Address));
        }
        Link.eventResolved(Address);
        break;
    case ELinkResolve::Pending:
        break;
    }
}

// A connect in progress of either kind of link: Opened once it completed, Failed with reason 2 once it failed.
template <typename LinkType>
void CheckLinkConnection(LinkType& Link, const FLinkStyle& Style, const FString& Prefix)
{
    switch (CheckLinkConnect(*Link.Socket, Link.CheckStatus, Link.CheckCount, Prefix, Style.Category))
    {
    case ELinkConnectCheck::Connected:
        Link.LinkState = LINK_Connected;
        Link.eventOpened();
        break;
    case ELinkConnectCheck::FailedFirst:
        Link.eventFailed(LINKFAIL_ConnectFailed);
        break;
    case ELinkConnectCheck::Unchanged:
        break;
    }
}
