/*
 * Wraps the C heap with allocation counters and a fatal error on failure, so callers need no null
 * test.
 */
#include "Memory.h"

#include "Error.h"

#include <cstdlib>

namespace
{
FMemoryStats GStats;
}

void* appMalloc(std::size_t Size)
{
    // Zero bytes are raised to one, since malloc(0) may return null and would pass for a failure.
    void* Result = std::malloc(Size ? Size : 1);
    if (!Result)
    {
        appErrorf("Out of memory allocating %zu bytes", Size);
    }
    ++GStats.Allocations;
    return Result;
}

void* appRealloc(void* Ptr, std::size_t Size)
{
    if (!Ptr)
    {
        return appMalloc(Size);
    }
    void* Result = std::realloc(Ptr, Size ? Size : 1);
    if (!Result)
    {
        appErrorf("Out of memory reallocating %zu bytes", Size);
    }
    // The counters stay as they are: one live block has replaced another.
    return Result;
}

void appFree(void* Ptr)
{
    if (Ptr)
    {
        ++GStats.Frees;
        std::free(Ptr);
    }
}

const FMemoryStats& GetMemoryStats()
{
    return GStats;
}
