// FString: the engine's UTF-16 text string. Its storage is a TArray<TCHAR> whose count includes the
// terminating NUL, so an empty string owns no memory and a non-empty one always ends in NUL.
#pragma once

#include "Array.h"

#include "Platform/Core/LogFormat.h"

#include <string>
#include <string_view>

#pragma pack(push, 4) // SCRIPT_ALIGN
class FString
{
public:
    FString() = default;
    FString(const TCHAR* Text);
    FString(std::u16string_view Text);
    FString(const TCHAR* Text, int32 Length);

    // Conversions from and to UTF-8; malformed input is replaced, never rejected.
    static FString FromUtf8(std::string_view Text);
    std::string ToUtf8() const;
    // Narrow text in the system code page (Platform/Core/CodePage.h): a character that the code page lacks
    // becomes its default character.
    std::string ToAnsi() const;
    static FString FromAnsi(std::string_view Text);

    int32 Len() const { return Chars.Num() ? Chars.Num() - 1 : 0; }
    bool IsEmpty() const { return Len() == 0; }
    // Always a valid NUL-terminated text, also for an empty string.
    const TCHAR* operator*() const { return Chars.Num() ? Chars.GetData() : TEXT(""); }
    std::u16string_view View() const { return {**this, static_cast<std::size_t>(Len())}; }
    TCHAR operator[](int32 Index) const { return Chars[Index]; }

    TArray<TCHAR>& GetCharArray() { return Chars; }
    const TArray<TCHAR>& GetCharArray() const { return Chars; }

    FString& operator+=(std::u16string_view Text);
    FString& operator+=(const FString& Other) { return *this += Other.View(); }
    FString& operator+=(const TCHAR* Text) { return *this += std::u16string_view(Text); }
    FString& operator+=(TCHAR Char) { return *this += std::u16string_view(&Char, 1); }
    friend FString operator+(FString A, std::u16string_view B) { return A += B; }
    friend FString operator+(FString A, const FString& B) { return A += B.View(); }
    friend FString operator+(FString A, const TCHAR* B) { return A += std::u16string_view(B); }

    friend bool operator==(const FString& A, const FString& B) { return A.View() == B.View(); }
    friend bool operator==(const FString& A, std::u16string_view B) { return A.View() == B; }
    friend bool operator==(const FString& A, const TCHAR* B) { return A.View() == std::u16string_view(B); }
    bool EqualsIgnoreCase(std::u16string_view Other) const;

    FString Left(int32 Count) const;
    FString Mid(int32 Start, int32 Count = INT32_MAX) const;
    int32 Find(std::u16string_view Sub, int32 StartIndex = 0) const;
    FString TrimTrailing() const;
    FString ToUpper() const;

    void Empty() { Chars.Empty(); }

private:
    TArray<TCHAR> Chars;
};
#pragma pack(pop)

static_assert(sizeof(FString) == 16 && alignof(FString) == 4);

// Log lines are UTF-8.
inline std::string LogArg(const FString& Value)
{
    return Value.ToUtf8();
}

// printf-style engine text, formatted as a log line is (engine strings may be passed as they are).
template <typename... ArgTypes>
FString FormatText(const char* Format, const ArgTypes&... Args)
{
    return FString::FromUtf8(FormatLogLine(Format, Args...));
}

bool IsAsciiAlnum(TCHAR Char);
TCHAR ToUpperAscii(TCHAR Char);
