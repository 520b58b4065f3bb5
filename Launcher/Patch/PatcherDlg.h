// The launcher's windows: the translucent background (CTransDlg), the colour-keyed main dialog over it
// (CPatcherDlg) that runs the start-up sequence, shows the progress and carries the buttons, and the
// splash shown while the redistributables install (CSlashDialog).
#pragma once

#include "Launcher/Window/BitmapButton.h"
#include "Launcher/Window/DialogSK.h"
#include "Launcher/Window/StandardDialog.h"
#include "Launcher/Window/TranslucentDialog.h"

#include <array>
#include <string>

namespace Launcher
{
// The colour of the main dialog that is see-through.
constexpr COLORREF PatcherKeyColour = RGB(0xFF, 0x00, 0xFF);

class CSlashDialog : public CDialogSK
{
public:
    explicit CSlashDialog(CWnd* Parent);
    BOOL OnInitDialog() override;
};

// A button of the main dialog and its pictures.
struct FButtonImages
{
    int ControlId;
    POINT Position;
    std::array<UINT, 4> Start;     // normal, pressed, focused, disabled
    std::array<UINT, 4> HoverSwap; // normal, pressed, hover, disabled
};
extern const std::array<FButtonImages, 6> ButtonTable;

class CPatcherDlg : public CStandardDialog
{
public:
    explicit CPatcherDlg(CWnd* Parent);
    ~CPatcherDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* Message) override;
    void OnOK() override {}
    void OnCancel() override {}

    // Draws the dialog into the off-screen bitmap and copies it to the window.
    void PaintProgress();

protected:
    LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam) override;

private:
    void OnCommand(int ControlId);
    void OnPatchFinished(bool bSuccess);
    void InstallRedistributablesWithSplash();
    void DrawSplashPicture();
    static void WaitServingSentMessages(HANDLE Thread);
    void DrawOutlined(const std::string& Text, int X, int Y, COLORREF Colour, bool bAllAround);
    void Release();

    HFONT NormalFont = nullptr;
    HFONT SemiBoldFont = nullptr;
    HBITMAP OverallBar = nullptr;
    HBITMAP StepBar = nullptr;
    HBITMAP Splash = nullptr;
    HBITMAP OffScreen = nullptr;
    HGDIOBJ OffScreenPrevious = nullptr;
    HDC MemoryDC = nullptr;
    SIZE OverallBarSize{};
    SIZE StepBarSize{};
    std::array<CBitmapButton, 6> Buttons;
    std::array<int, 6> HoverFlags{};
    HICON Icon = nullptr;
    int bFinished = 0;
    int bStartPending = 0;
    // The installers run (their wait is in progress); the game was started (or the start was given up).
    int bInstalling = 0;
    int bGameStarted = 0;
};

class CTransDlg : public CTranslucentDialog
{
public:
    CTransDlg();
    void OnOK() override {}
    void OnCancel() override {}

protected:
    std::unique_ptr<CDialog> MakeControlDialog() override;
    void MakeWidgets() override {}
};

constexpr const char* TextLibraryName = "LauncherText.dll";

// 1 when this launcher may run: no other launcher and no game is running. Runs before the launcher has a
// window, so that the window it finds by the title is the other launcher's.
int CheckSingleInstance();
// Loads the texts of the language from the message library over the built-in ones.
void LoadLanguageTexts(int Language, const std::string& LibraryPath);
} // namespace Launcher
