#include "AnsiText.h"

namespace Launcher
{
std::string ToAnsi(std::wstring_view Text)
{
    if (Text.empty())
    {
        return {};
    }
    const int Length = static_cast<int>(Text.size());
    const int Bytes = ::WideCharToMultiByte(CP_ACP, 0, Text.data(), Length, nullptr, 0, nullptr, nullptr);
    std::string Result(static_cast<std::size_t>(Bytes > 0 ? Bytes : 0), '\0');
    if (Bytes > 0)
    {
        ::WideCharToMultiByte(CP_ACP, 0, Text.data(), Length, Result.data(), Bytes, nullptr, nullptr);
    }
    return Result;
}

std::string ToAnsi(const wchar_t* Text)
{
    return Text ? ToAnsi(std::wstring_view(Text)) : std::string();
}

std::wstring ToWide(std::string_view Text)
{
    if (Text.empty())
    {
        return {};
    }
    const int Length = static_cast<int>(Text.size());
    const int Units = ::MultiByteToWideChar(CP_ACP, 0, Text.data(), Length, nullptr, 0);
    std::wstring Result(static_cast<std::size_t>(Units > 0 ? Units : 0), L'\0');
    if (Units > 0)
    {
        ::MultiByteToWideChar(CP_ACP, 0, Text.data(), Length, Result.data(), Units);
    }
    return Result;
}

std::size_t NextCharAnsi(std::string_view Text, std::size_t At)
{
    const bool bLead = ::IsDBCSLeadByte(static_cast<BYTE>(Text[At])) != FALSE;
    return (bLead && At + 1 < Text.size()) ? At + 2 : At + 1;
}

std::size_t FindAnsi(std::string_view Text, std::string_view What, std::size_t From)
{
    for (std::size_t At = From; At < Text.size(); At = NextCharAnsi(Text, At))
    {
        if (Text.substr(At, What.size()) == What)
        {
            return At;
        }
    }
    return What.empty() && From <= Text.size() ? From : std::string_view::npos;
}

std::size_t FindAnyOfAnsi(std::string_view Text, std::string_view Set)
{
    for (std::size_t At = 0; At < Text.size(); At = NextCharAnsi(Text, At))
    {
        const std::size_t Next = NextCharAnsi(Text, At);
        const std::string_view Char = Text.substr(At, Next - At);
        for (std::size_t In = 0; In < Set.size(); In = NextCharAnsi(Set, In))
        {
            if (Set.substr(In, NextCharAnsi(Set, In) - In) == Char)
            {
                return At;
            }
        }
    }
    return std::string_view::npos;
}
} // namespace Launcher
