// AVantorAI: the game's AI controller, the base of bots, NPCs and mobs. Here only what the pawn code reads of
// it: its movement speed factor, its route cache (the engine controller's) and its AI log, which writes only
// while the world has AI logging on.
#pragma once

#include "Platform/Core/Log.h"
#include "Platform/World/GameFramework.h"
#include "Platform/World/World.h"

class AUVNPawn;

class AVantorAI : public AGameAIController
{
    NATIVE_CLASS(AVantorAI, AGameAIController, VantorGame, 0x4, AI)

public:
    float MovementSpeedFactor = 1.0f; // scales the pawn's speed while the AI drives it
    AUVNPawn* MyUVNPawn = nullptr;

    void Possess(APawn* NewPawn) override;
    void UnPossess() override;

    // Writes a line to the AI log while AI logging is on.
    template <typename... ArgTypes>
    void AILog(FName Category, const char* Format, const ArgTypes&... Args) const
    {
        if (World && World->bAILogging)
        {
            VLog(Category, Format, Args...);
        }
    }
};
