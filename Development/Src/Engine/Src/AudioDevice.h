// UAudioDevice: the engine's audio device. The stand-in plays nothing; it keeps the volumes the game sets (the
// transient master volume and each sound class's volume) where callers and tests read them. The game adds
// LoadAudioOptions, which applies the player's volume settings when the device starts.
#pragma once

#include "Platform/Core/Exec.h"
#include "Platform/Core/Object/Object.h"

#include <unordered_map>

// A sound class of the game's content: the properties shared by the sounds that belong to it.
class USoundClass : public UObject
{
    NATIVE_CLASS(USoundClass, UObject, Engine, 0x0, Engine)

public:
    float Volume = 1.0f;
    float Pitch = 1.0f;
};

class UAudioDevice : public UObject, public FExec
{
    NATIVE_CLASS(UAudioDevice, UObject, Engine, CLASS_Config, Engine)

public:
    // Sets up the sound classes named by the configuration, then applies the player's volume settings.
    bool Init();
    // Reads the volumes from the system settings and applies them (see AudioDevice.cpp).
    void LoadAudioOptions();

    // The console's "ModifySoundClass <Name> Vol=<Volume>".
    bool Exec(std::u16string_view Command) override;
    // Finds the class by name; if found, sets its volume, rebuilds the class properties and re-applies the
    // sound mode. Does nothing for an unknown class.
    void SetClassVolume(FName ClassName, float Volume);

    USoundClass* FindSoundClass(FName ClassName) const;

    // A factor on the final volume of every sound; the engine puts it back to 1 when it loads a map.
    float TransientMasterVolume = 1.0f;
    // Times the class properties were rebuilt and the sound mode re-applied.
    int32 NumSoundModeUpdates = 0;
    TArray<FString> SoundClassNames;

private:
    std::unordered_map<FName, USoundClass*> SoundClasses;
};
