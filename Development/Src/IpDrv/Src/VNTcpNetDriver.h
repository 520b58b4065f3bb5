// UVNTcpNetDriver: the VN driver over one TCP socket. It creates, binds and configures the socket, creates the
// server connection and its control channel, reads the byte stream every frame and cuts it into packets at
// the bunch sizes, notices the server's close, and rebuilds socket and connection for a reconnect.
#pragma once

#include "VNTcpipConnection.h"

#include "Development/Src/Engine/Src/VNNetDriver.h"

#include <array>

class UVNTcpNetDriver : public UVNNetDriver
{
    NATIVE_CLASS(UVNTcpNetDriver, UVNNetDriver, IpDrv, CLASS_Config | CLASS_Transient | CLASS_Intrinsic, Engine)

public:
    static constexpr int32 ReceiveBufferSize = 65536;
    // Socket buffers asked for, in bytes.
    static constexpr int32 SocketBufferSize = 65536;

    UVNTcpNetDriver();

    using UVNNetDriver::InitBase;
    // The socket set-up: a new socket, its options, bound to a free port, non-blocking.
    bool InitBase(FString& Error);

    void LowLevelDestroy() override;
    FString LowLevelGetNetworkNumber() override;
    bool InitConnect(FVNNetworkNotify* InNotify, const FURL& ConnectURL, FString& Error) override;
    bool Reconnect(FVNNetworkNotify* InNotify, FString& Error) override;
    void TickFlush() override;
    void TickDispatch(float DeltaTime) override;
    bool PrepareReconnect() override;
    bool IsServerConnectionBroken() override;
    bool HasSocket() override { return Socket != nullptr; }
    bool Exec(std::u16string_view Command) override;

    // Takes bytes as if the socket had received them and hands every whole bunch to the connection; returns
    // how many bytes there was room for.
    int32 ReceiveBytes(const uint8* Data, int32 Count);
    // Received bytes that are not yet a whole bunch; nothing else is kept between frames.
    int32 NumReceivedBytes() const { return ReceivedCount; }
    const uint8* GetReceiveBuffer() const { return ReceiveBuffer.data(); }

    bool AllowPlayerPortUnreach = false;
    bool LogPortUnreach = false;
    FInternetIpAddr LocalAddr;
    FSocket* Socket = nullptr;

private:
    // Hands every whole bunch in the buffer to the connection and keeps the rest at its start. A size outside
    // 4 to 1024 closes the connection in the error state.
    void DispatchReceivedBunches();

    std::array<uint8, ReceiveBufferSize> ReceiveBuffer;
    int32 ReceivedCount = 0;
};
