// UWorld: the actors of one level, its clock, its geometry and its navigation polygons. The stand-in's
// world runs in one frame loop: Tick advances the clock and ticks every live actor in spawn order.
#pragma once

#include "Actor.h"

#include <vector>

class UWorld : public UObject
{
    NATIVE_CLASS(UWorld, UObject, Engine, 0x0, Engine)

public:
    float TimeSeconds = 0.0f;
    float DeltaSeconds = 0.0f;
    int32 FrameNumber = 0;
    bool bBegunPlay = true;
    std::vector<AActor*> Actors; // spawn order; destroyed actors stay until the world is freed

    // Spawns an actor of Class (or a subclass) at a location and rotation; null for an abstract class.
    AActor* SpawnActor(UClass* ActorClass, const FVector& Location, const FRotator& Rotation = {});
    template <typename T>
    T* Spawn(const FVector& Location, const FRotator& Rotation = {}, UClass* ActorClass = nullptr)
    {
        return Cast<T>(SpawnActor(ActorClass ? ActorClass : T::StaticClass(), Location, Rotation));
    }
    // Advances the clock by DeltaSeconds (a negative or non-finite time counts as 0) and ticks every actor.
    void Tick(float DeltaTime);
};
