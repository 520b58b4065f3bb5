// The settings file, its update, the message library and the machine's architecture.
#include "Launcher/Patch/Settings.h"

#include "WorkerFixture.h"

#include "Launcher/Core/MessageTable.h"
#include "Launcher/Patch/GameStart.h"
#include "Launcher/Patch/PatcherDlg.h"

#include <windows.h>

using namespace Launcher;

namespace
{
std::string BesideThisProgram(const char* Name)
{
    char Path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, Path, MAX_PATH);
    const std::string Program = Path;
    return Program.substr(0, Program.find_last_of('\\') + 1) + Name;
}

class FSettingsTest : public FWorkerTest
{
protected:
    void SetUp() override
    {
        FWorkerTest::SetUp();
        SetLauncherFolder(Root());
        GetMessages().Reset();
        Settings() = FPatchSettings();
    }
    void TearDown() override
    {
        SetLauncherFolder("");
        FWorkerTest::TearDown();
    }
    std::string Value(const char* File, const char* Section, const char* Key)
    {
        char Text[260] = {};
        GetPrivateProfileStringA(Section, Key, "<none>", Text, sizeof(Text), PathOf(File).c_str());
        return Text;
    }
};
} // namespace

TEST_F(FSettingsTest, CurrentFileIsReadAndNeverRewritten)
{
    const std::string Content =
        "[VERSION]\r\nConfig Version=1.3\r\nWeb Version=1.2\r\n[CONFIG]\r\n"
        "Patch Server=http://patch.test/up\r\nLanguage=3\r\n[WEB SITE]\r\nSign Up=http://s.test\r\n";
    WriteFile(SettingsFileName, Content);
    LoadPatchInfo();
    EXPECT_EQ(Settings().PatchServer, "http://patch.test/up");
    EXPECT_EQ(Settings().Language, 3);
    EXPECT_EQ(Settings().SignUpPage, "http://s.test");
    EXPECT_EQ(Settings().RunWin64, "./Binaries/Win64/VantorGame-Win64-Shipping.com");
    EXPECT_EQ(ReadFile(SettingsFileName), Content);
}

TEST_F(FSettingsTest, OutdatedFileIsWrittenBackWholeAndItsWebKeysIgnored)
{
    WriteFile(SettingsFileName, "[VERSION]\r\nConfig Version=1.3\r\nWeb Version=1.1\r\n[CONFIG]\r\nLanguage=3\r\n"
                                "[WEB SITE]\r\nSign Up=http://old.test\r\n");
    LoadPatchInfo();
    EXPECT_EQ(Settings().SignUpPage, GetMessageText(MsgSignUpPage));
    EXPECT_EQ(Value(SettingsFileName, "VERSION", "Web Version"), "1.2");
    EXPECT_EQ(Value(SettingsFileName, "WEB SITE", "Sign Up"), GetMessageText(MsgSignUpPage));
    EXPECT_EQ(Value(SettingsFileName, "CONFIG", "Language"), "3");
    EXPECT_EQ(Value(SettingsFileName, "CONFIG", "Run Option"),
              "-nomoviestartup -windowed -resx=1600 -resy=900 -seekfreeloading");
    EXPECT_EQ(Value(SettingsFileName, "VERSION", "Update Version"), "<none>");
}

TEST_F(FSettingsTest, UpdateMergesOnlyANewVersionsNonEmptyKeys)
{
    WriteFile(SettingsFileName, "[VERSION]\r\nConfig Version=1.3\r\nWeb Version=1.2\r\nUpdate Version=2.0\r\n"
                                "[CONFIG]\r\nPatch Server=http://a.test\r\nRun Option=-old\r\n");
    WriteFile(UpdateSettingsFileName, "[VERSION]\r\nUpdate Version=2.0\r\n[CONFIG]\r\nPatch Server=http://b.test\r\n");
    LoadPatchInfo();
    UpdatePatchInfo();
    EXPECT_EQ(Value(SettingsFileName, "CONFIG", "Patch Server"), "http://a.test");

    WriteFile(UpdateSettingsFileName, "[VERSION]\r\nUpdate Version=2.1\r\n[CONFIG]\r\nPatch Server=http://b.test\r\n"
                                      "Run Option=\r\nLanguage=3\r\n");
    UpdatePatchInfo();
    EXPECT_EQ(Value(SettingsFileName, "CONFIG", "Patch Server"), "http://b.test");
    EXPECT_EQ(Value(SettingsFileName, "CONFIG", "Run Option"), "-old");
    EXPECT_EQ(Value(SettingsFileName, "CONFIG", "Language"), "3");
    EXPECT_EQ(Value(SettingsFileName, "VERSION", "Update Version"), "2.1");
    // The merged values take effect at the next start.
    EXPECT_EQ(Settings().PatchServer, "http://a.test");
}

TEST_F(FSettingsTest, LibraryTextsReplaceTheBuiltInOnesForALanguageItHas)
{
    // The library beside this program holds English (0) and Korean (3); English entry 8 differs.
    const std::string Library = BesideThisProgram(TextLibraryName);
    LoadLanguageTexts(0, Library);
    EXPECT_STREQ(GetMessageText(MsgStartDownloading), "Starting download");
    EXPECT_STREQ(GetMessageText(MsgCannotApplyDelta), "Unable to apply xdelta : #%d:%d\nPlease restart the program.");
    GetMessages().Reset();
    LoadLanguageTexts(7, Library);
    EXPECT_STREQ(GetMessageText(MsgStartDownloading), "Start downloading");
    LoadLanguageTexts(3, Library);
    EXPECT_STRNE(GetMessageText(MsgTitle), "Vantor launcher");
}

TEST_F(FSettingsTest, MessageLibraryIsReadWithoutRunningIt)
{
    SetEnvironmentVariableA("VANTOR_TEXT_LIBRARY_RAN", nullptr);
    LoadLanguageTexts(0, BesideThisProgram("LauncherEntryPointText.dll"));
    EXPECT_STREQ(GetMessageText(MsgTitle), "Entry point launcher");
    char Ran[8] = {};
    EXPECT_EQ(GetEnvironmentVariableA("VANTOR_TEXT_LIBRARY_RAN", Ran, sizeof(Ran)), 0u) << "its entry point ran";
}

TEST_F(FSettingsTest, SettingsAreReplacedWholeSoThatAKillLeavesTheOldOrTheNew)
{
    const std::string Outdated =
        "[VERSION]\r\nConfig Version=1.2\r\nWeb Version=1.2\r\n[CONFIG]\r\nPatch Server=http://a.test\r\n";
    const std::string Current = "[VERSION]\r\nConfig Version=1.3\r\nWeb Version=1.2\r\nUpdate Version=1.0\r\n"
                                "[CONFIG]\r\nPatch Server=http://a.test\r\n";
    const struct
    {
        const char* What;
        const std::string& Before;
        void (*Change)();
    } Cases[] = {
        {"an outdated file written back", Outdated, [] { LoadPatchInfo(); }},
        {"an update merged", Current,
         []
         {
             LoadPatchInfo();
             UpdatePatchInfo();
         }},
    };
    WriteFile(UpdateSettingsFileName, "[VERSION]\r\nUpdate Version=2.0\r\n[CONFIG]\r\nPatch Server=http://b.test\r\n");
    for (const auto& Case : Cases)
    {
        WriteFile(SettingsFileName, Case.Before);
        Settings() = FPatchSettings();
        // A second name of the file found: a change made in that file shows here, which a launcher killed in
        // the middle of the change would have left behind.
        DeleteFileA(PathOf("witness.inf").c_str());
        ASSERT_TRUE(CreateHardLinkA(PathOf("witness.inf").c_str(), PathOf(SettingsFileName).c_str(), nullptr));
        Case.Change();
        EXPECT_EQ(ReadFile("witness.inf"), Case.Before) << Case.What << ": the file was changed in place";
        EXPECT_NE(ReadFile(SettingsFileName), Case.Before) << Case.What;
        EXPECT_EQ(Value(SettingsFileName, "VERSION", "Config Version"), "1.3") << Case.What;
        EXPECT_FALSE(Exists(std::string(SettingsFileName) + ".new")) << Case.What;
    }
    EXPECT_EQ(Value(SettingsFileName, "CONFIG", "Patch Server"), "http://b.test");
    EXPECT_EQ(Value(SettingsFileName, "VERSION", "Update Version"), "2.0");
}

TEST_F(FSettingsTest, SixtyFourBitWindowsIsTheNativeArchitecture)
{
    int Architecture = -1;
    EXPECT_EQ(GetNativeArchitecture(Architecture), S_OK);
    EXPECT_EQ(Architecture, ArchitectureX64);
}
