// The game engine object: the engine that runs the game program, as client or dedicated server.
#pragma once

#include "Platform/Core/Engine.h"

class UGameEngine : public UEngine
{
    NATIVE_CLASS(UGameEngine, UEngine, Engine, 0x4, Engine)

public:
    void Init() override;
    void Tick(float DeltaTime) override;
    void PreExit() override;

    // Frames ticked since Init.
    int64 GetFrameCount() const { return FrameCount; }

private:
    int64 FrameCount = 0;
};
