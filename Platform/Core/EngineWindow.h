// The engine's main window and the display modes it offers: what the command line and the configuration ask
// of the window, and the system's modes within the configured limits (the rendering interface's list).
#pragma once

#include "Platform/Desktop/GameWindow.h"
#include "Platform/Desktop/MainWindow.h"

#include <string_view>
#include <vector>

// The largest viewport side the engine opens, pixels; a larger or non-positive request is ignored.
constexpr int MaxViewportSize = 16384;

// The main window a client opens: "ResX=" and "ResY=" on the command line give the viewport's size, else the
// system settings' ResX and ResY do; the system settings' Fullscreen makes it a full-screen window unless the
// command line says "-windowed"; the title is [Engine.MainWindow] Title.
FMainWindowSettings ReadMainWindowSettings(std::u16string_view CommandLine);

// The display modes the engine offers: widths, heights and refresh rates within the bounds of
// [Engine.MainWindow]; a maximum of 0 sets no bound.
struct FDisplayModeLimits
{
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
    int MinRefreshRate = 0;
    int MaxRefreshRate = 0;

    static FDisplayModeLimits FromConfig();
    bool Allows(const FGameWindow::FDisplayMode& Mode) const;
};

// The system's display modes in its order, those outside the configured limits left out; false when the
// system cannot list them.
bool GetAvailableDisplayModes(std::vector<FGameWindow::FDisplayMode>& Out);
