/*
 * Checks FString's length and terminator, its conversion between UTF-8 and UTF-16, and its
 * searching and cutting.
 */
#include "Platform/Core/Containers/String.h"

#include <gtest/gtest.h>

TEST(String, CountIncludesTheTerminatorAndEmptyOwnsNothing)
{
    FString Empty;
    EXPECT_EQ(Empty.GetCharArray().Num(), 0);
    // Without an array of its own, an empty string must still yield a readable terminated text.
    EXPECT_EQ(*Empty, std::u16string_view(u""));
    FString Text(u"ab");
    EXPECT_EQ(Text.Len(), 2);
    EXPECT_EQ(Text.GetCharArray().Num(), 3);
    EXPECT_EQ((*Text)[2], 0);
}

TEST(String, Utf8RoundTrip)
{
    const FString Korean = FString::FromUtf8("\xED\x95\x9C\xEA\xB8\x80 ok");
    // Two syllables of three bytes each become one unit each; with " ok" that makes 5.
    EXPECT_EQ(Korean.Len(), 5);
    EXPECT_EQ(Korean.ToUtf8(), "\xED\x95\x9C\xEA\xB8\x80 ok");
    // Bytes that are not UTF-8 become U+FFFD, written EF BF BD.
    EXPECT_EQ(FString::FromUtf8("bad \xFF byte").ToUtf8(), "bad \xEF\xBF\xBD byte");
    const TCHAR LoneSurrogate[] = {u'a', 0xD800, 0};
    EXPECT_EQ(FString(LoneSurrogate).ToUtf8(), "a\xEF\xBF\xBD");
}

TEST(String, EditingOperations)
{
    FString Text(u"Engine.Errors.NetworkInit");
    EXPECT_EQ(Text.Find(u"."), 6);
    EXPECT_EQ(Text.Left(6), u"Engine");
    EXPECT_EQ(Text.Mid(7, 6), u"Errors");
    EXPECT_EQ(Text.Mid(100), u"");
    // A negative start counts as 0 and the length stays 2.
    EXPECT_EQ(Text.Mid(-3, 2), u"En");
    EXPECT_EQ(FString(u"user  \t").TrimTrailing(), u"user");
    EXPECT_TRUE(FString(u"Tick").EqualsIgnoreCase(u"TICK"));
}
