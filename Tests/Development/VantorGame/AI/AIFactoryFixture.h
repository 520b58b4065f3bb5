// A level for the AI factory: flat ground with spawn points, a root sequence, and a factory whose outputs are
// each linked to a recorder that notes, in order, which output fired on which step; and a controller class of
// no game AI whose script takes its team and its pawn.
#pragma once

#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Spawning/SeqAct_AIFactory.h"
#include "Development/Src/VantorGame/Src/Spawning/VantorSpawner.h"
#include "Platform/World/World.h"

#include <vector>

// Records each activation as (step, output index) into the list it is given.
class USeqAct_OutputRecorder : public USequenceAction
{
    NATIVE_CLASS(USeqAct_OutputRecorder, USequenceAction, VantorGame, 0x0, Engine)

public:
    USeqAct_OutputRecorder() { InputLinks = {{u"In"}}; }
    std::vector<std::pair<int32, int32>>* Record = nullptr;
    const int32* Step = nullptr;
    int32 OutputIndex = 0;
    void Activated() override { Record->emplace_back(*Step, OutputIndex); }
};

// A controller of no AI class of the game, whose script takes the team and the pawn itself.
class UScriptedController : public AAIController
{
    NATIVE_CLASS(UScriptedController, AAIController, VantorGame, 0x0, AI)

public:
    std::vector<int32> Teams;
    std::vector<std::pair<APawn*, bool>> Possessions;
    void SetTeam(int32 TeamIndex) { Teams.push_back(TeamIndex); }
    void OnPossess(APawn* NewPawn, bool bVehicleTransition);
};

struct FFactoryLevel
{
    UWorld* World = nullptr;
    AUVNGame* Game = nullptr;
    USequence* Sequence = nullptr;
    USeqAct_AIFactory* Factory = nullptr;
    std::vector<AActor*> Points;
    std::vector<std::pair<int32, int32>> Fired; // (step, output)
    int32 StepNumber = 0;

    // NumPoints path nodes in a row along X, 200 units apart, and one set of the given total and limit.
    explicit FFactoryLevel(int32 NumPoints = 4, int32 SpawnTotal = 1, int32 MaxAlive = 1);

    // Links every output the factory has now to a recorder.
    void RecordOutputs();
    // One frame: the world, then the sequence.
    void Step(float DeltaTime = 0.1f);
    // Fires an input of the factory and steps once.
    void Fire(int32 InputIndex);
    std::vector<int32> OutputsOfStep(int32 StepIndex) const;
    int32 CountFired(int32 OutputIndex) const;
    // The pawns of the level that the factory spawned and that are alive.
    std::vector<APawn*> LivePawns() const;
    void Kill(APawn* Pawn) const;
};
