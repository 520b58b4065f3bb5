// The bounded readers on whatever a peer may send: texts without their NUL, odd lengths, short records, lists of
// unequal length and indices outside fixed storage.
#include "Development/Src/VantorGame/Src/Lobby/WireReaders.h"

#include <climits>
#include <gtest/gtest.h>

namespace
{
struct FTextCase
{
    const char* Name;
    // A std::string rather than a C string, since the cases hold zero bytes in the middle.
    std::string Bytes;
    std::u16string Expected;
};

// Appends byte by byte, so zeros are kept; a std::string made from a plain literal would end at
// the first one. Values above 127, such as 0xAC, keep their bit pattern in the cast.
std::string Bytes(std::initializer_list<int> Values)
{
    std::string Out;
    for (const int Value : Values)
    {
        Out.push_back(static_cast<char>(Value));
    }
    return Out;
}
} // namespace

TEST(WireReadersTest, ReadsATextUpToItsFirstZeroUnitAndNeverPastTheField)
{
    // Each pair of bytes is one UTF-16 unit, low byte first: 0x41, 0 is 'A' and 0x00, 0xAC is
    // U+AC00. The end of the field ends the text as well as a zero unit does, and a last byte
    // without a partner is dropped. The surrogate pair is the units 0xD83D and 0xDE00.
    const FTextCase Cases[] = {
        {"terminated", Bytes({0x41, 0, 0x42, 0, 0, 0}), u"AB"},
        {"empty field", "", u""},
        {"only the terminator", Bytes({0, 0}), u""},
        {"no terminator", Bytes({0x41, 0, 0x42, 0}), u"AB"},
        {"odd last byte", Bytes({0x41, 0, 0x42}), u"A"},
        {"single odd byte", Bytes({0x41}), u""},
        {"stops at the first zero unit", Bytes({0x41, 0, 0, 0, 0x42, 0, 0, 0}), u"A"},
        {"zero low byte is not a terminator", Bytes({0x00, 0xAC, 0, 0}), u"\uAC00"},
        {"surrogate pair", Bytes({0x3D, 0xD8, 0x00, 0xDE, 0, 0}), u"\U0001F600"},
    };
    for (const FTextCase& Case : Cases)
    {
        const FString Text = FromWireText(Case.Bytes);
        EXPECT_EQ(Text.View(), Case.Expected) << Case.Name;
        // Len counts UTF-16 units, so the surrogate pair has length 2.
        EXPECT_EQ(Text.Len(), static_cast<int32>(Case.Expected.size())) << Case.Name;
    }
}

TEST(WireReadersTest, WritesTextAsLittleEndianUnitsAndOneZeroUnit)
{
    EXPECT_EQ(ToWireText(FString(u"ab")), Bytes({0x61, 0, 0x62, 0, 0, 0}));
    EXPECT_EQ(ToWireText(FString()), Bytes({0, 0}));
    EXPECT_EQ(ToWireText(FString(u"\uAC00")), Bytes({0x00, 0xAC, 0, 0}));
    const FString Korean(u"승리팀 Vantor");
    EXPECT_EQ(FromWireText(ToWireText(Korean)), Korean);
}

TEST(WireReadersTest, TakesAFixedRecordOnlyWhenTheFieldHoldsIt)
{
    struct FRecord
    {
        uint8 Data[4];
    };
    // The nines mark a record that was not written: a refused read must not leave even the bytes
    // that did fit.
    FRecord Record{{9, 9, 9, 9}};
    EXPECT_FALSE(ReadFixedRecord(Bytes({1, 2, 3}), Record));
    EXPECT_EQ(Record.Data[0], 9);
    EXPECT_EQ(Record.Data[3], 9);
    EXPECT_FALSE(ReadFixedRecord(std::string(), Record));
    // Six bytes for a four-byte record: the first four are taken and the rest ignored.
    EXPECT_TRUE(ReadFixedRecord(Bytes({1, 2, 3, 4, 5, 6}), Record));
    EXPECT_EQ(Record.Data[0], 1);
    EXPECT_EQ(Record.Data[3], 4);
}

TEST(WireReadersTest, ListEntriesPastEitherEndGiveTheFallback)
{
    google::protobuf::RepeatedField<int32> List;
    List.Add(7);
    List.Add(8);
    // The wide values catch an index narrowed before its range check: INT64_MIN cut to 32 bits is
    // 0, which would return the entry 7 in place of the fallback.
    const int64 Indices[] = {-1, 2, INT32_MAX, int64(INT32_MAX) + 1, INT64_MIN};
    for (const int64 Index : Indices)
    {
        EXPECT_EQ(ListEntry(List, Index, -5), -5) << Index;
    }
    EXPECT_EQ(ListEntry(List, 1, -5), 8);

    google::protobuf::RepeatedPtrField<std::string> Messages;
    *Messages.Add() = "x";
    // For a list of messages the result is a pointer, and null takes the place of the fallback
    // value.
    EXPECT_EQ(ListEntry(Messages, 1), nullptr);
    EXPECT_EQ(ListEntry(Messages, -1), nullptr);
    ASSERT_NE(ListEntry(Messages, 0), nullptr);
    EXPECT_EQ(*ListEntry(Messages, 0), "x");

    // The lists hold 2 and 1 entries; the shorter one sets how far both can be walked together.
    EXPECT_EQ(CommonLength(List, Messages), 1);
}

TEST(WireReadersTest, SlotsOutsideTheStorageAreNull)
{
    int32 Storage[4] = {1, 2, 3, 4};
    TArray<int32> Array{5, 6};
    // Index 4 is the first one past the plain array. The TArray has two elements, so its own first
    // outside index, 2, is checked after the loop.
    const int64 Outside[] = {-1, 4, int64(INT32_MAX) + 1, INT64_MIN, INT64_MAX};
    for (const int64 Index : Outside)
    {
        EXPECT_EQ(FindSlot(Storage, Index), nullptr) << Index;
        EXPECT_EQ(FindSlot(Array, Index), nullptr) << Index;
    }
    EXPECT_EQ(FindSlot(Array, 2), nullptr);
    ASSERT_NE(FindSlot(Storage, 3), nullptr);
    EXPECT_EQ(*FindSlot(Storage, 3), 4);
    ASSERT_NE(FindSlot(Array, 1), nullptr);
    EXPECT_EQ(*FindSlot(Array, 1), 6);
}

TEST(WireReadersTest, NarrowingAndSumsFollowTwosComplement)
{
    // 300 is 256 + 44, and -1 has all its bits set, which makes 255 as an unsigned byte.
    EXPECT_EQ(LowByte(300), 44);
    EXPECT_EQ(LowByte(-1), 255);
    EXPECT_EQ(Low32((int64(1) << 32) + 5), 5);
    EXPECT_EQ(Low32(-1), -1);
    // Signed overflow is undefined in plain C++, so the wrap to the other end of the range is
    // something WrappingAdd has to provide.
    EXPECT_EQ(WrappingAdd(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(WrappingAdd(INT32_MIN, -1), INT32_MAX);
    EXPECT_EQ(WrappingAdd(40, -2), 38);
}
