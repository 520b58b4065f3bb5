// AActor: the base of every object placed in a world. Location is the world position of the actor's origin
// (for a pawn, the centre of its collision cylinder); Rotation is its orientation; Velocity and Acceleration
// are in units per second (per second squared). An actor may stand on a Base, whose movement carries it.
#pragma once

#include "Platform/Core/Math/Matrix.h"
#include "Platform/Core/Object/Object.h"

class UWorld;
class AController;
class APawn;

// The engine's physics modes.
enum EPhysics : uint8
{
    PHYS_None = 0,
    PHYS_Walking = 1,
    PHYS_Falling = 2,
    PHYS_Swimming = 3,
    PHYS_Flying = 4,
    PHYS_Rotating = 5,
    PHYS_Projectile = 6,
    PHYS_Interpolating = 7,
    PHYS_MovingBrush = 8,
    PHYS_Spider = 9,
    PHYS_RigidBody = 10,
    PHYS_SoftBody = 11,
    PHYS_NavMeshWalking = 12,
};

// The engine's network roles.
enum ENetRole : uint8
{
    ROLE_None = 0,
    ROLE_SimulatedProxy = 1,
    ROLE_AutonomousProxy = 2,
    ROLE_Authority = 3,
};

class AActor : public UObject
{
    NATIVE_CLASS(AActor, UObject, Engine, CLASS_Abstract, Engine)

public:
    UWorld* World = nullptr;
    FVector Location;
    FRotator Rotation;
    FVector Velocity;
    FVector Acceleration;
    AActor* Base = nullptr;
    APawn* Instigator = nullptr;
    uint8 Physics = PHYS_None;
    uint8 Role = ROLE_Authority;
    uint8 RemoteRole = ROLE_None;
    bool bStatic = false;
    bool bHidden = false;
    bool bHardAttach = false;
    bool bDeleteMe = false;
    bool bWorldGeometry = false; // level geometry: traces hit it, and a pawn standing on it is on the world
    bool bBlockActors = true;
    bool bNetDirty = false;
    FName Tag;

    // Actor space to world space (rotation, then translation).
    FMatrix LocalToWorld() const { return FMatrix::FromRotationTranslation(Rotation.Quaternion(), Location); }
    // The engine's actor-to-pawn query.
    virtual APawn* GetAPawn() { return nullptr; }
    virtual AController* GetAController() { return nullptr; }
    // The world's per-frame actor tick.
    virtual void Tick(float /*DeltaSeconds*/) {}
    // Marks the actor destroyed: skipped by every walk, freed with its world.
    void Destroy();
    bool IsBasedOn(const AActor* Other) const;
};
