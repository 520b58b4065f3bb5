// The game engine object: the engine that runs the game program, as client or dedicated server.
#pragma once

#include "Platform/Core/Engine.h"

struct FURL;
class UAudioDevice;
class UGameViewportClient;

class UGameEngine : public UEngine
{
    NATIVE_CLASS(UGameEngine, UEngine, Engine, CLASS_Config, Engine)

public:
    void Init() override;
    void Tick(float DeltaTime) override;
    void PreExit() override;
    // The VN driver's console commands, then the engine's.
    bool Exec(std::u16string_view Command) override;

    // Frames ticked since Init.
    int64 GetFrameCount() const { return FrameCount; }

    // The persistent VN connection (see GameEngineVN.cpp).
    UVNNetDriver* CreateVNServerNetDriver() override;
    UVNNetBaseLevel* CreateVNNetworkLevel() override;
    void SetProgressVN(uint8 MessageType, const FString& Title, const FString& Message) override;
    virtual void CancelVNNetworkLevel();
    // Script's native; it has no effect on the wire.
    void VNNet_SendUserID(const FString& UserID);

    UGameViewportClient* GameViewport = nullptr;
    // A client's audio device; none on a dedicated server.
    UAudioDevice* AudioDevice = nullptr;
    // The VN network level: none on a dedicated server, before the first browse and once dropped.
    UVNNetBaseLevel* VNLevel = nullptr;

private:
    // Loads the classes the configuration names: the network-sessions object's.
    void InitializeObjectReferences();
    // Makes the network-sessions object and raises its Init.
    void InitNetSessions();
    // Creates and connects the VN level once, after the first browse, on a client.
    void InitVNNetworkLevel(const FURL& StartURL);
    // Ticks the level and answers its error: a reconnect, or giving the connection up.
    void TickVNNetworkLevel(float DeltaTime);
    // Drops the level; the level and its driver are finished at once, which closes the socket.
    void DropVNNetworkLevel();

    int64 FrameCount = 0;
};
