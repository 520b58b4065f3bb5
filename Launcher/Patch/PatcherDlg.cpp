#include "PatcherDlg.h"

#include "Boxes.h"
#include "FileOps.h"
#include "GameStart.h"
#include "PatchShared.h"
#include "PatchWorker.h"
#include "Settings.h"

#include "Launcher/Core/LauncherLog.h"
#include "Launcher/Core/MessageTable.h"
#include "Launcher/Resources/Resource.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <process.h>
#include <shellapi.h>
#include <tuple>

namespace Launcher
{
namespace
{
constexpr const char* LauncherMutexName = "Vantor launcher";
constexpr const char* GameMutexName = "Vantor";
constexpr DWORD FailedCloseDelayMs = 1500;
constexpr UINT RedrawFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

// Where the dialog draws, in client coordinates.
constexpr POINT VersionAt{660, 215};
constexpr POINT OverallBarAt{33, 269};
constexpr POINT StepBarAt{33, 292};
constexpr POINT PercentAt{295, 271};
constexpr POINT StatusAt{295, 313};
constexpr POINT SplashAt{219, 200};
constexpr COLORREF VersionColour = 0xADADAD;
constexpr COLORREF PercentColour = 0xE8E8E8;
constexpr COLORREF StatusColour = 0xD4D4D4;

HANDLE LauncherMutex = nullptr;

SIZE BitmapSize(HBITMAP Bitmap)
{
    BITMAP Info{};
    if (Bitmap && ::GetObjectA(Bitmap, sizeof(Info), &Info))
    {
        return {Info.bmWidth, Info.bmHeight};
    }
    return {0, 0};
}
} // namespace

const std::array<FButtonImages, 6> ButtonTable = {{
    {IDC_START, {580, 267}, {188, 205, 189, 1002}, {188, 205, 189, 1002}},
    {IDC_EXIT, {755, 163}, {190, 201, 191, 1004}, {190, 201, 191, 1004}},
    {IDC_SIGNUP, {667, 312}, {192, 204, 193, 1003}, {192, 204, 193, 1003}},
    {IDC_GUIDE, {147, 543}, {194, 195, 0, 0}, {194, 202, 195, 194}},
    {IDC_MINIMISE, {730, 163}, {196, 197, 203, 206}, {196, 203, 197, 206}},
    {IDC_REDIST, {580, 312}, {235, 236, 234, 233}, {235, 236, 234, 233}},
}};

namespace
{
// Brings the other launcher's window forward, restored when it was minimised. This launcher has no window
// of its own yet, so the window found by the title is the other one's.
void BringForward(HWND Other)
{
    HWND Main = ::GetAncestor(Other, GA_ROOTOWNER);
    Main = Main ? Main : Other;
    if (::IsIconic(Main))
    {
        // As its taskbar button does, so that the window shows its dialog again too.
        ::PostMessageA(Main, WM_SYSCOMMAND, SC_RESTORE, 0);
    }
    ::SetForegroundWindow(Main);
    WriteLog("%s: another launcher runs; its window was brought forward", "CheckSingleInstance");
}
} // namespace

int CheckSingleInstance()
{
    LauncherMutex = ::CreateMutexA(nullptr, FALSE, LauncherMutexName);
    if (::GetLastError() == ERROR_ALREADY_EXISTS)
    {
        if (HWND Other = ::FindWindowA(nullptr, GetMessageText(MsgTitle)))
        {
            BringForward(Other);
        }
        ::MessageBoxA(nullptr, GetMessageText(MsgLauncherRunning), LauncherMutexName, MB_OK);
        return 0;
    }
    if (HANDLE Game = ::OpenMutexA(SYNCHRONIZE, FALSE, GameMutexName))
    {
        ::MessageBoxA(nullptr, GetMessageText(MsgGameRunning), LauncherMutexName, MB_OK);
        ::CloseHandle(Game);
        return 0;
    }
    return 1;
}

void LoadLanguageTexts(int Language, const std::string& LibraryPath)
{
    // Only its string table is wanted: as a data file, nothing of the library runs.
    HMODULE Library = ::LoadLibraryExA(LibraryPath.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!Library)
    {
        return;
    }
    for (int Index = 0; Index < MessageCount; ++Index)
    {
        char Text[MessageLength] = {};
        if (::LoadStringA(Library, static_cast<UINT>(Language * LanguageIdStride + Index), Text,
                          static_cast<int>(MessageLength)) <= 0)
        {
            break;
        }
        GetMessages().SetMessageText(Index, Text);
    }
    ::FreeLibrary(Library);
}

CSlashDialog::CSlashDialog(CWnd* Parent)
    : CDialogSK(IDD_SPLASH, Parent)
{
}

BOOL CSlashDialog::OnInitDialog()
{
    CDialogSK::OnInitDialog();
    SetBackgroundBitmap(IDB_SPLASH);
    SetBackgroundStyle(Fit);
    return TRUE;
}

CPatcherDlg::CPatcherDlg(CWnd* Parent)
    : CStandardDialog(IDD_PATCHER, PatcherKeyColour, Parent)
{
}

CPatcherDlg::~CPatcherDlg()
{
    Release();
}

void CPatcherDlg::Release()
{
    for (HGDIOBJ* Object : {reinterpret_cast<HGDIOBJ*>(&NormalFont), reinterpret_cast<HGDIOBJ*>(&SemiBoldFont),
                            reinterpret_cast<HGDIOBJ*>(&OverallBar), reinterpret_cast<HGDIOBJ*>(&StepBar),
                            reinterpret_cast<HGDIOBJ*>(&Splash)})
    {
        if (*Object)
        {
            ::DeleteObject(*Object);
            *Object = nullptr;
        }
    }
    if (MemoryDC)
    {
        ::SelectObject(MemoryDC, OffScreenPrevious);
        ::DeleteDC(MemoryDC);
        MemoryDC = nullptr;
    }
    if (OffScreen)
    {
        ::DeleteObject(OffScreen);
        OffScreen = nullptr;
    }
}

BOOL CPatcherDlg::OnInitDialog()
{
    CStandardDialog::OnInitDialog();
    // The log, the built-in texts and the single-instance check came first, before any window (the program's
    // start).
    LoadPatchInfo();
    UpdatePatchInfo();
    // "-u NAME -p PASSWORD" on the launcher's command line reach the game as its account options.
    ParseLauncherCommandLine();
    LoadLanguageTexts(Settings().Language, BesideLauncher(TextLibraryName));

    Icon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_LAUNCHER));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(Icon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(Icon));
    Shared().DialogWindow = m_hWnd;

    for (const int Weight : {FW_NORMAL, FW_SEMIBOLD})
    {
        (Weight == FW_NORMAL ? NormalFont : SemiBoldFont) =
            ::CreateFontA(12, 0, 0, 0, Weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, VARIABLE_PITCH, GetMessageText(MsgFontFace));
    }

    ::SetWindowTextA(m_hWnd, GetMessageText(MsgTitle));
    HWND Parent = GetParentWindow();
    if (Parent)
    {
        ::SetWindowTextA(Parent, GetMessageText(MsgTitle));
        RECT Rect{};
        ::GetWindowRect(Parent, &Rect);
        MoveWindow(Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top);
    }

    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    const std::tuple<HBITMAP*, UINT, const char*> Pictures[] = {
        {&OverallBar, IDB_OVERALL_BAR, "Error: can't load image file#01"},
        {&StepBar, IDB_STEP_BAR, "Error: can't load image file#02"},
        {&Splash, IDB_SPLASH, "Error: can't load image file#03"}};
    for (const auto& [Bitmap, Id, FailureText] : Pictures)
    {
        *Bitmap = ::LoadBitmapA(Module, MAKEINTRESOURCEA(Id));
        if (!*Bitmap)
        {
            ::MessageBoxA(m_hWnd, FailureText, GetMessageText(MsgTitle), MB_OK);
        }
    }
    OverallBarSize = BitmapSize(OverallBar);
    StepBarSize = BitmapSize(StepBar);

    for (std::size_t Index = 0; Index < Buttons.size(); ++Index)
    {
        const FButtonImages& Row = ButtonTable[Index];
        CBitmapButton& Button = Buttons[Index];
        Button.SubclassDlgItem(Row.ControlId, this);
        Button.LoadBitmaps(Row.Start[0], Row.Start[1], Row.Start[2], Row.Start[3]);
        const SIZE Size = Button.NormalSize();
        Button.MoveWindow(Row.Position.x, Row.Position.y, Size.cx, Size.cy);
        Button.ShowWindow(SW_SHOW);
    }
    Buttons[0].EnableWindow(FALSE);

    RECT Client{};
    ::GetClientRect(m_hWnd, &Client);
    HDC WindowDC = ::GetDC(m_hWnd);
    MemoryDC = ::CreateCompatibleDC(WindowDC);
    OffScreen = ::CreateCompatibleBitmap(WindowDC, Client.right, Client.bottom);
    OffScreenPrevious = ::SelectObject(MemoryDC, OffScreen);
    ::ReleaseDC(m_hWnd, WindowDC);

    RunRedistributables = [this] { InstallRedistributablesWithSplash(); };
    InitPatch();
    bFinished = 0;
    bStartPending = 0;
    return TRUE;
}

BOOL CPatcherDlg::PreTranslateMessage(MSG* Message)
{
    if (Message->message == WM_MOUSEMOVE)
    {
        for (std::size_t Index = 0; Index < Buttons.size(); ++Index)
        {
            CBitmapButton& Button = Buttons[Index];
            const std::array<UINT, 4>& Images = ButtonTable[Index].HoverSwap;
            if (!Button.m_hWnd)
            {
                continue;
            }
            if (Message->hwnd == Button.m_hWnd && HoverFlags[Index] == 1)
            {
                Button.LoadBitmaps(Images[2], Images[1], Images[2], Images[3]);
                Button.RedrawWindow(RedrawFlags);
                HoverFlags[Index] = 0;
            }
            else if (Message->hwnd != Button.m_hWnd && HoverFlags[Index] == 0)
            {
                Button.LoadBitmaps(Images[0], Images[1], Images[2], Images[3]);
                Button.RedrawWindow(RedrawFlags);
                HoverFlags[Index] = 1;
            }
        }
    }
    return CStandardDialog::PreTranslateMessage(Message);
}

void CPatcherDlg::OnCommand(int ControlId)
{
    // The dialog takes no input while the installers run; should a click still arrive, nothing that starts
    // or ends something may run inside the wait.
    if (bInstalling && (ControlId == IDC_START || ControlId == IDC_EXIT || ControlId == IDC_REDIST))
    {
        return;
    }
    switch (ControlId)
    {
    case IDC_START:
        if (bGameStarted)
        {
            break;
        }
        if (bFinished)
        {
            bGameStarted = 1;
            StartGame();
            EndBothDialogs(0);
        }
        else
        {
            bStartPending = 1;
        }
        break;
    case IDC_EXIT:
        if (bFinished)
        {
            EndBothDialogs(0);
        }
        else
        {
            Run().AbortFlag = 1;
        }
        break;
    case IDC_SIGNUP:
        ::ShellExecuteA(nullptr, "open", Settings().SignUpPage.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
        break;
    case IDC_GUIDE:
        ::ShellExecuteA(nullptr, "open", Settings().UserGuidePage.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
        break;
    case IDC_MINIMISE:
        if (HWND Parent = GetParentWindow())
        {
            ::SendMessageA(Parent, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        break;
    case IDC_REDIST:
        InstallRedistributablesWithSplash();
        break;
    default:
        break;
    }
}

void CPatcherDlg::InstallRedistributablesWithSplash()
{
    if (bInstalling)
    {
        return;
    }
    bInstalling = 1;
    auto SplashDialog = std::make_unique<CSlashDialog>(this);
    const bool bSplash = SplashDialog->Create(IDD_SPLASH, this);
    if (bSplash)
    {
        SplashDialog->ShowWindow(SW_SHOW);
    }
    else
    {
        DrawSplashPicture();
    }
    ::EnableWindow(m_hWnd, FALSE);
    HANDLE Thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &InstallRedistributables, nullptr, 0, nullptr));
    if (Thread)
    {
        WaitServingSentMessages(Thread);
        ::CloseHandle(Thread);
    }
    // Clicks made while the installers ran are not carried out afterwards.
    MSG Dropped;
    while (::PeekMessageA(&Dropped, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT))
    {
    }
    ::EnableWindow(m_hWnd, TRUE);
    if (bSplash)
    {
        SplashDialog->DestroyWindow();
    }
    else
    {
        Invalidate();
    }
    ::MessageBoxA(m_hWnd, GetMessageText(MsgRedistDone), GetMessageText(MsgWarningCaption), MB_OK | MB_ICONINFORMATION);
    bInstalling = 0;
}

void CPatcherDlg::DrawSplashPicture()
{
    if (!Splash)
    {
        return;
    }
    HDC WindowDC = ::GetDC(m_hWnd);
    HDC Source = ::CreateCompatibleDC(WindowDC);
    HGDIOBJ Previous = ::SelectObject(Source, Splash);
    const SIZE Size = BitmapSize(Splash);
    ::BitBlt(WindowDC, SplashAt.x, SplashAt.y, Size.cx, Size.cy, Source, 0, 0, SRCCOPY);
    ::SelectObject(Source, Previous);
    ::DeleteDC(Source);
    ::ReleaseDC(m_hWnd, WindowDC);
}

void CPatcherDlg::WaitServingSentMessages(HANDLE Thread)
{
    // Only what is sent to this thread (the worker's reports) and painting are served: input stays out, so
    // no handler of the dialog runs again inside this wait.
    constexpr DWORD Served = QS_SENDMESSAGE | QS_PAINT;
    while (::MsgWaitForMultipleObjects(1, &Thread, FALSE, INFINITE, Served) == WAIT_OBJECT_0 + 1)
    {
        MSG Message;
        while (::PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_PAINT))
        {
            ::DispatchMessageA(&Message);
        }
    }
}

void CPatcherDlg::OnPatchFinished(bool bSuccess)
{
    if (bSuccess)
    {
        Buttons[0].EnableWindow(TRUE);
        Buttons[0].ShowWindow(SW_SHOW);
        Buttons[0].RedrawWindow(RedrawFlags);
    }
    PaintProgress();
    if (!bSuccess || bStartPending)
    {
        ::Sleep(FailedCloseDelayMs);
        bGameStarted = 1;
        StartGame();
        bFinished = 1;
        EndBothDialogs(0);
        return;
    }
    bFinished = 1;
    PaintProgress();
}

LRESULT CPatcherDlg::WindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message)
    {
    case WmPatchRepaint:
        PaintProgress();
        return 0;
    case WmPatchFinished:
        OnPatchFinished(WParam == 1);
        return 0;
    case WM_SYSCOMMAND:
        if ((WParam & 0xFFF0) == SC_CLOSE)
        {
            bFinished = 1;
            EndBothDialogs(0);
        }
        break;
    case WM_COMMAND:
        if (HIWORD(WParam) == BN_CLICKED && LParam != 0)
        {
            OnCommand(LOWORD(WParam));
            return 0;
        }
        break;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(Icon);
    case WM_PAINT:
    {
        if (::IsIconic(m_hWnd))
        {
            PAINTSTRUCT Paint;
            HDC PaintDC = ::BeginPaint(m_hWnd, &Paint);
            SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(PaintDC), 0);
            RECT Client{};
            ::GetClientRect(m_hWnd, &Client);
            ::DrawIcon(PaintDC, (Client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2,
                       (Client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2, Icon);
            ::EndPaint(m_hWnd, &Paint);
        }
        else
        {
            Default();
        }
        PaintProgress();
        return 0;
    }
    case WM_DESTROY:
        Release();
        RenameLauncher(ERenameLauncher::RestoreOld);
        Shared().DialogWindow = nullptr;
        break;
    default:
        break;
    }
    return CStandardDialog::WindowProc(Message, WParam, LParam);
}

void CPatcherDlg::DrawOutlined(const std::string& Text, int X, int Y, COLORREF Colour, bool bAllAround)
{
    const int Length = static_cast<int>(Text.size());
    ::SetTextColor(MemoryDC, RGB(0, 0, 0));
    if (bAllAround)
    {
        for (int DeltaY = -1; DeltaY <= 1; ++DeltaY)
        {
            for (int DeltaX = -1; DeltaX <= 1; ++DeltaX)
            {
                if (DeltaX != 0 || DeltaY != 0)
                {
                    ::TextOutA(MemoryDC, X + DeltaX, Y + DeltaY, Text.c_str(), Length);
                }
            }
        }
    }
    else
    {
        ::TextOutA(MemoryDC, X + 1, Y, Text.c_str(), Length);
        ::TextOutA(MemoryDC, X, Y + 1, Text.c_str(), Length);
        ::TextOutA(MemoryDC, X + 1, Y + 1, Text.c_str(), Length);
    }
    ::SetTextColor(MemoryDC, Colour);
    ::TextOutA(MemoryDC, X, Y, Text.c_str(), Length);
}

void CPatcherDlg::PaintProgress()
{
    if (!MemoryDC || !m_hWnd)
    {
        return;
    }
    const FPatchView View = Shared().Snapshot();
    RECT Client{};
    ::GetClientRect(m_hWnd, &Client);
    HBRUSH KeyFill = ::CreateSolidBrush(PatcherKeyColour);
    ::FillRect(MemoryDC, &Client, KeyFill);
    ::DeleteObject(KeyFill);

    FVersion Version;
    ParseVersionText(View.InstalledVersion, Version);
    const std::string VersionText =
        fmt::sprintf("Ver: %d.%d.%d.%d", Version.Parts[0], Version.Parts[1], Version.Parts[2], Version.Parts[3]);
    HGDIOBJ PreviousFont = ::SelectObject(MemoryDC, SemiBoldFont);
    ::SetBkMode(MemoryDC, TRANSPARENT);
    ::SetTextAlign(MemoryDC, TA_LEFT | TA_TOP);
    DrawOutlined(VersionText, VersionAt.x, VersionAt.y, VersionColour, false);

    const double Fraction =
        bFinished
            ? 1.0
            : (View.TotalBytes == 0 ? 0.0
                                    : static_cast<double>(View.DownloadedBytes) / static_cast<double>(View.TotalBytes));
    HDC Source = ::CreateCompatibleDC(MemoryDC);
    HGDIOBJ PreviousBitmap = nullptr;
    if (OverallBar)
    {
        PreviousBitmap = ::SelectObject(Source, OverallBar);
        const int Width = static_cast<int>(OverallBarSize.cx * std::min(Fraction, 1.0));
        ::BitBlt(MemoryDC, OverallBarAt.x, OverallBarAt.y, Width, OverallBarSize.cy, Source, 0, 0, SRCCOPY);
    }
    int StepWidth = 0;
    if (StepBar)
    {
        HGDIOBJ Previous = ::SelectObject(Source, StepBar);
        PreviousBitmap = PreviousBitmap ? PreviousBitmap : Previous;
        StepWidth = bFinished ? StepBarSize.cx
                              : std::clamp(std::atoi(View.Texts.StepPercent.c_str()), 0, 100) * StepBarSize.cx / 100;
        ::BitBlt(MemoryDC, StepBarAt.x, StepBarAt.y, StepWidth, StepBarSize.cy, Source, 0, 0, SRCCOPY);
    }
    if (PreviousBitmap)
    {
        ::SelectObject(Source, PreviousBitmap);
    }
    ::DeleteDC(Source);

    ::SelectObject(MemoryDC, NormalFont);
    ::SetTextAlign(MemoryDC, TA_CENTER | TA_TOP);
    if (StepWidth != 0)
    {
        DrawOutlined(fmt::sprintf("%d%%", static_cast<int>(std::min(Fraction, 1.0) * 100.0)), PercentAt.x, PercentAt.y,
                     PercentColour, true);
    }
    const PatchTexts& Texts = View.Texts;
    if (!Texts.StatusLine.empty())
    {
        std::string Line;
        if (!Texts.StepBytes.empty() && !bFinished)
        {
            Line = fmt::sprintf("%s(%s bytes)", Texts.StatusLine, Texts.StepBytes);
        }
        else if (Texts.StepPercent.empty() || bFinished)
        {
            Line = Texts.StatusLine;
        }
        else
        {
            Line = fmt::sprintf("%s(%s%%)", Texts.StatusLine, Texts.StepPercent);
        }
        DrawOutlined(Line, StatusAt.x, StatusAt.y, StatusColour, true);
    }
    ::SelectObject(MemoryDC, PreviousFont);

    HDC WindowDC = ::GetDC(m_hWnd);
    ::BitBlt(WindowDC, 0, 0, Client.right, Client.bottom, MemoryDC, 0, 0, SRCCOPY);
    ::ReleaseDC(m_hWnd, WindowDC);
}

CTransDlg::CTransDlg()
    : CTranslucentDialog(IDD_BACKGROUND, IDR_BACKGROUND_PNG, "PNG", nullptr)
{
}

std::unique_ptr<CDialog> CTransDlg::MakeControlDialog()
{
    return std::make_unique<CPatcherDlg>(this);
}
} // namespace Launcher
