/*
 * Decides whether a pawn still stands on the platform by sweeping a shrunken box down from it, and
 * moves a fallen pawn to the nearest recovery point where it fits. The sweep uses the class's own
 * MultiLineCheck over the world's actors, which returns every hit in order of time so that the
 * caller can pass over those that don't count.
 */
#include "BasePlatform.h"

#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

#include <algorithm>

NATIVES(AInterpActor_BasePlatform, NATIVE(FixBasedPawn), NATIVE(IsStillOnClampedBase))

namespace
{
// Sorts an actor into one of three groups: pawn, interpolating mover or other. TRACE_Blocking
// chooses the last two but not pawns.
bool IsChosenBy(const AActor& Actor, uint32 TraceFlags)
{
    if (const_cast<AActor&>(Actor).GetAPawn())
    {
        return (TraceFlags & TRACE_Pawns) != 0;
    }
    if (Actor.Physics == PHYS_Interpolating)
    {
        return (TraceFlags & (TRACE_Movers | TRACE_Blocking)) != 0;
    }
    return (TraceFlags & (TRACE_Others | TRACE_Blocking)) != 0;
}
} // namespace

void AInterpActor_BasePlatform::MultiLineCheck(std::vector<FCheckResult>& OutHits, const AActor* TraceOwner,
                                               const FVector& Start, const FVector& End, const FVector& Extent,
                                               uint32 TraceFlags) const
{
    if (!World)
    {
        return;
    }
    for (AActor* Actor : World->Actors)
    {
        if (!Actor || Actor == TraceOwner || Actor->bDeleteMe || !Actor->bBlockActors ||
            !Actor->HasCollisionCylinder() || !IsChosenBy(*Actor, TraceFlags))
        {
            continue;
        }
        FCheckResult Hit;
        if (SweepBoxAgainstBox(Actor->CollisionCenter(), Actor->CollisionComponent.Extent(), Start, End, Extent, Hit))
        {
            Hit.Actor = Actor;
            OutHits.push_back(Hit);
        }
    }
    // A stable sort keeps hits with equal times in the order of the world's actor list.
    std::stable_sort(OutHits.begin(), OutHits.end(),
                     [](const FCheckResult& A, const FCheckResult& B) { return A.Time < B.Time; });
}

bool AInterpActor_BasePlatform::IsStillOnClampedBase(APawn* StandingPawn, const FVector& Extent)
{
    if (!StandingPawn)
    {
        return false;
    }
    // A driver counts as standing here when the vehicle is based on the platform.
    if (StandingPawn->DrivenVehicle && StandingPawn->DrivenVehicle->Base == this)
    {
        return true;
    }
    // An extent of (20, 20, 40) gives a probe of (18, 18, 20) swept down 40 units. Hits within the
    // first tenth of that, 4 units, are ignored below.
    const FVector ProbeExtent(StandProbeWidthScale * Extent.X, StandProbeWidthScale * Extent.Y,
                              StandProbeHeightScale * Extent.Z);
    const FVector Start = StandingPawn->Location;
    std::vector<FCheckResult> Hits;
    MultiLineCheck(Hits, StandingPawn, Start, Start - FVector(0.0f, 0.0f, Extent.Z), ProbeExtent, StandProbeTraceFlags);
    for (const FCheckResult& Hit : Hits)
    {
        if (!Hit.Actor || Hit.bStartPenetrating || Hit.Time <= StandProbeMinTime || Hit.Actor->GetAPawn())
        {
            continue;
        }
        // Something riding on the platform counts, and so does the actor the platform itself is
        // based on.
        if (Hit.Actor == this || Hit.Actor->IsBasedOn(this) || (Base && Hit.Actor == Base))
        {
            return true;
        }
    }
    return false;
}

void AInterpActor_BasePlatform::FixBasedPawn(APawn* FallenPawn)
{
    if (!FallenPawn || RecoveryPoints.empty() || !World)
    {
        return;
    }
    // The loop below dereferences every point, so null entries are removed first.
    std::erase(RecoveryPoints, nullptr);
    AActor* Best = nullptr;
    float BestDistSquared = 0.0f;
    for (AActor* Point : RecoveryPoints)
    {
        const float DistSquared = (Point->Location - FallenPawn->Location).SizeSquared();
        // Only a point nearer than the best so far is tried. With points at 100 (blocked), 200 and
        // 150 (both free), 200 is taken first and then replaced by 150.
        if (Best && DistSquared >= BestDistSquared)
        {
            continue;
        }
        const FVector Saved = FallenPawn->Location;
        const bool bFits = World->FarMoveActor(FallenPawn, Point->Location, true);
        // Each try is undone, so later distances are still measured from where the pawn fell.
        FallenPawn->Location = Saved;
        if (bFits)
        {
            Best = Point;
            BestDistSquared = DistSquared;
        }
    }
    if (!Best)
    {
        return;
    }
    VLog(NAME_Log, "Forcing %s back on clamped base [%s] by teleporting to %s", FallenPawn->GetName(), GetName(),
         Best->GetName());
    if (AVantorAI* AI = Cast<AVantorAI>(FallenPawn->Controller))
    {
        AI->eventTeleportToLocation(Best->Location, FallenPawn->Rotation, true, true);
    }
    else if (AUVNPlayerController* Player = Cast<AUVNPlayerController>(FallenPawn->Controller))
    {
        FallenPawn->Location = Best->Location;
        // Location was written directly, so the world's cell for the pawn has to be updated here.
        World->UpdateActorCell(FallenPawn);
        if (!Player->IsLocalPlayerController())
        {
            Player->eventClientSetLocationAndBase(FallenPawn->Location, this);
        }
    }
    // Set after the move, so the pawn is based on the platform from its new place.
    FallenPawn->SetBase(this);
}
