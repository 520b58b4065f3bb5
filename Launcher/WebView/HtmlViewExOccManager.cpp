#include "HtmlViewExOccManager.h"

#include <new>

namespace Launcher
{
TComPtr<COleControlSite> CHtmlViewExOccManager::CreateSite(CControlContainer* Container)
{
    m_pLastSite = TComPtr<CHtmlViewExSite>::Adopt(new (std::nothrow) CHtmlViewExSite(Container));
    return TComPtr<COleControlSite>(m_pLastSite.Get());
}
} // namespace Launcher
