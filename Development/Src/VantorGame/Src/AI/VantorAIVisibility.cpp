// The per-enemy visibility records that the visibility checker feeds, and its pre-test.
#include "VantorAI.h"

#include "Development/Src/VantorGame/Src/Framework/UVNCheatManager.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"

namespace
{
// The behaviour mode of an AI that others see only from behind (or very close).
constexpr uint8 BehaviorModeBackOnly = 4;
constexpr float BackOnlyCloseDistanceSq = 512.0f;
constexpr float EyeRaise = 10.0f; // the observer's eye is raised by this on Z
constexpr float NormalizeToleranceSq = 1.e-8f;

const FName& NameSeePlayer()
{
    static const FName Name("SeePlayer");
    return Name;
}

const FName& NameSeeMonster()
{
    static const FName Name("SeeMonster");
    return Name;
}

FVector SafeUnit(const FVector& Vector)
{
    const float LengthSq = Vector.SizeSquared();
    return LengthSq < NormalizeToleranceSq ? FVector() : Vector / std::sqrt(LengthSq);
}
} // namespace

void AVantorAI::UpdateEnemyVisibility(AActor* SeenActor, bool bVisible, const FVector& SeenLocation)
{
    // A manned turret is recorded as its driver.
    APawn* SeenPawn = FinalTargetPawnOf(SeenActor);
    if (!SeenPawn)
    {
        return;
    }
    FEnemyVisibilityInfo* Record = FindVisibilityRecord(SeenPawn);
    if (!Record)
    {
        if (!bVisible)
        {
            return;
        }
        FEnemyVisibilityInfo NewRecord;
        NewRecord.Enemy = SeenPawn;
        EnemyVisibilityList.Add(NewRecord);
        Record = &EnemyVisibilityList.Last();
    }
    // The events name the seen actor itself when it is a pawn: a manned turret stays the turret, while its
    // record is the driver's.
    APawn* SeenAsPawn = Cast<APawn>(SeenActor) ? Cast<APawn>(SeenActor) : SeenPawn;
    const float Now = World ? World->TimeSeconds : 0.0f;
    const float Previous = Record->LastVisibleTime;
    bool bReacts = false;
    bool bBecameVisible = false;
    if (bVisible)
    {
        if (!Record->bVisible)
        {
            Record->VisibleSince = Now;
        }
        const float Due = Record->VisibleSince + EnemyReactionTime;
        bBecameVisible = Record->bVisibleLastCheck && Previous < Due && Due <= Now;
        Record->bVisible = 1;
        Record->LastVisibleTime = Now;
        Record->LastVisibleLocation = SeenLocation;
        bReacts = Due <= Now;
    }
    else if (Now - Record->LastVisibleTime > LostSightDelay)
    {
        const bool bWasVisible = Record->bVisible;
        Record->bVisible = 0;
        Record->bVisibleLastCheck = 0;
        if (bWasVisible)
        {
            // The record may move while script runs; nothing below reads it.
            eventNotifyLostEnemyVisibility(SeenAsPawn);
        }
        return;
    }
    Record->bVisibleLastCheck = bVisible ? 1 : 0;
    // Script may change the list from here on: the record is not touched again.
    if (bBecameVisible)
    {
        eventNotifyEnemyBecameVisible(SeenAsPawn, Now - Previous);
    }
    if (bReacts)
    {
        RaiseReaction(SeenActor, SeenAsPawn);
    }
}

void AVantorAI::RaiseSeePlayer(APawn* Seen)
{
    const UFunction* Function = FindFunction(NameSeePlayer());
    if (Function && Function->Kind == EFunctionKind::Handler)
    {
        eventSeePlayer(Seen);
    }
    else if (!Function || Function->Kind != EFunctionKind::Ignored)
    {
        SeePlayer(Seen);
    }
}

void AVantorAI::RaiseReaction(AActor* SeenActor, APawn* SeenPawn)
{
    if (!SeenPawn || SeenPawn->bDeleteMe)
    {
        return;
    }
    // The seen actor's controller decides: a turret's driver has none while the turret carries it.
    const AController* SeenController =
        SeenActor->GetAController() ? SeenActor->GetAController() : SeenPawn->Controller;
    if (SeenController && SeenController->bIsPlayer)
    {
        if (StateAccepts(NameSeePlayer()))
        {
            RaiseSeePlayer(SeenPawn);
        }
    }
    else if (StateAccepts(NameSeeMonster()))
    {
        eventSeeMonster(SeenPawn);
    }
}

bool AVantorAI::ShouldCheckVisibilityTo(APawn* Target, FVector& OutStart, FVector& OutEnd)
{
    if (!Target)
    {
        return true;
    }
    if (IsFriendlyPawn(Target) || !Target->IsPlayerPawn())
    {
        return false;
    }
    LastVisCheckStart = {};
    LastVisCheckEnd = {};
    LastVisCheckFacing = {};
    if (!Pawn || !Target->IsValidEnemyTargetFor(PlayerReplicationInfo, true))
    {
        return false;
    }
    const float DistSq = (Target->Location - Pawn->Location).SizeSquared();
    const float Range = UUVNMapInfo::VisibilityScaleOf(World) * Pawn->SightRadius;
    if (DistSq > Range * Range)
    {
        return false;
    }
    const AVantorAI* TargetAI = Cast<AVantorAI>(Target->Controller);
    if (TargetAI && TargetAI->BehaviorMode == BehaviorModeBackOnly && DistSq > BackOnlyCloseDistanceSq &&
        (Target->Rotation.Vector() | SafeUnit(Pawn->Location - Target->Location)) > 0.0f)
    {
        return false; // it faces the observer
    }
    const FVector End = Target->GetPawnViewLocation();
    const FVector Start = Pawn->GetPawnViewLocation() + FVector(0.0f, 0.0f, EyeRaise);
    FVector Facing;
    GetPawnFacingDirection(Facing);
    LastVisCheckStart = Start;
    LastVisCheckEnd = End;
    LastVisCheckFacing = Facing;
    if (Pawn->PeripheralVision < (Facing | SafeUnit(End - Start)))
    {
        OutStart = Start;
        OutEnd = End;
        return true;
    }
    return false;
}
