#include "GameWindow.h"

// The program draws no window on Linux: there is no focus to have, no window to raise or flash, no tray and
// no display whose modes could be listed.
namespace FGameWindow
{
namespace
{
void* GWindow = nullptr;
} // namespace

void* GetHandle()
{
    return GWindow;
}

void SetHandle(void* Window)
{
    GWindow = Window;
}

bool HasFocus()
{
    return false;
}

bool BringToFront()
{
    return false;
}

void Flash(bool /*bInvert*/) {}

bool ShowTrayBalloon(const FTrayBalloon& /*Balloon*/, bool /*bModify*/)
{
    return false;
}

bool RemoveTrayIcon(unsigned int /*IconId*/)
{
    return false;
}

bool GetDisplayModes(std::vector<FDisplayMode>& /*Out*/)
{
    return false;
}
} // namespace FGameWindow
