// The game's AI commands. Their behaviour is script's, over the framework's command stack; the native side is
// their registration and the members they own.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/World/GameAIController.h"

class AVantorAI;

class UAICommand : public UGameAICommand
{
    NATIVE_CLASS(UAICommand, UGameAICommand, VantorGame, 0x0, Engine, AVantorAI)
};

class UAICmd_MoveToGoal_Mesh : public UAICommand
{
    NATIVE_CLASS(UAICmd_MoveToGoal_Mesh, UAICommand, VantorGame, 0x0, Engine, AVantorAI)
};

class UAICmd_MoveToMesh : public UAICommand
{
    NATIVE_CLASS(UAICmd_MoveToMesh, UAICommand, VantorGame, 0x0, Engine, AVantorAI)

public:
    TArray<FVector> MovePoints; // script's
};
