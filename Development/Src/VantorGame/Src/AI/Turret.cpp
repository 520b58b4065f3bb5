#include "Turret.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

NATIVES(ATurret, NATIVE(ToggleTurretPitchAlphaBlend), NATIVE(UpdateDriver), NATIVE(GetPhysicalFireStartLoc),
        NATIVE(TurretClampYaw), NATIVE(GetPawnViewLocation))

namespace
{
// AimDir travels in units of 256: only a change of a component's high 24 bits counts.
struct FQuantizedAim
{
    int32 Pitch;
    int32 Yaw;
    int32 Roll;
};

FQuantizedAim Quantize(const FRotator& R)
{
    return {R.Pitch >> 8, R.Yaw >> 8, R.Roll >> 8};
}
} // namespace

void ATurret::GetReplicatedProperties(FReplicationContext& Context)
{
    AVehicle::GetReplicatedProperties(Context);
    if (bNetDirty)
    {
        Context.Replicate(FName("InitialEntryZOffset"), InitialEntryZOffset);
        if (!Context.bNetOwner && !Context.bNetInitial)
        {
            Context.Replicate(FName("AimDir"), Quantize(AimDir));
            Context.ReplicateObject(FName("MyWeapon"), MyWeapon);
        }
    }
    if (Context.bNetInitial)
    {
        Context.Replicate(FName("AimDir"), AimDir);
        Context.ReplicateObject(FName("MyWeapon"), MyWeapon);
        Context.Replicate(FName("YawLimit"), YawLimit);
        Context.Replicate(FName("YawCenter"), YawCenter);
    }
}

bool ATurret::IgnoresBlockingOf(const AActor* Other) const
{
    return Other == Driver || Other->Physics == PHYS_None || Other->Physics == PHYS_Interpolating;
}

void ATurret::TickSpecial(float DeltaSeconds)
{
    PitchBlend.Update(DeltaSeconds);
    AVehicle::TickSpecial(DeltaSeconds);
}

void ATurret::ToggleTurretPitchAlphaBlend(bool bOn)
{
    // SetTarget starts a blend only when the target changes.
    PitchBlend.SetTarget(bOn ? 1.0f : 0.0f);
}

bool ATurret::TurretClampYaw(FRotator& R)
{
    // Yaws are angles: differences and corrections wrap instead of overflowing for any yaw script passes.
    const auto Wrapping = [](int32 Value) { return static_cast<uint32>(Value); };
    const uint32 Center = Wrapping(YawCenter) + Wrapping(Base ? Base->Rotation.Yaw : 0);
    const int32 Delta = WrapRotation(static_cast<int32>(Wrapping(R.Yaw) - Center));
    // The correction toward an edge, Edge - Delta truncated, taken modulo 2^32 like the yaw itself. An edge so
    // large that the correction leaves the int range is a whole number (a float beyond 2^24 has no fraction):
    // it is reduced first, so that it gives the angle it stands for. An edge that is not finite bounds nothing.
    const auto CorrectionTo = [Delta](float Edge)
    {
        const float Correction = Edge - static_cast<float>(Delta);
        if (std::fabs(Correction) < 2147483648.0f)
        {
            return static_cast<uint32>(static_cast<int32>(Correction));
        }
        const auto Reduced = static_cast<int64>(std::fmod(static_cast<double>(Edge), 4294967296.0));
        return static_cast<uint32>(Reduced - Delta);
    };
    if (std::isfinite(YawLimit.Y) && static_cast<float>(Delta) > YawLimit.Y)
    {
        R.Yaw = static_cast<int32>(Wrapping(R.Yaw) + CorrectionTo(YawLimit.Y));
        return true;
    }
    if (std::isfinite(YawLimit.X) && static_cast<float>(Delta) < YawLimit.X)
    {
        R.Yaw = static_cast<int32>(Wrapping(R.Yaw) + CorrectionTo(YawLimit.X));
        return true;
    }
    return false;
}

FVector ATurret::GetPhysicalFireStartLoc()
{
    if (!Mesh)
    {
        return {};
    }
    return Mesh->GetBoneLocation(FireBoneName) + FMatrix::FromRotator(AimDir).TransformVector(FireOffset);
}

FVector ATurret::GetPawnViewLocation()
{
    // The name is the native's as well: script's handler answers when the class has one, else the native.
    static const FName FireStartName("GetPhysicalFireStartLoc");
    const UFunction* Function = FindFunction(FireStartName);
    return Function && Function->Kind == EFunctionKind::Handler ? TScriptEvent<FVector()>::Raise(this, FireStartName)
                                                                : GetPhysicalFireStartLoc();
}

void ATurret::UpdateDriver(float DeltaTime)
{
    AUVNPawn* Driven = Cast<AUVNPawn>(Driver);
    if (!Driven || !Driven->Mesh || Driven->bDeleteMe || Driven->bNoTurretPlacement || !bDriving)
    {
        return;
    }
    const FVector IdealPosition = eventGetDriverIdealPosition();
    const FRotator IdealRotation = eventGetDriverIdealRotation();
    if (Driver != Driven || Driven->bDeleteMe)
    {
        // Script took the driver out (or destroyed it) while answering the events.
        return;
    }
    if ((IsLocallyControlled() && IsHumanControlled()) || DeltaTime == ForcedPoseFrameTime)
    {
        if (Mesh)
        {
            Mesh->UpdateTransform();
            Mesh->UpdateSkelPose();
        }
    }
    if (IdealRotation.Yaw != Driven->Rotation.Yaw)
    {
        Driven->Rotation = {Driven->Rotation.Pitch, IdealRotation.Yaw, Driven->Rotation.Roll};
    }
    if (std::fabs(IdealPosition.X - Driven->Location.X) >= DriverPlacementTolerance ||
        std::fabs(IdealPosition.Y - Driven->Location.Y) >= DriverPlacementTolerance)
    {
        PlaceDriver(*Driven, IdealPosition, DeltaTime);
        if (Driver != Driven || Driven->bDeleteMe || !Driven->Mesh)
        {
            // A handler of the placement step's physics events took the driver out.
            return;
        }
    }
    UpdateDriverRelativeVelocity(*Driven, DeltaTime);
    if (Driven->Mesh->bTransformDirty)
    {
        Driven->Mesh->UpdateTransform();
        Driven->Mesh->bTransformDirty = false;
    }
}

void ATurret::PlaceDriver(APawn& Driven, const FVector& IdealPosition, float DeltaTime)
{
    Driven.SetPhysics(PHYS_Walking);
    USkeletalMeshComponent& DriverMesh = *Driven.Mesh;
    DriverMesh.RBCollisionMode = USkeletalMeshComponent::PlacementCollision;
    DriverMesh.RBResponseMode = USkeletalMeshComponent::PlacementCollision;
    Driven.bTurretPlacementStep = true;
    Driven.PerformPhysics(DeltaTime);
    Driven.bTurretPlacementStep = false;
    DriverMesh.RBCollisionMode = USkeletalMeshComponent::PlacementRestCollision;
    DriverMesh.RBResponseMode = USkeletalMeshComponent::PlacementRestCollision;
    Driven.Velocity.X = 0.0f;
    Driven.Velocity.Y = 0.0f;
    const float Raise = bNoEntryZOffset ? 0.0f : InitialEntryZOffset;
    if (World)
    {
        World->FarMoveActor(&Driven, IdealPosition + FVector(0.0f, 0.0f, Raise), false, true);
    }
    Driven.SetPhysics(PHYS_None);
    Driven.bTurretPlacementPending = false;
}

void ATurret::UpdateDriverRelativeVelocity(AUVNPawn& Driven, float DeltaTime)
{
    const float Now = World ? World->TimeSeconds : 0.0f;
    const FMatrix TurretRotation = FMatrix::FromRotator(Rotation);
    // The driver's offset from the turret in the turret's rotation frame.
    const FVector Local = TurretRotation.Inverse().TransformVector(Driven.Location - Location);
    if (Now - Driven.TurretLocalTime >= RelativeVelocityTimeout)
    {
        Driven.TurretRelativeVelocity = {};
    }
    else if (DeltaTime > 0.0f)
    {
        // A zero frame time has no rate; the velocity then stays as it was.
        FVector Rate = TurretRotation.TransformVector(Local - Driven.TurretLocalOffset) / DeltaTime;
        Rate.Z = 0.0f;
        const float Blend = std::min(RelativeVelocityBlendRate * DeltaTime, 1.0f);
        Driven.TurretRelativeVelocity += (Rate - Driven.TurretRelativeVelocity) * Blend;
    }
    Driven.Mesh->MeshTurretVelocity = Driven.TurretRelativeVelocity;
    Driven.TurretLocalTime = Now;
    Driven.TurretLocalOffset = Local;
}
