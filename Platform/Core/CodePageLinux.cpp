/*
 * Converts text between UTF-16 and the character set of the process's current locale. Each
 * conversion asks the C library for the set's name afresh, so a change of locale takes effect on
 * the next call, and then takes one of three paths: UTF-8 and ASCII are handled without iconv, and
 * any other set goes through a pair of iconv converters kept per thread. Both directions share one
 * loop, which grows its output as needed and puts the default character where iconv stops. If
 * iconv cannot open a converter, the result consists of default characters alone.
 */
#include "CodePage.h"

#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Utf8.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <strings.h>
#include <utility>

namespace
{
// UTF-16 in the order of this machine's char16_t.
constexpr const char* NativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
// No converter: what the class keeps for a character set that iconv cannot convert.
constexpr iconv_t NoConverter = nullptr;

// iconv_open, with its failure value (all bits set) as NoConverter.
iconv_t OpenConverter(const char* To, const char* From)
{
    const iconv_t Converter = iconv_open(To, From);
    return reinterpret_cast<std::intptr_t>(Converter) == -1 ? NoConverter : Converter;
}

enum class ECodeSet
{
    Utf8,
    Ascii,
    Other,
};

std::string CurrentCodeSet()
{
    return nl_langinfo(CODESET);
}

// The name decides the path. A spelling not listed here is no error: it counts as Other and is
// left to iconv.
ECodeSet KindOf(const std::string& Name)
{
    if (strcasecmp(Name.c_str(), "UTF-8") == 0 || strcasecmp(Name.c_str(), "utf8") == 0)
    {
        return ECodeSet::Utf8;
    }
    if (Name == "ANSI_X3.4-1968" || strcasecmp(Name.c_str(), "ASCII") == 0)
    {
        return ECodeSet::Ascii;
    }
    return ECodeSet::Other;
}

// The converters of one thread for the character set it last used; a change of locale opens new ones.
class FConverters
{
public:
    // The object is thread-local, so this closes the converters when their thread ends.
    ~FConverters() { Close(); }

    // Either call opens both directions. The handle stays owned by this class and is valid until
    // the same thread asks for another character set.
    iconv_t ToCodePage(const std::string& Name) { return Select(Name).first; }
    iconv_t FromCodePage(const std::string& Name) { return Select(Name).second; }

private:
    std::pair<iconv_t, iconv_t> Select(const std::string& Name)
    {
        if (Name != CodeSet)
        {
            Close();
            // The name is stored even when opening fails, so a set that iconv does not know is not
            // tried again on every call.
            CodeSet = Name;
            To = OpenConverter(Name.c_str(), NativeUtf16);
            From = OpenConverter(NativeUtf16, Name.c_str());
        }
        return {To, From};
    }
    void Close()
    {
        for (iconv_t* Converter : {&To, &From})
        {
            if (*Converter != NoConverter)
            {
                iconv_close(*Converter);
                *Converter = NoConverter;
            }
        }
    }

    std::string CodeSet;
    iconv_t To = NoConverter;
    iconv_t From = NoConverter;
};

FConverters& ThreadConverters()
{
    // An iconv descriptor carries conversion state and must not be used by two threads at once,
    // hence one pair per thread and no lock.
    thread_local FConverters Converters;
    return Converters;
}

// Runs Converter over the whole input. Where the input holds something the output lacks (or that is no
// character of the input's set), Replacement goes out instead and Skip(rest) input bytes are passed over.
template <typename SkipType>
std::string ConvertAll(iconv_t Converter, const char* Input, std::size_t InputBytes, std::string_view Replacement,
                       SkipType Skip)
{
    // A first guess that the loops below may double: 10 input bytes give 36 bytes of room. The
    // extra 16 keep the size above zero, without which doubling would not grow it.
    std::string Output(InputBytes * 2 + 16, '\0');
    std::size_t Written = 0;
    // Puts the converter back into its initial shift state, since it is reused and an earlier text
    // may have left it in another.
    iconv(Converter, nullptr, nullptr, nullptr, nullptr);
    char* In = const_cast<char*>(Input);
    std::size_t InLeft = InputBytes;
    while (InLeft > 0)
    {
        // Worked out anew in each round, because a resize can move the string's storage.
        char* Out = Output.data() + Written;
        std::size_t OutLeft = Output.size() - Written;
        const std::size_t Result = iconv(Converter, &In, &InLeft, &Out, &OutLeft);
        // iconv moves Out and OutLeft on failure too, so whatever was converted before the stop is
        // kept.
        Written = Output.size() - OutLeft;
        if (Result != static_cast<std::size_t>(-1))
        {
            break;
        }
        if (errno == E2BIG)
        {
            // In and InLeft already stand past the converted part, so the next round resumes there
            // and repeats nothing.
            Output.resize(Output.size() * 2);
            continue;
        }
        // EILSEQ, or EINVAL for a sequence cut short by the end of the input.
        if (Output.size() - Written < Replacement.size())
        {
            // One doubling is enough: the buffer has at least 16 bytes and the callers'
            // replacements have one or two.
            Output.resize(Output.size() * 2);
        }
        // Overwrites as many filler bytes as it writes, so Output keeps its size and Written alone
        // marks the end of the text.
        Output.replace(Written, Replacement.size(), Replacement);
        Written += Replacement.size();
        // The limit keeps InLeft, which is unsigned, from wrapping below zero.
        const std::size_t Skipped = std::min(Skip(In, InLeft), InLeft);
        In += Skipped;
        InLeft -= Skipped;
    }
    // Whatever a stateful code page needs to end its last character.
    for (;;)
    {
        char* Out = Output.data() + Written;
        std::size_t OutLeft = Output.size() - Written;
        // With no input, iconv writes only the closing shift sequence, if there is one. Any result
        // but a full buffer ends the loop.
        if (iconv(Converter, nullptr, nullptr, &Out, &OutLeft) != static_cast<std::size_t>(-1) || errno != E2BIG)
        {
            Written = Output.size() - OutLeft;
            break;
        }
        Output.resize(Output.size() * 2);
    }
    Output.resize(Written);
    return Output;
}

bool IsHighSurrogate(char16_t Unit)
{
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t Unit)
{
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

std::u16string Utf8ToWide(std::string_view Text)
{
    std::u16string Result;
    // UTF-16 never needs more units than UTF-8 has bytes: one to three bytes give one unit, four
    // bytes give two.
    Result.reserve(Text.size());
    for (std::size_t Index = 0; Index < Text.size();)
    {
        const FUtf8Char Char = DecodeUtf8At(Text, Index);
        if (Char.Length == 0)
        {
            // Only one byte is passed over, so a valid character right after a bad byte is still
            // decoded.
            Result += static_cast<char16_t>(CodePageDefaultChar);
            ++Index;
            continue;
        }
        if (Char.Code >= 0x10000)
        {
            // For U+1F600 the offset is 0xF600: its upper bits, 0x3D, give 0xD83D and its lower
            // ten, 0x200, give 0xDE00.
            Result += static_cast<char16_t>(0xD800 + ((Char.Code - 0x10000) >> 10));
            Result += static_cast<char16_t>(0xDC00 + ((Char.Code - 0x10000) & 0x3FF));
        }
        else
        {
            Result += static_cast<char16_t>(Char.Code);
        }
        Index += Char.Length;
    }
    return Result;
}
} // namespace

std::string ToSystemCodePage(std::u16string_view Text)
{
    const std::string CodeSet = CurrentCodeSet();
    switch (KindOf(CodeSet))
    {
    case ECodeSet::Utf8:
        // Every character is in UTF-8; a lone surrogate becomes the replacement character.
        return FString(Text).ToUtf8();
    case ECodeSet::Ascii:
    {
        std::string Result;
        Result.reserve(Text.size());
        for (std::size_t Index = 0; Index < Text.size(); ++Index)
        {
            Result += Text[Index] < 0x80 ? static_cast<char>(Text[Index]) : CodePageDefaultChar;
            // One character, one default character: a surrogate pair is one.
            if (IsHighSurrogate(Text[Index]) && Index + 1 < Text.size() && IsLowSurrogate(Text[Index + 1]))
            {
                ++Index;
            }
        }
        return Result;
    }
    case ECodeSet::Other:
        break;
    }
    const iconv_t Converter = ThreadConverters().ToCodePage(CodeSet);
    if (Converter == NoConverter)
    {
        return std::string(Text.size(), CodePageDefaultChar);
    }
    // A character the code page lacks is skipped whole: both units of a surrogate pair.
    const auto SkipCharacter = [](const char* At, std::size_t Left)
    {
        char16_t Unit = 0;
        // Copied rather than read through a cast pointer, as At is a plain byte pointer. The bytes
        // are in this machine's order, so the unit can be tested as it is.
        std::memcpy(&Unit, At, sizeof(Unit));
        return IsHighSurrogate(Unit) && Left >= 2 * sizeof(char16_t) ? 2 * sizeof(char16_t) : sizeof(char16_t);
    };
    return ConvertAll(Converter, reinterpret_cast<const char*>(Text.data()), Text.size() * sizeof(char16_t),
                      std::string_view(&CodePageDefaultChar, 1), SkipCharacter);
}

std::u16string FromSystemCodePage(std::string_view Text)
{
    const std::string CodeSet = CurrentCodeSet();
    switch (KindOf(CodeSet))
    {
    case ECodeSet::Utf8:
        return Utf8ToWide(Text);
    case ECodeSet::Ascii:
    {
        std::u16string Result(Text.size(), static_cast<char16_t>(CodePageDefaultChar));
        for (std::size_t Index = 0; Index < Text.size(); ++Index)
        {
            // Without the cast, a byte from 0x80 up would be negative where char is signed, and
            // would pass as ASCII.
            if (static_cast<unsigned char>(Text[Index]) < 0x80)
            {
                Result[Index] = static_cast<char16_t>(Text[Index]);
            }
        }
        return Result;
    }
    case ECodeSet::Other:
        break;
    }
    const iconv_t Converter = ThreadConverters().FromCodePage(CodeSet);
    if (Converter == NoConverter)
    {
        return std::u16string(Text.size(), static_cast<char16_t>(CodePageDefaultChar));
    }
    const char16_t Default = CodePageDefaultChar;
    // The replacement is one UTF-16 unit given as its two bytes. After a bad sequence just one
    // byte is skipped, and iconv tries again from the next.
    const std::string Units = ConvertAll(Converter, Text.data(), Text.size(),
                                         std::string_view(reinterpret_cast<const char*>(&Default), sizeof(Default)),
                                         [](const char*, std::size_t) { return std::size_t{1}; });
    std::u16string Result(Units.size() / sizeof(char16_t), u'\0');
    // ConvertAll returns bytes, so they are copied into real char16_t storage.
    std::memcpy(Result.data(), Units.data(), Result.size() * sizeof(char16_t));
    return Result;
}

std::string SystemCodePageName()
{
    return CurrentCodeSet();
}

void UseEnvironmentCodePage()
{
    // LC_NUMERIC is untouched, so strtof still expects a point in decimals. If the environment
    // names an unknown locale, the call fails and the current one stays. setlocale changes the
    // whole process, so it belongs before other threads start converting.
    std::setlocale(LC_CTYPE, "");
}
