/*
 * Holds the process-wide engine state and runs the main loop. PreInit comes first, since it stores
 * the command line and sets up the log that the later steps use; Init then creates GEngine, Tick
 * runs one frame, and Exit tears everything down. Asking for an exit only sets a flag: Tick still
 * finishes its frame, and leaving the loop is up to the code that calls Tick.
 */
#include "Engine.h"

#include "CommandLine.h"
#include "Config.h"
#include "ConsoleInput.h"
#include "EngineWindow.h"
#include "Localization.h"
#include "Log.h"
#include "LogFile.h"
#include "PackageLoader.h"
#include "Tickable.h"

#include "Platform/Desktop/Process.h"
#include "Platform/Sockets/Sockets.h"

#include <chrono>
#include <cstdio>

UEngine* GEngine = nullptr;
bool GIsClient = true;
bool GIsServer = false;
bool GIsEditor = false;
int32 GExitPurge = 0;

namespace
{
bool GExitRequested = false;

// Longest frame the engine simulates, so a stall does not become one huge step.
constexpr float MaxDeltaTime = 0.4f;

// A steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so only differences between two readings mean anything.
double NowSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

void appRequestExit(const char* Reason)
{
    // Only the first reason is logged; later requests change nothing until ResetExitRequest.
    if (!GExitRequested)
    {
        VLog(NAME_Exit, "Exit requested: %s", Reason);
    }
    GExitRequested = true;
}

bool IsExitRequested()
{
    return GExitRequested;
}

void ResetExitRequest()
{
    GExitRequested = false;
}

bool UEngine::Exec(std::u16string_view Command)
{
    // Parsing works on a copy, so the self-registering handlers below receive the whole command.
    std::u16string_view Stream = Command;
    if (ParseCommand(Stream, u"EXIT") || ParseCommand(Stream, u"QUIT"))
    {
        appRequestExit("console command");
        return true;
    }
    return FSelfRegisteringExec::StaticExec(Command);
}

FEngineLoop::FEngineLoop() = default;

FEngineLoop::~FEngineLoop() = default;

void FEngineLoop::PreInit(const FString& CommandLine)
{
    FCommandLine::Set(CommandLine);
    // Static, so that the address given to the log stays valid after PreInit returns.
    static FOutputDeviceConsole Console(stdout, FProcess::IsTerminal(1));
    Console.SetLogTimes(ParseParam(CommandLine.View(), u"LOGTIMES"));
    FLog::Get().AddDevice(&Console);
    FString LogFileName;
    const bool bLogFile = Parse(CommandLine.View(), u"LOGFILE=", LogFileName) && !LogFileName.IsEmpty();
    static FOutputDeviceFile LogFile(bLogFile ? std::filesystem::path(std::u16string(LogFileName.View()))
                                              : std::filesystem::path());
    if (LogFile.IsOpen())
    {
        LogFile.SetLogTimes(ParseParam(CommandLine.View(), u"LOGTIMES"));
        FLog::Get().AddDevice(&LogFile);
    }
    FString Language;
    if (Parse(CommandLine.View(), u"LANGUAGE=", Language))
    {
        SetLanguage(Language);
    }
    VLog(NAME_Init, "Command line: %s", FCommandLine::GetForLogging());
    // Without LOGFILE= a closed file is normal, so only a requested one is reported. The message
    // waits until the log devices are in place.
    if (bLogFile && !LogFile.IsOpen())
    {
        VLog(NAME_Init, "The log file %s could not be created", LogFileName);
    }
    FProcess::InstallExitSignalHandlers();
    // A failure here is logged and startup goes on.
    if (!FSocketSubsystem::Get().Initialize())
    {
        VLog(NAME_Init, "Sockets: the socket library could not be started");
    }
    FConsoleInput::Start();
}

void FEngineLoop::OpenMainWindow()
{
    if (!FMainWindow::SystemHasWindows())
    {
        return;
    }
    const FMainWindowSettings Settings = ReadMainWindowSettings(FCommandLine::Get().View());
    MainWindow = std::make_unique<FMainWindow>(Settings);
    if (MainWindow->IsOpen())
    {
        VLog(NAME_Init, "Main window: %d x %d, %s", Settings.Width, Settings.Height,
             Settings.bFullscreen ? "full screen" : "windowed");
    }
    else
    {
        VLog(NAME_Init, "Main window: the system could not make one; running without it");
        // A null MainWindow is the one sign of running without a window, and PumpMainWindow tests
        // for it.
        MainWindow.reset();
    }
}

void FEngineLoop::PumpMainWindow()
{
    if (!MainWindow)
    {
        return;
    }
    MainWindow->PumpMessages();
    if (MainWindow->IsCloseRequested())
    {
        appRequestExit("the main window was closed");
    }
}

bool FEngineLoop::Init(UClass* EngineClass)
{
    // The engine's objects find the window from their start on: the viewport client acts on it.
    if (GIsClient)
    {
        OpenMainWindow();
    }
    GEngine = ConstructObject<UEngine>(EngineClass, nullptr, FName("GameEngine"));
    if (!GEngine)
    {
        VLog(NAME_Critical, "No engine object of class %s", EngineClass ? EngineClass->GetName() : FString(u"None"));
        return false;
    }
    // The configured rate replaces the default only when it is positive, because Tick divides by
    // MaxTickRate.
    float ConfiguredRate = MaxTickRate;
    if (FConfigCache::Get().GetFloat(u"Engine.Engine", u"MaxTickRate", ConfiguredRate, u"Engine") &&
        ConfiguredRate > 0.0f)
    {
        MaxTickRate = ConfiguredRate;
    }
    GEngine->Init();
    // Read after the engine's Init, so that the time spent loading does not count towards the
    // first frame.
    LastTime = NowSeconds();
    return true;
}

// Needs a successful Init before it, since GEngine is used without a test.
void FEngineLoop::Tick()
{
    if (FProcess::ExitSignalReceived())
    {
        appRequestExit("signal");
    }
    PumpMainWindow();
    // Takes every line waiting, not one a frame; blank lines are dropped without a message.
    while (std::optional<FString> Line = FConsoleInput::PopLine())
    {
        if (!Line->IsEmpty() && !GEngine->Exec(Line->View()))
        {
            VLog(NAME_Log, "Command not recognized: %s", Line.value());
        }
    }
    const double FrameStart = NowSeconds();
    // After a stall of 2 s the engine is told 0.4 s. LastTime still moves to the present, so the
    // other 1.6 s are dropped and not caught up in later frames.
    const float DeltaTime = static_cast<float>(std::min<double>(FrameStart - LastTime, MaxDeltaTime));
    LastTime = FrameStart;
    GEngine->Tick(DeltaTime);
    FTickableObject::TickAll(DeltaTime, false);
    FPackageLoader::Get().Tick();
    const double FrameTime = 1.0 / MaxTickRate;
    const double Spent = NowSeconds() - FrameStart;
    // At 60 frames a second a frame lasts about 16.7 ms, so 5 ms of work leaves a sleep of about
    // 11.7 ms. A requested exit skips the wait. Messages and console commands were handled before
    // FrameStart and are not part of Spent.
    if (Spent < FrameTime && !IsExitRequested())
    {
        FProcess::SleepSeconds(FrameTime - Spent);
    }
}

void FEngineLoop::Exit()
{
    VLog(NAME_Exit, "Preparing to exit.");
    if (GEngine)
    {
        // Must run before FreeAll, while the engine and its objects still exist.
        GEngine->PreExit();
    }
    FObjectRegistry::FreeAll();
    // The engine object went with the others, so the pointer must not outlive it.
    GEngine = nullptr;
    // Last: the objects' shutdown may still act on the window (the tray icon goes with the viewport client).
    MainWindow.reset();
    VLog(NAME_Exit, "Exiting.");
}
