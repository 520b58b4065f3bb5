// Conversions between the thread's ANSI code page, which the launcher's texts use, and the UTF-16 of COM.
#pragma once

#include "Com.h"

#include <string>
#include <string_view>

namespace Launcher
{
std::string ToAnsi(std::wstring_view Text);
// A null string is empty.
std::string ToAnsi(const wchar_t* Text);
std::wstring ToWide(std::string_view Text);

// Multibyte-aware searches in ANSI text; npos when not found.
std::size_t FindAnsi(std::string_view Text, std::string_view What, std::size_t From = 0);
std::size_t FindAnyOfAnsi(std::string_view Text, std::string_view Set);
// Steps over one character, lead and trail byte together.
std::size_t NextCharAnsi(std::string_view Text, std::size_t At);
} // namespace Launcher
