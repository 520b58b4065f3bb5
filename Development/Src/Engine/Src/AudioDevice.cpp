/*
 * Makes one sound class object per configured name and changes their volumes, from the player's
 * saved settings at start-up or from a console command. Both routes end in SetClassVolume, which
 * looks the class up in SoundClasses, so Init has to fill that map before it loads the options.
 * The master volume belongs to no class and goes straight to TransientMasterVolume.
 */
#include "AudioDevice.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/ConfigProperties.h"

CONFIG_PROPERTIES(UAudioDevice, CONFIG(SoundClassNames))

namespace
{
// The player's volume settings: the section of the game's option manager in the system settings.
constexpr const TCHAR* AudioOptionsSection = u"VantorGame.UVNOptionManager";
constexpr const TCHAR* SystemSettingsConfig = u"SystemSettings";
constexpr float FullVolume = 1.0f;
} // namespace

bool UAudioDevice::Init()
{
    // Fills SoundClassNames, the configured property named above, so it has to run before the
    // loop.
    LoadConfig();
    for (const FString& ClassText : SoundClassNames)
    {
        const FName ClassName(ClassText);
        // A name listed twice still makes only one object.
        if (!SoundClasses.contains(ClassName))
        {
            SoundClasses[ClassName] = ConstructObject<USoundClass>(this, ClassName);
        }
    }
    LoadAudioOptions();
    VLog(NAME_Init, "Audio device initialized (%d sound classes)", static_cast<int32>(SoundClasses.size()));
    return true;
}

void UAudioDevice::LoadAudioOptions()
{
    float MasterVolume = FullVolume;
    float EffectVolume = FullVolume;
    float AmbientVolume = FullVolume;
    float BGMVolume = FullVolume;
    float UIVolume = FullVolume;
    FConfigCache& Config = FConfigCache::Get();
    // The master volume decides for the whole group: when it cannot be read, no volume is touched,
    // even if the other four keys are there. The results of those four reads are not checked.
    if (!Config.GetFloat(AudioOptionsSection, u"MasterVolume", MasterVolume, SystemSettingsConfig))
    {
        return;
    }
    Config.GetFloat(AudioOptionsSection, u"EffectVolume", EffectVolume, SystemSettingsConfig);
    Config.GetFloat(AudioOptionsSection, u"AmbientVolume", AmbientVolume, SystemSettingsConfig);
    Config.GetFloat(AudioOptionsSection, u"BGMVolume", BGMVolume, SystemSettingsConfig);
    Config.GetFloat(AudioOptionsSection, u"UIVolume", UIVolume, SystemSettingsConfig);
    VLog(NAME_Init, "Audio Option Loaded, Master=%f / %f %f %f %f", MasterVolume, EffectVolume, AmbientVolume,
         BGMVolume, UIVolume);
    TransientMasterVolume = MasterVolume;
    SetClassVolume(FName(u"EffectVolume"), EffectVolume);
    SetClassVolume(FName(u"AmbientVolume"), AmbientVolume);
    SetClassVolume(FName(u"BGMVolume"), BGMVolume);
    SetClassVolume(FName(u"UIVolume"), UIVolume);
}

USoundClass* UAudioDevice::FindSoundClass(FName ClassName) const
{
    const auto Found = SoundClasses.find(ClassName);
    return Found == SoundClasses.end() ? nullptr : Found->second;
}

void UAudioDevice::SetClassVolume(FName ClassName, float Volume)
{
    USoundClass* SoundClass = FindSoundClass(ClassName);
    if (!SoundClass)
    {
        return;
    }
    SoundClass->Volume = Volume;
    // Rebuilding the class properties and re-applying the sound mode: nothing plays in the stand-in.
    ++NumSoundModeUpdates;
}

bool UAudioDevice::Exec(std::u16string_view Command)
{
    std::u16string_view Stream = Command;
    if (!ParseCommand(Stream, u"ModifySoundClass"))
    {
        return false;
    }
    const FString ClassName = ParseToken(Stream);
    FString VolumeText;
    if (!ClassName.IsEmpty() && Parse(Stream, u"Vol=", VolumeText))
    {
        SetClassVolume(FName(ClassName), appAtof(VolumeText.View()));
    }
    // True means the command was recognised, not that a volume changed: a missing name, a missing
    // "Vol=" or an unknown class also ends here, and UGameEngine::Exec then passes the command no
    // further.
    return true;
}
