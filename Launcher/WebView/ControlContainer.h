// A window that hosts controls: it receives their events and answers their ambient properties.
#pragma once

#include "Com.h"

namespace Launcher
{
class COleControlSite;
class CWnd;

class CControlContainer
{
public:
    virtual ~CControlContainer() = default;

    // The window the controls are children of.
    virtual CWnd* GetContainerWnd() = 0;
    // An event the control with the id raised; true when the container's event map took it.
    virtual bool OnControlEvent(UINT ControlId, DISPID Event, const DISPPARAMS& Params);
    // An ambient property the control of the site asks for: TRUE with the value set when answered.
    virtual BOOL OnAmbientProperty(COleControlSite* Site, DISPID Property, VARIANT* Value);
};
} // namespace Launcher
