// The squad's shared enemy list, its stimulus sharing, centroid and leader position.
#include "AIFixture.h"

#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Platform/Script/Natives.h"

#include <gtest/gtest.h>

using namespace AIArena;

namespace
{
// One bot in a squad and one player 800 units away as its enemy. Clock and positions are set by
// hand, so a change in the squad's list comes from the call under test.
struct FSquadArena
{
    // Must stay the first member: members initialise in the order they are declared, and the three
    // below spawn through this one.
    FArena Arena{false};
    AVantorSquad* Squad = Arena.World->Spawn<AVantorSquad>({});
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({800, 0, 0}, 1);

    FSquadArena()
    {
        Squad->SquadMembers.Add(Bot);
        Bot->Squad = Squad;
    }
    void At(float Time) { Arena.World->TimeSeconds = Time; }
    FVector Known() { return Squad->GetEnemyLocation(Player->Pawn, ELT_LastKnown); }
};
} // namespace

TEST(Squad, AddingAnEnemyTwiceKeepsOneRecordAndAnswersMinusOneThenItsIndex)
{
    FSquadArena S;
    S.At(5.0f);
    EXPECT_EQ(S.Squad->AddEnemy(S.Bot, S.Player), -1); // a controller stands for its pawn
    ASSERT_EQ(S.Squad->KnownEnemies.Num(), 1);
    EXPECT_EQ(S.Squad->KnownEnemies[0].Pawn, S.Player->Pawn);
    EXPECT_EQ(S.Squad->KnownEnemies[0].FirstNoticedTime, 5.0f);
    EXPECT_EQ(S.Known(), S.Player->Pawn->GetPawnViewLocation()); // filled by the squad's own stimulus
    // The first call passed the controller and this one its pawn, yet both lead to the record at
    // index 0.
    EXPECT_EQ(S.Squad->AddEnemy(S.Bot, S.Player->Pawn), 0);
    EXPECT_EQ(S.Squad->KnownEnemies.Num(), 1);
    // A new record also answers -1, so the return value alone does not tell a refused null from an
    // enemy just added.
    EXPECT_EQ(S.Squad->AddEnemy(S.Bot, nullptr), -1);
}

TEST(Squad, StimuliWithinHalfASecondChangeNothingAndHearingNeedsTimeAndDistance)
{
    FSquadArena S;
    S.At(1.0f);
    S.Squad->AddEnemy(S.Bot, S.Player->Pawn);
    const FVector First = S.Known();
    S.Player->Pawn->Location.X += 300.0f;
    S.At(1.4f);
    // This comes 0.4 s after the first report, so even a forced stimulus leaves the stored place
    // alone. The answer is still true, so true does not mean that the record changed.
    EXPECT_TRUE(S.Squad->ProcessStimulus(S.Bot, S.Player->Pawn, STIMULUS_Force, NAME_None));
    EXPECT_EQ(S.Known(), First);

    // Hearing 2 s later: 100 units of movement is not enough, 200 is.
    S.Player->Pawn->Location.X -= 300.0f;
    S.Squad->SetKnownEnemyInfo(0, S.Player->Pawn, S.Player->Pawn->GetPawnViewLocation());
    const float Reported = S.Squad->KnownEnemies[0].LastInfoTime;
    S.Player->Pawn->Location.X += 100.0f;
    S.At(Reported + 2.0f);
    S.Squad->ProcessStimulus(S.Bot, S.Player->Pawn, STIMULUS_Hearing, NAME_None);
    EXPECT_NEAR(S.Known().X, S.Player->Pawn->Location.X - 100.0f, 0.01f);
    // The clock stands still between the two stimuli; the second hundred units, 200 from the
    // recorded place, is what lets this one through.
    S.Player->Pawn->Location.X += 100.0f;
    S.Squad->ProcessStimulus(S.Bot, S.Player->Pawn, STIMULUS_Hearing, NAME_None);
    EXPECT_NEAR(S.Known().X, S.Player->Pawn->Location.X, 0.01f);
}

TEST(Squad, AnEnemyOnAMovingPlatformIsKnownRelativeToIt)
{
    FSquadArena S;
    auto* Platform = S.Arena.World->Spawn<AInterpActor>({800, 0, -10});
    // The base is set before the enemy is added, because the record has to be taken relative to
    // it.
    S.Player->Pawn->Base = Platform;
    S.At(1.0f);
    S.Squad->AddEnemy(S.Bot, S.Player->Pawn);
    const FVector Before = S.Known();
    // The pawn's own location is not touched, so the 250 units in the answer come from the
    // platform.
    Platform->Location += FVector(0, 250, 0);
    EXPECT_EQ(S.Known(), Before + FVector(0, 250, 0));
}

TEST(Squad, LocationTypeTwoIsLiveOnlyWhileTheSightingIsFresh)
{
    FSquadArena S;
    S.At(1.0f);
    S.Squad->AddEnemy(S.Bot, S.Player->Pawn);
    const FVector Stored = S.Known();
    S.Player->Pawn->Location.Y += 500.0f;
    // The sighting dates from 1.0: at 1.4 it is 0.4 s old and the live place is answered, at 1.6
    // it is 0.6 s old and the stored one is.
    S.At(1.4f);
    EXPECT_EQ(S.Squad->GetEnemyLocationByIndex(0, ELT_ActualIfRecent), S.Player->Pawn->GetPawnViewLocation());
    S.At(1.6f);
    EXPECT_EQ(S.Squad->GetEnemyLocationByIndex(0, ELT_ActualIfRecent), Stored);
    EXPECT_EQ(S.Squad->GetEnemyLocationByIndex(0, ELT_Actual), S.Player->Pawn->GetPawnViewLocation());
    EXPECT_EQ(S.Squad->GetEnemyLocationByIndex(7, ELT_LastKnown), FVector()); // a stale index is harmless
}

TEST(Squad, SharingSquadsPassAStimulusOnOnceAndNeverBack)
{
    FSquadArena S;
    AVantorSquad* Other = S.Arena.World->Spawn<AVantorSquad>({});
    AVantorSquad* Silent = S.Arena.World->Spawn<AVantorSquad>({});
    for (AVantorSquad* Squad : {S.Squad, Other, Silent})
    {
        Squad->Team = S.Arena.Teams[0];
        S.Arena.Teams[0]->Squads.Add(Squad);
    }
    S.Squad->bShareStimuliWithTeam = true;
    Other->bShareStimuliWithTeam = true;
    S.At(1.0f);
    S.Squad->ProcessStimulus(S.Bot, S.Player->Pawn, STIMULUS_Sight, NAME_None);
    EXPECT_EQ(Other->KnownEnemies.Num(), 1);
    EXPECT_EQ(Silent->KnownEnemies.Num(), 0);
    EXPECT_TRUE(Other->bShareStimuliWithTeam);
    // A throttled report is not shared: the other squad's record keeps its time.
    const float OtherTime = Other->KnownEnemies[0].LastInfoTime;
    S.At(1.2f);
    S.Squad->ProcessStimulus(S.Bot, S.Player->Pawn, STIMULUS_Sight, NAME_None);
    EXPECT_EQ(Other->KnownEnemies[0].LastInfoTime, OtherTime);
}

TEST(Squad, UncontrolledEnemiesArePurgedByLookupsAndRemovalClearsMembersRecords)
{
    FSquadArena S;
    APlayerController* Second = S.Arena.SpawnPlayer({900, 300, 0}, 1);
    S.Squad->AddEnemy(S.Bot, S.Player->Pawn);
    S.Squad->AddEnemy(S.Bot, Second->Pawn);
    // Gives the bot a record of its own, so that the removal below has something to clear outside
    // the squad's list.
    S.Bot->UpdateEnemyVisibility(Second->Pawn, true, {});
    S.Player->UnPossess();
    // Second was added at index 1 and moves to 0 when the record before it goes, so an index kept
    // across a lookup may point at another enemy.
    EXPECT_EQ(S.Squad->GetEnemyIndex(Second->Pawn), 0); // the first record went stale and was purged
    EXPECT_TRUE(S.Squad->RemoveEnemy(Second->Pawn));
    EXPECT_TRUE(S.Squad->KnownEnemies.IsEmpty());
    EXPECT_TRUE(S.Bot->EnemyVisibilityList.IsEmpty());
    EXPECT_FALSE(S.Squad->RemoveEnemy(Second->Pawn));
}

TEST(Squad, AllMembersDropsEmptyEntriesAndYieldsNothingForNoClass)
{
    FSquadArena S;
    S.Squad->SquadMembers = {nullptr, S.Bot, nullptr};
    int32 Yielded = 0;
    AController* Member = nullptr;
    auto Body = [&] { return ++Yielded > 0; };
    const FScriptIterator Loop(Body);
    CallIteratorNative(S.Squad, FName("AllMembers"), Loop, static_cast<UClass*>(nullptr), Member);
    EXPECT_EQ(Yielded, 0);
    CallIteratorNative(S.Squad, FName("AllMembers"), Loop, AVantorAI::StaticClass(), Member);
    EXPECT_EQ(Yielded, 1);
    EXPECT_EQ(Member, S.Bot);
    // The list itself shrinks from three entries to one, so iterating changes the squad and not
    // just what is yielded.
    EXPECT_EQ(S.Squad->SquadMembers.Num(), 1);
}

TEST(Squad, CentroidIsTheMembersMeanAndAnEmptySquadKeepsItsLast)
{
    FSquadArena S;
    UArenaBot* Second = S.Arena.SpawnBot({200, 400, 0}, 0);
    S.Squad->SquadMembers.Add(Second);
    S.At(1.0f);
    // The mean of (0, 0) and (200, 400).
    EXPECT_EQ(S.Squad->GetSquadCentroid(), FVector(100, 200, HalfHeight));
    S.Squad->SquadMembers.Empty();
    S.At(2.0f);
    // No members means no count to divide by, so the earlier centroid stands and the average
    // velocity must still be finite.
    EXPECT_EQ(S.Squad->GetSquadCentroid(), FVector(100, 200, HalfHeight));
    EXPECT_TRUE(S.Squad->SquadAverageVelocity.IsFinite());
}

TEST(Squad, WithoutBacktrackTheLeaderPositionHoldsItsNodeWhileTheLeaderWalksBack)
{
    FSquadArena S;
    auto* Route = S.Arena.World->Spawn<AGameplayRoute>({});
    // Nodes lie at X 0, 500, 1000 and 1500, which makes index 2 the node of a leader at X 1000.
    for (int32 Node = 0; Node < 4; ++Node)
    {
        Route->RouteList.push_back(S.Arena.World->Spawn<AGameplayRouteNode>({Node * 500.0f, 0, HalfHeight}));
    }
    Route->bAllowBacktrack = false;
    S.Squad->SquadRoute = Route;
    S.Squad->SquadLeader = S.Arena.SpawnPlayer({1000, 0, 0}, 0);
    EXPECT_EQ(S.Squad->GetSquadLeaderPosition(), Route->RouteList[2]);
    S.Squad->SquadRouteIndex = 2; // script's answer to SetSquadRouteIndex
    // Node 0 is now the nearest, but the route forbids going back from index 2.
    S.Squad->SquadLeader->Pawn->Location.X = 0.0f;
    EXPECT_EQ(S.Squad->GetSquadLeaderPosition(), Route->RouteList[2]);
    S.Squad->SquadRouteIndex = 40; // outside the route
    // The route has indices 0 to 3, so 40 names no node and the leader's pawn is answered instead.
    EXPECT_EQ(S.Squad->GetSquadLeaderPosition(), S.Squad->SquadLeader->Pawn);
}
