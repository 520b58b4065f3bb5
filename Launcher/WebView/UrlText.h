// Reading parameters of URLs: texts of the ANSI code page, with %-escapes and "+" for spaces.
#pragma once

#include <string>
#include <string_view>

namespace Launcher
{
// The decoded value after the first "=" that follows the first occurrence of the name anywhere in
// the URL, up to the next "&"; empty when the name is null or either is missing.
std::string GetUrlParameter(std::string_view Url, const char* Name);
// Replaces every "%" and the two characters after it by the byte they give (HexEscapeToChar). A "%"
// with nothing after it stays as it is.
std::string DecodeUrlText(std::string_view Text);
// The byte of an escape "%XY": its characters after the "%" read as hexadecimal as far as they are
// hexadecimal digits (none: 0), low 8 bits.
char HexEscapeToChar(std::string_view Escape);
} // namespace Launcher
