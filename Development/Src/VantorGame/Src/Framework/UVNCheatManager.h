// UUVNCheatManager: the game's console cheats; natively only a line written to the log in a chosen category.
// UUVNMapInfo: a level's map information, script's records only.
#pragma once

#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/World/GameFramework.h"

class UUVNCheatManager : public UGameCheatManager
{
    NATIVE_CLASS(UUVNCheatManager, UGameCheatManager, VantorGame, CLASS_Config, Game, AUVNPlayerController)

public:
    // Writes the text as one line under the category (the log's suppression applies).
    void ForceLog(const FString& Text, FName Category);
};

// One record of the map information: a text and the script's list that goes with it.
struct FMapInfoRecord
{
    FString Text;
    TArray<int32> Values;
};

class UWorld;

class UUVNMapInfo : public UUDKMapInfo
{
    NATIVE_CLASS(UUVNMapInfo, UUDKMapInfo, VantorGame, CLASS_Config, MapInfo)

public:
    TArray<FMapInfoRecord> Records;
    float MapVisibilityScale = 1.0f; // scales the AI's sight radius; its aim error depends on it

    // The factor of the world's map info; 1 without a game map info.
    static float VisibilityScaleOf(const UWorld* World);
};
