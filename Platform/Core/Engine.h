// The engine object and the main loop that drives it.
#pragma once

#include "Exec.h"
#include "Object/Object.h"

#include <memory>

// An engine object that is ticked by its owner and answers console commands.
class USubsystem : public UObject, public FExec
{
    NATIVE_CLASS(USubsystem, UObject, Core, CLASS_Abstract, Engine)

public:
    virtual void Tick(float DeltaTime) { (void)DeltaTime; }
    bool Exec(std::u16string_view Command) override
    {
        (void)Command;
        return false;
    }
};

class FMainWindow;
class UVNNetBaseLevel;
class UVNNetDriver;
class UVNNetSessions;

class UEngine : public USubsystem
{
    NATIVE_CLASS(UEngine, USubsystem, Engine, CLASS_Abstract, Engine)

public:
    virtual void Init() {}
    void Tick(float DeltaTime) override { (void)DeltaTime; }
    // Runs before objects are freed at exit.
    virtual void PreExit() {}
    // The engine's own commands, then every self-registering handler. "EXIT" (or "QUIT") asks for the exit.
    bool Exec(std::u16string_view Command) override;

    // The persistent VN connection: its driver and level factories and the progress messages that report
    // it to the player. The game engine gives them bodies; here there is no driver, no level and no message.
    virtual UVNNetDriver* CreateVNServerNetDriver() { return nullptr; }
    virtual UVNNetBaseLevel* CreateVNNetworkLevel() { return nullptr; }
    virtual void SetProgressVN(uint8 MessageType, const FString& Title, const FString& Message)
    {
        (void)MessageType;
        (void)Title;
        (void)Message;
    }

    // The class of the network-sessions object, loaded by its name; none until loaded.
    UClass* NetSessionsClass = nullptr;
    FString NetSessionsClassName;
    // The network-sessions object, made by the game engine and kept for the whole run; the rest of the system
    // reaches the object through this reference.
    UVNNetSessions* NetSessions = nullptr;
};

extern UEngine* GEngine;
extern bool GIsClient;
extern bool GIsServer;
extern bool GIsEditor;
extern int32 GExitPurge; // nonzero while the engine frees everything at exit

// Asks the main loop to run the orderly exit after the current frame.
void appRequestExit(const char* Reason);
bool IsExitRequested();
void ResetExitRequest();

// The main loop. A frame pumps the main window's messages, reads console input, ticks the engine, ticks every
// tickable object, then waits out the rest of the frame so the program runs at most MaxTickRate frames a second.
class FEngineLoop
{
public:
    FEngineLoop();
    ~FEngineLoop();
    FEngineLoop(const FEngineLoop&) = delete;
    FEngineLoop& operator=(const FEngineLoop&) = delete;

    // Takes the command line, starts the console log and console input and the exit signals.
    void PreInit(const FString& CommandLine);
    // Opens a client's main window, then makes the engine object of EngineClass and initialises it.
    bool Init(UClass* EngineClass);
    void Tick();
    // The orderly exit: the engine's PreExit, then every object freed, then the main window closed.
    void Exit();

private:
    // The window the viewport draws into, on a system that has windows; a dedicated server has none.
    void OpenMainWindow();
    // Dispatches the window's messages; the player's closing it asks for the orderly exit.
    void PumpMainWindow();

    double LastTime = 0.0;
    float MaxTickRate = 60.0f;
    std::unique_ptr<FMainWindow> MainWindow;
};
