// The engine controller hooks the AI replaces: pawn rotation, the rotation step, the facing vector, the end
// of a latent move, ledges, navigation blocking, the route cache's cost penalty and the path-search hooks.
#include "VantorAI.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Core/Random.h"
#include "Platform/Navigation/NavigationHandle.h"
#include "Platform/Navigation/NavigationPoint.h"

#include <cmath>

namespace
{
constexpr int32 MantleEdgeCost = 400;
constexpr int32 PathObjectEdgeCost = 2000;
constexpr float MinMoveComponent = 0.0001f;
constexpr float FocalPointTolerance = 0.0001f;
// Navigation blocking: teams at or above this number are nobody's, and a pawn moving the same way as the AI
// (at least this fast, this much in line) does not block it.
constexpr uint8 FirstNonTeam = 4;
constexpr float SameWayMinSpeed = 5.0f;
constexpr float SameWayMinDot = 0.5f;

// Either sign is enough: a nonzero flash count or a flash location that has been set.
bool IsFiring(const APawn& Pawn)
{
    return Pawn.FlashCount != 0 || !Pawn.FlashLocation.IsZero();
}
} // namespace

// The order matters: Focus is settled first, FocalPoint is then taken from it, and the turning
// code below reads both. Rotation is copied back from the pawn after each turn made here, so
// controller and pawn agree.
void AVantorAI::UpdatePawnRotation()
{
    if (!MyUVNPawn && Enemy && (bAlwaysFocusEnemy || (Pawn && IsFiring(*Pawn))))
    {
        Focus = Enemy;
    }
    else if (Focus && Focus == MoveTarget && !FocusOverride)
    {
        // Dropping a focus that is only the move target lets the test below aim FocalPoint at the
        // enemy. FocusOverride keeps such a focus.
        Focus = nullptr;
    }
    const bool bCanHit = CanHitAttackTarget(false, 1);
    if (Pawn && Enemy && (!Focus || Focus == Enemy) && bCanHit)
    {
        FocalPoint = Enemy->Location;
    }
    if (!Pawn)
    {
        return;
    }
    if (MyUVNPawn)
    {
        // False means that none of the game pawn's own rules applied, so the base rotation takes
        // over.
        if (!UpdateGamePawnRotation(bCanHit))
        {
            AGameAIController::UpdatePawnRotation();
        }
        return;
    }
    if (Focus && Focus == Enemy)
    {
        Pawn->RotateToward(FocalPoint);
        Rotation = Pawn->Rotation;
        return;
    }
    AGameAIController::UpdatePawnRotation();
}

// The tests run in order of priority: a refusal to rotate, a special action, the enemy, the
// direction of movement, then the move target. The first match wins and returns true, which keeps
// the caller from running the base rotation as well.
bool AVantorAI::UpdateGamePawnRotation(bool bCanHit)
{
    AUVNPawn* GamePawn = MyUVNPawn;
    const auto Hold = [&]()
    {
        // The target point lies straight ahead along the current rotation, so the pawn is asked to
        // keep the way it already faces.
        GamePawn->RotateToward(GamePawn->Location + GamePawn->Rotation.Vector());
        Rotation = GamePawn->Rotation;
        return true;
    };
    const auto TurnToward = [&](const FVector& Point)
    {
        GamePawn->RotateToward(Point);
        Rotation = GamePawn->Rotation;
        return true;
    };
    const bool bCanRotate = GamePawn->eventCanRotate();
    // MyUVNPawn is compared with the local copy because the event above may have changed it.
    // Returning true stops the caller from turning a pawn that is gone.
    if (MyUVNPawn != GamePawn || GamePawn->bDeleteMe)
    {
        return true; // script's handler released the pawn
    }
    if (!bCanRotate)
    {
        return Hold();
    }
    const UVantorSpecialAction* Action = GamePawn->GetCurrentSpecialAction();
    if (GamePawn->SpecialActionIndex != 0 && Action && Action->bNoPawnRotation)
    {
        return Hold();
    }
    // FocalPoint is the enemy's location here only if the caller has set it, which needs Focus to
    // be empty or the enemy.
    if (Enemy && GamePawn->SpecialActionIndex == 0 && (bAlwaysFocusEnemy || GamePawn->bWantsToMelee) && bCanHit)
    {
        return TurnToward(FocalPoint);
    }
    const FVector& PawnVelocity = GamePawn->Velocity;
    const bool bPawnMoving = std::fabs(PawnVelocity.X) >= MinMoveComponent ||
                             std::fabs(PawnVelocity.Y) >= MinMoveComponent ||
                             std::fabs(PawnVelocity.Z) >= MinMoveComponent;
    if (GamePawn->bFaceMoveDirection &&
        (GamePawn->Physics == PHYS_Walking || GamePawn->Physics == PHYS_NavMeshWalking) && bPawnMoving)
    {
        // Location plus velocity is a point in the direction of travel, and the speed only changes
        // how far away it lies.
        return TurnToward(GamePawn->Location + PawnVelocity);
    }
    // The caller has already cleared a Focus equal to MoveTarget unless FocusOverride is set, so
    // the two match here when the override keeps them equal or when both are null. A focal point
    // near zero counts as not set.
    if (GamePawn->bFaceMoveTarget && Focus == MoveTarget && !FocalPoint.IsNearlyZero(FocalPointTolerance))
    {
        return TurnToward(FocalPoint);
    }
    return false;
}

FRotator AVantorAI::GetRotationStep(float DeltaSeconds)
{
    FRotator Step = AGameAIController::GetRotationStep(DeltaSeconds);
    if (MyUVNPawn)
    {
        // The cast cuts toward zero: at a scale of 0.5 a step of 5 becomes 2 and a step of -5
        // becomes -2, while a step of 1 vanishes.
        Step.Pitch = static_cast<int32>(static_cast<float>(Step.Pitch) * RotationRateScale);
        Step.Yaw = static_cast<int32>(static_cast<float>(Step.Yaw) * RotationRateScale);
        Step.Roll = static_cast<int32>(static_cast<float>(Step.Roll) * RotationRateScale);
    }
    return Step;
}

FVector AVantorAI::GetFacingVector()
{
    // Facing follows movement, not the pawn's rotation. The vector is not normalized and is zero
    // for a pawn that stands still.
    return Pawn ? Pawn->Velocity : FVector();
}

void AVantorAI::OnLatentMoveEnd()
{
    if (MyUVNPawn)
    {
        const auto* Defaults = Cast<APawn>(MyUVNPawn->GetClass()->GetDefaultObject());
        // The modifier goes back to the value of the pawn's class, so a change made for one move
        // does not carry over into the next.
        MyUVNPawn->MovementSpeedModifier = Defaults ? Defaults->MovementSpeedModifier : 1.0f;
    }
    AGameAIController::OnLatentMoveEnd();
}

bool AVantorAI::ShouldCheckLedges()
{
    if (bNeverCheckLedges || (MyUVNPawn && MyUVNPawn->Physics == PHYS_NavMeshWalking))
    {
        return false;
    }
    // This query also writes to the pawn: with ledge checks off, the pawn is allowed to walk off
    // ledges. The early return above skips that write.
    if (!bCheckLedges && MyUVNPawn)
    {
        MyUVNPawn->bCanWalkOffLedges = true;
    }
    return bCheckLedges;
}

bool AVantorAI::IgnoreBlockingBy(const AActor* Other)
{
    const auto* Blocker = Cast<AUVNPawn>(Other);
    if (!Blocker)
    {
        return AGameAIController::IgnoreBlockingBy(Other);
    }
    auto* MutableBlocker = const_cast<AUVNPawn*>(Blocker);
    const uint8 BlockerTeam = MutableBlocker->GetTeamNum();
    // Pawns of another real team, numbers 0 to 3, are not treated as blocking. Teammates and pawns
    // with higher numbers go on to the movement test.
    if (BlockerTeam < FirstNonTeam && BlockerTeam != GetTeamNum())
    {
        return true;
    }
    const float Speed = Blocker->Velocity.Size2D();
    // The minimum speed also keeps the division by Speed below away from zero.
    if (MoveTarget && Pawn && Speed > SameWayMinSpeed && Blocker->Controller && Blocker->Controller->MoveTarget)
    {
        const FVector ToGoal = (MoveTarget->Location - Pawn->Location).SafeNormal();
        // For level movement 0.5 is the cosine of 60 degrees. A blocker moving along (1, 0, 0)
        // while the goal lies along (0.6, 0.8, 0) gives 0.6 and is ignored; a goal along (0, 1, 0)
        // gives 0 and leaves the answer to the base.
        if (((Blocker->Velocity / Speed) | ToGoal) >= SameWayMinDot)
        {
            return true;
        }
    }
    return AGameAIController::IgnoreBlockingBy(Other);
}

int32 AVantorAI::RoutePenaltyCost() const
{
    // The clamp keeps the value inside the range of int32, since converting a float outside it is
    // undefined. NaN and infinity count as no penalty.
    return std::isfinite(RoutePenalty) ? static_cast<int32>(std::clamp(RoutePenalty, -1.0e9f, 1.0e9f)) : 0;
}

// Nodes in the route cache carry the penalty in TransientCost: adding a node charges it and
// removing the node refunds it. The refund uses RoutePenalty as it is at that moment, so the two
// cancel only if the value has not changed in between. Actors that are not navigation points are
// passed over.
void AVantorAI::AddRoutePenalty(AActor* Nav, int32 Sign) const
{
    if (auto* Point = Cast<ANavigationPoint>(Nav))
    {
        Point->TransientCost += Sign * RoutePenaltyCost();
    }
}

void AVantorAI::RouteCache_Empty()
{
    if (bRouteCacheFrozen)
    {
        return;
    }
    // The refund must come before the base call, which empties the list that this loop walks.
    for (AActor* Nav : RouteCache)
    {
        AddRoutePenalty(Nav, -1);
    }
    AGameAIController::RouteCache_Empty();
}

void AVantorAI::RouteCache_AddItem(ANavigationPoint* Nav)
{
    if (bRouteCacheFrozen || !Nav)
    {
        return;
    }
    AddRoutePenalty(Nav, 1);
    AGameAIController::RouteCache_AddItem(Nav);
}

void AVantorAI::RouteCache_InsertItem(ANavigationPoint* Nav, int32 Idx)
{
    if (bRouteCacheFrozen || !Nav)
    {
        return;
    }
    AddRoutePenalty(Nav, 1);
    AGameAIController::RouteCache_InsertItem(Nav, Idx);
}

void AVantorAI::RouteCache_RemoveItem(ANavigationPoint* Nav)
{
    // The search guards the sum: refunding a node that is not in the route would lower a cost that
    // was never raised.
    if (bRouteCacheFrozen || !Nav || std::find(RouteCache.begin(), RouteCache.end(), Nav) == RouteCache.end())
    {
        return;
    }
    AddRoutePenalty(Nav, -1);
    AGameAIController::RouteCache_RemoveItem(Nav);
}

void AVantorAI::RouteCache_RemoveIndex(int32 RouteIndex, int32 Count)
{
    const int32 Size = static_cast<int32>(RouteCache.size());
    if (bRouteCacheFrozen || RouteIndex < 0 || RouteIndex >= Size || Count <= 0)
    {
        return;
    }
    // The range is cut at the end of the list: with 5 nodes, index 3 and count 4, Last is 5 and
    // nodes 3 and 4 are refunded.
    const int32 Last = std::min(RouteIndex + Count, Size);
    for (int32 Idx = RouteIndex; Idx < Last; ++Idx)
    {
        AddRoutePenalty(RouteCache[static_cast<std::size_t>(Idx)], -1);
    }
    AGameAIController::RouteCache_RemoveIndex(RouteIndex, Count);
}

void AVantorAI::SetupPathfindingParams(FNavMeshPathParams& Params)
{
    AGameAIController::SetupPathfindingParams(Params);
    // Set after the base call, so that the base setup cannot overwrite it.
    Params.SearchLaneMultiplier = PathLaneMultiplier;
}

void AVantorAI::InitForPathfinding()
{
    // The multiplier is drawn here and only read in SetupPathfindingParams, so this must run first
    // for a search to get a new lane.
    PathLaneMultiplier = appRandUnit() * PathLaneRandomness;
}

// The two special edge types have fixed costs that replace the route penalty and are not added to
// it. Other edges cost the same penalty as a node in the route cache.
int32 AVantorAI::ExtraEdgeCostToAddWhenActive(const FNavMeshEdge& Edge)
{
    switch (Edge.EdgeType)
    {
    case NAVEDGE_Mantle:
        return MantleEdgeCost;
    case NAVEDGE_PathObject:
        return PathObjectEdgeCost;
    default:
        return RoutePenaltyCost();
    }
}
