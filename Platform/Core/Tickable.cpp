/*
 * Objects enter a shared list on construction and leave it on destruction; TickAll walks that list
 * in order of registration.
 */
#include "Tickable.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<FTickableObject*>& Tickables()
{
    static std::vector<FTickableObject*> Objects;
    return Objects;
}
// Counts TickAll calls in progress, so that a nested pass leaves the cleared slots for the
// outermost one to remove.
int32 GTickDepth = 0;
} // namespace

FTickableObject::FTickableObject()
{
    Tickables().push_back(this);
}

FTickableObject::~FTickableObject()
{
    auto& Objects = Tickables();
    const auto Found = std::find(Objects.begin(), Objects.end(), this);
    if (Found != Objects.end())
    {
        // During a pass the slot is cleared, not erased, so that the pass keeps its place.
        if (GTickDepth > 0)
        {
            *Found = nullptr;
        }
        else
        {
            Objects.erase(Found);
        }
    }
}

void FTickableObject::TickAll(float DeltaTime, bool bPaused)
{
    auto& Objects = Tickables();
    ++GTickDepth;
    // The count is fixed here so that additions wait; indexing stays valid even if an addition
    // reallocates the vector.
    const std::size_t Count = Objects.size();
    for (std::size_t Index = 0; Index < Count; ++Index)
    {
        FTickableObject* Object = Objects[Index];
        if (Object && Object->IsTickable() && (!bPaused || Object->IsTickableWhenPaused()))
        {
            Object->Tick(DeltaTime);
        }
    }
    if (--GTickDepth == 0)
    {
        std::erase(Objects, nullptr);
    }
}
