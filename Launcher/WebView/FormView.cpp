#include "FormView.h"

namespace Launcher
{
namespace
{
constexpr const char* ViewClassName = "VantorView";

const char* RegisteredViewClass()
{
    static const ATOM Atom = []
    {
        WNDCLASSEXA Class{};
        Class.cbSize = sizeof(Class);
        Class.style = CS_DBLCLKS;
        Class.lpfnWndProc = ::DefWindowProcA;
        Class.hInstance = ::GetModuleHandleA(nullptr);
        Class.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        Class.lpszClassName = ViewClassName;
        return ::RegisterClassExA(&Class);
    }();
    return Atom != 0 ? ViewClassName : nullptr;
}
} // namespace

const FRuntimeClass CFormView::RuntimeClass{"CFormView", nullptr, nullptr};

IDispatch* CDocument::GetIDispatch(BOOL bAddRef) const
{
    IDispatch* Object = Automation.Get();
    if (Object && bAddRef)
    {
        Object->AddRef();
    }
    return Object;
}

BOOL CFormView::Create(const char* ClassName, const char* WindowName, DWORD Style, const RECT& Rect, CWnd* Parent,
                       UINT Id, FCreateContext* Context)
{
    CreateContext = Context;
    ViewDocument = Context ? Context->CurrentDoc : nullptr;
    const char* Class = ClassName ? ClassName : RegisteredViewClass();
    HWND ParentWindow = Parent ? Parent->GetSafeHwnd() : nullptr;
    if (!Class || m_hWnd)
    {
        return FALSE;
    }
    HWND Window =
        ::CreateWindowExA(0, Class, WindowName, Style, Rect.left, Rect.top, Rect.right - Rect.left,
                          Rect.bottom - Rect.top, ParentWindow, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!Window)
    {
        return FALSE;
    }
    // A child's id is its menu handle's place; set apart, it needs no cast to a handle.
    ::SetWindowLongPtrA(Window, GWLP_ID, static_cast<LONG_PTR>(Id));
    if (!SubclassWindow(Window))
    {
        ::DestroyWindow(Window);
        return FALSE;
    }
    return TRUE;
}

CFrameWnd* CFormView::GetParentFrame() const
{
    for (HWND Window = ::GetParent(m_hWnd); Window; Window = ::GetParent(Window))
    {
        if (auto* Frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(Window)))
        {
            return Frame;
        }
    }
    return nullptr;
}
} // namespace Launcher
