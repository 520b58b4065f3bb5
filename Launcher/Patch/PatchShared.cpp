#include "PatchShared.h"

namespace Launcher
{
namespace
{
// The overall bar's fraction in steps this fine decides whether it looks different.
constexpr std::uint64_t BarSteps = 1000;

FPatchRun* CurrentRun = nullptr;
} // namespace

FPatchRun::FPatchRun()
{
    CurrentRun = this;
}

FPatchRun::~FPatchRun()
{
    StopWorker();
    CurrentRun = nullptr;
}

FPatchRun& Run()
{
    return *CurrentRun;
}

bool FPatchRun::StartWorker(LPTHREAD_START_ROUTINE Procedure)
{
    Worker = ::CreateThread(nullptr, 0, Procedure, nullptr, 0, nullptr);
    return Worker != nullptr;
}

void FPatchRun::StopWorker()
{
    if (!Worker)
    {
        return;
    }
    AbortFlag = 1;
    // The worker reports by sent messages; a window of this thread that still exists must answer them, or
    // the worker never gets to see the flag.
    while (::MsgWaitForMultipleObjects(1, &Worker, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1)
    {
        MSG Message;
        ::PeekMessageA(&Message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    ::CloseHandle(Worker);
    Worker = nullptr;
}

FPatchView FPatchShared::Snapshot() const
{
    const std::lock_guard Lock(Mutex);
    return View;
}

void FPatchShared::SetStatusText(const std::string& Text)
{
    const std::lock_guard Lock(Mutex);
    View.Texts.StatusLine = Text.substr(0, TextLength);
}

std::string FPatchShared::StatusText() const
{
    const std::lock_guard Lock(Mutex);
    return View.Texts.StatusLine;
}

void FPatchShared::SetStepValue(std::int64_t Value, bool bBytes)
{
    {
        const std::lock_guard Lock(Mutex);
        (bBytes ? View.Texts.StepBytes : View.Texts.StepPercent) = Value < 0 ? std::string() : std::to_string(Value);
    }
    Repaint();
}

void FPatchShared::SetTotals(std::uint64_t Total, std::uint64_t Downloaded)
{
    const std::lock_guard Lock(Mutex);
    View.TotalBytes = Total;
    View.DownloadedBytes = Downloaded;
}

void FPatchShared::AddDownloaded(std::uint64_t Bytes)
{
    const std::lock_guard Lock(Mutex);
    View.DownloadedBytes += Bytes;
}

void FPatchShared::FillDownloaded()
{
    const std::lock_guard Lock(Mutex);
    View.DownloadedBytes = View.TotalBytes;
}

void FPatchShared::SetInstalledVersion(const std::string& Version)
{
    const std::lock_guard Lock(Mutex);
    View.InstalledVersion = Version;
}

std::string FPatchShared::InstalledVersion() const
{
    const std::lock_guard Lock(Mutex);
    return View.InstalledVersion;
}

void FPatchShared::SetGameRoot(const std::string& Root)
{
    const std::lock_guard Lock(Mutex);
    View.Texts.GameRoot = Root;
}

std::string FPatchShared::GameRoot() const
{
    const std::lock_guard Lock(Mutex);
    return View.Texts.GameRoot;
}

void FPatchShared::Repaint(bool bForce)
{
    {
        const std::lock_guard Lock(Mutex);
        const std::uint64_t Bar = View.TotalBytes == 0 ? 0 : View.DownloadedBytes * BarSteps / View.TotalBytes;
        std::string Shown = View.Texts.StatusLine + '\n' + View.Texts.StepPercent + '\n' + View.Texts.StepBytes + '\n' +
                            std::to_string(Bar) + '\n' + View.InstalledVersion;
        if (!bForce && Shown == LastShown)
        {
            return;
        }
        LastShown = std::move(Shown);
    }
    if (const HWND Window = DialogWindow.load())
    {
        ::SendMessageA(Window, WmPatchRepaint, 0, 0);
    }
}
} // namespace Launcher
