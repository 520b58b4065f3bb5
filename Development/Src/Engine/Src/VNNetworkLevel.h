// The VN network level: the object the game engine keeps for the client's persistent VN connection. It asks
// the engine for a driver, connects it to the server its URL names, sends the opening NetInfo, ticks the
// driver, turns the connection's failures into localised texts for the player and performs the delayed
// reconnect. The control channel hands it the control messages through FVNNetworkNotify.
#pragma once

#include "LevelBase.h"

#include <cstdint>

class UVNChannel;
class UVNNetConnection;
class UVNNetDriver;
class FVNInBunch;

// What the VN stack reports to its network level.
class FVNNetworkNotify
{
public:
    virtual ~FVNNetworkNotify() = default;
    virtual int32 NotifyAcceptingConnection();
    virtual void NotifyAcceptedConnection(UVNNetConnection* Connection);
    virtual bool NotifyAcceptingChannel(UVNChannel* Channel);
    // A control message of MessageType; Bunch stands after the type. A handler reads exactly the parameters of
    // the types it handles.
    virtual void NotifyReceivedText(UVNNetConnection* Connection, uint16 MessageType, FVNInBunch& Bunch);
    virtual void NotifySetProgress(int32 MessageType, const FString& Title, const FString& Message);
};

// The progress-message kind of a failed connection.
constexpr uint8 PMT_ConnectionFailure = 4;

// The localised text of Key in section "Errors" of package "Engine".
FString LocalizeEngineError(const TCHAR* Key);

class UVNNetBaseLevel : public ULevelBase, public FVNNetworkNotify
{
    NATIVE_CLASS(UVNNetBaseLevel, ULevelBase, Engine, CLASS_Abstract | CLASS_Transient | CLASS_Intrinsic, Engine)

public:
    UVNNetBaseLevel();

    virtual bool Connecting(const FURL& ConnectURL);
    virtual bool Reconnect();
    virtual bool IsConnectionBroken();
    virtual void Tick(float DeltaTime);
    virtual UVNNetDriver* GetDriver();

    UVNNetDriver* Driver = nullptr;
    FString ConnectionError;

protected:
    void FinishDestroy() override;
};

class UVNNetworkLevel : public UVNNetBaseLevel
{
    NATIVE_CLASS(UVNNetworkLevel, UVNNetBaseLevel, Engine, CLASS_Transient | CLASS_Intrinsic, Engine)

public:
    bool Connecting(const FURL& ConnectURL) override;
    bool Reconnect() override;
    bool IsConnectionBroken() override;
    void Tick(float DeltaTime) override;
    UVNNetDriver* GetDriver() override { return Driver; }

    int32 NotifyAcceptingConnection() override { return 0; }
    void NotifyAcceptedConnection(UVNNetConnection* /*Connection*/) override {}
    // Only the control channel that this side opens exists; channels the server opens are refused.
    bool NotifyAcceptingChannel(UVNChannel* /*Channel*/) override { return false; }
    void NotifyReceivedText(UVNNetConnection* Connection, uint16 MessageType, FVNInBunch& Bunch) override;
    void NotifySetProgress(int32 MessageType, const FString& Title, const FString& Message) override;

protected:
    // Sends NetInfo on the driver's server connection, after every connect and reconnect.
    void SendNetInfo();
};
