// "VantorPatch.inf" beside the launcher, its update "UpdatePatch.inf", the registry value that remembers
// the redistributables, and the account given on the launcher's command line.
#pragma once

#include <string>

namespace Launcher
{
struct FPatchSettings
{
    std::string ConfigVersion = "0.0";
    std::string WebVersion = "0.0";
    std::string UpdateVersion = "0.0";
    std::string PatchServer;
    std::string PatchServer2;
    std::string RunWin32;
    std::string RunWin64;
    std::string RunOption;
    int Language = 0;
    std::string GameSettings;
    std::string UE3Redist;
    std::string UE3RedistDir;
    std::string SystemSettings;
    std::string MainPage;
    std::string NoticePage;
    std::string SignUpPage;
    std::string UserGuidePage;
    std::string ItemMallPage;
};

FPatchSettings& Settings();
extern int RedistInstalled;
extern std::string AccountName;
extern std::string AccountPassword;

constexpr const char* SettingsFileName = "VantorPatch.inf";
constexpr const char* UpdateSettingsFileName = "UpdatePatch.inf";
constexpr const char* CurrentConfigVersion = "1.3";
constexpr const char* CurrentWebVersion = "1.2";
constexpr const char* RegistryPath = "Software\\Orvane\\Vantor Online";
constexpr const char* RedistValueName = "Redist Success";

// A file beside the launcher's executable (or in the folder set for tests).
std::string BesideLauncher(const char* FileName);
void SetLauncherFolder(const std::string& Folder);

void LoadPatchInfo();
void UpdatePatchInfo();
void ParseLauncherCommandLine();
} // namespace Launcher
