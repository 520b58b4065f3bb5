// UVantorTypes: the script class that holds the game's shared script structures and enumerations. It has no
// objects of its own (it is abstract) and no members, so it constructs and destroys as a plain object.
#pragma once

#include "Platform/Core/Object/Object.h"

class UVantorTypes : public UObject
{
    NATIVE_CLASS(UVantorTypes, UObject, VantorGame, CLASS_Abstract, Engine)
};
static_assert(sizeof(UVantorTypes) == sizeof(UObject));
