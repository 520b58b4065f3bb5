// A plain window wrapper around a browser control in a dialog.
#pragma once

#include "ControlContainer.h"
#include "ControlWnd.h"
#include "EventMap.h"
#include "FormView.h"

#include <string>

namespace Launcher
{
class CExplorer : public CControlWnd, public CControlContainer
{
public:
    static const FRuntimeClass RuntimeClass;

    CExplorer() = default;
    ~CExplorer() override = default;

    // The browser control as the wrapper's window, without persisted state.
    virtual BOOL Create(const char* ClassName, const char* WindowName, DWORD Style, const RECT& Rect, CWnd* Parent,
                        UINT Id, FCreateContext* Context);
    static const CLSID& GetClsid();

    CWnd* GetContainerWnd() override { return this; }
    bool OnControlEvent(UINT ControlId, DISPID Event, const DISPPARAMS& Params) override;

    // The status texts of the dialog's two browser children; nothing uses them yet.
    void OnStatusTextChangeFirst(const std::string& Text);
    void OnStatusTextChangeSecond(const std::string& Text);
};
} // namespace Launcher
