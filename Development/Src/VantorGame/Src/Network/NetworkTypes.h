// UNetworkTypes: the script class that holds the lobby links' script structures and enumerations. It has no
// objects of its own (it is abstract) and no members, so it constructs and destroys as a plain object.
#pragma once

#include "Platform/Core/Object/Object.h"

class UNetworkTypes : public UObject
{
    NATIVE_CLASS(UNetworkTypes, UObject, VantorGame, CLASS_Abstract, Engine)
};
static_assert(sizeof(UNetworkTypes) == sizeof(UObject));
