// The delta branch: nothing in the launcher selects it yet, so these tests set its state (the update
// kind and the delta list) and run it.
#include "WorkerFixture.h"

#include "Launcher/Patch/DeltaPass.h"
#include "Launcher/Patch/Settings.h"

#include <cstdlib>

using namespace Launcher;

namespace
{
class FDeltaBranchTest : public FWorkerTest
{
protected:
    // Puts a downloaded package in the working folder and makes it the current entry.
    void Downloaded(const std::string& Name, const std::string& Bytes)
    {
        WriteFile("__temp\\_delta\\" + Name, Bytes);
        UpdateListEntry Entry;
        Entry.RelativePath = Name;
        Entry.EntryStatus = EntryDownloaded;
        Patch().DeltaEntries = {Entry};
        Patch().CurrentEntry = &Patch().DeltaEntries[0];
    }
};
} // namespace

TEST_F(FDeltaBranchTest, WholeAndDeltaItemsAreInstalledAndSkippedNamesAreNot)
{
    const std::string Old = std::string(5000, 'a') + "old tail";
    const std::string New = std::string(5000, 'a') + "the new tail of the file";
    const std::string Whole = "a whole new file\n";
    WriteFile("Data\\patched.txt", Old);
    Patch().Entries = {EntryFor("Data\\patched.txt", New)};
    Downloaded("pack1.pkg", FPackageWriter()
                                .Item("Data\\patched.txt", 1, Delta(Old, New))
                                .Item("Data\\Maps\\whole.txt", 0, Compress(Whole))
                                .Item("LauncherText.dll", 0, Compress("not a library"))
                                .Bytes());
    EXPECT_EQ(ApplyDeltaPackage(), 1);
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
    EXPECT_EQ(ReadFile("Data\\patched.txt"), New);
    EXPECT_EQ(ReadFile("Data\\Maps\\whole.txt"), Whole);
    EXPECT_FALSE(Exists("LauncherText.dll"));
    EXPECT_FALSE(Exists("Data\\patched.txt.tmp"));
}

TEST_F(FDeltaBranchTest, FailuresShowTheirCodeAndCount)
{
    struct FCase
    {
        const char* What;
        std::string Package;
        const char* Box;
    };
    const FCase Cases[] = {
        {"wrong magic", "DELTX\1\0\0\0", "Unable to apply xdelta : #101:1\nPlease restart the program."},
        {"original missing", FPackageWriter().Item("Data\\none.txt", 1, "delta").Bytes(),
         "Unable to apply xdelta : #110:1\nPlease restart the program."},
        {"unknown type", FPackageWriter().Item("Data\\x.txt", 7, "data").Bytes(),
         "Unable to apply xdelta : #120:1\nPlease restart the program."},
        {"undecodable whole file", FPackageWriter().Item("Data\\x.txt", 0, "not a stream").Bytes(),
         "Unable to apply xdelta : #105:1\nPlease restart the program."},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Boxes.clear();
        Downloaded("bad.pkg", Case.Package);
        EXPECT_EQ(ApplyDeltaPackage(), 0);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], Case.Box);
        EXPECT_FALSE(Exists("Data\\x.txt"));
    }
}

TEST_F(FDeltaBranchTest, FailedDeltaLeavesItsFileAndTheOthersAreInstalled)
{
    // The delta copies from the source it was made against, which is not the installed file.
    const std::string Source = std::string(4000, 's') + "source";
    const std::string Installed = std::string(4000, 'i') + "installed";
    WriteFile("Data\\kept.txt", Installed);
    Downloaded("pack.pkg", FPackageWriter()
                               .Item("Data\\kept.txt", 1, Delta(Source, Source + " and more"))
                               .Item("Data\\next.txt", 0, Compress("next"))
                               .Bytes());
    EXPECT_EQ(ApplyDeltaPackage(), 0);
    EXPECT_EQ(ReadFile("Data\\kept.txt"), Installed);
    EXPECT_EQ(ReadFile("Data\\next.txt"), "next");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Unable to apply xdelta : #111:1\nPlease restart the program.");
}

TEST_F(FDeltaBranchTest, ResultThatDoesNotMatchTheListIsNotInstalled)
{
    WriteFile("Data\\listed.txt", "old");
    Patch().Entries = {EntryFor("Data\\listed.txt", "what the list says")};
    Downloaded("pack.pkg", FPackageWriter().Item("Data\\listed.txt", 0, Compress("something else")).Bytes());
    EXPECT_EQ(ApplyDeltaPackage(), 0);
    EXPECT_EQ(ReadFile("Data\\listed.txt"), "old");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Unable to apply xdelta : #114:1\nPlease restart the program.");
}

TEST_F(FDeltaBranchTest, UnsafeNameRefusesThePackageBeforeAnythingIsWritten)
{
    for (const char* Name : {"..\\escaped.txt", "C:\\escaped.txt", "Data\\NUL.txt", "Data\\trailing. "})
    {
        SCOPED_TRACE(Name);
        Boxes.clear();
        Downloaded(
            "unsafe.pkg",
            FPackageWriter().Item("Data\\first.txt", 0, Compress("first")).Item(Name, 0, Compress("escaped")).Bytes());
        EXPECT_EQ(ApplyDeltaPackage(), 0);
        EXPECT_FALSE(Exists("Data\\first.txt"));
        EXPECT_FALSE(Exists("__temp\\_delta\\Data\\first.txt"));
        EXPECT_EQ(GetFileAttributesA((Scratch.Path().parent_path().string() + "\\escaped.txt").c_str()),
                  INVALID_FILE_ATTRIBUTES);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], "Unable to apply xdelta : #101:1\nPlease restart the program.");
    }
}

TEST_F(FDeltaBranchTest, EmptyPackageSucceeds)
{
    Downloaded("empty.pkg", FPackageWriter(false).Bytes());
    EXPECT_EQ(ApplyDeltaPackage(), 1);
    EXPECT_TRUE(Boxes.empty());
}

TEST_F(FDeltaBranchTest, ExitWhileApplyingStopsWithoutABoxAndTheSpinnerEnds)
{
    Downloaded("pack.pkg", FPackageWriter().Item("Data\\a.txt", 0, Compress("a")).Bytes());
    Launcher::Run().AbortFlag = 1;
    EXPECT_EQ(ApplyDeltaPackage(), 0);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_FALSE(Exists("Data\\a.txt"));
}

TEST_F(FDeltaBranchTest, PackageNotDownloadedShowsMessage39)
{
    Downloaded("pack.pkg", FPackageWriter().Bytes());
    Patch().CurrentEntry->EntryStatus = 1;
    EXPECT_EQ(ApplyDeltaPackage(), 0);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "Unable to find downloaded file.");
}

TEST_F(FDeltaBranchTest, CheckCountsTwoUnitsPerPackage)
{
    Patch().DeltaEntries.resize(4);
    Patch().DeltaEntries[0].EntryStatus = 1;
    Patch().DeltaEntries[2].EntryStatus = 3;
    EXPECT_TRUE(CountDeltaEntries());
    EXPECT_EQ(Patch().PendingCount, 2);
    EXPECT_EQ(Shared().Snapshot().TotalBytes, 4u);
    EXPECT_EQ(Shared().Snapshot().Texts.StepPercent, "100");
}

// The whole pass against the local patch server: the scenario runner gives its address and the folder
// it publishes (as a path of this system).
TEST_F(FDeltaBranchTest, PassDownloadsFromTheKindsFolderAndInstallsTheList)
{
    const char* Server = std::getenv("VANTOR_TEST_PATCH_SERVER");
    const char* Published = std::getenv("VANTOR_TEST_PUBLISHED");
    if (!Server || !Published)
    {
        GTEST_SKIP() << "needs the local patch server";
    }
    ASSERT_TRUE(OpenSession());
    Settings().PatchServer = Server;
    WriteFile("Data\\a.txt", "version one of a");
    const std::string Package =
        FPackageWriter().Item("Data\\a.txt", 1, Delta("version one of a", "version two")).Bytes();
    const std::string Folder = std::string(Published) + "\\_minor";
    CreateDirectoryA(Folder.c_str(), nullptr);
    {
        std::FILE* File = std::fopen((Folder + "\\pack2.pkg").c_str(), "wb");
        ASSERT_TRUE(File);
        std::fwrite(Package.data(), 1, Package.size(), File);
        std::fclose(File);
    }
    WriteFile("__temp\\Update.lst", "the new list\n1.2.3.4\n");
    Launcher::Run().UpdateKind = 2;
    UpdateListEntry Entry;
    Entry.RelativePath = "pack2.pkg";
    Entry.EntryStatus = 2;
    Patch().DeltaEntries = {UpdateListEntry(), Entry};
    ASSERT_TRUE(CountDeltaEntries());
    RunDeltaPass(true);
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
    EXPECT_EQ(Launcher::Run().AbortFlag.load(), 0);
    EXPECT_EQ(ReadFile("Data\\a.txt"), "version two");
    EXPECT_EQ(ReadFile("Update.lst"), "the new list\n1.2.3.4\n");
    EXPECT_EQ(Shared().InstalledVersion(), "1.2.3.4");
    EXPECT_EQ(Shared().Snapshot().DownloadedBytes, 2u);
    EXPECT_FALSE(Exists("__temp"));
    CloseSession();
}
