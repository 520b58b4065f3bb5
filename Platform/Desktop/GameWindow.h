// The game's main window and the desktop around it: focus, bringing it to the front, flashing its task-bar
// button, the tray icon's balloon and the display modes. One implementation file per system; where the
// program has no window (a dedicated server, or a system without one) every call does nothing and reports
// failure.
#pragma once

#include <string>
#include <vector>

namespace FGameWindow
{
// The window the viewport draws into; null until one is set.
void* GetHandle();
void SetHandle(void* Window);

// Whether the game window has the keyboard focus.
bool HasFocus();
// Brings the game window to the front: the input of its thread is attached to the foreground window's thread
// for the time of the call; false when the window already is in front or the threads cannot be attached (the
// system attaches no thread to itself or to none: a foreground window of the game's own thread, or none).
bool BringToFront();
// Flashes the caption and task-bar button once (bInvert) or restores them.
void Flash(bool bInvert);

// One balloon on the tray icon. Texts are UTF-16; the system's record holds at most 255 characters of the
// message and 63 of the title, which are cut to fit.
struct FTrayBalloon
{
    unsigned int IconId = 0;
    unsigned int CallbackMessage = 0;
    unsigned int TimeoutMs = 0;
    int IconResource = 0; // the program's icon resource, loaded when the icon is added
    std::u16string Title;
    std::u16string Message;
};
// Adds the tray icon with the balloon (then sets the icon's interface version) or, with bModify, changes the
// existing one's balloon; true when the system reports success.
bool ShowTrayBalloon(const FTrayBalloon& Balloon, bool bModify);
#ifdef _WIN32
// The shell's notification-icon call (message, record), which every tray call goes through; replaceable so
// that a test can watch the records the shell gets. Returns the call it replaces.
using FTrayCall = int (*)(unsigned long Message, void* Record);
FTrayCall ReplaceTrayCall(FTrayCall Call);
#endif
// Takes the game window's tray icon of that identifier out of the tray; false when there was none. The system
// keeps an icon whose owner has gone until the pointer passes over it.
bool RemoveTrayIcon(unsigned int IconId);

struct FDisplayMode
{
    int Width = 0;
    int Height = 0;
    int RefreshRate = 0;
};
// The display modes of the primary display, modes that differ only in refresh rate kept apart and repeats
// removed; false when the system cannot list them.
bool GetDisplayModes(std::vector<FDisplayMode>& Out);
} // namespace FGameWindow
