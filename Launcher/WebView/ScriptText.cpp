#include "ScriptText.h"

#include "AnsiText.h"

namespace Launcher
{
namespace
{
constexpr std::string_view WhiteSpace = " \n\r\t";
constexpr std::string_view FunctionKeyword = "function";
constexpr std::string_view CommentOpen = "/*";
constexpr std::string_view CommentClose = "*/";
// The C run time's white space: space, tab, newline, vertical tab, form feed, carriage return.
constexpr std::string_view TrimmedSpace = " \t\n\v\f\r";

std::string Trim(const std::string& Text)
{
    const std::size_t First = Text.find_first_not_of(TrimmedSpace);
    if (First == std::string::npos)
    {
        return {};
    }
    return Text.substr(First, Text.find_last_not_of(TrimmedSpace) - First + 1);
}
} // namespace

std::string NextToken(std::string& Source, std::string_view Delimiter, bool bSet, bool bTrim)
{
    const std::size_t At = bSet ? FindAnyOfAnsi(Source, Delimiter) : FindAnsi(Source, Delimiter);
    std::string Token;
    if (At == std::string::npos || Delimiter.empty())
    {
        Token = std::move(Source);
        Source.clear();
    }
    else
    {
        Token = Source.substr(0, At);
        // Exactly the one character at the cut goes, also for a longer delimiter.
        Source.erase(0, NextCharAnsi(Source, At));
    }
    return bTrim ? Trim(Token) : Token;
}

std::string ScanScriptFunction(std::string& Text, CStringArray& Parameters)
{
    Parameters.clear();
    std::string Rest = Text;
    while (!Rest.empty())
    {
        const std::string Token = NextToken(Rest, WhiteSpace, true, false);
        if (Token == FunctionKeyword)
        {
            std::string Name = NextToken(Rest, "(", true, true);
            std::string List = NextToken(Rest, ")", true, true);
            while (!List.empty())
            {
                std::string Parameter = NextToken(List, ",", true, false);
                if (Parameter.empty())
                {
                    break;
                }
                Parameters.push_back(std::move(Parameter));
            }
            Text = Rest;
            return Name;
        }
        if (Token == CommentOpen)
        {
            while (!Rest.empty() && NextToken(Rest, WhiteSpace, true, false) != CommentClose)
            {
            }
        }
    }
    return {};
}
} // namespace Launcher
