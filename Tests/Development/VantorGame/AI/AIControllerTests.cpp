// The AI controller's queries and engine hooks: tether, route penalty, friendliness, enemy re-evaluation,
// stimuli, rotation and the command stack.
#include "AIFixture.h"

#include "Development/Src/VantorGame/Src/AI/AICommand.h"
#include "Development/Src/VantorGame/Src/AI/AIReactionManager.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Platform/Kismet/Sequence.h"
#include "Platform/Script/Natives.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

using namespace AIArena;

namespace
{
// A probe that writes down the channels in the order they are nudged. It always refuses, so it is
// never activated and needs no Activate handler. Log must be set before the first nudge, as it is
// used without a check.
class UOrderCondition : public UAIReactCondition_Base
{
    NATIVE_CLASS(UOrderCondition, UAIReactCondition_Base, VantorGame, 0x0, Engine, AVantorAI)

public:
    std::vector<std::string>* Log = nullptr;
    bool ShouldActivate(AActor*, UAIReactChannel* Channel)
    {
        Log->push_back(Channel->ChannelName.ToUtf8());
        return false;
    }
};
} // namespace

SCRIPT_HANDLERS(UOrderCondition, HANDLE(ShouldActivate))

TEST(AIController, TetherTakesThePawnsRadiusAsItsLeastAndTwiceItsHeightAsItsLimit)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    Bot->Pawn->SetCollisionSize(34.0f, 44.0f);
    EXPECT_TRUE(Bot->IsWithinTether({99999, 0, 0})); // unset: inside everywhere
    Bot->SetTetherInfo({100, 100, HalfHeight}, nullptr);
    // With a distance of zero the pawn's radius of 34 takes over, so the point 30 units away lies
    // inside and the one 40 away outside. In height the limit is twice 44, so 88 is still inside
    // and 89 is not.
    Bot->TetherDistance = 0.0f;
    struct FCase
    {
        FVector Point;
        bool bInside;
    };
    for (const FCase& Case :
         {FCase{{130, 100, HalfHeight}, true}, FCase{{140, 100, HalfHeight}, false},
          FCase{{100, 100, HalfHeight + 88.0f}, true}, FCase{{100, 100, HalfHeight + 89.0f}, false}})
    {
        EXPECT_EQ(Bot->IsWithinTether(Case.Point), Case.bInside) << Case.Point.X << " " << Case.Point.Z;
    }
    // A tether on a moving base follows it.
    auto* Platform = Arena.World->Spawn<AInterpActor>({0, 0, 0});
    // The location is kept relative to the base: 50 units from a platform at the origin becomes
    // 1050 once the platform stands at 1000.
    Bot->SetTetherInfo({50, 0, 0}, Platform);
    Platform->Location = {1000, 0, 0};
    EXPECT_EQ(Bot->GetTetherLocation(), FVector(1050, 0, 0));
    Bot->ClearTether();
    EXPECT_FALSE(Bot->IsTethered());
}

TEST(AIController, RouteCacheCarriesThePenaltyOnItsPointsAndTakesItBackOnEveryRemoval)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    // A fractional penalty, because the points carry whole costs: 150.7 is added as 150. Removal
    // must take back that same whole number or a remainder would stay on the point.
    Bot->RoutePenalty = 150.7f;
    std::vector<ANavigationPoint*> Points;
    for (int32 Idx = 0; Idx < 4; ++Idx)
    {
        Points.push_back(Arena.World->Spawn<APathNode>({Idx * 100.0f, 0, 0}));
        Bot->RouteCache_AddItem(Points.back());
    }
    // A null point is ignored, so the cache still holds four entries.
    Bot->RouteCache_AddItem(nullptr);
    EXPECT_EQ(Points[0]->TransientCost, 150);
    EXPECT_EQ(Bot->RouteCache.size(), 4u);
    Bot->RouteCache_RemoveIndex(3, 5); // cut at the end: one entry, one penalty
    EXPECT_EQ(Bot->RouteCache.size(), 3u);
    EXPECT_EQ(Points[3]->TransientCost, 0);
    // An index past the end removes nothing and takes no penalty back.
    Bot->RouteCache_RemoveIndex(9, 1);
    EXPECT_EQ(Bot->RouteCache.size(), 3u);
    // While the cache is frozen, emptying it does nothing; the same call works once the flag is
    // cleared.
    Bot->bRouteCacheFrozen = true;
    Bot->RouteCache_Empty();
    EXPECT_EQ(Bot->RouteCache.size(), 3u);
    Bot->bRouteCacheFrozen = false;
    Bot->RouteCache_Empty();
    for (ANavigationPoint* Point : Points)
    {
        // Zero on all four also shows that the point cut off earlier did not give its penalty back
        // a second time, which would have left it at -150.
        EXPECT_EQ(Point->TransientCost, 0);
    }
}

TEST(AIController, ReEvaluationWaitsHalfASecondAndIsDueAfterFive)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Far = Arena.SpawnPlayer({3000, 0, 0}, 1);
    APlayerController* Near = Arena.SpawnPlayer({300, 0, 0}, 1);
    EXPECT_TRUE(Bot->ShouldReEvaluateEnemyList()); // no enemy
    Bot->Enemy = Far->Pawn;
    Bot->Squad = Arena.World->Spawn<AVantorSquad>({});
    Bot->Squad->AddEnemy(Bot, Near->Pawn);
    Bot->LastEnemyEvaluationTime = 10.0f;
    Arena.World->TimeSeconds = 10.3f;
    // Only 0.3 s have passed since the last evaluation, so even a much nearer known enemy does not
    // bring on a new one.
    EXPECT_FALSE(Bot->ShouldReEvaluateEnemyList());
    Arena.World->TimeSeconds = 12.0f; // the nearer one rates higher
    // Seen one second ago, the enemy at 300 units counts against the current one at 3000.
    Bot->Squad->KnownEnemies[0].LastSeenTime = 11.0f;
    EXPECT_TRUE(Bot->ShouldReEvaluateEnemyList());
    Bot->Squad->KnownEnemies[0].LastSeenTime = 1.0f; // forgotten, and the current enemy is not in sight
    EXPECT_FALSE(Bot->ShouldReEvaluateEnemyList());
    Arena.World->TimeSeconds = 16.0f;
    // Six seconds after the last evaluation a new one is due, although the nearer enemy is still
    // forgotten.
    EXPECT_TRUE(Bot->ShouldReEvaluateEnemyList());
}

TEST(AIController, FriendlinessFollowsTeamsAndTeamFourIsEverybodysFriend)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    UArenaBot* Mate = Arena.SpawnBot({100, 0, 0}, 0);
    APlayerController* Foe = Arena.SpawnPlayer({200, 0, 0}, 1);
    EXPECT_TRUE(Bot->IsFriendly(Mate));
    EXPECT_FALSE(Bot->IsFriendly(Foe));
    EXPECT_FALSE(Bot->IsFriendly(nullptr));
    auto* Neutral = Arena.World->Spawn<AVantorTeamInfo>({});
    Neutral->TeamIndex = 4;
    // Only the foe's team changes. The same controller that was hostile above is now a friend
    // through team index 4.
    Foe->PlayerReplicationInfo->Team = Neutral;
    EXPECT_TRUE(Bot->IsFriendly(Foe));
    // The two queries treat null differently: no controller is not a friend, but no pawn is.
    EXPECT_TRUE(Bot->IsFriendlyPawn(nullptr));
    EXPECT_TRUE(CallNative<bool>(Bot, FName("IsFriendlyPawn"), static_cast<APawn*>(Mate->Pawn)));
}

TEST(AIController, AHumanSeenNudgesSightPlayerThenSight)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({500, 0, 0}, 1);
    Bot->ReactionManager = ConstructObject<UAIReactionManager>(Bot);
    std::vector<std::string> Log;
    auto* Condition = ConstructObject<UOrderCondition>(Bot);
    Condition->Log = &Log;
    Bot->ReactionManager->Subscribe(Condition, FName("Sight"));
    Bot->ReactionManager->Subscribe(Condition, FName("SightPlayer"));
    // False because the probe refused on both channels. The order matters to conditions that want
    // to treat a human differently from any other sighting.
    EXPECT_FALSE(Bot->ProcessStimulus(Player->Pawn, STIMULUS_Sight, FName("SeePlayer")));
    EXPECT_EQ(Log, (std::vector<std::string>{"SightPlayer", "Sight"}));
    EXPECT_EQ(Bot->Count("Noticed"), 1);
    // A friend is no stimulus at all.
    EXPECT_FALSE(Bot->ProcessStimulus(Arena.SpawnBot({50, 0, 0}, 0)->Pawn, STIMULUS_Sight, NAME_None));
    EXPECT_EQ(Log.size(), 2u);
    // A bot is a player pawn but no human: its sighting nudges the sight channel alone.
    Log.clear();
    EXPECT_FALSE(Bot->ProcessStimulus(Arena.SpawnBot({900, 0, 0}, 1)->Pawn, STIMULUS_Sight, FName("SeePlayer")));
    EXPECT_EQ(Log, (std::vector<std::string>{"Sight"}));
}

TEST(AIController, TeamlessControllersAreFoesWhoSeeAndHearEachOther)
{
    FArena Arena(false);
    Arena.Game->bTeamGame = false;
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    UArenaBot* Other = Arena.SpawnBot({300, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({600, 0, 0}, 1);
    for (AController* Controller : std::initializer_list<AController*>{Bot, Other, Player})
    {
        // The bots were spawned on one team and the player on another. Clearing all three shows
        // that the answers below come from having no team and not from differing ones.
        Controller->PlayerReplicationInfo->Team = nullptr;
    }
    // One rule with the team test and the valid-target test: no team is no common team.
    EXPECT_FALSE(Bot->IsFriendly(Other));
    EXPECT_FALSE(Bot->IsFriendlyPawn(Player->Pawn));
    EXPECT_FALSE(Arena.GameInfo->OnSameTeam(Bot, Other));
    EXPECT_TRUE(Player->Pawn->IsValidEnemyTargetFor(Bot->PlayerReplicationInfo, true));
    // So the checker's sightings reach the AI.
    Arena.Run(1.0f);
    EXPECT_TRUE(Bot->IsEnemyVisible(Player->Pawn));
    EXPECT_GT(Bot->Count("SeePlayer"), 0);
}

TEST(AIController, ARotationRefusedByThePawnLeavesItAloneAndCopiesItIntoTheController)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0, 1000);
    APlayerController* Player = Arena.SpawnPlayer({0, 800, 0}, 1);
    auto* Pawn = static_cast<UArenaPawn*>(Bot->Pawn);
    Bot->Enemy = Player->Pawn;
    Bot->bAlwaysFocusEnemy = true;
    // The bot wants to turn towards its enemy, but the pawn refuses. The controller must then fall
    // back to the pawn's yaw of 1000, or the two would drift apart.
    Pawn->bAllowRotate = false;
    Arena.Run(0.5f);
    EXPECT_EQ(Pawn->Rotation.Yaw, 1000);
    EXPECT_EQ(Bot->Rotation.Yaw, 1000);
    Pawn->bAllowRotate = true;
    Arena.Run(2.0f);
    // A full turn is 65536 units, so the quarter turn to +Y is 16384. The tolerance of 200 is
    // about one degree.
    EXPECT_NEAR(Pawn->Rotation.Yaw, 16384, 200); // turned to face the enemy at +Y
}

TEST(AIController, CommandsNestAndTheActiveOneIsMirroredForScript)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    auto* Outer = ConstructObject<UAICmd_MoveToGoal_Mesh>(Bot);
    auto* Inner = ConstructObject<UAICmd_MoveToMesh>(Bot);
    // Pushed by name, as script would do it, and the next one directly; both must end up in the
    // same chain.
    EXPECT_TRUE(CallNative<bool>(Bot, FName("PushCommand"), static_cast<UGameAICommand*>(Outer)));
    EXPECT_TRUE(Bot->PushCommand(Inner));
    EXPECT_FALSE(Bot->PushCommand(Inner)); // already in the chain
    EXPECT_EQ(Bot->CurrentAICommand, Inner);
    EXPECT_EQ(Outer->ChildCommand, Inner);
    // No command is given, only a class, so the abort has to find the inner command by its type.
    // The outer one becomes active again.
    EXPECT_TRUE(Bot->AbortCommand(nullptr, UAICmd_MoveToMesh::StaticClass()));
    EXPECT_TRUE(Inner->bAborted);
    EXPECT_EQ(Bot->CurrentAICommand, Outer);
    EXPECT_TRUE(Bot->PopCommand(Outer));
    EXPECT_EQ(Bot->CurrentAICommand, nullptr);
    EXPECT_EQ(Bot->CommandList, nullptr);
    // The command has already left the chain, so a second pop reports failure.
    EXPECT_FALSE(Bot->PopCommand(Outer));
}

TEST(AIController, QueriesAnswerNeutralValuesWithoutTheirObjectsAndForceLogAlwaysWrites)
{
    FArena Arena(false);
    // Spawned straight from the world and not through SpawnBot, so the queries meet a controller
    // that was given no pawn, squad or enemy.
    auto* Bot = Arena.World->Spawn<UArenaBot>({});
    EXPECT_FALSE(Bot->IsMeleeRange({}));
    EXPECT_EQ(Bot->GetRouteCacheDistance(), 0.0f);
    EXPECT_EQ(Bot->GetDifficultyLevel(), 0);
    EXPECT_EQ(Bot->GetTetherActor(), nullptr);
    EXPECT_FALSE(Bot->IsEnemyVisible(nullptr));
    EXPECT_EQ(Bot->GetEnemyVisibleDuration(nullptr), 0.0f);
    EXPECT_TRUE(Bot->IgnoreNotifies()); // no pawn
    EXPECT_EQ(Bot->GetAimError({1, 2, 3}), 0.0f);
    const FRecordingLog Log;
    Bot->ForceLog(u"hello");
    EXPECT_TRUE(Log.Contains(Bot->GetName().ToUtf8() + "-> hello"));
    Arena.Game->DifficultyLevel = 3;
    EXPECT_EQ(CallNative<uint8>(Bot, FName("GetDifficultyLevel")), 3);
}

TEST(AIController, SeeingAPlayerFiresThePawnsSeeEnemyEventsOnceEachThenTheStimulus)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({500, 0, 0}, 1);
    auto* Sequence = ConstructObject<USequence>(Arena.World);
    Sequence->World = Arena.World;
    auto* SeeEnemy = ConstructObject<USeqEvent_AISeeEnemy>(Sequence);
    Sequence->AddSequenceObject(SeeEnemy);
    // The event has to be in the pawn's own list as well as in the sequence, since it is the
    // pawn's events that a sighting fires.
    Bot->Pawn->GeneratedEvents.push_back(SeeEnemy);
    Bot->SeePlayer(Player->Pawn);
    EXPECT_EQ(SeeEnemy->TriggerCount, 1);
    EXPECT_EQ(SeeEnemy->Originator, Bot->Pawn);
    EXPECT_EQ(SeeEnemy->Instigator, Player->Pawn);
    Bot->SeePlayer(Player->Pawn); // its one trigger is spent; the stimulus still goes on
    EXPECT_EQ(SeeEnemy->TriggerCount, 1);
    EXPECT_EQ(Bot->Count("Noticed"), 2);
    Bot->SeePlayer(Bot->Pawn); // its own pawn is no enemy
    EXPECT_EQ(Bot->Count("Noticed"), 2);
}

TEST(AIController, AMoveGoalInARemovedLevelIsClearedAndThePathDumpListsOrSaysEmpty)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    // These messages are written only while AI logging is on, so it has to be set before the first
    // call that is expected to log.
    Arena.World->bAILogging = true;
    const FRecordingLog Log;
    Bot->MoveGoal = Arena.World->Spawn<APathNode>({100, 0, 0});
    Bot->CleanUpAfterLevelRemoved(Bot); // not its level
    EXPECT_NE(Bot->MoveGoal, nullptr);
    // The goal was spawned in this world, so naming the world as the removed level clears it,
    // while the bot as argument above left it alone.
    Bot->CleanUpAfterLevelRemoved(Arena.World);
    EXPECT_EQ(Bot->MoveGoal, nullptr);
    EXPECT_TRUE(Log.Contains("Clearing move goal in a level that is streaming out:"));
    Bot->DumpPathConstraints();
    EXPECT_TRUE(Log.Contains("\t\t [PATH EMPTY]"));
    EXPECT_TRUE(Log.Contains("\t\t [GOAL EMPTY]"));
    Arena.World->bAILogging = false; // nothing more is written while AI logging is off
    const std::size_t Written = Log.Lines().size();
    Bot->DumpPathConstraints();
    EXPECT_EQ(Log.Lines().size(), Written);
}

TEST(AIController, AVisibleEnemyIsHeardThroughAWallAndAnUnseenOneIsNot)
{
    FArena Arena(true);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({2000, 0, 0}, 1); // behind the wall
    auto* Noise = Arena.World->Spawn<APathNode>(Player->Pawn->Location);
    // The instigator ties the noise to the enemy. Hearing goes by who caused a sound, so the node
    // alone would not be linked to the player seen below.
    Noise->Instigator = Player->Pawn;
    EXPECT_FALSE(Bot->CanHear(Noise->Location, 1.0f, Noise));
    // Marks the enemy as visible by hand while the wall stays where it is, so the changed answer
    // can only come from the visibility entry.
    Bot->UpdateEnemyVisibility(Player->Pawn, true, {});
    EXPECT_TRUE(Bot->CanHear(Noise->Location, 1.0f, Noise));
    EXPECT_TRUE(Bot->Pawn->bLOSHearing);                      // restored after the test
    EXPECT_FALSE(Bot->CanHear(Noise->Location, 0.5f, Noise)); // 2800 x 0.5 = 1400 units fall short of it
}

TEST(AIController, NavigationPointsNearAPointSkipBlockedOnesAndCountTheRadiusIn)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    auto* Edge = Arena.World->Spawn<APathNode>({300, 0, 0});
    auto* Blocked = Arena.World->Spawn<APathNode>({100, 0, 0});
    Blocked->bBlocked = true;
    // One unit beyond the radius of 300, whereas the point at exactly 300 still counts.
    Arena.World->Spawn<APathNode>({301, 0, 0});
    // Starts with a stale entry to show that the call replaces the list's contents and does not
    // append to them.
    TArray<ANavigationPoint*> Found{Blocked};
    EXPECT_TRUE(Bot->GetNavigationPointsNear({0, 0, 0}, 300.0f, Found));
    EXPECT_EQ(Found, TArray<ANavigationPoint*>{Edge});
    EXPECT_FALSE(Bot->GetNavigationPointsNear({5000, 0, 0}, 10.0f, Found));
    // A search that finds nothing returns false and also empties the list, so the caller never
    // keeps the points of an earlier search.
    EXPECT_TRUE(Found.IsEmpty());
}
