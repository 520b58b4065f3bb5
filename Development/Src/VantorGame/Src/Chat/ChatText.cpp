/*
 * Converts the chat's texts between UTF-8, UTF-16 engine strings and ANSI, and trims trailing
 * white space.
 */
#include "ChatText.h"

#include "Platform/Core/Utf8.h"

FString Utf8ToEngine(const std::string& Text)
{
    // One pass, straight into UTF-16: every received text of the chat goes through here.
    // Never more UTF-16 units than bytes.
    std::u16string Wide(Text.size(), u'\0');
    std::size_t Out = 0;
    const std::size_t Size = Text.size();
    std::size_t Index = 0;
    while (Index < Size)
    {
        const auto Lead = static_cast<unsigned char>(Text[Index]);
        if (Lead < 0x80)
        {
            Wide[Out++] = static_cast<char16_t>(Lead);
            ++Index;
            continue;
        }
        const FUtf8Char Char = DecodeUtf8At(Text, Index);
        if (Char.Length == 0)
        {
            // One byte is skipped, not the whole sequence, so decoding resumes at the next valid
            // character.
            Wide[Out++] = u'?';
            ++Index;
            continue;
        }
        uint32 Code = Char.Code;
        if (Code >= 0x10000)
        {
            // Splits into a surrogate pair: 0x1F600 leaves 0xF600, giving 0xD83D and 0xDE00, two
            // units for four bytes.
            Code -= 0x10000;
            Wide[Out++] = static_cast<char16_t>(0xD800 + (Code >> 10));
            Wide[Out++] = static_cast<char16_t>(0xDC00 + (Code & 0x3FFu));
        }
        else
        {
            Wide[Out++] = static_cast<char16_t>(Code);
        }
        Index += Char.Length;
    }
    // Wide may be longer than the text, so only the Out units written are taken.
    return FString(std::u16string_view(Wide.data(), Out));
}

std::string AnsiToUtf8(const std::string& Text)
{
    return FString::FromAnsi(Text).ToUtf8();
}

bool IsChatSpace(char C)
{
    // Plain comparisons accept negative char values and ignore the locale.
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

void TrimTrailingSpace(std::string& Text)
{
    while (!Text.empty() && IsChatSpace(Text.back()))
    {
        Text.pop_back();
    }
}
