// AController: what drives a pawn. A latent move (MoveToward) asks the pawn each tick for a step toward the
// goal until the pawn reports it done. The route cache holds the navigation points still to pass; the focal
// point is where the pawn should face.
#pragma once

#include "Actor.h"

#include <vector>

class ANavigationPoint;
class APawn;

class AController : public AActor
{
    NATIVE_CLASS(AController, AActor, Engine, CLASS_Abstract, Engine)

public:
    APawn* Pawn = nullptr;
    AActor* MoveTarget = nullptr;
    AActor* Focus = nullptr;
    FVector Destination;
    FVector FocalPoint;
    std::vector<AActor*> RouteCache;
    bool bPreciseDestination = false;
    bool bMoving = false; // a latent move runs
    bool bIsPlayer = false;
    int32 MovesFinished = 0;

    AController* GetAController() override { return this; }

    // Takes control of a pawn (releasing any other controller of it).
    virtual void Possess(APawn* NewPawn);
    virtual void UnPossess();
    // Starts a latent move toward an actor (its destination point) or a point.
    void MoveToward(AActor* Goal);
    void MoveTo(const FVector& Point);
    void StopLatentMove() { bMoving = false; }
    // Asks the pawn for one step of the latent move.
    void MoveTick(float DeltaSeconds);
    // Where the pawn should face; with bOffsetFromBase the point moves with the pawn's base.
    void SetFocalPoint(const FVector& Point, bool bOffsetFromBase = false);
    void SetAnchor(ANavigationPoint* NewAnchor);
    virtual void RouteCache_RemoveIndex(int32 RouteIndex, int32 Count = 1);
    virtual bool IsLocalPlayerController() const { return false; }
    // A bump of the pawn; true when the controller handled it (the pawn's Bump is then not raised).
    virtual bool NotifyBump(AActor* Other, const FVector& HitNormal);

    SCRIPT_EVENT(NotifyBump, bool(AActor* Other, FVector HitNormal))
    SCRIPT_EVENT(MoveUnreachable, void(FVector AttemptedDest, AActor* AttemptedTarget))
};

class APlayerController : public AController
{
    NATIVE_CLASS(APlayerController, AController, Engine, 0x0, Engine)

public:
    APlayerController() { bIsPlayer = true; }

    AActor* PlayerCamera = nullptr;
    bool bUpdating = false; // replaying saved client moves
    bool bLocal = true;

    bool IsLocalPlayerController() const override { return bLocal; }

    SCRIPT_EVENT(InFreeCam, bool())
};

class AAIController : public AController
{
    NATIVE_CLASS(AAIController, AController, Engine, 0x0, Engine)
};
