/*
 * Writes a console text to the log and looks up a map's AI visibility factor.
 */
#include "UVNCheatManager.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

NATIVES(UUVNCheatManager, NATIVE(ForceLog, FName()))

void UUVNCheatManager::ForceLog(const FString& Text, FName Category)
{
    // The text is an argument, not the format, so percent signs in it print unchanged.
    VLog(Category, "%s", Text);
}

float UUVNMapInfo::VisibilityScaleOf(const UWorld* World)
{
    const UUVNMapInfo* Info = World && World->WorldInfo ? Cast<UUVNMapInfo>(World->WorldInfo->MapInfo) : nullptr;
    return Info ? Info->MapVisibilityScale : 1.0f;
}
