// The program's main window: the one the engine makes at start-up for a client and the viewport draws into.
// There is no renderer, so the system paints nothing but its background. While it exists it is the game
// window that FGameWindow acts on. One implementation file per system; where the system has no windows the
// window is never open and every call does nothing.
#pragma once

#include <string>

struct FMainWindowSettings
{
    // The size of the client area (the viewport), pixels.
    int Width = 0;
    int Height = 0;
    // A captioned window on the desktop, or a borderless one at the top left of the primary display.
    bool bFullscreen = false;
    std::u16string Title;
};

class FMainWindow
{
public:
    // Whether the program has windows on this system at all (on Linux it is headless).
    static bool SystemHasWindows();

    // Makes the window, shows it and makes it the game window; IsOpen tells whether the system could (it
    // cannot without a display).
    explicit FMainWindow(const FMainWindowSettings& Settings);
    // Destroys the window; from then on there is no game window. Defined by each system's file (with nothing
    // to do on one without windows).
    ~FMainWindow(); // NOLINT(performance-trivially-destructible)
    FMainWindow(const FMainWindow&) = delete;
    FMainWindow& operator=(const FMainWindow&) = delete;

    bool IsOpen() const { return Handle != nullptr; }
    // Dispatches every message waiting for the game thread and returns without waiting for one.
    void PumpMessages();
    // Whether the player has closed the window. The window stays until it is destroyed, so the tray icon
    // and the game window's calls still have their owner during the orderly exit.
    bool IsCloseRequested() const { return bCloseRequested; }

private:
    void* Handle = nullptr;
    bool bCloseRequested = false;

    friend struct FMainWindowAccess;
};
