// Reading page script text: cutting tokens, and finding the functions a script declares.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Launcher
{
using CStringArray = std::vector<std::string>;

// Cuts the first token off the source, up to the delimiter (any one of its characters when it is a
// set, else the whole text); the source keeps what follows the one character at the cut. Without a
// delimiter the token is the whole source. Trimming removes white space from both ends of the token.
std::string NextToken(std::string& Source, std::string_view Delimiter, bool bSet, bool bTrim);
// The name of the first function the text declares, with its parameter names; the text then holds
// what follows the parameter list. Empty, with the text unchanged, when it declares none.
std::string ScanScriptFunction(std::string& Text, CStringArray& Parameters);
} // namespace Launcher
