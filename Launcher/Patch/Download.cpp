#include "Download.h"

#include "Boxes.h"
#include "FileOps.h"
#include "PatchShared.h"

#include "Launcher/Core/MessageTable.h"

#include <memory>

namespace Launcher
{
namespace
{
constexpr DWORD ChunkSize = 0x8000;
// How often a pending query or read is polled before the server counts as lost.
constexpr int PendingPolls = 100;
constexpr DWORD HttpOk = 200;

bool StatusIsOk(HINTERNET Url)
{
    DWORD Status = 0;
    DWORD Size = sizeof(Status);
    if (!HttpQueryInfoA(Url, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &Status, &Size, nullptr))
    {
        // Not HTTP (a file or FTP address): there is no status to check.
        return GetLastError() == ERROR_INTERNET_INCORRECT_HANDLE_TYPE;
    }
    return Status == HttpOk;
}
} // namespace

bool OpenSession()
{
    FInternetHandle& Session = Run().Session;
    Session.Reset(InternetOpenA("Vantor Patcher", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    return static_cast<bool>(Session);
}

void CloseSession()
{
    Run().Session.Reset();
}

EOpenResult OpenUrl(const std::string& Url, FInternetHandle& Handle)
{
    SetLastError(0);
    Handle.Reset(InternetOpenUrlA(Run().Session.Get(), Url.c_str(), nullptr, 0,
                                  INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
    if (GetLastError() == ERROR_IO_PENDING)
    {
        Handle.Reset();
        return EOpenResult::Pending;
    }
    return Handle ? EOpenResult::Opened : EOpenResult::Failed;
}

EDownloadResult DownloadToFile(HINTERNET Url, std::FILE* File, const FDownloadProgress& Progress)
{
    if (!Url)
    {
        ShowError("%s", GetMessageText(MsgCannotDownloadFile));
        return DownloadFailed;
    }
    if (!StatusIsOk(Url))
    {
        ShowError("%s", GetMessageText(MsgCannotDownloadFile));
        return DownloadFailed;
    }
    Shared().SetStepValue(-1, true);

    DWORD Available = 0;
    for (int Polls = 0; !InternetQueryDataAvailable(Url, &Available, 0, 0); ++Polls)
    {
        if (Run().AbortFlag.load())
        {
            return DownloadFailed;
        }
        if (GetLastError() != ERROR_IO_PENDING)
        {
            ShowError("%s", GetMessageText(MsgCannotConnect));
            return DownloadFailed;
        }
        if (Polls >= PendingPolls)
        {
            Run().AbortFlag = 1;
            ShowError("%s", GetMessageText(MsgDisconnected));
            return DownloadFailed;
        }
    }

    const std::unique_ptr<char[]> Buffer(new char[ChunkSize]);
    std::uint64_t Received = 0;
    while (true)
    {
        DWORD Read = 0;
        if (!InternetReadFile(Url, Buffer.get(), ChunkSize, &Read))
        {
            // A read left pending still owns the buffer and its place in the body, so it is never
            // issued again: the server counts as lost.
            if (GetLastError() == ERROR_IO_PENDING)
            {
                Run().AbortFlag = 1;
                ShowError("%s", GetMessageText(MsgDisconnected));
                return DownloadFailed;
            }
            ShowError("%s", GetMessageText(MsgCannotDownloadFiles));
            return DownloadFailed;
        }
        if (Read == 0)
        {
            if (Progress.ListedSize && !MatchesListedSize(Received, *Progress.ListedSize))
            {
                ShowError("%s", GetMessageText(MsgSizeMismatch));
                return DownloadWrongSize;
            }
            if (std::fflush(File) != 0)
            {
                ShowError(GetMessageText(MsgFileCreationError), Progress.Path);
                return DownloadFailed;
            }
            return DownloadOk;
        }
        if (std::fwrite(Buffer.get(), 1, Read, File) != Read)
        {
            ShowError(GetMessageText(MsgFileCreationError), Progress.Path);
            return DownloadFailed;
        }
        Received += Read;
        if (Progress.OnChunk)
        {
            Progress.OnChunk(Received, Buffer.get(), Read);
        }
        Sleep(1);
        if (Run().AbortFlag.load())
        {
            return DownloadFailed;
        }
    }
}

EDownloadResult DownloadToPath(FInternetHandle& Url, const std::string& Path, FDownloadProgress Progress)
{
    FOwnedFile File(std::fopen(Path.c_str(), "wb"));
    if (!File)
    {
        Url.Reset();
        ShowError(GetMessageText(MsgFileCreationError), Path);
        return DownloadFileNotMade;
    }
    Progress.Path = Path;
    EDownloadResult Result = DownloadToFile(Url.Get(), File.get(), Progress);
    if (!CloseFile(File) && Result == DownloadOk)
    {
        ShowError(GetMessageText(MsgFileCreationError), Path);
        Result = DownloadFailed;
    }
    Url.Reset();
    if (Result != DownloadOk)
    {
        DeleteFileForce(Path);
    }
    return Result;
}
} // namespace Launcher
