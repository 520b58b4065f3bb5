/*
 * Checks how the launcher quotes arguments and puts the game's command line together.
 * MakeGameArguments gives two texts, the real line and one for the log, and MakeProcessCommandLine
 * sets the quoted program path before the arguments.
 */
#include "Launcher/Core/GameCommand.h"

#include <gtest/gtest.h>

using namespace Launcher;

TEST(GameCommandTest, QuotesAsTheRuntimeReadsBack)
{
    EXPECT_EQ(QuoteArgument("C:\\My Games\\x.exe"), "\"C:\\My Games\\x.exe\"");
    // Backslashes right before a quote are doubled, since the runtime would otherwise take the
    // last one as escaping it; elsewhere they stay single.
    EXPECT_EQ(QuoteArgument("C:\\Game\\"), "\"C:\\Game\\\\\"");
    EXPECT_EQ(QuoteArgument("a\"b"), "\"a\\\"b\"");
    EXPECT_EQ(QuoteArgument("a\\\"b"), "\"a\\\\\\\"b\"");
}

TEST(GameCommandTest, ProgramPathWithBlankIsOneArgument)
{
    const FCommandLine Arguments = MakeGameArguments("-windowed -resx=1600", "", "");
    const FCommandLine Line =
        MakeProcessCommandLine("C:\\Program Files\\Vantor\\\\", "", "/./Binaries/Win64/Game.com", Arguments);
    // The doubled backslashes and slashes of the joined path are kept, not tidied. The blank at
    // the end is there because no account options follow.
    EXPECT_EQ(Line.Line, "\"C:\\Program Files\\Vantor\\\\///./Binaries/Win64/Game.com\" -windowed -resx=1600 ");
}

TEST(GameCommandTest, AccountOptionsAreQuotedAndMaskedInTheLog)
{
    const FCommandLine Arguments = MakeGameArguments("-x", "my name", "se cret");
    EXPECT_EQ(Arguments.Line, "-x -VNAccount=\"my name\" -VNPassword=\"se cret\"");
    // The account name may appear in the log text, the password must not.
    EXPECT_EQ(Arguments.LogLine.find("se cret"), std::string::npos);
    EXPECT_NE(Arguments.LogLine.find("-VNAccount=\"my name\""), std::string::npos);
}

TEST(GameCommandTest, NoAccountOptionsWhenOneIsMissingOrHoldsAQuote)
{
    EXPECT_EQ(MakeGameArguments("-x", "name", "").Line, "-x ");
    EXPECT_EQ(MakeGameArguments("-x", "", "pw").Line, "-x ");
    EXPECT_EQ(MakeGameArguments("-x", "a\" -exec=evil \"", "pw").Line, "-x ");
    // A trailing backslash would turn the closing quote into a literal one and let the password's
    // words become arguments of their own.
    EXPECT_EQ(MakeGameArguments("-x", "name\\", "pw -exec=evil").Line, "-x ");
    EXPECT_EQ(MakeGameArguments("-x", "name", "pw\\").Line, "-x ");
    EXPECT_EQ(MakeGameArguments("-x", "a\\b", "pw").Line, "-x -VNAccount=\"a\\b\" -VNPassword=\"pw\"");
}
