#include "UVNActorFactoryVantorAI.h"

#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
#include "Platform/Core/Log.h"
#include "Platform/World/Controller.h"
#include "Platform/World/GameFramework.h"
#include "Platform/World/Pawn.h"
#include "Platform/World/World.h"

namespace
{
const char* const NoAssetAssigned = "Error_CouldNotCreateActor_NoAssetAssigned";
} // namespace

bool UUVNActorFactoryVantorAI::CanCreateActor(FString& OutErrorMsg, bool bFromAssetOnly)
{
    if (!bFromAssetOnly || NewActorClass)
    {
        return true;
    }
    const FString Message = FString::FromUtf8(NoAssetAssigned);
    if (OutErrorMsg != Message)
    {
        OutErrorMsg = Message;
    }
    return false;
}

AActor* UUVNActorFactoryVantorAI::GetDefaultActor()
{
    AUVNGameBase* Game =
        PlacingWorld && PlacingWorld->WorldInfo ? Cast<AUVNGameBase>(PlacingWorld->WorldInfo->Game) : nullptr;
    if (PawnIndex >= 0 && Game)
    {
        UClass* RowClass = nullptr;
        Game->eventGetNPCPawnClassInMonsterTable(PawnIndex, RowClass);
        NewActorClass = RowClass;
    }
    return UActorFactory::GetDefaultActor();
}

AActor* UUVNActorFactoryVantorAI::CreateActor(UWorld* World, const FVector* Location, const FRotator* Rotation,
                                              UObject* FactoryData)
{
    if (!World || !Location ||
        World->EncroachingWorldGeometry(*Location, {PlacementRadius, PlacementRadius, PlacementHalfHeight}))
    {
        return nullptr;
    }
    PlacingWorld = World;
    APawn* NewPawn = Cast<APawn>(UActorFactory::CreateActor(World, Location, Rotation, FactoryData));
    PlacingWorld = nullptr;
    if (!NewPawn)
    {
        VLog(NAME_Log, "Cannot spawn pawn. PawnIndex : %d    PawnClass : %s", PawnIndex,
             NewActorClass ? NewActorClass->GetName() : FString(u"None"));
        return nullptr;
    }
    if (!ControllerClass)
    {
        return NewPawn;
    }
    const AActor* ControllerDefaults = Cast<AActor>(ControllerClass->GetDefaultObject());
    const FRotator ControllerRotation =
        Rotation ? *Rotation : (ControllerDefaults ? ControllerDefaults->Rotation : FRotator());
    AController* NewController = Cast<AController>(World->SpawnActor(ControllerClass, *Location, ControllerRotation));
    if (!NewController)
    {
        return NewPawn;
    }
    NewController->eventSetTeam(TeamIndex);
    NewController->RaisePossess(NewPawn, false);
    if (NewController->PlayerReplicationInfo && !PlayerName.EqualsIgnoreCase(u""))
    {
        NewController->PlayerReplicationInfo->PlayerName = PlayerName;
    }
    return NewPawn;
}
