#include "OccManager.h"

#include <new>

namespace Launcher
{
namespace
{
std::shared_ptr<COccManager>& InstalledManager()
{
    static std::shared_ptr<COccManager> Manager = std::make_shared<COccManager>();
    return Manager;
}
} // namespace

TComPtr<COleControlSite> COccManager::CreateSite(CControlContainer* Container)
{
    return TComPtr<COleControlSite>::Adopt(new (std::nothrow) COleControlSite(Container));
}

void EnableControlContainer(std::shared_ptr<COccManager> Manager)
{
    if (Manager)
    {
        InstalledManager() = std::move(Manager);
    }
}

COccManager& GetControlContainerManager()
{
    return *InstalledManager();
}
} // namespace Launcher
