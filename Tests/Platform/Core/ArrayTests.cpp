/*
 * Checks the array container's layout, copying, editing, growth, storage release and index checks.
 * Elements that own text make a shallow copy or a stale reference show up as wrong contents. Each
 * test builds its own arrays and relies on no other.
 */
#include "Platform/Core/Containers/Array.h"

#include "Platform/Core/Containers/String.h"

#include <gtest/gtest.h>

TEST(Array, LayoutIsPointerCountCapacityPackedToFourBytes)
{
    static_assert(sizeof(TArray<FString>) == 16);
    struct alignas(4) FRow
    {
        int32 Plain;
        FString Owned;
    };
    // Four-byte packing puts Owned right after Plain, 4 + 16 = 20; eight-byte pointer alignment
    // would pad the row to 24.
    static_assert(sizeof(FRow) == 20 && offsetof(FRow, Owned) == 4);
}

TEST(Array, CopiesAreDeepAndMovesLeaveTheSourceEmpty)
{
    TArray<FString> Names{u"a", u"bb"};
    TArray<FString> Copy = Names;
    Copy[0] += u"x";
    EXPECT_EQ(Names[0], u"a");
    TArray<FString> Moved = std::move(Copy);
    // The moved-from state is part of the container's contract.
    EXPECT_EQ(Copy.Num(), 0);           // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_EQ(Copy.GetData(), nullptr); // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
    EXPECT_EQ(Moved[0], u"ax");
}

TEST(Array, RemoveInsertAndFind)
{
    TArray<int32> Values{1, 2, 3, 2};
    // Both 2s go, leaving {1, 3}; the result is the number removed.
    EXPECT_EQ(Values.RemoveItem(2), 2);
    Values.Insert(9, 0);
    EXPECT_EQ(Values, (TArray<int32>{9, 1, 3}));
    EXPECT_EQ(Values.Find(3), 2);
    EXPECT_EQ(Values.Find(7), INDEX_NONE);
    Values.RemoveAt(0, 3);
    EXPECT_TRUE(Values.IsEmpty());
}

TEST(Array, AnElementOfTheArrayItselfCanBeAddedAndAppendedWhileItGrows)
{
    // Each add below finds the storage full, so the element it copies is in storage that growing moves.
    TArray<FString> Names{FString(u"first element, long enough to own its text")};
    for (int32 Round = 0; Round < 6; ++Round)
    {
        Names.Add(Names[0]);
        Names.Emplace(Names[Names.Num() - 1]);
        // A round takes n elements to 2(n + 2): 1, 6, 16, and so on to 316.
        Names.Append(Names);
    }
    for (const FString& Name : Names)
    {
        EXPECT_EQ(Name, u"first element, long enough to own its text");
    }
    TArray<int32> Numbers{7};
    for (int32 Round = 0; Round < 10; ++Round)
    {
        Numbers.Append(Numbers);
    }
    // Ten doublings of one element give 1024; a zero among them would mean an element was not
    // copied properly.
    EXPECT_EQ(Numbers.Num(), 1024);
    EXPECT_EQ(Numbers.Find(0), INDEX_NONE);
}

TEST(Array, EmptyFreesStorageAndAnEmptyArrayOwnsNone)
{
    const int64 Before = GetMemoryStats().Live();
    {
        TArray<FString> Strings;
        EXPECT_EQ(GetMemoryStats().Live(), Before);
        Strings.Add(u"text");
        Strings.Empty();
        EXPECT_EQ(Strings.Max(), 0);
        // Checked while Strings is still in scope, so Empty has to free the storage, not the
        // destructor.
        EXPECT_EQ(GetMemoryStats().Live(), Before);
    }
}

TEST(ArrayDeathTest, OutOfRangeIndexIsFatal)
{
    TArray<int32> Values{1};
    EXPECT_DEATH(Values[1], "Assertion failed");
    EXPECT_DEATH(Values[-1], "Assertion failed");
}
