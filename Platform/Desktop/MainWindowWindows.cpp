#include "GameWindow.h"
#include "MainWindow.h"

#include <algorithm>
#include <windows.h>

namespace
{
constexpr wchar_t WindowClassName[] = L"VantorMainWindow";
// A captioned window that keeps its size: nothing would draw a viewport of another size.
constexpr DWORD WindowedStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD FullscreenStyle = WS_POPUP;
// The low four bits of a system command's type are the system's own.
constexpr WPARAM SystemCommandMask = 0xFFF0;

HINSTANCE ProgramInstance()
{
    return GetModuleHandleW(nullptr);
}

// The window's outer rectangle for a client area of the settings' size: a full-screen window at the top left
// of the primary display, a windowed one centred in the desktop's work area with its caption on the screen.
RECT PlaceWindow(const FMainWindowSettings& Settings, DWORD Style)
{
    RECT Frame{0, 0, Settings.Width, Settings.Height};
    if (Settings.bFullscreen)
    {
        return Frame;
    }
    AdjustWindowRectEx(&Frame, Style, FALSE, 0);
    const LONG OuterWidth = Frame.right - Frame.left;
    const LONG OuterHeight = Frame.bottom - Frame.top;
    RECT Work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &Work, 0);
    const LONG Left = Work.left + std::max<LONG>(0, (Work.right - Work.left - OuterWidth) / 2);
    const LONG Top = Work.top + std::max<LONG>(0, (Work.bottom - Work.top - OuterHeight) / 2);
    return RECT{Left, Top, Left + OuterWidth, Top + OuterHeight};
}
} // namespace

struct FMainWindowAccess
{
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
    {
        if (Message == WM_NCCREATE)
        {
            const auto* Create = reinterpret_cast<const CREATESTRUCTW*>(LParam);
            SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(Create->lpCreateParams));
        }
        else if (Message == WM_CLOSE)
        {
            // The orderly exit destroys the window once the engine has shut down; until then it keeps its place.
            if (auto* Owner = reinterpret_cast<FMainWindow*>(GetWindowLongPtrW(Window, GWLP_USERDATA)))
            {
                Owner->bCloseRequested = true;
            }
            return 0;
        }
        else if (Message == WM_SYSCOMMAND && (WParam & SystemCommandMask) == SC_KEYMENU)
        {
            // Alt or F10 alone would enter the menu's own message loop and hold the frame until the player
            // leaves it; the window has no menu.
            return 0;
        }
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
};

bool FMainWindow::SystemHasWindows()
{
    return true;
}

FMainWindow::FMainWindow(const FMainWindowSettings& Settings)
{
    WNDCLASSEXW Class = {};
    Class.cbSize = sizeof(Class);
    Class.lpfnWndProc = &FMainWindowAccess::WindowProc;
    Class.hInstance = ProgramInstance();
    Class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    Class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    Class.lpszClassName = WindowClassName;
    if (!RegisterClassExW(&Class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    {
        return;
    }
    const DWORD Style = Settings.bFullscreen ? FullscreenStyle : WindowedStyle;
    const RECT Place = PlaceWindow(Settings, Style);
    const std::wstring Title(Settings.Title.begin(), Settings.Title.end());
    const HWND Window =
        CreateWindowExW(0, WindowClassName, Title.c_str(), Style, Place.left, Place.top, Place.right - Place.left,
                        Place.bottom - Place.top, nullptr, nullptr, ProgramInstance(), this);
    if (!Window)
    {
        UnregisterClassW(WindowClassName, ProgramInstance());
        return;
    }
    Handle = Window;
    ShowWindow(Window, SW_SHOW);
    UpdateWindow(Window);
    FGameWindow::SetHandle(Window);
}

FMainWindow::~FMainWindow()
{
    if (!Handle)
    {
        return;
    }
    FGameWindow::SetHandle(nullptr);
    DestroyWindow(static_cast<HWND>(Handle));
    UnregisterClassW(WindowClassName, ProgramInstance());
}

void FMainWindow::PumpMessages()
{
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}
