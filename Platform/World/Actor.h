// AActor: the base of every object placed in a world. Location is the world position of the actor's origin
// (for a pawn, the centre of its collision cylinder); Rotation is its orientation; Velocity and Acceleration
// are in units per second (per second squared). An actor may stand on a Base, whose movement carries it.
#pragma once

#include "Geometry.h"
#include "Replication.h"

#include "Platform/Core/Math/Matrix.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Script/Events.h"

#include <array>
#include <vector>

class UWorld;
class AController;
class APawn;
class UPrimitiveComponent;
class AGameInfo;
class UMapInfo;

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

// An upright collision cylinder, placed at the actor's location plus Translation. Traces and moves treat it
// as the box (Radius, Radius, Height) around that point.
struct FCollisionCylinder
{
    float Radius = 0.0f;
    float Height = 0.0f; // half-height
    FVector Translation;
    bool bEnabled = false;

    FVector Extent() const { return {Radius, Radius, Height}; }
};

// The team number of an actor on no team.
inline constexpr uint8 NoTeam = 255;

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
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    FVector RelativeLocation; // to the base, in the base's frame
    FRotator RelativeRotation;
    FCollisionCylinder CollisionComponent;
    uint8 Physics = PHYS_None;
    uint8 Role = ROLE_Authority;
    uint8 RemoteRole = ROLE_None;
    bool bStatic = false;
    bool bHidden = false;
    bool bHardAttach = false;
    bool bDeleteMe = false;
    bool bWorldGeometry = false; // the level itself: a pawn standing on it is on the world
    bool bCollideActors = false;
    bool bBlockActors = false;
    bool bProbeTouches = true; // touch events reach it
    bool bNetDirty = false;
    bool bDemoRecording = false;
    bool bBlocksNavigation = false; // paths are searched around it
    bool bSpecialTrace = false;     // an engine flag that the game may raise on an actor while it traces for it
    FName Tag;
    int32 GridBucket = -1; // the world's actor-grid bucket holding it; -1 when in none
    // The Kismet events this actor fires.
    std::vector<UObject*> GeneratedEvents;

    // Actor space to world space (rotation, then translation).
    FMatrix LocalToWorld() const { return FMatrix::FromRotationTranslation(Rotation.Quaternion(), Location); }
    // The engine's actor-to-pawn and actor-to-controller queries.
    virtual APawn* GetAPawn() { return nullptr; }
    virtual AController* GetAController() { return nullptr; }
    // A point the actor offers as a destination to a controller (its location by default).
    virtual FVector GetDestination(AController* /*Controller*/) { return Location; }
    // The actor's team; 255 for none.
    virtual uint8 GetTeamNum() { return 255; }
    // Gravity along Z in units per second squared (negative is down).
    virtual float GetGravityZ() const;
    // The world's spawn steps: before and after the actor takes part in play.
    virtual void PreBeginPlay() {}
    virtual void PostBeginPlay() {}
    // The actor's globally unique identifier, when it has one.
    virtual const std::array<uint32, 4>* GetGuid() const { return nullptr; }
    // The world's per-frame actor tick.
    virtual void Tick(float /*DeltaSeconds*/) {}
    // The engine's encroachment query taking three objects: by default whether the second one is this actor.
    virtual bool IsOwnedByOrSame(UObject* /*Querier*/, UObject* Other, UObject* /*Context*/) { return Other == this; }
    // Whether another actor, which would block by the engine's rule, lets this one's traces and moves through.
    virtual bool IgnoresBlockingOf(const AActor* /*Other*/) const { return false; }
    // Whether the actor counts as a static part of the level for the carrying of a base's velocity.
    bool IsStatic() const { return bStatic; }
    bool HasCollisionCylinder() const { return CollisionComponent.bEnabled; }
    FVector CollisionCenter() const { return Location + CollisionComponent.Translation; }

    // The properties that go out on a channel this frame (Replication.h); the actor's own movement state here.
    virtual void GetReplicatedProperties(FReplicationContext& Context);
    // The network receive hooks of a client: before received values are written, after the location and
    // velocity arrived (the default moves the actor there), after a base arrived, after everything.
    virtual void PreNetReceive() {}
    virtual void PostNetReceiveLocation(const FVector& NewLocation, const FVector& NewVelocity);
    virtual void PostNetReceiveBase(AActor* NewBase);
    virtual void PostNetReceive() {}

    // Marks the actor destroyed: skipped by every walk, freed with its world.
    void Destroy();
    // Runs once, when Destroy marks the actor. An actor that holds what the system gives out (a socket, a
    // file) releases it here: its memory waits for the world, the system's resources must not.
    virtual void PostScriptDestroyed() {}
    bool IsBasedOn(const AActor* Other) const;
    // Makes another actor (or none) the base, keeping the relative location and rotation up to date.
    void SetBase(AActor* NewBase);
    void SetCollisionSize(float NewRadius, float NewHeight);

    SCRIPT_EVENT(Touch, void(AActor* Other, UObject* OtherComponent, FVector HitLocation, FVector HitNormal))
    SCRIPT_EVENT(Bump, void(AActor* Other, UObject* OtherComponent, FVector HitNormal))
    SCRIPT_EVENT(Landed, void(FVector HitNormal, AActor* FloorActor))
};

// The level's own actor: the base of whatever stands on level geometry.
class AWorldInfo : public AActor
{
    NATIVE_CLASS(AWorldInfo, AActor, Engine, 0x0, Engine)

public:
    AGameInfo* Game = nullptr; // the match's rules; none on a client
    UMapInfo* MapInfo = nullptr;

    AWorldInfo()
    {
        bWorldGeometry = true;
        bStatic = true;
    }
};
