#include "Platform/Core/Utf8.h"

#include <gtest/gtest.h>
#include <string_view>

namespace
{
struct FUtf8Case
{
    std::string_view Bytes;
    uint32 Code;
    std::size_t Length;
};
} // namespace

TEST(Utf8, DecodesWellFormedSequencesAndRefusesTheRest)
{
    const FUtf8Case Cases[] = {
        {"a", 'a', 1},
        {"\xC3\xA9", 0xE9, 2},
        {"\xED\x95\x9C", 0xD55C, 3},
        {"\xF0\x9F\x98\x80", 0x1F600, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        // Only the first sequence counts; what follows may be anything.
        {"\xC3\xA9\xFF", 0xE9, 2},
        {"\x80", 0, 0},             // a trail byte alone
        {"\xFF", 0, 0},             // no lead
        {"\xC0\xAF", 0, 0},         // overlong '/'
        {"\xE0\x80\x80", 0, 0},     // overlong zero
        {"\xED\xA0\x80", 0, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0}, // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0}, // lead past U+10FFFF
        {"\xE2\x82", 0, 0},         // cut short by the end
        {"\xE2\x28\xA1", 0, 0},     // not a trail byte
    };
    for (const FUtf8Case& Case : Cases)
    {
        const FUtf8Char Char = DecodeUtf8At(Case.Bytes, 0);
        EXPECT_EQ(Char.Length, Case.Length) << testing::PrintToString(Case.Bytes);
        if (Case.Length != 0)
        {
            EXPECT_EQ(Char.Code, Case.Code) << testing::PrintToString(Case.Bytes);
        }
    }
}

TEST(Utf8, DecodesAtAnIndexAndNothingPastTheEnd)
{
    constexpr std::string_view Text = "x\xC3\xA9";
    EXPECT_EQ(DecodeUtf8At(Text, 1).Code, 0xE9u);
    EXPECT_EQ(DecodeUtf8At(Text, 2).Length, 0u);
    EXPECT_EQ(DecodeUtf8At(Text, 3).Length, 0u);
}
