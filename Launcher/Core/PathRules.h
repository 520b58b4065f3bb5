// Rules for the relative names that the patch server sends (file list entries and package items).
// A name is used below the game root, so it must stay there and must name an ordinary file on Windows.
#pragma once

#include <cstddef>
#include <string_view>

namespace Launcher
{
// The longest relative name a list entry or package item may carry (its record holds 260 bytes).
constexpr std::size_t MaxRelativeNameLength = 259;

enum class ENameFault
{
    None,
    Empty,              // no name, or an empty component ("a\\\\b", a trailing separator)
    TooLong,            // more than MaxRelativeNameLength bytes
    Absolute,           // begins with a separator: the root of a drive, or a UNC or device path
    Colon,              // a drive ("C:"), or an alternate data stream ("file:stream")
    DeviceName,         // a component that Windows opens as a device: "CON", "nul.txt", "COM1"
    TrailingDotOrSpace, // a component ending in "." or " ", which Windows strips; "." and ".." among them
    BadCharacter,       // a control character, or one of < > " | ? * (wildcards to FindFirstFile)
};

// Checks a name as it appears in a list or package: backslash- or slash-separated, ANSI bytes.
ENameFault CheckRelativeName(std::string_view Name);
inline bool IsSafeRelativeName(std::string_view Name)
{
    return CheckRelativeName(Name) == ENameFault::None;
}
const char* DescribeNameFault(ENameFault Fault);

// ASCII letters compared without regard to case, as the launcher compares file names.
bool EqualsIgnoringCase(std::string_view Left, std::string_view Right);
} // namespace Launcher
