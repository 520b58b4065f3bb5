// UVantorSpecialAction: a scripted move of a pawn (melee attacks, evasions) that takes over parts of its
// movement, rotation and animation while it runs. Script implements the actions; the native side walks the
// pawn to an exact point, turns it to an exact yaw over a time, converts offsets and based positions, and
// holds the flags through which an action switches pawn behaviours off.
#pragma once

#include "Platform/Script/Events.h"
#include "Platform/World/GameFramework.h"

class AUVNPawn;

// A position relative to a base actor (its frame), or a world position without one.
struct FBasedPosition
{
    AActor* Base = nullptr;
    FVector Position;
};

class UVantorSpecialAction : public UObject
{
    NATIVE_CLASS(UVantorSpecialAction, UObject, VantorGame, CLASS_Abstract, Engine)

public:
    AUVNPawn* ActionPawn = nullptr;
    APlayerController* ActionController = nullptr;
    float SpeedModifier = 1.0f;
    FVector PreciseDestination;
    AActor* PreciseDestBase = nullptr;
    FVector PreciseDestRelOffset;
    FRotator PreciseRotation;
    float PreciseRotationInterpolationTime = 0.0f;
    bool bNoPawnRotation = false;
    bool bNoHeadTracking = false;
    bool bIgnoreAINotifies = false;
    bool bReachPreciseDestination = false;
    bool bReachedPreciseDestination = false;
    bool bReachPreciseRotation = false;
    bool bReachedPreciseRotation = false;
    bool bPreciseMoveAlways = false;
    bool bAllowFootIK = false;
    bool bTiltBodyToGround = false;
    bool bAllowFootPlacement = false;
    FBasedPosition LastBasedPosition; // starts with no base and a zero offset

    virtual float GetSpeedModifier() { return SpeedModifier; }
    virtual FVector GetIdealCameraOrigin() { return {}; }
    virtual void TickPreciseMove(float DeltaSeconds);
    // The per-tick hooks the pawn calls: the first from its special-move step, the second at the end of
    // its per-tick step.
    virtual void TickSpecialMove(float /*DeltaSeconds*/) {}
    virtual void TickAction(float /*DeltaSeconds*/) {}

    void SetReachPreciseDestination(FVector Destination, bool bCancel);
    void SetFacePreciseRotation(FRotator NewRotation, float InterpolationTime);
    void ResetFacePreciseRotation();
    void ForcePawnRotation(APawn* P, FRotator NewRotation);
    FVector RelativeToWorldOffset(FRotator InRotation, FVector RelativeSpaceOffset);
    FVector WorldToRelativeOffset(FRotator InRotation, FVector WorldSpaceOffset);
    void Vect2BP(FBasedPosition& OutPosition, FVector Position);
    FVector BP2Vect(FBasedPosition Position);

    SCRIPT_EVENT(ReachedPrecisePosition, void())
    SCRIPT_EVENT(DisableAimOffset, bool())
};

// The engine's conversions between a world vector and a based position: relative to ForcedBase when given,
// else to the actor's base when it is not world geometry.
void VectorToBasedPosition(const AActor* Actor, FBasedPosition& Out, const FVector& Position, AActor* ForcedBase);
FVector BasedPositionToVector(const FBasedPosition& Position);
