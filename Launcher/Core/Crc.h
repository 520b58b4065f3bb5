// The CRC-32 of the file list (IEEE 802.3, zlib's), and its text form in the list: lower-case
// hexadecimal without leading zeros.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Launcher
{
// The check compares at most this many characters of the computed text with the list's.
constexpr std::size_t CrcCompareLength = 9;
// The longest CRC text that a list entry may carry.
constexpr std::size_t MaxCrcTextLength = 11;

std::uint32_t UpdateCrc(std::uint32_t Crc, const void* Data, std::size_t Size);
inline std::uint32_t Crc32(const void* Data, std::size_t Size)
{
    return UpdateCrc(0, Data, Size);
}

// Reads the file in chunks; none when it cannot be opened or fully read.
std::optional<std::uint32_t> FileCrc(const std::string& Path);

std::string FormatCrcText(std::uint32_t Crc);
// The list's text as a number, whatever its case or leading zeros; none unless it is hexadecimal that fits.
std::optional<std::uint32_t> ParseCrcText(std::string_view Text);
// The check's test: the computed text, cut to CrcCompareLength, equals the list's text exactly.
bool CrcTextMatches(std::uint32_t Crc, std::string_view ListText);
} // namespace Launcher
