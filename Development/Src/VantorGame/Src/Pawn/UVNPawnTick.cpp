// The pawn's per-tick step: aim, trackers, body colour, physics-weight blend-outs, the mesh offsets that absorb
// steps and corrections, ground alignment, the body-impact watch and the ground shadow; and the step smoothing
// that runs after each physics step.
#include "UVNPawn.h"
#include "VantorSpecialAction.h"

#include "Development/Src/VantorGame/Src/Animation/UVNAnimAimOffset.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGameReplicationInfo.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float UnitsPerAim = 16384.0f;
// Mesh-offset settling: the speed scale for locally simulated and other pawns.
constexpr float SimulatedSettleScale = 1.0f;
constexpr float SettleScale = 20.0f;
constexpr float SettleDivisor = 48.0f;
constexpr float MinSettleSpeed = 12.0f;
// Step smoothing.
constexpr float StepProbeSlack = 2.0f;
// A pawn nearer to a slope than StepLiftMaxDistance is raised until the gap is this wide, which is
// past that limit, so the lift does not trigger again at once.
constexpr float StepLiftGap = 2.15f;
constexpr float StepLiftMaxDistance = 1.9f;
constexpr float FlatFloorZ = 0.9999f;
constexpr float StepOffsetLimit = 1.5f;
// The body-impact watch looks down every so often.
constexpr float ImpactCheckInterval = 1.5f;
// Ground shadow defaults and reach.
constexpr float ShadowDefaultRadius = 40.0f;
constexpr float ShadowDefaultHeight = 80.0f;
constexpr float ShadowMaxRise = 400.0f;
constexpr float ShadowFadeHeight = 600.0f;
constexpr float ShadowLift = 2.0f;
const FName NAME_Pelvis("Bip01_pelvis");
} // namespace

AUVNPawn::AUVNPawn()
{
    BodyTiltBlend.BlendTime = 0.25f;
    FootPlacementBlend.BlendTime = 0.25f;
    BodyTiltDirBlend.BlendTime = 1.0f;
    FootIKDirBlend.BlendTime = 1.0f;
    // Places the mesh origin one collision height below the actor's location.
    DefaultMeshTranslation = {0.0f, 0.0f, -CollisionComponent.Height};
    // Room for the ground polygons under the pawn, so the ground-normal query does not allocate in play.
    GroundPolygonScratch.reserve(16);
}

AUVNGameReplicationInfo* AUVNPawn::GetGameReplicationInfo() const
{
    return World ? Cast<AUVNGameReplicationInfo>(World->GameReplicationInfo) : nullptr;
}

void AUVNPawn::TickSpecial(float DeltaSeconds)
{
    AUVNPawnBase::TickSpecial(DeltaSeconds);
    const float Now = World ? World->TimeSeconds : 0.0f;
    UpdateAim();
    RecordForTrackers(Now);
    UpdateBodyMaterial(DeltaSeconds);
    // While the physics weight blends out of a feign-death recovery the pawn lies as physics left it: the
    // rest of the tick (offsets, ground alignment, impact watch, shadow, the action's hook) waits, also on the
    // tick that ends the blend.
    if (BlendOutPhysicsWeight(DeltaSeconds))
    {
        return;
    }
    SettleMeshOffsets(DeltaSeconds);
    if (bAlignToGround && Mesh)
    {
        UpdateGroundAlignment(DeltaSeconds);
        // Forced, because the ground alignment may have changed while the offset passed in is the
        // same; without it the mesh would not be recomputed.
        UpdateMeshTranslationOffset(MeshTranslationOffset, true);
    }
    WatchBodyImpact(Now);
    UpdateGroundShadow();
    if (UVantorSpecialAction* Action = GetCurrentSpecialAction())
    {
        Action->TickAction(DeltaSeconds);
    }
}

void AUVNPawn::UpdateAim()
{
    // Without a controller the pawn's own pitch is used, and if that is zero the replicated view
    // pitch, scaled by 256. A replicated value of 32 becomes 8192 and gives an aim of 0.5.
    int32 Pitch = Controller ? Controller->Rotation.Pitch
                             : (Rotation.Pitch != 0 ? Rotation.Pitch : static_cast<int32>(ReplicatedViewPitch) * 256);
    Pitch = WrapRotation(Pitch);
    // While frozen the last AimPair is kept, and it is still handed to the node below.
    if (!bFreezeAim)
    {
        AimPair.X = 0.0f;
        AimPair.Y = std::clamp(static_cast<float>(Pitch) / UnitsPerAim, -1.0f, 1.0f);
    }
    if (AimOffsetNode)
    {
        AimOffsetNode->Aim = AimPair;
    }
}

void AUVNPawn::RecordForTrackers(float Now)
{
    // Bots tracking this pawn as their enemy record where it was; the others are dropped.
    std::erase_if(Trackers, [this](const FPawnTracker& Tracker)
                  { return !Tracker.Bot || Tracker.Bot->bDeleteMe || Tracker.Bot->Enemy != this; });
    for (const FPawnTracker& Tracker : Trackers)
    {
        Tracker.Bot->SavedPositions.push_back({Location, Velocity, Now});
    }
}

void AUVNPawn::UpdateBodyMaterial(float DeltaSeconds)
{
    if (RemainingBodyMatDuration > 0.0f)
    {
        // Replicated in whole seconds.
        const float Before = std::floor(RemainingBodyMatDuration);
        RemainingBodyMatDuration -= DeltaSeconds;
        // Only crossing a whole second marks the pawn for sending: 3.01 to 2.99 does, 2.99 to 2.97
        // does not.
        if (std::floor(RemainingBodyMatDuration) != Before)
        {
            bNetDirty = true;
        }
        if (RemainingBodyMatDuration < BodyMatFadeDuration)
        {
            CurrentBodyMatColor = {};
        }
        return;
    }
    // Marks the pawn dirty once when the effect has ended; the duration is zeroed right after, so
    // later ticks do not send it again.
    if (ClientBodyMatDuration != 0.0f)
    {
        bNetDirty = true;
    }
    ClientBodyMatDuration = 0.0f;
    BodyMatColor = {};
    CurrentBodyMatColor = {};
}

// True only for feign-death recovery, which makes TickSpecial stop early. A take-hit blend runs
// alongside the rest of the tick and returns false. If both flags are set, the recovery goes
// first.
bool AUVNPawn::BlendOutPhysicsWeight(float DeltaSeconds)
{
    if (!(PhysicsWeight > 0.0f))
    {
        return false;
    }
    if (bFeigningDeathRecovery)
    {
        PhysicsWeight = std::max(PhysicsWeight - DeltaSeconds * FeignDeathPhysicsBlendOutSpeed, 0.0f);
        if (PhysicsWeight <= 0.0f)
        {
            // Cleared before the event, so a handler that starts another recovery does not have
            // its flag wiped.
            bFeigningDeathRecovery = false;
            eventStartFeignDeathRecoveryAnim();
        }
        return true;
    }
    if (bBlendOutTakeHitPhysics)
    {
        PhysicsWeight = std::max(PhysicsWeight - DeltaSeconds * TakeHitPhysicsBlendOutSpeed, 0.0f);
        if (PhysicsWeight <= 0.0f)
        {
            bBlendOutTakeHitPhysics = false;
            eventTakeHitBlendedOut();
        }
    }
    return false;
}

// Moves the secondary offset toward its own target and the main offset toward zero. The main one
// is worked on as a copy, so that UpdateMeshTranslationOffset can compare it with the stored value
// and see the change.
void AUVNPawn::SettleMeshOffsets(float DeltaSeconds)
{
    float Settle = Role == ROLE_SimulatedProxy ? SimulatedSettleScale : SettleScale;
    bool bOffsetChanged = false;
    if (!SecondaryMeshOffsetTarget.IsZero() || !SecondaryMeshOffset.IsZero())
    {
        SecondaryMeshOffset =
            VInterpTo(SecondaryMeshOffset, SecondaryMeshOffsetTarget, DeltaSeconds, SecondaryMeshOffsetRate);
        bOffsetChanged = true;
    }
    FVector NewOffset = MeshTranslationOffset;
    if (!NewOffset.IsZero())
    {
        // A pawn not controlled here settles faster while it moves along its offset, slower against it.
        if (!IsLocallyControlled() && Velocity.SizeSquared() > 0.0001f)
        {
            // The factor runs from 0 when moving straight against the offset, through 1 across it,
            // to 2 along it. The minimum speed below still applies at 0, so the offset keeps
            // closing.
            Settle *= 1.0f + (Velocity.SafeNormal() | NewOffset.SafeNormal());
        }
        // Each axis settles by itself. At a scale of 20 an offset of 48 gets a speed of 20, while
        // one of 20 would get 8.3 and is raised to 12.
        float* Components[3] = {&NewOffset.X, &NewOffset.Y, &NewOffset.Z};
        for (float* Component : Components)
        {
            *Component = FInterpTo(*Component, 0.0f, DeltaSeconds,
                                   std::max(std::fabs(*Component) * Settle / SettleDivisor, MinSettleSpeed));
        }
        bOffsetChanged = true;
    }
    if (bOffsetChanged)
    {
        UpdateMeshTranslationOffset(NewOffset, false);
    }
}

// Watches one bone until its first impact, then counts it and switches itself off. An impact is
// either ground found within a collision height below the bone, traced at intervals, or a jump of
// the bone between two ticks by more than ImpactThreshold.
void AUVNPawn::WatchBodyImpact(float Now)
{
    if (!bWatchBodyImpact)
    {
        return;
    }
    const int32 Bone = Mesh ? Mesh->MatchRefBone(ImpactBodyName) : INDEX_NONE;
    if (Bone == INDEX_NONE || !World)
    {
        bWatchBodyImpact = false;
        return;
    }
    const FVector BodyLocation = Mesh->GetBoneLocation(Bone);
    bool bImpact = false;
    // The first tick has no earlier position to compare, so it traces at once instead of waiting
    // for the interval.
    if (!bHasImpactBodyLocation || Now - LastImpactCheckTime >= ImpactCheckInterval)
    {
        LastImpactCheckTime = Now;
        FCheckResult Hit;
        bImpact = World->SingleLineCheck(Hit, this, BodyLocation - FVector(0, 0, CollisionComponent.Height),
                                         BodyLocation, TRACE_WorldAnyHit);
    }
    const bool bFast = bHasImpactBodyLocation && (BodyLocation - LastImpactBodyLocation).Size() > ImpactThreshold;
    // Stored after the comparison above; stored earlier, the distance would be zero every tick.
    LastImpactBodyLocation = BodyLocation;
    bHasImpactBodyLocation = true;
    if (bImpact || bFast)
    {
        ++ImpactSoundsPlayed;
        bWatchBodyImpact = false;
    }
}

void AUVNPawn::UpdateGroundShadow()
{
    if (!bHasGroundShadow || !World || World->bDedicatedServer)
    {
        return;
    }
    FGroundShadow& Shadow = GroundShadow;
    if (!Mesh || Mesh->bHidden || bDisableGroundShadows)
    {
        Shadow.bHidden = true;
        return;
    }
    const float Radius = HasCollisionCylinder() ? CollisionComponent.Radius : ShadowDefaultRadius;
    const float Height = HasCollisionCylinder() ? CollisionComponent.Height : ShadowDefaultHeight;
    UpdateFloorLocation(Height + ShadowMaxRise + ShadowFadeHeight);
    // Negative while the floor is below the pawn, so the shadow is hidden here only when the floor
    // found lies far above it.
    const float Z = Shadow.FloorLocation.Z - Location.Z;
    if (Z >= Height + ShadowMaxRise)
    {
        Shadow.bHidden = true;
        return;
    }
    Shadow.bHidden = false;
    FVector Translation(0.0f, 0.0f, Z + ShadowLift);
    // The shadow follows the pelvis across the ground when the mesh has that bone, and otherwise
    // stays under the actor's location.
    if (Mesh->MatchRefBone(NAME_Pelvis) != INDEX_NONE)
    {
        const FVector Pelvis = Mesh->GetBoneLocation(NAME_Pelvis) - Location;
        Translation.X = Pelvis.X;
        Translation.Y = Pelvis.Y;
    }
    // Shrinks with height above the floor. With a radius of 40 and a height of 80, a standing pawn
    // has Z at -80 and a size of about 122; with the floor 600 below, the fraction reaches 1 and
    // the size 0.
    Shadow.Size = (1.0f - std::clamp((Height - Z) / (Height + ShadowFadeHeight), 0.0f, 1.0f)) * 4.0f * Radius;
    if (Translation != Shadow.Translation)
    {
        Shadow.Translation = Translation;
        Shadow.bNeedsUpdate = true;
    }
}

// Returns true only when an unlocked offset was applied. A locked offset is still applied, with a
// false result, until all three offsets are zero; then bMeshOffsetSettled stops further work until
// the lock is lifted.
bool AUVNPawn::UpdateMeshTranslationOffset(FVector NewOffset, bool bForce)
{
    // A value that is not finite becomes zero, since it would otherwise stay in the stored offset
    // and spread to the mesh.
    if (!NewOffset.IsFinite())
    {
        NewOffset = {};
    }
    if (!bMeshOffsetLocked)
    {
        bMeshOffsetSettled = false;
        if ((bForce || NewOffset != MeshTranslationOffset) && !DrivesTurret())
        {
            MeshTranslationOffset = NewOffset;
            RecomputeMeshTranslation();
            return true;
        }
        return false;
    }
    if (!bMeshOffsetSettled)
    {
        MeshTranslationOffset = NewOffset;
        RecomputeMeshTranslation();
        if (SecondaryMeshOffset.IsZero() && GroundAlignOffset.IsZero() && MeshTranslationOffset.IsZero())
        {
            bMeshOffsetSettled = true;
        }
    }
    return false;
}

void AUVNPawn::RecomputeMeshTranslation()
{
    if (!Mesh || !bHasDefaultMesh)
    {
        return;
    }
    // The main and secondary offsets are in world axes and must be turned into the pawn's frame;
    // the default and ground alignment parts are added unturned. At a yaw of 90 degrees a world
    // offset of (10,0,0) becomes (0,-10,0).
    const FQuat ToLocal = Rotation.Quaternion().Inverse();
    Mesh->Translation =
        DefaultMeshTranslation + GroundAlignOffset + ToLocal.RotateVector(MeshTranslationOffset + SecondaryMeshOffset);
}

// Runs after a physics step and hides its jumps by moving the mesh offset the opposite way, which
// SettleMeshOffsets later works off. It can also raise the pawn itself off a slope it sits too
// close to.
void AUVNPawn::SmoothStep(const FVector& OldLocation, float DeltaSeconds)
{
    if (!Mesh || bMeshOffsetLocked || !World || !(DeltaSeconds > 0.0f))
    {
        return;
    }
    float DeltaZ = Location.Z - OldLocation.Z;
    if (DeltaZ < 0.0f && Base)
    {
        FCheckResult Hit;
        const FVector Start = CollisionCenter();
        const FVector End = Start - FVector(0.0f, 0.0f, MaxStepHeight + StepProbeSlack);
        // Accepts only a walkable slope that is not flat, and no sweep that began inside
        // something, as its distance would mean nothing.
        if (World->SingleLineCheck(Hit, this, End, Start, static_cast<uint32>(StepTraceFlags),
                                   CollisionComponent.Extent()) &&
            !Hit.bStartPenetrating && Hit.Normal.Z < FlatFloorZ && Hit.Normal.Z >= WalkableFloorZ)
        {
            const float Distance = (Start - Hit.Location).Size();
            if (Distance < StepLiftMaxDistance)
            {
                // A distance of 1.2 lifts the pawn by 0.95. DeltaZ is then taken again, so the
                // offset below matches the height the pawn really ends at.
                Location.Z += StepLiftGap - Distance;
                DeltaZ = Location.Z - OldLocation.Z;
            }
        }
    }
    if (bSlopeMeshOffset && (Physics == PHYS_Walking || Physics == PHYS_Falling || Physics == PHYS_Spider))
    {
        bool bApply = !Velocity.IsNearlyZero(0.0001f) && DeltaZ != 0.0f;
        if (bApply && Physics == PHYS_Falling)
        {
            FCheckResult Hit;
            // A falling pawn is smoothed only with ground within one step height below, so a real
            // drop shows at full speed.
            bApply = World->SingleLineCheck(Hit, this, Location - FVector(0, 0, MaxStepHeight), Location,
                                            TRACE_WorldAnyHit, CollisionComponent.Extent());
        }
        if (bApply)
        {
            const float Limit = StepOffsetLimit * MaxStepHeight;
            // A step up of 20 lowers the mesh by 20, so it starts where it was drawn before. With
            // a step height of 35 the offset stops at 52.5 either way, which bounds the lag over
            // many steps.
            MeshTranslationOffset.Z = std::clamp(MeshTranslationOffset.Z - DeltaZ, -Limit, Limit);
        }
    }
    if (Role == ROLE_Authority && Physics == PHYS_Walking && Controller && !IsLocallyControlled())
    {
        const FVector Moved(Location.X - OldLocation.X, Location.Y - OldLocation.Y, 0.0f);
        const float Size = Moved.Size2D();
        // A move of GroundSpeed units or more in a single step is left out, so the mesh goes along
        // with a teleport instead of trailing far behind.
        if (Size > 0.0f && Size < GroundSpeed)
        {
            MeshTranslationOffset.X -= Moved.X;
            MeshTranslationOffset.Y -= Moved.Y;
        }
    }
}
