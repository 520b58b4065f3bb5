// What the patch worker shares with the main dialog: status texts, counters and the dialog's window (the
// worker writes, the painter reads a snapshot; one lock guards the lot), and the run that owns them with
// the abort flag and the rest of the worker's process-wide values.
#pragma once

#include "Download.h"

#include "Launcher/Core/UpdateList.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>
#include <windows.h>

namespace Launcher
{
constexpr UINT WmPatchRepaint = WM_USER + 3;
constexpr UINT WmPatchFinished = WM_USER + 4;

enum EPatchPhase : int
{
    PhaseIdle = 0,
    PhaseList = 2,
    PhaseSelfUpdate = 3,
    PhaseFiles = 4,
};

struct PatchTexts
{
    std::string StatusLine;
    std::string StepPercent;
    std::string StepBytes;
    std::string GameRoot;
};

// What the painter reads.
struct FPatchView
{
    PatchTexts Texts;
    std::uint64_t TotalBytes = 0;
    std::uint64_t DownloadedBytes = 0;
    std::string InstalledVersion{InitialVersionText};
};

// The worker's own record; only the worker thread touches it while it runs.
struct PatchState
{
    std::vector<UpdateListEntry> Entries;
    std::vector<UpdateListEntry> DeltaEntries;
    UpdateListEntry* CurrentEntry = nullptr;
    std::size_t NextIndex = 0;
    int PendingCount = 0;
};

class FPatchShared
{
public:
    FPatchView Snapshot() const;

    // A slot holds at most this many bytes, as the dialog's texts did.
    static constexpr std::size_t TextLength = 255;

    void SetStatusText(const std::string& Text);
    std::string StatusText() const;
    // Writes Value into StepBytes (bBytes) or StepPercent; a negative value empties it. Then repaints.
    void SetStepValue(std::int64_t Value, bool bBytes);
    void SetTotals(std::uint64_t Total, std::uint64_t Downloaded);
    void AddDownloaded(std::uint64_t Bytes);
    void FillDownloaded();
    void SetInstalledVersion(const std::string& Version);
    std::string InstalledVersion() const;
    void SetGameRoot(const std::string& Root);
    std::string GameRoot() const;
    // Sends the repaint message and waits until the dialog has painted; without bForce only when
    // something the dialog shows has changed since the last one.
    void Repaint(bool bForce = false);

    std::atomic<HWND> DialogWindow = nullptr;

private:
    mutable std::mutex Mutex;
    FPatchView View;
    std::string LastShown;
};

// Everything one launcher run shares between the dialog and the worker, and the worker thread itself.
// One run exists at a time, made by the program (or a test) before the dialog; its end asks the worker
// to stop and waits for it, so nothing the worker uses is destroyed while it still runs.
class FPatchRun
{
public:
    FPatchRun();
    ~FPatchRun();
    FPatchRun(const FPatchRun&) = delete;
    FPatchRun& operator=(const FPatchRun&) = delete;

    // Starts the worker thread; false when it could not be started.
    bool StartWorker(LPTHREAD_START_ROUTINE Procedure);
    // Sets the abort flag and waits for the worker to end, serving the messages it sends meanwhile.
    void StopWorker();

    PatchState State;
    FPatchShared Texts;
    // Set by Exit and by every failure; every loop of the worker polls it.
    std::atomic<int> AbortFlag = 0;
    std::atomic<int> PatchPhase = PhaseIdle;
    // 1 at start; the list parser sets 0. Values 1 to 5 select the delta branch.
    std::atomic<int> UpdateKind = 1;
    // The version of the downloaded list; the worker's alone.
    std::string ListVersion{InitialVersionText};
    // 1 once a decode failed; message 42 shows it.
    int XdeltaFailed = 0;
    FInternetHandle Session;
    // The URL in work and the local file it goes to.
    FInternetHandle CurrentUrl;
    std::string DownloadPath;

private:
    HANDLE Worker = nullptr;
};

// The run in progress; there is always one while the launcher or a test of the worker runs.
FPatchRun& Run();
inline PatchState& Patch()
{
    return Run().State;
}
inline FPatchShared& Shared()
{
    return Run().Texts;
}
} // namespace Launcher
