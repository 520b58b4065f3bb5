#include "Launcher/Core/UpdateList.h"

#include <gtest/gtest.h>

using namespace Launcher;

namespace
{
// Title, version, one number and a line of four; the count must come on the very next line, as
// empty lines are skipped only after it.
constexpr const char* Header = "Vantor list\n1.2.3.4\n7\n1 2 3 4\n";

std::string List(const std::string& CountAndEntries)
{
    return Header + CountAndEntries;
}
} // namespace

TEST(UpdateListTest, ReadsEntriesAndSkipsEmptyLines)
{
    FParsedList Parsed;
    ASSERT_TRUE(ParseUpdateListText(List("2\n"
                                         "10 20 -1 30 5 \"Binaries\\Game.exe\" 1a2b\r\n"
                                         "\r\n"
                                         "\n"
                                         "11 21 4294967295 31 6 \"Game Data\\a b.dat\" ff\n"),
                                    Parsed))
        << Parsed.Fault;
    EXPECT_EQ(Parsed.Version, "1.2.3.4");
    // Index 3 is the last number of the 1 2 3 4 line; the 7 above it is not among them.
    EXPECT_EQ(Parsed.HeaderNumbers[3], 4);
    ASSERT_EQ(Parsed.Entries.size(), 2u);
    const UpdateListEntry& First = Parsed.Entries[0];
    EXPECT_EQ(First.CompressedSize, 10u);
    EXPECT_EQ(First.FileSize, 20u);
    EXPECT_EQ(First.LastWriteTime.Low, 0xFFFFFFFFu); // printed signed or unsigned, the same bits
    EXPECT_EQ(First.LastWriteTime.High, 30u);
    EXPECT_EQ(First.RelativePath, "Binaries\\Game.exe");
    EXPECT_EQ(First.CrcText, "1a2b");
    EXPECT_EQ(Parsed.Entries[1].LastWriteTime.Low, 0xFFFFFFFFu);
    EXPECT_EQ(Parsed.Entries[1].RelativePath, "Game Data\\a b.dat");
}

TEST(UpdateListTest, RefusesMalformedLists)
{
    const std::string Good = "1 1 1 1 1 \"a.dat\" 1f\n";
    // The faults run from the header through the count to the fields of an entry. The name of 260
    // characters is one longer than the name rules accept.
    const std::vector<std::string> Refused = {
        "",
        "title\n1.0.0.0\n",                            // cut before the count
        "title\n1.0.0.0\n7\n1 2 3 4\n\n1\n" + Good,    // an empty line before the count
        List("2\n" + Good),                            // shorter than its count
        List("2147483647\n" + Good),                   // a count its lines cannot hold
        List("-1\n"),                                  // a negative count
        List("1\n1 1 1 1 \"a.dat\" 1f\n"),             // four numbers
        List("1\n1 1 1 1 1 \"a.dat 1f\n"),             // no closing quote
        List("1\n1 1 1 1 1 \"a.dat\"\n"),              // no CRC
        List("1\n1 1 1 1 1 \"a.dat\" 123456789abc\n"), // CRC longer than 11 characters
        List("1\n1 1 1 1 1 \"" + std::string(260, 'n') + "\" 1f\n"),
        List("1\n99999999999 1 1 1 1 \"a.dat\" 1f\n"),                   // does not fit 32 bits
        List("1\n1 1 1 1 1 \"a.dat\" " + std::string(1100, 'f') + "\n"), // line too long
    };
    for (const std::string& Text : Refused)
    {
        FParsedList Parsed;
        EXPECT_FALSE(ParseUpdateListText(Text, Parsed)) << Text.substr(0, 120);
        // This holds even when a valid entry stands before the fault, as in the list shorter than
        // its count, so a caller never sees half a list.
        EXPECT_TRUE(Parsed.Entries.empty());
    }
}

TEST(UpdateListTest, RefusesWholeListForOneUnsafeName)
{
    // Parent folder, drive path, network share, device name, trailing dot and colon: each comes
    // after a good entry, which must be dropped with it.
    for (const std::string Name :
         {"..\\..\\evil.dll", "C:\\Windows\\x.dll", "\\\\host\\share\\x", "NUL.dat", "folder.\\x", "a:b"})
    {
        FParsedList Parsed;
        EXPECT_FALSE(ParseUpdateListText(List("2\n1 1 1 1 1 \"good.dat\" 1\n1 1 1 1 1 \"" + Name + "\" 1\n"), Parsed))
            << Name;
        EXPECT_TRUE(Parsed.Entries.empty());
        EXPECT_NE(Parsed.Fault.find("unsafe name"), std::string::npos);
    }
}

TEST(UpdateListTest, VersionTexts)
{
    FVersion Version;
    // The line end is accepted but is not part of the version, so formatting gives the text back
    // without it.
    EXPECT_TRUE(ParseVersionText("1.22.333.4\r\n", Version));
    EXPECT_EQ(FormatVersionText(Version), "1.22.333.4");
    EXPECT_FALSE(ParseVersionText("1.2.3", Version));
    EXPECT_FALSE(ParseVersionText("1.2.3.", Version));
    EXPECT_EQ(ReadListVersion("x\nnot a version\n"), "0.0.0.0");
    EXPECT_EQ(ReadListVersion("x\n5.6.7.8\n"), "5.6.7.8");
    // A version line is read with its line end, which gives an empty fourth number its text.
    EXPECT_EQ(ReadListVersion("x\n1.2.3.\n"), "1.2.3.0");
    EXPECT_EQ(ReadListVersion("x\n1.2.3.\r\n"), "1.2.3.0");
    // With no line end after the last dot, the fourth number has no text at all and the version is
    // not accepted.
    EXPECT_EQ(ReadListVersion("x\n1.2.3."), "0.0.0.0");
    FParsedList Parsed;
    // A count of 0 makes a valid empty list, and the bad version line does not refuse it.
    ASSERT_TRUE(ParseUpdateListText("t\nbad\n0\n0 0 0 0\n0\n", Parsed));
    EXPECT_EQ(Parsed.Version, "0.0.0.0");
    ASSERT_TRUE(ParseUpdateListText("t\n1.2.3.\n0\n0 0 0 0\n0\n", Parsed));
    EXPECT_EQ(Parsed.Version, "1.2.3.0");
}

TEST(UpdateListTest, SkipListIgnoresCase)
{
    EXPECT_TRUE(IsSkippedFile("launchertext.DLL"));
    EXPECT_TRUE(IsSkippedFile("VantorPatch.inf"));
    // The whole relative name is compared, so the same file name in a subfolder is not skipped.
    EXPECT_FALSE(IsSkippedFile("Sub\\LauncherText.dll"));
    EXPECT_FALSE(IsSkippedFile("VantorLauncher.exe"));
}
