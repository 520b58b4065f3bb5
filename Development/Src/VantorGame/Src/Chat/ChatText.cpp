#include "ChatText.h"

#include <iterator>
#include <utf8.h>

FString Utf8ToEngine(const std::string& Text)
{
    // One pass, straight into UTF-16: every received text of the chat goes through here.
    std::u16string Wide;
    Wide.reserve(Text.size());
    const std::size_t Size = Text.size();
    std::size_t Index = 0;
    while (Index < Size)
    {
        const auto Lead = static_cast<unsigned char>(Text[Index]);
        if (Lead < 0x80)
        {
            Wide.push_back(static_cast<char16_t>(Lead));
            ++Index;
            continue;
        }
        std::size_t Length = 0;
        uint32_t Code = 0;
        if (Lead >= 0xC2 && Lead <= 0xDF)
        {
            Length = 2;
            Code = Lead & 0x1Fu;
        }
        else if (Lead >= 0xE0 && Lead <= 0xEF)
        {
            Length = 3;
            Code = Lead & 0x0Fu;
        }
        else if (Lead >= 0xF0 && Lead <= 0xF4)
        {
            Length = 4;
            Code = Lead & 0x07u;
        }
        bool bValid = Length != 0 && Index + Length <= Size;
        for (std::size_t Offset = 1; bValid && Offset < Length; ++Offset)
        {
            const auto Next = static_cast<unsigned char>(Text[Index + Offset]);
            bValid = (Next & 0xC0u) == 0x80u;
            Code = (Code << 6) | (Next & 0x3Fu);
        }
        static constexpr uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        bValid = bValid && Code >= Smallest[Length] && Code <= 0x10FFFF && (Code < 0xD800 || Code > 0xDFFF);
        if (!bValid)
        {
            Wide.push_back(u'?');
            ++Index;
            continue;
        }
        if (Code >= 0x10000)
        {
            Code -= 0x10000;
            Wide.push_back(static_cast<char16_t>(0xD800 + (Code >> 10)));
            Wide.push_back(static_cast<char16_t>(0xDC00 + (Code & 0x3FFu)));
        }
        else
        {
            Wide.push_back(static_cast<char16_t>(Code));
        }
        Index += Length;
    }
    return FString(Wide);
}

std::string AnsiToUtf8(const std::string& Text)
{
    return FString::FromAnsi(Text).ToUtf8();
}

std::string Utf8ToAnsi(const std::string& Text)
{
    return Utf8ToEngine(Text).ToAnsi();
}

std::string EngineToAnsi(const FString& Text)
{
    return Text.ToAnsi();
}

FString AnsiToEngine(const std::string& Text)
{
    return FString::FromAnsi(Text);
}

bool IsChatSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

void TrimTrailingSpace(std::string& Text)
{
    while (!Text.empty() && IsChatSpace(Text.back()))
    {
        Text.pop_back();
    }
}
