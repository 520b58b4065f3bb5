// AActor: the base of every object placed in a world. For now only its class declaration; the world that
// spawns, ticks and traces actors fills it in.
#pragma once

#include "Platform/Core/Object/Object.h"

class AActor : public UObject
{
    NATIVE_CLASS(AActor, UObject, Engine, CLASS_Abstract, Engine)
};
