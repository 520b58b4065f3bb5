#include "UVNCheatManager.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

NATIVES(UUVNCheatManager, NATIVE(ForceLog, FName()))

void UUVNCheatManager::ForceLog(const FString& Text, FName Category)
{
    VLog(Category, "%s", Text);
}
