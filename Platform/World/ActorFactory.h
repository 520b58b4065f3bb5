// UActorFactory: how the editor places an actor of a class: a creation check that tells why it cannot, the
// default actor that its class stands for, and the creation itself at a location.
#pragma once

#include "Actor.h"

#include "Platform/Core/Containers/String.h"

class UActorFactory : public UObject
{
    NATIVE_CLASS(UActorFactory, UObject, Engine, CLASS_Abstract, Engine)

public:
    UClass* NewActorClass = nullptr;

    // Spawns the default actor's class at the location and rotation (the class default's rotation when none
    // is given); none when it cannot be placed there. FactoryData is what the editor dropped, if anything.
    virtual AActor* CreateActor(UWorld* World, const FVector* Location, const FRotator* Rotation, UObject* FactoryData);
    // Whether an actor can be made; otherwise OutErrorMsg says why.
    virtual bool CanCreateActor(FString& /*OutErrorMsg*/, bool /*bFromAssetOnly*/) { return NewActorClass != nullptr; }
    // The default object of the class the factory makes.
    virtual AActor* GetDefaultActor();
};
