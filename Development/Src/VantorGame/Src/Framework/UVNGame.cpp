/*
 * Loads packages by name and drives the AI visibility checks. PostBeginPlay sees to it that there
 * is a visibility manager and that the world info points to a game; Tick then runs the manager
 * after the base class's tick.
 */
#include "UVNGame.h"

#include "Development/Src/VantorGame/Src/AI/AIVisibilityManager.h"
#include "Platform/Core/PackageLoader.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

NATIVES(AUVNGame, NATIVE(LoadDynamicPackage))

bool AUVNGame::LoadDynamicPackage(const FString& PackagePath)
{
    const std::u16string_view Text = PackagePath.View();
    // Without a full stop, find gives npos and the whole text is kept: "Map01.Main" and "Map01"
    // both give "Map01".
    std::u16string PackageName(Text.substr(0, Text.find(u'.')));
    FPackageLoader& Loader = FPackageLoader::Get();
    if (Loader.UsesSeekFreeLoading())
    {
        PackageName += u"_SF";
        return Loader.LoadPackage(PackageName, LOAD_SeekFree);
    }
    return Loader.LoadPackage(PackageName, LOAD_None);
}

void AUVNGame::PostBeginPlay()
{
    AUVNGameBase::PostBeginPlay();
    if (!VisibilityManager)
    {
        VisibilityManager = ConstructObject<UAIVisibilityManager>(this);
    }
    // A game info that the world already has is kept.
    if (World && World->WorldInfo && !World->WorldInfo->Game)
    {
        World->WorldInfo->Game = this;
    }
}

void AUVNGame::Tick(float DeltaSeconds)
{
    AUVNGameBase::Tick(DeltaSeconds);
    if (VisibilityManager)
    {
        VisibilityManager->QueueVisibilityChecks();
        VisibilityManager->RunLineChecks();
        VisibilityManager->DeliverLineCheckResults();
    }
}
