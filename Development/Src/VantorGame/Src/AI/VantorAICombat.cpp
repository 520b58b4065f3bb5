// Aiming and firing: the aim error, the cached attack check, the friendly-fire line test, targets and their
// locations, evasion, and the facing used for sight. Random draws are uniform draws of the engine's source.
#include "SeqAct_AIMove.h"
#include "VantorAI.h"
#include "VantorSquad.h"

#include "Development/Src/VantorGame/Src/Framework/UVNCheatManager.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Core/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Aim error grows beyond this share of the (map-scaled) sight radius, and more beyond the radius itself.
constexpr float FarSightShare = 0.75f;
constexpr float FarErrorFactor = 2.0f;
constexpr float BeyondSightErrorFactor = 4.0f;
constexpr float AimJitter = 32.0f;
constexpr float MinBlockRadius = 48.0f;
// Compared with squared lengths, so vectors shorter than 0.0001 count as having no direction.
constexpr float NormalizeToleranceSq = 1.e-8f;
constexpr float RotationUnitsPerHalfTurn = 32768.0f;
// Special actions 5 to 8 are evasions.
constexpr uint8 FirstEvasion = 5;
constexpr uint8 LastEvasion = 8;

// A vector too short to have a direction yields zero rather than a division by almost nothing.
// Callers rely on this: a zero side adds no aim offset, and a zero fire direction lets no pawn
// block.
FVector SafeUnit(const FVector& Vector)
{
    const float LengthSq = Vector.SizeSquared();
    return LengthSq < NormalizeToleranceSq ? FVector() : Vector / std::sqrt(LengthSq);
}

// The distance from a point to the line through Start along the unit Direction.
float DistanceToLine(const FVector& Point, const FVector& Start, const FVector& Direction)
{
    // Takes away the part of the offset that runs along the line and measures the rest. From the
    // origin along X, the point (100, 30, 0) loses 100 along the line and is 30 away. The line has
    // no ends, so callers must rule out points behind Start themselves.
    const FVector Offset = Point - Start;
    return (Offset - Direction * (Offset | Direction)).Size();
}

float Clamp01(float Value)
{
    // std::clamp would let a NaN through, so it is caught first. Infinity also becomes 0, not 1,
    // which drops a fade whose reaction time is zero.
    return std::isfinite(Value) ? std::clamp(Value, 0.0f, 1.0f) : 0.0f;
}

// A term of the inaccuracy; one that a configuration fault (a zero ground speed or reaction time) makes
// infinite or NaN counts as none, and leaves the other terms as they are.
float InaccuracyTerm(float Value)
{
    return std::isfinite(Value) ? Value : 0.0f;
}
} // namespace

// Returns a signed random angle in rotation units: the base error, enlarged at long sight
// distances, times an inaccuracy between 0 and 1. CanHitAttackTarget turns it into a sideways
// shift of the aim point.
float AVantorAI::GetAimError(FVector TargetLocation)
{
    if (!Pawn)
    {
        return 0.0f;
    }
    float Error = BaseAimError;
    const float Factor = UUVNMapInfo::VisibilityScaleOf(World);
    const float Distance = (TargetLocation - Pawn->Location).Size();
    // Applies only on maps that scale sight down. With a sight radius of 5000 and a factor of 0.5,
    // the error doubles beyond 1875 and quadruples beyond 2500.
    if (Factor < 1.0f && Distance > FarSightShare * Pawn->SightRadius * Factor)
    {
        Error *= Distance > Pawn->SightRadius * Factor ? BeyondSightErrorFactor : FarErrorFactor;
    }
    float Inaccuracy = 0.0f;
    if (AccuracyOverride > 0.0f)
    {
        // An override replaces all the separate terms: 0.8 leaves an inaccuracy of 0.2, and values
        // above 1 are clamped to none further down.
        Inaccuracy = 1.0f - AccuracyOverride;
    }
    else
    {
        const float Now = World ? World->TimeSeconds : 0.0f;
        Inaccuracy = InaccuracyTerm(AccuracyBase);
        if (!Pawn->Velocity.IsZero())
        {
            Inaccuracy += InaccuracyTerm(AccuracySelfMoving);
        }
        if (const AUVNPawn* GameEnemy = Cast<AUVNPawn>(Enemy))
        {
            if (GameEnemy->SpecialActionIndex >= FirstEvasion && GameEnemy->SpecialActionIndex <= LastEvasion)
            {
                Inaccuracy += InaccuracyTerm(AccuracyTargetEvading);
            }
            // Speed is measured against the class default, so changing this pawn's own GroundSpeed
            // does not alter the ratio. A target at half the default speed adds half the term.
            const auto* Defaults = Cast<APawn>(GameEnemy->GetClass()->GetDefaultObject());
            const float GroundSpeed = Defaults ? Defaults->GroundSpeed : GameEnemy->GroundSpeed;
            Inaccuracy += InaccuracyTerm(GameEnemy->Velocity.Size() / GroundSpeed * AccuracyTargetMoving);
        }
        else if (Enemy && !Enemy->Velocity.IsZero())
        {
            // For other pawns any movement adds the whole term, whatever the speed.
            Inaccuracy += InaccuracyTerm(AccuracyTargetMoving);
        }
        // Fades out linearly over the reaction time: with 0.5 seconds, an enemy acquired 0.25
        // seconds ago still adds half of AccuracyNewEnemy.
        Inaccuracy += InaccuracyTerm(AccuracyNewEnemy * Clamp01(1.0f - (Now - EnemyAcquireTime) / EnemyReactionTime));
        // A second fade, driven by how long the sighting has lasted, so an enemy known for some
        // time costs accuracy again when it comes back into view.
        if (Cast<AUVNPawn>(Enemy) && IsEnemyVisible(Enemy))
        {
            Inaccuracy +=
                InaccuracyTerm(AccuracyJustSeen * Clamp01(1.0f - GetEnemyVisibleDuration(Enemy) / EnemyReactionTime));
        }
        Inaccuracy += InaccuracyTerm(Distance <= ShortRange    ? AccuracyShortRange
                                     : Distance <= MediumRange ? AccuracyMediumRange
                                                               : AccuracyLongRange);
    }
    Inaccuracy = Clamp01(Inaccuracy);
    const float Spread = Error * Inaccuracy;
    // Maps the unit draw onto both sides of zero: with a spread of 100, a draw of 0.25 gives -50.
    return appRandUnit() * 2.0f * Spread - Spread;
}

void AVantorAI::AddAimJitter(FVector& InOutAimLocation)
{
    // Each horizontal axis shifts by up to 32 units either way, so a draw of 0.75 adds 16. Height
    // is left alone.
    InOutAimLocation.X += appRandUnit() * 2.0f * AimJitter - AimJitter;
    InOutAimLocation.Y += appRandUnit() * 2.0f * AimJitter - AimJitter;
}

bool AVantorAI::CanHitAttackTarget(bool bForceCheck, uint8 CheckType)
{
    APawn* Target = Enemy;
    if (!Target)
    {
        // Forgetting the target means the next enemy, even the same one, gets a new check instead
        // of the cached answer.
        LastAttackCheckTarget = nullptr;
        return false;
    }
    const float Now = World ? World->TimeSeconds : 0.0f;
    // The cached answer holds only for the same target and until its time runs out.
    if (!bAlwaysRecheckAttack && !bForceCheck && LastAttackCheckTarget == Target && NextAttackCheckTime > Now)
    {
        return bAttackCheckCached;
    }
    if (!Pawn)
    {
        return bAttackCheckCached;
    }
    const FVector FireStart = Pawn->eventGetWeaponStartTraceLocation();
    // With bAlwaysRecheckAttack script is not asked and the answer is simply true; what gets
    // redone on every call is the aim offset below.
    bAttackCheckCached = bAlwaysRecheckAttack ? true : eventCanAttackAt(Target, FireStart, false, CheckType);
    const FVector Aim = eventGetAimLocation(FireStart, Target, static_cast<uint8>(0));
    const float Error = GetAimError(Aim);
    // The cached target and time stay untouched on this exit, so they do not vouch for a check
    // that was cut short.
    if (!Pawn || !Target || Target->bDeleteMe)
    {
        return bAttackCheckCached; // script's handlers released the pawn or the enemy
    }
    const FVector ToAim = Aim - Pawn->Location;
    // A horizontal vector at right angles to the aim. When the aim is straight up or down it is
    // zero, and the error then moves nothing.
    const FVector Side = SafeUnit(FVector(ToAim.Y, -ToAim.X, 0.0f));
    // Converts the angle into a sideways distance at the target's range. An error of 8192 units is
    // 45 degrees, whose tangent is 1, so the shift equals the distance to the aim point.
    const FVector AimPoint =
        Aim + Side * (std::tan(Error * std::numbers::pi_v<float> / RotationUnitsPerHalfTurn) * ToAim.Size());
    LastAttackCheckTarget = Target;
    LastAttackAimOffset = AimPoint - Target->Location;
    // Spreads the checks at random between the two intervals; with the defaults, a draw of 0.5
    // sets the next one 0.75 seconds ahead.
    NextAttackCheckTime =
        Now + AttackCheckIntervalMin + appRandUnit() * (AttackCheckIntervalMax - AttackCheckIntervalMin);
    return bAttackCheckCached;
}

bool AVantorAI::IsFriendlyBlockingFireLine(FVector FireStart)
{
    if (!Enemy || !Pawn || !World)
    {
        return false;
    }
    const FVector Direction = SafeUnit(Enemy->Location - FireStart);
    const float EnemyDistSq = (Enemy->Location - Pawn->Location).SizeSquared();
    AGameReplicationInfo* GameInfo = Cast<AGameReplicationInfo>(World->GameReplicationInfo);
    const auto Blocks = [&](APawn* Other)
    {
        if (!Other || Other->bDeleteMe || Other->Controller == this || Other->Health <= 0)
        {
            return false;
        }
        // Without replication info no team can be confirmed, so every pawn that has a controller
        // is passed over.
        if (Other->Controller && !(GameInfo && GameInfo->OnSameTeam(Other->Controller, this)))
        {
            return false; // a pawn without a controller counts as friendly
        }
        // Leaves out the pawn this one is standing on and anything level with or behind the
        // muzzle, which the endless line would otherwise count.
        if (Pawn->Base == Other || ((Other->Location - FireStart) | Direction) <= 0.0f)
        {
            return false;
        }
        const float BlockRadius = std::max(Other->CollisionComponent.Radius, MinBlockRadius);
        // The line is measured against both the body's location and the view point, and the nearer
        // counts, so a shot passing at head height is caught too.
        const float Miss = std::min(DistanceToLine(Other->Location, FireStart, Direction),
                                    DistanceToLine(Other->GetPawnViewLocation(), FireStart, Direction));
        // The strict comparison with the enemy's distance excludes pawns beyond the enemy as well
        // as the enemy itself, which would otherwise block its own line if it had no controller.
        return Miss < BlockRadius && (Other->Location - Pawn->Location).SizeSquared() < EnemyDistSq;
    };
    const auto Report = [&](APawn* Blocker)
    {
        AILog(LogCategory(), "WeaponFiring - %s Blocking %s", LogName(Blocker), LogName(Pawn));
        return true;
    };
    // The remembered blocker is tried first, which can spare the walk over all pawns; the loop
    // then skips it.
    if (LastFireLineBlocker && Blocks(LastFireLineBlocker))
    {
        return Report(LastFireLineBlocker);
    }
    for (std::size_t Idx = 0; Idx < World->PawnList.size(); ++Idx)
    {
        APawn* Other = World->PawnList[Idx];
        if (Other != LastFireLineBlocker && Blocks(Other))
        {
            return Report(Other);
        }
    }
    return false;
}

AActor* FinalTargetOf(AActor* Target)
{
    if (!Target)
    {
        return nullptr;
    }
    // Controllers are resolved first. One without a pawn gives null rather than the controller
    // itself, so callers must expect null from a valid actor.
    if (AController* Controller = Target->GetAController())
    {
        return Controller->Pawn;
    }
    if (AVehicle* Vehicle = Cast<AVehicle>(Target))
    {
        return Vehicle->GetTargetPawn();
    }
    return Target;
}

APawn* FinalTargetPawnOf(AActor* Target)
{
    AActor* Final = FinalTargetOf(Target);
    return Final ? Final->GetAPawn() : nullptr;
}

AActor* AVantorAI::GetFinalTarget(AActor* Target)
{
    return FinalTargetOf(Target);
}

FVector AVantorAI::GetEnemyLocation(APawn* Other, uint8 LocationType)
{
    APawn* Target = Other ? Other : Enemy;
    if (!Target)
    {
        return {};
    }
    // The squad's knowledge is used only for an enemy it lists and a type other than ELT_Actual;
    // otherwise the pawn's own target location is returned.
    const int32 Known = Squad && LocationType != ELT_Actual ? Squad->GetEnemyIndex(Target) : INDEX_NONE;
    return Known == INDEX_NONE ? Target->GetTargetLocation() : Squad->GetEnemyLocationByIndex(Known, LocationType);
}

bool AVantorAI::HasEnemyWithinDistance(float Distance, APawn*& OutEnemy, bool bUseActualLocations)
{
    return FindEnemyWithinDistance(Distance, &OutEnemy, bUseActualLocations);
}

// Finds the nearest valid enemy known to the squad. When it returns false, OutEnemy still holds
// whatever the caller put there.
bool AVantorAI::FindEnemyWithinDistance(float Distance, APawn** OutEnemy, bool bUseActualLocations)
{
    if (!Pawn || !Squad)
    {
        return false;
    }
    float BoundSq = Distance * Distance;
    bool bFound = false;
    for (int32 Idx = 0; Squad && Idx < Squad->KnownEnemies.Num(); ++Idx)
    {
        APawn* Candidate = Squad->KnownEnemies[Idx].Pawn;
        if (!Candidate || !Candidate->IsValidEnemyTargetFor(PlayerReplicationInfo, true))
        {
            continue;
        }
        const FVector Where = bUseActualLocations ? Candidate->Location : Squad->GetEnemyLocationByIndex(Idx, 0);
        const float DistSq = (Where - Pawn->Location).SizeSquared();
        // The bound shrinks to each accepted enemy, so later ones must be as near or nearer. With
        // a limit of 1000 and enemies at 800, 900 and 600, the first is taken, the second skipped
        // and the third returned. At equal distances the later entry wins.
        if (DistSq > BoundSq)
        {
            continue;
        }
        if (!OutEnemy)
        {
            return true;
        }
        *OutEnemy = Candidate;
        BoundSq = DistSq;
        bFound = true;
    }
    return bFound;
}

bool AVantorAI::CanEvade(bool bCheckChance, float InEvadeChance, float ChanceScale)
{
    // Only a negative argument selects the AI's own chance; 0 is a real value.
    const float Chance = InEvadeChance < 0.0f ? EvadeChance : InEvadeChance;
    AUVNPawn* Evader = MyUVNPawn;
    if (!Evader)
    {
        auto* Vehicle = Cast<AVehicle>(Pawn);
        // A turret's driver may evade on the vehicle's behalf, while other vehicles end up with no
        // evader and are refused.
        Evader = Vehicle && Vehicle->IsTurret() ? Cast<AUVNPawn>(Vehicle->Driver) : nullptr;
    }
    if (!Evader)
    {
        return false;
    }
    // The evader must be free of any special action that is not suspended, walking, alive, and not
    // standing on another pawn.
    if ((Evader->SpecialActionIndex != 0 && !Evader->bSpecialActionSuspended) || Evader->Physics != PHYS_Walking ||
        !Evader->IsAliveAndWell() || (Evader->Base && Evader->Base->GetAPawn()))
    {
        return false;
    }
    if (CurrentMoveAction && CurrentMoveAction->EvadeValue == 0)
    {
        return false;
    }
    // Without the chance check no random number is drawn. With it, a chance of 0.4 and a scale of
    // 0.5 succeed about one time in five.
    return !bCheckChance || appRandUnit() <= Chance * ChanceScale;
}

void AVantorAI::GetPawnFacingDirection(FVector& OutFacing)
{
    OutFacing = {};
    if (!Pawn)
    {
        return;
    }
    FVector Direction = Pawn->Rotation.Vector();
    if (const AUVNPawn* GamePawn = Cast<AUVNPawn>(Pawn))
    {
        // A game pawn faces along its named bone, but only if the mesh really has that bone;
        // otherwise the pawn's rotation set above stands.
        if (GamePawn->Mesh && GamePawn->FacingBoneName != NAME_None &&
            GamePawn->Mesh->MatchRefBone(GamePawn->FacingBoneName) != INDEX_NONE)
        {
            Direction = -GamePawn->Mesh->GetBoneAxis(GamePawn->FacingBoneName, 1);
        }
    }
    else
    {
        Direction = Pawn->eventGetViewRotation().Vector();
    }
    // Only the horizontal part counts and is stretched back to unit length: (0.6, 0, 0.8) becomes
    // (1, 0, 0). Looking straight up or down leaves the zero vector set at the start, so callers
    // must allow for no facing.
    const float LengthSq = Direction.X * Direction.X + Direction.Y * Direction.Y;
    if (LengthSq == 1.0f)
    {
        OutFacing = {Direction.X, Direction.Y, 0.0f};
    }
    else if (LengthSq >= NormalizeToleranceSq)
    {
        const float Length = std::sqrt(LengthSq);
        OutFacing = {Direction.X / Length, Direction.Y / Length, 0.0f};
    }
}
