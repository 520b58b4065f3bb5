/*
 * Ties the AI controller to its pawn and keeps its everyday state current between ticks.
 * Possessing a pawn sets links in both directions and releasing it takes them down. The command
 * calls go to the base controller first and then copy its active command into a typed pointer. The
 * remaining functions are queries over the tether, the visibility records, the navigation points
 * and the path lists, and most of them answer with a neutral value when the pawn, world or handle
 * is absent.
 */
#include "VantorAI.h"

#include "AICommand.h"
#include "AIReactionManager.h"

#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Platform/Desktop/Process.h"
#include "Platform/Navigation/NavigationHandle.h"
#include "Platform/Navigation/NavigationPoint.h"
#include "Platform/Script/Natives.h"

#include <algorithm>
#include <cmath>

namespace
{
// The tether's defaults without a pawn: minimum radius and height limit.
constexpr float DefaultTetherRadius = 30.0f;
constexpr float DefaultTetherHeight = 70.0f;
// Path dumps stop after this many lines per list.
constexpr int32 MaxDumpLines = 50;
// Ratings are compared as whole millionths.
constexpr double RatingScale = 1000000.0;
} // namespace

// Values after a name stand for that method's trailing parameters in order: CanEvade's false, -1
// and 1 mean no chance roll, the AI's own EvadeChance and an unscaled chance.
NATIVES(AVantorAI, NATIVE(IsFriendly), NATIVE(IsFriendlyPawn), NATIVE(IsMeleeRange), NATIVE(IsShortRange),
        NATIVE(IsMediumRange), NATIVE(IsLongRange), NATIVE(AssignAnchor), NATIVE(IsTethered), NATIVE(GetTetherLocation),
        NATIVE(GetTetherActor), NATIVE(SetTetherInfo), NATIVE(ClearTether), NATIVE(IsWithinTether),
        NATIVE(GetRouteCacheDistance), NATIVE(GetDifficultyLevel),
        NATIVE(CanHitAttackTarget, false, static_cast<uint8>(0)), NATIVE(GetAimError),
        NATIVE(CanEvade, false, -1.0f, 1.0f), NATIVE(IsFriendlyBlockingFireLine), NATIVE(GetFinalTarget),
        NATIVE(GetEnemyLocation, static_cast<APawn*>(nullptr), static_cast<uint8>(0)),
        NATIVE(GetFireTargetLocation, static_cast<uint8>(0)),
        NATIVE(HasEnemyWithinDistance, static_cast<APawn*>(nullptr), false), NATIVE(IsEnemyVisible),
        NATIVE(GetEnemyVisibleDuration), NATIVE(HasValidTarget, static_cast<AActor*>(nullptr)),
        NATIVE(ShouldReEvaluateEnemyList), NATIVE(SortLocalEnemyListByRating), NATIVE(ProcessStimulus),
        NATIVE(SeePlayer), NATIVE(IgnoreNotifies), NATIVE(GetNavigationPointsNear), NATIVE(PushCommand),
        NATIVE(PopCommand), NATIVE(AbortCommand, static_cast<UClass*>(nullptr)), NATIVE(DumpPathConstraints),
        NATIVE(ForceLog))

AVantorAI::AVantorAI()
{
    bAcceptNotifies = true;
}

void AVantorAI::PreBeginPlay()
{
    AIGuid = FProcess::CreateGuid();
}

void AVantorAI::Possess(APawn* NewPawn)
{
    AGameAIController::Possess(NewPawn);
    // The cast leaves null for a pawn of another class, such as a vehicle; CanEvade relies on that
    // to look for a turret's driver instead.
    MyUVNPawn = Cast<AUVNPawn>(NewPawn);
    if (MyUVNPawn)
    {
        MyUVNPawn->OwnerAI = this;
    }
}

void AVantorAI::UnPossess()
{
    // The back link is cleared only while it still names this AI, so a controller that has since
    // claimed the pawn keeps its own link.
    if (MyUVNPawn && MyUVNPawn->OwnerAI == this)
    {
        MyUVNPawn->OwnerAI = nullptr;
    }
    MyUVNPawn = nullptr;
    AGameAIController::UnPossess();
}

void AVantorAI::Tick(float DeltaSeconds)
{
    AGameAIController::Tick(DeltaSeconds);
    if (!World)
    {
        return;
    }
    // A pause freezes the tracked location and the reaction channels, but not the server's action
    // text below.
    if (!World->bPaused)
    {
        if (TrackedActor)
        {
            TrackedActorLocation = TrackedActor->Location;
        }
        if (ReactionManager)
        {
            ReactionManager->TickChannels(DeltaSeconds);
        }
    }
    if (World->bDedicatedServer)
    {
        ReplicatedActionText = eventGetActionString();
        bNetDirty = true;
    }
}

bool AVantorAI::IsWithinRange(const FVector& Point, float Range) const
{
    // The distance is three-dimensional and the limit inclusive: a point 300 across and 400 up is
    // 500 away, so it lies within a ShortRange of 512. Without a pawn no point is in range.
    return Pawn && (Pawn->Location - Point).Size() <= Range;
}

void AVantorAI::AssignAnchor(APawn* ForPawn, ANavigationPoint* Anchor)
{
    if (ForPawn)
    {
        ForPawn->Anchor = Anchor;
    }
}

bool AVantorAI::IsWithinTether(FVector Point)
{
    const float MinRadius = Pawn ? Pawn->CollisionComponent.Radius : DefaultTetherRadius;
    const float HeightLimit = Pawn ? 2.0f * Pawn->CollisionComponent.Height : DefaultTetherHeight;
    // The tether is never tighter than the pawn's own collision radius, so a TetherDistance of 0
    // still leaves room to stand on the spot.
    const float Radius = std::max(TetherDistance, MinRadius);
    // An AI with no tether counts as inside everywhere, and so does one tethered to a navigation
    // point when the flag asks for it.
    if (!IsTethered() || (bTetherOnNavPointAlwaysIn && Cast<ANavigationPoint>(TetherPosition.Base)))
    {
        return true;
    }
    const FVector Tether = GetTetherLocation();
    // The area is an upright cylinder, with the horizontal and vertical distances tested apart.
    // Without a pawn and with TetherDistance 200, a point 150 across and 80 up passes the radius
    // but fails the height limit of 70.
    if ((Point - Tether).Size2D() > Radius)
    {
        return false;
    }
    return std::fabs(Point.Z - Tether.Z) <= HeightLimit;
}

float AVantorAI::GetRouteCacheDistance()
{
    // Zero can also mean that there is no navigation handle, so it does not prove that the goal is
    // near.
    return NavigationHandle ? NavigationHandle->CalculatePathDistance() : 0.0f;
}

uint8 AVantorAI::GetDifficultyLevel()
{
    const AUVNGame* Game = World ? Cast<AUVNGame>(World->GetGameInfo()) : nullptr;
    return Game ? Game->DifficultyLevel : 0;
}

// The result points into EnemyVisibilityList itself; do not keep it across anything that adds,
// removes or sorts records.
FEnemyVisibilityInfo* AVantorAI::FindVisibilityRecord(const APawn* Other)
{
    for (FEnemyVisibilityInfo& Record : EnemyVisibilityList)
    {
        if (Record.Enemy == Other)
        {
            return &Record;
        }
    }
    return nullptr;
}

bool AVantorAI::IsEnemyVisible(APawn* Other)
{
    const FEnemyVisibilityInfo* Record = Other ? FindVisibilityRecord(Other) : nullptr;
    return Record && Record->bVisible;
}

float AVantorAI::GetEnemyVisibleDuration(APawn* Other)
{
    const FEnemyVisibilityInfo* Record = Other ? FindVisibilityRecord(Other) : nullptr;
    // The duration runs to the last check that saw the enemy, not to the present. Seen from 10.0
    // to 12.5, it stays 2.5 however late the question comes.
    return Record ? Record->LastVisibleTime - Record->VisibleSince : 0.0f;
}

void AVantorAI::SortLocalEnemyListByRating()
{
    const auto Key = [](const FEnemyVisibilityInfo& Record)
    {
        const double Scaled = static_cast<double>(Record.Rating) * RatingScale;
        // A NaN would break the strict ordering std::sort requires, so non-finite ratings count as
        // 0. The clamp keeps the cast within int64. A rating of 0.5 becomes 500000, and the
        // default -1 becomes -1000000.
        return std::isfinite(Scaled) ? static_cast<int64>(std::clamp(Scaled, -9.0e18, 9.0e18)) : int64{0};
    };
    // Highest rating first. The sort is not stable, so records with equal keys may change places.
    std::sort(EnemyVisibilityList.begin(), EnemyVisibilityList.end(),
              [&](const FEnemyVisibilityInfo& A, const FEnemyVisibilityInfo& B) { return Key(A) > Key(B); });
}

bool AVantorAI::GetNavigationPointsNear(FVector Point, float Radius, TArray<ANavigationPoint*>& OutPoints)
{
    // Emptied before the world check, so a failed call cannot leave the caller with old points.
    OutPoints.Empty();
    if (!World)
    {
        return false;
    }
    for (ANavigationPoint* Nav : World->NavigationPointList)
    {
        if (Nav && !Nav->bDeleteMe && !Nav->bBlocked && (Nav->Location - Point).Size() <= Radius)
        {
            OutPoints.Add(Nav);
        }
    }
    return OutPoints.Num() > 0;
}

void AVantorAI::DumpPathConstraints()
{
    const FName Category = LogCategory();
    AILog(Category, "DUMP PATH CONSTRAINTS: %s", LogName(Pawn));
    AILog(Category, "Path constraints...");
    int32 Lines = 0;
    UNavMeshPathConstraint* Constraint = NavigationHandle ? NavigationHandle->PathConstraintList : nullptr;
    if (!Constraint)
    {
        AILog(Category, "\t\t [PATH EMPTY]");
    }
    for (; Constraint; Constraint = Constraint->NextConstraint)
    {
        // Fifty entries are printed and the fifty-first is replaced by the truncation line, which
        // also ends the walk should the list loop back on itself.
        if (++Lines > MaxDumpLines)
        {
            AILog(Category, "\t\t [Truncated due to depth]");
            break;
        }
        AILog(Category, "\t\t %s", Constraint->eventGetDumpString());
    }
    AILog(Category, "Goal evaluators...");
    Lines = 0;
    UNavMeshPathGoalEvaluator* Goal = NavigationHandle ? NavigationHandle->PathGoalList : nullptr;
    if (!Goal)
    {
        AILog(Category, "\t\t [GOAL EMPTY]");
    }
    for (; Goal; Goal = Goal->NextEvaluator)
    {
        if (++Lines > MaxDumpLines)
        {
            AILog(Category, "\t\t [Truncated due to depth]");
            break;
        }
        AILog(Category, "\t\t %s", Goal->eventGetDumpString());
    }
}

void AVantorAI::ForceLog(const FString& Text)
{
    // Calls VLog directly instead of AILog, so the world's bAILogging switch does not hold the
    // line back.
    VLog(NAME_Log, "%s-> %s", GetName(), Text);
}

void AVantorAI::MirrorActiveCommand()
{
    CurrentAICommand = Cast<UAICommand>(GetActiveCommand());
}

bool AVantorAI::PushCommand(UGameAICommand* NewCommand)
{
    // The result is held until the mirror is refreshed, because the active command is read again
    // whether or not the push succeeded.
    const bool bPushed = AGameAIController::PushCommand(NewCommand);
    MirrorActiveCommand();
    return bPushed;
}

bool AVantorAI::PopCommand(UGameAICommand* ToBePoppedCommand)
{
    const bool bPopped = AGameAIController::PopCommand(ToBePoppedCommand);
    MirrorActiveCommand();
    return bPopped;
}

bool AVantorAI::AbortCommand(UGameAICommand* AbortCmd, UClass* AbortClass)
{
    const bool bAborted = AGameAIController::AbortCommand(AbortCmd, AbortClass);
    MirrorActiveCommand();
    return bAborted;
}

void AVantorAI::CleanUpAfterLevelRemoved(const UObject* Level)
{
    if (!MoveGoal || !Level)
    {
        return;
    }
    // Climbs the chain of outers, so a goal nested several objects deep in the level is still
    // found.
    for (const UObject* Container = MoveGoal->GetOuter(); Container; Container = Container->GetOuter())
    {
        if (Container == Level)
        {
            // Logged before the pointer is cleared, since the line needs the goal's path name.
            AILog(LogCategory(), "Clearing move goal in a level that is streaming out: %s", MoveGoal->GetPathName());
            MoveGoal = nullptr;
            return;
        }
    }
}
