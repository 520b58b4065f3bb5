// The registrant of the game package: every class of VantorGame with its native lookup table.
#pragma once

#include "Platform/Core/CoreTypes.h"

// Registers VantorBase, then the classes of VantorGame in their fixed order. Lookup is the engine's registrant
// argument, handed on unchanged. Calling it again finds every class and table already registered.
void AutoInitializeRegistrantsVantorGame(int32& Lookup);
