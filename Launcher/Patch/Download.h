// HTTP downloads through WinINet, bypassing its cache.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <windows.h>
#include <wininet.h>

namespace Launcher
{
// Owns a WinINet handle.
class FInternetHandle
{
public:
    FInternetHandle() = default;
    explicit FInternetHandle(HINTERNET InHandle)
        : Handle(InHandle)
    {
    }
    ~FInternetHandle() { Reset(); }
    FInternetHandle(const FInternetHandle&) = delete;
    FInternetHandle& operator=(const FInternetHandle&) = delete;
    FInternetHandle(FInternetHandle&& Other) noexcept
        : Handle(Other.Release())
    {
    }
    FInternetHandle& operator=(FInternetHandle&& Other) noexcept
    {
        Reset(Other.Release());
        return *this;
    }

    HINTERNET Get() const { return Handle; }
    explicit operator bool() const { return Handle != nullptr; }
    HINTERNET Release()
    {
        HINTERNET Taken = Handle;
        Handle = nullptr;
        return Taken;
    }
    void Reset(HINTERNET NewHandle = nullptr)
    {
        if (Handle)
        {
            InternetCloseHandle(Handle);
        }
        Handle = NewHandle;
    }

private:
    HINTERNET Handle = nullptr;
};

// The WinINet session of the current run (Run().Session).
bool OpenSession();
void CloseSession();

enum class EOpenResult
{
    Opened,
    Pending, // the request was left pending: a failure, never the end of a list
    Failed,
    Untrusted, // the server's certificate did not hold, or it sent a secure request to a plain address; its
               // box was shown, and nothing is tried instead
};
// Opens a URL past the cache. An https server must prove itself: WinINet's certificate checks stay on.
EOpenResult OpenUrl(const std::string& Url, FInternetHandle& Handle);

// The WinINet errors of a server certificate that does not hold (or of a secure channel that failed).
bool IsCertificateError(DWORD Error);

enum EDownloadResult : int
{
    DownloadFileNotMade = -1, // the local file could not be created (message 9 was shown)
    DownloadFailed = 0,
    DownloadOk = 1,
    DownloadWrongSize = 99,
};

struct FDownloadProgress
{
    // The size the download must have, as the list gives it (its low 32 bits); none when it is not checked.
    std::optional<std::uint32_t> ListedSize;
    // The file written to, for the message when a write fails.
    std::string Path;
    // Called after each chunk with the bytes received so far and the chunk.
    std::function<void(std::uint64_t Received, const char* Chunk, std::size_t Size)> OnChunk;
};

// Copies the body of an open URL into a file; a status other than 200, a failed write or an abort fail it.
EDownloadResult DownloadToFile(HINTERNET Url, std::FILE* File, const FDownloadProgress& Progress);

// The whole of one download: makes the file at Path, copies the URL's body into it, closes both, and
// deletes the file unless the download succeeded. Every download of the worker goes through here.
EDownloadResult DownloadToPath(FInternetHandle& Url, const std::string& Path, FDownloadProgress Progress);
} // namespace Launcher
