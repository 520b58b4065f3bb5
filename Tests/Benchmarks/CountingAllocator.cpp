#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<std::int64_t> GHeapAllocations{0};
}

std::int64_t HeapAllocationCount()
{
    return GHeapAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t Size)
{
    GHeapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* Memory = std::malloc(Size ? Size : 1))
    {
        return Memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}
