#include "PatcherApp.h"

#include "PatcherDlg.h"

#include <commctrl.h>

namespace Launcher
{
bool CPatcherApp::InitInstance()
{
    ::InitCommonControls();
    ::OleInitialize(nullptr);
    Gdiplus = std::make_unique<FGdiplusSession>();
    {
        CTransDlg Dialog;
        Dialog.DoModal();
    }
    return false;
}

int CPatcherApp::ExitInstance()
{
    Gdiplus.reset();
    ::OleUninitialize();
    return 0;
}
} // namespace Launcher

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    Launcher::CPatcherApp App;
    App.InitInstance();
    return App.ExitInstance();
}
