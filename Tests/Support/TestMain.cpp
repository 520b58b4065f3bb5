#include <gtest/gtest.h>

int main(int ArgCount, char** Args)
{
    testing::InitGoogleTest(&ArgCount, Args);
    // Death tests re-run the program; threads (the console reader) make the fork-only style unsafe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
