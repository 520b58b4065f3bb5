#include "FileOps.h"

#include "PatchShared.h"

#include <cstdio>
#include <vector>

namespace Launcher
{
namespace
{
void ClearAttributes(const std::string& Path)
{
    const DWORD Attributes = GetFileAttributesA(Path.c_str());
    if (Attributes != INVALID_FILE_ATTRIBUTES)
    {
        SetFileAttributesA(Path.c_str(),
                           Attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    }
}
} // namespace

bool CloseFile(FOwnedFile& File)
{
    std::FILE* Raw = File.release();
    return Raw && std::fclose(Raw) == 0;
}

bool DeleteFileForce(const std::string& Path)
{
    ClearAttributes(Path);
    return DeleteFileA(Path.c_str()) != 0;
}

bool CopyFileForce(const std::string& Source, const std::string& Target, bool bFailIfExists)
{
    ClearAttributes(Target);
    return CopyFileA(Source.c_str(), Target.c_str(), bFailIfExists) != 0;
}

void MakeFolders(const std::string& FilePath, const std::string& GameRoot)
{
    // The path rules take both separators, so a name from the list may carry either.
    constexpr const char* Separators = "\\/";
    const std::size_t LastSeparator = FilePath.find_last_of(Separators);
    if (LastSeparator == std::string::npos || LastSeparator < GameRoot.size())
    {
        return;
    }
    std::string Folder = GameRoot;
    const std::string Below = FilePath.substr(GameRoot.size(), LastSeparator - GameRoot.size());
    std::size_t Begin = 0;
    while (Begin <= Below.size())
    {
        const std::size_t End = std::min(Below.find_first_of(Separators, Begin), Below.size());
        if (End > Begin)
        {
            Folder += Below.substr(Begin, End - Begin);
            CreateDirectoryA(Folder.c_str(), nullptr);
            Folder += '\\';
        }
        Begin = End + 1;
    }
}

int DeleteTree(const std::string& Folder)
{
    if (Folder.find("__temp") == std::string::npos && Folder.find("_recent") == std::string::npos)
    {
        return 0;
    }
    std::vector<std::string> Files;
    WIN32_FIND_DATAA Found;
    const HANDLE Search = FindFirstFileA((Folder + "\\*.*").c_str(), &Found);
    if (Search != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::string Name = Found.cFileName;
            if (Name == "." || Name == "..")
            {
                continue;
            }
            const std::string Path = Folder + "\\" + Name;
            const bool bLink = (Found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            {
                if (bLink)
                {
                    // A junction or folder link: remove the link, never what it points to.
                    RemoveDirectoryA(Path.c_str());
                }
                else
                {
                    DeleteTree(Path);
                }
            }
            else
            {
                Files.push_back(Path);
            }
        } while (FindNextFileA(Search, &Found));
        FindClose(Search);
    }
    for (const std::string& File : Files)
    {
        DeleteFileForce(File);
    }
    RemoveDirectoryA(Folder.c_str());
    return 1;
}

ESetTimes ApplyFileTimes(const std::string& Path, const FFileTime& Time)
{
    const HANDLE File =
        CreateFileA(Path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (File == INVALID_HANDLE_VALUE)
    {
        return ESetTimes::OpenFailed;
    }
    FILETIME Value;
    Value.dwLowDateTime = Time.Low;
    Value.dwHighDateTime = Time.High;
    const bool bSet = SetFileTime(File, &Value, &Value, &Value) != 0;
    CloseHandle(File);
    return bSet ? ESetTimes::Set : ESetTimes::SetFailed;
}

bool SetFileTimes(const std::string& Path, const FFileTime& Time)
{
    return ApplyFileTimes(Path, Time) == ESetTimes::Set;
}

bool ReplaceInstalledFile(const std::string& Finished, const std::string& Installed)
{
    ClearAttributes(Installed);
    return MoveFileExA(Finished.c_str(), Installed.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

std::optional<FFileInfo> FindFileInfo(const std::string& Path)
{
    WIN32_FIND_DATAA Found;
    const HANDLE Search = FindFirstFileA(Path.c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE)
    {
        return std::nullopt;
    }
    FindClose(Search);
    if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        return std::nullopt;
    }
    FFileInfo Info;
    Info.Size = (static_cast<std::uint64_t>(Found.nFileSizeHigh) << 32) | Found.nFileSizeLow;
    Info.LastWriteTime =
        (static_cast<std::uint64_t>(Found.ftLastWriteTime.dwHighDateTime) << 32) | Found.ftLastWriteTime.dwLowDateTime;
    return Info;
}

bool RenameLauncher(ERenameLauncher Mode)
{
    const std::string Root = Shared().GameRoot();
    const std::string Current = Root + LauncherName;
    const std::string Renamed = Root + RenamedLauncherName;
    switch (Mode)
    {
    case ERenameLauncher::ToDeleted:
        DeleteFileForce(Renamed);
        return MoveFileA(Current.c_str(), Renamed.c_str()) != 0;
    case ERenameLauncher::DeleteOld:
        return DeleteFileForce(Renamed);
    case ERenameLauncher::RestoreOld:
        return GetFileAttributesA(Renamed.c_str()) != INVALID_FILE_ATTRIBUTES &&
               MoveFileA(Renamed.c_str(), Current.c_str()) != 0;
    }
    return false;
}

bool ReadWholeFile(const std::string& Path, std::string& Content)
{
    const FOwnedFile File(std::fopen(Path.c_str(), "rb"));
    if (!File)
    {
        return false;
    }
    Content.clear();
    char Buffer[1 << 15];
    std::size_t Read = 0;
    while ((Read = std::fread(Buffer, 1, sizeof(Buffer), File.get())) > 0)
    {
        Content.append(Buffer, Read);
    }
    return std::ferror(File.get()) == 0;
}
} // namespace Launcher
