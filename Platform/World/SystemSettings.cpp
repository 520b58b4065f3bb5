/*
 * Keeps a table of named settings, each an int, a float or a bool, and moves them between this
 * object, the Engine config and the one shared instance. LoadBucket fills the object it is called
 * on from any section, while SaveToConfig writes to the fixed SystemSettings section. Apply
 * records which settings differ from an earlier state and then copies the object into the shared
 * instance.
 */
#include "SystemSettings.h"

#include "Platform/Core/Config.h"

#include <cwctype>

namespace
{
const FString SettingsSection(u"SystemSettings");
const FString EngineConfig(u"Engine");

bool SameName(const char* Ascii, std::u16string_view Other)
{
    const std::string_view Name(Ascii);
    if (Name.size() != Other.size())
    {
        return false;
    }
    for (std::size_t Idx = 0; Idx < Name.size(); ++Idx)
    {
        if (std::towlower(static_cast<wint_t>(Name[Idx])) != std::towlower(static_cast<wint_t>(Other[Idx])))
        {
            return false;
        }
    }
    return true;
}
} // namespace

// Each entry fills only the value field of its kind and leaves the others at their defaults, so
// the Kind must match the field that holds the number.
FSystemSettings::FSystemSettings()
    : Settings{{"ResX", EKind::Int, 1024},
               {"ResY", EKind::Int, 768},
               {"MaxAnisotropy", EKind::Int, 4},
               {"DetailMode", EKind::Int, 2},
               {"MaxShadowResolution", EKind::Int, 1024},
               {"ScreenPercentage", EKind::Float, 0, 100.0f},
               {"ShadowFilterRadius", EKind::Float, 0, 2.0f},
               {"Fullscreen", EKind::Bool, 0, 0.0f, false},
               {"UseVsync", EKind::Bool, 0, 0.0f, false},
               {"DynamicShadows", EKind::Bool, 0, 0.0f, true},
               {"MotionBlur", EKind::Bool, 0, 0.0f, true},
               {"Bloom", EKind::Bool, 0, 0.0f, true}}
{
}

FSystemSettings& FSystemSettings::Get()
{
    static FSystemSettings Engine;
    return Engine;
}

// Ignores case. The pointer leads into the table itself, so writing through it changes the
// setting; an unknown name gives null.
FSystemSettings::FSetting* FSystemSettings::Find(std::u16string_view SettingName)
{
    for (FSetting& Setting : Settings)
    {
        if (SameName(Setting.Name, SettingName))
        {
            return &Setting;
        }
    }
    return nullptr;
}

bool FSystemSettings::LoadBucket(const FString& BucketName)
{
    FConfigCache& Config = FConfigCache::Get();
    // A missing section is reported before anything is written, so the settings stay as they were.
    if (!Config.HasSection(BucketName, EngineConfig))
    {
        return false;
    }
    for (FSetting& Setting : Settings)
    {
        const FString Key = FString::FromUtf8(Setting.Name);
        switch (Setting.Kind)
        {
        case EKind::Int:
            Config.GetInt(BucketName, Key, Setting.IntValue, EngineConfig);
            break;
        case EKind::Float:
            Config.GetFloat(BucketName, Key, Setting.FloatValue, EngineConfig);
            break;
        case EKind::Bool:
            Config.GetBool(BucketName, Key, Setting.bBoolValue, EngineConfig);
            break;
        }
    }
    return true;
}

void FSystemSettings::SaveToConfig() const
{
    FConfigCache& Config = FConfigCache::Get();
    for (const FSetting& Setting : Settings)
    {
        std::string Value;
        switch (Setting.Kind)
        {
        case EKind::Int:
            Value = std::to_string(Setting.IntValue);
            break;
        case EKind::Float:
            // std::to_string writes six decimals, so 100.0f is stored as 100.000000.
            Value = std::to_string(Setting.FloatValue);
            break;
        case EKind::Bool:
            Value = Setting.bBoolValue ? "True" : "False";
            break;
        }
        Config.SetString(SettingsSection, FString::FromUtf8(Setting.Name), FString::FromUtf8(Value), EngineConfig);
    }
}

void FSystemSettings::Apply(const FSystemSettings& Previous)
{
    LastApplied.clear();
    for (std::size_t Idx = 0; Idx < Settings.size() && Idx < Previous.Settings.size(); ++Idx)
    {
        const FSetting& Now = Settings[Idx];
        const FSetting& Before = Previous.Settings[Idx];
        // All three fields are compared without looking at Kind. LoadBucket writes only the field
        // of the setting's kind, so the other two stay equal and do not report a change.
        if (Now.IntValue != Before.IntValue || Now.FloatValue != Before.FloatValue ||
            Now.bBoolValue != Before.bBoolValue)
        {
            LastApplied.emplace_back(Now.Name);
        }
    }
    // The copy comes last: Previous may be the shared instance itself, and copying earlier would
    // make every comparison come out equal.
    Get() = *this;
}
