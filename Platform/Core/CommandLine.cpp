/*
 * Holds the process's command line and reads options and switches out of any text given to it.
 * Parse and MaskSecrets find keys and value bounds with the same two helpers, so a value that the
 * parser can find under a secret key is also found for masking. The command line and the list of
 * secret keys are shared statics without a lock, so they should be set before other threads read
 * them. Secret keys must be added before the first call of GetForLogging that is to hide them.
 */
#include "CommandLine.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
FString& CommandLineStorage()
{
    static FString Storage;
    return Storage;
}

std::vector<std::u16string>& SecretKeys()
{
    static std::vector<std::u16string> Keys;
    return Keys;
}

bool IsValueEnd(TCHAR Char, bool bShouldStopOnComma)
{
    return Char == ' ' || Char == '\r' || Char == '\n' || Char == '\t' || (bShouldStopOnComma && Char == ',');
}

// Index of the first match of Match that begins a word, ignoring ASCII case; npos when none.
std::size_t FindWordStart(std::u16string_view Stream, std::u16string_view Match)
{
    if (Match.empty() || Stream.size() < Match.size())
    {
        return std::u16string_view::npos;
    }
    for (std::size_t Start = 0; Start + Match.size() <= Stream.size(); ++Start)
    {
        // A key inside a longer word does not count: "Port=" is passed over in "ServerPort=7" but
        // found in "?Port=7".
        if (Start > 0 && IsAsciiAlnum(Stream[Start - 1]))
        {
            continue;
        }
        bool bMatches = true;
        for (std::size_t Index = 0; Index < Match.size() && bMatches; ++Index)
        {
            bMatches = ToUpperAscii(Stream[Start + Index]) == ToUpperAscii(Match[Index]);
        }
        if (bMatches)
        {
            return Start;
        }
    }
    return std::u16string_view::npos;
}

// Extent of the value that follows a key ending at ValueStart: [Begin, End), quotes excluded.
std::pair<std::size_t, std::size_t> ValueExtent(std::u16string_view Stream, std::size_t ValueStart,
                                                bool bShouldStopOnComma)
{
    if (ValueStart < Stream.size() && Stream[ValueStart] == '"')
    {
        const std::size_t Begin = ValueStart + 1;
        // A quoted value may hold blanks and commas. Without a closing quote it runs to the end of
        // the text.
        const std::size_t Quote = Stream.find(u'"', Begin);
        return {Begin, Quote == std::u16string_view::npos ? Stream.size() : Quote};
    }
    std::size_t End = ValueStart;
    while (End < Stream.size() && !IsValueEnd(Stream[End], bShouldStopOnComma))
    {
        ++End;
    }
    return {ValueStart, End};
}
} // namespace

void FCommandLine::Set(const FString& CommandLine)
{
    CommandLineStorage() = CommandLine;
}

const FString& FCommandLine::Get()
{
    return CommandLineStorage();
}

void FCommandLine::AddSecretKey(std::u16string_view Key)
{
    // The comparison is exact, so the same key in other letter case is stored as well; the search
    // ignores case, and the second pass just writes the same mask again.
    for (const std::u16string& Existing : SecretKeys())
    {
        if (Existing == Key)
        {
            return;
        }
    }
    SecretKeys().emplace_back(Key);
}

FString FCommandLine::GetForLogging()
{
    return MaskSecrets(Get());
}

FString FCommandLine::MaskSecrets(const FString& CommandLine)
{
    std::u16string Text(CommandLine.View());
    for (const std::u16string& Key : SecretKeys())
    {
        // Every occurrence is masked, not only the one the parser would read.
        std::size_t SearchFrom = 0;
        while (true)
        {
            // The cut view hides the character before it, but after a replacement that is a '*',
            // which lets a word begin there anyway.
            const std::size_t Found = FindWordStart(std::u16string_view(Text).substr(SearchFrom), Key);
            if (Found == std::u16string_view::npos)
            {
                break;
            }
            const std::size_t ValueStart = SearchFrom + Found + Key.size();
            // A comma does not end the value here, so "a,b" is masked whole even though Parse by
            // default reads only "a".
            auto [Begin, End] = ValueExtent(Text, ValueStart, false);
            // Begin differs from ValueStart only when an opening quote was skipped. The closing
            // quote, if present, is then replaced too.
            const bool bQuoted = Begin != ValueStart;
            const std::size_t ReplaceEnd = bQuoted && End < Text.size() ? End + 1 : End;
            // In Key="ab" x the value starts at 4 and the replacement ends at 8, which gives
            // Key=******** x. The mask has a fixed length, so it does not reveal the secret's.
            Text.replace(ValueStart, ReplaceEnd - ValueStart, u"********");
            // Goes on behind the mask, so each round moves forward and the loop ends. The 8 must
            // match the mask's length.
            SearchFrom = ValueStart + 8;
        }
    }
    return FString(Text);
}

bool Parse(std::u16string_view Stream, std::u16string_view Match, FString& Value, bool bShouldStopOnComma)
{
    const std::size_t Found = FindWordStart(Stream, Match);
    if (Found == std::u16string_view::npos)
    {
        return false;
    }
    auto [Begin, End] = ValueExtent(Stream, Found + Match.size(), bShouldStopOnComma);
    const std::size_t Length = std::min<std::size_t>(End - Begin, MaxParsedValueLength);
    Value = FString(Stream.substr(Begin, Length));
    return true;
}

bool Parse(std::u16string_view Stream, std::u16string_view Match, int32& Value)
{
    FString Text;
    // Value keeps its old content when the key is absent. A key whose text has no digits is found
    // and gives 0.
    if (!Parse(Stream, Match, Text))
    {
        return false;
    }
    Value = appAtoi(Text.View());
    return true;
}

bool ParseParam(std::u16string_view Stream, std::u16string_view Param)
{
    std::size_t Start = 0;
    while (Start < Stream.size())
    {
        while (Start < Stream.size() && Stream[Start] == ' ')
        {
            ++Start;
        }
        std::size_t End = Start;
        while (End < Stream.size() && Stream[End] != ' ')
        {
            ++End;
        }
        const std::u16string_view Word = Stream.substr(Start, End - Start);
        // The length test comes first and also rejects the empty word left by trailing blanks, so
        // Word[0] is read only when it exists.
        if (Word.size() == Param.size() + 1 && (Word[0] == '-' || Word[0] == '/') &&
            FString(Word.substr(1)).EqualsIgnoreCase(Param))
        {
            return true;
        }
        Start = End;
    }
    return false;
}

int32 appAtoi(std::u16string_view Text)
{
    std::size_t Index = 0;
    while (Index < Text.size() && (Text[Index] == ' ' || Text[Index] == '\t'))
    {
        ++Index;
    }
    bool bNegative = false;
    if (Index < Text.size() && (Text[Index] == '-' || Text[Index] == '+'))
    {
        bNegative = Text[Index] == '-';
        ++Index;
    }
    // Unsigned arithmetic makes overflow well defined: 4294967297 ends as 1, and "-2147483648"
    // comes out exact.
    uint32 Value = 0;
    for (; Index < Text.size() && Text[Index] >= '0' && Text[Index] <= '9'; ++Index)
    {
        Value = Value * 10u + static_cast<uint32>(Text[Index] - '0');
    }
    return static_cast<int32>(bNegative ? 0u - Value : Value);
}

float appAtof(std::u16string_view Text)
{
    // strtof needs zero-terminated narrow text, which the view does not promise.
    const std::string Narrow = FString(Text).ToAnsi();
    return std::strtof(Narrow.c_str(), nullptr);
}
