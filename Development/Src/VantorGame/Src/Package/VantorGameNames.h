// The package-wide name constants of VantorGame, kept for the life of the program.
// Each is made once at start-up by AutoGenerateNamesVantorGame in find-or-add mode, so a name that the engine
// already knows ("Tick") is the engine's own.
#pragma once

#include "Platform/Core/Name.h"

#define VANTORGAME_NAME(Text) extern FName VANTORGAME_##Text;
#include "VantorGameNames.inl"
#undef VANTORGAME_NAME

// Number of names the VantorGame package makes (its own, not VantorBase's).
constexpr int32 NumVantorGameNames = 243;

// Makes VantorBase's names, then VantorGame's.
void AutoGenerateNamesVantorGame();
