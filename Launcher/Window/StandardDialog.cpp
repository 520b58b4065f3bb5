#include "StandardDialog.h"

namespace Launcher
{
FSetLayeredWindowAttributes FindSetLayeredWindowAttributes(const char* Module)
{
    HMODULE User = ::GetModuleHandleA(Module);
    return User ? reinterpret_cast<FSetLayeredWindowAttributes>(
                      reinterpret_cast<void*>(::GetProcAddress(User, "SetLayeredWindowAttributes")))
                : nullptr;
}

CStandardDialog::CStandardDialog(UINT TemplateId, COLORREF KeyColour, CWnd* Parent)
    : CDialog(TemplateId, Parent)
    , Key(KeyColour)
{
}

CStandardDialog::~CStandardDialog()
{
    if (Brush)
    {
        ::DeleteObject(Brush);
    }
}

BOOL CStandardDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!Brush)
    {
        Brush = ::CreateSolidBrush(Key);
    }
    ModifyStyleEx(0, WS_EX_LAYERED);
    if (const FSetLayeredWindowAttributes SetAttributes = FindSetLayeredWindowAttributes("User32.DLL"))
    {
        SetAttributes(m_hWnd, Key, 0, LWA_COLORKEY);
    }
    return TRUE;
}

void CStandardDialog::OnOK()
{
    if (HWND Parent = GetParentWindow())
    {
        ::SendMessageA(Parent, WM_CLOSE, 0, 0);
    }
    CDialog::OnOK();
}

void CStandardDialog::OnCancel()
{
    if (HWND Parent = GetParentWindow())
    {
        ::SendMessageA(Parent, WM_CLOSE, 0, 0);
    }
    CDialog::OnCancel();
}

void CStandardDialog::EndBothDialogs(INT_PTR Code)
{
    if (auto* ParentDialog = dynamic_cast<CDialog*>(CWnd::FromHandle(GetParentWindow())))
    {
        ParentDialog->EndDialog(0);
    }
    else if (HWND Parent = GetParentWindow())
    {
        ::SendMessageA(Parent, WM_CLOSE, 0, 0);
    }
    EndDialog(Code);
}

LRESULT CStandardDialog::WindowProc(UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WM_CTLCOLORDLG && Brush)
    {
        return reinterpret_cast<LRESULT>(Brush);
    }
    return CDialog::WindowProc(Message, WParam, LParam);
}
} // namespace Launcher
