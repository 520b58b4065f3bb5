// Process-level services of the operating system. One implementation file per system.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace FProcess
{
std::filesystem::path ExecutablePath();
unsigned long CurrentProcessId();
// True when the stream is an interactive terminal (console colours are written only there).
bool IsTerminal(int FileDescriptor);
// Calls Handler once on the game thread's next poll after an interrupt or termination request.
void InstallExitSignalHandlers();
bool ExitSignalReceived();
void SleepSeconds(double Seconds);
// A new globally unique identifier from the system's generator; all zero if the system gives none.
std::array<std::uint32_t, 4> CreateGuid();
} // namespace FProcess
