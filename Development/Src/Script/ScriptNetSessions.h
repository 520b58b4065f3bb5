// UScriptNetSessions: script's network-sessions class, the one the engine configuration names. Its InitGame
// makes the networks of the program's role and starts that role's flow: the client's (lobby, room, match) or
// the dedicated server's (agent, room, match, result). Its Tick drives the flow every frame.
#pragma once

#include "Development/Src/VantorGame/Src/Network/UVNNetSessions.h"

class UScriptNetSessions : public UUVNNetSessions
{
    NATIVE_CLASS(UScriptNetSessions, UUVNNetSessions, VantorScript, CLASS_Transient, Engine, UEngine)

public:
    UScriptNetSessions();

    void Init();
    void InitGame(const FURL& URL);
    // Script's Tick event; the native Tick raises it.
    void OnTick(float DeltaSeconds);
};
