// Counts every heap allocation of the benchmark program, so a benchmark can show that a path allocates nothing.
#pragma once

#include <cstdint>

std::int64_t HeapAllocationCount();
