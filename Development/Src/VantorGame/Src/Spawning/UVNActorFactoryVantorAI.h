// UUVNActorFactoryVantorAI: the editor's factory that places an AI pawn together with its controller. The pawn
// class may come from a row of the game's monster table.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/World/ActorFactory.h"

class UUVNActorFactoryVantorAI : public UActorFactory
{
    NATIVE_CLASS(UUVNActorFactoryVantorAI, UActorFactory, VantorGame, CLASS_Config, Editor)

public:
    // The box a pawn needs at the chosen location (half-size, units).
    static constexpr float PlacementRadius = 36.0f;
    static constexpr float PlacementHalfHeight = 78.0f;

    UClass* ControllerClass = nullptr; // none places the pawn alone
    int32 PawnIndex = -1;              // a monster-table row; negative keeps NewActorClass
    FString PlayerName;
    int32 TeamIndex = 0;
    TArray<UObject*> OwnedList;

    AActor* CreateActor(UWorld* World, const FVector* Location, const FRotator* Rotation,
                        UObject* FactoryData) override;
    bool CanCreateActor(FString& OutErrorMsg, bool bFromAssetOnly) override;
    AActor* GetDefaultActor() override;

private:
    UWorld* PlacingWorld = nullptr; // the world of the creation under way, whose game answers the row lookup
};
