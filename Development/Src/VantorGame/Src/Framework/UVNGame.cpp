#include "UVNGame.h"

#include "Development/Src/VantorGame/Src/AI/AIVisibilityManager.h"
#include "Platform/World/World.h"

void AUVNGame::PostBeginPlay()
{
    AUVNGameBase::PostBeginPlay();
    if (!VisibilityManager)
    {
        VisibilityManager = ConstructObject<UAIVisibilityManager>(this);
    }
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
