// AController: what drives a pawn. A latent move (MoveToward) asks the pawn each tick for a step toward the
// goal until the pawn reports it done. The route cache holds the navigation points still to pass; the focal
// point is where the pawn should face. Each tick the controller updates its pawn's rotation and, every sight
// interval, lets the other controllers test sight of its pawn (ShowSelf).
#pragma once

#include "Actor.h"

#include <vector>

class ANavigationPoint;
class APawn;
class APlayerReplicationInfo;
struct FNavMeshEdge;
struct FNavMeshPathParams;
class UNavigationHandle;

class AController : public AActor
{
    NATIVE_CLASS(AController, AActor, Engine, CLASS_Abstract, Engine)

public:
    // Seconds between two sight passes: the base plus a random share of the spread.
    static constexpr float SightIntervalBase = 0.15f;
    static constexpr float SightIntervalSpread = 0.1f;

    APawn* Pawn = nullptr;
    APawn* Enemy = nullptr;
    APlayerReplicationInfo* PlayerReplicationInfo = nullptr;
    UNavigationHandle* NavigationHandle = nullptr;
    AActor* MoveTarget = nullptr;
    AActor* Focus = nullptr;
    FVector Destination;
    FVector FocalPoint;
    std::vector<AActor*> RouteCache;
    float SightCounter = 0.0f; // a sight pass runs in the tick that takes it below 0
    bool bPreciseDestination = false;
    bool bMoving = false; // a latent move runs
    bool bIsPlayer = false;
    bool bSeeFriendly = false; // sees friends as well as enemies
    int32 MovesFinished = 0;

    AController* GetAController() override { return this; }
    // The team of the controller's replication info; 255 without one.
    uint8 GetTeamNum() override;
    // Sight counter, rotation update, then the sight pass when due.
    void Tick(float DeltaSeconds) override;

    // Takes control of a pawn (releasing any other controller of it).
    virtual void Possess(APawn* NewPawn);
    // Possess as script sees it, an event: script's handler runs when the class has one, else the native.
    void RaisePossess(APawn* NewPawn, bool bVehicleTransition);
    virtual void UnPossess();
    // Starts a latent move toward an actor (its destination point) or a point.
    void MoveToward(AActor* Goal);
    void MoveTo(const FVector& Point);
    void StopLatentMove();
    // Asks the pawn for one step of the latent move.
    void MoveTick(float DeltaSeconds);
    // A latent move has ended, finished or stopped.
    virtual void OnLatentMoveEnd() {}
    // Where the pawn should face; with bOffsetFromBase the point moves with the pawn's base.
    void SetFocalPoint(const FVector& Point, bool bOffsetFromBase = false);
    void SetAnchor(ANavigationPoint* NewAnchor);
    virtual bool IsLocalPlayerController() const { return false; }
    // Whether the controller counts as a player's for the engine's bookkeeping (its player flag).
    virtual bool IsPlayerOwned() { return bIsPlayer; }
    // A bump of the pawn; true when the controller handled it (the pawn's Bump is then not raised).
    virtual bool NotifyBump(AActor* Other, const FVector& HitNormal);

    // The route cache. Indices outside the cache are ignored.
    virtual void RouteCache_Empty();
    virtual void RouteCache_AddItem(ANavigationPoint* Nav);
    virtual void RouteCache_InsertItem(ANavigationPoint* Nav, int32 Idx);
    virtual void RouteCache_RemoveItem(ANavigationPoint* Nav);
    virtual void RouteCache_RemoveIndex(int32 RouteIndex, int32 Count = 1);

    // Sight and hearing. ShouldCheckVisibilityOf: whether this controller tests sight of C's pawn at all.
    virtual bool ShouldCheckVisibilityOf(AController* C);
    // The sight test of one pawn: in range, inside the peripheral vision and in line of sight.
    virtual bool SeePawn(APawn* Other, bool bMaySkipChecks = true);
    // Tells the controller it saw a player's pawn (the SeePlayer event by default).
    virtual void RaiseSeePlayer(APawn* Seen);
    // Lets every other controller that wants to test sight of this controller's pawn do so.
    virtual void ShowSelf();
    // The hearing test of a noise at a location: within the pawn's hearing threshold times the loudness and,
    // when the pawn hears by line of sight, in sight of it.
    virtual bool CanHear(const FVector& NoiseLoc, float Loudness, AActor* NoiseMaker);
    virtual void HearNoise(AActor* NoiseMaker, float Loudness, FName NoiseType);

    // Rotation: the per-tick update of the pawn's facing, and the largest turn of one tick.
    virtual void UpdatePawnRotation();
    virtual FRotator GetRotationStep(float DeltaSeconds);
    // The direction the controller moves its pawn in.
    virtual FVector GetFacingVector();
    // Whether the pawn walks off ledges rather than stopping at them.
    virtual bool ShouldCheckLedges() { return false; }
    // Whether another actor's blocking of navigation is ignored by this controller.
    virtual bool IgnoreBlockingBy(const AActor* Other);

    // The navigation handle's questions to its owner: the parameters of a path search, the set-up before
    // one, and the extra cost of an edge while the owner searches.
    virtual void SetupPathfindingParams(FNavMeshPathParams& Params);
    virtual void InitForPathfinding() {}
    virtual int32 ExtraEdgeCostToAddWhenActive(const FNavMeshEdge& /*Edge*/) { return 0; }

    // Whether the object's current state lets the named event through (declared, and not ignored there).
    bool StateAccepts(FName EventName) const;

    SCRIPT_EVENT(NotifyBump, bool(AActor* Other, FVector HitNormal))
    SCRIPT_EVENT(MoveUnreachable, void(FVector AttemptedDest, AActor* AttemptedTarget))
    SCRIPT_EVENT(SeePlayer, void(APawn* Seen))
    SCRIPT_EVENT(SeeMonster, void(APawn* Seen))
    SCRIPT_EVENT(HearNoise, void(AActor* NoiseMaker, float Loudness, FName NoiseType))
    // Whoever places a new controller gives it its team and its pawn through these.
    SCRIPT_EVENT(SetTeam, void(int32 TeamIndex))
    SCRIPT_EVENT(Possess, void(APawn* NewPawn, bool bVehicleTransition))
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
    // A player turns its own pawn.
    void UpdatePawnRotation() override {}

    SCRIPT_EVENT(InFreeCam, bool())
};

class AAIController : public AController
{
    NATIVE_CLASS(AAIController, AController, Engine, 0x0, Engine)

public:
    // From the pawn toward the focal point.
    FVector GetFacingVector() override;
};
