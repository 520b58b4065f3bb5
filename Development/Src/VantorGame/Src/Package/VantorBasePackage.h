// The base package VantorBase: its registrant (the game-info class, the data sets and the skill notifies; no
// natives) and its one name constant.
#pragma once

#include "Platform/Core/Name.h"

// Raised and handled by script on the data sets only; kept for the life of the program.
extern FName VANTORBASE_InsertData;

// Registers the package's 32 classes in their fixed order. Lookup is the engine's registrant argument and is not
// used. Calling it again finds every class already registered.
void AutoInitializeRegistrantsVantorBase(int32& Lookup);

// Makes the package's name in find-or-add mode, so a second call yields the same name.
void AutoGenerateNamesVantorBase();
