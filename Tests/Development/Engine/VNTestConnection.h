// A VN connection over a recording transport, for the tests of the VN stack above the sockets: every packet
// the connection transmits is kept, and received packets are handed in by the test.
#pragma once

#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/Engine/Src/VNChannel.h"
#include "Development/Src/Engine/Src/VNNetConnection.h"
#include "Development/Src/Engine/Src/VNNetDriver.h"

#include <vector>

class UTestVNDriver : public UVNNetDriver
{
    NATIVE_CLASS(UTestVNDriver, UVNNetDriver, TestEngine, 0x8, Engine)

public:
    void LowLevelDestroy() override { ++Destroys; }
    FString LowLevelGetNetworkNumber() override { return u"127.0.0.1"; }
    bool HasSocket() override { return bHasSocket; }

    bool bHasSocket = true;
    int32 Destroys = 0;
};

class UTestVNConnection : public UVNNetConnection
{
    NATIVE_CLASS(UTestVNConnection, UVNNetConnection, TestEngine, 0x8, Engine)

public:
    FString LowLevelGetRemoteAddress(bool bAppendPort) override
    {
        return bAppendPort ? FString(u"192.0.2.7:7000") : FString(u"192.0.2.7");
    }
    FString LowLevelDescribe() override { return u"test connection"; }
    void LowLevelSend(const uint8* Data, int32 Count) override { Packets.emplace_back(Data, Data + Count); }

    std::vector<std::vector<uint8>> Packets;
};

// A driver and an open connection to it with the control channel of ChannelClassName at index 0.
struct FTestVNLink
{
    explicit FTestVNLink(FVNNetworkNotify* Notify, const TCHAR* ChannelClassName = u"Engine.VNControlChannel")
    {
        AutoInitializeRegistrantsEngine();
        Driver = ConstructObject<UTestVNDriver>();
        Driver->Notify = Notify;
        Connection = ConstructObject<UTestVNConnection>();
        Connection->Driver = Driver;
        Connection->InitConnection(Driver, nullptr, {}, EVNConnectionState::Open, FURL(), VNMaxPacketSize, 0);
        Connection->InitOut();
        Connection->State = EVNConnectionState::Open;
        Driver->ServerConnection = Connection;
        Connection->InitChannelClass(VNControlChannelType, ChannelClassName);
        Connection->CreateChannel(VNControlChannelType, 0);
    }

    // Hands the bytes to the connection as one received packet.
    void Receive(const std::vector<uint8>& Bytes) const
    {
        Connection->ReceivedRawPacket(Bytes.data(), static_cast<int32>(Bytes.size()));
    }

    UTestVNDriver* Driver = nullptr;
    UTestVNConnection* Connection = nullptr;
};
