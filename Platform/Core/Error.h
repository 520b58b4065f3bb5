// Fatal errors and checks. A fatal error logs its line under Critical and ends the program.
#pragma once

#include <fmt/printf.h>
#include <string>

[[noreturn]] void appFatal(const std::string& Message);

template <typename... ArgTypes>
[[noreturn]] void appErrorf(const char* Format, const ArgTypes&... Args);

#define check(Expression)                                                                                              \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(Expression)) [[unlikely]]                                                                                \
        {                                                                                                              \
            appFatal(std::string("Assertion failed: " #Expression " [") + __FILE__ + ":" + std::to_string(__LINE__) +  \
                     "]");                                                                                             \
        }                                                                                                              \
    } while (false)

#include "LogFormat.h"

template <typename... ArgTypes>
[[noreturn]] void appErrorf(const char* Format, const ArgTypes&... Args)
{
    appFatal(FormatLogLine(Format, Args...));
}
