#include "Platform/Core/CodePage.h"

#include <gtest/gtest.h>

int main(int ArgCount, char** Args)
{
    testing::InitGoogleTest(&ArgCount, Args);
    // As the game program does: the system code page follows the environment's locale.
    UseEnvironmentCodePage();
    // Death tests re-run the program; threads (the console reader) make the fork-only style unsafe.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
