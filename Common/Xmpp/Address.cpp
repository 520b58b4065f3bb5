#include "Address.h"

#include <cstdio>

namespace Xmpp
{
namespace
{
// The C locale's white space, which ends an address.
constexpr std::uint32_t AllOnes = 0xFFFFFFFFu;

bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

// The value of one digit of an address part: 0 to 9, and in base 16 also a to f in either case; -1 for another
// character (a digit too large for an octal part is a digit, which the caller refuses).
std::int32_t DigitValue(char C, std::uint64_t Base)
{
    if (C >= '0' && C <= '9')
    {
        return C - '0';
    }
    if (Base == 16 && C >= 'a' && C <= 'f')
    {
        return C - 'a' + 10;
    }
    if (Base == 16 && C >= 'A' && C <= 'F')
    {
        return C - 'A' + 10;
    }
    return -1;
}

} // namespace

bool ParseNumericHost(std::string_view Text, std::uint32_t& Address)
{
    std::uint64_t Parts[4] = {};
    std::size_t Count = 0;
    std::size_t At = 0;
    for (;;)
    {
        if (At >= Text.size() || Text[At] < '0' || Text[At] > '9' || Count == 4)
        {
            return false;
        }
        std::uint64_t Base = 10;
        if (Text[At] == '0')
        {
            Base = 8;
            ++At;
            if (At < Text.size() && (Text[At] == 'x' || Text[At] == 'X'))
            {
                Base = 16;
                ++At;
            }
        }
        std::uint64_t Value = 0;
        for (; At < Text.size(); ++At)
        {
            const std::int32_t Digit = DigitValue(Text[At], Base);
            if (Digit < 0)
            {
                break;
            }
            if (static_cast<std::uint64_t>(Digit) >= Base)
            {
                return false;
            }
            Value = Value * Base + static_cast<std::uint64_t>(Digit);
            if (Value > 0xFFFFFFFFu)
            {
                return false;
            }
        }
        Parts[Count++] = Value;
        if (At < Text.size() && Text[At] == '.')
        {
            ++At;
            continue;
        }
        break;
    }
    if (At < Text.size() && !IsSpace(Text[At]))
    {
        return false;
    }
    // Each leading part is one byte; the last takes the bytes that remain.
    const std::uint64_t LastLimit = 0xFFFFFFFFu >> (8 * (Count - 1));
    std::uint64_t Result = 0;
    for (std::size_t Index = 0; Index + 1 < Count; ++Index)
    {
        if (Parts[Index] > 0xFF)
        {
            return false;
        }
        Result |= Parts[Index] << (8 * (3 - Index));
    }
    if (Parts[Count - 1] > LastLimit)
    {
        return false;
    }
    const auto Parsed = static_cast<std::uint32_t>(Result | Parts[Count - 1]);
    if (Parsed == AllOnes)
    {
        return false;
    }
    Address = Parsed;
    return true;
}

std::string DottedText(std::uint32_t Address)
{
    char Text[16];
    std::snprintf(Text, sizeof(Text), "%u.%u.%u.%u", (Address >> 24) & 0xFFu, (Address >> 16) & 0xFFu,
                  (Address >> 8) & 0xFFu, Address & 0xFFu);
    return Text;
}
} // namespace Xmpp
