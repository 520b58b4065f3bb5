// The system code page: the 8-bit text of the operating system's narrow calls and of the engine's "ANSI"
// strings. On Windows it is the process's ANSI code page (949 on a Korean system); on Linux it is the
// character set of the process's current locale (LC_CTYPE), which the game program takes from the
// environment at start-up. A character that the code page lacks becomes the code page's default character.
#pragma once

#include <string>
#include <string_view>

// The default character of the code pages that the game meets: what an unrepresentable character becomes.
inline constexpr char CodePageDefaultChar = '?';

std::string ToSystemCodePage(std::u16string_view Text);
// Bytes that are no character of the code page become its default character.
std::u16string FromSystemCodePage(std::string_view Text);
// The code page's name as the system gives it ("949", "UTF-8", "EUC-KR", "ANSI_X3.4-1968"), for the log.
std::string SystemCodePageName();
// Takes the process's locale from the environment (LANG, LC_ALL, LC_CTYPE) for the character set alone, as a
// program does at start-up; numbers keep their C form. Nothing to do on Windows, whose code page is fixed.
void UseEnvironmentCodePage();
