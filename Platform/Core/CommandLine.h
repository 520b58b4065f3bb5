// The program's command line and the engine's parsers of "Key=Value" options and "-switch" words.
#pragma once

#include "Containers/String.h"

#include <string_view>

class FCommandLine
{
public:
    static void Set(const FString& CommandLine);
    static const FString& Get();

    // Keys whose values are secrets ("VNPassword=" and the like): GetForLogging() masks their values.
    static void AddSecretKey(std::u16string_view Key);
    static FString GetForLogging();
    static FString MaskSecrets(const FString& CommandLine);
};

// Maximum length of one parsed value; a longer value is cut.
constexpr int32 MaxParsedValueLength = 4095;

// Finds Match (with its equals sign) where it begins a word, ignoring case, and reads its value: quoted text,
// or text up to a blank, line break, tab or (when asked) a comma. A key with an empty value counts as found.
bool Parse(std::u16string_view Stream, std::u16string_view Match, FString& Value, bool bShouldStopOnComma = true);
bool Parse(std::u16string_view Stream, std::u16string_view Match, int32& Value);

// True when "-Param" or "/Param" stands in the command line as a whole word.
bool ParseParam(std::u16string_view Stream, std::u16string_view Param);

// Decimal text to a 32-bit integer: leading blanks and a sign, then digits up to the first non-digit;
// text without digits gives 0. Values that do not fit wrap, as in two's complement.
int32 appAtoi(std::u16string_view Text);
// Decimal or exponent text to a float; text without a number gives 0.
float appAtof(std::u16string_view Text);
