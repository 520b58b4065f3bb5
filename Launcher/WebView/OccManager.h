// The module's control-container manager: it makes the site of every control created from the moment
// it is installed, in any window of the module.
#pragma once

#include "ComPtr.h"
#include "OleControlSite.h"

#include <memory>

namespace Launcher
{
class COccManager
{
public:
    virtual ~COccManager() = default;
    // A new site for a control of the container; empty when none can be made.
    virtual TComPtr<COleControlSite> CreateSite(CControlContainer* Container);
};

// Installs the manager for the module; the views that installed earlier ones keep theirs.
void EnableControlContainer(std::shared_ptr<COccManager> Manager);
// The installed manager, or a plain one while none is.
COccManager& GetControlContainerManager();
} // namespace Launcher
