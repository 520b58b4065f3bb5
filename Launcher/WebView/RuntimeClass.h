// The description of a window class that can be made by it, and knows its base.
#pragma once

#include "Launcher/Window/Wnd.h"

#include <memory>

namespace Launcher
{
struct FRuntimeClass
{
    const char* ClassName;
    const FRuntimeClass* Base;
    // Null for a class that is not made by its description.
    std::unique_ptr<CWnd> (*CreateObject)();

    bool IsDerivedFrom(const FRuntimeClass* Other) const
    {
        for (const FRuntimeClass* Class = this; Class; Class = Class->Base)
        {
            if (Class == Other)
            {
                return true;
            }
        }
        return false;
    }
};
} // namespace Launcher
