#include "Crc.h"

#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <zlib.h>

namespace Launcher
{
namespace
{
constexpr std::size_t FileChunkSize = 1 << 16;

struct FileCloser
{
    void operator()(std::FILE* File) const { std::fclose(File); }
};
} // namespace

std::uint32_t UpdateCrc(std::uint32_t Crc, const void* Data, std::size_t Size)
{
    const auto* Bytes = static_cast<const Bytef*>(Data);
    uLong Value = Crc;
    while (Size > 0)
    {
        const uInt Piece =
            Size > std::numeric_limits<uInt>::max() ? std::numeric_limits<uInt>::max() : static_cast<uInt>(Size);
        Value = crc32(Value, Bytes, Piece);
        Bytes += Piece;
        Size -= Piece;
    }
    return static_cast<std::uint32_t>(Value);
}

std::optional<std::uint32_t> FileCrc(const std::string& Path)
{
    const std::unique_ptr<std::FILE, FileCloser> File(std::fopen(Path.c_str(), "rb"));
    if (!File)
    {
        return std::nullopt;
    }
    std::unique_ptr<unsigned char[]> Buffer(new unsigned char[FileChunkSize]);
    std::uint32_t Crc = 0;
    while (true)
    {
        const std::size_t Read = std::fread(Buffer.get(), 1, FileChunkSize, File.get());
        Crc = UpdateCrc(Crc, Buffer.get(), Read);
        if (Read < FileChunkSize)
        {
            break;
        }
    }
    if (std::ferror(File.get()))
    {
        return std::nullopt;
    }
    return Crc;
}

std::string FormatCrcText(std::uint32_t Crc)
{
    std::array<char, 16> Text{};
    std::snprintf(Text.data(), Text.size(), "%x", static_cast<unsigned>(Crc));
    return Text.data();
}

std::optional<std::uint32_t> ParseCrcText(std::string_view Text)
{
    if (Text.empty() || Text.size() > MaxCrcTextLength)
    {
        return std::nullopt;
    }
    std::uint64_t Value = 0;
    for (const char Character : Text)
    {
        int Digit = 0;
        if (Character >= '0' && Character <= '9')
        {
            Digit = Character - '0';
        }
        else if (Character >= 'a' && Character <= 'f')
        {
            Digit = Character - 'a' + 10;
        }
        else if (Character >= 'A' && Character <= 'F')
        {
            Digit = Character - 'A' + 10;
        }
        else
        {
            return std::nullopt;
        }
        Value = Value * 16 + static_cast<std::uint64_t>(Digit);
        if (Value > std::numeric_limits<std::uint32_t>::max())
        {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(Value);
}

bool CrcTextMatches(std::uint32_t Crc, std::string_view ListText)
{
    const std::string Computed = FormatCrcText(Crc);
    return std::string_view(Computed).substr(0, CrcCompareLength) == ListText;
}
} // namespace Launcher
