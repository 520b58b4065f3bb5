// UVNNetConnection: one end of a VN connection, the client's connection to the makers' server. It keeps the
// state, 256 channel slots and the send buffer; turns each outgoing bunch into a packet of its own, through
// the optional packet simulation, for its transport; takes received packets apart into bunches for the
// channels; and closes and cleans up when the connection is lost. The transport is the TCP subclass's.
#pragma once

#include "Player.h"
#include "URL.h"
#include "VNBunch.h"

#include "Platform/Core/BitArchive.h"
#include "Platform/Sockets/Sockets.h"

class UVNChannel;
class UVNNetDriver;

enum class EVNConnectionState : int32
{
    Invalid = 0,      // constructed, not yet initialised
    Closed = 1,       // nothing is sent or received
    Pending = 2,      // initialised; the transport's connect is in progress
    Open = 3,         // the transport reports the connection established
    Reconnecting = 4, // closed by the network level to reconnect after a delay
    Error = 5,        // closed by an error; the network level does not reconnect
};

// Loss, reorder, duplication and lag of outgoing packets, for trying the protocol on a bad network.
struct FPacketSimulationSettings
{
    int32 PktLoss = 0;        // percent of packets dropped
    int32 PktOrder = 0;       // non-zero: packets are sent in a shuffled order
    int32 PktDup = 0;         // percent of packets sent twice
    int32 PktLag = 0;         // milliseconds every packet is held back
    int32 PktLagVariance = 0; // milliseconds the lag varies either way

    // From a configuration section ("PacketSimulationSettings" of the engine file); loss, duplication and
    // lag variance are clamped to 0-100.
    void LoadConfig(const TCHAR* Section);
    // From a command line or console command ("PktLoss=5 PktLag=100"); true when any setting was given.
    bool ParseSettings(std::u16string_view Stream);
};

class UVNNetConnection : public UPlayer
{
    NATIVE_CLASS(UVNNetConnection, UPlayer, Engine, CLASS_Abstract | CLASS_Config | CLASS_Transient | CLASS_Intrinsic,
                 Engine)

public:
    // Net speeds, bytes per second, when the configured one is unusable.
    static constexpr int32 DefaultNetSpeed = 2600;
    static constexpr int32 MinNetSpeed = 1800;

    UVNNetConnection();

    virtual bool InitChannelClass(int32 ChannelType, const FString& ClassName);
    virtual FString LowLevelGetRemoteAddress(bool bAppendPort);
    virtual FString LowLevelDescribe();
    virtual void LowLevelSend(const uint8* Data, int32 Count);
    virtual void InitOut();
    virtual void AssertValid();
    virtual void FlushNet(bool bIgnoreSimulation);
    virtual void Tick();
    virtual bool IsNetReady();
    virtual int32 GetRemoteIpAddress();
    virtual int32 GetRemotePort();
    virtual void Close(bool bInError);
    virtual void HandleConnectionLost(bool bInError);
    virtual void InitConnectionBase(UVNNetDriver* InDriver, EVNConnectionState InState, int32 InNetSpeed);
    virtual void InitConnection(UVNNetDriver* InDriver, FSocket* InSocket, const FInternetIpAddr& Address,
                                EVNConnectionState InState, const FURL& InURL, int32 InMaxPacketSize,
                                int32 InPacketOverhead);
    virtual void InitReconnect(UVNNetDriver* InDriver, FSocket* InSocket, EVNConnectionState InState,
                               int32 InMaxPacketSize, int32 InPacketOverhead);
    virtual void CheckConnectionAttempt();
    virtual void ReceivedRawPacket(const uint8* Data, int32 Count);

    // Passes a command to the player's handler, then to the engine's.
    bool Exec(std::u16string_view Command) override;

    UVNChannel* CreateChannel(int32 ChannelType, int32 Slot);
    // Frees every channel, open or closed, of the connection's previous run; a reconnect starts without any.
    void FreeChannels();
    int32 SendRawBunch(FVNOutBunch& Bunch);
    void ReceivedPacket(FBitReader& Reader);

    // The process-wide table of channel classes by type, filled by InitChannelClass.
    static UClass* GetChannelClass(int32 ChannelType);

    UVNNetDriver* Driver = nullptr;
    EVNConnectionState State = EVNConnectionState::Invalid;
    FURL URL;
    int32 bByteSwap = 0;
    int32 NetInfoSecond = 1;
    int32 NetInfoFirst = 1;
    int32 MaxPacketSize = 0;
    int32 PacketOverhead = 0;

    // Times in seconds of driver time; statistics. None of them steers the protocol.
    double LastReceiveTime = 0.0;
    double LastSendTime = 0.0;
    double LastTickTime = 0.0;
    double StatUpdateTime = 0.0;
    int32 QueuedBytes = 0;
    int32 InBytes = 0;
    int32 OutBytes = 0;
    int32 InPackets = 0;
    int32 OutPackets = 0;
    float FrameTime = 0.0f;
    double CumulativeTime = 0.0;
    double AverageFrameTime = 0.0;
    int32 CountedFrames = 0;
    float AvgLag = 0.0f;
    float BestLag = 0.0f;

    int32 bTimeSensitive = 0;
    FBitWriter SendBuffer;
    UVNChannel* Channels[VNMaxChannels] = {};
    TArray<UVNChannel*> OpenChannels;
    // Channels closed since the connection last started: nothing else refers to them, but one may still be on
    // the stack of the close that retired it, so they are freed when the connection starts anew.
    TArray<UVNChannel*> ClosedChannels;
    FPacketSimulationSettings PacketSimulation;

    struct FDelayedPacket
    {
        TArray<uint8> Data;
        double SendTime = 0.0;
    };
    TArray<FDelayedPacket> DelayedPackets;

protected:
    void FinishDestroy() override;
    // Net speed of a new connection from the player class's configured speeds.
    void InitNetSpeed();
    // Hands a packet to the transport when the driver has a socket; otherwise it is discarded.
    void Transmit(const uint8* Data, int32 Count);
};

// A uniform number in [0, 1), for the packet simulation.
float appFrand();
