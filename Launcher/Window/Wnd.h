// The window base of the launcher's framework: one C++ object per Win32 window, reached from its handle.
// A subclassed window sends every message through WindowProc; Default hands it to the window's own
// procedure. The message loop asks the windows from the message's target up to its top-level window
// whether they translate a message themselves (PreTranslateMessage).
#pragma once

#include <windows.h>

namespace Launcher
{
class CWnd
{
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object of a window, when it has one.
    static CWnd* FromHandle(HWND Window);

    // Routes the window's messages through this object. False when it already has an object.
    bool SubclassWindow(HWND Window);
    bool SubclassDlgItem(int ControlId, CWnd* Parent);
    HWND UnsubclassWindow();

    virtual BOOL PreTranslateMessage(MSG* Message);
    // An owner-drawn control draws itself when its parent reflects WM_DRAWITEM to it.
    virtual bool OnReflectedDrawItem(const DRAWITEMSTRUCT&) { return false; }
    // Runs the PreTranslateMessage of every window object from the message's target to its top level.
    static bool WalkPreTranslate(MSG* Message);

    BOOL ShowWindow(int Command);
    BOOL DestroyWindow();
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL MoveWindow(int X, int Y, int Width, int Height, BOOL bRepaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, X, Y, Width, Height, bRepaint);
    }
    BOOL RedrawWindow(UINT Flags) { return ::RedrawWindow(m_hWnd, nullptr, nullptr, Flags); }
    void Invalidate() { ::InvalidateRect(m_hWnd, nullptr, TRUE); }
    LRESULT SendMessage(UINT Message, WPARAM WParam = 0, LPARAM LParam = 0)
    {
        return ::SendMessageA(m_hWnd, Message, WParam, LParam);
    }
    HWND GetParentWindow() const { return ::GetParent(m_hWnd); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD Remove, DWORD Add, UINT Flags = 0) { return ModifyLong(GWL_STYLE, Remove, Add, Flags); }
    BOOL ModifyStyleEx(DWORD Remove, DWORD Add, UINT Flags = 0) { return ModifyLong(GWL_EXSTYLE, Remove, Add, Flags); }

    HWND m_hWnd = nullptr;

protected:
    // Called once the window is subclassed, before any message reaches WindowProc.
    virtual void PreSubclassWindow() {}
    virtual LRESULT WindowProc(UINT Message, WPARAM WParam, LPARAM LParam);
    // The window's own handling of the message in work.
    LRESULT Default();
    LRESULT DefWindowProc(UINT Message, WPARAM WParam, LPARAM LParam);
    // The last message of the window: the object lets go of it.
    virtual void PostNcDestroy() {}

    static LRESULT CALLBACK SubclassProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

private:
    BOOL ModifyLong(int Index, DWORD Remove, DWORD Add, UINT Flags);

    WNDPROC OriginalProc = nullptr;
    // The message in work, for Default.
    MSG Current{};
};
} // namespace Launcher
