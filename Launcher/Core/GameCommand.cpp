#include "GameCommand.h"

namespace Launcher
{
namespace
{
constexpr std::string_view PasswordMask = "********";

// A value that can stand between two quotes and come back as it was.
bool CanBeQuoted(std::string_view Value)
{
    return !Value.empty() && Value.find('"') == std::string_view::npos && Value.back() != '\\';
}
} // namespace

std::string QuoteArgument(std::string_view Argument)
{
    std::string Quoted = "\"";
    std::size_t Backslashes = 0;
    for (const char Character : Argument)
    {
        if (Character == '\\')
        {
            ++Backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; elsewhere they stand as they are.
        Quoted.append(Character == '"' ? Backslashes * 2 + 1 : Backslashes, '\\');
        Backslashes = 0;
        Quoted += Character;
    }
    Quoted.append(Backslashes * 2, '\\');
    Quoted += '"';
    return Quoted;
}

FCommandLine MakeAccountOptions(std::string_view Account, std::string_view Password)
{
    if (!CanBeQuoted(Account) || !CanBeQuoted(Password))
    {
        return {};
    }
    const std::string AccountOption = "-VNAccount=\"" + std::string(Account) + "\"";
    return {AccountOption + " -VNPassword=\"" + std::string(Password) + "\"",
            AccountOption + " -VNPassword=\"" + std::string(PasswordMask) + "\""};
}

FCommandLine MakeProcessCommandLine(std::string_view GameRoot, std::string_view Folder, std::string_view Program,
                                    const FCommandLine& Arguments)
{
    std::string Path = std::string(GameRoot) + "/" + std::string(Folder) + "/" + std::string(Program);
    const std::string Quoted = QuoteArgument(Path);
    if (Arguments.Line.empty())
    {
        return {Quoted, Quoted};
    }
    return {Quoted + " " + Arguments.Line, Quoted + " " + Arguments.LogLine};
}

FCommandLine MakeGameArguments(std::string_view RunOption, std::string_view Account, std::string_view Password)
{
    const FCommandLine AccountOptions = MakeAccountOptions(Account, Password);
    return {std::string(RunOption) + " " + AccountOptions.Line, std::string(RunOption) + " " + AccountOptions.LogLine};
}
} // namespace Launcher
