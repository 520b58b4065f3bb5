// AInfo: an actor that holds game state and is never seen in the world.
#pragma once

#include "Actor.h"

class AInfo : public AActor
{
    NATIVE_CLASS(AInfo, AActor, Engine, CLASS_Abstract, Engine)
};
