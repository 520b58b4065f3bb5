#include "GameStart.h"

#include "Boxes.h"
#include "Download.h"
#include "FileOps.h"
#include "PatchShared.h"
#include "Registry.h"
#include "Settings.h"

#include "Launcher/Core/MessageTable.h"

#include <algorithm>
#include <cctype>

namespace Launcher
{
std::function<void()> RunRedistributables;

bool RunExec(const std::string& Program, const std::string& Folder, const FCommandLine& Arguments, bool bWait)
{
    const std::string Root = Shared().GameRoot();
    ::SetCurrentDirectoryA(Root.c_str());
    const FCommandLine Command = MakeProcessCommandLine(Root, Folder, Program, Arguments);
    WriteLog("%s: exec: %s", "RunExec", Command.LogLine);

    STARTUPINFOA Startup{};
    Startup.cb = sizeof(Startup);
    PROCESS_INFORMATION Process{};
    std::string Line = Command.Line;
    if (!::CreateProcessA(nullptr, Line.data(), nullptr, nullptr, FALSE, 0, nullptr, Root.c_str(), &Startup, &Process))
    {
        const DWORD Code = ::GetLastError();
        char* SystemText = nullptr;
        ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                         nullptr, Code, 0, reinterpret_cast<char*>(&SystemText), 0, nullptr);
        const std::string Text = fmt::sprintf(GetMessageText(MsgCannotRun), static_cast<int>(Code));
        ShowError("%s:%s", Text, SystemText ? SystemText : "");
        if (SystemText)
        {
            ::LocalFree(SystemText);
        }
        return false;
    }
    if (bWait)
    {
        ::WaitForSingleObject(Process.hProcess, INFINITE);
    }
    ::CloseHandle(Process.hThread);
    ::CloseHandle(Process.hProcess);
    return true;
}

HRESULT GetNativeArchitecture(int& Architecture)
{
    Architecture = -1;
    OSVERSIONINFOA Version{};
    Version.dwOSVersionInfoSize = sizeof(Version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExA(&Version))
    {
        return E_FAIL;
    }
#pragma GCC diagnostic pop
    SYSTEM_INFO Info{};
    using FGetNativeSystemInfo = void(WINAPI*)(SYSTEM_INFO*);
    HMODULE Kernel = ::GetModuleHandleA("kernel32.dll");
    const auto Native = Kernel ? reinterpret_cast<FGetNativeSystemInfo>(
                                     reinterpret_cast<void*>(::GetProcAddress(Kernel, "GetNativeSystemInfo")))
                               : nullptr;
    if (Native)
    {
        Native(&Info);
    }
    else
    {
        ::GetSystemInfo(&Info);
    }
    if (Version.dwPlatformId == VER_PLATFORM_WIN32_NT && Version.dwMajorVersion > 4)
    {
        Architecture = Info.wProcessorArchitecture;
        return S_OK;
    }
    return E_FAIL;
}

int StartGame()
{
    CloseSession();
    if (Run().AbortFlag.load())
    {
        RenameLauncher(ERenameLauncher::RestoreOld);
        return 1;
    }
    if (RedistInstalled != 1 && Shared().DialogWindow.load())
    {
        if (AskYesNo(GetMessageText(MsgAskRedist), GetMessageText(MsgWarningCaption)) && RunRedistributables)
        {
            RunRedistributables();
        }
        RedistInstalled = 1;
        CreateRegKey(HKEY_LOCAL_MACHINE, RegistryPath);
        WriteRegDword(HKEY_LOCAL_MACHINE, RegistryPath, RedistValueName, 1);
    }
    const std::string Root = Shared().GameRoot();
    ::SetCurrentDirectoryA(Root.c_str());
    int Architecture = -1;
    GetNativeArchitecture(Architecture);
    const FPatchSettings& Values = Settings();
    const std::string& Program =
        (Architecture == ArchitectureIa64 || Architecture == ArchitectureX64) ? Values.RunWin64 : Values.RunWin32;
    const FCommandLine Arguments = MakeGameArguments(Values.RunOption, AccountName, AccountPassword);
    WriteLog("%s: exec: %s", "StartGame", "/" + Program + " " + Arguments.LogLine);
    RunExec("/" + Program, "", Arguments, false);
    DeleteFileForce(Root + RenamedLauncherName);
    return 1;
}

unsigned __stdcall InstallRedistributables(void*)
{
    const std::string& Folder = Settings().UE3RedistDir;
    int Architecture = -1;
    GetNativeArchitecture(Architecture);
    const bool b64 = Architecture == ArchitectureIa64 || Architecture == ArchitectureX64;
    RunExec(b64 ? "/vcredist_x64_vs2010sp1.exe" : "/vcredist_x86_vs2010sp1.exe", Folder, {"/q", "/q"}, true);
    RunExec("/DXRedistCutdown\\DXSetup.exe", Folder, {"/silent", "/silent"}, true);
    std::string Processor =
        ReadRegString(HKEY_LOCAL_MACHINE, "HARDWARE\\Description\\System\\CentralProcessor\\0", "ProcessorNameString");
    WriteLog("CPU type is %s", Processor);
    std::transform(Processor.begin(), Processor.end(), Processor.begin(),
                   [](char Character)
                   { return static_cast<char>(std::toupper(static_cast<unsigned char>(Character))); });
    if (Processor.compare(0, 3, "AMD") == 0)
    {
        RunExec("/AMD\\amdcpusetup.exe", Folder, {"/s", "/s"}, true);
    }
    return 0;
}
} // namespace Launcher
