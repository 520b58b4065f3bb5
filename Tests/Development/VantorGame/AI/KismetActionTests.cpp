// The special-action wait and the editor's AI actor factory.
#include "AIFactoryFixture.h"

#include "Development/Src/VantorGame/Src/AI/SeqAct_SpecialAction.h"
#include "Development/Src/VantorGame/Src/Spawning/UVNActorFactoryVantorAI.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
class UTeamRecordingAI : public AVantorAI
{
    NATIVE_CLASS(UTeamRecordingAI, AVantorAI, VantorGame, 0x0, AI)

public:
    // Keeps every call rather than the last value, so a team set twice would show as two entries.
    std::vector<int32> Teams;
    void SetTeam(int32 TeamIndex)
    {
        Teams.push_back(TeamIndex);
        // Each call replaces the PlayerReplicationInfo with a new one named Keep. A name given
        // before the team would be lost, so this handler also shows whether the factory sets the
        // name afterwards.
        PlayerReplicationInfo = World->Spawn<APlayerReplicationInfo>({});
        PlayerReplicationInfo->PlayerName = u"Keep";
    }
};

class UMonsterTableGame : public AUVNGame
{
    NATIVE_CLASS(UMonsterTableGame, AUVNGame, VantorGame, CLASS_Config, Game)

public:
    std::vector<int32> Asked;
    // Hands back the same class for any index. The recorded index is what tells the test that the
    // right row was asked for.
    void GetNPCPawnClassInMonsterTable(int32 MonsterIndex, UClass*& OutPawnClass)
    {
        Asked.push_back(MonsterIndex);
        OutPawnClass = AUVNPawn::StaticClass();
    }
};
} // namespace

// SetTeam is not declared as an override above, so this table is what ties the name to the method
// for calls made by name.
SCRIPT_HANDLERS(UTeamRecordingAI, HANDLE(SetTeam))
SCRIPT_HANDLERS(UMonsterTableGame, HANDLE(GetNPCPawnClassInMonsterTable))

TEST(SpecialActionWait, WaitsForTheStartThenFiresStartedOnceAndFinishedWhenNoTargetPerformsIt)
{
    FFactoryLevel Level(0);
    UClass* Dodge = USeqAct_SpecialAction::StaticClass(); // any class stands for the action's class
    AUVNPawn* Pawn = Level.World->Spawn<AUVNPawn>({0, 0, 100});
    // SpecialActionIndex picks from this list: 2 means the awaited class, while 0 and 1 are empty
    // entries that match nothing.
    Pawn->SpecialActionClasses = {nullptr, nullptr, Dodge};
    AVantorAI* AI = Level.World->Spawn<AVantorAI>({});
    AI->Possess(Pawn);
    USeqAct_SpecialAction* Wait = ConstructObject<USeqAct_SpecialAction>();
    Wait->TargetSpecialAction = Dodge;
    USeqVar_Object* Target = ConstructObject<USeqVar_Object>();
    // The target is the controller, while the action state lives on the pawn. The wait has to go
    // through the possessed pawn to see it.
    Target->ObjValue = AI;
    Wait->VariableLinks[0].LinkedVariables = {Target};
    Level.Sequence->AddSequenceObject(Wait);
    Level.Factory = nullptr;
    std::vector<std::pair<int32, int32>> Fired;
    for (int32 Output = 0; Output < 2; ++Output)
    {
        USeqAct_OutputRecorder* Recorder = ConstructObject<USeqAct_OutputRecorder>();
        Recorder->Record = &Fired;
        // Entries carry the level's own step count, which lets the checks below name the exact
        // step in which an output fired.
        Recorder->Step = &Level.StepNumber;
        Recorder->OutputIndex = Output;
        Wait->OutputLinks[static_cast<std::size_t>(Output)].Links = {{Recorder, 0}};
    }
    Level.Sequence->ActivateOp(Wait);
    // With no action started, five steps must neither fire an output nor end the wait. Otherwise
    // "not performing" would be taken for "finished" before the action had begun.
    for (int32 Frame = 0; Frame < 5; ++Frame)
    {
        Level.Step();
    }
    EXPECT_TRUE(Fired.empty());
    EXPECT_TRUE(Wait->bActive);
    Pawn->SpecialActionIndex = 2;
    Pawn->bSpecialActionSuspended = true; // a suspended action does not count
    Level.Step();
    EXPECT_TRUE(Fired.empty());
    Pawn->bSpecialActionSuspended = false;
    Level.Step();
    // This second step shows that output 1 fires once. Its only entry carries StepNumber - 1, the
    // step before this one.
    Level.Step();
    EXPECT_EQ(Fired, (std::vector<std::pair<int32, int32>>{{Level.StepNumber - 1, 1}}));
    // Entry 0 is null, so the pawn no longer performs the awaited class. That fires output 0 in
    // the very next step and ends the wait.
    Pawn->SpecialActionIndex = 0;
    Level.Step();
    EXPECT_EQ(Fired.back(), std::make_pair(Level.StepNumber, 0));
    EXPECT_FALSE(Wait->bActive);
}

TEST(AIActorFactory, PlacesAPawnWithItsControllerUnlessTheSpotIsBlocked)
{
    FFactoryLevel Level(0);
    UUVNActorFactoryVantorAI* Factory = ConstructObject<UUVNActorFactoryVantorAI>();
    FString Error;
    EXPECT_TRUE(Factory->CanCreateActor(Error, false));
    // The factory is the same in both calls. The second argument alone brings in the demand for an
    // assigned class, and with it the error text.
    EXPECT_FALSE(Factory->CanCreateActor(Error, true));
    EXPECT_EQ(Error, FString(u"Error_CouldNotCreateActor_NoAssetAssigned"));

    FRecordingLog Log;
    const FVector Free(0, 0, 100);
    // No pawn class is set and the index is still -1, so there is nothing to spawn. The result is
    // null with a logged line that gives both values.
    EXPECT_EQ(Factory->CreateActor(Level.World, &Free, nullptr, nullptr), nullptr);
    EXPECT_TRUE(Log.Contains("Cannot spawn pawn. PawnIndex : -1    PawnClass : None"));

    Factory->NewActorClass = AUVNPawn::StaticClass();
    Factory->ControllerClass = UTeamRecordingAI::StaticClass();
    Factory->TeamIndex = 2;
    // Both classes are now valid, so the null result can only come from the place, which lies
    // below the floor.
    const FVector InFloor(0, 0, -20);
    EXPECT_EQ(Factory->CreateActor(Level.World, &InFloor, nullptr, nullptr), nullptr);
    const FRotator Facing(0, 9000, 0);
    APawn* Pawn = Cast<APawn>(Factory->CreateActor(Level.World, &Free, &Facing, nullptr));
    ASSERT_NE(Pawn, nullptr);
    EXPECT_EQ(Pawn->Rotation, Facing);
    UTeamRecordingAI* AI = Cast<UTeamRecordingAI>(Pawn->Controller);
    ASSERT_NE(AI, nullptr);
    // Exactly one entry: the team is set once, and the refused attempt in the floor left no trace
    // in this controller.
    EXPECT_EQ(AI->Teams, std::vector<int32>{2});
    // The controller is turned along with the pawn.
    EXPECT_EQ(AI->Rotation, Facing);
    EXPECT_EQ(AI->PlayerReplicationInfo->PlayerName, FString(u"Keep")); // an empty name changes nothing
    Factory->PlayerName = u"Sniper";
    const FVector Other(300, 0, 100);
    APawn* Named = Cast<APawn>(Factory->CreateActor(Level.World, &Other, nullptr, nullptr));
    ASSERT_NE(Named, nullptr);
    // Sniper rather than Keep shows that the name is written after SetTeam has made the
    // PlayerReplicationInfo.
    EXPECT_EQ(Named->Controller->PlayerReplicationInfo->PlayerName, FString(u"Sniper"));

    // Any controller class gets the team, and the pawn through its script's Possess.
    Factory->ControllerClass = UScriptedController::StaticClass();
    Factory->TeamIndex = 3;
    const FVector Third(600, 0, 100);
    APawn* Scripted = Cast<APawn>(Factory->CreateActor(Level.World, &Third, nullptr, nullptr));
    ASSERT_NE(Scripted, nullptr);
    UScriptedController* Controller = Cast<UScriptedController>(Scripted->Controller);
    ASSERT_NE(Controller, nullptr);
    EXPECT_EQ(Controller->Teams, std::vector<int32>{3});
    // One call, with the new pawn and false. A second Possess would add an entry and fail the
    // comparison.
    EXPECT_EQ(Controller->Possessions, (std::vector<std::pair<APawn*, bool>>{{Scripted, false}}));

    // A monster-table row names the pawn class through the game.
    UMonsterTableGame* Game = Level.World->Spawn<UMonsterTableGame>({});
    Level.World->WorldInfo->Game = Game;
    // With the class cleared, the pawn can only come from the game's table. Clearing the
    // controller class also shows that a pawn may be placed without one.
    Factory->NewActorClass = nullptr;
    Factory->ControllerClass = nullptr;
    Factory->PawnIndex = 4;
    APawn* Monster = Cast<APawn>(Factory->CreateActor(Level.World, &Free, nullptr, nullptr));
    ASSERT_NE(Monster, nullptr);
    EXPECT_EQ(Monster->Controller, nullptr);
    // A single question, for row 4. The earlier placements had a class of their own and did not
    // need the table.
    EXPECT_EQ(Game->Asked, std::vector<int32>{4});
}
