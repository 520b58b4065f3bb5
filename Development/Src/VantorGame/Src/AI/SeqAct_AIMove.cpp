/*
 * Keeps a group of AIs in two lists, those under way and those arrived but not yet reported.
 * HandleTarget fills the first and ReachedGoal shifts an AI to the second. UpdateOp then reports
 * the arrivals or, when there are none, drops AIs that stopped moving for this action.
 */
#include "SeqAct_AIMove.h"

#include "VantorAI.h"

#include "Platform/Script/Natives.h"

NATIVES(USeqAct_AIMove, NATIVE(ReachedGoal))

USeqAct_AIMove::USeqAct_AIMove()
{
    InputLinks = {{u"Move"}};
    // The order must match EOutput, whose values index these links.
    OutputLinks = {{u"Finished"}, {u"Arrived"}, {u"Restarted"}};
    VariableLinks = {{u"Target", {}, USeqVar_Object::StaticClass()},
                     {u"Arrived", {}, USeqVar_ObjectList::StaticClass()}};
}

void USeqAct_AIMove::ReachedGoal(AVantorAI* AI)
{
    if (!AI)
    {
        return;
    }
    MovingAIs.RemoveItem(AI);
    ArrivedAIs.AddUnique(AI);
}

void USeqAct_AIMove::HandleTarget(UObject* Target)
{
    if (AVantorAI* AI = Cast<AVantorAI>(Target))
    {
        MovingAIs.AddUnique(AI);
    }
}

bool USeqAct_AIMove::IsStillMoving(const AVantorAI* AI) const
{
    return AI && !AI->bDeleteMe && AI->CurrentMoveAction == this && AI->Pawn && !AI->Pawn->bDeleteMe &&
           AI->Pawn->Health > 0;
}

bool USeqAct_AIMove::UpdateOp(float /*DeltaTime*/)
{
    // Arrivals go first: when the last AI arrives, this update fires Arrived and returns false,
    // and only a later one can find MovingAIs empty and return true.
    if (ArrivedAIs.IsEmpty())
    {
        MovingAIs.RemoveAll([this](const AVantorAI* AI) { return !IsStillMoving(AI); });
        return MovingAIs.IsEmpty();
    }
    for (const FSeqVarLink& Link : VariableLinks)
    {
        if (Link.ExpectedType != USeqVar_ObjectList::StaticClass())
        {
            continue;
        }
        for (USequenceVariable* Variable : Link.LinkedVariables)
        {
            if (USeqVar_ObjectList* List = Cast<USeqVar_ObjectList>(Variable))
            {
                // Emptied first, so the variable holds just this batch, not earlier arrivals.
                List->ObjList.clear();
                for (AVantorAI* AI : ArrivedAIs)
                {
                    if (AI)
                    {
                        List->ObjList.push_back(AI);
                    }
                }
            }
        }
        break;
    }
    ActivateOutputLink(OutputArrived);
    ArrivedAIs.Reset();
    return false;
}

void USeqAct_AIMove::DeActivated()
{
    ActivateOutputLink(OutputFinished);
}

void USeqAct_AIMove::OnReceivedImpulse(int32 InputLinkIndex)
{
    if (InputLinkIndex != 0)
    {
        return;
    }
    StartActivation();
    ActivateOutputLink(OutputRestarted);
}
