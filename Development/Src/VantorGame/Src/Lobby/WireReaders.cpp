/*
 * Converts text between engine strings and the wire's byte pairs, and copies fixed-size records
 * out of received fields. Both text directions work a byte at a time where byte order matters, so
 * the wire stays little-endian on either kind of machine.
 */
#include "WireReaders.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
constexpr std::size_t BytesPerUnit = 2;
} // namespace

FString FromWireText(const std::string& Bytes)
{
    // An engine string counts its units and its NUL in an int32.
    const std::size_t Units = std::min<std::size_t>(Bytes.size() / BytesPerUnit, INT32_MAX - 1);
    const char* const Data = Bytes.data();
    std::size_t Length = 0;
    // Both bytes of a unit must be zero to end the text: "A" arrives as 41 00, and its zero high
    // byte alone does not stop the scan.
    while (Length < Units && (Data[Length * BytesPerUnit] != 0 || Data[Length * BytesPerUnit + 1] != 0))
    {
        ++Length;
    }
    FString Text;
    if (Length == 0)
    {
        return Text;
    }
    // The storage counts the terminating NUL, which the zeroed array already holds.
    TArray<TCHAR>& Chars = Text.GetCharArray();
    Chars.AddZeroed(static_cast<int32>(Length + 1));
    if constexpr (std::endian::native == std::endian::little)
    {
        std::memcpy(Chars.GetData(), Data, Length * BytesPerUnit);
    }
    else
    {
        for (std::size_t Unit = 0; Unit < Length; ++Unit)
        {
            const auto Low = static_cast<unsigned char>(Data[Unit * BytesPerUnit]);
            const auto High = static_cast<unsigned char>(Data[Unit * BytesPerUnit + 1]);
            Chars[static_cast<int32>(Unit)] = static_cast<TCHAR>(Low | (High << 8));
        }
    }
    return Text;
}

std::string ToWireText(const FString& Text)
{
    const std::u16string_view Units = Text.View();
    std::string Bytes;
    Bytes.reserve((Units.size() + 1) * BytesPerUnit);
    for (const char16_t Code : Units)
    {
        // Low byte first: 0x20AC goes out as AC 20.
        Bytes.push_back(static_cast<char>(Code & 0xFF));
        Bytes.push_back(static_cast<char>(Code >> 8));
    }
    Bytes.append(BytesPerUnit, '\0');
    return Bytes;
}

bool ReadRecordBytes(const std::string& Bytes, void* Record, std::size_t Size)
{
    // The size test comes before the copy, so a refused field leaves Record wholly untouched.
    if (Bytes.size() < Size)
    {
        return false;
    }
    std::memcpy(Record, Bytes.data(), Size);
    return true;
}
