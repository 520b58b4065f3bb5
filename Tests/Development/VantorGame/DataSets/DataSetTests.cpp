/*
 * Checks how the data set classes use memory, what their text and value getters return, and how
 * large their rows are. Type lists run one generic check over many classes, and
 * CountAllocatorCalls measures the engine allocations and frees around a single step. The counts
 * are exact, so class registration, which allocates by itself, has to happen before a measurement
 * begins. Each test frees the sets it makes, because later tests in the process share the same
 * counters.
 */
#include "Development/Src/VantorGame/Src/DataSets/AvatarAndSkillSets.h"
#include "Development/Src/VantorGame/Src/DataSets/TableDataSets.h"
#include "Platform/Core/Memory.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace
{
// Carries types only and is never instantiated. The check must be a lambda with a template
// parameter, such as []<typename T>(), because the class is passed as a template argument and not
// as a value.
template <typename... TClasses>
struct TClassList
{
    // Runs Check.template operator()<T>() for every class of the list, in order.
    template <typename TCheck>
    static void ForEach(TCheck&& Check)
    {
        (Check.template operator()<TClasses>(), ...);
    }
};

using FTableClasses =
    TClassList<UUVNSkillDataSet, UUVNCharDataSet, UUVNMonsterDataSet, UUVNItemDataSet, UUVNSEDataSet, UUVNScoreDataSet,
               UUVNEmblemDataSet, UUVNCardDataSet, UUVNAIDataSet, UUVNAchievementRewardDataSet, UUVNExpDataSet,
               UUVNCellDataSet, UUVNPropertyDataSet, UUVNShiftChangeDataSet, UUVNTextDataSet, UUVNTextMapDataSet,
               UUVNTextItemDataSet, UUVNTextSkillDataSet, UUVNTextTitleDataSet, UUVNTextSkillCardDataSet,
               UUVNTextCharacterDataSet>;
using FObjectTables = TClassList<UUVNAvatarDataSet, UUVNSkillActionSet, UUVNSkillSet>;

// Engine allocations and frees made by Action.
template <typename TAction>
FMemoryStats CountAllocatorCalls(TAction&& Action)
{
    // Copied by value, since a reference could follow the running counters and make every
    // difference zero. With 10 allocations before and 13 after, the result is 3. The counters are
    // global, so everything Action triggers is included.
    const FMemoryStats Before = GetMemoryStats();
    Action();
    const FMemoryStats& After = GetMemoryStats();
    return {After.Allocations - Before.Allocations, After.Frees - Before.Frees};
}

// Gives a string text of its own: one allocation.
void Fill(FString& Text)
{
    // The tests call this outside CountAllocatorCalls and compare live blocks, so only the text
    // that stays allocated matters to their totals.
    Text = FString(u"text");
}

// The size of one row of a row-array member's type.
template <typename TRowArray>
constexpr std::size_t RowBytes = sizeof(typename TRowArray::ElementType);
} // namespace

TEST(DataSets, ANeverFilledSetAllocatesAndFreesOnlyItsObject)
{
    const auto Check = []<typename T>()
    {
        // The same lines run for 24 classes, so the trace is what tells a failure in one from a
        // failure in another.
        SCOPED_TRACE(T::StaticRegistration.CppName);
        UClass* Class = T::StaticClass(); // registering a class allocates its class object's texts
        T* Set = nullptr;
        const FMemoryStats Made = CountAllocatorCalls([&] { Set = ConstructObject<T>(Class); });
        // A failed ASSERT leaves only this lambda, so the remaining classes are still checked.
        ASSERT_NE(Set, nullptr);
        // The one allocation is the object itself, which shows that the constructor reserves
        // nothing for arrays or strings.
        EXPECT_EQ(Made.Allocations, 1);
        const FMemoryStats Freed = CountAllocatorCalls([&] { FObjectRegistry::Free(Set); });
        EXPECT_EQ(Freed.Allocations, 0);
        EXPECT_EQ(Freed.Frees, 1);
    };
    FTableClasses::ForEach(Check);
    FObjectTables::ForEach(Check);
}

TEST(DataSets, RowsWithEmptyOwnedMembersFreeOnlyTheRowStorage)
{
    constexpr int32 NumRows = 5;
    const auto Check = []<typename T>()
    {
        SCOPED_TRACE(T::StaticRegistration.CppName);
        T* Set = ConstructObject<T>();
        // Five rows must come from one allocation, not one per row. Zeroed memory has to count as
        // valid empty members, because freeing the set destroys these rows without any constructor
        // having run on them.
        EXPECT_EQ(CountAllocatorCalls([&] { Set->Rows.AddZeroed(NumRows); }).Allocations, 1);
        const FMemoryStats Freed = CountAllocatorCalls([&] { FObjectRegistry::Free(Set); });
        EXPECT_EQ(Freed.Allocations, 0);
        EXPECT_EQ(Freed.Frees, 2); // the row storage, then the object
    };
    FTableClasses::ForEach(Check);
    // Of the classes in FObjectTables only this one takes part, so the template operator is called
    // by hand.
    Check.operator()<UUVNSkillActionSet>();
}

TEST(DataSets, AFilledTextCharacterSetFreesFortyStringsPerRowThenTheStorage)
{
    constexpr int32 NumRows = 3;
    // Each row has four text arrays of NumTextColumns strings, so the total of 40 holds only while
    // NumTextColumns is 10.
    constexpr int32 StringsPerRow = 40;
    // Registering after LiveBefore was read would leave those texts in the final count and fail
    // the last check.
    UUVNTextCharacterDataSet::StaticClass(); // its class object's texts stay allocated
    const int64 LiveBefore = GetMemoryStats().Live();
    UUVNTextCharacterDataSet* Set = ConstructObject<UUVNTextCharacterDataSet>();
    Set->Rows.AddZeroed(NumRows);
    for (FTextCharacterRow& Row : Set->Rows)
    {
        // The arrays decay to pointers in this list and lose their length, so NumTextColumns has
        // to bound the inner loop.
        for (FString* Texts : {Row.Texts0, Row.Texts1, Row.Texts2, Row.Texts3})
        {
            for (int32 Index = 0; Index < NumTextColumns; ++Index)
            {
                Fill(Texts[Index]);
            }
        }
    }
    // Expects 122 more live blocks: the object, the row storage and 3 * 40 strings. It is an
    // ASSERT because the free count below means nothing if the filling went wrong.
    ASSERT_EQ(GetMemoryStats().Live(), LiveBefore + 2 + NumRows * StringsPerRow);

    const FMemoryStats Freed = CountAllocatorCalls([&] { FObjectRegistry::Free(Set); });
    EXPECT_EQ(Freed.Allocations, 0);
    // The same 122 blocks must come back, so a destructor that skipped one column would fall 3
    // short, one string for each row.
    EXPECT_EQ(Freed.Frees, NumRows * StringsPerRow + 2);
    EXPECT_EQ(GetMemoryStats().Live(), LiveBefore);
}

TEST(DataSets, SetsOfSeveralMembersFreeEveryArrayAndString)
{
    UUVNAvatarDataSet::StaticClass(); // their class objects' texts stay allocated
    UUVNSkillSet::StaticClass();
    const int64 LiveBefore = GetMemoryStats().Live();
    UUVNAvatarDataSet* Avatars = ConstructObject<UUVNAvatarDataSet>();
    UUVNSkillSet* Skills = ConstructObject<UUVNSkillSet>();
    // One row per avatar table, text in its second string only; two sets, all three strings in the second.
    for (TArray<FAvatarRow>* Rows :
         {&Avatars->Rows0, &Avatars->Rows1, &Avatars->Rows2, &Avatars->Rows3, &Avatars->Rows4, &Avatars->Rows5})
    {
        // Emplace returns the new row, which is filled at once. Each of the six tables therefore
        // owns two blocks, its storage and one string.
        Fill(Rows->Emplace().Text1);
    }
    // Row 0 keeps its empty strings, so the free count also shows that empty members beside filled
    // ones free nothing.
    Avatars->SetRows.AddZeroed(2);
    for (FString* Text : {&Avatars->SetRows[1].Text0, &Avatars->SetRows[1].Text1, &Avatars->SetRows[1].Text2})
    {
        Fill(*Text);
    }
    Skills->Rows.AddZeroed(4);
    // Text sits in the last of the four rows only, so cleanup that stopped early would miss it.
    Fill(Skills->Rows[3].Text);
    for (FString* Text : {&Skills->Text0, &Skills->Text2, &Skills->Text4})
    {
        Fill(*Text);
    }

    // Both sets are freed in one measurement, so the expected total of 23 covers them together and
    // a mismatch does not tell which set caused it.
    const FMemoryStats Freed = CountAllocatorCalls(
        [&]
        {
            FObjectRegistry::Free(Avatars);
            FObjectRegistry::Free(Skills);
        });
    // Row storage: 7 avatar arrays and the skill rows; strings: 6 + 3 avatar texts, 1 + 3 skill texts; 2 objects.
    EXPECT_EQ(Freed.Frees, 8 + 13 + 2);
    // Also covers what the free count cannot: a block allocated while freeing and then left behind
    // would raise the live count.
    EXPECT_EQ(GetMemoryStats().Live(), LiveBefore);
}

TEST(DataSets, TextIsEmptyAndValueIsTheCurrentOne)
{
    // Each class gets its own number, 17 for the first and 18 for the next, so a value left over
    // from another class cannot pass.
    int32 NextValue = 17;
    FTableClasses::ForEach(
        [&]<typename T>()
        {
            SCOPED_TRACE(T::StaticRegistration.CppName);
            // Held through the base type, so the getters are called as code that knows only
            // UUVNXMLDataSet would call them. Each class in the list has to derive from it.
            UUVNXMLDataSet* Set = ConstructObject<T>();
            const FDataSetValue Value{NextValue++};
            Set->DataSetValue = Value;
            // Starts non-empty so that the IsEmpty check proves the getter's result was really
            // assigned. Its own allocation falls outside the measured step.
            FString Text(u"stale");
            EXPECT_EQ(CountAllocatorCalls([&] { Text = Set->GetDataSetText(); }).Allocations, 0);
            EXPECT_TRUE(Text.IsEmpty());
            EXPECT_EQ(Set->GetDataSetValue(), Value);
            // The second read shows that the getter does not use up or advance the value, and the
            // next line checks that the stored field is unchanged as well.
            EXPECT_EQ(Set->GetDataSetValue(), Value);
            EXPECT_EQ(Set->DataSetValue, Value);
            FObjectRegistry::Free(Set);
        });
}

TEST(DataSets, EveryRowArrayHoldsRowsOfTheStatedSize)
{
    struct FCase
    {
        // Inside this struct RowBytes is the measured size of a case, while in the table below the
        // same name with angle brackets is the template that computes it.
        const char* Member;
        std::size_t RowBytes;
        std::size_t Expected;
    };
    // The expected sizes are written as plain numbers, not derived from the row types, so adding,
    // removing or resizing a field shows up here. The six avatar tables are listed one by one,
    // since each member could change its row type separately.
    const FCase Cases[] = {
        {"UUVNSkillDataSet::Rows", RowBytes<decltype(UUVNSkillDataSet::Rows)>, 404},
        {"UUVNCharDataSet::Rows", RowBytes<decltype(UUVNCharDataSet::Rows)>, 124},
        {"UUVNMonsterDataSet::Rows", RowBytes<decltype(UUVNMonsterDataSet::Rows)>, 144},
        {"UUVNItemDataSet::Rows", RowBytes<decltype(UUVNItemDataSet::Rows)>, 96},
        {"UUVNSEDataSet::Rows", RowBytes<decltype(UUVNSEDataSet::Rows)>, 72},
        {"UUVNScoreDataSet::Rows", RowBytes<decltype(UUVNScoreDataSet::Rows)>, 28},
        {"UUVNEmblemDataSet::Rows", RowBytes<decltype(UUVNEmblemDataSet::Rows)>, 20},
        {"UUVNCardDataSet::Rows", RowBytes<decltype(UUVNCardDataSet::Rows)>, 200},
        {"UUVNTextDataSet::Rows", RowBytes<decltype(UUVNTextDataSet::Rows)>, 164},
        {"UUVNTextMapDataSet::Rows", RowBytes<decltype(UUVNTextMapDataSet::Rows)>, 164},
        {"UUVNTextItemDataSet::Rows", RowBytes<decltype(UUVNTextItemDataSet::Rows)>, 328},
        {"UUVNTextSkillDataSet::Rows", RowBytes<decltype(UUVNTextSkillDataSet::Rows)>, 324},
        {"UUVNTextTitleDataSet::Rows", RowBytes<decltype(UUVNTextTitleDataSet::Rows)>, 324},
        {"UUVNTextSkillCardDataSet::Rows", RowBytes<decltype(UUVNTextSkillCardDataSet::Rows)>, 116},
        {"UUVNTextCharacterDataSet::Rows", RowBytes<decltype(UUVNTextCharacterDataSet::Rows)>, 644},
        {"UUVNAvatarDataSet::Rows0", RowBytes<decltype(UUVNAvatarDataSet::Rows0)>, 40},
        {"UUVNAvatarDataSet::Rows1", RowBytes<decltype(UUVNAvatarDataSet::Rows1)>, 40},
        {"UUVNAvatarDataSet::Rows2", RowBytes<decltype(UUVNAvatarDataSet::Rows2)>, 40},
        {"UUVNAvatarDataSet::Rows3", RowBytes<decltype(UUVNAvatarDataSet::Rows3)>, 40},
        {"UUVNAvatarDataSet::Rows4", RowBytes<decltype(UUVNAvatarDataSet::Rows4)>, 40},
        {"UUVNAvatarDataSet::Rows5", RowBytes<decltype(UUVNAvatarDataSet::Rows5)>, 40},
        {"UUVNAvatarDataSet::SetRows", RowBytes<decltype(UUVNAvatarDataSet::SetRows)>, 56},
        {"UUVNSkillActionSet::Rows", RowBytes<decltype(UUVNSkillActionSet::Rows)>, 76},
        {"UUVNSkillSet::Rows", RowBytes<decltype(UUVNSkillSet::Rows)>, 64},
    };
    for (const FCase& Case : Cases)
    {
        // EXPECT lets the loop go on, so one run reports each member whose size is off, by name.
        EXPECT_EQ(Case.RowBytes, Case.Expected) << Case.Member;
    }
}
