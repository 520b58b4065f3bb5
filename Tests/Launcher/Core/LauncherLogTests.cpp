/*
 * Runs the log functions in a scratch folder and reads back the file they leave, once with a large
 * earlier log and once with a small one.
 */
#include "Launcher/Core/LauncherLog.h"

#include "Tests/Launcher/Support/ScratchFolder.h"

#include <gtest/gtest.h>

using namespace Launcher;

TEST(LauncherLogTest, DiscardsALargeLogAndWritesTwoLineEntries)
{
    const FScratchFolder Folder;
    Folder.Write("patch_log.txt", std::string(70'000, 'o'));
    // A leftover old log must go too; the last check finds it gone, not replaced by the discarded
    // text.
    Folder.Write("patch_log_old.txt", "older");
    const std::string Old = (Folder.Path() / "patch_log_old.txt").string();
    StartLog(Folder.Path().string() + "/");
    WriteLog("%s: exec: %d", "RunExec", 7);
    // A text file: Windows writes its line ends as CR LF.
    std::string Text = Folder.Read("patch_log.txt");
    std::erase(Text, '\r');
    EXPECT_EQ(Text.rfind(">>>>>>>> Log file started : ", 0), 0u);
    // The message has a line to itself, after a colon and a blank.
    EXPECT_NE(Text.find("\n: RunExec: exec: 7\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Old));
}

TEST(LauncherLogTest, KeepsASmallLog)
{
    const FScratchFolder Folder;
    Folder.Write("patch_log.txt", "earlier\n");
    StartLog(Folder.Path().string() + "/");
    EXPECT_EQ(Folder.Read("patch_log.txt").rfind("earlier\n>>>>>>>> Log file started", 0), 0u);
}
