/*
 * Checks that the random generator repeats its sequence for a seed and spreads its draws evenly
 * from 0 to RandMax. appSRand sets state that appRand and appRandUnit share, so each test seeds
 * before it draws.
 */
#include "Platform/Core/Random.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
std::vector<int32> Draws(uint32 Seed, int32 Count)
{
    // Seeding on every call starts the sequence afresh, which makes two calls comparable.
    appSRand(Seed);
    std::vector<int32> Out;
    for (int32 Idx = 0; Idx < Count; ++Idx)
    {
        Out.push_back(appRand());
    }
    return Out;
}
} // namespace

TEST(Random, OneSeedGivesOneSequenceAndAnotherSeedAnother)
{
    const std::vector<int32> First = Draws(7, 64);
    EXPECT_EQ(Draws(7, 64), First);
    EXPECT_NE(Draws(8, 64), First);
}

TEST(Random, DrawsCoverTheWholeRangeAndNoMore)
{
    appSRand(12345);
    int32 Lowest = RandMax;
    int32 Highest = 0;
    std::vector<int32> Buckets(8, 0);
    constexpr int32 Count = 200000;
    for (int32 Idx = 0; Idx < Count; ++Idx)
    {
        const int32 Draw = appRand();
        ASSERT_GE(Draw, 0);
        ASSERT_LE(Draw, RandMax);
        Lowest = std::min(Lowest, Draw);
        Highest = std::max(Highest, Draw);
        // Eight buckets of 4096 values: the highest draw, 32767, lands in bucket 7.
        ++Buckets[static_cast<std::size_t>(Draw / 4096)];
    }
    EXPECT_EQ(Lowest, 0);
    EXPECT_EQ(Highest, RandMax);
    for (int32 Bucket : Buckets)
    {
        constexpr double EvenShare = Count / 8.0;
        // An even share is 25000, so a bucket may be off by 2500.
        EXPECT_NEAR(Bucket, EvenShare, EvenShare / 10.0); // within 10% of an even share
    }
}

TEST(Random, UnitDrawIsTheDrawOverItsMaximum)
{
    appSRand(99);
    const int32 Draw = appRand();
    appSRand(99);
    EXPECT_FLOAT_EQ(appRandUnit(), static_cast<float>(Draw) / 32767.0f);
}
