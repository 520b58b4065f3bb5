#include "Dialog.h"

namespace Launcher
{
namespace
{
// The dialog whose window is being created on this thread, and the hook that subclasses it.
thread_local CDialog* Creating = nullptr;
thread_local HHOOK CreationHookHandle = nullptr;
} // namespace

CDialog::CDialog(UINT TemplateId, CWnd* NewParent)
    : Template(TemplateId)
    , ParentObject(NewParent)
{
}

CDialog::~CDialog()
{
    if (m_hWnd && ::IsWindow(m_hWnd))
    {
        HWND Window = m_hWnd;
        UnsubclassWindow();
        ::DestroyWindow(Window);
    }
}

LRESULT CALLBACK CDialog::CreationHook(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HCBT_CREATEWND && Creating)
    {
        CDialog* Dialog = Creating;
        Creating = nullptr;
        Dialog->SubclassWindow(reinterpret_cast<HWND>(WParam));
    }
    return ::CallNextHookEx(CreationHookHandle, Code, WParam, LParam);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND Window, UINT Message, WPARAM, LPARAM)
{
    if (Message == WM_INITDIALOG)
    {
        if (auto* Dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(Window)))
        {
            return Dialog->OnInitDialog();
        }
        return TRUE;
    }
    return FALSE;
}

HWND CDialog::CreateFromTemplate(UINT Id, HWND Owner)
{
    Creating = this;
    CreationHookHandle = ::SetWindowsHookExA(WH_CBT, &CDialog::CreationHook, nullptr, ::GetCurrentThreadId());
    HWND Window =
        ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(Id), Owner, &CDialog::DialogProc, 0);
    ::UnhookWindowsHookEx(CreationHookHandle);
    CreationHookHandle = nullptr;
    Creating = nullptr;
    return Window;
}

INT_PTR CDialog::DoModal()
{
    HWND Owner = ParentObject ? ParentObject->m_hWnd : nullptr;
    bModal = true;
    bEnded = false;
    if (!CreateFromTemplate(Template, Owner) || !m_hWnd)
    {
        return -1;
    }
    if (Owner)
    {
        ::EnableWindow(Owner, FALSE);
    }
    // OnInitDialog may already have ended the dialog.
    if (!bEnded)
    {
        ::ShowWindow(m_hWnd, SW_SHOW);
    }
    MSG Message;
    while (!bEnded && ::IsWindow(m_hWnd))
    {
        const BOOL Got = ::GetMessageA(&Message, nullptr, 0, 0);
        if (Got <= 0)
        {
            if (Got == 0)
            {
                // WM_QUIT belongs to the loop outside this one.
                ::PostQuitMessage(static_cast<int>(Message.wParam));
            }
            break;
        }
        if (!WalkPreTranslate(&Message))
        {
            ::TranslateMessage(&Message);
            ::DispatchMessageA(&Message);
        }
    }
    if (Owner)
    {
        ::EnableWindow(Owner, TRUE);
        ::SetActiveWindow(Owner);
    }
    if (m_hWnd)
    {
        HWND Window = m_hWnd;
        ::DestroyWindow(Window);
    }
    bModal = false;
    return ResultCode;
}

BOOL CDialog::Create(UINT TemplateId, CWnd* NewParent)
{
    Template = TemplateId;
    ParentObject = NewParent;
    bModal = false;
    return CreateFromTemplate(TemplateId, NewParent ? NewParent->m_hWnd : nullptr) != nullptr;
}

void CDialog::EndDialog(INT_PTR Code)
{
    ResultCode = Code;
    bEnded = true;
    if (!bModal && m_hWnd)
    {
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
    // Wakes the modal loop.
    if (bModal && m_hWnd)
    {
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
}

BOOL CDialog::OnInitDialog()
{
    return TRUE;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* Message)
{
    if (Message->message >= WM_KEYFIRST && Message->message <= WM_KEYLAST)
    {
        return ::IsDialogMessageA(m_hWnd, Message);
    }
    return FALSE;
}

LRESULT CDialog::WindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WM_DRAWITEM)
    {
        const auto* Item = reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
        if (CWnd* Control = Item ? CWnd::FromHandle(Item->hwndItem) : nullptr;
            Control && Control->OnReflectedDrawItem(*Item))
        {
            return TRUE;
        }
    }
    if (Message == WM_COMMAND && LParam == 0)
    {
        // Enter and Escape, and menu commands.
        switch (LOWORD(WParam))
        {
        case IDOK:
            OnOK();
            return 0;
        case IDCANCEL:
            OnCancel();
            return 0;
        default:
            break;
        }
    }
    if (Message == WM_COMMAND && LOWORD(WParam) == IDCANCEL && HIWORD(WParam) == BN_CLICKED)
    {
        OnCancel();
        return 0;
    }
    return Default();
}
} // namespace Launcher
