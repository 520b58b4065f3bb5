/*
 * Converts through the process's ANSI code page with the Windows calls, each conversion asking
 * first for the length and then filling a string of that size. Empty text, text too long for an
 * int and a failed measuring call all give an empty string.
 */
#include "CodePage.h"

#include <climits>
#include <windows.h>

std::string ToSystemCodePage(std::u16string_view Text)
{
    // The Windows calls take int lengths and treat a length of zero as an error.
    if (Text.empty() || Text.size() > INT_MAX)
    {
        return {};
    }
    const auto* Wide = reinterpret_cast<const wchar_t*>(Text.data());
    const int Length = static_cast<int>(Text.size());
    // No best fit: a character the code page lacks becomes its default character, never a look-alike.
    constexpr DWORD Flags = WC_NO_BEST_FIT_CHARS;
    // Since the length is passed explicitly, no terminator is counted or written, and zeros inside
    // the text are converted like other characters.
    const int Bytes = ::WideCharToMultiByte(CP_ACP, Flags, Wide, Length, nullptr, 0, nullptr, nullptr);
    std::string Result(static_cast<std::size_t>(Bytes > 0 ? Bytes : 0), '\0');
    if (Bytes > 0)
    {
        ::WideCharToMultiByte(CP_ACP, Flags, Wide, Length, Result.data(), Bytes, nullptr, nullptr);
    }
    return Result;
}

std::u16string FromSystemCodePage(std::string_view Text)
{
    if (Text.empty() || Text.size() > INT_MAX)
    {
        return {};
    }
    const int Length = static_cast<int>(Text.size());
    const int Units = ::MultiByteToWideChar(CP_ACP, 0, Text.data(), Length, nullptr, 0);
    std::u16string Result(static_cast<std::size_t>(Units > 0 ? Units : 0), u'\0');
    if (Units > 0)
    {
        ::MultiByteToWideChar(CP_ACP, 0, Text.data(), Length, reinterpret_cast<wchar_t*>(Result.data()), Units);
    }
    return Result;
}

std::string SystemCodePageName()
{
    return std::to_string(::GetACP());
}

void UseEnvironmentCodePage() {}
