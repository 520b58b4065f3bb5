// The engine allocator. It is the C++ heap; every allocation of the program goes through it.
#pragma once

#include "CoreTypes.h"

void* appMalloc(std::size_t Size);
void* appRealloc(void* Ptr, std::size_t Size);
void appFree(void* Ptr);

// Counts live engine allocations; tests use it to show that a destroy freed what it should.
struct FMemoryStats
{
    int64 Allocations = 0;
    int64 Frees = 0;
    int64 Live() const { return Allocations - Frees; }
};
const FMemoryStats& GetMemoryStats();
