// What the engine asks of its main window (size, full screen, title) and which display modes it offers.
#include "Platform/Core/EngineWindow.h"

#include "Platform/World/SystemSettings.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Sets the system settings' Fullscreen for the time of a test.
class FFullscreenSetting
{
public:
    // Find's result is dereferenced unchecked, so a setting named Fullscreen must exist.
    explicit FFullscreenSetting(bool bFullscreen)
        : Setting(*FSystemSettings::Get().Find(u"Fullscreen"))
        , bSaved(Setting.bBoolValue)
    {
        Setting.bBoolValue = bFullscreen;
    }
    // Puts the old value back even when a test returns early, since the settings are shared by the
    // whole program.
    ~FFullscreenSetting() { Setting.bBoolValue = bSaved; }
    // A copy would write the saved value back a second time, at a moment of its own.
    FFullscreenSetting(const FFullscreenSetting&) = delete;
    FFullscreenSetting& operator=(const FFullscreenSetting&) = delete;

private:
    // Has to stay declared before bSaved: members are initialised in this order, and bSaved reads
    // its value through this reference.
    FSystemSettings::FSetting& Setting;
    bool bSaved;
};
} // namespace

TEST(EngineWindow, TheCommandLineSizesTheViewportAndWindowedOverridesTheFullscreenSetting)
{
    struct FCase
    {
        const char16_t* CommandLine;
        bool bFullscreenSetting;
        int Width;
        int Height;
        bool bFullscreen;
    };
    // 1024 x 768: the system settings' ResX and ResY.
    const FCase Cases[] = {
        {u"", false, 1024, 768, false},
        {u"-nomoviestartup -windowed -resx=1600 -resy=900 -seekfreeloading", false, 1600, 900, false},
        {u"ResX=800", false, 800, 768, false},
        {u"", true, 1024, 768, true},
        {u"-windowed", true, 1024, 768, false},
        {u"-windowedx", true, 1024, 768, true},
        {u"-ResX=0 -ResY=-4", false, 1024, 768, false},
        {u"-ResX=16385 -ResY=16384", false, 1024, 16384, false},
        {u"-ResX=wide", false, 1024, 768, false},
    };
    // Each dimension is judged on its own: with ResX=16385 and ResY=16384 the width falls back to
    // 1024 while the height is taken. Zero, negative numbers and text fall back as well.
    // -windowedx is a different word from -windowed, so it leaves full screen on.
    for (const FCase& Case : Cases)
    {
        // Made anew in each round, so every case starts from its own setting and the saved one
        // returns before the next.
        const FFullscreenSetting Fullscreen(Case.bFullscreenSetting);
        const FMainWindowSettings Settings = ReadMainWindowSettings(Case.CommandLine);
        const std::string Shown = FString(Case.CommandLine).ToUtf8();
        EXPECT_EQ(Settings.Width, Case.Width) << Shown;
        EXPECT_EQ(Settings.Height, Case.Height) << Shown;
        EXPECT_EQ(Settings.bFullscreen, Case.bFullscreen) << Shown;
    }
}

TEST(EngineWindow, TheTitleComesFromTheConfigurationWithTheGamesNameAsDefault)
{
    {
        // Nothing is written here, so no title is configured and the default shows. The block ends
        // this configuration before the next one is made.
        const FTemporaryConfig Unconfigured;
        EXPECT_EQ(ReadMainWindowSettings(u"").Title, u"Vantor");
    }
    const FTemporaryConfig Config;
    Config.Write("VantorEngine.ini", "[Engine.MainWindow]\nTitle=Vantor Test\n");
    EXPECT_EQ(ReadMainWindowSettings(u"").Title, u"Vantor Test");
}

TEST(EngineWindow, DisplayModesOutsideTheConfiguredBoundsAreLeftOut)
{
    FTemporaryConfig Config;
    Config.Write("VantorEngine.ini", "[Engine.MainWindow]\nMinAllowableResolutionX=800\nMinAllowableResolutionY=600\n"
                                     "MaxAllowableResolutionX=1920\nMaxAllowableResolutionY=0\n"
                                     "MinAllowableRefreshRate=-5\nMaxAllowableRefreshRate=75\n");
    // Read after the file is written; all the cases are judged against this one set of limits.
    const FDisplayModeLimits Limits = FDisplayModeLimits::FromConfig();
    struct FCase
    {
        FGameWindow::FDisplayMode Mode;
        bool bAllowed;
    };
    // The bounds themselves are allowed: 800 x 600 and a rate of 75 pass, while 799, 599, 1921 and
    // 76 fail.
    const FCase Cases[] = {
        {{800, 600, 60}, true},   {{799, 600, 60}, false},   {{800, 599, 60}, false},
        {{1920, 1080, 75}, true}, {{1921, 1080, 60}, false}, {{1920, 4320, 60}, true}, // no upper bound on height
        {{1024, 768, 76}, false}, {{1024, 768, 0}, true}, // a negative lower bound counts as none
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Limits.Allows(Case.Mode), Case.bAllowed)
            << Case.Mode.Width << " x " << Case.Mode.Height << " at " << Case.Mode.RefreshRate;
    }
}
