// AUVNGameBase and AUVNGame: the game's game-info classes. The match's game info holds the AI visibility
// checker and drives it once a frame, after its own tick; DifficultyLevel is the match's AI difficulty.
#pragma once

#include "Platform/World/GameFramework.h"

class UAIVisibilityManager;

class AUVNGameBase : public AUDKGame
{
    NATIVE_CLASS(AUVNGameBase, AUDKGame, VantorGame, CLASS_Config, Game)
};

class AUVNGame : public AUVNGameBase
{
    NATIVE_CLASS(AUVNGame, AUVNGameBase, VantorGame, CLASS_Config, Game)

public:
    uint8 DifficultyLevel = 0;
    // Made with the game info, so the tick always has one (see PostBeginPlay).
    UAIVisibilityManager* VisibilityManager = nullptr;

    void PostBeginPlay() override;
    // The engine's tick, then the checker's three steps: queue, trace, deliver.
    void Tick(float DeltaSeconds) override;
};
