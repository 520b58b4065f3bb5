/*
 * Ties each window handle to its C++ object through a window property and a replaced window
 * procedure. SubclassWindow stores both, SubclassProc finds the object again for each message and
 * calls its WindowProc, and Default passes the message on to the procedure that was there before.
 * The tie ends in UnsubclassWindow, reached from WM_NCDESTROY or the destructor.
 */
#include "Wnd.h"

namespace Launcher
{
namespace
{
constexpr const char* ObjectProperty = "Launcher.CWnd";
} // namespace

CWnd::~CWnd()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
    {
        UnsubclassWindow();
    }
}

CWnd* CWnd::FromHandle(HWND Window)
{
    return Window ? static_cast<CWnd*>(::GetPropA(Window, ObjectProperty)) : nullptr;
}

bool CWnd::SubclassWindow(HWND Window)
{
    // A second object on the same window would save SubclassProc as its original procedure, and
    // Default would then call itself without end.
    if (!Window || FromHandle(Window))
    {
        return false;
    }
    // The handle and property must be in place before the procedure is swapped, because
    // SubclassProc finds the object through the property.
    m_hWnd = Window;
    ::SetPropA(Window, ObjectProperty, this);
    OriginalProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::SubclassProc)));
    PreSubclassWindow();
    return true;
}

bool CWnd::SubclassDlgItem(int ControlId, CWnd* Parent)
{
    // A missing control yields a null handle, which SubclassWindow refuses.
    return Parent && SubclassWindow(::GetDlgItem(Parent->m_hWnd, ControlId));
}

HWND CWnd::UnsubclassWindow()
{
    HWND Window = m_hWnd;
    if (Window && OriginalProc)
    {
        ::SetWindowLongPtrA(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OriginalProc));
        ::RemovePropA(Window, ObjectProperty);
    }
    OriginalProc = nullptr;
    m_hWnd = nullptr;
    return Window;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

bool CWnd::WalkPreTranslate(MSG* Message)
{
    for (HWND Window = Message->hwnd; Window; Window = ::GetParent(Window))
    {
        if (CWnd* Object = FromHandle(Window); Object && Object->PreTranslateMessage(Message))
        {
            return true;
        }
    }
    return false;
}

BOOL CWnd::ShowWindow(int Command)
{
    return ::ShowWindow(m_hWnd, Command);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM)
{
    return Default();
}

LRESULT CWnd::Default()
{
    return DefWindowProc(Current.message, Current.wParam, Current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    return OriginalProc ? ::CallWindowProcA(OriginalProc, m_hWnd, Message, WParam, LParam)
                        : ::DefWindowProcA(m_hWnd, Message, WParam, LParam);
}

LRESULT CALLBACK CWnd::SubclassProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    CWnd* Object = FromHandle(Window);
    if (!Object)
    {
        return ::DefWindowProcA(Window, Message, WParam, LParam);
    }
    // Handling one message can send another to the same window, so the outer message is put back
    // afterwards for a later Default call.
    const MSG Outer = Object->Current;
    Object->Current = MSG{Window, Message, WParam, LParam, 0, {}};
    const LRESULT Result = Object->WindowProc(Message, WParam, LParam);
    Object->Current = Outer;
    if (Message == WM_NCDESTROY)
    {
        // The window is gone: restore its procedure so that nothing reaches this object again.
        Object->UnsubclassWindow();
        // The object is already detached and is not touched after this call; the result sits in a
        // local.
        Object->PostNcDestroy();
    }
    return Result;
}

BOOL CWnd::ModifyLong(int Index, DWORD Remove, DWORD Add, UINT Flags)
{
    const DWORD Old = static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, Index));
    // Add wins over Remove for a bit in both: 0x5 with Remove 0x1 and Add 0x2 gives 0x6.
    const DWORD New = (Old & ~Remove) | Add;
    if (Old == New)
    {
        return FALSE;
    }
    ::SetWindowLongPtrA(m_hWnd, Index, static_cast<LONG_PTR>(New));
    if (Flags != 0)
    {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | Flags);
    }
    return TRUE;
}
} // namespace Launcher
