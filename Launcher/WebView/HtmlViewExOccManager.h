// The site manager the web view installs: every site it makes is a web-view site, and the last one
// made is the view's.
#pragma once

#include "HtmlViewExSite.h"
#include "OccManager.h"

namespace Launcher
{
class CHtmlViewExOccManager : public COccManager
{
public:
    ~CHtmlViewExOccManager() override = default;
    TComPtr<COleControlSite> CreateSite(CControlContainer* Container) override;

    // The site made last; null before the first and after a failed one.
    TComPtr<CHtmlViewExSite> m_pLastSite;
};
} // namespace Launcher
