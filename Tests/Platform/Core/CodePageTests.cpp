// The system code page: the locale's character set on Linux, the process's ANSI code page on Windows.
#include "Platform/Core/CodePage.h"

#include "Platform/Core/Containers/String.h"
#include "Platform/Desktop/Process.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// "한글 ok é" and an astral character (U+1F600).
const FString Mixed = FString::FromUtf8("\xED\x95\x9C\xEA\xB8\x80 ok \xC3\xA9 \xF0\x9F\x98\x80");

struct FCodePageCase
{
    const char* Locale;
    // The code page's name as the system gives it.
    const char* CodePage;
    std::string Expected;
};

// What Mixed becomes in each code page: one default character for each character it lacks.
const FCodePageCase Cases[] = {
    {"C", "ANSI_X3.4-1968", "?? ok ? ?"},
    {"C.UTF-8", "UTF-8", "\xED\x95\x9C\xEA\xB8\x80 ok \xC3\xA9 \xF0\x9F\x98\x80"},
    {"ko_KR.EUC-KR", "EUC-KR", "\xC7\xD1\xB1\xDB ok ? ?"},
    // Windows: Korean (Wine under LC_ALL=ko_KR.UTF-8) and Western. The system gives a character beyond the
    // 16-bit range one default character for each of its two UTF-16 units.
    {"", "949", "\xC7\xD1\xB1\xDB ok ? ??"},
    {"", "1252", "?? ok \xE9 ??"},
};

void ExpectConversions(const FCodePageCase& Case)
{
    EXPECT_EQ(Mixed.ToAnsi(), Case.Expected) << Case.CodePage;
    // What the code page holds comes back; what it lacked stays its default character.
    EXPECT_EQ(FString::FromAnsi(Case.Expected).ToAnsi(), Case.Expected) << Case.CodePage;
    EXPECT_EQ(FString::FromAnsi("plain ASCII"), u"plain ASCII");
    EXPECT_EQ(FString::FromAnsi(""), u"");
}
} // namespace

TEST(CodePage, EachCodePageKeepsItsOwnCharactersAndDefaultsTheRest)
{
    int32 Checked = 0;
    for (const FCodePageCase& Case : Cases)
    {
        const FScopedLocale Locale(Case.Locale);
        if (SystemCodePageName() == Case.CodePage && (Locale.IsActive() || !*Case.Locale))
        {
            ExpectConversions(Case);
            ++Checked;
        }
    }
#ifndef _WIN32
    // Every Linux locale of the table is there, the Korean one made when the system lacks it.
    EXPECT_EQ(Checked, 3);
#else
    EXPECT_EQ(Checked, 1) << "no expectations for code page " << SystemCodePageName();
#endif
}

TEST(CodePage, HangulRoundTripsThroughTheKoreanCodePage)
{
    const FScopedLocale Locale("ko_KR.EUC-KR");
    if (SystemCodePageName() != "949" && SystemCodePageName() != "EUC-KR")
    {
        GTEST_SKIP() << "the process's code page is " << SystemCodePageName();
    }
    const FString Room = FString::FromUtf8("\xEB\xA1\x9C\xEB\xB9\x84"); // 로비
    EXPECT_EQ(FString::FromAnsi(Room.ToAnsi()), Room);
    // Bytes that are no Korean character: a lead byte without its trail, at the end.
    EXPECT_EQ(FString::FromAnsi("ab\xC7"), u"ab?");
}

#ifndef _WIN32
TEST(CodePage, FollowsTheLocaleAsItChanges)
{
    {
        const FScopedLocale Utf8("C.UTF-8");
        ASSERT_TRUE(Utf8.IsActive());
        EXPECT_EQ(FString::FromAnsi("\xC3\xA9"), u"\u00E9");
        // Bytes that are no UTF-8 become the default character.
        EXPECT_EQ(FString::FromAnsi("a\xFF"
                                    "b"),
                  u"a?b");
    }
    const FScopedLocale Ascii("C");
    EXPECT_EQ(FString::FromAnsi("\xC3\xA9"), u"??");
}
#endif

#ifndef _WIN32
TEST(CodePage, TheProgramsArgumentsAreReadInTheLocalesCharacterSet)
{
    const FScopedLocale Korean("ko_KR.EUC-KR");
    ASSERT_TRUE(Korean.IsActive());
    // A Korean player's password (한글) as a Korean terminal passes it.
    char Program[] = "VantorGame";
    char Password[] = "VNPassword=\xC7\xD1\xB1\xDB";
    char* Args[] = {Program, Password};
    EXPECT_EQ(FProcess::Arguments(2, Args), std::vector<std::string>{"VNPassword=\xED\x95\x9C\xEA\xB8\x80"});
}
#endif
