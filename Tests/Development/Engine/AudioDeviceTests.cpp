// The player's volume settings applied when the audio device starts.
#include "Development/Src/Engine/Src/AudioDevice.h"

#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

class AudioDeviceTest : public testing::Test
{
protected:
    // A device whose content has the sound classes named, started with the given system settings.
    UAudioDevice* StartDevice(const std::string& Settings, const std::string& Classes = "EffectVolume,AmbientVolume,"
                                                                                        "BGMVolume,UIVolume")
    {
        std::string Engine = "[Engine.AudioDevice]\n";
        for (std::size_t Start = 0; Start < Classes.size();)
        {
            const std::size_t Comma = std::min(Classes.find(',', Start), Classes.size());
            Engine += "SoundClassNames=" + Classes.substr(Start, Comma - Start) + "\n";
            Start = Comma + 1;
        }
        Config.Write("VantorEngine.ini", Engine);
        Config.Write("VantorSystemSettings.ini", "[VantorGame.UVNOptionManager]\n" + Settings);
        UAudioDevice* Device = ConstructObject<UAudioDevice>();
        Device->Init();
        return Device;
    }

    static float VolumeOf(const UAudioDevice* Device, const char16_t* Name)
    {
        const USoundClass* SoundClass = Device->FindSoundClass(FName(Name));
        return SoundClass ? SoundClass->Volume : -1.0f;
    }

    FTemporaryConfig Config;
    FRecordingLog Log;
};

TEST_F(AudioDeviceTest, EveryVolumeIsAppliedAndLoggedMasterFirst)
{
    const UAudioDevice* Device =
        StartDevice("MasterVolume=0.5\nEffectVolume=0.25\nAmbientVolume=0\nBGMVolume=1.5\nUIVolume=0.75\n");
    EXPECT_FLOAT_EQ(Device->TransientMasterVolume, 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(Device, u"EffectVolume"), 0.25f);
    EXPECT_FLOAT_EQ(VolumeOf(Device, u"AmbientVolume"), 0.0f);
    EXPECT_FLOAT_EQ(VolumeOf(Device, u"BGMVolume"), 1.5f);
    EXPECT_FLOAT_EQ(VolumeOf(Device, u"UIVolume"), 0.75f);
    EXPECT_TRUE(Log.Contains(NAME_Init, "Audio Option Loaded, Master=0.500000 / 0.250000 0.000000 1.500000 0.750000"));
}

TEST_F(AudioDeviceTest, OnlyTheMasterVolumeSetsTheClassesToFull)
{
    UAudioDevice* Device = ConstructObject<UAudioDevice>();
    Config.Write("VantorEngine.ini", "[Engine.AudioDevice]\nSoundClassNames=UIVolume\n");
    Config.Write("VantorSystemSettings.ini", "[VantorGame.UVNOptionManager]\nMasterVolume=0.8\n");
    Device->Init();
    Device->SetClassVolume(FName(u"UIVolume"), 0.1f);
    Device->LoadAudioOptions();
    EXPECT_FLOAT_EQ(VolumeOf(Device, u"UIVolume"), 1.0f);
    EXPECT_FLOAT_EQ(Device->TransientMasterVolume, 0.8f);
}

TEST_F(AudioDeviceTest, WithoutTheMasterVolumeNothingIsApplied)
{
    const UAudioDevice* Device = StartDevice("EffectVolume=0.2\n");
    EXPECT_FLOAT_EQ(VolumeOf(Device, u"EffectVolume"), 1.0f);
    EXPECT_EQ(Device->NumSoundModeUpdates, 0);
    EXPECT_FALSE(Log.Contains("Audio Option Loaded"));
}

TEST_F(AudioDeviceTest, AMissingSoundClassIsSkippedQuietly)
{
    const UAudioDevice* Device = StartDevice("MasterVolume=1\nEffectVolume=0.3\nBGMVolume=0.4\n", "BGMVolume");
    EXPECT_FLOAT_EQ(VolumeOf(Device, u"BGMVolume"), 0.4f);
    EXPECT_EQ(VolumeOf(Device, u"EffectVolume"), -1.0f);
    EXPECT_EQ(Device->NumSoundModeUpdates, 1);
    EXPECT_TRUE(Log.Contains("Audio Option Loaded, Master=1.000000 / 0.300000 1.000000 0.400000 1.000000"));
}

TEST_F(AudioDeviceTest, TheConsoleSetsAClassVolume)
{
    UAudioDevice* Device = StartDevice("");
    EXPECT_TRUE(Device->Exec(u"ModifySoundClass BGMVolume Vol=0.6"));
    EXPECT_FLOAT_EQ(VolumeOf(Device, u"BGMVolume"), 0.6f);
    EXPECT_FALSE(Device->Exec(u"SOCKETS"));
}
