/*
 * Runs the VN protocol over one stream socket, which the driver creates and destroys while the
 * server connection only points to it. InitConnect and Reconnect both get a bound, non-blocking
 * socket from InitBase and hand it to the connection, which starts the connect. TickDispatch
 * appends received bytes to ReceiveBuffer, and DispatchReceivedBunches cuts them into bunches;
 * TickFlush sends what waits and looks for a closed peer. The connection's State steers both
 * ticks: one that is reconnecting or in error is neither read nor flushed.
 */
#include "VNTcpNetDriver.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/VNChannel.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/ConfigProperties.h"
#include "Platform/Sockets/SocketOptions.h"

#include <algorithm>
#include <cstring>

CONFIG_PROPERTIES(UVNTcpNetDriver, CONFIG(AllowPlayerPortUnreach), CONFIG(LogPortUnreach))

namespace
{
// Holds the code of the latest failure only, so read it right after the failing call, before
// another socket call can replace it.
int32 LastSocketError()
{
    return FSocketSubsystem::Get().GetLastErrorCode();
}
} // namespace

UVNTcpNetDriver::UVNTcpNetDriver()
{
    ReceiveBuffer.fill(0);
}

// Failed options and buffer sizes are tolerated; a failed create, bind or switch to non-blocking
// ends the set-up with Error filled. A failure after the create leaves Socket set, and the next
// InitBase or LowLevelDestroy disposes of it.
bool UVNTcpNetDriver::InitBase(FString& Error)
{
    FSocketSubsystem& Sockets = FSocketSubsystem::Get();
    if (Socket)
    {
        VLog(NAME_VNNet, "VNTcp:InitBase(): destroy socket....");
        Sockets.DestroySocket(Socket);
        Socket = nullptr;
    }
    Socket = Sockets.CreateStreamSocket(u"Vantor");
    if (!Socket)
    {
        Error = FormatText("WinSock: socket failed (%i)", LastSocketError());
        return false;
    }
    // Address reuse has to be set before the bind below to have an effect on it.
    if (!Socket->SetReuseAddr(true))
    {
        VLog(NAME_VNNet, "VNTcp:setsockopt with SO_REUSEADDR failed");
    }
    if (!SetReceiveErrors(*Socket, true))
    {
        VLog(NAME_VNNet, "VNTcp:setsockopt with IP_RECVERR failed");
    }
    int32 ReceiveSize = 0;
    int32 SendSize = 0;
    SetReceiveBufferSize(*Socket, SocketBufferSize, ReceiveSize);
    SetSendBufferSize(*Socket, SocketBufferSize, SendSize);
    VLog(NAME_VNNet, "VNTcp:%s: Socket queue %i / %i", "WinSock", ReceiveSize, SendSize);
    bool bCanBindAll = false;
    Sockets.GetLocalHostAddr(LocalAddr, bCanBindAll);
    if (bCanBindAll)
    {
        // Address 0 binds to every local interface; LowLevelGetNetworkNumber reports this same
        // field afterwards.
        LocalAddr.Addr = 0;
    }
    // Port 0 lets the system pick a free port, as a client needs no fixed one. The bind works on a
    // copy of LocalAddr.
    LocalAddr.Port = 0;
    FInternetIpAddr Bind = LocalAddr;
    if (BindNextPort(*Socket, Bind, BindPortAttempts) == 0)
    {
        Error = FormatText("%s: binding to port %i failed (%i)", "WinSock", LocalAddr.Port, LastSocketError());
        return false;
    }
    // Must precede the connect and the first Recv: both run on the game's thread, and a blocking
    // socket would stall the frame until the server answers.
    if (!Socket->SetNonBlocking(true))
    {
        Error = FormatText("%s: SetNonBlocking failed (%i)", "WinSock", LastSocketError());
        return false;
    }
    return true;
}

bool UVNTcpNetDriver::InitConnect(FVNNetworkNotify* InNotify, const FURL& ConnectURL, FString& Error)
{
    if (!UVNNetDriver::InitConnect(InNotify, ConnectURL, Error) || !InitBase(Error))
    {
        return false;
    }
    FInternetIpAddr Address;
    // Only the port is filled in here. The connection takes the host from the URL and finds the
    // address itself, at once or by a lookup.
    Address.Port = ConnectURL.VNPort;
    ServerConnection = ConstructObject<UVNNetConnection>(NetConnectionClass);
    if (!ServerConnection)
    {
        return false;
    }
    ServerConnection->InitConnection(this, Socket, Address, EVNConnectionState::Pending, ConnectURL, 0, 0);
    VLog(NAME_VNNet, "VNTcp:Game client on port %i, rate %i", Address.Port, ServerConnection->CurrentNetSpeed);
    VLog(NAME_VNNet, "VNTcp: connecting: %s:%d", ConnectURL.VNHost, ConnectURL.VNPort);
    ServerConnection->InitChannelClass(VNControlChannelType, ControlChannelClassName);
    // The control channel is made while the connect is still running. Whatever it sends by then
    // waits in the connection's queue until the state turns Open.
    ServerConnection->CreateChannel(VNControlChannelType, 0);
    return true;
}

// Keeps the ServerConnection object and gives it a fresh socket. InitBase destroys the old socket
// first, so the connection's pointer to it is stale until InitReconnect replaces it; nothing may
// send in between.
bool UVNTcpNetDriver::Reconnect(FVNNetworkNotify* InNotify, FString& Error)
{
    if (!UVNNetDriver::Reconnect(InNotify, Error))
    {
        return false;
    }
    if (!ServerConnection)
    {
        if (Socket)
        {
            FSocketSubsystem::Get().DestroySocket(Socket);
        }
        Socket = nullptr;
        Error = u"VNTcp: reconnection error(ServerConnection is NULL)";
        return false;
    }
    const FURL ConnectURL = ServerConnection->URL;
    if (!InitBase(Error))
    {
        return false;
    }
    ServerConnection->InitReconnect(this, Socket, EVNConnectionState::Pending, 0, 0);
    VLog(NAME_VNNet, "VNTcp: reconnecting: %s:%d", ServerConnection->LowLevelGetRemoteAddress(false),
         ServerConnection->GetRemotePort());
    ServerConnection->InitChannelClass(VNControlChannelType, ControlChannelClassName);
    if (!ServerConnection->CreateChannel(VNControlChannelType, 0))
    {
        Error = u"VNTcp:Reconnect(): can not create channel";
        return false;
    }
    return true;
}

void UVNTcpNetDriver::TickDispatch(float DeltaTime)
{
    UVNNetDriver::TickDispatch(DeltaTime);
    if (ServerConnection && (ServerConnection->State == EVNConnectionState::Reconnecting ||
                             ServerConnection->State == EVNConnectionState::Error))
    {
        return;
    }
    if (!Socket)
    {
        return;
    }
    int32 BytesRead = 0;
    // Reads behind the incomplete bunch kept from earlier frames. That rest is shorter than one
    // bunch, at most 1023 bytes, so at least 64513 of the 65536 bytes are free.
    if (!Socket->Recv(ReceiveBuffer.data() + ReceivedCount, ReceiveBufferSize - ReceivedCount, BytesRead))
    {
        return;
    }
    // Bytes read without a connection are dropped: ReceivedCount has not moved, so the next read
    // overwrites them.
    if (!ServerConnection)
    {
        return;
    }
    ReceivedCount += BytesRead;
    DispatchReceivedBunches();
}

int32 UVNTcpNetDriver::ReceiveBytes(const uint8* Data, int32 Count)
{
    // A negative Count becomes 0, and a large one is cut to the free room: with 100 bytes held and
    // 70000 offered, 65436 are taken and the caller still has the rest.
    const int32 Taken = std::clamp(Count, 0, ReceiveBufferSize - ReceivedCount);
    if (Taken > 0 && ServerConnection)
    {
        std::memcpy(ReceiveBuffer.data() + ReceivedCount, Data, static_cast<std::size_t>(Taken));
        ReceivedCount += Taken;
        DispatchReceivedBunches();
    }
    return Taken;
}

// Walks the buffer with Processed as the start of the next bunch and moves the rest down once at
// the end. With 700 bytes holding two bunches of 300 and the start of a third, Processed stops at
// 600 and the last 100 bytes move to the front, where the next read continues them.
void UVNTcpNetDriver::DispatchReceivedBunches()
{
    int32 Processed = 0;
    while (ReceivedCount - Processed >= VNBunchHeaderBytes)
    {
        // The first two bytes of a bunch give its whole size, header included, low byte first:
        // 0x2C 0x01 is 0x2C + 256 = 300. The loop condition guarantees that both bytes have
        // arrived.
        const int32 Size = ReceiveBuffer[Processed] | (ReceiveBuffer[Processed + 1] << 8);
        if (Size < VNBunchHeaderBytes || Size > VNMaxPacketSize)
        {
            // No sound cut of the stream follows a size that no bunch can have.
            VLog(NAME_VNNet, "VNTcp: received a bunch of %d bytes, outside %d to %d: closing", Size, VNBunchHeaderBytes,
                 VNMaxPacketSize);
            ReceivedCount = 0;
            if (ServerConnection)
            {
                ServerConnection->Close(true);
            }
            return;
        }
        if (ReceivedCount - Processed < Size)
        {
            break;
        }
        // Tested on every round, because handling the previous bunch may have removed the
        // connection.
        if (!ServerConnection)
        {
            break;
        }
        ServerConnection->ReceivedRawPacket(ReceiveBuffer.data() + Processed, Size);
        Processed += Size;
    }
    if (Processed > 0)
    {
        // Source and target can overlap, which memmove allows and memcpy does not.
        std::memmove(ReceiveBuffer.data(), ReceiveBuffer.data() + Processed,
                     static_cast<std::size_t>(ReceivedCount - Processed));
        ReceivedCount -= Processed;
    }
}

void UVNTcpNetDriver::TickFlush()
{
    UVNNetDriver::TickFlush();
    UVNTcpipConnection* Connection = Cast<UVNTcpipConnection>(ServerConnection);
    if (!ServerConnection ||
        (ServerConnection->State != EVNConnectionState::Pending &&
         ServerConnection->State != EVNConnectionState::Open) ||
        !Socket)
    {
        return;
    }
    if (Connection)
    {
        // The overflow test comes first, since an overflowed queue has been emptied and the stream
        // has a gap that no later send can mend.
        if (Connection->HasSendOverflowed())
        {
            // Closed here, outside the send that found the queue full.
            Connection->Close(false);
            return;
        }
        Connection->FlushPendingSend();
        if (Connection->Resolver)
        {
            // No connect has started yet: an unconnected socket reads as closed on some systems.
            return;
        }
    }
    int32 PendingBytes = 0;
    // A stream socket that is readable with 0 bytes pending has been closed by the peer. A count
    // of -1 is an error, except for "would block", which just means that nothing is there yet.
    if (Socket->IsReadable(PendingBytes))
    {
        if (PendingBytes == 0)
        {
            VLog(NAME_VNNet, "VNTcp:TickFlush(): Disconnected");
            ServerConnection->Close(false);
        }
        else if (PendingBytes == -1 && LastSocketError() != SE_EWOULDBLOCK)
        {
            VLog(NAME_VNNet, "VNTcp:TickFlush(): Socket error, Closing.");
            ServerConnection->Close(false);
        }
    }
}

// Only marks the connection and restarts the timer. The Reconnecting state makes TickDispatch and
// TickFlush leave the old socket alone until Reconnect builds a new one.
bool UVNTcpNetDriver::PrepareReconnect()
{
    if (!ServerConnection)
    {
        VLog(NAME_VNNet, "UVNNetDriver: Server connection is NULL");
        return false;
    }
    ServerConnection->State = EVNConnectionState::Reconnecting;
    ReconnectTimer = 0.0f;
    return true;
}

bool UVNTcpNetDriver::IsServerConnectionBroken()
{
    // A missing connection counts as broken, but a Closed one does not: only the Error state does.
    return !ServerConnection || ServerConnection->State == EVNConnectionState::Error;
}

void UVNTcpNetDriver::LowLevelDestroy()
{
    // Does nothing on a second call, as Socket is null by then, nor on a template object.
    if (!Socket || IsTemplate())
    {
        return;
    }
    // A failed close is only logged; the socket is destroyed either way.
    if (!Socket->Close())
    {
        VLog(NAME_VNNet, "VNTcp:closesocket error (%i)", LastSocketError());
    }
    FSocketSubsystem::Get().DestroySocket(Socket);
    Socket = nullptr;
    if (UVNTcpipConnection* Connection = Cast<UVNTcpipConnection>(ServerConnection))
    {
        // The connection holds its own pointer to the socket just destroyed, so it has to forget
        // it here, along with its lookup and waiting bytes.
        Connection->ResetTransport();
    }
    ReceiveBuffer.fill(0);
    // A partial bunch of the old stream must not be joined to the first bytes of a new one, or
    // every later size would be read from the wrong place.
    ReceivedCount = 0;
    VLog(NAME_VNNet, "VNTcp:%s shut down", GetDescription());
}

FString UVNTcpNetDriver::LowLevelGetNetworkNumber()
{
    return FSocketSubsystem::AddressToString(LocalAddr, false);
}

bool UVNTcpNetDriver::Exec(std::u16string_view Command)
{
    // Parsing consumes this copy, so the base class still gets the whole command, and its result
    // is the one returned.
    std::u16string_view Stream = Command;
    if (ParseCommand(Stream, u"SOCKETS"))
    {
        VLog(NAME_Log, "");
        if (Socket)
        {
            VLog(NAME_Log, "%s Socket: %s", GetDescription(),
                 FSocketSubsystem::AddressToString(Socket->GetAddress(), true));
        }
        else
        {
            VLog(NAME_Log, "%s Socket: null", GetDescription());
        }
    }
    return UVNNetDriver::Exec(Command);
}
