#include "PatchWorker.h"

#include "Boxes.h"
#include "DeltaPass.h"
#include "FileOps.h"
#include "InstallFile.h"
#include "PatchShared.h"
#include "Settings.h"
#include "Xdelta.h"

#include "Launcher/Core/Crc.h"
#include "Launcher/Core/MessageTable.h"
#include "Launcher/Core/PathRules.h"
#include "Launcher/Core/UpdateCheck.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace Launcher
{
// Ends the run as failed. Every failure passes here, so a renamed launcher is restored by StartGame.
void Fail()
{
    Run().CurrentUrl.Reset();
    Run().AbortFlag = 1;
    FinishPatch(false);
}

namespace
{
// Runs one step; an exception shows the step's text and fails the run. False when the run ended.
template <typename FStep>
bool Scoped(const char* ScopeText, FStep&& Step)
{
    try
    {
        return Step();
    }
    catch (...)
    {
        ShowError("%s", ScopeText);
        Fail();
        return false;
    }
}

bool OpenListUrl()
{
    const std::string Root = Shared().GameRoot();
    const std::string& Server = Settings().PatchServer;
    FPatchRun& Current = Run();
    Current.DownloadPath = Root + WorkingFolderName + "\\" + ListName + ".mz";
    EOpenResult Result = OpenUrl(Server + "/" + ListName + ".mz", Current.CurrentUrl);
    if (Result == EOpenResult::Pending)
    {
        Current.DownloadPath = Root + WorkingFolderName + "\\" + ListName;
        Result = OpenUrl(Server + "/" + ListName, Current.CurrentUrl);
    }
    // A server that could not prove itself is not asked again by other means.
    if (Result == EOpenResult::Pending || Result == EOpenResult::Untrusted)
    {
        Fail();
        return false;
    }
    if (Result == EOpenResult::Failed)
    {
        ShowError("%s", GetMessageText(MsgCannotConnect));
        Fail();
        return false;
    }
    return true;
}

bool DownloadList()
{
    if (DownloadToPath(Run().CurrentUrl, Run().DownloadPath, {}) != DownloadOk)
    {
        Fail();
        return false;
    }
    return true;
}

// Reads the downloaded list and the installed list's version (the list's part of the check).
bool ParseUpdateList()
{
    const std::string Root = Shared().GameRoot();
    std::string Text;
    if (!ReadWholeFile(Root + WorkingFolderName + "\\" + ListName, Text))
    {
        ShowError("%s", "Update First File Error");
        return false;
    }
    FParsedList List;
    if (!ParseUpdateListText(Text, List))
    {
        WriteLog("list refused: %s", List.Fault);
        return false;
    }
    Run().ListVersion = List.Version;
    Patch().Entries = std::move(List.Entries);
    const std::string ErrorMark = Root + ErrorMarkName;
    if (::GetFileAttributesA(ErrorMark.c_str()) != INVALID_FILE_ATTRIBUTES)
    {
        DeleteFileForce(ErrorMark);
    }
    Run().UpdateKind = 0;
    std::string Installed;
    if (ReadWholeFile(Root + ListName, Installed))
    {
        Shared().SetInstalledVersion(ReadListVersion(Installed));
    }
    return true;
}

// A file the check found but could not read: the box of the CRC check, and the entry is fetched.
std::optional<std::uint32_t> CheckedFileCrc(const std::string& Path)
{
    if (const std::optional<std::uint32_t> Crc = FileCrc(Path))
    {
        return Crc;
    }
    const FOwnedFile Probe(std::fopen(Path.c_str(), "rb"));
    ShowOwnerlessBox(fmt::sprintf(Probe ? "Failed to read the file. %s \n\n Error - CRC Get"
                                        : "Failed to open the file. %s \n\n Error - CRC Get",
                                  Path));
    return std::nullopt;
}

bool IsLauncherEntry(const UpdateListEntry& Entry)
{
    return EqualsIgnoringCase(Entry.RelativePath, LauncherName);
}

// Downloads the open URL of the current entry into the download path with the size test and progress
// of the passes.
EDownloadResult DownloadEntry(bool bCountBytes)
{
    const UpdateListEntry& Entry = *Patch().CurrentEntry;
    FDownloadProgress Progress;
    Progress.ListedSize = Entry.CompressedSize;
    const std::uint64_t Size = Entry.CompressedSize;
    Progress.OnChunk = [Size, bCountBytes](std::uint64_t Received, const char*, std::size_t Chunk)
    {
        if (bCountBytes)
        {
            Shared().AddDownloaded(Chunk);
        }
        SetStepValue(Size == 0 ? 0 : static_cast<std::int64_t>(Received * 100 / Size), false);
    };
    return DownloadToPath(Run().CurrentUrl, Run().DownloadPath, std::move(Progress));
}

// A time-only entry; a file that cannot be stamped (in use elsewhere) is shown as a file that cannot be made.
bool SetEntryTimes(const UpdateListEntry& Entry)
{
    const std::string Path = Shared().GameRoot() + Entry.RelativePath;
    if (!SetFileTimes(Path, Entry.LastWriteTime))
    {
        WriteLog("Unable to set file time: %s", Entry.RelativePath);
        ShowError(GetMessageText(MsgFileCreationError), Path);
        return false;
    }
    return true;
}

enum class ESelfUpdate
{
    Ended, // the run has ended (failed or aborted)
    Updated,
    NotUpdated,
};

// The launcher's own entry. A failure here leaves the running launcher in place and fails the run
// once the other files are done: a run that left the launcher out of date never reports success.
ESelfUpdate SelfUpdatePass()
{
    Patch().NextIndex = 0;
    Run().PatchPhase = PhaseSelfUpdate;
    Shared().SetTotals(Shared().Snapshot().TotalBytes, 0);
    SetStatusText(GetMessageText(MsgStartDownloading));
    bool bUpdated = true;
    switch (OpenNextPrimaryFile(true, Run().CurrentUrl))
    {
    case ENextFile::End:
        break;
    case ENextFile::Failed:
        Fail();
        return ESelfUpdate::Ended;
    case ENextFile::Opened:
        switch (DownloadEntry(false))
        {
        case DownloadOk:
            Patch().CurrentEntry->EntryStatus = EntryDownloaded;
            bUpdated = UnpackPrimaryFile() == 1;
            break;
        case DownloadFileNotMade:
            Fail();
            return ESelfUpdate::Ended;
        case DownloadFailed:
        case DownloadWrongSize:
            bUpdated = false;
            break;
        }
        break;
    case ENextFile::TimeOnly:
        bUpdated = SetEntryTimes(*Patch().CurrentEntry);
        break;
    }
    Patch().CurrentEntry = nullptr;
    // Also with no entry of its own: Exit pressed while the check ended has nobody else to see it.
    if (Run().AbortFlag.load())
    {
        Fail();
        return ESelfUpdate::Ended;
    }
    if (!bUpdated)
    {
        WriteLog("self update failed: %s stays as it is", LauncherName);
        return ESelfUpdate::NotUpdated;
    }
    return ESelfUpdate::Updated;
}

// Returns when the run has ended.
void FilePass(bool bSelfUpdated)
{
    Patch().NextIndex = 0;
    Run().PatchPhase = PhaseFiles;
    while (true)
    {
        const ENextFile Next = OpenNextPrimaryFile(false, Run().CurrentUrl);
        if (Next == ENextFile::Failed)
        {
            Fail();
            return;
        }
        if (Next == ENextFile::End)
        {
            break;
        }
        if (Next == ENextFile::Opened)
        {
            if (DownloadEntry(Run().UpdateKind == 0 || Run().UpdateKind == 4) != DownloadOk)
            {
                Fail();
                return;
            }
            Patch().CurrentEntry->EntryStatus = EntryDownloaded;
            if (UnpackPrimaryFile() == 0)
            {
                Fail();
                return;
            }
        }
        else if (!SetEntryTimes(*Patch().CurrentEntry))
        {
            Fail();
            return;
        }
        Patch().CurrentEntry = nullptr;
        if (Run().AbortFlag.load())
        {
            Fail();
            return;
        }
    }
    if (Run().AbortFlag.load() || !bSelfUpdated || !CopyNewList())
    {
        Fail();
        return;
    }
    Shared().SetInstalledVersion(Run().ListVersion);
    FinishPatch(true);
}
} // namespace

bool CheckUpdateList()
{
    SetStatusText(GetMessageText(MsgCheckingUpdate));
    if (Run().UpdateKind == 5)
    {
        return true;
    }
    const std::string Root = Shared().GameRoot();
    FCheckHooks Hooks;
    Hooks.FindFile = [&Root](const std::string& Name) -> std::optional<FFoundFile>
    {
        if (const std::optional<FFileInfo> Info = FindFileInfo(Root + Name))
        {
            return FFoundFile{Info->Size, Info->LastWriteTime};
        }
        return std::nullopt;
    };
    Hooks.FileCrc = [&Root](const std::string& Name) { return CheckedFileCrc(Root + Name); };
    Hooks.Log = [](const std::string& Line) { WriteLogLine(Line); };
    Hooks.Progress = [](int Percent) { SetStepValue(Percent, false); };
    Hooks.Aborted = [] { return Run().AbortFlag.load() == 1; };
    const FCheckResult Result = CheckUpdateEntries(Patch().Entries, Hooks);
    if (!Result.bCompleted)
    {
        return false;
    }
    Patch().PendingCount = Result.PendingCount;
    Shared().SetTotals(Result.TotalBytes, 0);
    if (Run().UpdateKind >= 1 && Run().UpdateKind <= 3)
    {
        return CountDeltaEntries();
    }
    return true;
}

std::string ComputeGameRoot()
{
    char Path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, Path, MAX_PATH);
    char Drive[_MAX_DRIVE] = {};
    char Folder[_MAX_DIR] = {};
    _splitpath(Path, Drive, Folder, nullptr, nullptr);
    return std::string(Drive) + Folder + "\\";
}

std::string WorkingFolder()
{
    return Shared().GameRoot() + WorkingFolderName;
}

void SetStatusText(const std::string& Text)
{
    Shared().SetStatusText(Text);
}

void SetStepValue(std::int64_t Value, bool bBytes)
{
    Shared().SetStepValue(Value, bBytes);
}

int InitPatch()
{
    Run().AbortFlag = 0;
    Run().PatchPhase = PhaseIdle;
    Shared().SetGameRoot(ComputeGameRoot());
    const std::string Working = WorkingFolder();
    if (::GetFileAttributesA(Working.c_str()) == INVALID_FILE_ATTRIBUTES &&
        !::CreateDirectoryA(Working.c_str(), nullptr))
    {
        ShowError("%s", GetMessageText(MsgCannotCreateTemp));
        return 0;
    }
    // The old launcher that an earlier self-update renamed could not be deleted while it ran.
    const std::string Root = Shared().GameRoot();
    if (::GetFileAttributesA((Root + LauncherName).c_str()) != INVALID_FILE_ATTRIBUTES)
    {
        DeleteFileForce(Root + RenamedLauncherName);
    }
    if (!OpenSession())
    {
        ShowError("%s", GetMessageText(MsgCannotConnect));
        return 0;
    }
    return Run().StartWorker(&PatchThread) ? 1 : 0;
}

DWORD WINAPI PatchThread(void*)
{
    RunPatch();
    return 0;
}

void RunPatch()
{
    Shared().SetTotals(0, 0);
    Run().PatchPhase = PhaseList;
    if (!Scoped("list open fail.", [] { return OpenListUrl(); }) ||
        !Scoped("list download failed.", [] { return DownloadList(); }))
    {
        return;
    }
    if (!Scoped("list unzip failed.",
                []
                {
                    if (UnpackList(Run().DownloadPath) == 0)
                    {
                        ShowError("%s", GetMessageText(MsgCannotOpenList));
                        Fail();
                        return false;
                    }
                    return true;
                }))
    {
        return;
    }
    SetStatusText(GetMessageText(MsgComparing));
    if (!Scoped("list read failed.",
                []
                {
                    if (!ParseUpdateList())
                    {
                        Fail();
                        return false;
                    }
                    return true;
                }) ||
        !Scoped("list check failed.",
                []
                {
                    if (!CheckUpdateList())
                    {
                        Fail();
                        return false;
                    }
                    return true;
                }))
    {
        return;
    }
    if (Patch().PendingCount == 0 || Run().UpdateKind == 5)
    {
        FinishPatch(true);
        return;
    }
    Scoped("update down unzip fail.",
           []
           {
               const ESelfUpdate SelfUpdate = SelfUpdatePass();
               if (SelfUpdate == ESelfUpdate::Ended)
               {
                   return false;
               }
               const bool bSelfUpdated = SelfUpdate == ESelfUpdate::Updated;
               if (Run().UpdateKind >= 1 && Run().UpdateKind <= 3)
               {
                   RunDeltaPass(bSelfUpdated);
               }
               else
               {
                   FilePass(bSelfUpdated);
               }
               return true;
           });
}

void FinishPatch(bool bSuccess)
{
    try
    {
        Patch().Entries.clear();
        Patch().Entries.shrink_to_fit();
        Patch().DeltaEntries.clear();
        Patch().DeltaEntries.shrink_to_fit();
        Patch().CurrentEntry = nullptr;
        RemoveTempFolder();
    }
    catch (...)
    {
        ShowError("%s", "Download end check fail");
    }
    WriteLog("%s: %s", "FinishPatch", bSuccess ? "update completed" : "update halted");
    HWND Dialog = Shared().DialogWindow.load();
    if (bSuccess)
    {
        SetStatusText(GetMessageText(MsgUpdateCompleted));
        Shared().Repaint(true);
        if (Dialog)
        {
            ::SendMessageA(Dialog, WmPatchFinished, 1, 0);
        }
        return;
    }
    SetStatusText(GetMessageText(MsgUpdateHalted));
    Shared().SetStepValue(-1, false);
    Shared().SetStepValue(-1, true);
    Shared().FillDownloaded();
    Shared().Repaint(true);
    // The mark first: the dialog's answer to the message may end the process.
    if (const FOwnedFile Mark{std::fopen((Shared().GameRoot() + ErrorMarkName).c_str(), "w")})
    {
        std::fputs("ERROR!\n", Mark.get());
    }
    if (Dialog)
    {
        ::SendMessageA(Dialog, WmPatchFinished, 0, 0);
    }
}

int RunXdelta(const std::string& Source, const std::string& Destination)
{
    const FXdeltaResult Result = DecodeWholeFile(Source, Destination);
    if (!Result.bSucceeded)
    {
        Run().XdeltaFailed = 1;
        WriteLogLine(Result.Diagnostics);
        WriteLog("Unable to decompress with xdelta! src:%s, dest:%s", Source, Destination);
        return 0;
    }
    return 1;
}

int UnpackList(const std::string& Path)
{
    constexpr std::string_view Compressed = ".mz";
    if (Path.size() < Compressed.size() || Path.compare(Path.size() - Compressed.size(), Compressed.size(), Compressed))
    {
        return 1;
    }
    const int Result = RunXdelta(Path, Path.substr(0, Path.size() - Compressed.size()));
    DeleteFileForce(Path);
    return Result;
}

ENextFile OpenNextPrimaryFile(bool bLauncherPass, FInternetHandle& Url)
{
    PatchState& State = Patch();
    const std::string Root = Shared().GameRoot();
    for (std::size_t Index = State.NextIndex; Index < State.Entries.size(); ++Index)
    {
        UpdateListEntry& Entry = State.Entries[Index];
        if (Entry.EntryStatus != EntryDownload && Entry.EntryStatus != EntryTimeOnly)
        {
            continue;
        }
        if (IsLauncherEntry(Entry) != bLauncherPass)
        {
            continue;
        }
        State.CurrentEntry = &Entry;
        SetStatusText(Entry.RelativePath);
        State.NextIndex = Index + 1;
        if (Entry.EntryStatus == EntryTimeOnly)
        {
            return ENextFile::TimeOnly;
        }
        Run().DownloadPath = Root + WorkingFolderName + "\\_primary\\" + Entry.RelativePath + ".mz";
        MakeFolders(Run().DownloadPath, Root);
        const EOpenResult Result = OpenUrl(Settings().PatchServer + "/_primary/" + Entry.RelativePath + ".mz", Url);
        if (Result == EOpenResult::Pending)
        {
            WriteLog("request left pending: %s", Entry.RelativePath);
            return ENextFile::Failed;
        }
        if (Result == EOpenResult::Untrusted)
        {
            return ENextFile::Failed;
        }
        // A null handle is reported by the download (message 12).
        return ENextFile::Opened;
    }
    return ENextFile::End;
}

int UnpackPrimaryFile()
{
    UpdateListEntry* Entry = Patch().CurrentEntry;
    if (!Entry || Entry->EntryStatus != EntryDownloaded)
    {
        ShowError("%s", GetMessageText(MsgDownloadedFileMissing));
        return 0;
    }
    return InstallDownloadedEntry(*Entry) ? 1 : 0;
}

int UnpackPrimaryFileAt(std::size_t Index)
{
    if (Index >= Patch().Entries.size())
    {
        ShowError("%s", GetMessageText(MsgDownloadedFileMissing));
        return 0;
    }
    Patch().CurrentEntry = &Patch().Entries[Index];
    return UnpackPrimaryFile();
}

bool OpenUpdateInfoUrl(FInternetHandle& Url, std::string& Target)
{
    Target = Shared().GameRoot() + WorkingFolderName + "\\" + UpdateSettingsFileName + ".mz";
    const EOpenResult Result = OpenUrl(Settings().PatchServer + "/" + UpdateSettingsFileName + ".mz", Url);
    if (Result == EOpenResult::Failed)
    {
        WriteLog("%s", GetMessageText(MsgCannotConnect));
    }
    return Result == EOpenResult::Opened;
}

bool CopyUpdateInfo()
{
    const std::string Root = Shared().GameRoot();
    const std::string Target = Root + UpdateSettingsFileName;
    if (!CopyFileForce(Root + WorkingFolderName + "\\" + UpdateSettingsFileName, Target, false))
    {
        return false;
    }
    ::SetFileAttributesA(Target.c_str(), FILE_ATTRIBUTE_NORMAL);
    return true;
}

bool CopyNewList()
{
    const std::string Root = Shared().GameRoot();
    return ReplaceInstalledFile(Root + WorkingFolderName + "\\" + ListName, Root + ListName);
}

int RemoveTempFolder()
{
    const int Result = DeleteTree(WorkingFolder());
    if (Result == 0)
    {
        ShowError("%s", GetMessageText(MsgCannotRemoveTemp));
    }
    return Result;
}
} // namespace Launcher
