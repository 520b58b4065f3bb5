// The chat's three encodings: script's engine strings, the system's ANSI code page of command lines and
// session arguments, and the UTF-8 of the stanzas.
#pragma once

#include "Platform/Core/Containers/String.h"

#include <string>

// UTF-8 to engine text; a byte sequence that is not valid UTF-8 becomes a question mark.
FString Utf8ToEngine(const std::string& Text);
// ANSI (the system code page) through engine text to UTF-8, for a stanza.
std::string AnsiToUtf8(const std::string& Text);

// Removes trailing space, tab, line feed, vertical tab, form feed and carriage return in place.
void TrimTrailingSpace(std::string& Text);
// The C locale's six white-space characters; bytes from 0x80 up are none.
bool IsChatSpace(char C);
