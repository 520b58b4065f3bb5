#include "ControlWnd.h"

#include "OccManager.h"

#include <vector>

namespace Launcher
{
CControlWnd::~CControlWnd()
{
    DestroyControl();
}

BOOL CControlWnd::CreateControl(REFCLSID Class, const char* WindowName, DWORD Style, const RECT& Rect, CWnd* Parent,
                                UINT Id)
{
    DestroyControl();
    if (!Parent)
    {
        return FALSE;
    }
    auto* Container = dynamic_cast<CControlContainer*>(Parent);
    if (!Container)
    {
        ParentContainer = std::make_unique<FParentContainer>(Parent);
        Container = ParentContainer.get();
    }
    Site = GetControlContainerManager().CreateSite(Container);
    if (!Site || FAILED(Site->CreateControl(Class, Rect, Id, Style)) || !SubclassWindow(Site->GetControlWindow()))
    {
        DestroyControl();
        return FALSE;
    }
    if (WindowName)
    {
        ::SetWindowTextA(m_hWnd, WindowName);
    }
    return TRUE;
}

void CControlWnd::DestroyControl()
{
    if (m_hWnd)
    {
        UnsubclassWindow();
    }
    if (Site)
    {
        Site->DetachContainer();
        Site.Reset();
    }
    ParentContainer.reset();
}

HRESULT CControlWnd::InvokeHelper(DISPID Member, WORD Flags, std::span<VARIANT> Arguments, VARIANT* Result) const
{
    TComPtr<IDispatch> Automation;
    if (IUnknown* Control = GetControlUnknown())
    {
        Control->QueryInterface(IID_IDispatch, Automation.PutVoid());
    }
    if (!Automation)
    {
        return E_NOINTERFACE;
    }
    // Automation takes its arguments last first.
    std::vector<VARIANT> Reversed(Arguments.rbegin(), Arguments.rend());
    DISPPARAMS Params{Reversed.data(), nullptr, static_cast<UINT>(Reversed.size()), 0};
    return Automation->Invoke(Member, IID_NULL, LOCALE_USER_DEFAULT, Flags, &Params, Result, nullptr, nullptr);
}
} // namespace Launcher
