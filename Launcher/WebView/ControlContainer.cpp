#include "ControlContainer.h"

namespace Launcher
{
bool CControlContainer::OnControlEvent(UINT, DISPID, const DISPPARAMS&)
{
    return false;
}

BOOL CControlContainer::OnAmbientProperty(COleControlSite*, DISPID, VARIANT*)
{
    return FALSE;
}
} // namespace Launcher
