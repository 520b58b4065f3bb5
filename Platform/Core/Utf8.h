// The one decoder of single UTF-8 sequences, for code that walks bytes itself and replaces what is not
// UTF-8 its own way (the chat's received texts, the XML escaping of outgoing ones).
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cstddef>
#include <string_view>

struct FUtf8Char
{
    // The code point, when Length is not 0.
    uint32 Code = 0;
    // The sequence's length in bytes; 0 where the bytes are no well-formed sequence.
    std::size_t Length = 0;
};

// The sequence that starts Text[Index]: a stray trail byte, a bad lead, an overlong form, a surrogate, a value
// past U+10FFFF and a sequence cut short by the end of Text all give a length of 0.
FUtf8Char DecodeUtf8At(std::string_view Text, std::size_t Index);
