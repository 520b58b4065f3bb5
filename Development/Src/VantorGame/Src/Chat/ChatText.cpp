#include "ChatText.h"

#include <iterator>
#include <utf8.h>

FString Utf8ToEngine(const std::string& Text)
{
    std::string Valid;
    Valid.reserve(Text.size());
    utf8::replace_invalid(Text.begin(), Text.end(), std::back_inserter(Valid), static_cast<uint32_t>(0x3F));
    return FString::FromUtf8(Valid);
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
