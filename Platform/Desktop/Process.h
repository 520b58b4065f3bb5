// Process-level services of the operating system. One implementation file per system.
#pragma once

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
} // namespace FProcess
