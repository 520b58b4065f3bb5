/*
 * Runs one client connection from an actor's tick: a finished lookup is reported first, then the
 * link state decides whether to check the attempt, receive, flush or finish a close, and last the
 * peer is watched for closing. Close and the send calls change LinkState or SendQueue, and the
 * tick carries on from there. Events are raised between these steps and a handler may destroy or
 * reopen the socket, so later steps test Socket and LinkState again.
 */
#include "VNNetworkLink.h"

#include "LinkSocket.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

NATIVES(AVNNetworkLink, NATIVE(ReadBinary), NATIVE(SendBinary), NATIVE(IsConnected), NATIVE(Close), NATIVE(Open),
        NATIVE(BindPort), NATIVE(GetLocalIP), NATIVE(StringToIpAddr), NATIVE(IpAddrToString), NATIVE(GetLastError),
        NATIVE(Resolve), NATIVE(DestorySockets), NATIVE(ParseURL), NATIVE(IsDataPending))

namespace
{
// The base receive step takes at most this much a tick, into a zeroed block.
constexpr int32 ReceiveSize = 1023;

// A literal address resolves without a line.
const FLinkStyle GStyle{NAME_VNNetwork, u"AVNNetworkLink Connection",
                        "AVNNetworkLink Resolve failed with error code %d", nullptr};
} // namespace

bool AVNNetworkLink::IsDataPending()
{
    return PendingData != 0;
}

bool AVNNetworkLink::ParseURL(const FString& URL, FString& OutHost, int32& OutPort, FString& OutMap, FString& OutPortal)
{
    return ParseLinkURL(URL, OutHost, OutPort, OutMap, OutPortal);
}

bool AVNNetworkLink::DestorySockets()
{
    if (Socket)
    {
        FSocketSubsystem::Get().DestroySocket(Socket);
        Socket = nullptr;
    }
    return true;
}

void AVNNetworkLink::Resolve(const FString& Domain)
{
    ResolveLink(*this, GStyle, Domain);
}

int32 AVNNetworkLink::GetLastError()
{
    return LastLinkError();
}

FString AVNNetworkLink::IpAddrToString(const FLinkAddress& Address)
{
    return LinkAddressText(Address);
}

bool AVNNetworkLink::StringToIpAddr(const FString& Text, FLinkAddress& Address)
{
    return ParseLinkAddress(Text, Address);
}

void AVNNetworkLink::GetLocalIP(FLinkAddress& Address)
{
    Address = LocalLinkAddress();
}

int32 AVNNetworkLink::BindPort(int32 PortNum, bool bUseNextAvailable)
{
    return BindLink(*this, GStyle, PortNum, bUseNextAvailable);
}

bool AVNNetworkLink::Open(const FLinkAddress& Address)
{
    return OpenLink(*this, Address);
}

// Marks the link and leaves the socket open: Tick shuts it down once SendQueue is empty, so bytes
// already queued still get their chance to go out. A link that is already Closing keeps its state,
// and without a socket nothing changes.
bool AVNNetworkLink::Close()
{
    if (IsSocketLayerUp() && Socket && LinkState != LINK_Closing)
    {
        LinkState = LINK_ClosePending;
    }
    return true;
}

bool AVNNetworkLink::IsConnected()
{
    return IsSocketLayerUp() && LinkState != LINK_Idle && Socket &&
           Socket->GetConnectionState() == ESocketConnectionState::Connected;
}

int32 AVNNetworkLink::SendBinary(int32 Count, const FLinkBinaryData& Data)
{
    // Script's count never reaches past its block.
    return QueueBytes(Data.Bytes, FLinkBinaryData::ClampCount(Count));
}

int32 AVNNetworkLink::QueueBytes(const uint8* Data, int32 Count)
{
    return QueueLinkBytes(*this, Data, Count);
}

int32 AVNNetworkLink::ReadBinary(int32 Count, FLinkBinaryData& Data)
{
    return NativeReadBinary(FLinkBinaryData::ClampCount(Count), Data.Bytes);
}

int32 AVNNetworkLink::NativeReadBinary(int32 Count, uint8* Buffer)
{
    // Reading on demand is refused once Close has moved the link to ClosePending; from then on
    // bytes arrive through the receive step of the tick.
    if (!IsSocketLayerUp() || LinkState != LINK_Connected || !Socket || Count <= 0)
    {
        return 0;
    }
    return ReadLinkSocket(*Socket, Buffer, Count, NAME_VNNetwork);
}

void AVNNetworkLink::PollConnections()
{
    if (!Socket)
    {
        return;
    }
    FLinkBinaryData Block;
    int32 BytesRead = 0;
    // One receive of at most 1023 bytes leaves the last byte of the 1024-byte block zero. The
    // event depends on Recv succeeding, not on BytesRead being above zero.
    if (Socket->Recv(Block.Bytes, ReceiveSize, BytesRead))
    {
        eventReceivedBinary(BytesRead, Block);
    }
}

bool AVNNetworkLink::FlushSendBuffer()
{
    // ClosePending still flushes, since a close has to drain the queue first. False therefore
    // means either that no send was refused or that the state or a null socket allowed none.
    if ((LinkState != LINK_Connected && LinkState != LINK_ClosePending) || !Socket)
    {
        return false;
    }
    return FlushLinkQueue(*Socket, SendQueue, MaxSendPiece);
}

void AVNNetworkLink::ResolveStep()
{
    ReportLinkResolve(*this, GStyle);
}

void AVNNetworkLink::CheckConnectionAttempt()
{
    CheckLinkConnection(*this, GStyle, FString(u"CheckConnectionAttempt"));
}

void AVNNetworkLink::CheckPeerClosed()
{
    if ((LinkState != LINK_Connected && LinkState != LINK_ClosePending && LinkState != LINK_Closing) || !Socket ||
        !HasPeerClosed(*Socket))
    {
        return;
    }
    // The link is fully reset, pointer included, before the event, so a Closed handler sees an
    // idle link and what it opens there is not overwritten afterwards.
    CheckCount = 0;
    CheckStatus = LINKCHECK_None;
    LinkState = LINK_Idle;
    FSocketSubsystem::Get().DestroySocket(Socket);
    Socket = nullptr;
    eventClosed();
}

void AVNNetworkLink::Tick(float /*DeltaSeconds*/)
{
    ResolveStep();
    if (Socket)
    {
        switch (LinkState)
        {
        case LINK_Connecting:
            CheckConnectionAttempt();
            PollConnections();
            break;
        case LINK_Connected:
            PollConnections();
            FlushSendBuffer();
            break;
        case LINK_ClosePending:
            PollConnections();
            // A handler of the receive step may have destroyed the socket, or opened the link anew; then this
            // close is over and the new connection is not shut.
            if (!FlushSendBuffer() && LinkState == LINK_ClosePending && SendQueue.IsEmpty() && Socket)
            {
                ShutdownLinkSocket(Socket, NAME_VNNetwork);
                CheckCount = 0;
                CheckStatus = LINKCHECK_None;
                LinkState = LINK_Idle;
                eventClosed();
            }
            break;
        default:
            break;
        }
    }
    // Comes after the receive step, so a connected link reads once more before a closed peer costs
    // it its socket.
    CheckPeerClosed();
}

void AVNNetworkLink::PostScriptDestroyed()
{
    AActor::PostScriptDestroyed();
    ReleaseLink();
}

void AVNNetworkLink::FinishDestroy()
{
    AActor::FinishDestroy();
    ReleaseLink();
}

// Runs when script destroys the actor and again when the object is freed; the second run finds a
// null socket, an empty queue and no lookup.
void AVNNetworkLink::ReleaseLink()
{
    DestorySockets();
    SendQueue.Empty();
    PendingResolve.reset();
}
