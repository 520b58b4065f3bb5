/*
 * Handles an actor's destruction, its base, its collision size and its replicated movement.
 * SetBase records where the actor stands relative to a moving base and uses IsBasedOn to keep the
 * base chain free of loops. GetReplicatedProperties sends the movement state, and a received base
 * passes through SetBase so that the relative values follow it.
 */
#include "Actor.h"

#include "World.h"

void AActor::Destroy()
{
    if (bDeleteMe)
    {
        return;
    }
    // Set before the calls below, so a nested Destroy returns at once and PostScriptDestroyed runs
    // a single time.
    bDeleteMe = true;
    if (World)
    {
        World->RemoveFromLists(this);
    }
    MarkPendingKill();
    PostScriptDestroyed();
}

bool AActor::IsBasedOn(const AActor* Other) const
{
    // Bounded so that a base loop written by script cannot hang the game.
    const AActor* Current = this;
    for (int32 Depth = 0; Current && Depth < 32; ++Depth)
    {
        if (Current == Other)
        {
            return true;
        }
        Current = Current->Base;
    }
    return false;
}

float AActor::GetGravityZ() const
{
    return World ? World->GravityZ : UWorld::DefaultGravityZ;
}

void AActor::SetBase(AActor* NewBase)
{
    // IsBasedOn starts at the actor itself, so an actor cannot become its own base either.
    if (NewBase && NewBase->IsBasedOn(this))
    {
        NewBase = nullptr; // a base loop is refused
    }
    Base = NewBase;
    if (Base && !Base->bWorldGeometry)
    {
        const FQuat BaseRotation = Base->Rotation.Quaternion();
        // Turning the world offset back by the base's rotation gives an offset that stays valid
        // when the base turns.
        RelativeLocation = BaseRotation.Inverse().RotateVector(Location - Base->Location);
        RelativeRotation = (Rotation - Base->Rotation).Wrapped();
    }
    else
    {
        RelativeLocation = {};
        RelativeRotation = {};
    }
}

void AActor::SetCollisionSize(float NewRadius, float NewHeight)
{
    // Finiteness is tested first because std::max would hand a NaN first argument straight back.
    CollisionComponent.Radius = std::isfinite(NewRadius) ? std::max(NewRadius, 0.0f) : 0.0f;
    CollisionComponent.Height = std::isfinite(NewHeight) ? std::max(NewHeight, 0.0f) : 0.0f;
    CollisionComponent.bEnabled = true;
}

void AActor::GetReplicatedProperties(FReplicationContext& Context)
{
    const bool bMovement = Context.bNetInitial || bNetDirty;
    Context.Replicate(FName("Location"), Location, bMovement);
    Context.Replicate(FName("Rotation"), Rotation, bMovement);
    Context.Replicate(FName("Velocity"), Velocity, bMovement);
    Context.Replicate(FName("Physics"), Physics, bMovement);
    Context.ReplicateObject(FName("Base"), Base, bMovement);
}

void AActor::PostNetReceiveLocation(const FVector& NewLocation, const FVector& NewVelocity)
{
    // Location and velocity are checked separately, so a bad one does not discard the other.
    if (NewLocation.IsFinite())
    {
        Location = NewLocation;
    }
    if (NewVelocity.IsFinite())
    {
        Velocity = NewVelocity;
    }
}

void AActor::PostNetReceiveBase(AActor* NewBase)
{
    if (NewBase != Base)
    {
        SetBase(NewBase);
    }
}
