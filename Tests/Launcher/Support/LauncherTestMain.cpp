#include <gtest/gtest.h>

int main(int ArgCount, char** Args)
{
    testing::InitGoogleTest(&ArgCount, Args);
    return RUN_ALL_TESTS();
}
