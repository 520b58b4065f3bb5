// The patch worker: brings the installation in the launcher's folder up to date with the patch server on
// a thread of its own, then tells the main dialog whether it succeeded (WmPatchFinished, wParam 1 or 0).
//
// Every file is decoded in the working folder, checked against the list (size and CRC) and only then
// put in place, in one rename: whenever the launcher stops, an installed file is wholly old or new.
#pragma once

#include "Download.h"

#include "Launcher/Core/UpdateList.h"

#include <string>
#include <windows.h>

namespace Launcher
{
constexpr const char* WorkingFolderName = "__temp";
constexpr const char* ErrorMarkName = "patch_error.dat";

// "<drive><folder>\": the launcher's folder, with the doubled final backslash of the "%s%s\" format.
std::string ComputeGameRoot();
// The game root followed by "__temp".
std::string WorkingFolder();

// Prepares the working folder, the CRC check and the WinINet session and starts the worker.
int InitPatch();
DWORD WINAPI PatchThread(void* Unused);
// Frees the lists, removes the working folder and reports to the dialog.
void FinishPatch(bool bSuccess);
// Ends the run as failed: closes the URL in work, sets the abort flag and finishes with failure.
void Fail();

// Decodes a self-contained compressed file; logs the decoder's text when it fails.
int RunXdelta(const std::string& Source, const std::string& Destination);
// Decodes "X.mz" into "X" and deletes the download. A download without ".mz" is already plain.
int UnpackList(const std::string& Path);

// Compares every entry of the parsed list with the installed files; false when the run was aborted.
bool CheckUpdateList();

enum class ENextFile
{
    Opened,   // the entry's URL is open
    TimeOnly, // the entry only needs its file times
    End,      // no entry left in this pass
    Failed,   // the request was left pending: the run fails
};
ENextFile OpenNextPrimaryFile(bool bLauncherPass, FInternetHandle& Url);

// Installs the downloaded file of the current entry, or of the entry at an index.
int UnpackPrimaryFile();
int UnpackPrimaryFileAt(std::size_t Index);
// Opens "<server>/UpdatePatch.inf.mz" for a download to "<root>__temp\UpdatePatch.inf.mz"; false when the
// request is pending or has no handle. Nothing in the run fetches the settings update yet.
bool OpenUpdateInfoUrl(FInternetHandle& Url, std::string& Target);
// Copies "UpdatePatch.inf" of the working folder over the one in the game root.
bool CopyUpdateInfo();
// Puts the downloaded list in the place of the installed one.
bool CopyNewList();
int RemoveTempFolder();

void SetStatusText(const std::string& Text);
void SetStepValue(std::int64_t Value, bool bBytes);

// The run of the worker, on the calling thread (the thread procedure calls it; tests may too).
void RunPatch();
} // namespace Launcher
