// Aiming and firing: the aim error's bounds, the cached attack check, the friendly-fire line, the nearest
// enemy in range, evasion and the facing used for sight.
#include "AIFixture.h"

#include "Development/Src/VantorGame/Src/AI/VantorSquad.h"
#include "Development/Src/VantorGame/Src/Framework/UVNCheatManager.h"
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>

using namespace AIArena;

namespace
{
// The largest magnitude of many aim errors at a target point.
float WidestError(AVantorAI& Bot, const FVector& Target)
{
    // The sampled maximum can only approach the true bound from below, so callers check it against
    // the bound and against a floor slightly under it.
    float Widest = 0.0f;
    for (int32 Draw = 0; Draw < 4000; ++Draw)
    {
        const float Error = Bot.GetAimError(Target);
        // Checked for each draw because std::max keeps Widest when the other value is NaN, which
        // would otherwise go unnoticed.
        EXPECT_TRUE(std::isfinite(Error));
        Widest = std::max(Widest, std::fabs(Error));
    }
    return Widest;
}
} // namespace

TEST(Aiming, AnAccuracyOverrideBoundsTheErrorWhateverTheRangeAndMovement)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    Bot->BaseAimError = 1000.0f;
    Bot->AccuracyOverride = 0.25f;
    Bot->AccuracyLongRange = 5.0f;
    Bot->Pawn->Velocity = {300, 0, 0};
    // A fixed seed makes the sampled maximum repeat from run to run, which the lower limit depends
    // on.
    appSRand(3);
    const float Widest = WidestError(*Bot, {9000, 0, 0});
    // The override leaves 1 - 0.25 of the base error, 1000 * 0.75 = 750. The long-range value of 5
    // and the pawn's velocity are set so that either would show if it still counted.
    EXPECT_LE(Widest, 750.0f);
    EXPECT_GT(Widest, 700.0f);
}

TEST(Aiming, OnADimMapDistantTargetsDoubleAndThenQuadrupleTheError)
{
    FArena Arena(false);
    auto* MapInfo = ConstructObject<UUVNMapInfo>(Arena.World);
    MapInfo->MapVisibilityScale = 0.5f;
    Arena.World->WorldInfo->MapInfo = MapInfo;
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    Bot->Pawn->SightRadius = 4000.0f;
    Bot->BaseAimError = 100.0f;
    Bot->AccuracyOverride = 0.000001f; // inaccuracy 1
    struct FCase
    {
        float Distance;
        float Widest;
    };
    // With a base error of 100 and an inaccuracy of about 1, the widest error shows the multiplier
    // directly: 1, 2 and 4 for the three distances.
    for (const FCase& Case : {FCase{1000.0f, 100.0f}, FCase{1600.0f, 200.0f}, FCase{2500.0f, 400.0f}})
    {
        // Measured from the pawn's Location, not its floor point, so the target is level with it
        // and the distance is exactly the case's.
        const float Widest = WidestError(*Bot, Bot->Pawn->Location + FVector(Case.Distance, 0, 0));
        EXPECT_LE(Widest, Case.Widest) << Case.Distance;
        EXPECT_GT(Widest, Case.Widest * 0.95f) << Case.Distance;
    }
}

TEST(Aiming, AZeroReactionTimeGivesNoNaNAndATargetAtShortRangeTakesTheShortTerm)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({512, 0, 0}, 1);
    Bot->Enemy = Player->Pawn;
    Bot->EnemyReactionTime = 0.0f;
    Bot->AccuracyNewEnemy = 1.0f;
    Bot->AccuracyJustSeen = 1.0f;
    // The clock does not move between this sighting and the draws, so the time since first sight
    // and the reaction time are both zero, where a ratio of the two would be NaN.
    Bot->UpdateEnemyVisibility(Player->Pawn, true, {});
    Bot->BaseAimError = 1000.0f;
    Bot->AccuracyShortRange = 0.1f;
    Bot->AccuracyMediumRange = 1.0f;
    // The short-range term allows 1000 * 0.1 = 100, while the medium one would allow 1000, so the
    // limit tells which was taken at 512.
    EXPECT_LE(WidestError(*Bot, Bot->Pawn->Location + FVector(512, 0, 0)), 100.0f); // exactly at ShortRange
}

TEST(Aiming, ANonFiniteTermCountsAsNoneAndLeavesTheOthers)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Player = Arena.SpawnPlayer({2000, 0, 0}, 1);
    Bot->Enemy = Player->Pawn;
    Bot->BaseAimError = 1000.0f;
    // With the other accuracy terms at zero, this one alone sets the bound: 1000 * 0.5 = 500.
    Bot->AccuracyBase = 0.5f;
    Bot->AccuracyNewEnemy = 0.0f;
    Bot->AccuracyShortRange = Bot->AccuracyMediumRange = Bot->AccuracyLongRange = 0.0f;
    // An enemy class with no ground speed: the moving-target term divides by zero, infinite or NaN.
    auto* Defaults = Cast<APawn>(Player->Pawn->GetClass()->GetDefaultObject());
    ASSERT_NE(Defaults, nullptr);
    // The default object belongs to the class, not to this arena, so the change would carry over
    // into later tests unless the old value is put back.
    const float DefaultGroundSpeed = Defaults->GroundSpeed;
    Defaults->GroundSpeed = 0.0f;
    Bot->AccuracyTargetMoving = 1.0f;
    for (const FVector Velocity : {FVector(300, 0, 0), FVector()})
    {
        Player->Pawn->Velocity = Velocity;
        // Seeded again inside the loop so that both velocities are tried on the same sequence of
        // draws.
        appSRand(5);
        const float Widest = WidestError(*Bot, Player->Pawn->Location);
        EXPECT_LE(Widest, 500.0f) << Velocity.X;
        EXPECT_GT(Widest, 450.0f) << Velocity.X; // the base term still counts
    }
    // This is reached even when a check in the loop fails, since EXPECT macros do not leave the
    // test as ASSERT ones do.
    Defaults->GroundSpeed = DefaultGroundSpeed;
}

TEST(Aiming, TheAttackCheckIsCachedPerEnemyForItsIntervalAndAZeroErrorAimsWhereScriptSaid)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* First = Arena.SpawnPlayer({800, 0, 0}, 1);
    APlayerController* Second = Arena.SpawnPlayer({800, 300, 0}, 1);
    Bot->AttackCheckIntervalMin = 1.0f;
    Bot->AttackCheckIntervalMax = 2.0f;
    Bot->Enemy = First->Pawn;
    Arena.World->TimeSeconds = 5.0f;
    EXPECT_TRUE(Bot->CanHitAttackTarget(false, 0));
    // The clock still reads 5 and the next check is due at 6 at the earliest, so this answer comes
    // from the cache and script is asked only once.
    EXPECT_TRUE(Bot->CanHitAttackTarget(false, 0));
    EXPECT_EQ(Bot->Count("CanAttackAt"), 1);
    EXPECT_EQ(Bot->LastAttackAimOffset, FVector()); // no aim error
    Bot->Enemy = Second->Pawn;
    // Script's answer changes along with the enemy, so a cached true carried over from the first
    // enemy would fail the next check.
    Bot->bCanAttack = false;
    EXPECT_FALSE(Bot->CanHitAttackTarget(false, 0));
    EXPECT_EQ(Bot->Count("CanAttackAt"), 2);
    // The next check falls 1 to 2 seconds after the clock's 5, so between 6 and 7.
    EXPECT_GE(Bot->NextAttackCheckTime, 6.0f);
    EXPECT_LE(Bot->NextAttackCheckTime, 7.0f);
    Bot->Enemy = nullptr;
    EXPECT_FALSE(Bot->CanHitAttackTarget(false, 0));
    EXPECT_EQ(Bot->LastAttackCheckTarget, nullptr);
}

TEST(Aiming, AFriendBlocksTheFireLineOnlyInFrontWithinItsRadiusAndNearerThanTheEnemy)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    APlayerController* Foe = Arena.SpawnPlayer({1000, 0, 0}, 1);
    Bot->Enemy = Foe->Pawn;
    // The line runs along X from the bot at 0 to the enemy at 1000. Friends at X -10 and 1200 lie
    // outside that stretch. At X 500 a friend of radius 30 blocks from 40 units aside but not from
    // 60, so the width tested is more than the friend's own radius.
    const FVector FireStart = Bot->Pawn->Location;
    enum EBase
    {
        NoBase,
        BotOnFriend,
        FriendOnBot,
    };
    struct FCase
    {
        FVector FloorPoint;
        float Radius;
        EBase Base;
        bool bBlocks;
    };
    // The pawn the AI's own pawn stands on never blocks; a friend standing on the AI's pawn is tested as any.
    for (const FCase& Case :
         {FCase{{-10, 0, 0}, 30.0f, NoBase, false}, FCase{{1200, 0, 0}, 30.0f, NoBase, false},
          FCase{{500, 40, 0}, 30.0f, NoBase, true}, FCase{{500, 60, 0}, 30.0f, NoBase, false},
          FCase{{500, 40, 0}, 30.0f, BotOnFriend, false}, FCase{{500, 40, 0}, 30.0f, FriendOnBot, true}})
    {
        UArenaBot* Friend = Arena.SpawnBot(Case.FloorPoint, 0);
        Friend->Pawn->SetCollisionSize(Case.Radius, HalfHeight);
        Bot->Pawn->Base = Case.Base == BotOnFriend ? Friend->Pawn : nullptr;
        Friend->Pawn->Base = Case.Base == FriendOnBot ? Bot->Pawn : nullptr;
        // Cleared so that no case starts with the blocker found in an earlier one, whose pawn has
        // since been destroyed.
        Bot->LastFireLineBlocker = nullptr;
        EXPECT_EQ(Bot->IsFriendlyBlockingFireLine(FireStart), Case.bBlocks)
            << Case.FloorPoint.X << " " << Case.FloorPoint.Y << " " << Case.Base;
        // The bot's pawn must let go of its base before the friend it may be standing on is
        // destroyed.
        Bot->Pawn->Base = nullptr;
        // Both pawn and controller go, because a friend left standing at Y 40 would block the line
        // in the cases that expect it open.
        Friend->Pawn->Destroy();
        Friend->Destroy();
    }
}

TEST(Aiming, HasEnemyWithinDistanceReturnsTheNearestKnownEnemy)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    Bot->Squad = Arena.World->Spawn<AVantorSquad>({});
    APlayerController* Far = Arena.SpawnPlayer({900, 0, 0}, 1);
    APlayerController* Near = Arena.SpawnPlayer({0, 500, 0}, 1);
    // The farther enemy is added first, so returning the first one in the squad's list would not
    // pass. They stand 900 and 500 units away, and the 400 range below leaves out both.
    Bot->Squad->AddEnemy(Bot, Far->Pawn);
    Bot->Squad->AddEnemy(Bot, Near->Pawn);
    APawn* Found = nullptr;
    EXPECT_TRUE(Bot->HasEnemyWithinDistance(1000.0f, Found, true));
    EXPECT_EQ(Found, Near->Pawn);
    EXPECT_FALSE(Bot->HasEnemyWithinDistance(400.0f, Found, true));
    EXPECT_TRUE(Bot->FindEnemyWithinDistance(1000.0f, nullptr, false));
}

TEST(Aiming, EvasionNeedsAWalkingPawnOutOfSpecialActionsAndTheMoveActionsLeave)
{
    FArena Arena(false);
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0);
    EXPECT_TRUE(Bot->CanEvade(false, -1.0f, 1.0f));
    Bot->EvadeChance = 0.0f;
    // Joined with &&, the three calls fail the test only if all of them pass, so a single zero
    // draw does no harm.
    EXPECT_FALSE(Bot->CanEvade(true, -1.0f, 1.0f) && Bot->CanEvade(true, -1.0f, 1.0f) &&
                 Bot->CanEvade(true, -1.0f, 1.0f)); // a zero chance only passes on a zero draw
    Bot->Pawn->Physics = PHYS_Falling;
    EXPECT_FALSE(Bot->CanEvade(false, 1.0f, 1.0f));
    // Walking again, so that the special action is the only thing left to refuse the evasion.
    Bot->Pawn->Physics = PHYS_Walking;
    Bot->MyUVNPawn->SpecialActionIndex = 5;
    EXPECT_FALSE(Bot->CanEvade(false, 1.0f, 1.0f));
    Bot->MyUVNPawn->bSpecialActionSuspended = true;
    // The action index is still 5 and EvadeChance still 0: suspending the action is enough, and
    // with false as the first argument the chance does not decide.
    EXPECT_TRUE(Bot->CanEvade(false, 1.0f, 1.0f));
}

TEST(Aiming, FacingIsTheHorizontalUnitYawDirectionForAPitchedPawn)
{
    FArena Arena(false);
    // A full turn is 65536 units, so a yaw of 16384 is 90 degrees and faces +Y.
    UArenaBot* Bot = Arena.SpawnBot({0, 0, 0}, 0, 16384);
    Bot->Pawn->Rotation.Pitch = 8192; // 45 degrees up
    FVector Facing;
    Bot->GetPawnFacingDirection(Facing);
    EXPECT_NEAR(Facing.X, 0.0f, 1e-4f);
    // Pitched up 45 degrees, the full view direction would have a Y of about 0.707; a value of 1
    // shows that the facing is built from yaw alone and keeps unit length.
    EXPECT_NEAR(Facing.Y, 1.0f, 1e-4f);
    EXPECT_EQ(Facing.Z, 0.0f);
}
