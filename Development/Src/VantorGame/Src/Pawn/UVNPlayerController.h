// The game's player controllers. AUVNPlayerControllerBase layers three sets of post-process settings onto the
// view: a blend weighted by a camera modifier, overrides, and additions. AUVNPlayerController offers script the
// frame rate, a free-space test for camera animations, the special-action start check and the application of
// named system-settings buckets with individual overrides.
#pragma once

#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/Script/Events.h"
#include "Platform/World/GameFramework.h"

// An engine value the base controller owns: two texts and a flags word whose first bit starts set.
struct FControllerViewState
{
    FString First;
    FString Second;
    uint32 Flags = 1;
};

class AUVNPlayerControllerBase : public AUDKPlayerController
{
    NATIVE_CLASS(AUVNPlayerControllerBase, AUDKPlayerController, VantorGame, CLASS_Config, Game)

public:
    UCameraModifier* PostProcessBlendModifier = nullptr;
    FPostProcessSettings BlendPostProcess;
    bool bUseOverridePostProcess = false;
    FPostProcessOverride OverridePostProcess;
    FPostProcessSettings AdditivePostProcess;
    // Declared so that destruction frees the view state before the texts.
    FString OwnedTexts[2];
    FControllerViewState ViewState;

    void ModifyPostProcessSettings(FPostProcessSettings& Settings) override;
};

// One entry of ApplySystemSettings.
struct FSystemSettingEntry
{
    FString SettingName;
    bool bBoolValue = false;
    int32 IntValue = 0;
    float FloatValue = 0.0f;
};

class AUVNPlayerController : public AUVNPlayerControllerBase
{
    NATIVE_CLASS(AUVNPlayerController, AUVNPlayerControllerBase, VantorGame, CLASS_Config, Game)

public:
    // Set by script: an object whose class declares the event CanDoSpecialAction.
    UObject* SpecialActionHandler = nullptr;
    FString ReservedTexts[21];

    virtual void ApplySystemSettings(const TArray<FSystemSettingEntry>& Entries, const FString& BucketName);
    virtual float GetFPS();
    bool CameraAnimHasEnoughSpace(UCameraAnim* Anim, float Scale);
    bool CanDoSpecialAction(uint8 ActionIndex, bool bFlag);

    // A clamped platform put the controller's pawn back on it.
    SCRIPT_EVENT(ClientSetLocationAndBase, void(FVector NewLocation, AActor* NewBase))
    // An AI factory found the controller's pawn far from its new spawn point.
    SCRIPT_EVENT(FindAvailableTeleportSpot, bool(APawn* TeleportPawn, ANavigationPoint* Point, bool bFlag))
    // A spawned pawn's debug text, shown above it.
    SCRIPT_EVENT(AddDebugText, void(const FString& Text, AActor* SrcActor, float Duration, FVector Offset))
    // The factory's question at its first activation.
    SCRIPT_EVENT(GetCurrentDifficultyLevel, uint8(uint8 Unused))
};

class UUVNPlayerInput : public UUDKPlayerInput
{
    NATIVE_CLASS(UUVNPlayerInput, UUDKPlayerInput, VantorGame, CLASS_Config | CLASS_Transient, Game,
                 AUVNPlayerController)
};
