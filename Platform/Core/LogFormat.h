// printf-style formatting of log lines. Engine types turn into UTF-8 through their own LogArg overload,
// found by argument-dependent lookup; everything else is passed to fmt::sprintf as it is.
#pragma once

#include <fmt/printf.h>
#include <string>
#include <utility>

template <typename T>
decltype(auto) LogArg(const T& Value)
{
    return Value;
}

template <typename... ArgTypes>
std::string FormatLogLine(const char* Format, const ArgTypes&... Args)
{
    if constexpr (sizeof...(ArgTypes) == 0)
    {
        return Format;
    }
    else
    {
        return fmt::sprintf(Format, LogArg(Args)...);
    }
}
