// The worker's file operations on a real file system: installing a downloaded file, the launcher's
// renames, the working folder's removal.
#include "WorkerFixture.h"

#include "Launcher/Patch/FileOps.h"
#include "Launcher/Patch/InstallFile.h"
#include "Launcher/Patch/PatchWorker.h"
#include "Launcher/Patch/Settings.h"

#include <cstdlib>
#include <vector>
#include <windows.h>

using namespace Launcher;

namespace
{
class FInstallTest : public FWorkerTest
{
protected:
    // A downloaded, compressed file of Content for the entry of Name, as the file pass leaves it.
    UpdateListEntry& Downloaded(const std::string& Name, const std::string& Content, const std::string& Listed)
    {
        WriteFile("__temp\\_primary\\" + Name + ".mz", Compress(Content));
        Patch().Entries = {EntryFor(Name, Listed)};
        Patch().Entries[0].EntryStatus = EntryDownloaded;
        Patch().CurrentEntry = &Patch().Entries[0];
        return Patch().Entries[0];
    }
};
} // namespace

TEST_F(FInstallTest, CheckedFileReplacesTheInstalledOneWithTheListsTime)
{
    WriteFile("Data\\file.txt", "old content");
    const UpdateListEntry& Entry = Downloaded("Data\\file.txt", "new content", "new content");
    EXPECT_EQ(UnpackPrimaryFile(), 1);
    EXPECT_EQ(ReadFile("Data\\file.txt"), "new content");
    EXPECT_FALSE(Exists("__temp\\_primary\\Data\\file.txt.mz"));
    EXPECT_FALSE(Exists("__temp\\_primary\\Data\\file.txt"));
    WIN32_FILE_ATTRIBUTE_DATA Data{};
    ASSERT_TRUE(GetFileAttributesExA(PathOf("Data\\file.txt").c_str(), GetFileExInfoStandard, &Data));
    EXPECT_EQ(Data.ftLastWriteTime.dwLowDateTime, Entry.LastWriteTime.Low);
    EXPECT_EQ(Data.ftLastWriteTime.dwHighDateTime, Entry.LastWriteTime.High);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(FInstallTest, DecodedFileThatDoesNotMatchTheListLeavesTheInstalledOne)
{
    WriteFile("Data\\file.txt", "old content");
    Downloaded("Data\\file.txt", "what the server sent", "what the list describes");
    EXPECT_EQ(UnpackPrimaryFile(), 0);
    EXPECT_EQ(ReadFile("Data\\file.txt"), "old content");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Failed to decompress : #2");
}

TEST_F(FInstallTest, UndecodableDownloadLeavesTheInstalledOne)
{
    WriteFile("Data\\file.txt", "old content");
    Downloaded("Data\\file.txt", "x", "x");
    WriteFile("__temp\\_primary\\Data\\file.txt.mz", "<html>an error page</html>");
    EXPECT_EQ(UnpackPrimaryFile(), 0);
    EXPECT_EQ(ReadFile("Data\\file.txt"), "old content");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Failed to decompress : #1");
}

TEST_F(FInstallTest, AStreamThatNamesAFileOfItsOwnIsNotDecodedFromIt)
{
    // A delta whose header names a file outside the working folder as the one to copy from: the decoder must
    // not open it (it could as well be another machine's share), so the stream cannot be decoded.
    const std::string Outside(4096, 'o');
    const std::string New = Outside + " and a little more";
    WriteFile("outside.txt", Outside);
    WriteFile("Data\\file.txt", "old content");
    Downloaded("Data\\file.txt", "x", New);
    WriteFile("__temp\\_primary\\Data\\file.txt.mz", Delta(Outside, New, "file.txt//" + PathOf("outside.txt") + "/"));
    EXPECT_EQ(UnpackPrimaryFile(), 0);
    EXPECT_EQ(ReadFile("Data\\file.txt"), "old content");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Failed to decompress : #1");
}

TEST_F(FInstallTest, NewLauncherIsRenamedInOnlyOnceItIsChecked)
{
    WriteFile(LauncherName, "the running launcher");
    Downloaded(LauncherName, "a broken launcher", "the new launcher");
    EXPECT_EQ(UnpackPrimaryFile(), 0);
    EXPECT_EQ(ReadFile(LauncherName), "the running launcher");
    EXPECT_FALSE(Exists(RenamedLauncherName));

    Boxes.clear();
    Downloaded(LauncherName, "the new launcher", "the new launcher");
    EXPECT_EQ(UnpackPrimaryFile(), 1);
    EXPECT_EQ(ReadFile(LauncherName), "the new launcher");
    EXPECT_EQ(ReadFile(RenamedLauncherName), "the running launcher");
    // A new launcher took the name: the old one is not renamed back.
    EXPECT_FALSE(RenameLauncher(ERenameLauncher::RestoreOld));
    EXPECT_EQ(ReadFile(LauncherName), "the new launcher");
}

TEST_F(FWorkerTest, RestoringTheLauncherRenamesTheOldOneBackOnlyWhenItsNameIsFree)
{
    WriteFile(RenamedLauncherName, "old");
    EXPECT_TRUE(RenameLauncher(ERenameLauncher::RestoreOld));
    EXPECT_EQ(ReadFile(LauncherName), "old");
    EXPECT_FALSE(Exists(RenamedLauncherName));
    EXPECT_TRUE(RenameLauncher(ERenameLauncher::ToDeleted));
    EXPECT_EQ(ReadFile(RenamedLauncherName), "old");
    EXPECT_TRUE(RenameLauncher(ERenameLauncher::DeleteOld));
    EXPECT_FALSE(Exists(RenamedLauncherName));
}

TEST_F(FWorkerTest, DeleteTreeRemovesOnlyWorkingFoldersAndNotWhatALinkPointsTo)
{
    WriteFile("__temp\\_primary\\Data\\a.mz", "a");
    WriteFile("__temp\\b.mz", "b");
    WriteFile("Data\\kept.txt", "kept");
    EXPECT_EQ(DeleteTree(PathOf("Data")), 0);
    EXPECT_TRUE(Exists("Data\\kept.txt"));

    // A folder link inside the working folder, pointing at the game's data.
    const bool bLinked =
        CreateSymbolicLinkA(PathOf("__temp\\link").c_str(), PathOf("Data").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY) != 0;
    EXPECT_EQ(DeleteTree(PathOf("__temp")), 1);
    EXPECT_FALSE(Exists("__temp"));
    EXPECT_TRUE(Exists("Data\\kept.txt")) << (bLinked ? "followed the link" : "no link was made");
}

TEST_F(FWorkerTest, FolderCreationStaysBelowTheRootAndTakesEitherSeparator)
{
    // The path rules accept both separators in a list's names, so the folders of either are made.
    const struct
    {
        const char* Name;
        const char* Folder;
    } Cases[] = {
        {"One\\Two\\Three\\file.txt", "One\\Two\\Three"},
        {"Data/new/x.pak", "Data\\new"},
        {"Mixed\\a/b\\c.txt", "Mixed\\a\\b"},
    };
    for (const auto& Case : Cases)
    {
        MakeFolders(PathOf(Case.Name), Root());
        EXPECT_TRUE(Exists(Case.Folder)) << Case.Name;
        EXPECT_FALSE(Exists(Case.Name)) << Case.Name;
    }
}

TEST_F(FInstallTest, NameWithSlashesIsInstalledInNewFolders)
{
    Downloaded("Data/new/x.pak", "new content", "new content");
    WriteFile("__temp\\_primary\\Data\\new\\x.pak.mz", Compress("new content"));
    EXPECT_EQ(UnpackPrimaryFile(), 1);
    EXPECT_EQ(ReadFile("Data\\new\\x.pak"), "new content");
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(FInstallTest, FileInUseElsewhereIsShownInABoxAndLeftAsItWas)
{
    WriteFile("Data\\file.txt", "old content");
    Downloaded("Data\\file.txt", "new content", "new content");
    // Opened without sharing, as a running game holds its files.
    const HANDLE Held =
        CreateFileA(PathOf("Data\\file.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(Held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(UnpackPrimaryFile(), 0);
    CloseHandle(Held);
    EXPECT_EQ(ReadFile("Data\\file.txt"), "old content");
    EXPECT_FALSE(Exists("__temp\\_primary\\Data\\file.txt"));
    EXPECT_EQ(Boxes, std::vector<std::string>{PathOf("Data\\file.txt") + " file creation error"});
}

TEST_F(FWorkerTest, ForcedCopyReplacesAReadOnlyTarget)
{
    WriteFile("source.txt", "new");
    WriteFile("target.txt", "old");
    SetFileAttributesA(PathOf("target.txt").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(CopyFileForce(PathOf("source.txt"), PathOf("target.txt"), false));
    EXPECT_EQ(ReadFile("target.txt"), "new");
    EXPECT_TRUE(DeleteFileForce(PathOf("target.txt")));
}

TEST_F(FWorkerTest, GameRootEndsInTheDoubledBackslash)
{
    const std::string GameRoot = ComputeGameRoot();
    ASSERT_GE(GameRoot.size(), 2u);
    EXPECT_EQ(GameRoot.substr(GameRoot.size() - 2), "\\\\");
    EXPECT_EQ(GameRoot[1], ':');
}

namespace
{
// The dialog's part for a whole run on the test's thread: Exit is pressed once the check has shown
// its last percentage, and the finished reports are counted.
std::vector<WPARAM> FinishedReports;

LRESULT CALLBACK ExitAtTheEndOfTheCheck(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (Message == WmPatchRepaint && Launcher::Run().PatchPhase.load() == PhaseList &&
        Shared().Snapshot().Texts.StepPercent == "100")
    {
        Launcher::Run().AbortFlag = 1;
    }
    if (Message == WmPatchFinished)
    {
        FinishedReports.push_back(WParam);
    }
    return ::DefWindowProcA(Window, Message, WParam, LParam);
}
} // namespace

// The whole run against the local patch server (the scenario runner gives its address): an Exit that
// comes as the check ends, with no entry of the launcher's own, still ends the run as failed, once.
TEST_F(FWorkerTest, ExitAsTheCheckEndsFailsTheRunWithOneReport)
{
    const char* Server = std::getenv("VANTOR_TEST_PATCH_SERVER");
    if (!Server)
    {
        GTEST_SKIP() << "needs the local patch server";
    }
    WNDCLASSA Class{};
    Class.lpfnWndProc = &ExitAtTheEndOfTheCheck;
    Class.hInstance = ::GetModuleHandleA(nullptr);
    Class.lpszClassName = "VantorTestPatchDialog";
    ::RegisterClassA(&Class);
    HWND Dialog =
        ::CreateWindowA(Class.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Class.hInstance, nullptr);
    ASSERT_TRUE(Dialog);
    Shared().DialogWindow = Dialog;
    FinishedReports.clear();
    ASSERT_TRUE(OpenSession());
    Settings().PatchServer = Server;
    RunPatch();
    CloseSession();
    Shared().DialogWindow = nullptr;
    ::DestroyWindow(Dialog);
    EXPECT_EQ(FinishedReports, std::vector<WPARAM>{0});
    EXPECT_EQ(ReadFile("patch_error.dat"), "ERROR!\r\n");
    EXPECT_FALSE(Exists("Update.lst"));
}
