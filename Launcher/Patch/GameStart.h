// Starting the game and the redistributable installers, and the machine's architecture.
#pragma once

#include "Launcher/Core/GameCommand.h"

#include <functional>
#include <string>
#include <windows.h>

namespace Launcher
{
constexpr WORD ArchitectureIa64 = 6;
constexpr WORD ArchitectureX64 = 9;

// Starts "<root>/<folder>/<program>" (quoted) with its arguments and the game root as current folder;
// waits for it when asked. A failure is logged and shown (message 21 with the system's text).
bool RunExec(const std::string& Program, const std::string& Folder, const FCommandLine& Arguments, bool bWait);

// 0 and the processor architecture, or E_FAIL and -1.
HRESULT GetNativeArchitecture(int& Architecture);

// The question and installers before the game's first start; set by the dialog.
extern std::function<void()> RunRedistributables;

// Starts the game after a successful run, or only restores the launcher's name after an aborted one.
int StartGame();

// The installers' thread.
unsigned __stdcall InstallRedistributables(void* Unused);
} // namespace Launcher
