// Process-level services of the operating system. One implementation file per system.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace FProcess
{
std::filesystem::path ExecutablePath();
// The program's arguments after its name, in UTF-8 (Windows passes main its system code page's text).
std::vector<std::string> Arguments(int ArgCount, char** Args);
// Creates the system-wide mutex of that name and holds it until the process ends, so that other programs see
// that this one runs; false when it cannot be created. Where the system has no named mutexes, true.
bool HoldNamedMutex(const char* Name);
unsigned long CurrentProcessId();
// True when the stream is an interactive terminal or console (console colours are written only there).
bool IsTerminal(int FileDescriptor);
// Sets the text attribute of the console that Stream writes to (Windows console attribute bits); false where
// the system's consoles take their colours inside the text instead (a terminal's escape sequences).
bool SetConsoleTextAttribute(std::FILE* Stream, std::uint16_t Attribute);
// Calls Handler once on the game thread's next poll after an interrupt or termination request.
void InstallExitSignalHandlers();
bool ExitSignalReceived();
void SleepSeconds(double Seconds);
// A new globally unique identifier from the system's generator; all zero if the system gives none.
std::array<std::uint32_t, 4> CreateGuid();
} // namespace FProcess
