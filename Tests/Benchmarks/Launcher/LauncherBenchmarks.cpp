// The launcher's figures under Wine, measured inside the program (no start-up of Wine counted):
//
//   LauncherBenchmarks check FOLDER COUNT   checking COUNT up-to-date files against a bare FindFirstFileA loop
//   LauncherBenchmarks decode SOURCE DEST   decoding one compressed file, then its CRC, with the peak memory
//
// Each prints its figures on one line and ends with 1 when a limit is missed.
#include "Launcher/Core/Crc.h"
#include "Launcher/Core/LauncherLog.h"
#include "Launcher/Patch/PatchShared.h"
#include "Launcher/Patch/PatchWorker.h"

#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <psapi.h>
#include <string>
#include <windows.h>

using namespace Launcher;

namespace
{
constexpr double CheckLimit = 2.0;
constexpr double PeakLimitMiB = 128.0;
constexpr int MaxRepaints = 101;

int Repaints = 0;

LRESULT CALLBACK CountRepaints(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WmPatchRepaint)
    {
        ++Repaints;
        return 0;
    }
    return DefWindowProcA(Window, Message, WParam, LParam);
}

double Milliseconds(std::chrono::steady_clock::time_point Since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Since).count();
}

double PeakMiB()
{
    PROCESS_MEMORY_COUNTERS Counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &Counters, sizeof(Counters));
    return static_cast<double>(std::max(Counters.PeakWorkingSetSize, Counters.PeakPagefileUsage)) / (1 << 20);
}

std::string FileName(int Index)
{
    return fmt::format("Data\\Pack{}\\file{}.dat", Index / 1000, Index);
}

int Check(const std::string& Folder, int Count)
{
    const std::string Root = Folder + "\\";
    const FPatchRun PatchRun;
    Shared().SetGameRoot(Root);
    StartLog(Root);
    for (int Index = 0; Index < Count; ++Index)
    {
        const std::string Path = Root + FileName(Index);
        if (Index % 1000 == 0)
        {
            CreateDirectoryA((Root + "Data").c_str(), nullptr);
            CreateDirectoryA(Path.substr(0, Path.find_last_of('\\')).c_str(), nullptr);
        }
        const HANDLE File = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        const std::string Content = fmt::format("content of {}", Path);
        DWORD Written = 0;
        WriteFile(File, Content.data(), static_cast<DWORD>(Content.size()), &Written, nullptr);
        FILETIME Time{};
        GetFileTime(File, nullptr, nullptr, &Time);
        CloseHandle(File);
        UpdateListEntry Entry;
        Entry.RelativePath = FileName(Index);
        Entry.FileSize = static_cast<std::uint32_t>(Content.size());
        Entry.LastWriteTime = {Time.dwLowDateTime, Time.dwHighDateTime};
        // A CRC that matches nothing: were a file read, it would be fetched and the run would show it.
        Entry.CrcText = std::string(1, '0');
        Patch().Entries.push_back(Entry);
    }

    WNDCLASSA Class{};
    Class.lpfnWndProc = &CountRepaints;
    Class.lpszClassName = "LauncherBenchmarkDialog";
    RegisterClassA(&Class);
    Shared().DialogWindow =
        CreateWindowA(Class.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    // Both loops run twice, and the second runs count: the first brings the folder into the caches.
    double Bare = 0;
    double Checked = 0;
    for (int Round = 0; Round < 2; ++Round)
    {
        auto Start = std::chrono::steady_clock::now();
        for (const UpdateListEntry& Entry : Patch().Entries)
        {
            WIN32_FIND_DATAA Found;
            const HANDLE Search = FindFirstFileA((Root + Entry.RelativePath).c_str(), &Found);
            if (Search != INVALID_HANDLE_VALUE)
            {
                FindClose(Search);
            }
        }
        Bare = Milliseconds(Start);
        Repaints = 0;
        Start = std::chrono::steady_clock::now();
        if (!CheckUpdateList())
        {
            std::printf("check: aborted\n");
            return 1;
        }
        Checked = Milliseconds(Start);
    }
    const double Ratio = Checked / Bare;
    const int Pending = Patch().PendingCount;
    std::printf("check: files=%d findfirst_ms=%.1f check_ms=%.1f ratio=%.2f (limit %.1f) files_to_fetch=%d "
                "repaints=%d\n",
                Count, Bare, Checked, Ratio, CheckLimit, Pending, Repaints);
    return Ratio <= CheckLimit && Pending == 0 && Repaints <= MaxRepaints ? 0 : 1;
}

int Decode(const std::string& Source, const std::string& Destination)
{
    const FPatchRun PatchRun;
    auto Start = std::chrono::steady_clock::now();
    const int Decoded = RunXdelta(Source, Destination);
    const double DecodeMs = Milliseconds(Start);
    Start = std::chrono::steady_clock::now();
    const std::optional<std::uint32_t> Crc = FileCrc(Destination);
    const double CrcMs = Milliseconds(Start);
    const double Peak = PeakMiB();
    std::printf("decode: decoded=%d decode_ms=%.1f crc_ms=%.1f crc=%s peak_mib=%.1f (limit %.0f)\n", Decoded, DecodeMs,
                CrcMs, Crc ? FormatCrcText(*Crc).c_str() : "none", Peak, PeakLimitMiB);
    return Decoded == 1 && Crc && Peak < PeakLimitMiB ? 0 : 1;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
    const std::string Mode = ArgumentCount > 1 ? Arguments[1] : "";
    if (Mode == "check" && ArgumentCount == 4)
    {
        return Check(Arguments[2], std::atoi(Arguments[3]));
    }
    if (Mode == "decode" && ArgumentCount == 4)
    {
        return Decode(Arguments[2], Arguments[3]);
    }
    std::fprintf(stderr, "usage: LauncherBenchmarks check FOLDER COUNT | decode SOURCE DEST\n");
    return 2;
}
