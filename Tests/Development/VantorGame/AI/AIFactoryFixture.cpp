/*
 * Builds a small world around one AI factory and drives it a frame at a time. The constructor
 * registers the classes, makes the world and its points, feeds the points into the factory's first
 * variable link and has RecordOutputs attach the recorders. Fire and Step then advance the step
 * number, the world and the sequence, while the recorders append to Fired for the query methods to
 * read back. The recorders hold pointers into the level, so it must stay at its address while the
 * sequence runs.
 */
#include "AIFactoryFixture.h"

#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"

void UScriptedController::OnPossess(APawn* NewPawn, bool bVehicleTransition)
{
    Possessions.emplace_back(NewPawn, bVehicleTransition);
    // The handler answers for Possess, so it has to pass the call on itself or the pawn would be
    // left without its controller.
    Possess(NewPawn);
}

SCRIPT_HANDLERS(UScriptedController, HANDLE(SetTeam), HANDLE_AS(Possess, OnPossess))

FFactoryLevel::FFactoryLevel(int32 NumPoints, int32 SpawnTotal, int32 MaxAlive)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    World = ConstructObject<UWorld>();
    World->AddBox({0, 0, -50}, {4000, 4000, 50});
    Game = World->Spawn<AUVNGame>({});
    World->WorldInfo->Game = Game;
    for (int32 Idx = 0; Idx < NumPoints; ++Idx)
    {
        Points.push_back(World->Spawn<APathNode>({200.0f * static_cast<float>(Idx), 0, 44}));
    }
    Sequence = ConstructObject<USequence>();
    Sequence->World = World;
    Factory = ConstructObject<USeqAct_AIFactory>();
    Sequence->AddSequenceObject(Factory);
    Factory->SpawnInfo.Add({FName("VantorAI"), FName("UVNPawn"), 1, false});
    FAIFactorySpawnSet Set;
    Set.SpawnTotal = SpawnTotal;
    Set.MaxAlive = MaxAlive;
    Factory->SpawnSets.Add(Set);
    Factory->bNoPointShuffle = 1;
    // Must follow the set's insertion, since the links are built from the sets: a total of 3 gives
    // 7 fixed outputs and 3 more.
    Factory->UpdateDynamicLinks();
    for (AActor* Point : Points)
    {
        USeqVar_Object* Variable = ConstructObject<USeqVar_Object>();
        Variable->ObjValue = Point;
        Factory->VariableLinks[0].LinkedVariables.push_back(Variable);
    }
    RecordOutputs();
}

void FFactoryLevel::RecordOutputs()
{
    for (std::size_t Idx = 0; Idx < Factory->OutputLinks.size(); ++Idx)
    {
        USeqAct_OutputRecorder* Recorder = ConstructObject<USeqAct_OutputRecorder>();
        Recorder->Record = &Fired;
        Recorder->Step = &StepNumber;
        Recorder->OutputIndex = static_cast<int32>(Idx);
        // Replaces the links instead of appending, so calling this again after the outputs change
        // records no activation twice.
        Factory->OutputLinks[Idx].Links = {{Recorder, 0}};
    }
}

void FFactoryLevel::Step(float DeltaTime)
{
    // Counted first, so everything fired during this step carries the new number; the first Fire
    // is step 1.
    ++StepNumber;
    World->Tick(DeltaTime);
    Sequence->Step(DeltaTime);
}

void FFactoryLevel::Fire(int32 InputIndex)
{
    Sequence->ActivateOp(Factory, InputIndex);
    Step();
}

std::vector<int32> FFactoryLevel::OutputsOfStep(int32 StepIndex) const
{
    std::vector<int32> Outputs;
    for (const auto& [StepFired, Output] : Fired)
    {
        if (StepFired == StepIndex)
        {
            Outputs.push_back(Output);
        }
    }
    return Outputs;
}

int32 FFactoryLevel::CountFired(int32 OutputIndex) const
{
    int32 Count = 0;
    for (const auto& Entry : Fired)
    {
        Count += Entry.second == OutputIndex ? 1 : 0;
    }
    return Count;
}

std::vector<APawn*> FFactoryLevel::LivePawns() const
{
    std::vector<APawn*> Pawns;
    for (AActor* Actor : World->Actors)
    {
        if (AUVNPawn* Pawn = Cast<AUVNPawn>(Actor); Pawn && !Pawn->bDeleteMe && !Pawn->bPlayedDeath)
        {
            Pawns.push_back(Pawn);
        }
    }
    return Pawns;
}

void FFactoryLevel::Kill(APawn* Pawn) const
{
    Pawn->Health = 0;
    Pawn->Destroy();
}
