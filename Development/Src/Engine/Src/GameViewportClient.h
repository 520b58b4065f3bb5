// UGameViewportClient: the engine's game viewport, whose script shows messages to the player.
#pragma once

#include "Platform/Core/Object/Object.h"
#include "Platform/Script/Events.h"

class UGameViewportClient : public UObject
{
    NATIVE_CLASS(UGameViewportClient, UObject, Engine, CLASS_Config, Engine)

public:
    // A progress message of the VN connection: kind, message, title, and a flag that is always false. The
    // message comes before the title.
    SCRIPT_EVENT(SetProgressMessageVN, void(uint8 MessageType, const FString& Message, const FString& Title,
                                            bool bIgnoreFutureNetworkMessages))
};

class UUDKGameViewportClient : public UGameViewportClient
{
    NATIVE_CLASS(UUDKGameViewportClient, UGameViewportClient, UDKBase, CLASS_Config, Engine)
};
