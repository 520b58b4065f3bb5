// AVantorBaseInfo: the base package's game-info class. It adds nothing to the engine's plain game-info class;
// script builds the game's rules on it.
#pragma once

#include "Platform/World/GameInfo.h"

class AVantorBaseInfo : public ASimpleGame
{
    NATIVE_CLASS(AVantorBaseInfo, ASimpleGame, VantorBase, CLASS_Config, Game)
};
static_assert(sizeof(AVantorBaseInfo) == sizeof(ASimpleGame));
