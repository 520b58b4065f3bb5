#include "Explorer.h"

#include "HtmlViewEx.h"

#include <exdispid.h>

namespace Launcher
{
namespace
{
// The browser children of the launcher's page dialog template.
constexpr UINT FirstBrowserId = 1000;
constexpr UINT SecondBrowserId = 1001;

constexpr TEventEntry<CExplorer> EventMap[] = {
    OnEvent<&CExplorer::OnStatusTextChangeFirst>(FirstBrowserId, DISPID_STATUSTEXTCHANGE),
    OnEvent<&CExplorer::OnStatusTextChangeSecond>(SecondBrowserId, DISPID_STATUSTEXTCHANGE),
};

std::unique_ptr<CWnd> CreateExplorer()
{
    return std::make_unique<CExplorer>();
}
} // namespace

const FRuntimeClass CExplorer::RuntimeClass{"CExplorer", nullptr, &CreateExplorer};

BOOL CExplorer::Create(const char*, const char* WindowName, DWORD Style, const RECT& Rect, CWnd* Parent, UINT Id,
                       FCreateContext*)
{
    return CreateControl(GetClsid(), WindowName, Style, Rect, Parent, Id);
}

const CLSID& CExplorer::GetClsid()
{
    return BrowserControlClass;
}

bool CExplorer::OnControlEvent(UINT ControlId, DISPID Event, const DISPPARAMS& Params)
{
    return DispatchEvent<CExplorer>(EventMap, *this, ControlId, Event, Params);
}

void CExplorer::OnStatusTextChangeFirst(const std::string&) {}

void CExplorer::OnStatusTextChangeSecond(const std::string&) {}
} // namespace Launcher
