#include "PathRules.h"

#include <array>
#include <cctype>

namespace Launcher
{
namespace
{
bool IsSeparator(char Character)
{
    return Character == '\\' || Character == '/';
}

// Windows opens these as devices whatever folder they stand in and whatever extension follows them.
bool IsDeviceName(std::string_view Component)
{
    std::string_view Stem = Component.substr(0, Component.find('.'));
    while (!Stem.empty() && Stem.back() == ' ')
    {
        Stem.remove_suffix(1);
    }
    static constexpr std::array<std::string_view, 6> Devices = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const std::string_view Device : Devices)
    {
        if (EqualsIgnoringCase(Stem, Device))
        {
            return true;
        }
    }
    if (Stem.size() == 4 &&
        (EqualsIgnoringCase(Stem.substr(0, 3), "COM") || EqualsIgnoringCase(Stem.substr(0, 3), "LPT")))
    {
        const unsigned char Number = static_cast<unsigned char>(Stem[3]);
        // Digits, and the superscripts one to three of the Western code page.
        return std::isdigit(Number) || Number == 0xB9 || Number == 0xB2 || Number == 0xB3;
    }
    return false;
}

bool IsBadCharacter(char Character)
{
    const unsigned char Byte = static_cast<unsigned char>(Character);
    if (Byte < 0x20 || Byte == 0x7F)
    {
        return true;
    }
    switch (Character)
    {
    case '<':
    case '>':
    case '"':
    case '|':
    case '?':
    case '*':
        return true;
    default:
        return false;
    }
}

ENameFault CheckComponent(std::string_view Component)
{
    if (Component.empty())
    {
        return ENameFault::Empty;
    }
    if (Component.back() == '.' || Component.back() == ' ')
    {
        return ENameFault::TrailingDotOrSpace;
    }
    if (IsDeviceName(Component))
    {
        return ENameFault::DeviceName;
    }
    return ENameFault::None;
}
} // namespace

bool EqualsIgnoringCase(std::string_view Left, std::string_view Right)
{
    if (Left.size() != Right.size())
    {
        return false;
    }
    for (std::size_t Index = 0; Index < Left.size(); ++Index)
    {
        if (std::tolower(static_cast<unsigned char>(Left[Index])) !=
            std::tolower(static_cast<unsigned char>(Right[Index])))
        {
            return false;
        }
    }
    return true;
}

ENameFault CheckRelativeName(std::string_view Name)
{
    if (Name.empty())
    {
        return ENameFault::Empty;
    }
    if (Name.size() > MaxRelativeNameLength)
    {
        return ENameFault::TooLong;
    }
    if (IsSeparator(Name.front()))
    {
        return ENameFault::Absolute;
    }
    for (const char Character : Name)
    {
        if (Character == ':')
        {
            return ENameFault::Colon;
        }
        if (IsBadCharacter(Character))
        {
            return ENameFault::BadCharacter;
        }
    }
    std::size_t Begin = 0;
    while (true)
    {
        std::size_t End = Begin;
        while (End < Name.size() && !IsSeparator(Name[End]))
        {
            ++End;
        }
        if (const ENameFault Fault = CheckComponent(Name.substr(Begin, End - Begin)); Fault != ENameFault::None)
        {
            return Fault;
        }
        if (End == Name.size())
        {
            return ENameFault::None;
        }
        Begin = End + 1;
    }
}

const char* DescribeNameFault(ENameFault Fault)
{
    switch (Fault)
    {
    case ENameFault::None:
        return "valid";
    case ENameFault::Empty:
        return "empty name or component";
    case ENameFault::TooLong:
        return "name too long";
    case ENameFault::Absolute:
        return "absolute path";
    case ENameFault::Colon:
        return "colon in name";
    case ENameFault::DeviceName:
        return "device name";
    case ENameFault::TrailingDotOrSpace:
        return "component ends in a dot or a space";
    case ENameFault::BadCharacter:
        return "character not allowed in a file name";
    }
    return "unknown";
}
} // namespace Launcher
