/*
 * Takes a server connection from host name to open socket and keeps its packets in order on the
 * way. InitConnection and InitReconnect either connect at once or start a lookup;
 * CheckConnectionAttempt, called repeatedly, finishes the lookup, starts the connect and then
 * turns the state to Open or Error. LowLevelSend puts bytes into PendingSend, and FlushPendingSend
 * empties it once Resolver is gone and the state allows. The socket belongs to the driver and is
 * never destroyed here.
 */
#include "VNTcpipConnection.h"

#include "LinkSocket.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/VNChannel.h"
#include "Development/Src/Engine/Src/VNNetDriver.h"
#include "Platform/Core/Log.h"

namespace
{
const TCHAR* StateWord(EVNConnectionState State)
{
    switch (State)
    {
    case EVNConnectionState::Pending:
        return u"Pending";
    case EVNConnectionState::Open:
        return u"Open";
    case EVNConnectionState::Closed:
        return u"Closed";
    case EVNConnectionState::Reconnecting:
        return u"Reconnecting";
    case EVNConnectionState::Error:
        return u"Error";
    default:
        return u"Invalid";
    }
}
} // namespace

FString UVNTcpipConnection::LowLevelGetRemoteAddress(bool bAppendPort)
{
    return FSocketSubsystem::AddressToString(RemoteAddr, bAppendPort);
}

FString UVNTcpipConnection::LowLevelDescribe()
{
    // Without a socket the local address is described as a default one, so this works after
    // ResetTransport too.
    const FInternetIpAddr Local = Socket ? Socket->GetAddress() : FInternetIpAddr{};
    return FormatText("url=%s remote=%s local=%s state: %s", URL.VNHost,
                      FSocketSubsystem::AddressToString(RemoteAddr, true),
                      FSocketSubsystem::AddressToString(Local, true), FString(StateWord(State)));
}

void UVNTcpipConnection::StartConnect()
{
    // Non-blocking: the outcome is read by CheckConnectionAttempt.
    if (Socket)
    {
        Socket->Connect(RemoteAddr);
    }
}

void UVNTcpipConnection::LowLevelSend(const uint8* Data, int32 Count)
{
    // After an overflow every send is dropped until ResetTransport: bytes are missing from the
    // stream, and more would be cut at the wrong places by the receiver.
    if (!Socket || State == EVNConnectionState::Error || bSendOverflowed || Count <= 0)
    {
        return;
    }
    // Queued behind what waits, so the order holds; the flush hands the socket as much as it takes now.
    PendingSend.Append(Data, Count);
    FlushPendingSend();
    // The limit applies to what is left after the flush. With 65000 bytes waiting and 1000 added,
    // a socket that takes 500 leaves 65500, which stays; one that takes none leaves 66000, over
    // 65536, and the queue is given up.
    if (PendingSend.Num() > MaxPendingSendBytes)
    {
        VLog(NAME_VNNet, "VNTcp: %d bytes wait for the socket, more than %d: closing", PendingSend.Num(),
             MaxPendingSendBytes);
        PendingSend.Empty();
        bSendOverflowed = true;
    }
}

void UVNTcpipConnection::FlushPendingSend()
{
    // Nothing leaves while the connect is pending. Closed is let through as well as Open, so bytes
    // queued before or during a close can still go out.
    if (!Socket || Resolver || PendingSend.IsEmpty() ||
        (State != EVNConnectionState::Open && State != EVNConnectionState::Closed))
    {
        return;
    }
    // "Would block" means the socket's buffer is full for now, and the bytes stay for a later
    // flush. The error code is read directly after the flush, while it still belongs to the
    // refused send.
    if (FlushLinkQueue(*Socket, PendingSend, MaxPendingSendBytes) &&
        FSocketSubsystem::Get().GetLastErrorCode() != SE_EWOULDBLOCK)
    {
        // A broken socket takes nothing more; the driver's flush notices the close.
        PendingSend.Empty();
    }
}

void UVNTcpipConnection::ResetTransport()
{
    Socket = nullptr;
    Resolver.reset();
    PendingSend.Empty();
    bSendOverflowed = false;
}

int32 UVNTcpipConnection::GetRemoteIpAddress()
{
    // The address bits are returned as a signed number, so an address with the top bit set comes
    // out negative. It is 0 until a host name has been resolved.
    return static_cast<int32>(RemoteAddr.Addr);
}

int32 UVNTcpipConnection::GetRemotePort()
{
    return RemoteAddr.Port;
}

void UVNTcpipConnection::InitConnection(UVNNetDriver* InDriver, FSocket* InSocket, const FInternetIpAddr& Address,
                                        EVNConnectionState InState, const FURL& InURL, int32 InMaxPacketSize,
                                        int32 InPacketOverhead)
{
    Driver = InDriver;
    LastReceiveTime = LastSendTime = LastTickTime = StatUpdateTime = InDriver->Time;
    RemoteAddr = Address;
    URL = InURL;
    // Has to run before Socket is assigned, because it sets Socket to null.
    ResetTransport();
    Socket = InSocket;
    State = InState;
    // The driver passes 0 as packet size, which selects VNMaxPacketSize here.
    UVNNetConnection::InitConnection(InDriver, InSocket, Address, InState, InURL,
                                     InMaxPacketSize ? InMaxPacketSize : VNMaxPacketSize, InPacketOverhead);
    InitOut();
    uint32 Dotted = 0;
    if (FSocketSubsystem::ParseDottedAddress(FString::FromAnsi(URL.VNHost.ToAnsi()).View(), Dotted))
    {
        RemoteAddr.Addr = Dotted;
        StartConnect();
    }
    else
    {
        // The connect waits for the lookup, which every tick looks at while the connection is pending.
        Resolver = FSocketSubsystem::Get().GetHostByName(URL.VNHost.ToAnsi());
    }
}

void UVNTcpipConnection::InitReconnect(UVNNetDriver* InDriver, FSocket* InSocket, EVNConnectionState InState,
                                       int32 InMaxPacketSize, int32 InPacketOverhead)
{
    Driver = InDriver;
    LastReceiveTime = LastSendTime = LastTickTime = StatUpdateTime = InDriver->Time;
    ResetTransport();
    // Channels and delayed packets belong to the old stream. They go before the driver creates the
    // new control channel on index 0.
    FreeChannels();
    DelayedPackets.Empty();
    Socket = InSocket;
    State = InState;
    UVNNetConnection::InitReconnect(InDriver, InSocket, InState, InMaxPacketSize ? InMaxPacketSize : VNMaxPacketSize,
                                    InPacketOverhead);
    InitOut();
    // An address found earlier is used again without a lookup, and the port has stayed in
    // RemoteAddr since InitConnection.
    if (RemoteAddr.Addr == 0)
    {
        // The first lookup never finished: look the name up again rather than connect to nowhere.
        Resolver = FSocketSubsystem::Get().GetHostByName(URL.VNHost.ToAnsi());
        return;
    }
    StartConnect();
}

void UVNTcpipConnection::CheckConnectionAttempt()
{
    if (!Socket || State == EVNConnectionState::Error)
    {
        return;
    }
    if (Resolver)
    {
        if (!Resolver->IsComplete())
        {
            return;
        }
        if (const int32 Error = Resolver->GetErrorCode(); Error != SE_NO_ERROR)
        {
            VLog(NAME_VNNet, "VNTcp:Host name resolution failed with %d", Error);
            State = EVNConnectionState::Error;
            Resolver.reset();
            return;
        }
        // Only the address is copied, so the port taken from the URL stays.
        RemoteAddr.Addr = Resolver->GetResolvedAddress().Addr;
        VLog(NAME_VNNet, "VNTcp:Host name resolution completed");
        // The reset matters beyond cleaning up: a set Resolver holds back FlushPendingSend and
        // sends the next call into the lookup branch again. The connect's outcome is read from the
        // next call on.
        Resolver.reset();
        StartConnect();
        return;
    }
    switch (Socket->GetConnectionState())
    {
    case ESocketConnectionState::Connected:
        // The state must change before the flush, which does nothing while it is Pending.
        State = EVNConnectionState::Open;
        FlushPendingSend();
        break;
    case ESocketConnectionState::Error:
        VLog(NAME_VNNet, "VNTcpip: CheckConnectionAttempt: Error while checking socket status.");
        State = EVNConnectionState::Error;
        break;
    default:
        VLog(NAME_VNNet, "VNTcpip: CheckConnectionAttempt: Connection attempt has not yet completed.");
        break;
    }
}
