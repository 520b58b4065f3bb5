// AVantorSpawner: a spawn point that script runs. The AI factories that use it register with it, ask it for a
// slot (a place and a facing) when they consider it, wait for it when it defers spawning, and tell it what was
// spawned there; it tells them when it is disabled. AVantorSpawnerDestination: a place a factory's set hands to
// its AIs as a destination.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/Script/Events.h"
#include "Platform/World/GameFramework.h"

class USeqAct_AIFactory;

class AVantorSpawner : public AActor
{
    NATIVE_CLASS(AVantorSpawner, AActor, VantorGame, 0x0, Engine)

public:
    bool bSpawnEnabled = true;   // the spawner still spawns
    bool bDeferSpawn = false;    // a factory waits for WantsSpawnNow before it spawns here
    int32 PendingSpawnCount = 0; // spawns factories queued here; script takes them off
    FString OwnedTexts[2];

    SCRIPT_EVENT(RegisterFactory, void(USeqAct_AIFactory* Factory))
    SCRIPT_EVENT(UnRegisterFactory, void(USeqAct_AIFactory* Factory))
    SCRIPT_EVENT(GetSpawnSlot, bool(int32& InOutSlot, FVector& OutLocation, FRotator& OutRotation))
    SCRIPT_EVENT(WantsSpawnNow, bool(int32& OutSlot, FVector& OutLocation, FRotator& OutRotation))
    SCRIPT_EVENT(HandleSpawn, void(APawn* NewPawn, int32 Slot))
};

class AVantorSpawnerDestination : public AKeypoint
{
    NATIVE_CLASS(AVantorSpawnerDestination, AKeypoint, VantorGame, 0x0, Engine)
};
