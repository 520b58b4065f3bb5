// The client's side of the VN exchange: the network level that answers the server's control messages, and
// the control channel that knows every message's layout and skips what no handler read.
#pragma once

#include "Development/Src/Engine/Src/VNChannel.h"
#include "Development/Src/Engine/Src/VNNetworkLevel.h"

// The client's version, the build's engine version.
constexpr int32 VantorClientVersion = 11197;

class UVNNetworkLevelClient : public UVNNetworkLevel
{
    NATIVE_CLASS(UVNNetworkLevelClient, UVNNetworkLevel, VantorGame, CLASS_Transient | CLASS_Intrinsic, Engine)

public:
    void NotifyReceivedText(UVNNetConnection* Connection, uint16 MessageType, FVNInBunch& Bunch) override;
    // Logs a new connection's host and port; nothing calls it yet.
    virtual void LogNewConnection(UVNNetConnection* Connection);

private:
    // Upgrade: the error text for the player says which side is out of date.
    void CheckVersion(int32 RequiredVersion);
};

class UVNControlChannelClient : public UVNControlChannel
{
    NATIVE_CLASS(UVNControlChannelClient, UVNControlChannel, VantorGame, CLASS_Transient, Engine)

public:
    bool DiscardPacket(uint16 MessageType, FVNInBunch& Bunch) override;
};
