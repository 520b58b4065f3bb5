// ATurret: a mountable gun whose driver, a game pawn, is placed where script wants it; it aims inside a yaw
// window around its centre (relative to its base) and fires from a bone of its mesh. AVantorTurret can ride a
// moving base: its aim keeps its orientation relative to the base, and with bMoveWithBase it follows the base.
// Angles are rotation units; FireOffset is in the aim's frame (X forward, Y right, Z up).
#pragma once

#include "Platform/Core/Math/Interp.h"
#include "Platform/Core/Math/Matrix.h"
#include "Platform/Script/Events.h"
#include "Platform/World/GameFramework.h"

class AUVNPawn;

class ATurret : public AVehicle
{
    NATIVE_CLASS(ATurret, AVehicle, VantorGame, CLASS_Abstract | CLASS_Config | CLASS_NativeReplication, Game)

public:
    // The least horizontal distance (units, per axis) at which the driver is moved to its ideal position.
    static constexpr float DriverPlacementTolerance = 0.0001f;
    // After this long (seconds) without an update the driver's relative velocity starts again from zero.
    static constexpr float RelativeVelocityTimeout = 1.0f;
    // How fast a new relative velocity is blended in, per second.
    static constexpr float RelativeVelocityBlendRate = 10.0f;
    // The frame time with which script asks for a placement with a fresh pose of the turret's mesh.
    static constexpr float ForcedPoseFrameTime = 10.0f;

    FRotator AimDir;
    FVector2D YawLimit;  // X the least, Y the greatest yaw relative to the centre
    int32 YawCenter = 0; // relative to the base's yaw
    FVector FireOffset;
    FName FireBoneName;
    AActor* MyWeapon = nullptr;
    float InitialEntryZOffset = 0.0f;
    FAlphaBlend PitchBlend;
    FString OwnedText;
    bool bTurretIsTarget = false;

    // The AI sees and aims at the driver unless the turret itself is the target.
    bool IsTurret() const override { return true; }
    bool IsTurretTarget() const override { return bTurretIsTarget; }
    bool bNoEntryZOffset = false;

    virtual void ToggleTurretPitchAlphaBlend(bool bOn);
    virtual void UpdateDriver(float DeltaTime);
    virtual FVector GetPhysicalFireStartLoc();
    // Clamps R's yaw into the window; true when it was changed.
    virtual bool TurretClampYaw(FRotator& R);

    void GetReplicatedProperties(FReplicationContext& Context) override;
    bool IgnoresBlockingOf(const AActor* Other) const override;
    void TickSpecial(float DeltaSeconds) override;
    // The fire start as script sees it: a script class's own GetPhysicalFireStartLoc answers when it has one.
    FVector GetPawnViewLocation() override;

    // A script class may answer GetPhysicalFireStartLoc itself; the name stays the native's here.
    using EventSignature_GetPhysicalFireStartLoc = FVector();
    SCRIPT_EVENT(GetDriverIdealPosition, FVector())
    SCRIPT_EVENT(GetDriverIdealRotation, FRotator())
    // Where a pawn that an AI factory hands the turret enters it.
    SCRIPT_EVENT(GetEntryLocation, FVector())

private:
    // The placement: one walking step of the driver, then the far move to the point.
    void PlaceDriver(APawn& Driven, const FVector& IdealPosition, float DeltaTime);
    // The driver's velocity relative to the turret, for its animation.
    void UpdateDriverRelativeVelocity(AUVNPawn& Driven, float DeltaTime);
};

class AVantorTurret : public ATurret
{
    NATIVE_CLASS(AVantorTurret, ATurret, VantorGame, CLASS_Abstract | CLASS_Config | CLASS_NativeReplication, Game)

public:
    FMatrix LastBaseTransform; // the base's local-to-world transform without scale, at the last update
    bool bMoveWithBase = false;
    bool bInBaseMove = false;
    bool bTurretFollowsBase = false;

    void PostBeginPlay() override;
    // Follows the base after its move: the aim (while nobody drives) and, when set to, the turret itself.
    virtual void UpdateForMovingBase(AActor* MovedBase);
    virtual bool IsWithinRotationClamps(const FRotator& /*R*/) { return true; }
    virtual bool TurretCheckTrue() { return true; }
};
