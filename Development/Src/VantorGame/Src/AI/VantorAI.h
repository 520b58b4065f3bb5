// AVantorAI: the game's AI controller, the base of bots, NPCs and mobs. Here only what the pawn code reads of
// it: its movement speed factor, its route cache (the engine controller's) and its AI log, which writes only
// while the world has AI logging on.
#pragma once

#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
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

    // Set up by an AI factory: the factory that spawned the AI, and the events through which it configures it.
    UObject* MyAIFactory = nullptr;
    SCRIPT_EVENT(SetTeam, void(int32 TeamIndex))
    SCRIPT_EVENT(Initialize, void(const FAIFactoryAIInfo& Info))
    SCRIPT_EVENT(SetSquadName, void(FName SquadName, bool bFlag))
    SCRIPT_EVENT(SetCombatMood, void(uint8 Mood, APawn* MoodTarget))
    SCRIPT_EVENT(SetPerceptionMood, void(uint8 Mood, float Duration))
    SCRIPT_EVENT(SpawnerSetTether, void(AActor* TetherActor, bool bFlag))
    SCRIPT_EVENT(AutoAcquireEnemy, void())
    SCRIPT_EVENT(AutoNotifyEnemy, void())
    // Moves the AI's pawn to a location (a clamped platform's recovery point, a factory's spawn point).
    SCRIPT_EVENT(TeleportToLocation, void(FVector NewLocation, FRotator NewRotation, bool bFlagA, bool bFlagB))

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
