#include "World.h"

#include <cmath>

AActor* UWorld::SpawnActor(UClass* ActorClass, const FVector& Location, const FRotator& Rotation)
{
    if (!ActorClass || !ActorClass->IsChildOf(AActor::StaticClass()))
    {
        return nullptr;
    }
    AActor* Actor = static_cast<AActor*>(StaticConstructObject(ActorClass, this));
    if (!Actor)
    {
        return nullptr;
    }
    Actor->World = this;
    Actor->Location = Location;
    Actor->Rotation = Rotation;
    Actors.push_back(Actor);
    return Actor;
}

void UWorld::Tick(float DeltaTime)
{
    DeltaSeconds = std::isfinite(DeltaTime) && DeltaTime > 0.0f ? DeltaTime : 0.0f;
    TimeSeconds += DeltaSeconds;
    ++FrameNumber;
    // By index: an actor spawned during the tick is ticked from the next frame on.
    const std::size_t Count = Actors.size();
    for (std::size_t Idx = 0; Idx < Count; ++Idx)
    {
        AActor* Actor = Actors[Idx];
        if (Actor && !Actor->bDeleteMe)
        {
            Actor->Tick(DeltaSeconds);
        }
    }
}
