// UVNNetDriver: the driver of a VN connection. It holds the server connection and the notify interface of
// the network level that owns it, keeps the clock, carries the VN stack's configuration, loads the connection
// class, ticks the connection every frame and answers a few console commands. The transport is the TCP
// subclass's.
#pragma once

#include "URL.h"
#include "VNNetConnection.h"

#include "Platform/Core/Engine.h"

class FVNNetworkNotify;

class UVNNetDriver : public USubsystem
{
    NATIVE_CLASS(UVNNetDriver, USubsystem, Engine, CLASS_Abstract | CLASS_Config | CLASS_Transient | CLASS_Intrinsic,
                 Engine)

public:
    UVNNetDriver();

    virtual bool InitBase();
    virtual void LowLevelDestroy();
    virtual FString LowLevelGetNetworkNumber();
    virtual void AssertValid();
    virtual bool InitConnect(FVNNetworkNotify* InNotify, const FURL& ConnectURL, FString& Error);
    virtual bool Reconnect(FVNNetworkNotify* InNotify, FString& Error);
    virtual void TickFlush();
    virtual void TickDispatch(float DeltaTime);
    virtual bool PrepareReconnect();
    virtual bool IsServerConnectionBroken();
    virtual bool HasSocket();

    bool Exec(std::u16string_view Command) override;
    FString GetDescription() const { return GetName(); }

    UVNNetConnection* ServerConnection = nullptr;
    FVNNetworkNotify* Notify = nullptr;
    float Time = 0.0f;
    float ConnectionTimeout = 0.0f;
    float InitialConnectTimeout = 0.0f;
    float KeepAliveTime = 0.0f;
    float ServerTravelPause = 0.0f;
    float ReconnectionDelay = 0.0f;
    int32 MaxClientRate = 0;
    int32 MaxInternetClientRate = 0;
    int32 NetServerMaxTickRate = 0;
    bool bClampListenServerTickRate = false;

    // Statistics, per period.
    int32 InBytes = 0;
    int32 OutBytes = 0;
    int32 InPackets = 0;
    int32 OutPackets = 0;
    int32 InBunches = 0;
    int32 OutBunches = 0;
    int32 InBytesPerSecond = 0;
    int32 OutBytesPerSecond = 0;
    float StatPeriod = 1.0f;
    double StatUpdateTime = 0.0;

    FString NetConnectionClassName;
    UClass* NetConnectionClass = nullptr;
    FString ControlChannelClassName;
    float ReconnectTimer = 0.0f;
    FPacketSimulationSettings PacketSimulation;

protected:
    void FinishDestroy() override;
};
