// UUVNMapInfo: the game's map settings. Its visibility factor scales the AI's sight radius and its aim error.
#pragma once

#include "Platform/World/GameFramework.h"

class UWorld;

class UUVNMapInfo : public UUDKMapInfo
{
    NATIVE_CLASS(UUVNMapInfo, UUDKMapInfo, VantorGame, CLASS_Config, MapInfo)

public:
    float MapVisibilityScale = 1.0f;

    // The factor of the world's map info; 1 without a game map info.
    static float VisibilityScaleOf(const UWorld* World);
};
