/*
 * Spawns an actor of the factory's class at a given location, with the class default object
 * supplying the class and, when no rotation is passed, the rotation.
 */
#include "ActorFactory.h"

#include "World.h"

AActor* UActorFactory::CreateActor(UWorld* World, const FVector* Location, const FRotator* Rotation,
                                   UObject* /*FactoryData*/)
{
    AActor* Default = GetDefaultActor();
    if (!World || !Location || !Default)
    {
        return nullptr;
    }
    return World->SpawnActor(Default->GetClass(), *Location, Rotation ? *Rotation : Default->Rotation);
}

AActor* UActorFactory::GetDefaultActor()
{
    return NewActorClass ? Cast<AActor>(NewActorClass->GetDefaultObject()) : nullptr;
}
