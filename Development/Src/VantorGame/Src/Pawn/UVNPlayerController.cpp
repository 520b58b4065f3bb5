/*
 * Builds the final post-process values for a view and gives script four natives: frame rate,
 * camera space test, special-action gate and system settings. The layering is driven by tables of
 * member pointers that pair a setting with its override flag. Its passes run in a fixed order,
 * blend, override, add, and each works on what the one before left in Settings. The natives take
 * no part in the layering; they read the world, the player camera or the handler object, and fall
 * back to a plain zero or false when what they need is absent.
 */
#include "UVNPlayerController.h"

#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/SystemSettings.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

NATIVES(AUVNPlayerController, NATIVE(GetFPS), NATIVE(CameraAnimHasEnoughSpace, 1.0f), NATIVE(CanDoSpecialAction),
        NATIVE(ApplySystemSettings))

namespace
{
// The parameters the layers act on, with their override flags.
struct FScalarParameter
{
    float FPostProcessSettings::*Value;
    bool FPostProcessOverride::*Override;
};
struct FColorParameter
{
    FVector FPostProcessSettings::*Value;
    bool FPostProcessOverride::*Override;
};
struct FSwitchParameter
{
    bool FPostProcessSettings::*Value;
    bool FPostProcessOverride::*Override;
};

// A row here puts its parameter through all three passes: blended, overridden when its flag is
// set, and added. The value and the flag in a row must belong together, since nothing else ties
// them.
constexpr FScalarParameter ScalarParameters[] = {
    {&FPostProcessSettings::Bloom_Scale, &FPostProcessOverride::bOverride_Bloom_Scale},
    {&FPostProcessSettings::DOF_FalloffExponent, &FPostProcessOverride::bOverride_DOF_FalloffExponent},
    {&FPostProcessSettings::DOF_BlurKernelSize, &FPostProcessOverride::bOverride_DOF_BlurKernelSize},
    {&FPostProcessSettings::DOF_MaxNearBlurAmount, &FPostProcessOverride::bOverride_DOF_MaxNearBlurAmount},
    {&FPostProcessSettings::DOF_MaxFarBlurAmount, &FPostProcessOverride::bOverride_DOF_MaxFarBlurAmount},
    {&FPostProcessSettings::DOF_FocusInnerRadius, &FPostProcessOverride::bOverride_DOF_FocusInnerRadius},
    {&FPostProcessSettings::DOF_FocusDistance, &FPostProcessOverride::bOverride_DOF_FocusDistance},
    {&FPostProcessSettings::MotionBlur_MaxVelocity, &FPostProcessOverride::bOverride_MotionBlur_MaxVelocity},
    {&FPostProcessSettings::MotionBlur_Amount, &FPostProcessOverride::bOverride_MotionBlur_Amount},
    {&FPostProcessSettings::MotionBlur_CameraRotationThreshold,
     &FPostProcessOverride::bOverride_MotionBlur_CameraRotationThreshold},
    {&FPostProcessSettings::MotionBlur_CameraTranslationThreshold,
     &FPostProcessOverride::bOverride_MotionBlur_CameraTranslationThreshold},
    {&FPostProcessSettings::Scene_Desaturation, &FPostProcessOverride::bOverride_Scene_Desaturation},
    {&FPostProcessSettings::Scene_TonemapperScale, &FPostProcessOverride::bOverride_Scene_TonemapperScale},
    {&FPostProcessSettings::Scene_ImageGrainScale, &FPostProcessOverride::bOverride_Scene_ImageGrainScale},
};
constexpr FColorParameter ColorParameters[] = {
    {&FPostProcessSettings::Scene_HighLights, &FPostProcessOverride::bOverride_Scene_HighLights},
    {&FPostProcessSettings::Scene_MidTones, &FPostProcessOverride::bOverride_Scene_MidTones},
    {&FPostProcessSettings::Scene_Shadows, &FPostProcessOverride::bOverride_Scene_Shadows},
};
// Switches go through the override pass only, because a bool cannot be weighted or summed.
constexpr FSwitchParameter SwitchParameters[] = {
    {&FPostProcessSettings::bEnableBloom, &FPostProcessOverride::bOverride_EnableBloom},
    {&FPostProcessSettings::bEnableDOF, &FPostProcessOverride::bOverride_EnableDOF},
    {&FPostProcessSettings::bEnableMotionBlur, &FPostProcessOverride::bOverride_EnableMotionBlur},
    {&FPostProcessSettings::bEnableSceneEffect, &FPostProcessOverride::bOverride_EnableSceneEffect},
};

// The free box a camera animation needs is this share of its bounds.
constexpr float CameraSpaceShare = 0.75f;
} // namespace

void AUVNPlayerControllerBase::ModifyPostProcessSettings(FPostProcessSettings& Settings)
{
    AUDKPlayerController::ModifyPostProcessSettings(Settings);
    // The camera class's default object supplies the neutral values the blend is measured against.
    const ACameraActor* CameraDefaults = Cast<ACameraActor>(ACameraActor::StaticClass()->GetDefaultObject());
    if (PostProcessBlendModifier && !PostProcessBlendModifier->bDisabled && CameraDefaults)
    {
        const float Alpha = PostProcessBlendModifier->Alpha;
        const FPostProcessSettings& Defaults = CameraDefaults->CamOverridePostProcess.Settings;
        for (const FScalarParameter& Parameter : ScalarParameters)
        {
            // Adds the weighted distance from the default instead of interpolating towards the
            // blend value, so a parameter left at its default changes nothing. With default 1,
            // blend 3 and Alpha 0.5, a setting of 2 becomes 2 + (3 - 1) * 0.5 = 3.
            Settings.*Parameter.Value += (BlendPostProcess.*Parameter.Value - Defaults.*Parameter.Value) * Alpha;
        }
        for (const FColorParameter& Parameter : ColorParameters)
        {
            Settings.*Parameter.Value += (BlendPostProcess.*Parameter.Value - Defaults.*Parameter.Value) * Alpha;
        }
    }
    // Runs after the blend, so a flagged parameter loses whatever the blend gave it, while an
    // unflagged one keeps it.
    if (bUseOverridePostProcess)
    {
        const FPostProcessSettings& Override = OverridePostProcess.Settings;
        for (const FSwitchParameter& Parameter : SwitchParameters)
        {
            if (OverridePostProcess.*Parameter.Override)
            {
                Settings.*Parameter.Value = Override.*Parameter.Value;
            }
        }
        for (const FScalarParameter& Parameter : ScalarParameters)
        {
            if (OverridePostProcess.*Parameter.Override)
            {
                Settings.*Parameter.Value = Override.*Parameter.Value;
            }
        }
        for (const FColorParameter& Parameter : ColorParameters)
        {
            if (OverridePostProcess.*Parameter.Override)
            {
                Settings.*Parameter.Value = Override.*Parameter.Value;
            }
        }
    }
    // Additions come last and need no flag, so they shift overridden values too: an override of
    // 0.5 with an addition of 0.25 ends at 0.75. Zero leaves a parameter as it was.
    for (const FScalarParameter& Parameter : ScalarParameters)
    {
        Settings.*Parameter.Value += AdditivePostProcess.*Parameter.Value;
    }
    for (const FColorParameter& Parameter : ColorParameters)
    {
        Settings.*Parameter.Value += AdditivePostProcess.*Parameter.Value;
    }
}

float AUVNPlayerController::GetFPS()
{
    // The average is in milliseconds, so 20 gives 50 frames per second. No world, or an average of
    // zero, yields 0 instead of a division by zero.
    const float Average = World ? World->AverageFrameTimeMs : 0.0f;
    return Average > 0.0f ? 1000.0f / Average : 0.0f;
}

bool AUVNPlayerController::CameraAnimHasEnoughSpace(UCameraAnim* Anim, float Scale)
{
    // A missing animation, camera or world is answered as "not enough space".
    if (!Anim || !PlayerCamera || !World)
    {
        return false;
    }
    // A NaN or infinite scale would spread into the centre and extents, so it is refused before
    // any box is built.
    if (!std::isfinite(Scale))
    {
        return false;
    }
    // The animation's box turned and placed at the camera, as an axis-aligned box.
    const FMatrix CameraToWorld =
        FMatrix::FromRotationTranslation(PlayerCamera->Rotation.Quaternion(), PlayerCamera->Location);
    // The centre keeps the sign of Scale while the half size takes its magnitude, so a negative
    // scale mirrors the box through the camera without negative extents. Bounds of 0 to 100 on X
    // at Scale -1 give centre -50 and half size 50.
    const FVector LocalCenter = (Anim->BoundsMin + Anim->BoundsMax) * (0.5f * Scale);
    const FVector LocalHalf = (Anim->BoundsMax - Anim->BoundsMin) * (0.5f * std::fabs(Scale));
    const FVector Center = CameraToWorld.TransformPosition(LocalCenter);
    FVector Half;
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        const FVector Row = CameraToWorld.GetAxis(Axis);
        const float Extent = Axis == 0 ? LocalHalf.X : (Axis == 1 ? LocalHalf.Y : LocalHalf.Z);
        // Summing the absolute axis components, each weighted by the box's extent along that axis,
        // gives the smallest axis-aligned box around the turned one. A half size of (10, 40, 5) at
        // a yaw of 90 degrees becomes (40, 10, 5).
        Half += FVector(std::fabs(Row.X), std::fabs(Row.Y), std::fabs(Row.Z)) * Extent;
    }
    // Only the size is reduced, not the centre, so geometry that just touches the outer part of
    // the box is tolerated: a half extent of 40 is tested as 30.
    return !World->EncroachingWorldGeometry(Center, Half * CameraSpaceShare);
}

bool AUVNPlayerController::CanDoSpecialAction(uint8 ActionIndex, bool bFlag)
{
    // Index 0 is allowed even when no handler is set, so this test must stay ahead of the handler
    // check.
    if (ActionIndex == 0)
    {
        return true;
    }
    if (!SpecialActionHandler)
    {
        return false;
    }
    // The handler is whatever script object script stored; its class declares the event.
    static const FName EventName("CanDoSpecialAction", FNAME_Add);
    return TScriptEvent<bool(uint8, bool)>::Raise(SpecialActionHandler, EventName, ActionIndex, bFlag);
}

void AUVNPlayerController::ApplySystemSettings(const TArray<FSystemSettingEntry>& Entries, const FString& BucketName)
{
    // Kept as a separate copy because Apply needs the earlier values next to the new ones.
    const FSystemSettings Previous = FSystemSettings::Get();
    FSystemSettings Settings = Previous;
    // An unknown bucket is only logged; the individual entries below are still applied, saved and
    // put into effect.
    if (!Settings.LoadBucket(BucketName))
    {
        VLog(NAME_Log, "Could not find bucket named '%s'", BucketName);
    }
    for (const FSystemSettingEntry& Entry : Entries)
    {
        FSystemSettings::FSetting* Setting = Settings.Find(Entry.SettingName.View());
        if (!Setting)
        {
            VLog(NAME_Log, "Could not find setting named '%s'", Entry.SettingName);
            continue;
        }
        // The setting's own kind picks which field of the entry is read, and the other fields are
        // ignored. An entry that fills only IntValue for a Float setting therefore stores 0.
        switch (Setting->Kind)
        {
        case FSystemSettings::EKind::Int:
            Setting->IntValue = Entry.IntValue;
            VLog(NAME_Log, "Int %s set to %u", Entry.SettingName, static_cast<uint32>(Entry.IntValue));
            break;
        case FSystemSettings::EKind::Float:
            Setting->FloatValue = Entry.FloatValue;
            VLog(NAME_Log, "Float %s set to %g", Entry.SettingName, Entry.FloatValue);
            break;
        case FSystemSettings::EKind::Bool:
            Setting->bBoolValue = Entry.bBoolValue;
            VLog(NAME_Log, "Bool %s set to %u", Entry.SettingName, Entry.bBoolValue ? 1u : 0u);
            break;
        }
    }
    Settings.SaveToConfig();
    Settings.Apply(Previous);
}
