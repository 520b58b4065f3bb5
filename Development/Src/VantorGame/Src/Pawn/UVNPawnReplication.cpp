// What the pawn sends to other connections and how a client smooths the moves it receives.
#include "UVNPawn.h"

#include "Development/Src/VantorGame/Src/AI/BasePlatform.h"
#include "Development/Src/VantorGame/Src/AI/Turret.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

namespace
{
// Corrections below this distance leave the mesh in place and let it settle.
constexpr float MeshSmoothMaxCorrection = 50.0f;
// Based corrections at or below these errors are ignored (units).
constexpr float ClampedBaseTolerance = 10.0f;
constexpr float PlatformTolerance = 50.0f;
// The location smoothing's step per received move, in seconds of its rate.
constexpr float LocationSmoothStep = 0.016f;
constexpr float ExtraYawRateBase = 32768.0f;
constexpr float ExtraYawRateDivisor = 128.0f;
} // namespace

bool AUVNPawn::DrivesTurret() const
{
    return Cast<ATurret>(DrivenVehicle) != nullptr;
}

void AUVNPawn::GetReplicatedProperties(FReplicationContext& Context)
{
    AUVNPawnBase::GetReplicatedProperties(Context);
    if (!bNetDirty && !Context.bNetInitial)
    {
        return;
    }
    // The owning connection gets the special action only during demo recording or while a vehicle
    // is driven. The other three properties carry no such condition.
    const bool bToNonOwners = !Context.bNetOwner || bDemoRecording || DrivenVehicle;
    Context.Replicate(FName("ReplicatedSpecialActionStruct"), ReplicatedSpecialActionStruct, bToNonOwners);
    Context.Replicate(FName("bWantsToMelee"), bWantsToMelee);
    Context.Replicate(FName("bIsInCombat"), bIsInCombat);
    Context.ReplicateObject(FName("ClampedBase"), ClampedBase);
}

void AUVNPawn::PreNetReceive()
{
    AUVNPawnBase::PreNetReceive();
    // PostNetReceive and its location and base handlers compare against these values, since the
    // received ones overwrite the live fields. The flag set last tells them that the snapshot is
    // valid.
    SavedLocation = Location;
    SavedRotation = Rotation;
    SavedVelocity = Velocity;
    SavedDrivenVehicle = DrivenVehicle;
    SavedRelativeLocation = RelativeLocation;
    SavedRelativeRotation = RelativeRotation;
    bSavedHardAttach = bHardAttach;
    bHasSavedReceive = true;
}

void AUVNPawn::PostNetReceive()
{
    if (!bHasSavedReceive)
    {
        AUVNPawnBase::PostNetReceive();
        return;
    }
    const bool bReceivedHardAttach = bHardAttach;
    if (Role == ROLE_SimulatedProxy && Physics == PHYS_Walking && !DrivesTurret())
    {
        if ((Location - SavedLocation).Size() < MeshSmoothMaxCorrection && !bMeshOffsetLocked)
        {
            // Shifts the mesh back by as much as the actor was moved: a correction from X 100 to
            // 110 adds -10, so the mesh stays drawn at 100. SettleMeshOffsets then brings the
            // offset to zero.
            MeshTranslationOffset += SavedLocation - Location;
        }
        if (bAlignToGround)
        {
            // The mesh keeps the facing it had and turns after the actor, as it does for a correction of place.
            ExtraMeshYaw += static_cast<float>(WrapRotation(SavedRotation.Yaw - Rotation.Yaw));
            // The turn rate grows with the cube of the yaw left: 1280 gives a ratio of 10 and a
            // rate of 33768, while 12800 gives 100 and 1032768. Large errors therefore close far
            // faster than small ones.
            const float Ratio = std::fabs(ExtraMeshYaw) / ExtraYawRateDivisor;
            ExtraMeshYawRate = Ratio * Ratio * Ratio + ExtraYawRateBase;
        }
    }
    if (Role == ROLE_SimulatedProxy && (DrivenVehicle || !bAlignToGround))
    {
        ExtraMeshYaw = 0.0f;
    }
    // The engine's step keeps the hard-attach flag it had before; the base step applies the received one.
    bHardAttach = bSavedHardAttach;
    AUVNPawnBase::PostNetReceive();
    // The flag is switched while the pawn is detached, so the second SetBase attaches it under the
    // received value. The base is read after the base class step, which may have changed it.
    if (bReceivedHardAttach != bHardAttach)
    {
        AActor* CurrentBase = Base;
        SetBase(nullptr);
        bHardAttach = bReceivedHardAttach;
        SetBase(CurrentBase);
    }
    bHasSavedReceive = false;
}

void AUVNPawn::PostNetReceiveLocation(const FVector& NewLocation, const FVector& NewVelocity)
{
    if (Role != ROLE_SimulatedProxy)
    {
        AUVNPawnBase::PostNetReceiveLocation(NewLocation, NewVelocity);
        return;
    }
    ReceivedLocation = NewLocation;
    ReceivedVelocity = NewVelocity;
    const float Now = World ? World->TimeSeconds : 0.0f;
    if (LocationSmoothMode == 1 || LocationSmoothMode == 2)
    {
        const float Rate =
            Now - LastLocationSmoothTime < LocationSmoothWindow ? LocationSmoothFastRate : LocationSmoothRate;
        const float Alpha = std::clamp(LocationSmoothStep * Rate, 0.0f, 1.0f);
        // Blending has to start from the snapshot when there is one, because Location may already
        // hold the received value. With a rate of 10, Alpha is 0.16 and an error of 100 units
        // shrinks by 16.
        const FVector From = bHasSavedReceive ? SavedLocation : Location;
        const FVector FromVelocity = bHasSavedReceive ? SavedVelocity : Velocity;
        // A received value that is not finite leaves place and speed as they are.
        if (NewLocation.IsFinite() && NewVelocity.IsFinite())
        {
            Location = From + (NewLocation - From) * Alpha;
            Velocity = FromVelocity + (NewVelocity - FromVelocity) * Alpha;
        }
        return;
    }
    LastLocationSmoothTime = 0.0f;
    if (DrivesTurret() && DrivenVehicle == SavedDrivenVehicle)
    {
        return;
    }
    AUVNPawnBase::PostNetReceiveLocation(NewLocation, NewVelocity);
}

void AUVNPawn::PostNetReceiveBase(AActor* NewBase)
{
    if (DrivesTurret() && DrivenVehicle == SavedDrivenVehicle)
    {
        return;
    }
    const bool bNewBase = NewBase != Base;
    if (bNewBase)
    {
        SetBase(NewBase);
    }
    if (Base && !Base->bWorldGeometry && RelativeLocation != SavedRelativeLocation)
    {
        const float Error = (RelativeLocation - SavedRelativeLocation).Size();
        // With an error of 12 units the pawn is placed anew on an ordinary clamped base but left
        // alone on a platform, whose limit is 50. An unchanged ClampedBase tolerates up to 10.
        const bool bClampedSame = Base == NewBase && Base == ClampedBase && Error <= ClampedBaseTolerance;
        const bool bPlatform = Cast<AInterpActor_BasePlatform>(Base) != nullptr && Error <= PlatformTolerance;
        if (!bClampedSame && !bPlatform)
        {
            // RelativeLocation is in the base's own frame, so it is turned by the base's rotation
            // before being added.
            Location = Base->Location + Base->Rotation.Quaternion().RotateVector(RelativeLocation);
        }
    }
    // A new base needs the rotation worked out again even if the relative part is unchanged,
    // because the sum depends on the base's own rotation.
    if (Base && !Base->bWorldGeometry && (bNewBase || RelativeRotation != SavedRelativeRotation))
    {
        Rotation = (Base->Rotation + RelativeRotation).Wrapped();
    }
}
