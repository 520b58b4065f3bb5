/*
 * Follows log lines from the category filter to the console and file devices. Console output is
 * compared as text from FormatLine, after FConsoleColors::Set has given a category its colour; the
 * file device is checked by reading its file back, and suppression by what an FRecordingLog
 * receives. Colours and suppression are shared state, so the tests use category names of their
 * own.
 */
#include "Platform/Core/Log.h"

#include "Platform/Core/LogFile.h"
#include "Tests/Support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>

TEST(Log, ConsoleLinesOfColouredCategoriesResetTheColourAfterwards)
{
    const FName Category("TestColoured");
    FConsoleColors::Set(Category, "00000100");
    FOutputDeviceConsole Console(stdout, true);
    // Code 30 is a black foreground and 42 a green background. The reset comes after the line
    // break, at the very end.
    EXPECT_EQ(Console.FormatLine("hello", Category), "\x1b[0;30;42mTestColoured: hello\n\x1b[0m");
    FConsoleColors::Set(Category, "1011");
    // The second Set replaces the first. Four digits name no background, so only the bright
    // foreground, 95, is written.
    EXPECT_EQ(Console.FormatLine("x", Category), "\x1b[0;95mTestColoured: x\n\x1b[0m");
}

TEST(Log, LinesWithoutCategoryOrColourAreWrittenPlain)
{
    FOutputDeviceConsole Console(stdout, true);
    EXPECT_EQ(Console.FormatLine("bare", NAME_None), "bare\n");
    EXPECT_EQ(Console.FormatLine("text", NAME_Warning), "Warning: text\n");
    FOutputDeviceConsole NoColors(stdout, false);
    // The category does have a colour; the device made with false leaves it out.
    FConsoleColors::Set(FName("TestColoured2"), "1001");
    EXPECT_EQ(NoColors.FormatLine("x", FName("TestColoured2")), "TestColoured2: x\n");
}

TEST(Log, LogTimesComeFirstInsideTheColour)
{
    const FName Category("TestTimed");
    FConsoleColors::Set(Category, "1011");
    FOutputDeviceConsole Console(stdout, true);
    Console.SetLogTimes(true);
    // Seconds since start, "%07.2f".
    const std::regex Bare(R"(\[[0-9]{4}\.[0-9]{2}\] bare\n)");
    // The width of 7 includes the point and two decimals, which leaves four digits for the
    // seconds: 5 seconds read 0005.00. From 10000 seconds on the pattern would no longer match.
    const std::regex Coloured("\x1b\\[0;95m"
                              R"(\[[0-9]{4}\.[0-9]{2}\] TestTimed: x\n)"
                              "\x1b\\[0m");
    EXPECT_TRUE(std::regex_match(Console.FormatLine("bare", NAME_None), Bare)) << Console.FormatLine("bare", NAME_None);
    EXPECT_TRUE(std::regex_match(Console.FormatLine("x", Category), Coloured)) << Console.FormatLine("x", Category);
}

TEST(Log, SuppressedCategoriesAreDropped)
{
    FRecordingLog Log;
    const FName Category("TestSuppressed");
    FLog::Get().Suppress(Category);
    VLog(Category, "dropped %d", 1);
    // Needed for the next line to arrive, and it leaves the shared log as it was.
    FLog::Get().Unsuppress(Category);
    VLog(Category, "kept %s %lld", FString(u"text"), static_cast<long long>(5));
    ASSERT_EQ(Log.Lines().size(), 1u);
    EXPECT_EQ(Log.Lines()[0].Text, "kept text 5");
}

TEST(Log, TheLogFileHoldsEveryLineUncolouredAndAFileThatCannotBeMadeDropsThem)
{
    const FTemporaryConfig Folder;
    const FName Category("TestFiled");
    FConsoleColors::Set(Category, "1011");
    const std::filesystem::path Path = Folder.Dir() / "game.log";
    {
        // An earlier run's file is replaced.
        std::ofstream(Path) << "old run\n";
        FOutputDeviceFile File(Path);
        ASSERT_TRUE(File.IsOpen());
        File.Serialize("first", Category);
        File.Serialize("second", NAME_None);
        // Each line is in the file as soon as it is written, before the device goes.
        std::ifstream Reader(Path);
        // The extra parentheses around the first iterator keep this from being read as a function
        // declaration.
        const std::string Written((std::istreambuf_iterator<char>(Reader)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Written, "TestFiled: first\nsecond\n");
    }
    FOutputDeviceFile Missing(Folder.Dir() / "no such folder" / "game.log");
    EXPECT_FALSE(Missing.IsOpen());
    Missing.Serialize("dropped", Category);
    // The device does not create missing folders, which is why opening fails.
    EXPECT_FALSE(std::filesystem::exists(Folder.Dir() / "no such folder"));
}

TEST(Log, ColourTextsBecomeConsoleTextAttributes)
{
    const struct
    {
        const char* Text;
        uint16 Attribute;
    } Cases[] = {
        {"", 0x07},         // the default light grey on black
        {nullptr, 0x07},    //
        {"101", 0x07},      // too short: the default
        {"1011", 0x0D},     // bright purple
        {"0100", 0x02},     // dark green
        {"1111", 0x0F},     // bright white
        {"00000100", 0x20}, // black on dark green
        {"00001001", 0xC0}, // black on bright red
        {"01110011", 0x9B}, // bright cyan on bright blue
    };
    // The first four digits are the foreground and the next four the background, each in the order
    // red, green, blue, intensity, worth 4, 2, 1 and 8. So 1011 gives 4 + 1 + 8 = 0x0D, and
    // 01110011 gives 0x0B in the low half and 0x9 in the high half, 0x9B together.
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(ConsoleTextAttribute(Case.Text), Case.Attribute) << (Case.Text ? Case.Text : "null");
    }
}
