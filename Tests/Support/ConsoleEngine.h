// The engine of tests that drive a flow without the game engine: the engine class itself is abstract.
#pragma once

#include "Platform/Core/Engine.h"

// An engine that only answers console commands.
class UConsoleTestEngine : public UEngine
{
    NATIVE_CLASS(UConsoleTestEngine, UEngine, TestScript, 0x0, Engine)
};
