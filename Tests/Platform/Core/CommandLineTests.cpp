/*
 * Checks how keys, numbers and switches are read out of a command line and how secret values are
 * hidden before it is logged. Parse runs through a table of lines with the expected result and
 * value, then meets an overlong value and an integer output. MaskSecrets is called after
 * AddSecretKey has named the key to hide.
 */
#include "Platform/Core/CommandLine.h"

#include <gtest/gtest.h>

struct FParseCase
{
    const char16_t* CommandLine;
    const char16_t* Key;
    // A key with nothing after it still counts as found: "VNHost= Port=3" expects true with an
    // empty value.
    bool bFound;
    const char16_t* Value;
};

TEST(CommandLine, ParseFollowsTheValueRules)
{
    // Keys match in any case, but only at the start of a word, so XVNPort=5 does not answer
    // VNPort=. An unquoted value ends at a space, tab or comma; a quoted one keeps them.
    const FParseCase Cases[] = {
        {u"server VNHost=10.0.0.1 VNPort=7000", u"VNHost=", true, u"10.0.0.1"},
        {u"-vnhost=Game.Example VNPort=7000", u"VNHost=", true, u"Game.Example"},
        {u"XVNPort=5", u"VNPort=", false, u""},
        {u"VNPort=7000", u"Port=", false, u""},
        {u"VNHost= Port=3", u"VNHost=", true, u""},
        {u"VNAccount=\"first last\" x", u"VNAccount=", true, u"first last"},
        {u"VNAccount=first,last", u"VNAccount=", true, u"first"},
        {u"VNAccount=\"unterminated value", u"VNAccount=", true, u"unterminated value"},
        {u"?VNHost=h?x", u"VNHost=", true, u"h?x"},
        {u"a\tVNHost=h\tb", u"VNHost=", true, u"h"},
    };
    for (const FParseCase& Case : Cases)
    {
        FString Value;
        EXPECT_EQ(Parse(Case.CommandLine, Case.Key, Value), Case.bFound) << FString(Case.CommandLine).ToUtf8();
        EXPECT_EQ(Value, Case.Value) << FString(Case.CommandLine).ToUtf8();
    }
}

TEST(CommandLine, LongValuesAreCut)
{
    // Holds only while MaxParsedValueLength is at most 5000.
    const FString Long = FString(u"VNAccount=") + FString(std::u16string(5000, u'x'));
    FString Value;
    ASSERT_TRUE(Parse(Long.View(), u"VNAccount=", Value));
    EXPECT_EQ(Value.Len(), MaxParsedValueLength);
}

TEST(CommandLine, NumbersTakeTheirLeadingDigits)
{
    EXPECT_EQ(appAtoi(u"  -42abc"), -42);
    EXPECT_EQ(appAtoi(u"abc"), 0);
    EXPECT_EQ(appAtoi(u"+7"), 7);
    // 4294967297 is 2^32 + 1, which leaves 1 in 32 bits.
    EXPECT_EQ(appAtoi(u"4294967297"), 1); // wraps instead of overflowing
    int32 Port = -1;
    EXPECT_TRUE(Parse(u"VNPort=80x", u"VNPort=", Port));
    EXPECT_EQ(Port, 80);
}

TEST(CommandLine, SwitchesAreWholeWords)
{
    EXPECT_TRUE(ParseParam(u"server -onematch -log", u"onematch"));
    EXPECT_TRUE(ParseParam(u"-ONEMATCH", u"onematch"));
    EXPECT_FALSE(ParseParam(u"-onematches", u"onematch"));
    EXPECT_FALSE(ParseParam(u"onematch", u"onematch"));
}

TEST(CommandLine, SecretsAreMaskedForLogging)
{
    FCommandLine::AddSecretKey(u"VNPassword=");
    const FString Masked = FCommandLine::MaskSecrets(u"VNAccount=a VNPassword=hunter2 x -vnpassword=\"two words\" y");
    EXPECT_EQ(Masked.Find(u"hunter2"), INDEX_NONE);
    EXPECT_EQ(Masked.Find(u"two words"), INDEX_NONE);
    EXPECT_EQ(Masked, u"VNAccount=a VNPassword=******** x -vnpassword=******** y");
}
