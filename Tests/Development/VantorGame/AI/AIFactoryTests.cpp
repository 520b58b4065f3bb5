// The AI factory from its start to all dead: limits, waits, per-spawn links and outputs, point order, single-
// player sets, repeated death goals, deferred spawners, disabled spawners, the kill input and bad sets.
#include "AIFactoryFixture.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Core/OnScreenMessages.h"
#include "Platform/Core/Random.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{
using EOut = USeqAct_AIFactory::EOutput;

// Offers a slot and a pose whenever asked, but asks for the pawn itself only once bReady is set.
// The slot is 7 each time, so HandleSpawn can check that the factory hands back the slot it was
// given.
class UDeferringSpawner : public AVantorSpawner
{
    NATIVE_CLASS(UDeferringSpawner, AVantorSpawner, VantorGame, 0x0, Engine)

public:
    bool bReady = false;
    int32 Registrations = 0;
    std::vector<APawn*> Handled;
    void RegisterFactory(USeqAct_AIFactory*) { ++Registrations; }
    bool GetSpawnSlot(int32& Slot, FVector& OutLocation, FRotator& OutRotation)
    {
        Slot = 7;
        OutLocation = Location;
        OutRotation = Rotation;
        return true;
    }
    bool WantsSpawnNow(int32& Slot, FVector& OutLocation, FRotator& OutRotation)
    {
        // While bReady is false the slot is not queried, and the out parameters keep what the
        // caller put in them.
        return bReady && GetSpawnSlot(Slot, OutLocation, OutRotation);
    }
    void HandleSpawn(APawn* NewPawn, int32 Slot)
    {
        EXPECT_EQ(Slot, 7);
        Handled.push_back(NewPawn);
    }
};

class URecordingGame : public AUVNGame
{
    NATIVE_CLASS(URecordingGame, AUVNGame, VantorGame, CLASS_Config, Game)

public:
    int32 Deaths = 0;
    // Starts at -1 so that a notice that never came can be told from one that reports 0 pawns.
    int32 NotSpawned = -1;
    void SpawnFromAIFactoryHasDied(APawn*, UObject*) { ++Deaths; }
    void AIFactoryDisabled(UObject*, int32 Count) { NotSpawned = Count; }
};

// Dies without being destroyed: the handler only sets the health and the flag, so a test can still
// read bPlayedDeath from the pawn after the kill input.
class UScriptedPawn : public AUVNPawn
{
    NATIVE_CLASS(UScriptedPawn, AUVNPawn, VantorGame, 0x0, Game)

public:
    void ScriptedDeath()
    {
        Health = 0;
        bPlayedDeath = true;
    }
};

// An AI already in the level, for a unique set: records how the factory moves it to its point.
class URelocatedAI : public AVantorAI
{
    NATIVE_CLASS(URelocatedAI, AVantorAI, VantorGame, 0x0, AI)

public:
    std::vector<std::string> Events;
    FVector Teleported;
    AActor* Tether = nullptr;
    void SetSquadName(FName /*SquadName*/, bool /*bFlag*/) { Events.emplace_back("SetSquadName"); }
    void TeleportToLocation(FVector NewLocation, FRotator /*NewRotation*/, bool /*bFlagA*/, bool /*bFlagB*/)
    {
        Events.emplace_back("Teleport");
        Teleported = NewLocation;
    }
    void SpawnerSetTether(AActor* TetherActor, bool /*bFlag*/)
    {
        Events.emplace_back("Tether");
        Tether = TetherActor;
    }
};

// An AI whose team handler adds spawn sets to its factory (moving the existing ones), and that records the
// squad name it is given.
class USetAddingAI : public AVantorAI
{
    NATIVE_CLASS(USetAddingAI, AVantorAI, VantorGame, 0x0, AI)

public:
    // Static because the factory creates the controller itself and calls SetTeam during the spawn,
    // which leaves a test no moment to give the instance a pointer.
    static inline USeqAct_AIFactory* Factory = nullptr;
    FName Squad;
    void SetTeam(int32 /*TeamIndex*/)
    {
        // Adding 64 sets makes the array all but certain to move its elements, so a reference to a
        // set that is held across this call would dangle.
        for (int32 Idx = 0; Idx < 64; ++Idx)
        {
            Factory->SpawnSets.Add(FAIFactorySpawnSet());
        }
    }
    void SetSquadName(FName SquadName, bool /*bFlag*/) { Squad = SquadName; }
};

// Reads the first set only. A pawn that exists but still sits in PendingSetup is not in this
// number, so tests take a further step after a spawn or add the two together.
int32 SpawnedCount(const FFactoryLevel& Level)
{
    return Level.Factory->SpawnSets[0].SpawnedCount;
}
} // namespace

SCRIPT_HANDLERS(UDeferringSpawner, HANDLE(RegisterFactory), HANDLE(GetSpawnSlot), HANDLE(WantsSpawnNow),
                HANDLE(HandleSpawn))
SCRIPT_HANDLERS(URecordingGame, HANDLE(SpawnFromAIFactoryHasDied), HANDLE(AIFactoryDisabled))
SCRIPT_HANDLERS(UScriptedPawn, HANDLE(ScriptedDeath))
SCRIPT_HANDLERS(USetAddingAI, HANDLE(SetTeam), HANDLE(SetSquadName))
SCRIPT_HANDLERS(URelocatedAI, HANDLE(SetSquadName), HANDLE(TeleportToLocation), HANDLE(SpawnerSetTether))

TEST(AIFactory, RunsFromStartToAllDeadWithItsOutputsInOrder)
{
    // Five pawns in all and two at a time, so the last three can appear only as earlier ones die.
    FFactoryLevel Level(4, 5, 2);
    Level.Fire(USeqAct_AIFactory::InputStart);
    EXPECT_EQ(Level.LivePawns().size(), 2u); // two at once
    for (APawn* Pawn : Level.LivePawns())
    {
        EXPECT_TRUE(Pawn->Controller && Pawn->Controller->IsA<AVantorAI>());
        EXPECT_EQ(Cast<AVantorAI>(Pawn->Controller)->MyAIFactory, Level.Factory);
    }
    // A pawn is created in one step and set up in the next, so the counts and the set-up output
    // are read after this second step.
    Level.Step();
    EXPECT_EQ(SpawnedCount(Level), 2);
    EXPECT_EQ(Level.CountFired(EOut::OutputPawnSetUp), 1); // one impulse for the step's two set-ups
    int32 Spawned = 2;
    // The limit of 20 rounds makes a factory that stops spawning fail the checks below instead of
    // looping forever.
    for (int32 Round = 0; Round < 20 && Spawned < 5; ++Round)
    {
        Level.Kill(Level.LivePawns().front());
        Level.Step();
        EXPECT_LE(Level.LivePawns().size(), 2u);
        // Adding the pending pawns ends the loop as soon as the fifth pawn exists, before it is
        // set up. That is why the all-spawned output must still be silent right after the loop.
        Spawned = SpawnedCount(Level) + Level.Factory->SpawnSets[0].PendingSetup.Num();
    }
    EXPECT_EQ(Level.CountFired(EOut::OutputAllSpawned), 0);
    Level.Step();
    EXPECT_EQ(SpawnedCount(Level), 5);
    Level.Step();
    // This count also guards the step comparison at the end: an output that never fired would
    // leave AllSpawnedStep at 0, which is below any step number and would pass.
    EXPECT_EQ(Level.CountFired(EOut::OutputAllSpawned), 1);
    EXPECT_EQ(Level.CountFired(EOut::OutputAllDead), 0);
    EXPECT_TRUE(Level.Factory->bActive);
    // LivePawns returns a list of its own, so killing pawns inside the loop does not disturb the
    // iteration.
    for (APawn* Pawn : Level.LivePawns())
    {
        Level.Kill(Pawn);
    }
    Level.Step();
    // Outputs of one step reach their links in index order.
    EXPECT_EQ(Level.OutputsOfStep(Level.StepNumber),
              (std::vector<int32>{EOut::OutputAllDead, EOut::OutputDeathGoal, EOut::OutputPawnDied}));
    EXPECT_FALSE(Level.Factory->bActive);
    EXPECT_EQ(Level.Factory->NumDead, 5);
    // Output 0 came before output 1 and output 4, each once.
    int32 AllSpawnedStep = 0;
    for (const auto& [Step, Output] : Level.Fired)
    {
        AllSpawnedStep = Output == EOut::OutputAllSpawned ? Step : AllSpawnedStep;
    }
    EXPECT_LT(AllSpawnedStep, Level.StepNumber);
    EXPECT_EQ(Level.CountFired(EOut::OutputDeathGoal), 1);
}

TEST(AIFactory, AnyControllerClassGetsItsTeamAndItsPawnThroughScript)
{
    FFactoryLevel Level(2, 1, 1);
    // The set's own controller class takes precedence over the VantorAI that the fixture names in
    // SpawnInfo.
    Level.Factory->SpawnSets[0].ControllerClass = UScriptedController::StaticClass();
    Level.Factory->SpawnSets[0].bTeam1 = true;
    Level.Fire(USeqAct_AIFactory::InputStart);
    ASSERT_EQ(Level.LivePawns().size(), 1u);
    APawn* Pawn = Level.LivePawns().front();
    UScriptedController* Controller = Cast<UScriptedController>(Pawn->Controller);
    ASSERT_NE(Controller, nullptr);
    // The bTeam1 flag arrives as team index 1. Comparing whole lists also shows that each handler
    // ran exactly once.
    EXPECT_EQ(Controller->Teams, std::vector<int32>{1});
    EXPECT_EQ(Controller->Possessions, (std::vector<std::pair<APawn*, bool>>{{Pawn, false}}));
}

TEST(AIFactory, ATeamHandlerThatAddsSetsLeavesTheSpawnedAIItsSetsSquad)
{
    FFactoryLevel Level(2, 1, 1);
    // Has to be set before the start input, because SetTeam uses the pointer while the pawn is
    // being spawned.
    USetAddingAI::Factory = Level.Factory;
    Level.Factory->SpawnSets[0].ControllerClass = USetAddingAI::StaticClass();
    Level.Factory->SpawnSets[0].bTeam1 = true;
    // This name must reach SetSquadName intact although SetTeam enlarges SpawnSets during the same
    // spawn. A default set, or memory the array has left, would not give Bravo.
    Level.Factory->SpawnSets[0].SquadName = FName("Bravo");
    Level.Fire(USeqAct_AIFactory::InputStart);
    ASSERT_FALSE(Level.LivePawns().empty());
    const auto* AI = Cast<USetAddingAI>(Level.LivePawns().front()->Controller);
    ASSERT_NE(AI, nullptr);
    EXPECT_EQ(AI->Squad, FName("Bravo"));
    USetAddingAI::Factory = nullptr;
}

TEST(AIFactory, ResumeAliveCountZeroWaitsUntilAllHaveDied)
{
    FFactoryLevel Level(4, 6, 3);
    // With a limit of 3 and a resume count of 0, the set fills up, then spawns nothing until no
    // pawn is left. Two deaths leave one alive, so the wait goes on; the third brings the next
    // three.
    Level.Factory->SpawnSets[0].ResumeAliveCount = 0;
    Level.Fire(USeqAct_AIFactory::InputStart);
    Level.Step();
    ASSERT_EQ(Level.LivePawns().size(), 3u);
    EXPECT_TRUE(Level.Factory->SpawnSets[0].bWaitingForDeaths);
    Level.Kill(Level.LivePawns()[0]);
    Level.Kill(Level.LivePawns()[1]);
    // Two steps are taken so that a replacement arriving one step late would be noticed too.
    Level.Step();
    Level.Step();
    EXPECT_EQ(Level.LivePawns().size(), 1u);
    Level.Kill(Level.LivePawns()[0]);
    Level.Step(); // the last death ends the wait, and the next three come at once
    EXPECT_EQ(Level.LivePawns().size(), 3u);
}

TEST(AIFactory, TheStopInputEndsSpawningAndCountsAsAllSpawned)
{
    FFactoryLevel Level(4, 4, 1);
    Level.Fire(USeqAct_AIFactory::InputStart);
    Level.Step(); // the first pawn is set up
    ASSERT_EQ(Level.LivePawns().size(), 1u);
    ASSERT_EQ(SpawnedCount(Level), 1);
    EXPECT_EQ(Level.CountFired(EOut::OutputAllSpawned), 0);
    Level.Kill(Level.LivePawns()[0]);
    // No step has run since the kill, so the factory has had no chance to fill the free place
    // before the stop input arrives.
    Level.Fire(USeqAct_AIFactory::InputStop);
    Level.Step();
    Level.Step();
    // No further pawn, although three were still to come and the death made room for one.
    EXPECT_TRUE(Level.LivePawns().empty());
    EXPECT_EQ(SpawnedCount(Level), 1);
    EXPECT_EQ(Level.CountFired(EOut::OutputAllSpawned), 1);
    // Stopping makes 1 of 4 count as complete, so the death of that single pawn is enough for the
    // all-dead output.
    EXPECT_EQ(Level.CountFired(EOut::OutputAllDead), 1);
}

TEST(AIFactory, TheWaitForDeathsIsNotTestedBehindASetThatIsStillSpawning)
{
    FFactoryLevel Level(4, 2, 1);
    // A second set like the first that waits for its deaths.
    FAIFactorySpawnSet Waiting = Level.Factory->SpawnSets[0];
    Waiting.ResumeAliveCount = 0;
    Level.Factory->SpawnSets.Add(Waiting);
    // The new set needs links of its own before RecordOutputs runs, because that method covers
    // only the outputs that exist when it is called.
    Level.Factory->UpdateDynamicLinks();
    Level.RecordOutputs();
    Level.Fire(USeqAct_AIFactory::InputStart);
    Level.Step();
    ASSERT_EQ(Level.LivePawns().size(), 2u);
    // These references point into the SpawnSets array and hold only because no set is added after
    // this line.
    const FAIFactorySpawnSet& First = Level.Factory->SpawnSets[0];
    const FAIFactorySpawnSet& Second = Level.Factory->SpawnSets[1];
    // The first set still has one to spawn: the walk ends there and the second is not tested.
    EXPECT_LT(First.SpawnedCount, First.SpawnTotal);
    // The second set is at its limit, which would be enough to start its wait if it were tested;
    // so the false flag below comes from the walk ending early.
    EXPECT_EQ(Second.WatchedPawns.Num(), Second.MaxAlive);
    EXPECT_FALSE(Second.bWaitingForDeaths);
    // Once the first set is done, the second is tested and waits.
    Level.Kill(First.WatchedPawns[0]);
    // The steps leave time for the death to be noticed, for the replacement to be spawned and set
    // up, and for the walk to get past the first set.
    for (int32 Step = 0; Step < 3; ++Step)
    {
        Level.Step();
    }
    EXPECT_EQ(First.SpawnedCount, First.SpawnTotal);
    EXPECT_TRUE(Second.bWaitingForDeaths);
}

TEST(AIFactory, EachSpawnIsWrittenToItsOwnLinkAndFiresItsOwnOutput)
{
    FFactoryLevel Level(4, 3, 3);
    const FAIFactorySpawnSet& Set = Level.Factory->SpawnSets[0];
    // Three of the seven are for the spawns and four for the set as a whole. The factory's own
    // three variable links come before them, so description 6, the spawn total, is link 9.
    ASSERT_EQ(Set.VarLinkDescs.Num(), 7);
    EXPECT_EQ(Set.VarLinkDescs[1], FString(u"Set 1 [2]"));
    EXPECT_EQ(Set.VarLinkDescs[6], FString(u"Set 1 [Spawn Total]"));
    EXPECT_EQ(Set.SpawnOutputNames[2], FString(u"Spawn 1 [3]"));
    ASSERT_EQ(Level.Factory->OutputLinks.size(), 10u);
    ASSERT_EQ(Level.Factory->VariableLinks.size(), 10u);
    EXPECT_EQ(Level.Factory->VariableLinks[9].ExpectedType, USeqVar_Int::StaticClass());
    USeqVar_Object* Second = ConstructObject<USeqVar_Object>();
    Level.Factory->VariableLinks[static_cast<std::size_t>(Level.Factory->FindVariableLink(u"Set 1 [2]"))]
        .LinkedVariables.push_back(Second);
    USeqVar_Object* Last = ConstructObject<USeqVar_Object>();
    // Link 1 belongs to the factory, not to a set, and is overwritten at every set-up. After three
    // spawns it therefore holds the third pawn.
    Level.Factory->VariableLinks[1].LinkedVariables.push_back(Last);
    Level.Fire(USeqAct_AIFactory::InputStart);
    Level.Step();
    // The outputs of the spawns follow the 7 fixed ones, so the first set's three pawns fire
    // outputs 7, 8 and 9.
    EXPECT_EQ(Level.CountFired(USeqAct_AIFactory::NumFixedOutputs + 0), 1);
    EXPECT_EQ(Level.CountFired(USeqAct_AIFactory::NumFixedOutputs + 1), 1);
    EXPECT_EQ(Level.CountFired(USeqAct_AIFactory::NumFixedOutputs + 2), 1);
    ASSERT_EQ(Level.LivePawns().size(), 3u);
    EXPECT_EQ(Second->ObjValue, Level.LivePawns()[1]); // set up in spawn order
    EXPECT_EQ(Last->ObjValue, Level.LivePawns()[2]);

    // A smaller total drops the links no set claims any more; the class's own stay.
    Level.Factory->SpawnSets[0].SpawnTotal = 1;
    Level.Factory->UpdateDynamicLinks();
    // With a total of 1 there are 7 + 1 outputs, and 3 + 1 + 4 variable links. The link named for
    // the second spawn goes, together with the variable attached to it.
    EXPECT_EQ(Level.Factory->OutputLinks.size(), 8u);
    EXPECT_EQ(Level.Factory->VariableLinks.size(), 8u);
    EXPECT_EQ(Level.Factory->FindVariableLink(u"Set 1 [2]"), INDEX_NONE);
}

TEST(AIFactory, PointsAreTriedInListOrderOrReshuffledOnEveryTick)
{
    FFactoryLevel Level(4, 4, 4);
    // Has to exist before the start input, since the messages checked below are written while the
    // pawns spawn.
    FRecordingLog Log;
    Level.Fire(USeqAct_AIFactory::InputStart);
    const std::vector<AActor*> Order(Level.Factory->SpawnPoints.begin(), Level.Factory->SpawnPoints.end());
    EXPECT_EQ(Order, Level.Points);
    for (int32 Idx = 0; Idx < 4; ++Idx)
    {
        // Four pawns on four points: each spawn moves on to the next point, so pawn and point
        // share an index.
        EXPECT_TRUE(Log.Contains("-- spawned " + Level.LivePawns()[static_cast<std::size_t>(Idx)]->GetName().ToUtf8() +
                                 " at " + Level.Points[static_cast<std::size_t>(Idx)]->GetName().ToUtf8()));
    }
    EXPECT_EQ(Level.Sequence->LogLines.front(), "-- picked spawn point: " + Level.Points[0]->GetName().ToUtf8());

    FFactoryLevel Shuffled(8, 1, 1);
    Shuffled.Factory->bNoPointShuffle = 0;
    // A fixed seed makes the shuffle repeatable. Without it, one order in 8! = 40320 would match
    // the original list and fail the comparison below by chance.
    appSRand(12345);
    Shuffled.Fire(USeqAct_AIFactory::InputStart);
    const std::vector<AActor*> First(Shuffled.Factory->SpawnPoints.begin(), Shuffled.Factory->SpawnPoints.end());
    EXPECT_NE(First, Shuffled.Points);
    // Sorting both lists by address removes the order from the comparison, so only a lost, doubled
    // or foreign point can make them differ.
    std::vector<AActor*> Sorted = First;
    std::sort(Sorted.begin(), Sorted.end());
    std::vector<AActor*> Expected = Shuffled.Points;
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Sorted, Expected); // a permutation
}

TEST(AIFactory, ASpawnPointInsideAWallAMoverOrAPawnIsRefusedAndAFreeOneDropsToTheGround)
{
    FFactoryLevel Level(1);
    // These are half sizes, for a box 60 wide and 88 high. The ground's top is at height 0, so
    // such a box stands on it with its centre at 44.
    const FVector Extent(30, 30, 44);
    // Level geometry: a wall around the point.
    Level.World->AddBox({1000, 0, 100}, {50, 50, 100});
    // Each location is a variable of its own because CanSpawnAtLocation takes it by reference and
    // may move it, as the last case shows.
    FVector InWall(1000, 0, 60);
    EXPECT_FALSE(Level.Factory->CanSpawnAtLocation(InWall, Extent, nullptr));
    // A mover and a pawn.
    auto* Mover = Level.World->Spawn<AInterpActor>({-1000, 0, 44});
    Mover->SetCollisionSize(40, 40);
    FVector OnMover(-1000, 20, 60);
    EXPECT_FALSE(Level.Factory->CanSpawnAtLocation(OnMover, Extent, nullptr));
    Level.World->Spawn<AUVNPawn>({0, 1000, 44});
    // The spot is 40 units from the pawn's centre, but the extent of 30 reaches to within 10 units
    // of it, so the two overlap.
    FVector OnPawn(40, 1000, 44);
    EXPECT_FALSE(Level.Factory->CanSpawnAtLocation(OnPawn, Extent, nullptr));
    // A free spot 30 units up drops onto the ground: the hit point of the sweep (a box one unit high, so its
    // centre rests one unit up) plus the extent's height.
    FVector Free(0, -1000, 74);
    EXPECT_TRUE(Level.Factory->CanSpawnAtLocation(Free, Extent, nullptr));
    // The expected height is 1 + 44 = 45, a drop of 29 from the starting 74. The tolerance allows
    // for the small gap a sweep may leave.
    EXPECT_NEAR(Free.Z, 1.0f + Extent.Z, 0.2f);
}

TEST(AIFactory, ASinglePlayerSetSpawnsNothingWithTwoPlayersAndCountsAsSpawned)
{
    FFactoryLevel Level(2, 3, 3);
    // Both controllers have to be in the world before the start input, as it is their number that
    // rules the single-player set out.
    Level.World->Spawn<AUVNPlayerController>({});
    Level.World->Spawn<AUVNPlayerController>({});
    Level.Factory->SpawnSets[0].bSinglePlayerOnly = true;
    Level.Fire(USeqAct_AIFactory::InputStart);
    Level.Step();
    EXPECT_TRUE(Level.LivePawns().empty());
    // The skipped set must count as finished. If it did not, the factory would stay active,
    // waiting for three pawns that never come.
    EXPECT_EQ(Level.CountFired(EOut::OutputAllSpawned), 1);
    EXPECT_EQ(Level.CountFired(EOut::OutputAllDead), 1);
    EXPECT_FALSE(Level.Factory->bActive);
}

TEST(AIFactory, ARepeatedDeathGoalFiresAfterEveryThirdDeath)
{
    // One pawn at a time makes the deaths come singly, and a total of 9 keeps replacements coming
    // through all seven rounds.
    FFactoryLevel Level(4, 9, 1);
    Level.Factory->DeathGoal = 3;
    Level.Factory->bRepeatDeathGoal = true;
    USeqVar_Int* NumDead = ConstructObject<USeqVar_Int>();
    Level.Factory->VariableLinks[2].LinkedVariables.push_back(NumDead);
    Level.Fire(USeqAct_AIFactory::InputStart);
    for (int32 Death = 1; Death <= 7; ++Death)
    {
        // The first step of a round gives the replacement time to appear; the one after the kill
        // lets the factory count the death.
        Level.Step();
        ASSERT_EQ(Level.LivePawns().size(), 1u) << Death;
        Level.Kill(Level.LivePawns()[0]);
        Level.Step();
        // Integer division gives the expected number of firings: 0 for deaths 1 and 2, 1 for
        // deaths 3 to 5, and 2 for deaths 6 and 7.
        EXPECT_EQ(Level.CountFired(EOut::OutputDeathGoal), Death / 3) << Death;
    }
    // The counter restarts at each goal, so after seven deaths it stands at 7 - 6 = 1, while the
    // linked variable still shows the 3 of the last goal.
    EXPECT_EQ(NumDead->IntValue, 3);
    EXPECT_EQ(Level.Factory->NumDead, 1);
}

TEST(AIFactory, ADeferringSpawnerHoldsAPlaceUntilItWantsTheSpawn)
{
    // No path nodes are made, so the spawner linked below is the only place where a pawn can
    // appear.
    FFactoryLevel Level(0, 2, 1);
    UDeferringSpawner* Spawner = Level.World->Spawn<UDeferringSpawner>({0, 0, 44});
    Spawner->bDeferSpawn = true;
    USeqVar_Object* Variable = ConstructObject<USeqVar_Object>();
    Variable->ObjValue = Spawner;
    Level.Factory->VariableLinks[0].LinkedVariables.push_back(Variable);
    Level.Fire(USeqAct_AIFactory::InputStart);
    EXPECT_EQ(Spawner->Registrations, 1);
    EXPECT_EQ(Spawner->PendingSpawnCount, 1);
    Level.Step();
    Level.Step();
    EXPECT_TRUE(Level.LivePawns().empty());
    EXPECT_EQ(Level.Factory->SpawnSets[0].DeferredSpawners.Num(), 1); // MaxAlive 1 is taken by the wait
    // The next step asks WantsSpawnNow again and now gets a slot. The waiting entry is then
    // replaced by a live pawn, and the set stays within its limit of 1.
    Spawner->bReady = true;
    Level.Step();
    ASSERT_EQ(Level.LivePawns().size(), 1u);
    EXPECT_EQ(Spawner->Handled, std::vector<APawn*>{Level.LivePawns()[0]});
    EXPECT_TRUE(Level.Factory->SpawnSets[0].DeferredSpawners.IsEmpty());
}

TEST(AIFactory, DisablingEverySpawnerFinishesTheCountsAndTellsTheGame)
{
    FFactoryLevel Level(0, 4, 1);
    URecordingGame* Game = Level.World->Spawn<URecordingGame>({});
    // The notices go to the game held by WorldInfo, so the recording game has to take the place of
    // the fixture's own before anything is reported.
    Level.World->WorldInfo->Game = Game;
    UDeferringSpawner* Spawner = Level.World->Spawn<UDeferringSpawner>({0, 0, 44});
    USeqVar_Object* Variable = ConstructObject<USeqVar_Object>();
    Variable->ObjValue = Spawner;
    Level.Factory->VariableLinks[0].LinkedVariables.push_back(Variable);
    CallNative(Level.Factory, "NotifySpawnerDisabled", static_cast<AVantorSpawner*>(Spawner));
    EXPECT_EQ(Game->NotSpawned, -1); // not active yet
    Level.Fire(USeqAct_AIFactory::InputStart);
    Level.Step();
    // Cleared before the notice is sent, so that no enabled spawner is left when the factory
    // handles it.
    Spawner->bSpawnEnabled = false;
    CallNative(Level.Factory, "NotifySpawnerDisabled", static_cast<AVantorSpawner*>(Spawner));
    // One of the four pawns was spawned, so three are reported as missing. The set's count is then
    // raised to 4, and only the death of the living pawn still stands between the factory and its
    // end.
    EXPECT_EQ(Game->NotSpawned, 3);
    EXPECT_EQ(SpawnedCount(Level), 4);
    Level.Step();
    EXPECT_EQ(Level.CountFired(EOut::OutputSpawnersDisabled), 1);
    Level.Kill(Level.LivePawns()[0]);
    Level.Step();
    Level.Step();
    EXPECT_EQ(Game->Deaths, 1);
    EXPECT_FALSE(Level.Factory->bActive);
}

TEST(AIFactory, AUniqueSetTakesTheLevelsPawnAndTeleportsItOnlyWhenFarFromItsPoint)
{
    struct FCase
    {
        FVector Start;
        std::vector<std::string> Events;
    };
    const FCase Cases[] = {
        {{1000, 500, 44}, {"SetSquadName", "Teleport"}}, // far: moved to the point
        {{50, 0, 44}, {"SetSquadName", "Tether"}},       // near: tethered to the point on arrival
    };
    for (const FCase& Case : Cases)
    {
        // Each case gets a fresh level, so that events, watched pawns and counts do not carry over
        // from the case before.
        FFactoryLevel Level(1); // one point, at (0, 0, 44)
        Level.Factory->SpawnInfo[0].bUnique = true;
        // The far start is about 1118 units from the point in the plane, well over 100, so the
        // pawn is teleported. The near one is 50 units away and keeps its place.
        Level.Factory->TeleportDistance2D = 100.0f;
        Level.Factory->bTetherOnArrival = true;
        AUVNPawn* Existing = Level.World->Spawn<AUVNPawn>(Case.Start);
        auto* AI = Level.World->Spawn<URelocatedAI>(Case.Start);
        // Must come before the start input: the factory's calls can reach this AI only if it
        // already controls the pawn that is taken over.
        AI->Possess(Existing);
        Level.Fire(USeqAct_AIFactory::InputStart);
        EXPECT_EQ(AI->Events, Case.Events);
        if (Case.Events.back() == "Teleport")
        {
            EXPECT_EQ(AI->Teleported, Level.Points[0]->Location);
        }
        else
        {
            EXPECT_EQ(AI->Tether, Level.Points[0]);
        }
        // The level's pawn stands in for a spawn: watched, set up, and nothing new spawned.
        EXPECT_EQ(Level.Factory->SpawnSets[0].WatchedPawns.Num(), 1);
        EXPECT_EQ(Level.Factory->SpawnSets[0].WatchedPawns[0], Existing);
        EXPECT_EQ(SpawnedCount(Level), 1);
        EXPECT_EQ(Level.World->PawnList.size(), 1u);
    }
}

TEST(AIFactory, CombatEnteredFiresOncePerStartAndOnlyWhileActive)
{
    FFactoryLevel Level(4, 2, 2);
    // A notice to an inactive factory is dropped, not kept for later; otherwise the count after
    // the start would be 2 instead of 1.
    Level.Factory->NotifyCombatEntered(); // not active yet
    Level.Step();
    EXPECT_EQ(Level.CountFired(EOut::OutputCombatEntered), 0);
    Level.Fire(USeqAct_AIFactory::InputStart);
    Level.Factory->NotifyCombatEntered();
    Level.Factory->NotifyCombatEntered();
    Level.Step();
    EXPECT_EQ(Level.CountFired(EOut::OutputCombatEntered), 1);
    Level.Fire(USeqAct_AIFactory::InputStart); // a new start input lets it fire again
    Level.Factory->NotifyCombatEntered();
    Level.Step();
    EXPECT_EQ(Level.CountFired(EOut::OutputCombatEntered), 2);
}

TEST(AIFactory, TheKillInputEndsEveryWatchedPawnAndItsAI)
{
    FFactoryLevel Level(4, 3, 3);
    // The spawn entry names its class, so the test's pawn is chosen by name. It is needed because
    // its ScriptedDeath handler sets the flag checked below.
    Level.Factory->SpawnInfo[0].PawnClassName = UScriptedPawn::StaticClass()->GetFName();
    Level.Factory->UpdateDynamicLinks();
    Level.Fire(USeqAct_AIFactory::InputStart);
    Level.Step();
    // Kept from before the kill, because LivePawns leaves out a pawn as soon as bPlayedDeath is
    // set.
    std::vector<APawn*> Pawns = Level.LivePawns();
    ASSERT_EQ(Pawns.size(), 3u);
    Level.Fire(USeqAct_AIFactory::InputKillAll);
    for (APawn* Pawn : Pawns)
    {
        EXPECT_TRUE(Pawn->bPlayedDeath);
    }
    Level.Step();
    EXPECT_EQ(Level.Factory->NumDead, 3);
    EXPECT_TRUE(Level.Factory->bStopped);
    EXPECT_FALSE(Level.Factory->bActive);
}

TEST(AIFactory, BadSetsAndMissingPointsNeverStopTheGame)
{
    FFactoryLevel Level(0, 3, 3);
    FRecordingLog Log;
    // The messages are shared by the whole program, so leftovers from another test would spoil the
    // count at the end.
    FOnScreenMessages::Clear();
    FAIFactorySpawnSet Bad;
    // Each value is out of range in its own way: a type beyond the end of SpawnInfo, a total of a
    // billion and a negative limit.
    Bad.AIType = 200;
    Bad.SpawnTotal = 1000000000;
    Bad.MaxAlive = -5;
    Level.Factory->SpawnSets.Add(Bad);
    Level.Factory->SpawnInfo.Add({FName("NoSuchController"), FName("NoSuchPawn"), 0, true});
    FAIFactorySpawnSet Missing;
    Missing.AIType = 1;
    Level.Factory->SpawnSets.Add(Missing);
    Level.Factory->PostEditChange();
    EXPECT_TRUE(Log.Contains(FName("LogYellow"), "spawnset idx 1 was set to use an AIType which is invalid!"));
    EXPECT_EQ(Level.Factory->SpawnSets[1].AIType, 0);
    EXPECT_TRUE(Log.Contains("Failed to find pawn class for set entry NoSuchPawn"));
    Level.Factory->UpdateDynamicLinks();
    // The bound adds the 7 fixed outputs, 3 for the first set, at most 255 for the set that asks
    // for a billion, and 1 for the last set. An unlimited total would exhaust memory here.
    EXPECT_LE(Level.Factory->OutputLinks.size(), 7u + 3u + 255u + 1u);
    Level.Fire(USeqAct_AIFactory::InputStart);
    EXPECT_TRUE(Log.Contains(FName("Warning"), "Invalid pawn class for AI Factory"));
    for (int32 Frame = 0; Frame < 10; ++Frame)
    {
        // Even frames last 0.3 seconds and odd ones no time at all, so timers must also cope with
        // a step of zero length.
        Level.Step(Frame % 2 ? 0.0f : 0.3f);
    }
    EXPECT_TRUE(Level.LivePawns().empty()); // no points anywhere
    EXPECT_TRUE(Log.Contains("ControllerClass is missing for AI Factory in level"));
    EXPECT_EQ(FOnScreenMessages::All().size(), 1u); // repeats replace their line
    // After 1.5 seconds without a point the first set still has time on its timer: it is waiting,
    // not finished.
    EXPECT_GT(Level.Factory->SpawnSets[0].SpawnTimer, 0.0f);
}

namespace
{
// A spawner whose handlers meddle: they destroy what was just spawned, empty the factory's lists or add sets.
class UMeddlingSpawner : public AVantorSpawner
{
    NATIVE_CLASS(UMeddlingSpawner, AVantorSpawner, VantorGame, 0x0, Engine)

public:
    USeqAct_AIFactory* Factory = nullptr;
    bool GetSpawnSlot(int32& Slot, FVector& OutLocation, FRotator& OutRotation)
    {
        Slot = appRand() % 3;
        OutLocation = Location + FVector(static_cast<float>(appRand() % 400), 0, 0);
        OutRotation = Rotation;
        // Refuses about one request in four, so the factory also has to cope with a spawner that
        // has no slot to give.
        return appRand() % 4 != 0;
    }
    void HandleSpawn(APawn* NewPawn, int32 /*Slot*/)
    {
        // Five of the six outcomes change something the factory may be using at that moment, so it
        // cannot rely on the pawn, its controller, its lists or a set reference after this handler
        // returns.
        switch (appRand() % 6)
        {
        case 0:
            NewPawn->Destroy();
            break;
        case 1:
            if (NewPawn->Controller)
            {
                NewPawn->Controller->Destroy();
            }
            break;
        case 2:
            Factory->SpawnSets[0].SetSpawnPoints.Reset();
            break;
        case 3:
        {
            const FAIFactorySpawnSet Copy = Factory->SpawnSets[0]; // Add takes no element of its own array
            Factory->SpawnSets.Add(Copy);
            break;
        }
        case 4:
            Factory->SpawnSets[0].WatchedPawns.Reset();
            // The factory forgets these pawns, so their later deaths go unseen by this set.
            break;
        default:
            break;
        }
    }
};
} // namespace

SCRIPT_HANDLERS(UMeddlingSpawner, HANDLE(GetSpawnSlot), HANDLE(HandleSpawn))

TEST(AIFactory, RandomSpawnsDeathsAndMeddlingHandlersStayBounded)
{
    for (uint32 Seed = 1; Seed <= 6; ++Seed)
    {
        // Seeded before the level is built, so a failing run can be repeated from its seed alone.
        appSRand(Seed);
        FFactoryLevel Level(3, 20, 3);
        UMeddlingSpawner* Spawner = Level.World->Spawn<UMeddlingSpawner>({-500, 0, 44});
        Spawner->Factory = Level.Factory;
        // The null entry between two usable points must be skipped without ending the search.
        Level.Factory->SpawnSets[0].SetSpawnPoints = {Spawner, nullptr, Level.Points[1]};
        Level.Factory->SpawnSets[0].SpawnDelayMax = 0.3f;
        // Seeds 1 to 6 give 0, 1, -1, 0, 1, -1, so each resume count is tried twice.
        Level.Factory->SpawnSets[0].ResumeAliveCount = static_cast<int32>(Seed % 3) - 1;
        Level.Factory->TetherActors = {nullptr, Level.Points[0]};
        Level.Factory->TetherSelectMode = static_cast<uint8>(Seed % 3);
        Level.Factory->bNoPointShuffle = 0;
        Level.Fire(USeqAct_AIFactory::InputStart);
        for (int32 Frame = 0; Frame < 300; ++Frame)
        {
            const std::vector<APawn*> Live = Level.LivePawns();
            if (!Live.empty() && appRand() % 3 == 0)
            {
                // The list was tested for being empty first, as the remainder by a size of zero
                // would be undefined.
                Level.Kill(Live[static_cast<std::size_t>(appRand()) % Live.size()]);
            }
            // The inputs 0 to 2 come in only during the last 99 frames, so a random stop or kill
            // cannot end the run before spawning has been exercised.
            if (Frame > 200 && appRand() % 30 == 0)
            {
                Level.Sequence->ActivateOp(Level.Factory, appRand() % 3);
            }
            Level.Step(appRand() % 5 == 0 ? 0.0f : 0.05f);
            // An assertion rather than an expectation, so that sets added without end stop the
            // test at once instead of slowing every later frame.
            ASSERT_LT(Level.Factory->SpawnSets.Num(), 64);
        }
        int32 Watched = 0;
        for (const FAIFactorySpawnSet& Set : Level.Factory->SpawnSets)
        {
            Watched += Set.WatchedPawns.Num();
            EXPECT_TRUE(std::isfinite(Set.SpawnTimer));
        }
        EXPECT_GE(Level.Factory->NumDead, 0);
        EXPECT_LE(Watched, static_cast<int32>(Level.World->Actors.size()));
        // Tests only the class, unlike LivePawns, so pawns that have died but are still in the
        // actor list count as spawned too.
        const auto Spawned = std::count_if(Level.World->Actors.begin(), Level.World->Actors.end(),
                                           [](const AActor* Actor) { return Actor->IsA<AUVNPawn>(); });
        EXPECT_GT(Spawned, 3) << Seed; // spawning went on through the meddling
    }
}
