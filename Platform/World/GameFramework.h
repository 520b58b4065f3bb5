// The engine's game-framework classes that the game's own classes derive from: the game and UDK pawns and
// controllers, vehicles, weapons, the replication infos, the path-building scout, pickups and keypoints.
// Only what the game's code reads of them is here.
#pragma once

#include "Controller.h"
#include "GameAIController.h"
#include "GameInfo.h"
#include "Pawn.h"

#include "Platform/Core/Math/Interp.h"
#include "Platform/Navigation/NavigationPoint.h"

class UAnimNodeAimOffset;

class AGamePawn : public APawn
{
    NATIVE_CLASS(AGamePawn, APawn, Engine, CLASS_Abstract, Engine)
};

// A saved position of a pawn that a bot tracks, for its aim prediction.
struct FSavedPosition
{
    FVector Position;
    FVector Velocity;
    float Time = 0.0f;
};

class AUDKBot;

// One bot that tracks this pawn.
struct FPawnTracker
{
    AUDKBot* Bot = nullptr;
};

// The ground shadow under a pawn: a blob whose floor point, size and visibility follow the pawn.
struct FGroundShadow
{
    bool bHidden = true;
    bool bNeedsUpdate = false;
    FVector FloorLocation;
    FVector Translation;
    float Size = 0.0f;
};

class AUDKPawn : public AGamePawn
{
    NATIVE_CLASS(AUDKPawn, AGamePawn, UDKBase, CLASS_Abstract, Game)

public:
    FVector2D AimPair; // X horizontal, Y vertical; 1.0 per quarter turn
    bool bFreezeAim = false;
    std::vector<FPawnTracker> Trackers;
    // Body material colour: shown while the duration lasts, cleared when it fades.
    FVector BodyMatColor;
    FVector CurrentBodyMatColor;
    float RemainingBodyMatDuration = 0.0f;
    float ClientBodyMatDuration = 0.0f;
    float BodyMatFadeDuration = 0.0f;
    // Physics-weight blend-outs of the mesh.
    float PhysicsWeight = 0.0f;
    bool bFeigningDeathRecovery = false;
    float FeignDeathPhysicsBlendOutSpeed = 2.0f;
    bool bBlendOutTakeHitPhysics = false;
    float TakeHitPhysicsBlendOutSpeed = 0.5f;
    // The body-impact watch: a bone followed until it moves fast or hits the ground.
    bool bWatchBodyImpact = false;
    FName ImpactBodyName;
    FVector LastImpactBodyLocation;
    bool bHasImpactBodyLocation = false;
    float LastImpactCheckTime = 0.0f;
    float ImpactThreshold = 32.0f;
    int32 ImpactSoundsPlayed = 0;
    FGroundShadow GroundShadow;
    bool bDisableGroundShadows = false; // the global switch
    bool bHasGroundShadow = true;

    // Finds the floor under the pawn within a depth below its location for the ground shadow; the point the
    // search ended at when nothing is found.
    void UpdateFloorLocation(float SearchDepth);

    SCRIPT_EVENT(StartFeignDeathRecoveryAnim, void())
    SCRIPT_EVENT(TakeHitBlendedOut, void())
};

class AUDKBot : public AAIController
{
    NATIVE_CLASS(AUDKBot, AAIController, UDKBase, CLASS_Abstract, Game)

public:
    std::vector<FSavedPosition> SavedPositions;
};

// The post-process settings a view renders with; the parameters the game layers are named.
struct FPostProcessSettings
{
    bool bEnableBloom = true;
    bool bEnableDOF = false;
    bool bEnableMotionBlur = false;
    bool bEnableSceneEffect = true;
    float Bloom_Scale = 1.0f;
    float DOF_FalloffExponent = 4.0f;
    float DOF_BlurKernelSize = 16.0f;
    float DOF_MaxNearBlurAmount = 1.0f;
    float DOF_MaxFarBlurAmount = 1.0f;
    float DOF_FocusInnerRadius = 2000.0f;
    float DOF_FocusDistance = 0.0f;
    float MotionBlur_MaxVelocity = 1.0f;
    float MotionBlur_Amount = 0.5f;
    float MotionBlur_CameraRotationThreshold = 45.0f;
    float MotionBlur_CameraTranslationThreshold = 10000.0f;
    float Scene_Desaturation = 0.0f;
    float Scene_TonemapperScale = 1.0f;
    float Scene_ImageGrainScale = 0.0f;
    FVector Scene_HighLights{1, 1, 1};
    FVector Scene_MidTones{1, 1, 1};
    FVector Scene_Shadows{0, 0, 0};
};

// Settings with a flag per parameter that says whether it replaces the view's.
struct FPostProcessOverride
{
    FPostProcessSettings Settings;
    bool bOverride_EnableBloom = false;
    bool bOverride_EnableDOF = false;
    bool bOverride_EnableMotionBlur = false;
    bool bOverride_EnableSceneEffect = false;
    bool bOverride_Bloom_Scale = false;
    bool bOverride_DOF_FalloffExponent = false;
    bool bOverride_DOF_BlurKernelSize = false;
    bool bOverride_DOF_MaxNearBlurAmount = false;
    bool bOverride_DOF_MaxFarBlurAmount = false;
    bool bOverride_DOF_FocusInnerRadius = false;
    bool bOverride_DOF_FocusDistance = false;
    bool bOverride_MotionBlur_MaxVelocity = false;
    bool bOverride_MotionBlur_Amount = false;
    bool bOverride_MotionBlur_CameraRotationThreshold = false;
    bool bOverride_MotionBlur_CameraTranslationThreshold = false;
    bool bOverride_Scene_Desaturation = false;
    bool bOverride_Scene_TonemapperScale = false;
    bool bOverride_Scene_ImageGrainScale = false;
    bool bOverride_Scene_HighLights = false;
    bool bOverride_Scene_MidTones = false;
    bool bOverride_Scene_Shadows = false;
};

// The camera actor class whose defaults the view's post-process blending is measured from.
class ACameraActor : public AActor
{
    NATIVE_CLASS(ACameraActor, AActor, Engine, 0x0, Engine)

public:
    FPostProcessOverride CamOverridePostProcess;
};

// A camera modifier: an alpha that a layer of post-process settings is weighted by.
class UCameraModifier : public UObject
{
    NATIVE_CLASS(UCameraModifier, UObject, Engine, 0x0, Engine)

public:
    float Alpha = 0.0f;
    bool bDisabled = false;
};

// A camera animation: the box its camera moves through, relative to the camera, at scale 1.
class UCameraAnim : public UObject
{
    NATIVE_CLASS(UCameraAnim, UObject, Engine, 0x0, Engine)

public:
    FVector BoundsMin{-32, -32, -32};
    FVector BoundsMax{32, 32, 32};
};

class ACamera : public AActor
{
    NATIVE_CLASS(ACamera, AActor, Engine, 0x0, Engine)
};

class AGamePlayerController : public APlayerController
{
    NATIVE_CLASS(AGamePlayerController, APlayerController, Engine, CLASS_Abstract, Game)
};

class AUDKPlayerController : public AGamePlayerController
{
    NATIVE_CLASS(AUDKPlayerController, AGamePlayerController, UDKBase, CLASS_Abstract, Game)

public:
    // The hook through which a controller adjusts the view's post-process settings each frame.
    virtual void ModifyPostProcessSettings(FPostProcessSettings& /*Settings*/) {}
};

// The console cheats of a player controller.
class UCheatManager : public UObject
{
    NATIVE_CLASS(UCheatManager, UObject, Engine, 0x0, Engine)
};

class UGameCheatManager : public UCheatManager
{
    NATIVE_CLASS(UGameCheatManager, UCheatManager, Engine, CLASS_Config, Game)
};

class AUDKGame : public AGameInfo
{
    NATIVE_CLASS(AUDKGame, AGameInfo, UDKBase, CLASS_Config, Game)
};

class UPlayerInput : public UObject
{
    NATIVE_CLASS(UPlayerInput, UObject, Engine, 0x0, Game)
};

class UUDKPlayerInput : public UPlayerInput
{
    NATIVE_CLASS(UUDKPlayerInput, UPlayerInput, UDKBase, 0x0, Game)
};

class AVehicle : public APawn
{
    NATIVE_CLASS(AVehicle, APawn, Engine, CLASS_Abstract, Engine)

public:
    APawn* Driver = nullptr;
    bool bDriving = false;

    // A turret is a vehicle that a pawn mans; AI aims at its driver unless the turret itself is the target.
    virtual bool IsTurret() const { return false; }
    virtual bool IsTurretTarget() const { return true; }
    // The pawn that AI should see or aim at for this vehicle: the driver of a turret that is not a target
    // itself, else the vehicle.
    APawn* GetTargetPawn() { return IsTurret() && !IsTurretTarget() ? Driver : this; }
};

class AUDKVehicle : public AVehicle
{
    NATIVE_CLASS(AUDKVehicle, AVehicle, UDKBase, CLASS_Abstract, Game)
};

class AInventory : public AActor
{
    NATIVE_CLASS(AInventory, AActor, Engine, CLASS_Abstract, Engine)
};

class AWeapon : public AInventory
{
    NATIVE_CLASS(AWeapon, AInventory, Engine, CLASS_Abstract, Engine)
};

class AUDKWeapon : public AWeapon
{
    NATIVE_CLASS(AUDKWeapon, AWeapon, UDKBase, CLASS_Abstract, Weapon)
};

class AReplicationInfo : public AInfo
{
    NATIVE_CLASS(AReplicationInfo, AInfo, Engine, CLASS_Abstract, Engine)
};

class AGameReplicationInfo : public AReplicationInfo
{
    NATIVE_CLASS(AGameReplicationInfo, AReplicationInfo, Engine, 0x0, Game)

public:
    UClass* GameClass = nullptr;
    // Whether two actors are on one team; without teams nobody is.
    virtual bool OnSameTeam(AActor* /*A*/, AActor* /*B*/) { return false; }
};

class ATeamInfo;

class APlayerReplicationInfo : public AReplicationInfo
{
    NATIVE_CLASS(APlayerReplicationInfo, AReplicationInfo, Engine, 0x0, Engine)

public:
    ATeamInfo* Team = nullptr;
    bool bIsSpectator = false;
};

class ATeamInfo : public AReplicationInfo
{
    NATIVE_CLASS(ATeamInfo, AReplicationInfo, Engine, 0x0, Engine)

public:
    int32 TeamIndex = 0;
};

// One path size a scout builds paths for.
struct FPathSizeInfo
{
    FName Desc;
    float Radius = 0.0f;
    float Height = 0.0f;
    float CrouchHeight = 0.0f;
    uint8 PathColor = 0;
};

// A reach between two navigation points, sized by the largest cylinder that fits through it.
class UReachSpec : public UObject
{
    NATIVE_CLASS(UReachSpec, UObject, Engine, 0x0, Engine)

public:
    int32 CollisionRadius = 0;
    int32 CollisionHeight = 0;
    uint8 PathColorIndex = 0;
};

class AScout : public APawn
{
    NATIVE_CLASS(AScout, APawn, Engine, 0x0, Engine)

public:
    std::vector<FPathSizeInfo> PathSizes;
    float MaxJumpHeightScout = 0.0f;
    // The path colour of a reach; the game's scout decides it.
    virtual uint8 FindPathColor(const UReachSpec& /*Spec*/) const { return 0; }
    // Copies the sizes and movement abilities of the pawn class paths are built for.
    virtual void SetPrototype() {}
};

class AUDKScout : public AScout
{
    NATIVE_CLASS(AUDKScout, AScout, UDKBase, 0x0, Game)

public:
    UClass* PrototypePawnClass = nullptr;
    float MaxDoubleJumpHeight = 0.0f; // the scout's additional jump height
};

class AUDKPickupFactory : public APickupFactory
{
    NATIVE_CLASS(AUDKPickupFactory, APickupFactory, UDKBase, CLASS_Abstract, Engine)
};

class AKeypoint : public AActor
{
    NATIVE_CLASS(AKeypoint, AActor, Engine, CLASS_Abstract, Engine)
};

// The level's settings object, found through the world info.
class UMapInfo : public UObject
{
    NATIVE_CLASS(UMapInfo, UObject, Engine, 0x0, Engine)
};

class UUDKMapInfo : public UMapInfo
{
    NATIVE_CLASS(UUDKMapInfo, UMapInfo, UDKBase, 0x0, MapInfo)
};

// A moving platform or door: an actor that moves along a path and carries what stands on it.
class AInterpActor : public AActor
{
    NATIVE_CLASS(AInterpActor, AActor, Engine, 0x0, Engine)

public:
    AInterpActor()
    {
        Physics = PHYS_Interpolating;
        bCollideActors = true;
        bBlockActors = true;
    }
    void Tick(float DeltaSeconds) override;
};

// A plain point placed in a level; spawners count how many of them refer to it.
class ATargetPoint : public AKeypoint
{
    NATIVE_CLASS(ATargetPoint, AKeypoint, Engine, 0x0, Engine)

public:
    int32 SpawnRefCount = 0;
};
