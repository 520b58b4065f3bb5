/*
 * Builds, converts, compares and cuts UTF-16 text. The constructors go through operator+=, which
 * keeps the terminating NUL as the last element of Chars. The other functions mostly work on View,
 * which leaves that NUL out, and return new strings. Letter case is handled for ASCII only, so
 * other letters must match exactly.
 */
#include "String.h"

#include "Platform/Core/CodePage.h"

#include <algorithm>
#include <utf8.h>

// A null Text gives an empty string.
FString::FString(const TCHAR* Text)
    : FString(std::u16string_view(Text ? Text : TEXT("")))
{
}

FString::FString(std::u16string_view Text)
{
    *this += Text;
}

FString::FString(const TCHAR* Text, int32 Length)
    : FString(std::u16string_view(Text, static_cast<std::size_t>(std::max(Length, 0))))
{
}

FString FString::FromUtf8(std::string_view Text)
{
    // Repaired first, because utf8to16 throws on malformed input.
    std::string Valid;
    utf8::replace_invalid(Text.begin(), Text.end(), std::back_inserter(Valid));
    std::u16string Wide;
    utf8::utf8to16(Valid.begin(), Valid.end(), std::back_inserter(Wide));
    return FString(Wide);
}

std::string FString::ToUtf8() const
{
    std::string Result;
    const std::u16string_view Text = View();
    // Lone surrogates are replaced, so that any engine text can be logged.
    for (std::size_t Index = 0; Index < Text.size(); ++Index)
    {
        uint32 CodePoint = Text[Index];
        if (CodePoint >= 0xD800 && CodePoint <= 0xDBFF && Index + 1 < Text.size() && Text[Index + 1] >= 0xDC00 &&
            Text[Index + 1] <= 0xDFFF)
        {
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. The index then skips the second half.
            CodePoint = 0x10000 + ((CodePoint - 0xD800) << 10) + (Text[Index + 1] - 0xDC00);
            ++Index;
        }
        else if (CodePoint >= 0xD800 && CodePoint <= 0xDFFF)
        {
            CodePoint = 0xFFFD;
        }
        utf8::append(static_cast<char32_t>(CodePoint), std::back_inserter(Result));
    }
    return Result;
}

std::string FString::ToAnsi() const
{
    return ToSystemCodePage(View());
}

FString FString::FromAnsi(std::string_view Text)
{
    return FString(FromSystemCodePage(Text));
}

FString& FString::operator+=(std::u16string_view Text)
{
    // Going on would store a lone NUL, and an empty string is meant to own no memory.
    if (Text.empty())
    {
        return *this;
    }
    if (Chars.Num())
    {
        // Drops the old terminator so that the new text follows directly: "ab" NUL plus "c"
        // becomes "abc" NUL. Text may view this same string, since Append follows its source when
        // the storage moves.
        Chars.RemoveAt(Chars.Num() - 1);
    }
    Chars.Append(Text.data(), static_cast<int32>(Text.size()));
    Chars.Add(0);
    return *this;
}

bool IsAsciiAlnum(TCHAR Char)
{
    return (Char >= '0' && Char <= '9') || (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z');
}

TCHAR ToUpperAscii(TCHAR Char)
{
    return (Char >= 'a' && Char <= 'z') ? static_cast<TCHAR>(Char - 'a' + 'A') : Char;
}

bool FString::EqualsIgnoreCase(std::u16string_view Other) const
{
    const std::u16string_view Mine = View();
    return Mine.size() == Other.size() &&
           std::equal(Mine.begin(), Mine.end(), Other.begin(),
                      [](TCHAR A, TCHAR B) { return ToUpperAscii(A) == ToUpperAscii(B); });
}

FString FString::Left(int32 Count) const
{
    return Mid(0, Count);
}

FString FString::Mid(int32 Start, int32 Count) const
{
    const int32 Length = Len();
    Start = std::clamp(Start, 0, Length);
    // Added in 64 bits because the default Count is INT32_MAX. For a length of 5, Mid(3) ends at
    // min(3 + INT32_MAX, 5) = 5 and returns two characters.
    const int64 End = std::min<int64>(int64(Start) + std::max(Count, 0), Length);
    return FString(View().substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(End - Start)));
}

int32 FString::Find(std::u16string_view Sub, int32 StartIndex) const
{
    // A start equal to the length is allowed; only an empty Sub is found there.
    if (StartIndex < 0 || StartIndex > Len())
    {
        return INDEX_NONE;
    }
    const std::size_t Found = View().find(Sub, static_cast<std::size_t>(StartIndex));
    return Found == std::u16string_view::npos ? INDEX_NONE : static_cast<int32>(Found);
}

FString FString::TrimTrailing() const
{
    std::u16string_view Text = View();
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r' || Text.back() == '\n'))
    {
        Text.remove_suffix(1);
    }
    return FString(Text);
}

FString FString::ToUpper() const
{
    FString Result(*this);
    for (TCHAR& Char : Result.Chars)
    {
        Char = ToUpperAscii(Char);
    }
    return Result;
}
