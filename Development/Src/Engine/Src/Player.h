// UPlayer: the engine's base of everything that plays through a connection or a viewport. Its class defaults
// hold the configured net speeds that a new connection starts from.
#pragma once

#include "Platform/Core/Exec.h"
#include "Platform/Core/Object/Object.h"

class UPlayer : public UObject, public FExec
{
    NATIVE_CLASS(UPlayer, UObject, Engine, CLASS_Config, Engine)

public:
    UPlayer();

    // The player's own commands; none so far.
    bool Exec(std::u16string_view Command) override;

    // Bytes per second.
    int32 CurrentNetSpeed = 0;
    int32 ConfiguredInternetSpeed = 0;
    int32 ConfiguredLanSpeed = 0;
};
