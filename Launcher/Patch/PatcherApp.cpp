#include "PatcherApp.h"

#include "FileOps.h"
#include "PatchShared.h"
#include "PatchWorker.h"
#include "PatcherDlg.h"

#include "Launcher/Core/LauncherLog.h"
#include "Launcher/Core/MessageTable.h"

#include <commctrl.h>

namespace Launcher
{
bool CPatcherApp::InitInstance()
{
    ::InitCommonControls();
    ::OleInitialize(nullptr);
    // The log lives in the game root, wherever the launcher was started from.
    StartLog(ComputeGameRoot());
    GetMessages().Reset();
    if (!CheckSingleInstance())
    {
        return false;
    }
    Gdiplus = std::make_unique<FGdiplusSession>();
    // Outlives the dialog: however the dialog ended, the worker is stopped and waited for here, before
    // anything it uses goes away.
    FPatchRun PatchRun;
    {
        CTransDlg Dialog;
        Dialog.DoModal();
    }
    PatchRun.StopWorker();
    // With the worker ended, an old launcher that a self-update left renamed gets its name back unless a new
    // one took it (the dialog tried too, but the worker may then still have been at it).
    RenameLauncher(ERenameLauncher::RestoreOld);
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
