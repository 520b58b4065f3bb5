#include "MainWindow.h"

// The program opens no window on Linux: it is never open, has no messages and is never closed.
bool FMainWindow::SystemHasWindows()
{
    return false;
}

FMainWindow::FMainWindow(const FMainWindowSettings& /*Settings*/) {}

FMainWindow::~FMainWindow() = default;

void FMainWindow::PumpMessages() {}
