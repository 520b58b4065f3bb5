/*
 * Runs CheckRelativeName over a table of names and compares the fault it reports, each row as a
 * test of its own.
 */
#include "Launcher/Core/PathRules.h"

#include <gtest/gtest.h>
#include <string>

using namespace Launcher;

struct FNameCase
{
    // A std::string and not a C string, so that the row with a NUL inside keeps all eight
    // characters.
    std::string Name;
    ENameFault Fault;
};

class PathRulesTest : public testing::TestWithParam<FNameCase>
{
};

TEST_P(PathRulesTest, ClassifiesName)
{
    EXPECT_EQ(CheckRelativeName(GetParam().Name), GetParam().Fault) << GetParam().Name;
}

// Some names break several rules, and the row fixes which fault is reported: \\server\share\x is
// Absolute although it has empty parts. A part that is just .. counts as ending in a dot, while
// ..conf only begins with dots and passes. Device names are matched in any case and without their
// extension or a blank before it (aux .log), but as a whole, so COM10 and CONSOLE.txt pass. The
// longest accepted name has 259 characters.
INSTANTIATE_TEST_SUITE_P(
    Names, PathRulesTest,
    testing::Values(
        FNameCase{"VantorLauncher.exe", ENameFault::None}, FNameCase{"Binaries\\Win64\\Game.dll", ENameFault::None},
        FNameCase{"Data/Maps/Level 1.map", ENameFault::None},
        FNameCase{"\xB0\xD4\xC0\xD3\\\xC6\xC4\xC0\xCF.dat", ENameFault::None}, // Korean, code page 949
        FNameCase{"..conf", ENameFault::None}, FNameCase{"", ENameFault::Empty}, FNameCase{"a\\\\b", ENameFault::Empty},
        FNameCase{"folder\\", ENameFault::Empty}, FNameCase{std::string(259, 'a'), ENameFault::None},
        FNameCase{std::string(260, 'a'), ENameFault::TooLong}, FNameCase{"\\Windows\\win.ini", ENameFault::Absolute},
        FNameCase{"\\\\server\\share\\x", ENameFault::Absolute}, FNameCase{"/etc/passwd", ENameFault::Absolute},
        FNameCase{"C:\\x.dll", ENameFault::Colon}, FNameCase{"C:x.dll", ENameFault::Colon},
        FNameCase{"game.exe:stream", ENameFault::Colon}, FNameCase{"..\\outside.dll", ENameFault::TrailingDotOrSpace},
        FNameCase{"a\\..\\..\\b", ENameFault::TrailingDotOrSpace}, FNameCase{".\\a", ENameFault::TrailingDotOrSpace},
        FNameCase{"a\\.../b", ENameFault::TrailingDotOrSpace}, FNameCase{"name. ", ENameFault::TrailingDotOrSpace},
        FNameCase{"folder \\x", ENameFault::TrailingDotOrSpace}, FNameCase{"CON", ENameFault::DeviceName},
        FNameCase{"logs\\nul.txt", ENameFault::DeviceName}, FNameCase{"Com1.dat", ENameFault::DeviceName},
        FNameCase{"LPT9", ENameFault::DeviceName}, FNameCase{"aux .log", ENameFault::DeviceName},
        FNameCase{"CONOUT$", ENameFault::DeviceName}, FNameCase{"COM10", ENameFault::None},
        FNameCase{"CONSOLE.txt", ENameFault::None}, FNameCase{"*.dll", ENameFault::BadCharacter},
        FNameCase{"a?b", ENameFault::BadCharacter}, FNameCase{"tab\there", ENameFault::BadCharacter},
        FNameCase{std::string("nul\0byte", 8), ENameFault::BadCharacter}));
