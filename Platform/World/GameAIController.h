// The game framework's AI controller and its command stack. A command is an object within the controller;
// commands nest: the controller holds the root (CommandList) and each command its child, and the deepest one
// is the active command. Pushing pauses the active command and starts the new one under it; popping ends a
// command together with everything under it and resumes its parent.
#pragma once

#include "Controller.h"

class AGameAIController;

class UGameAICommand : public UObject
{
    NATIVE_CLASS(UGameAICommand, UObject, Engine, CLASS_Abstract, Engine, AGameAIController)

public:
    UGameAICommand* ChildCommand = nullptr;
    bool bAborted = false;
    bool bPendingPop = false;
    FName Status; // how the command ended: Success, Failure or Aborted (script's choice of words)

    AGameAIController* GetAI() const;
    // Whether the AI ignores notifications while this command runs: the child's answer, else the script's.
    virtual bool ShouldIgnoreNotifies();

    SCRIPT_EVENT(Pushed, void())
    SCRIPT_EVENT(Popped, void())
    SCRIPT_EVENT(Paused, void(UGameAICommand* NewCommand))
    SCRIPT_EVENT(Resumed, void(FName OldCommandName))
    SCRIPT_EVENT(ShouldIgnoreNotifies, bool())
};

class AGameAIController : public AAIController
{
    NATIVE_CLASS(AGameAIController, AAIController, Engine, CLASS_Abstract, AI)

public:
    // A chain longer than this is refused, so a command that pushes itself cannot grow it for ever.
    static constexpr int32 MaxCommandDepth = 64;

    UGameAICommand* CommandList = nullptr;

    // The deepest command of the chain, or none.
    UGameAICommand* GetActiveCommand();
    // Puts a command under the active one (or at the root); a none command, one already in the chain, one
    // of another controller or a chain at its depth limit is refused with false.
    virtual bool PushCommand(UGameAICommand* NewCommand);
    // Ends a command and every command under it, deepest first, and resumes its parent; false when the
    // command is not in the chain.
    virtual bool PopCommand(UGameAICommand* ToBePoppedCommand);
    // Aborts the given command, else the first of the chain whose class is AbortClass (or a subclass): it
    // is marked aborted and popped. False when nothing matched.
    virtual bool AbortCommand(UGameAICommand* AbortCmd, UClass* AbortClass = nullptr);

private:
    UGameAICommand* FindParent(const UGameAICommand* Command);
};
