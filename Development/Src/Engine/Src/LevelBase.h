// ULevelBase: the engine's base of a level, which holds the URL it was made for.
#pragma once

#include "URL.h"

#include "Platform/Core/Object/Object.h"

class ULevelBase : public UObject
{
    NATIVE_CLASS(ULevelBase, UObject, Engine, CLASS_Abstract, Engine)

public:
    FURL URL;
};
