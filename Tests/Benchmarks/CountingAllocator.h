// Counts every heap allocation of the benchmark program, so a benchmark can show that a path allocates nothing.
#pragma once

#include <cstdint>

std::int64_t HeapAllocationCount();

#include "Platform/Core/Memory.h"

#include <benchmark/benchmark.h>

// Fails the benchmark when the measured loop allocated, on the heap or through the engine allocator.
class FAllocationGuard
{
public:
    explicit FAllocationGuard(benchmark::State& InState)
        : State(InState)
        , Heap(HeapAllocationCount())
        , Engine(GetMemoryStats().Allocations)
    {
    }
    ~FAllocationGuard()
    {
        const auto Allocations = (HeapAllocationCount() - Heap) + (GetMemoryStats().Allocations - Engine);
        State.counters["allocations"] = static_cast<double>(Allocations);
        if (Allocations != 0)
        {
            State.SkipWithError("the call allocated");
        }
    }
    FAllocationGuard(const FAllocationGuard&) = delete;
    FAllocationGuard& operator=(const FAllocationGuard&) = delete;

private:
    benchmark::State& State;
    std::int64_t Heap;
    std::int64_t Engine;
};
