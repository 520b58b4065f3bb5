// The delta-package branch of the worker: packages of whole compressed files and deltas against the
// installed files, fetched by the delta list, while a spinner animates the status line.
//
// Nothing selects this branch yet: the list parser sets UpdateKind to 0 and nothing fills the delta
// list. Tests set both to run it.
#pragma once

#include "Download.h"

#include "Launcher/Core/DeltaPackage.h"

#include <cstdio>
#include <string>
#include <windows.h>

namespace Launcher
{
// The last lines of the check for update kinds 1 to 3: one unit to download and one to apply per package.
bool CountDeltaEntries();

// Returns when the run has ended (FinishPatch was called).
void RunDeltaPass(bool bSelfUpdated);

// True with the next package's URL open; false when none is left. bFailed tells a pending request.
bool OpenNextDeltaPackage(FInternetHandle& Url, bool& bFailed);
// 1 when every item of the downloaded package of the current entry was installed.
int ApplyDeltaPackage();

// Copies Count bytes between two open files in 65,536-byte chunks.
bool CopyStreamBytes(std::FILE* Source, std::FILE* Target, std::uint64_t Count);
// The file exists (searched in its own folder).
bool InstalledFileExists(const std::string& Path);

// Code of a result that does not match its entry in the list (the package goes on without it).
constexpr int DeltaResultMismatch = 114;

// The spinner's frames, in order.
const char* SpinnerFrame(int Index);
} // namespace Launcher
