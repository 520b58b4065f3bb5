#include "InstallFile.h"

#include "Boxes.h"
#include "FileOps.h"
#include "PatchShared.h"
#include "PatchWorker.h"
#include "Xdelta.h"

#include "Launcher/Core/Crc.h"
#include "Launcher/Core/MessageTable.h"
#include "Launcher/Core/PathRules.h"

namespace Launcher
{
bool MatchesEntry(const std::string& Path, const UpdateListEntry& Entry)
{
    const std::optional<FFileInfo> Info = FindFileInfo(Path);
    const std::optional<std::uint32_t> Expected = ParseCrcText(Entry.CrcText);
    if (!Info || !MatchesListedSize(Info->Size, Entry.FileSize) || !Expected)
    {
        return false;
    }
    const std::optional<std::uint32_t> Crc = FileCrc(Path);
    return Crc && *Crc == *Expected;
}

bool PlaceFinishedFile(const std::string& Finished, const std::string& Installed, const FFileTime& Time,
                       bool bIsLauncher)
{
    if (!SetFileTimes(Finished, Time))
    {
        WriteLog("Unable to set file time: %s", Finished);
        return false;
    }
    if (!bIsLauncher)
    {
        if (!ReplaceInstalledFile(Finished, Installed))
        {
            WriteLog("Unable to replace the installed file: %s (error %d)", Installed,
                     static_cast<int>(::GetLastError()));
            return false;
        }
        return true;
    }
    // The running program's file cannot be replaced, but it can be renamed.
    if (::GetFileAttributesA(Installed.c_str()) != INVALID_FILE_ATTRIBUTES &&
        !RenameLauncher(ERenameLauncher::ToDeleted))
    {
        WriteLog("Unable to rename the running launcher (error %d)", static_cast<int>(::GetLastError()));
        return false;
    }
    if (!ReplaceInstalledFile(Finished, Installed))
    {
        WriteLog("Unable to put the new launcher in place (error %d)", static_cast<int>(::GetLastError()));
        RenameLauncher(ERenameLauncher::RestoreOld);
        return false;
    }
    return true;
}

bool InstallDownloadedEntry(UpdateListEntry& Entry)
{
    const std::string Root = Shared().GameRoot();
    const std::string Source = Root + WorkingFolderName + "\\_primary\\" + Entry.RelativePath + ".mz";
    const std::string Decoded = Root + WorkingFolderName + "\\_primary\\" + Entry.RelativePath;
    const std::string Installed = Root + Entry.RelativePath;
    MakeFolders(Installed, Root);
    if (RunXdelta(Source, Decoded) == 0)
    {
        DeleteFileForce(Decoded);
        ShowError(GetMessageText(MsgCannotDecompress), Run().XdeltaFailed);
        return false;
    }
    DeleteFileForce(Source);
    if (!MatchesEntry(Decoded, Entry))
    {
        WriteLog("decoded file does not match the list: %s", Entry.RelativePath);
        DeleteFileForce(Decoded);
        ShowError(GetMessageText(MsgCannotDecompress), DecodedMismatch);
        return false;
    }
    if (!PlaceFinishedFile(Decoded, Installed, Entry.LastWriteTime,
                           EqualsIgnoringCase(Entry.RelativePath, LauncherName)))
    {
        // A file in use (the game still running, a virus scanner) cannot be replaced.
        DeleteFileForce(Decoded);
        ShowError(GetMessageText(MsgFileCreationError), Installed);
        return false;
    }
    return true;
}
} // namespace Launcher
