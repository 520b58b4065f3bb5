#include "Random.h"

namespace
{
// A 32-bit linear congruential generator; the draw is bits 16..30 of the state, whose low bits repeat too
// soon to be used.
constexpr uint32 Multiplier = 214013u;
constexpr uint32 Increment = 2531011u;
constexpr uint32 DefaultSeed = 1u;
constexpr int32 DrawShift = 16;

uint32 GRandomState = DefaultSeed;
} // namespace

void appSRand(uint32 Seed)
{
    GRandomState = Seed;
}

int32 appRand()
{
    GRandomState = GRandomState * Multiplier + Increment;
    return static_cast<int32>((GRandomState >> DrawShift) & static_cast<uint32>(RandMax));
}

float appRandUnit()
{
    return static_cast<float>(appRand()) / static_cast<float>(RandMax);
}
