#include "UpdateList.h"

#include "Crc.h"
#include "PathRules.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>
#include <optional>

namespace Launcher
{
namespace
{
// Splits a text into lines as a text mode read does: "\n" ends a line, a "\r" before it is dropped.
class FLineReader
{
public:
    explicit FLineReader(std::string_view InText)
        : Text(InText)
    {
    }

    bool AtEnd() const { return Position >= Text.size(); }

    std::optional<std::string_view> Next()
    {
        if (AtEnd())
        {
            return std::nullopt;
        }
        std::size_t End = Text.find('\n', Position);
        std::string_view Line = Text.substr(Position, End == std::string_view::npos ? End : End - Position);
        Position = End == std::string_view::npos ? Text.size() : End + 1;
        bLastEnded = End != std::string_view::npos;
        if (!Line.empty() && Line.back() == '\r')
        {
            Line.remove_suffix(1);
        }
        return Line;
    }

    // The last line as a text mode line read hands it over: with its line end when it had one.
    std::string LastWithEnd(std::string_view Line) const { return std::string(Line) + (bLastEnded ? "\n" : ""); }

    // Lines left, counted without reading them: the most entries the rest of the text can hold.
    std::size_t LinesLeft() const
    {
        if (AtEnd())
        {
            return 0;
        }
        std::size_t Count = 1;
        for (std::size_t Index = Position; Index + 1 < Text.size(); ++Index)
        {
            Count += Text[Index] == '\n' ? 1 : 0;
        }
        return Count;
    }

private:
    std::string_view Text;
    std::size_t Position = 0;
    bool bLastEnded = false;
};

void SkipBlanks(std::string_view& Text)
{
    while (!Text.empty() && std::isspace(static_cast<unsigned char>(Text.front())))
    {
        Text.remove_prefix(1);
    }
}

// A decimal number as "%d" reads it, within [Low, High]; the text is advanced past it.
std::optional<std::int64_t> ReadNumber(std::string_view& Text, std::int64_t Low, std::int64_t High)
{
    SkipBlanks(Text);
    std::size_t Length = 0;
    if (Length < Text.size() && (Text[Length] == '-' || Text[Length] == '+'))
    {
        ++Length;
    }
    const std::size_t DigitsBegin = Length;
    while (Length < Text.size() && std::isdigit(static_cast<unsigned char>(Text[Length])))
    {
        ++Length;
    }
    if (Length == DigitsBegin || Length - DigitsBegin > 18)
    {
        return std::nullopt;
    }
    std::int64_t Value = 0;
    const char* Begin = Text.data() + (Text[0] == '+' ? 1 : 0);
    if (std::from_chars(Begin, Text.data() + Length, Value).ec != std::errc() || Value < Low || Value > High)
    {
        return std::nullopt;
    }
    Text.remove_prefix(Length);
    return Value;
}

// 32-bit fields may be printed signed or unsigned; both give the same bits.
std::optional<std::uint32_t> ReadBits32(std::string_view& Text)
{
    const std::optional<std::int64_t> Value =
        ReadNumber(Text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max());
    if (!Value)
    {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*Value);
}

bool Refuse(FParsedList& List, std::string Why)
{
    List.Fault = std::move(Why);
    List.Entries.clear();
    return false;
}

bool ParseEntryLine(std::string_view Line, UpdateListEntry& Entry, std::string& Fault)
{
    std::array<std::uint32_t, 5> Numbers{};
    std::string_view Rest = Line;
    for (std::uint32_t& Number : Numbers)
    {
        const std::optional<std::uint32_t> Value = ReadBits32(Rest);
        if (!Value)
        {
            Fault = "entry without its five numbers";
            return false;
        }
        Number = *Value;
    }
    const std::size_t Open = Line.find('"');
    const std::size_t Close = Open == std::string_view::npos ? Open : Line.find('"', Open + 1);
    if (Close == std::string_view::npos)
    {
        Fault = "entry without a quoted name";
        return false;
    }
    const std::string_view Name = Line.substr(Open + 1, Close - Open - 1);
    if (const ENameFault NameFault = CheckRelativeName(Name); NameFault != ENameFault::None)
    {
        Fault = std::string("unsafe name \"").append(Name).append("\": ").append(DescribeNameFault(NameFault));
        return false;
    }
    std::string_view Crc = Line.substr(Close + 1);
    SkipBlanks(Crc);
    std::size_t CrcLength = 0;
    while (CrcLength < Crc.size() && !std::isspace(static_cast<unsigned char>(Crc[CrcLength])))
    {
        ++CrcLength;
    }
    if (CrcLength == 0 || CrcLength > MaxCrcTextLength)
    {
        Fault = "entry without a CRC text that fits";
        return false;
    }
    Entry.CompressedSize = Numbers[0];
    Entry.FileSize = Numbers[1];
    Entry.LastWriteTime = {Numbers[2], Numbers[3]};
    Entry.Spare = static_cast<std::int32_t>(Numbers[4]);
    Entry.RelativePath = std::string(Name);
    Entry.CrcText = std::string(Crc.substr(0, CrcLength));
    return true;
}
} // namespace

bool ParseVersionText(std::string_view Text, FVersion& Version)
{
    FVersion Parsed;
    for (std::size_t Part = 0; Part < 4; ++Part)
    {
        const std::size_t Dot = Part < 3 ? Text.find('.') : std::string_view::npos;
        if (Part < 3 && Dot == std::string_view::npos)
        {
            return false;
        }
        const std::string Piece(Text.substr(0, Dot));
        if (Part == 3 && Piece.empty())
        {
            return false;
        }
        Parsed.Parts[Part] = static_cast<unsigned>(std::atoi(Piece.c_str()));
        Text = Dot == std::string_view::npos ? std::string_view() : Text.substr(Dot + 1);
    }
    Version = Parsed;
    return true;
}

std::string FormatVersionText(const FVersion& Version)
{
    return fmt::format("{}.{}.{}.{}", Version.Parts[0], Version.Parts[1], Version.Parts[2], Version.Parts[3]);
}

bool ParseUpdateListText(std::string_view Text, FParsedList& List)
{
    List = FParsedList();
    FLineReader Lines(Text);
    if (!Lines.Next())
    {
        return Refuse(List, "empty list");
    }
    if (const std::optional<std::string_view> VersionLine = Lines.Next())
    {
        // The line end counts as the fourth number's text: "1.2.3." on its own line reads as 1.2.3.0.
        if (FVersion Version; ParseVersionText(Lines.LastWithEnd(*VersionLine), Version))
        {
            List.Version = FormatVersionText(Version);
        }
    }
    // Lines 3 and 4 carry numbers that nothing uses; they must be there, the count follows them.
    const std::optional<std::string_view> Unused = Lines.Next();
    std::optional<std::string_view> Numbers = Lines.Next();
    std::optional<std::string_view> CountLine = Lines.Next();
    if (!Unused || !Numbers || !CountLine)
    {
        return Refuse(List, "list cut short before its count");
    }
    for (std::int32_t& Number : List.HeaderNumbers)
    {
        Number = static_cast<std::int32_t>(
            ReadNumber(*Numbers, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())
                .value_or(0));
    }
    const std::optional<std::int64_t> Count = ReadNumber(*CountLine, 0, std::numeric_limits<std::int32_t>::max());
    if (!Count)
    {
        return Refuse(List, "list without an entry count");
    }
    if (static_cast<std::uint64_t>(*Count) > Lines.LinesLeft())
    {
        return Refuse(List, "entry count larger than the list");
    }
    List.Entries.reserve(static_cast<std::size_t>(*Count));
    while (List.Entries.size() < static_cast<std::size_t>(*Count))
    {
        const std::optional<std::string_view> Line = Lines.Next();
        if (!Line)
        {
            return Refuse(List, "list shorter than its count");
        }
        if (Line->empty() || Line->front() == '\r')
        {
            continue;
        }
        if (Line->size() > MaxListLineLength)
        {
            return Refuse(List, "entry line too long");
        }
        UpdateListEntry Entry;
        std::string Fault;
        if (!ParseEntryLine(*Line, Entry, Fault))
        {
            return Refuse(List, Fault + " (entry " + std::to_string(List.Entries.size()) + ")");
        }
        List.Entries.push_back(std::move(Entry));
    }
    return true;
}

std::string ReadListVersion(std::string_view Text)
{
    FLineReader Lines(Text);
    Lines.Next();
    FVersion Version;
    if (const std::optional<std::string_view> Line = Lines.Next();
        Line && ParseVersionText(Lines.LastWithEnd(*Line), Version))
    {
        return FormatVersionText(Version);
    }
    return std::string(InitialVersionText);
}

bool IsSkippedFile(std::string_view Name)
{
    for (const std::string_view Skipped : {"Patch.psh", "LauncherText.dll", "VantorPatch.inf", "UpdatePatch.inf"})
    {
        if (EqualsIgnoringCase(Name, Skipped))
        {
            return true;
        }
    }
    return false;
}
} // namespace Launcher
