// The visibility records of the AI controller and the visibility checker that feeds them, in the arena.
#include "AIFixture.h"

#include "Development/Src/VantorGame/Src/AI/AIVisibilityManager.h"
#include "Development/Src/VantorGame/Src/AI/Turret.h"
#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"

#include <gtest/gtest.h>
#include <set>

using namespace AIArena;

namespace
{
// Runs the world at 60 frames a second, checking the condition after each frame; false after the deadline.
template <typename Predicate>
bool RunUntil(FArena& Arena, float Seconds, Predicate&& Done)
{
    for (int32 Frame = 0; Frame < static_cast<int32>(Seconds * 60.0f); ++Frame)
    {
        Arena.World->Tick(1.0f / 60.0f);
        if (Done())
        {
            return true;
        }
    }
    return false;
}

// A turret that a player mans: the player's controller holds the turret, its driver has no controller.
class UMannedTurret : public AVantorTurret
{
    NATIVE_CLASS(UMannedTurret, AVantorTurret, VantorGame, 0x0, Engine)
};

// Sets the world clock and reports one check to the bot directly.
void Report(FArena& Arena, AVantorAI& Bot, APawn& Seen, float Time, bool bVisible)
{
    Arena.World->TimeSeconds = Time;
    Bot.UpdateEnemyVisibility(&Seen, bVisible, Seen.GetPawnViewLocation());
}
} // namespace

TEST(AIVisibility, SeesAnEnemyInTheOpenReactsAfterItsReactionTimeAndItsSquadLearnsOfIt)
{
    FArena Arena;
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    Bot->EnemyReactionTime = 0.5f;
    AVantorSquad* Squad = Arena.World->Spawn<AVantorSquad>({});
    Squad->SquadMembers.Add(Bot);
    Bot->Squad = Squad;
    APlayerController* Player = Arena.SpawnPlayer({600, 400, 0}, 1); // beside the wall, in the open

    ASSERT_TRUE(RunUntil(Arena, 3.0f, [&] { return Bot->IsEnemyVisible(Player->Pawn); }));
    const float FirstSeen = Arena.World->TimeSeconds;
    EXPECT_EQ(Bot->Count("SeePlayer"), 0); // not before the reaction time
    ASSERT_TRUE(RunUntil(Arena, 3.0f, [&] { return Bot->Count("SeePlayer") > 0; }));
    EXPECT_GE(Arena.World->TimeSeconds - FirstSeen, 0.5f);
    EXPECT_EQ(Bot->Count("BecameVisible"), 1);
    ASSERT_GE(Squad->GetEnemyIndex(Player->Pawn), 0);
    EXPECT_GT(Squad->GetEnemyLastSeenTime(Player->Pawn), FirstSeen);
    EXPECT_NEAR((Squad->GetEnemyLocationByIndex(0, ELT_LastKnown) - Player->Pawn->GetPawnViewLocation()).Size(), 0.0f,
                1.0f);
}

TEST(AIVisibility, DoesNotSeeAnEnemyBehindAWallAndReportsTheWallSideEyePoint)
{
    FArena Arena;
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({2000, 0, 0}, 1); // straight behind the wall
    Arena.Run(3.0f);
    EXPECT_FALSE(Bot->IsEnemyVisible(Player->Pawn));
    EXPECT_EQ(Bot->FindVisibilityRecord(Player->Pawn), nullptr); // never seen: no record
    EXPECT_EQ(Bot->Count("SeePlayer"), 0);
    // It was checked, not skipped: the debug members hold the last pre-test's ends.
    EXPECT_EQ(Bot->LastVisCheckEnd, Player->Pawn->GetPawnViewLocation());
}

TEST(AIVisibility, ReactionTimeGatesTheFirstNoticeAndSightsSurviveShortGaps)
{
    FArena Arena;
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({500, 500, 0}, 1);
    APawn& Seen = *Player->Pawn;
    Bot->EnemyReactionTime = 1.0f;

    Report(Arena, *Bot, Seen, 10.0f, true);
    EXPECT_EQ(Bot->FindVisibilityRecord(&Seen)->VisibleSince, 10.0f);
    Report(Arena, *Bot, Seen, 10.5f, true);
    EXPECT_TRUE(Bot->Events.empty());
    Report(Arena, *Bot, Seen, 11.0f, true); // at the reaction time: noticed once, then reacted to
    Report(Arena, *Bot, Seen, 11.5f, true);
    // Without a squad each reaction ends in NoticedEnemy.
    const std::string Name = Seen.GetName().ToUtf8();
    EXPECT_EQ(Bot->Events, (std::vector<std::string>{"BecameVisible:" + Name, "SeePlayer:" + Name, "Noticed:" + Name,
                                                     "SeePlayer:" + Name, "Noticed:" + Name}));

    // A 1.5 s gap keeps the sighting; more than 2 s loses it, once.
    Report(Arena, *Bot, Seen, 13.0f, false);
    EXPECT_TRUE(Bot->IsEnemyVisible(&Seen));
    EXPECT_EQ(Bot->FindVisibilityRecord(&Seen)->VisibleSince, 10.0f);
    Report(Arena, *Bot, Seen, 13.6f, false);
    Report(Arena, *Bot, Seen, 14.0f, false);
    EXPECT_FALSE(Bot->IsEnemyVisible(&Seen));
    EXPECT_EQ(Bot->Count("Lost"), 1);
    EXPECT_FLOAT_EQ(Bot->GetEnemyVisibleDuration(&Seen), 1.5f);
}

TEST(AIVisibility, AMannedTurretIsRecordedAsItsDriverWhileTheEventsNameTheTurretAndItsPlayer)
{
    FArena Arena;
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    Bot->EnemyReactionTime = 1.0f;
    APlayerController* Player = Arena.SpawnPlayer({500, 500, 0}, 1);
    APawn* Driver = Player->Pawn;
    auto* Turret = Arena.World->Spawn<UMannedTurret>({500, 400, HalfHeight});
    Player->Possess(Turret);
    Turret->PlayerReplicationInfo = Player->PlayerReplicationInfo;
    Turret->Driver = Driver;
    Turret->bDriving = true;
    Driver->DrivenVehicle = Turret;
    ASSERT_EQ(Driver->Controller, nullptr);

    for (const float Time : {10.0f, 10.5f, 11.0f})
    {
        Report(Arena, *Bot, *Turret, Time, true);
    }
    ASSERT_NE(Bot->FindVisibilityRecord(Driver), nullptr);
    EXPECT_EQ(Bot->FindVisibilityRecord(Turret), nullptr);
    const std::string Name = Turret->GetName().ToUtf8();
    EXPECT_EQ(Bot->Events, (std::vector<std::string>{"BecameVisible:" + Name, "SeePlayer:" + Name, "Noticed:" + Name}));
    Bot->Events.clear();
    Report(Arena, *Bot, *Turret, 14.0f, false);
    EXPECT_EQ(Bot->Events, (std::vector<std::string>{"Lost:" + Name}));
}

TEST(AIVisibility, AZeroReactionTimeReactsAtOnceWithoutTheNoticeAndUnseenPawnsGetNoRecord)
{
    FArena Arena;
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({500, 500, 0}, 1);
    APlayerController* Hidden = Arena.SpawnPlayer({500, -500, 0}, 1);
    Report(Arena, *Bot, *Hidden->Pawn, 1.0f, false);
    EXPECT_TRUE(Bot->EnemyVisibilityList.IsEmpty());
    Report(Arena, *Bot, *Player->Pawn, 1.0f, true);
    EXPECT_EQ(Bot->Count("SeePlayer"), 1);
    EXPECT_EQ(Bot->Count("BecameVisible"), 0);
    EXPECT_EQ(Bot->FindVisibilityRecord(Player->Pawn)->Rating, -1.0f);
}

TEST(AIVisibility, PreTestRefusesTargetsBehindTheObserverAndBackOnlyTargetsThatFaceIt)
{
    FArena Arena;
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0); // faces +X
    Bot->Pawn->PeripheralVision = 0.7f;
    APlayerController* Behind = Arena.SpawnPlayer({-500, 0, 0}, 1);
    UArenaBot* Facing = Arena.SpawnBot({1000, 400, 0}, 1, 32768); // faces the observer
    Facing->BehaviorMode = 4;
    UArenaBot* Away = Arena.SpawnBot({1000, -400, 0}, 1, 0); // shows its back
    Away->BehaviorMode = 4;
    FVector Start;
    FVector End;
    EXPECT_FALSE(Bot->ShouldCheckVisibilityTo(Behind->Pawn, Start, End));
    EXPECT_FALSE(Bot->ShouldCheckVisibilityTo(Facing->Pawn, Start, End));
    ASSERT_TRUE(Bot->ShouldCheckVisibilityTo(Away->Pawn, Start, End));
    EXPECT_EQ(Start, Bot->Pawn->GetPawnViewLocation() + FVector(0, 0, 10));
    EXPECT_EQ(End, Away->Pawn->GetPawnViewLocation());
    EXPECT_TRUE(Bot->ShouldCheckVisibilityTo(nullptr, Start, End));
}

TEST(AIVisibility, SixtyPairsQueueFiftyTraceFourteenAndResumeWhereThePoolRanOut)
{
    FArena Arena(false);
    // 12 bots of team 0 watch 5 players of team 1: 60 pairs, all eligible.
    std::vector<AVantorAI*> Bots;
    for (int32 Idx = 0; Idx < 12; ++Idx)
    {
        Bots.push_back(Arena.SpawnBot({0, static_cast<float>(Idx) * 100.0f, 0}, 0));
    }
    for (int32 Idx = 0; Idx < 5; ++Idx)
    {
        Arena.SpawnPlayer({1500, static_cast<float>(Idx) * 100.0f, 0}, 1);
    }
    UAIVisibilityManager& Manager = *Arena.Visibility();
    const auto KeepSightOpen = [&]
    {
        for (AVantorAI* Bot : Bots)
        {
            Bot->SightCounter = -1.0f;
        }
    };
    KeepSightOpen();
    Manager.QueueVisibilityChecks();
    EXPECT_EQ(Manager.NumPending(), 50);
    Manager.RunLineChecks();
    EXPECT_EQ(Manager.NumPending(), 36);
    EXPECT_EQ(Manager.NumFree(), 14);
    // The controllers are the 12 bots, then the 5 players. 4 players' 12 observers and 2 of the fifth filled
    // the pool: the next pass resumes at the fifth player's third observer, then wraps round to the first.
    EXPECT_EQ(Manager.NextControllerIndex, 16);
    EXPECT_EQ(Manager.NextObserverIndex, 2);
    KeepSightOpen();
    Manager.QueueVisibilityChecks();
    EXPECT_EQ(Manager.NumPending(), 50);
    EXPECT_EQ(Manager.NextControllerIndex, 12);
    EXPECT_EQ(Manager.NextObserverIndex, 4);

    Manager.Reset();
    EXPECT_EQ(Manager.NumFree(), 50);
    EXPECT_EQ(Manager.NextControllerIndex, 0);
    EXPECT_EQ(Manager.GetPendingTail(), nullptr);
}

TEST(AIVisibility, APassThatFinishesLeavesTheSavedIndexAsItIs)
{
    FArena Arena(false);
    AVantorAI* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    Arena.SpawnPlayer({1500, 0, 0}, 1);
    UAIVisibilityManager& Manager = *Arena.Visibility();
    // An index the list has shrunk below starts the pass at the head, and stays for when the list grows again.
    Manager.NextControllerIndex = 7;
    Bot->SightCounter = -1.0f;
    Manager.QueueVisibilityChecks();
    EXPECT_EQ(Manager.NumPending(), 1);
    EXPECT_EQ(Manager.NextControllerIndex, 7);
    EXPECT_EQ(Manager.NextObserverIndex, 0);
}

TEST(AIVisibility, NotifyPawnDestroyFreesItsPendingChecksAndKeepsTheTail)
{
    FArena Arena(false);
    std::vector<AVantorAI*> Bots;
    for (int32 Idx = 0; Idx < 3; ++Idx)
    {
        Bots.push_back(Arena.SpawnBot({0, static_cast<float>(Idx) * 100.0f, 0}, 0));
        Bots.back()->SightCounter = -1.0f;
    }
    APlayerController* First = Arena.SpawnPlayer({1500, 0, 0}, 1);
    APlayerController* Last = Arena.SpawnPlayer({1500, 300, 0}, 1);
    UAIVisibilityManager& Manager = *Arena.Visibility();
    Manager.QueueVisibilityChecks();
    ASSERT_EQ(Manager.NumPending(), 6);
    Manager.NotifyPawnDestroy(Last->Pawn); // its three checks are queued last
    EXPECT_EQ(Manager.NumPending(), 3);
    EXPECT_EQ(Manager.NumFree(), 47);
    ASSERT_NE(Manager.GetPendingTail(), nullptr);
    EXPECT_EQ(Manager.GetPendingTail()->Target, First->Pawn);
    EXPECT_EQ(Manager.GetPendingTail()->Next, nullptr);
    Manager.NotifyPawnDestroy(Bots[1]->Pawn); // as an observer
    EXPECT_EQ(Manager.NumPending(), 2);
}

// The fault this checker mends: with 15 AIs watching each of 7 players and 14 records freed a frame, a queue
// that resumed at the observed controller's first observer re-queued the same 14 pairs for ever.
TEST(AIVisibility, EveryPairOfFifteenBotsAndSevenPlayersIsCheckedWithinBoundedFrames)
{
    FArena Arena(false);
    std::vector<UArenaBot*> Bots;
    std::vector<APlayerController*> Players;
    for (int32 Idx = 0; Idx < 7; ++Idx)
    {
        Players.push_back(Arena.SpawnPlayer({2000, static_cast<float>(Idx) * 120.0f, 0}, 1));
    }
    for (int32 Idx = 0; Idx < 15; ++Idx)
    {
        Bots.push_back(Arena.SpawnBot({0, static_cast<float>(Idx) * 80.0f, 0}, 0));
    }
    UAIVisibilityManager& Manager = *Arena.Visibility();
    std::set<std::pair<const AVantorAI*, const APawn*>> Checked;
    int32 Frames = 0;
    // 105 pairs at 14 traces a frame need 8 frames; the queue's backlog of 50 adds at most 4 more.
    constexpr int32 FrameBound = 12;
    for (; Frames < FrameBound && Checked.size() < 105; ++Frames)
    {
        for (UArenaBot* Bot : Bots)
        {
            Bot->SightCounter = -1.0f;
        }
        Manager.QueueVisibilityChecks();
        // The first 14 pending records are the ones traced this frame.
        int32 Taken = 0;
        for (const FLineCheckResult* Record = Manager.GetPendingHead(); Record && Taken < 14;
             Record = Record->Next, ++Taken)
        {
            Checked.insert({Cast<AVantorAI>(Record->Source), Cast<APawn>(Record->Target)});
        }
        Manager.RunLineChecks();
        Manager.DeliverLineCheckResults();
    }
    EXPECT_EQ(Checked.size(), 105u) << "after " << Frames << " frames";
    EXPECT_LE(Frames, FrameBound);
}

TEST(AIVisibility, AFrameTracesAtMostFourteenSightLines)
{
    FArena Arena(true);
    for (int32 Idx = 0; Idx < 20; ++Idx)
    {
        Arena.SpawnBot({0, static_cast<float>(Idx) * 60.0f, 0}, 0);
        Arena.SpawnPlayer({1500, static_cast<float>(Idx) * 60.0f - 600.0f, 0}, 1);
    }
    Arena.Run(1.0f); // records and lists reach their sizes
    UAIVisibilityManager& Manager = *Arena.Visibility();
    int32 MostTraces = 0;
    for (int32 Frame = 0; Frame < 120; ++Frame)
    {
        Arena.World->TracesThisFrame = 0;
        Manager.QueueVisibilityChecks();
        Manager.RunLineChecks();
        Manager.DeliverLineCheckResults();
        MostTraces = std::max(MostTraces, Arena.World->TracesThisFrame);
        Arena.World->Tick(1.0f / 60.0f);
    }
    EXPECT_LE(MostTraces, 14);
    EXPECT_GT(MostTraces, 0);
}
