// AGameInfo: the rules of a match, read from the game's configuration. ASimpleGame is the plain game-info class
// that game-specific rules start from.
#pragma once

#include "Info.h"

#include "Platform/Script/Events.h"

class AGameInfo : public AInfo
{
    NATIVE_CLASS(AGameInfo, AInfo, Engine, CLASS_Config, Game)

public:
    // The persistent VN connection to the makers' server was lost.
    SCRIPT_EVENT(NotifyPendingConnectionLostVN, void())
    bool bTeamGame = false; // whether the match has teams; read from the class default
};

class ASimpleGame : public AGameInfo
{
    NATIVE_CLASS(ASimpleGame, AGameInfo, Engine, CLASS_Config, Game)
};
