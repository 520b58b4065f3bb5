#include "Download.h"

#include "Boxes.h"
#include "FileOps.h"
#include "PatchShared.h"

#include "Launcher/Core/MessageTable.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace Launcher
{
namespace
{
constexpr DWORD ChunkSize = 0x8000;
// How often a pending query or read is polled before the server counts as lost.
constexpr int PendingPolls = 100;
constexpr DWORD HttpOk = 200;
// Not in every edition of the headers: the secure channel failed (the certificate among the causes).
constexpr DWORD ErrorInternetSecureFailure = INTERNET_ERROR_BASE + 175;

// "scheme://host[:port]" of a URL: what the player can recognise of the server.
std::string ServerOf(const std::string& Url)
{
    const std::size_t Scheme = Url.find("://");
    const std::size_t Path = Url.find('/', Scheme == std::string::npos ? 0 : Scheme + 3);
    return Url.substr(0, Path);
}

bool IsSecure(const std::string& Url)
{
    constexpr std::string_view Secure = "https://";
    return Url.size() >= Secure.size() &&
           ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, Url.data(), static_cast<int>(Secure.size()),
                            Secure.data(), static_cast<int>(Secure.size())) == CSTR_EQUAL;
}

// The address an open URL ended at, after the redirects WinINet followed; empty when it cannot tell.
std::string FinalUrl(HINTERNET Url)
{
    DWORD Size = 0;
    InternetQueryOptionA(Url, INTERNET_OPTION_URL, nullptr, &Size);
    std::string Text(Size, '\0');
    if (Size == 0 || !InternetQueryOptionA(Url, INTERNET_OPTION_URL, Text.data(), &Size))
    {
        return {};
    }
    Text.resize(std::strlen(Text.c_str()));
    return Text;
}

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

bool IsCertificateError(DWORD Error)
{
    switch (Error)
    {
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
    case ERROR_INTERNET_INVALID_CA:
    case ERROR_INTERNET_SEC_CERT_ERRORS:
    case ERROR_INTERNET_SEC_CERT_NO_REV:
    case ERROR_INTERNET_SEC_CERT_REV_FAILED:
    case ERROR_INTERNET_SEC_INVALID_CERT:
    case ERROR_INTERNET_SEC_CERT_REVOKED:
    case ErrorInternetSecureFailure:
        return true;
    default:
        return false;
    }
}

EOpenResult OpenUrl(const std::string& Url, FInternetHandle& Handle)
{
    SetLastError(0);
    // No INTERNET_FLAG_IGNORE_CERT_* or SECURITY_FLAG_IGNORE_*: what the server sends is installed and run.
    Handle.Reset(InternetOpenUrlA(Run().Session.Get(), Url.c_str(), nullptr, 0,
                                  INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
    const DWORD Error = GetLastError();
    if (Error == ERROR_IO_PENDING)
    {
        Handle.Reset();
        return EOpenResult::Pending;
    }
    // A secure server's redirect to a plain address would hand the download to anyone on the path, and not
    // every WinINet refuses it by itself: what such an answer carries is never used. An end address that
    // cannot be read counts as a plain one.
    const bool bLeftSecure = Handle && IsSecure(Url) && !IsSecure(FinalUrl(Handle.Get()));
    if (bLeftSecure || Error == ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR)
    {
        Handle.Reset();
        ShowError(GetMessageText(MsgUntrustedServer), ServerOf(Url),
                  static_cast<int>(ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR));
        return EOpenResult::Untrusted;
    }
    if (Handle)
    {
        return EOpenResult::Opened;
    }
    if (IsCertificateError(Error))
    {
        ShowError(GetMessageText(MsgUntrustedServer), ServerOf(Url), static_cast<int>(Error));
        return EOpenResult::Untrusted;
    }
    return EOpenResult::Failed;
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
