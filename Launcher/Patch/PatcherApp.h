// The launcher program: GDI+ for the life of the program and the background dialog, run modally.
#pragma once

#include "Launcher/Window/Gdiplus.h"

#include <memory>

namespace Launcher
{
class CPatcherApp
{
public:
    // Runs the launcher's window; false, so that the program ends when the window ends.
    bool InitInstance();
    int ExitInstance();

private:
    std::unique_ptr<FGdiplusSession> Gdiplus;
};
} // namespace Launcher
