// UVNNetSessions: the network-sessions object that owns the game's connections to the makers' servers other
// than the VN connection. The game engine makes one during its initialisation (the class the configuration
// names), raises Init and, after the first browse, InitGame; it ticks the object every frame and calls its
// exit hook at engine exit. The game's subclass makes the links and the chat.
#pragma once

#include "Platform/Core/Engine.h"
#include "Platform/Script/Events.h"

struct FURL;

class UVNNetSessions : public UObject
{
    NATIVE_CLASS(UVNNetSessions, UObject, Engine, CLASS_Transient, Engine, UEngine)

public:
    // The exit hook; nothing here.
    virtual void PreExit() {}
    // Raises script's Tick unless the object's state masks it.
    virtual void Tick(float DeltaSeconds);
    // True for a command that begins with the word "VNNetSessions"; nothing else happens.
    virtual bool Exec(const FString& Command);

    SCRIPT_EVENT(Init, void())
    SCRIPT_EVENT(InitGame, void(const FURL& URL))
    SCRIPT_EVENT(Tick, void(float DeltaSeconds))
};
