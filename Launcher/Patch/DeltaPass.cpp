#include "DeltaPass.h"

#include "Boxes.h"
#include "FileOps.h"
#include "InstallFile.h"
#include "PatchShared.h"
#include "PatchWorker.h"
#include "Settings.h"
#include "Xdelta.h"

#include "Launcher/Core/MessageTable.h"
#include "Launcher/Core/PathRules.h"

#include <array>
#include <memory>

namespace Launcher
{
namespace
{
constexpr std::size_t CopyChunkSize = 65536;
constexpr DWORD SpinnerPeriodMs = 300;
constexpr DWORD SpinnerPollMs = 10;
constexpr std::array<const char*, 4> Frames = {" |.oOo.| ", " |o.oOo| ", " |Oo.oO| ", " |oOo.o| "};

enum ESpinnerState : int
{
    SpinCopyingSource = 0,
    SpinApplying = 1,
    SpinCopyingResult = 2,
    SpinResultCopied = 3,
    SpinStop = 4,
};

// Animates the status line while a package is applied: a thread of its own that shares three values with
// the worker under one critical section. It runs from construction to destruction.
class FSpinner
{
public:
    FSpinner()
    {
        ::InitializeCriticalSection(&Lock);
        Thread = ::CreateThread(nullptr, 0, &FSpinner::ThreadProc, this, 0, nullptr);
    }
    ~FSpinner()
    {
        ::EnterCriticalSection(&Lock);
        SpinnerState = SpinStop;
        ::LeaveCriticalSection(&Lock);
        if (Thread)
        {
            while (::InterlockedCompareExchange(&Done, 0, 0) == 0)
            {
                ::Sleep(SpinnerPollMs);
            }
            ::CloseHandle(Thread);
        }
        ::DeleteCriticalSection(&Lock);
    }
    FSpinner(const FSpinner&) = delete;
    FSpinner& operator=(const FSpinner&) = delete;

    // Sets the spinner's step; false when the run was aborted meanwhile.
    bool Step(int State, int Percent, const std::string* Name = nullptr)
    {
        ::EnterCriticalSection(&Lock);
        SpinnerState = State;
        SpinnerPercent = Percent;
        if (Name)
        {
            SpinnerName = Name->substr(0, MaxRelativeNameLength);
        }
        ::LeaveCriticalSection(&Lock);
        if (Run().AbortFlag.load())
        {
            return false;
        }
        ::Sleep(1);
        return true;
    }

private:
    static DWORD WINAPI ThreadProc(void* Self)
    {
        static_cast<FSpinner*>(Self)->Spin();
        return 0;
    }

    void Spin()
    {
        for (int Frame = 0;; Frame = (Frame + 1) % 4)
        {
            ::EnterCriticalSection(&Lock);
            int Message = 0;
            switch (SpinnerState)
            {
            case SpinCopyingSource:
                Message = MsgCopyingSource;
                break;
            case SpinApplying:
                Message = MsgApplyingPatch;
                break;
            case SpinCopyingResult:
            case SpinResultCopied:
                Message = MsgCopyingResult;
                break;
            default:
                ::LeaveCriticalSection(&Lock);
                ::InterlockedExchange(&Done, 1);
                return;
            }
            SetStatusText(fmt::sprintf(GetMessageText(Message), SpinnerName) + Frames[static_cast<std::size_t>(Frame)]);
            SetStepValue(SpinnerPercent, false);
            ::LeaveCriticalSection(&Lock);
            ::Sleep(SpinnerPeriodMs);
        }
    }

    CRITICAL_SECTION Lock;
    int SpinnerState = SpinCopyingSource;
    int SpinnerPercent = 0;
    std::string SpinnerName;
    HANDLE Thread = nullptr;
    volatile LONG Done = 0;
};

class FFilePackageSource final : public IPackageSource
{
public:
    explicit FFilePackageSource(std::FILE* InFile)
        : File(InFile)
    {
        _fseeki64(File, 0, SEEK_END);
        Length = static_cast<std::uint64_t>(_ftelli64(File));
    }
    std::uint64_t Size() const override { return Length; }
    bool ReadAt(std::uint64_t Offset, void* Buffer, std::size_t Count) override
    {
        return _fseeki64(File, static_cast<long long>(Offset), SEEK_SET) == 0 &&
               std::fread(Buffer, 1, Count, File) == Count;
    }

private:
    std::FILE* File;
    std::uint64_t Length = 0;
};

std::string DeltaPath(const std::string& Name)
{
    return Shared().GameRoot() + WorkingFolderName + "\\_delta\\" + Name;
}

const UpdateListEntry* FindListEntry(const std::string& Name)
{
    for (const UpdateListEntry& Entry : Patch().Entries)
    {
        if (EqualsIgnoringCase(Entry.RelativePath, Name))
        {
            return &Entry;
        }
    }
    return nullptr;
}

// 0 set, else the code of the failure: the file could not be opened, or its times not set.
int SetTimesWithCodes(const std::string& Path, const FFileTime& Time, int OpenCode, int SetCode)
{
    switch (ApplyFileTimes(Path, Time))
    {
    case ESetTimes::Set:
        return 0;
    case ESetTimes::OpenFailed:
        return OpenCode;
    case ESetTimes::SetFailed:
        break;
    }
    return SetCode;
}

void LogCode(int Code, int Index, const std::string& Output, const std::string& Installed, const std::string& Data,
             const std::string& Package)
{
    switch (Code)
    {
    case DeltaDataFileFailed:
        WriteLog("Unable to create file (index:%d): %s, %s", Index, Data, Package);
        break;
    case DeltaOpenOutputFailed:
        WriteLog("Unable to create decompressed file(index:%d): %s, %s, %s", Index, Output, Data, Package);
        break;
    case DeltaSetTimeFailed:
        WriteLog("Unable to set file time(index:%d): %s, %s, %s", Index, Output, Data, Package);
        break;
    case DeltaDecodeFailed:
        WriteLog("Unable to decompress zip file(index:%d): %s, %s, %s", Index, Output, Data, Package);
        break;
    case DeltaOriginalMissing:
        WriteLog("Unable to find original file(index:%d): %s, %s, %s", Index, Installed, Data, Package);
        break;
    case DeltaOpenPatchedFailed:
        WriteLog("Unable to create decompressed file(xdelta)(index:%d): %s, %s, %s", Index, Output, Data, Package);
        break;
    case DeltaSetPatchedTimeFailed:
        WriteLog("Unable to set file time(xdelta)(index:%d): %s, %s, %s", Index, Output, Data, Package);
        break;
    case DeltaBadType:
        WriteLog("Invalid xdelta status(index:%d): %s, %s, %s", Index, Output, Data, Package);
        break;
    case DeltaCopyFailed:
        WriteLog("Unable to copy decompressed file to original(index:%d): %s, %s, %s, %s", Index, Output, Installed,
                 Data, Package);
        break;
    case DeltaResultMismatch:
        WriteLog("Patched file does not match the list(index:%d): %s, %s, %s", Index, Output, Installed, Package);
        break;
    default:
        break;
    }
}

enum class EItemResult
{
    Installed,
    Skipped, // failed, counted; the package goes on
    Stop,    // failed, counted; the package ends
    Aborted,
};

EItemResult ApplyItem(FSpinner& Spinner, std::FILE* PackageFile, const std::string& Package, const FDeltaItem& Item,
                      int Index, int Count, int& LastCode)
{
    const std::string Root = Shared().GameRoot();
    const int Base = 3 * Index;
    const auto Percent = [Count](int Step) { return Step * 100 / (3 * Count); };
    const std::string Data = DeltaPath(Item.Name);
    const std::string Output = Root + WorkingFolderName + "\\_primary\\" + Item.Name;
    const std::string Installed = Root + Item.Name;
    const auto Failed = [&](int Code, EItemResult Result)
    {
        LastCode = Code;
        LogCode(Code, Index, Output, Installed, Data, Package);
        return Result;
    };

    MakeFolders(Data, Root);
    FOwnedFile DataFile(std::fopen(Data.c_str(), "wb"));
    if (!DataFile)
    {
        return Failed(DeltaDataFileFailed, EItemResult::Stop);
    }
    if (!Spinner.Step(SpinCopyingSource, Percent(Base), &Item.Name))
    {
        return EItemResult::Aborted;
    }
    const bool bCopied = _fseeki64(PackageFile, static_cast<long long>(Item.DataOffset), SEEK_SET) == 0 &&
                         CopyStreamBytes(PackageFile, DataFile.get(), Item.DataLength);
    if (!CloseFile(DataFile) || !bCopied)
    {
        return Failed(DeltaDataFileFailed, EItemResult::Stop);
    }
    if (!Spinner.Step(SpinApplying, Percent(Base + 1)))
    {
        return EItemResult::Aborted;
    }
    if (EqualsIgnoringCase(Item.Name, LauncherName) || IsSkippedFile(Item.Name))
    {
        if (!Spinner.Step(SpinResultCopied, Percent(Base + 3)))
        {
            return EItemResult::Aborted;
        }
        DeleteFileForce(Data);
        return EItemResult::Installed;
    }
    MakeFolders(Output, Root);
    if (Item.Type == EDeltaItemType::WholeFile)
    {
        if (RunXdelta(Data, Output) == 0)
        {
            return Failed(DeltaDecodeFailed, EItemResult::Stop);
        }
        if (const int Code = SetTimesWithCodes(Output, Item.FileTime, DeltaOpenOutputFailed, DeltaSetTimeFailed))
        {
            return Failed(Code, EItemResult::Stop);
        }
        MakeFolders(Installed, Root);
    }
    else
    {
        if (!InstalledFileExists(Installed))
        {
            return Failed(DeltaOriginalMissing, EItemResult::Stop);
        }
        const FXdeltaResult Applied = ApplyDelta(Installed, Data, Output);
        if (!Applied.bSucceeded)
        {
            WriteLogLine(Applied.Diagnostics);
            WriteLog("Unable to apply xdelta!(index:%d)(delta name:%s,data name:%s, dest name:%s, src name:%s", Index,
                     Package, Data, Output, Installed);
            LastCode = DeltaApplyFailed;
            DeleteFileForce(Output);
            return EItemResult::Skipped;
        }
        if (const int Code =
                SetTimesWithCodes(Output, Item.FileTime, DeltaOpenPatchedFailed, DeltaSetPatchedTimeFailed))
        {
            return Failed(Code, EItemResult::Stop);
        }
    }
    // A result the list describes must be what the list says.
    if (const UpdateListEntry* Entry = FindListEntry(Item.Name); Entry && !MatchesEntry(Output, *Entry))
    {
        DeleteFileForce(Output);
        return Failed(DeltaResultMismatch, EItemResult::Skipped);
    }
    if (!Spinner.Step(SpinCopyingResult, Percent(Base + 2)))
    {
        return EItemResult::Aborted;
    }
    if (!PlaceFinishedFile(Output, Installed, Item.FileTime, false))
    {
        DeleteFileForce(Output);
        return Failed(DeltaCopyFailed, EItemResult::Stop);
    }
    if (!Spinner.Step(SpinResultCopied, Percent(Base + 3)))
    {
        return EItemResult::Aborted;
    }
    DeleteFileForce(Data);
    return EItemResult::Installed;
}
} // namespace

const char* SpinnerFrame(int Index)
{
    return Frames[static_cast<std::size_t>(Index) % Frames.size()];
}

bool CountDeltaEntries()
{
    PatchState& State = Patch();
    State.PendingCount = 0;
    std::uint64_t Total = 0;
    const std::size_t Count = State.DeltaEntries.size();
    for (std::size_t Index = 0; Index < Count; ++Index)
    {
        if (Run().AbortFlag.load())
        {
            return false;
        }
        if (State.DeltaEntries[Index].EntryStatus != 0)
        {
            ++State.PendingCount;
            Total += 2;
        }
        SetStepValue(static_cast<std::int64_t>((Index + 1) * 100 / Count), false);
    }
    Shared().SetTotals(Total, 0);
    return true;
}

bool CopyStreamBytes(std::FILE* Source, std::FILE* Target, std::uint64_t Count)
{
    const std::unique_ptr<char[]> Buffer(new char[CopyChunkSize]);
    while (Count > 0)
    {
        const std::size_t Piece = static_cast<std::size_t>(std::min<std::uint64_t>(Count, CopyChunkSize));
        if (std::fread(Buffer.get(), 1, Piece, Source) != Piece || std::fwrite(Buffer.get(), 1, Piece, Target) != Piece)
        {
            return false;
        }
        Count -= Piece;
    }
    return true;
}

bool InstalledFileExists(const std::string& Path)
{
    const std::size_t Separator = Path.find_last_of("\\/");
    char Previous[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, Previous);
    bool bFound = false;
    if (Separator != std::string::npos && ::SetCurrentDirectoryA(Path.substr(0, Separator + 1).c_str()))
    {
        WIN32_FIND_DATAA Found;
        const HANDLE Search = ::FindFirstFileA(Path.substr(Separator + 1).c_str(), &Found);
        bFound = Search != INVALID_HANDLE_VALUE && (Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        if (Search != INVALID_HANDLE_VALUE)
        {
            ::FindClose(Search);
        }
        ::SetCurrentDirectoryA(Previous);
    }
    return bFound;
}

bool OpenNextDeltaPackage(FInternetHandle& Url, bool& bFailed)
{
    bFailed = false;
    PatchState& State = Patch();
    for (std::size_t Index = State.NextIndex; Index < State.DeltaEntries.size(); ++Index)
    {
        UpdateListEntry& Entry = State.DeltaEntries[Index];
        if (Entry.EntryStatus == 0)
        {
            continue;
        }
        SetStatusText(Entry.RelativePath);
        State.CurrentEntry = &Entry;
        const std::string Path = DeltaPath(Entry.RelativePath);
        MakeFolders(Path, Shared().GameRoot());
        const std::string Address =
            Settings().PatchServer + "/" + DeltaFolderForKind(Entry.EntryStatus) + "/" + Entry.RelativePath;
        const EOpenResult Opened = OpenUrl(Address, Url);
        if (Opened == EOpenResult::Pending || Opened == EOpenResult::Untrusted)
        {
            bFailed = true;
            return false;
        }
        State.NextIndex = Index + 1;
        return true;
    }
    return false;
}

int ApplyDeltaPackage()
{
    UpdateListEntry* Entry = Patch().CurrentEntry;
    if (!Entry || Entry->EntryStatus != EntryDownloaded)
    {
        ShowError("%s", GetMessageText(MsgDownloadedFileMissing));
        return 0;
    }
    const std::string Package = DeltaPath(Entry->RelativePath);
    int LastCode = 0;
    int Errors = 0;
    bool bAborted = false;
    std::string ItemInWork;
    FOwnedFile PackageFile(std::fopen(Package.c_str(), "rb"));
    if (!PackageFile)
    {
        WriteLog("Unable to open xdelta file : %s", Package);
        LastCode = DeltaOpenFailed;
        Errors = 1;
    }
    else
    {
        FSpinner Spinner;
        FFilePackageSource Source(PackageFile.get());
        FDeltaParseError ParseError;
        // The whole index is read and checked before anything is written.
        const std::optional<FDeltaPackageIndex> Index = ReadDeltaPackageIndex(Source, ParseError);
        if (!Index)
        {
            if (ParseError.Code == DeltaBadMagic)
            {
                WriteLog("Invalid xdelta file ID : %s", Package);
            }
            WriteLog("package refused (item %d): %s", ParseError.ItemIndex, ParseError.Why);
            LastCode = ParseError.Code;
            Errors = 1;
        }
        else
        {
            const int Count = static_cast<int>(Index->Items.size());
            for (int Item = 0; Item < Count && !bAborted; ++Item)
            {
                const FDeltaItem& Current = Index->Items[static_cast<std::size_t>(Item)];
                ItemInWork = Current.Name;
                const EItemResult Result =
                    ApplyItem(Spinner, PackageFile.get(), Package, Current, Item, Count, LastCode);
                if (Result == EItemResult::Aborted)
                {
                    bAborted = true;
                }
                else if (Result != EItemResult::Installed)
                {
                    ++Errors;
                    if (Result == EItemResult::Stop)
                    {
                        break;
                    }
                }
            }
        }
        PackageFile.reset();
    }
    if (bAborted)
    {
        return 0;
    }
    if (Errors == 0)
    {
        return 1;
    }
    if (EqualsIgnoringCase(ItemInWork, LauncherName))
    {
        RenameLauncher(ERenameLauncher::RestoreOld);
    }
    ShowError(GetMessageText(MsgCannotApplyDelta), LastCode, Errors);
    return 0;
}

namespace
{
// Downloads the open package of the current entry, with the progress of the package's announced size.
EDownloadResult DownloadPackage(FInternetHandle& Url, const std::string& Path)
{
    FDownloadProgress Progress;
    std::optional<std::uint32_t> Announced;
    Progress.OnChunk = [&Announced](std::uint64_t Received, const char* Chunk, std::size_t Size)
    {
        if (Received == Size)
        {
            Announced = PeekDeltaTotalSize(Chunk, Size);
        }
        if (Announced)
        {
            SetStepValue(*Announced == 0 ? 0 : static_cast<std::int64_t>(Received * 100 / *Announced), false);
        }
        else
        {
            SetStepValue(static_cast<std::int64_t>(Received), true);
        }
    };
    return DownloadToPath(Url, Path, std::move(Progress));
}
} // namespace

void RunDeltaPass(bool bSelfUpdated)
{
    Patch().NextIndex = 0;
    FInternetHandle& Url = Run().CurrentUrl;
    while (true)
    {
        bool bFailed = false;
        if (!OpenNextDeltaPackage(Url, bFailed))
        {
            // An Exit pressed meanwhile stays set: the run fails.
            if (bFailed || Run().AbortFlag.load() || !bSelfUpdated || !CopyNewList())
            {
                Fail();
                return;
            }
            Shared().SetInstalledVersion(Run().ListVersion);
            FinishPatch(true);
            return;
        }
        UpdateListEntry& Entry = *Patch().CurrentEntry;
        if (DownloadPackage(Url, DeltaPath(Entry.RelativePath)) != DownloadOk)
        {
            Fail();
            return;
        }
        Shared().AddDownloaded(1);
        Entry.EntryStatus = EntryDownloaded;
        if (ApplyDeltaPackage() == 0)
        {
            Fail();
            return;
        }
        Shared().AddDownloaded(1);
        Patch().CurrentEntry = nullptr;
        if (Run().AbortFlag.load())
        {
            Fail();
            return;
        }
    }
}
} // namespace Launcher
