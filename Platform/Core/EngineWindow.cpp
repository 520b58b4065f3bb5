/*
 * Works out the main window's settings from the command line, the system settings and the
 * configuration, and filters the system's display modes by configured limits. It opens no window
 * itself; callers receive plain values. The limits are read again on each request for the mode
 * list.
 */
#include "EngineWindow.h"

#include "CommandLine.h"
#include "Config.h"

#include "Platform/World/SystemSettings.h"

#include <algorithm>

namespace
{
const FString WindowSection(u"Engine.MainWindow");
const FString EngineConfig(u"Engine");
constexpr char16_t DefaultTitle[] = u"Vantor";

bool IsUsableSize(int32 Size)
{
    return Size > 0 && Size <= MaxViewportSize;
}

// One side of the viewport: the command line's value when it gives a usable one, else the system setting's.
int ViewportSide(std::u16string_view CommandLine, std::u16string_view Key, std::u16string_view SettingName)
{
    int32 Requested = 0;
    if (Parse(CommandLine, Key, Requested) && IsUsableSize(Requested))
    {
        return Requested;
    }
    // Reached when the command line gives no usable side, as with ResX=0 or ResX=20000. A missing
    // setting counts as 0 and is raised to 1, so the result lies between 1 and MaxViewportSize.
    const FSystemSettings::FSetting* Setting = FSystemSettings::Get().Find(SettingName);
    return std::clamp(Setting ? Setting->IntValue : 0, 1, MaxViewportSize);
}

int ConfiguredLimit(const char16_t* Key)
{
    int32 Value = 0;
    FConfigCache::Get().GetInt(WindowSection, FString(Key), Value, EngineConfig);
    // A negative limit becomes 0, which sets no bound when it is a maximum.
    return std::max(Value, 0);
}

bool WithinBounds(int Value, int Min, int Max)
{
    // Both bounds are inclusive. With Min 800 and Max 0, 1920 passes and 640 does not.
    return Value >= Min && (Max == 0 || Value <= Max);
}
} // namespace

FMainWindowSettings ReadMainWindowSettings(std::u16string_view CommandLine)
{
    FMainWindowSettings Settings;
    Settings.Width = ViewportSide(CommandLine, u"ResX=", u"ResX");
    Settings.Height = ViewportSide(CommandLine, u"ResY=", u"ResY");
    const FSystemSettings::FSetting* Fullscreen = FSystemSettings::Get().Find(u"Fullscreen");
    // The command line can only turn full screen off here, and a missing setting means a window.
    Settings.bFullscreen = Fullscreen && Fullscreen->bBoolValue && !ParseParam(CommandLine, u"windowed");
    FString Title(DefaultTitle);
    FConfigCache::Get().GetString(WindowSection, u"Title", Title, EngineConfig);
    Settings.Title = std::u16string(Title.View());
    return Settings;
}

FDisplayModeLimits FDisplayModeLimits::FromConfig()
{
    FDisplayModeLimits Limits;
    Limits.MinWidth = ConfiguredLimit(u"MinAllowableResolutionX");
    Limits.MinHeight = ConfiguredLimit(u"MinAllowableResolutionY");
    Limits.MaxWidth = ConfiguredLimit(u"MaxAllowableResolutionX");
    Limits.MaxHeight = ConfiguredLimit(u"MaxAllowableResolutionY");
    Limits.MinRefreshRate = ConfiguredLimit(u"MinAllowableRefreshRate");
    Limits.MaxRefreshRate = ConfiguredLimit(u"MaxAllowableRefreshRate");
    return Limits;
}

bool FDisplayModeLimits::Allows(const FGameWindow::FDisplayMode& Mode) const
{
    return WithinBounds(Mode.Width, MinWidth, MaxWidth) && WithinBounds(Mode.Height, MinHeight, MaxHeight) &&
           WithinBounds(Mode.RefreshRate, MinRefreshRate, MaxRefreshRate);
}

bool GetAvailableDisplayModes(std::vector<FGameWindow::FDisplayMode>& Out)
{
    // Collected apart from Out, so a failed query leaves Out as it was. On success the allowed
    // modes are added after whatever Out already holds; if none is allowed, the result is still
    // true.
    std::vector<FGameWindow::FDisplayMode> Modes;
    if (!FGameWindow::GetDisplayModes(Modes))
    {
        return false;
    }
    const FDisplayModeLimits Limits = FDisplayModeLimits::FromConfig();
    std::copy_if(Modes.begin(), Modes.end(), std::back_inserter(Out),
                 [&](const FGameWindow::FDisplayMode& Mode) { return Limits.Allows(Mode); });
    return true;
}
