/*
 * Checks the table behind FName: lookups ignore case but keep the first spelling, find-only
 * requests add nothing, and hard-coded names sit at fixed indices. The texts looked up in vain
 * must not be made into names elsewhere in the test program.
 */
#include "Platform/Core/Name.h"

#include <gtest/gtest.h>

TEST(Name, FindOrAddReturnsTheExistingNameWhateverTheCase)
{
    const FName First("SomeEventName");
    EXPECT_EQ(FName("someeventname"), First);
    EXPECT_EQ(FName(u"SOMEEVENTNAME"), First);
    EXPECT_EQ(FName("someeventname").ToUtf8(), "SomeEventName");
    EXPECT_EQ(FName("Tick"), FName(NAME_Tick));
}

TEST(Name, FindDoesNotAdd)
{
    EXPECT_TRUE(FName("NeverMadeBefore", FNAME_Find).IsNone());
    const int32 Count = FName::GetNameCount();
    (void)FName("NeverMadeBeforeEither", FNAME_Find);
    EXPECT_EQ(FName::GetNameCount(), Count);
}

TEST(Name, HardcodedNamesKeepTheirIndices)
{
    static const FHardcodedName Names[] = {{3000, "TestHardcoded"}};
    FName::AddHardcodedNames(Names);
    FName::AddHardcodedNames(Names); // the same again changes nothing
    EXPECT_EQ(FName("TestHardcoded").GetIndex(), 3000);
    EXPECT_EQ(FName::FromIndex(3000).ToUtf8(), "TestHardcoded");
    // An index that holds no name gives None.
    EXPECT_TRUE(FName::FromIndex(2999).IsNone());
    static const FHardcodedName Clash[] = {{3000, "OtherText"}};
    // The death test runs its statement in a child process, so the test run itself goes on.
    EXPECT_DEATH(FName::AddHardcodedNames(Clash), "Hard-coded name 3000 is already");
}
