/*
 * Keeps a chain of commands linked through ChildCommand from CommandList down, and raises script
 * events as the chain changes. PushCommand links at the deep end, PopCommand unlinks from the deep
 * end up to the named command, and AbortCommand marks a match before handing it to PopCommand.
 * Links and flags are updated before the events run, because a handler may push or pop again.
 */
#include "GameAIController.h"

namespace
{
const FName NAME_Aborted("Aborted");
} // namespace

AGameAIController* UGameAICommand::GetAI() const
{
    return Cast<AGameAIController>(GetOuter());
}

bool UGameAICommand::ShouldIgnoreNotifies()
{
    // Only the deepest command's script is asked; the self test stops endless recursion if a
    // command is its own child.
    if (ChildCommand && ChildCommand != this)
    {
        return ChildCommand->ShouldIgnoreNotifies();
    }
    return eventShouldIgnoreNotifies();
}

UGameAICommand* AGameAIController::GetActiveCommand()
{
    UGameAICommand* Command = CommandList;
    for (int32 Depth = 0; Command && Command->ChildCommand && Depth < MaxCommandDepth; ++Depth)
    {
        Command = Command->ChildCommand;
    }
    return Command;
}

UGameAICommand* AGameAIController::FindParent(const UGameAICommand* Command)
{
    // Null means either the root or a command outside the chain, so PopCommand also compares with
    // CommandList.
    UGameAICommand* Parent = CommandList;
    for (int32 Depth = 0; Parent && Depth < MaxCommandDepth; ++Depth)
    {
        if (Parent->ChildCommand == Command)
        {
            return Parent;
        }
        Parent = Parent->ChildCommand;
    }
    return nullptr;
}

bool AGameAIController::PushCommand(UGameAICommand* NewCommand)
{
    if (!NewCommand || NewCommand->IsPendingKill() || NewCommand->GetOuter() != this)
    {
        return false;
    }
    int32 Depth = 0;
    // The walk refuses a duplicate, which would close the chain into a loop, and counts: with 63
    // commands the push goes through, with 64 it is refused.
    for (UGameAICommand* Command = CommandList; Command; Command = Command->ChildCommand)
    {
        if (Command == NewCommand || ++Depth >= MaxCommandDepth)
        {
            return false;
        }
    }
    NewCommand->ChildCommand = nullptr;
    NewCommand->bAborted = false;
    NewCommand->bPendingPop = false;
    UGameAICommand* Active = GetActiveCommand();
    if (Active)
    {
        Active->ChildCommand = NewCommand;
        Active->eventPaused(NewCommand);
    }
    else
    {
        CommandList = NewCommand;
    }
    NewCommand->eventPushed();
    return true;
}

bool AGameAIController::PopCommand(UGameAICommand* ToBePoppedCommand)
{
    if (!ToBePoppedCommand || ToBePoppedCommand->bPendingPop)
    {
        return false;
    }
    UGameAICommand* Parent = FindParent(ToBePoppedCommand);
    if (!Parent && CommandList != ToBePoppedCommand)
    {
        return false;
    }
    // Children go first; each is unlinked before its event, so a handler that pushes or pops sees a
    // consistent chain.
    if (ToBePoppedCommand->ChildCommand)
    {
        // With a chain A, B, C, popping A raises Popped on C, Resumed on B, Popped on B, Resumed
        // on A, then Popped on A.
        PopCommand(ToBePoppedCommand->ChildCommand);
    }
    ToBePoppedCommand->bPendingPop = true;
    // Looked up again because the children's event handlers may have changed the chain.
    Parent = FindParent(ToBePoppedCommand);
    if (Parent)
    {
        Parent->ChildCommand = nullptr;
    }
    else if (CommandList == ToBePoppedCommand)
    {
        CommandList = nullptr;
    }
    ToBePoppedCommand->ChildCommand = nullptr;
    ToBePoppedCommand->eventPopped();
    if (Parent && !Parent->bPendingPop)
    {
        Parent->eventResumed(ToBePoppedCommand->GetClass()->GetFName());
    }
    return true;
}

bool AGameAIController::AbortCommand(UGameAICommand* AbortCmd, UClass* AbortClass)
{
    UGameAICommand* Target = nullptr;
    int32 Depth = 0;
    for (UGameAICommand* Command = CommandList; Command && Depth < MaxCommandDepth;
         Command = Command->ChildCommand, ++Depth)
    {
        if ((AbortCmd && Command == AbortCmd) || (!AbortCmd && AbortClass && Command->IsA(AbortClass)))
        {
            Target = Command;
            break;
        }
    }
    if (!Target)
    {
        return false;
    }
    // Set before the pop so the Popped handler can read them; commands beneath the target are
    // popped unmarked.
    Target->bAborted = true;
    Target->Status = NAME_Aborted;
    return PopCommand(Target);
}
