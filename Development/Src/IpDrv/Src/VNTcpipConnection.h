// UVNTcpipConnection: the VN server connection over the driver's TCP socket. It resolves the server's host
// name, connects without blocking, sends packets and describes itself. Packets the socket cannot take yet
// (while the name is looked up, while the connect runs, or while the socket's buffer is full) wait in order
// in a bounded queue; overflowing it closes the connection.
#pragma once

#include "LinkSendQueue.h"

#include "Development/Src/Engine/Src/VNNetConnection.h"
#include "Platform/Sockets/Sockets.h"

#include <memory>

class UVNTcpipConnection : public UVNNetConnection
{
    NATIVE_CLASS(UVNTcpipConnection, UVNNetConnection, IpDrv, CLASS_Config | CLASS_Transient | CLASS_Intrinsic, Engine)

public:
    // The most bytes that wait for the socket; one socket send buffer's worth.
    static constexpr int32 MaxPendingSendBytes = 65536;

    FString LowLevelGetRemoteAddress(bool bAppendPort) override;
    FString LowLevelDescribe() override;
    void LowLevelSend(const uint8* Data, int32 Count) override;
    int32 GetRemoteIpAddress() override;
    int32 GetRemotePort() override;
    void InitConnection(UVNNetDriver* InDriver, FSocket* InSocket, const FInternetIpAddr& Address,
                        EVNConnectionState InState, const FURL& InURL, int32 InMaxPacketSize,
                        int32 InPacketOverhead) override;
    void InitReconnect(UVNNetDriver* InDriver, FSocket* InSocket, EVNConnectionState InState, int32 InMaxPacketSize,
                       int32 InPacketOverhead) override;
    void CheckConnectionAttempt() override;

    // Hands waiting bytes to the socket, oldest first, as far as it takes them.
    void FlushPendingSend();
    // Forgets the socket, the lookup and every waiting byte: a reconnect starts empty.
    void ResetTransport();
    int32 NumPendingSendBytes() const { return PendingSend.Num(); }
    // Set when the queue overflowed; the driver closes the connection at its next flush.
    bool HasSendOverflowed() const { return bSendOverflowed; }

    FInternetIpAddr RemoteAddr;
    FSocket* Socket = nullptr;
    std::unique_ptr<FResolveInfo> Resolver;

private:
    void StartConnect();

    FLinkSendQueue PendingSend;
    bool bSendOverflowed = false;
};
