#include "GameWindow.h"

#include <algorithm>
#include <cwchar>
#include <utility>

// The shell's declarations need the system's base header first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace FGameWindow
{
namespace
{
HWND GWindow = nullptr;

// The notification-icon record as the shell of the third interface version knows it: everything up to the
// balloon icon, which later versions added.
constexpr DWORD TrayRecordSize = offsetof(NOTIFYICONDATAW, hBalloonIcon);
constexpr UINT TrayInterfaceVersion = 3;

int CallShell(unsigned long Message, void* Record)
{
    return Shell_NotifyIconW(Message, static_cast<NOTIFYICONDATAW*>(Record));
}
FTrayCall GTrayCall = &CallShell;

bool NotifyTray(DWORD Message, NOTIFYICONDATAW& Record)
{
    return GTrayCall(Message, &Record) != FALSE;
}

template <std::size_t N>
void CopyCut(WCHAR (&Field)[N], const std::u16string& Text)
{
    const std::size_t Count = std::min(Text.size(), N - 1);
    std::copy_n(Text.data(), Count, Field);
    Field[Count] = L'\0';
}
} // namespace

void* GetHandle()
{
    return GWindow;
}

void SetHandle(void* Window)
{
    GWindow = static_cast<HWND>(Window);
}

bool HasFocus()
{
    return GWindow && GetFocus() == GWindow;
}

bool BringToFront()
{
    const HWND Foreground = GetForegroundWindow();
    if (!GWindow || Foreground == GWindow)
    {
        return false;
    }
    // The system refuses to attach a thread to itself or to no thread: with no foreground window, or one of
    // the game window's own thread, the call gives up.
    const DWORD OwnThread = GetWindowThreadProcessId(GWindow, nullptr);
    const DWORD ForegroundThread = GetWindowThreadProcessId(Foreground, nullptr);
    if (!AttachThreadInput(OwnThread, ForegroundThread, TRUE))
    {
        return false;
    }
    SetForegroundWindow(GWindow);
    if (IsIconic(GWindow))
    {
        ShowWindow(GWindow, SW_RESTORE);
    }
    BringWindowToTop(GWindow);
    SetWindowPos(GWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    AttachThreadInput(OwnThread, ForegroundThread, FALSE);
    return true;
}

void Flash(bool bInvert)
{
    if (GWindow)
    {
        FlashWindow(GWindow, bInvert ? TRUE : FALSE);
    }
}

bool ShowTrayBalloon(const FTrayBalloon& Balloon, bool bModify)
{
    // An icon without an owner could never be taken away again.
    if (!GWindow)
    {
        return false;
    }
    NOTIFYICONDATAW Data = {};
    Data.cbSize = TrayRecordSize;
    Data.hWnd = GWindow;
    Data.uID = Balloon.IconId;
    Data.uFlags = NIF_MESSAGE | NIF_INFO;
    Data.uCallbackMessage = Balloon.CallbackMessage;
    Data.uTimeout = Balloon.TimeoutMs;
    Data.dwInfoFlags = NIIF_INFO;
    CopyCut(Data.szInfo, Balloon.Message);
    CopyCut(Data.szInfoTitle, Balloon.Title);
    if (bModify)
    {
        return NotifyTray(NIM_MODIFY, Data);
    }
    Data.uFlags |= NIF_ICON;
    Data.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(Balloon.IconResource));
    const bool bAdded = NotifyTray(NIM_ADD, Data);
    Data.uVersion = TrayInterfaceVersion;
    NotifyTray(NIM_SETVERSION, Data);
    return bAdded;
}

bool RemoveTrayIcon(unsigned int IconId)
{
    NOTIFYICONDATAW Data = {};
    Data.cbSize = TrayRecordSize;
    Data.hWnd = GWindow;
    Data.uID = IconId;
    return GWindow && NotifyTray(NIM_DELETE, Data);
}

FTrayCall ReplaceTrayCall(FTrayCall Call)
{
    return std::exchange(GTrayCall, Call);
}

bool GetDisplayModes(std::vector<FDisplayMode>& Out)
{
    DEVMODEW Mode = {};
    Mode.dmSize = sizeof(Mode);
    bool bAny = false;
    for (DWORD Index = 0; EnumDisplaySettingsW(nullptr, Index, &Mode); ++Index)
    {
        bAny = true;
        const FDisplayMode Entry{static_cast<int>(Mode.dmPelsWidth), static_cast<int>(Mode.dmPelsHeight),
                                 static_cast<int>(Mode.dmDisplayFrequency)};
        const bool bKnown = std::any_of(Out.begin(), Out.end(),
                                        [&](const FDisplayMode& Other) {
                                            return Other.Width == Entry.Width && Other.Height == Entry.Height &&
                                                   Other.RefreshRate == Entry.RefreshRate;
                                        });
        if (!bKnown)
        {
            Out.push_back(Entry);
        }
    }
    return bAny;
}
} // namespace FGameWindow
