// The engine's one source of random draws. Every draw lies in 0..RandMax (32767) on every system and follows
// from the seed alone, so a match started with one seed and run with fixed frame times repeats exactly.
// Game thread only.
#pragma once

#include "CoreTypes.h"

inline constexpr int32 RandMax = 32767;

// Restarts the sequence; the sequence before any call is that of seed 1.
void appSRand(uint32 Seed);
// The next draw, in [0, RandMax].
int32 appRand();
// A uniform draw: the next draw divided by RandMax, in [0, 1] with both ends included.
float appRandUnit();
