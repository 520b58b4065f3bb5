// AUVNGameBase and AUVNGame: the game's game-info classes. The base answers the AI factories' questions (an
// AI's profile, a monster row's pawn class); the game loads packages on demand, drives the AI visibility
// checks each frame and hears of the factories' deaths and disabled spawn points.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/Script/Events.h"
#include "Platform/World/GameFramework.h"

class APawn;
class UAIVisibilityManager;

// An AI's profile as the game gives it to a new AI: six texts, handed to the AI's Initialize unchanged.
struct FAIFactoryAIInfo
{
    FString Texts[6];
};

class AUVNGameBase : public AUDKGame
{
    NATIVE_CLASS(AUVNGameBase, AUDKGame, VantorGame, CLASS_Config, Game)

public:
    // Declared so that destruction frees the texts before the list.
    TArray<FString> OwnedTextList;
    FString OwnedTexts[4];

    SCRIPT_EVENT(GetAIInfo, FAIFactoryAIInfo(const FString& AIName, const FString& Extra))
    SCRIPT_EVENT(GetNPCPawnClassInMonsterTable, void(int32 MonsterIndex, UClass*& OutPawnClass))
};

class AUVNGame : public AUVNGameBase
{
    NATIVE_CLASS(AUVNGame, AUVNGameBase, VantorGame, CLASS_Config, Game)

public:
    uint8 DifficultyLevel = 0; // the match's AI difficulty
    // Made with the game info (its defaults), so the tick always has one; script may replace it.
    UAIVisibilityManager* VisibilityManager = nullptr;

    void PostBeginPlay() override;

    // Loads the package named by the text before its first full stop (the cooked edition under seek-free
    // loading); true when a package was loaded.
    bool LoadDynamicPackage(const FString& PackagePath);
    // The engine's tick, then the checker's three steps: queue, trace, deliver.
    void Tick(float DeltaSeconds) override;

    SCRIPT_EVENT(SpawnFromAIFactoryHasDied, void(APawn* DeadPawn, UObject* Factory))
    SCRIPT_EVENT(AIFactoryDisabled, void(UObject* Factory, int32 NumNotSpawned))
};
