// The command lines the launcher starts programs with.
#pragma once

#include <string>
#include <string_view>

namespace Launcher
{
struct FCommandLine
{
    std::string Line;
    // The same line with the password's value masked, for the log.
    std::string LogLine;
};

// Quotes one argument as the C runtime and CommandLineToArgvW read it back.
std::string QuoteArgument(std::string_view Argument);

// "-VNAccount="name" -VNPassword="secret"" when both are set, else empty. Values that hold a quote, or
// end in a backslash (which would make the closing quote a literal one), cannot be passed to the game
// and give no account options either.
FCommandLine MakeAccountOptions(std::string_view Account, std::string_view Password);

// The program path "<root>/<folder>/<command's program>", quoted, then the command's arguments:
// a folder or root with a blank in it cannot start another program.
FCommandLine MakeProcessCommandLine(std::string_view GameRoot, std::string_view Folder, std::string_view Program,
                                    const FCommandLine& Arguments);

// The game's arguments: "Run Option" and the account options, as the game receives them.
FCommandLine MakeGameArguments(std::string_view RunOption, std::string_view Account, std::string_view Password);
} // namespace Launcher
