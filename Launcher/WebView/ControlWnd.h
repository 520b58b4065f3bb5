// The window wrapper of a hosted control: creates the control through the module's site manager,
// routes its window's messages like any CWnd and reaches its automation interface.
#pragma once

#include "ComPtr.h"
#include "OleControlSite.h"

#include "Launcher/Window/Wnd.h"

#include <memory>
#include <span>

namespace Launcher
{
class CControlWnd : public CWnd
{
public:
    CControlWnd() = default;
    ~CControlWnd() override;

    // The control of the class as a child of the parent, in place at the rectangle (in the parent's
    // client coordinates). The parent takes the events and answers the ambient properties when it is a
    // control container.
    BOOL CreateControl(REFCLSID Class, const char* WindowName, DWORD Style, const RECT& Rect, CWnd* Parent, UINT Id);
    void DestroyControl();

    COleControlSite* GetControlSite() const { return Site.Get(); }
    IUnknown* GetControlUnknown() const { return Site ? Site->GetControlUnknown() : nullptr; }
    // Calls a member of the control's automation interface with its arguments in call order.
    HRESULT InvokeHelper(DISPID Member, WORD Flags, std::span<VARIANT> Arguments, VARIANT* Result) const;

private:
    // The container of a control whose parent window is none itself: no events, default ambients.
    class FParentContainer final : public CControlContainer
    {
    public:
        explicit FParentContainer(CWnd* ParentWindow)
            : Parent(ParentWindow)
        {
        }
        CWnd* GetContainerWnd() override { return Parent; }

    private:
        CWnd* Parent;
    };

    std::unique_ptr<FParentContainer> ParentContainer;
    TComPtr<COleControlSite> Site;
};
} // namespace Launcher
