#include "Settings.h"

#include "FileOps.h"
#include "Registry.h"

#include "Launcher/Core/Deployment.h"
#include "Launcher/Core/LauncherLog.h"
#include "Launcher/Core/MessageTable.h"

#include <cstdio>
#include <shellapi.h>
#include <utility>
#include <vector>
#include <windows.h>

namespace Launcher
{
int RedistInstalled = 0;
std::string AccountName;
std::string AccountPassword;

namespace
{
// The profile calls read at most this many characters of a value.
constexpr DWORD ValueLength = 259;
constexpr std::size_t AccountLength = 256;

std::string ReadText(const std::string& File, const char* Section, const char* Key, const std::string& Default)
{
    char Value[ValueLength + 1] = {};
    ::GetPrivateProfileStringA(Section, Key, Default.c_str(), Value, ValueLength, File.c_str());
    return Value;
}

// Changes a settings file so that a launcher killed at any moment leaves it wholly old or wholly new: the
// keys are written into a copy beside it, which then takes its place in one rename.
class FSettingsWrite
{
public:
    explicit FSettingsWrite(std::string InFile)
        : File(std::move(InFile))
        , Copy(File + ".new")
    {
        std::string Content;
        ReadWholeFile(File, Content);
        // Written anew rather than copied, so the copy never carries the old file's times: the profile calls
        // may keep a file's keys and trust them while its time stays the same.
        FOwnedFile Out(std::fopen(Copy.c_str(), "wb"));
        bReady = Out && std::fwrite(Content.data(), 1, Content.size(), Out.get()) == Content.size();
        bReady = CloseFile(Out) && bReady;
    }
    ~FSettingsWrite()
    {
        if (!bCommitted)
        {
            ::DeleteFileA(Copy.c_str());
        }
    }
    FSettingsWrite(const FSettingsWrite&) = delete;
    FSettingsWrite& operator=(const FSettingsWrite&) = delete;

    void Write(const char* Section, const char* Key, const std::string& Value)
    {
        bReady = bReady && ::WritePrivateProfileStringA(Section, Key, Value.c_str(), Copy.c_str());
    }

    // False when the file could not be written: the launcher keeps working from what it read.
    bool Commit()
    {
        // Flushes what the profile calls keep of the copy before it is moved.
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, Copy.c_str());
        bCommitted =
            bReady && ::MoveFileExA(Copy.c_str(), File.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!bCommitted)
        {
            WriteLog("%s: cannot be written (error %d)", File, static_cast<int>(::GetLastError()));
        }
        return bCommitted;
    }

private:
    std::string File;
    std::string Copy;
    bool bReady = false;
    bool bCommitted = false;
};

struct FKey
{
    const char* Section;
    const char* Name;
    std::string FPatchSettings::*Field;
};

// The keys that "UpdatePatch.inf" may replace, and that an outdated settings file gets written back.
const std::vector<FKey>& TextKeys()
{
    static const std::vector<FKey> Keys = {
        {"CONFIG", "Patch Server", &FPatchSettings::PatchServer},
        {"CONFIG", "Patch Server2", &FPatchSettings::PatchServer2},
        {"CONFIG", "Run Win32", &FPatchSettings::RunWin32},
        {"CONFIG", "Run Win64", &FPatchSettings::RunWin64},
        {"CONFIG", "Run Option", &FPatchSettings::RunOption},
        {"CONFIG", "GameSettings", &FPatchSettings::GameSettings},
        {"CONFIG", "UE3Redist", &FPatchSettings::UE3Redist},
        {"CONFIG", "UE3RedistDir", &FPatchSettings::UE3RedistDir},
        {"CONFIG", "SystemSettings", &FPatchSettings::SystemSettings},
        {"WEB SITE", "Main", &FPatchSettings::MainPage},
        {"WEB SITE", "Notice", &FPatchSettings::NoticePage},
        {"WEB SITE", "Sign Up", &FPatchSettings::SignUpPage},
        {"WEB SITE", "User Guide", &FPatchSettings::UserGuidePage},
        {"WEB SITE", "Item Mall", &FPatchSettings::ItemMallPage},
    };
    return Keys;
}

bool SameVersion(const std::string& Left, const char* Right)
{
    return ::lstrcmpiA(Left.c_str(), Right) == 0;
}
} // namespace

FPatchSettings& Settings()
{
    static FPatchSettings Instance;
    return Instance;
}

namespace
{
std::string& LauncherFolder()
{
    static std::string Folder;
    return Folder;
}
} // namespace

void SetLauncherFolder(const std::string& Folder)
{
    LauncherFolder() = Folder;
}

std::string BesideLauncher(const char* FileName)
{
    if (!LauncherFolder().empty())
    {
        return LauncherFolder() + FileName;
    }
    char Path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, Path, MAX_PATH);
    std::string Result = Path;
    const std::size_t Separator = Result.find_last_of("\\/");
    Result.resize(Separator == std::string::npos ? 0 : Separator + 1);
    return Result + FileName;
}

void LoadPatchInfo()
{
    const std::string File = BesideLauncher(SettingsFileName);
    FPatchSettings& Values = Settings();
    Values.ConfigVersion = ReadText(File, "VERSION", "Config Version", "0.0");
    Values.WebVersion = ReadText(File, "VERSION", "Web Version", "0.0");
    Values.UpdateVersion = ReadText(File, "VERSION", "Update Version", "0.0");
    Values.PatchServer = ReadText(File, "CONFIG", "Patch Server", DeploymentPatchServer);
    Values.PatchServer2 = ReadText(File, "CONFIG", "Patch Server2", DeploymentPatchServer);
    Values.RunWin32 = ReadText(File, "CONFIG", "Run Win32", "./Binaries/Win32/VantorGame-Win32-Shipping.com");
    Values.RunWin64 = ReadText(File, "CONFIG", "Run Win64", "./Binaries/Win64/VantorGame-Win64-Shipping.com");
    Values.RunOption =
        ReadText(File, "CONFIG", "Run Option", "-nomoviestartup -windowed -resx=1600 -resy=900 -seekfreeloading");
    Values.Language = static_cast<int>(::GetPrivateProfileIntA("CONFIG", "Language", 0, File.c_str()));
    Values.GameSettings = ReadText(File, "CONFIG", "GameSettings", "./VantorGame/Config/VantorGameSettings.ini");

    RedistInstalled = static_cast<int>(ReadRegDword(HKEY_LOCAL_MACHINE, RegistryPath, RedistValueName, 0));
    WriteLog("%s: Redist success: %d", "LoadPatchInfo", RedistInstalled);

    Values.UE3Redist = ReadText(File, "CONFIG", "UE3Redist", "./Binaries/Redist/UE3Redist.exe");
    Values.UE3RedistDir = ReadText(File, "CONFIG", "UE3RedistDir", "./Binaries/Redist");
    Values.SystemSettings = ReadText(File, "CONFIG", "SystemSettings", "./VantorGame/Config/VantorSystemSettings.ini");

    const std::pair<std::string FPatchSettings::*, int> Pages[] = {
        {&FPatchSettings::MainPage, MsgMainPage},         {&FPatchSettings::NoticePage, MsgNoticePage},
        {&FPatchSettings::SignUpPage, MsgSignUpPage},     {&FPatchSettings::UserGuidePage, MsgMainPage},
        {&FPatchSettings::ItemMallPage, MsgItemMallPage},
    };
    const bool bWebKeysCurrent = SameVersion(Values.WebVersion, CurrentWebVersion);
    for (std::size_t Page = 0; Page < std::size(Pages); ++Page)
    {
        const FKey& Key = TextKeys()[9 + Page];
        const std::string Default = GetMessageText(Pages[Page].second);
        Values.*Pages[Page].first = bWebKeysCurrent ? ReadText(File, Key.Section, Key.Name, Default) : Default;
    }

    if (!SameVersion(Values.ConfigVersion, CurrentConfigVersion) || !bWebKeysCurrent)
    {
        Values.ConfigVersion = CurrentConfigVersion;
        Values.WebVersion = CurrentWebVersion;
        FSettingsWrite Rewrite(File);
        Rewrite.Write("VERSION", "Config Version", Values.ConfigVersion);
        Rewrite.Write("VERSION", "Web Version", Values.WebVersion);
        for (const FKey& Key : TextKeys())
        {
            Rewrite.Write(Key.Section, Key.Name, Values.*Key.Field);
            if (Key.Field == &FPatchSettings::RunOption)
            {
                Rewrite.Write("CONFIG", "Language", std::to_string(Values.Language));
            }
        }
        Rewrite.Commit();
    }
}

void UpdatePatchInfo()
{
    const std::string Update = BesideLauncher(UpdateSettingsFileName);
    const std::string File = BesideLauncher(SettingsFileName);
    FPatchSettings& Values = Settings();
    const std::string NewVersion = ReadText(Update, "VERSION", "Update Version", "0.0");
    if (SameVersion(NewVersion, Values.UpdateVersion.c_str()))
    {
        return;
    }
    WriteLog("%s: update ver: %s(%s)", "UpdatePatchInfo", NewVersion, Values.UpdateVersion);
    Values.UpdateVersion = NewVersion;
    FSettingsWrite Merge(File);
    Merge.Write("VERSION", "Update Version", NewVersion);
    for (const FKey& Key : TextKeys())
    {
        const std::string Value = ReadText(Update, Key.Section, Key.Name, "");
        if (!Value.empty())
        {
            Merge.Write(Key.Section, Key.Name, Value);
        }
    }
    const int Language = static_cast<int>(::GetPrivateProfileIntA("CONFIG", "Language", -1, Update.c_str()));
    if (Language != -1)
    {
        Merge.Write("CONFIG", "Language", std::to_string(Language));
    }
    Merge.Commit();
}

void ParseLauncherCommandLine()
{
    int Count = 0;
    LPWSTR* Arguments = ::CommandLineToArgvW(::GetCommandLineW(), &Count);
    if (!Arguments)
    {
        return;
    }
    const auto ToAnsi = [](const wchar_t* Text)
    {
        char Buffer[AccountLength + 1] = {};
        ::WideCharToMultiByte(CP_ACP, 0, Text, -1, Buffer, static_cast<int>(AccountLength), nullptr, nullptr);
        Buffer[AccountLength] = '\0';
        return std::string(Buffer);
    };
    for (int Index = 1; Index + 1 < Count; ++Index)
    {
        const std::wstring Argument = Arguments[Index];
        if (Argument == L"-u" || Argument == L"-account")
        {
            AccountName = ToAnsi(Arguments[++Index]);
        }
        else if (Argument == L"-p" || Argument == L"-password")
        {
            AccountPassword = ToAnsi(Arguments[++Index]);
        }
    }
    ::LocalFree(Arguments);
}
} // namespace Launcher
