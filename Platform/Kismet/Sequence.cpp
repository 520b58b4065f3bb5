#include "Sequence.h"

#include <algorithm>

void USequenceOp::GetObjectVars(std::vector<UObject*>& Out, const FString& LinkDesc) const
{
    for (const FSeqVarLink& Link : VariableLinks)
    {
        if (Link.LinkDesc != LinkDesc)
        {
            continue;
        }
        for (const USequenceVariable* Variable : Link.LinkedVariables)
        {
            if (const USeqVar_Object* ObjectVar = Cast<USeqVar_Object>(Variable))
            {
                Out.push_back(ObjectVar->ObjValue);
            }
        }
    }
}

bool USequenceOp::ActivateOutputLink(int32 LinkIndex)
{
    if (LinkIndex < 0 || LinkIndex >= static_cast<int32>(OutputLinks.size()))
    {
        return false;
    }
    OutputLinks[static_cast<std::size_t>(LinkIndex)].bHasImpulse = true;
    return true;
}

void USequence::ActivateOp(USequenceOp* Op, int32 InputLinkIndex)
{
    if (!Op)
    {
        return;
    }
    if (InputLinkIndex >= 0 && InputLinkIndex < static_cast<int32>(Op->InputLinks.size()))
    {
        Op->InputLinks[static_cast<std::size_t>(InputLinkIndex)].bHasImpulse = true;
    }
    Pending.push_back(Op);
}

void USequence::Step(float DeltaTime)
{
    for (int32 Round = 0; Round < MaxStepsPerTick && !Pending.empty(); ++Round)
    {
        std::vector<USequenceOp*> Current;
        Current.swap(Pending);
        for (USequenceOp* Op : Current)
        {
            if (!Op || Op->IsPendingKill())
            {
                continue;
            }
            ++Op->ActivateCount;
            Op->Activated();
            for (FSeqOpInputLink& Input : Op->InputLinks)
            {
                Input.bHasImpulse = false;
            }
            if (USeqAct_Latent* Latent = Cast<USeqAct_Latent>(Op))
            {
                if (!Latent->bActive)
                {
                    Latent->bActive = true;
                    ActiveLatentActions.push_back(Latent);
                }
            }
            for (FSeqOpOutputLink& Output : Op->OutputLinks)
            {
                if (!Output.bHasImpulse)
                {
                    continue;
                }
                Output.bHasImpulse = false;
                for (const FSeqOpOutputInputLink& Link : Output.Links)
                {
                    ActivateOp(Link.LinkedOp, Link.InputLinkIdx);
                }
            }
        }
    }
    // Latent actions run until they report that they are done.
    for (std::size_t Idx = 0; Idx < ActiveLatentActions.size();)
    {
        USeqAct_Latent* Latent = ActiveLatentActions[Idx];
        if (!Latent || Latent->IsPendingKill() || !Latent->UpdateOp(DeltaTime))
        {
            if (Latent)
            {
                Latent->bActive = false;
            }
            ActiveLatentActions.erase(ActiveLatentActions.begin() + static_cast<std::ptrdiff_t>(Idx));
            continue;
        }
        ++Idx;
    }
}
