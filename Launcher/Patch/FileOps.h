// File operations of the patcher, all below the game root.
#pragma once

#include "Launcher/Core/UpdateList.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <windows.h>

namespace Launcher
{
constexpr const char* LauncherName = "VantorLauncher.exe";
constexpr const char* RenamedLauncherName = "VantorLauncher.del";
constexpr const char* ListName = "Update.lst";

// Owns an open C file.
struct FFileCloser
{
    void operator()(std::FILE* File) const { std::fclose(File); }
};
using FOwnedFile = std::unique_ptr<std::FILE, FFileCloser>;
// Closes the file; false when the close (its last write) failed or there was none.
bool CloseFile(FOwnedFile& File);

// Clears the read-only and hidden attributes, then deletes.
bool DeleteFileForce(const std::string& Path);
// Clears the target's read-only and hidden attributes, then copies.
bool CopyFileForce(const std::string& Source, const std::string& Target, bool bFailIfExists);
// Creates every missing folder of a file path below the root.
void MakeFolders(const std::string& FilePath, const std::string& GameRoot);
// Removes a folder and what it holds; refuses paths without "__temp" or "_recent". Links and junctions
// are removed themselves, never followed.
int DeleteTree(const std::string& Folder);

enum class ESetTimes
{
    Set,
    OpenFailed,
    SetFailed,
};
// Gives a file its creation, last-access and last-write times. The file is opened for its attributes
// only, so a read-only file and the running launcher's own image can be stamped too.
ESetTimes ApplyFileTimes(const std::string& Path, const FFileTime& Time);
bool SetFileTimes(const std::string& Path, const FFileTime& Time);

// Puts a finished file in the place of the installed one in one step (same volume).
bool ReplaceInstalledFile(const std::string& Finished, const std::string& Installed);

// The size and last-write time of a file, without reading it.
struct FFileInfo
{
    std::uint64_t Size = 0;
    std::uint64_t LastWriteTime = 0;
};
std::optional<FFileInfo> FindFileInfo(const std::string& Path);

enum class ERenameLauncher
{
    ToDeleted = 0,  // "VantorLauncher.exe" -> "VantorLauncher.del"
    DeleteOld = 1,  // delete "VantorLauncher.del"
    RestoreOld = 2, // "VantorLauncher.del" -> "VantorLauncher.exe", when there is no new one
};
bool RenameLauncher(ERenameLauncher Mode);

bool ReadWholeFile(const std::string& Path, std::string& Content);
} // namespace Launcher
