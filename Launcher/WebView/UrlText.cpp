#include "UrlText.h"

#include "AnsiText.h"

#include <algorithm>
#include <cstdint>

namespace Launcher
{
namespace
{
constexpr std::size_t EscapeDigits = 2;
constexpr std::uint32_t HexBase = 16;
constexpr std::uint32_t LargestLong = 0x7FFFFFFF;

int HexDigitValue(char Digit)
{
    if (Digit >= '0' && Digit <= '9')
    {
        return Digit - '0';
    }
    if (Digit >= 'a' && Digit <= 'f')
    {
        return Digit - 'a' + 10;
    }
    if (Digit >= 'A' && Digit <= 'F')
    {
        return Digit - 'A' + 10;
    }
    return -1;
}
} // namespace

char HexEscapeToChar(std::string_view Escape)
{
    // Every hexadecimal digit counts, as in a string-to-long reading: a number past the largest 32-bit
    // one is that largest one.
    std::uint32_t Value = 0;
    for (std::size_t At = 1; At < Escape.size(); ++At)
    {
        const int Digit = HexDigitValue(Escape[At]);
        if (Digit < 0)
        {
            break;
        }
        Value = Value > (LargestLong - static_cast<std::uint32_t>(Digit)) / HexBase
                    ? LargestLong
                    : Value * HexBase + static_cast<std::uint32_t>(Digit);
    }
    return static_cast<char>(Value & 0xFF);
}

std::string DecodeUrlText(std::string_view Text)
{
    std::string Result;
    Result.reserve(Text.size());
    std::size_t At = 0;
    while (At < Text.size())
    {
        if (Text[At] == '%' && At + 1 < Text.size())
        {
            const std::string_view Escape = Text.substr(At, 1 + EscapeDigits);
            Result += HexEscapeToChar(Escape);
            At += Escape.size();
            continue;
        }
        const std::size_t Next = NextCharAnsi(Text, At);
        Result.append(Text.substr(At, Next - At));
        At = Next;
    }
    return Result;
}

std::string GetUrlParameter(std::string_view Url, const char* Name)
{
    if (!Name)
    {
        return {};
    }
    const std::size_t NameAt = FindAnsi(Url, Name);
    const std::size_t EqualsAt = NameAt == std::string_view::npos ? NameAt : FindAnsi(Url, "=", NameAt);
    if (EqualsAt == std::string_view::npos)
    {
        return {};
    }
    std::string_view Raw = Url.substr(EqualsAt + 1);
    Raw = Raw.substr(0, std::min(Raw.size(), FindAnsi(Raw, "&")));
    std::string Spaced;
    for (std::size_t At = 0; At < Raw.size();)
    {
        const std::size_t Next = NextCharAnsi(Raw, At);
        Spaced.append(Raw[At] == '+' && Next == At + 1 ? std::string_view(" ") : Raw.substr(At, Next - At));
        At = Next;
    }
    return DecodeUrlText(Spaced);
}
} // namespace Launcher
