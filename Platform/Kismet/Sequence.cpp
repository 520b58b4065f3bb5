#include "Sequence.h"

#include "Platform/Core/Engine.h"
#include "Platform/World/World.h"

#include <algorithm>

USequence* USequenceObject::GetRootSequence()
{
    USequence* Root = Cast<USequence>(this);
    for (USequence* Parent = ParentSequence; Parent; Parent = Parent->ParentSequence)
    {
        Root = Parent;
    }
    return Root;
}

UWorld* USequenceObject::GetWorld()
{
    USequence* Root = GetRootSequence();
    return Root ? Root->World : nullptr;
}

void USequenceObject::WriteKismetLog(std::string Line)
{
    VLog(NAME_Kismet, "%s", Line);
    if (USequence* Root = GetRootSequence())
    {
        Root->LogLines.push_back(std::move(Line));
    }
}

void USequenceOp::StartActivation()
{
    PopulateLinkedVariableValues();
    ++ActivateCount;
    Activated();
    eventActivated();
}

void USequenceOp::GetObjectVars(std::vector<UObject*>& Out, const FString& LinkDesc) const
{
    for (const FSeqVarLink& Link : VariableLinks)
    {
        if (!Link.LinkDesc.EqualsIgnoreCase(LinkDesc.View()))
        {
            continue;
        }
        for (const USequenceVariable* Variable : Link.LinkedVariables)
        {
            if (const USeqVar_Object* ObjectVar = Cast<USeqVar_Object>(Variable))
            {
                Out.push_back(ObjectVar->ObjValue);
            }
            else if (const USeqVar_ObjectList* ListVar = Cast<USeqVar_ObjectList>(Variable))
            {
                Out.insert(Out.end(), ListVar->ObjList.begin(), ListVar->ObjList.end());
            }
        }
    }
}

void USequenceOp::GetIntVars(std::vector<USeqVar_Int*>& Out, const FString& LinkDesc) const
{
    for (const FSeqVarLink& Link : VariableLinks)
    {
        if (!Link.LinkDesc.EqualsIgnoreCase(LinkDesc.View()))
        {
            continue;
        }
        for (USequenceVariable* Variable : Link.LinkedVariables)
        {
            if (USeqVar_Int* IntVar = Cast<USeqVar_Int>(Variable))
            {
                Out.push_back(IntVar);
            }
        }
    }
}

int32 USequenceOp::FindVariableLink(const FString& LinkDesc) const
{
    for (std::size_t Idx = 0; Idx < VariableLinks.size(); ++Idx)
    {
        if (VariableLinks[Idx].LinkDesc.EqualsIgnoreCase(LinkDesc.View()))
        {
            return static_cast<int32>(Idx);
        }
    }
    return INDEX_NONE;
}

bool USequenceOp::ActivateOutputLink(int32 LinkIndex)
{
    if (LinkIndex < 0 || LinkIndex >= static_cast<int32>(OutputLinks.size()))
    {
        return false;
    }
    FSeqOpOutputLink& Link = OutputLinks[static_cast<std::size_t>(LinkIndex)];
    if (Link.bDisabled || (Link.bDisabledPIE && GIsEditor))
    {
        return false;
    }
    Link.bHasImpulse = true;
    return true;
}

bool USequenceOp::HasInputImpulse(int32 LinkIndex) const
{
    return LinkIndex >= 0 && LinkIndex < static_cast<int32>(InputLinks.size()) &&
           InputLinks[static_cast<std::size_t>(LinkIndex)].bHasImpulse;
}

void USequenceAction::PopulateLinkedVariableValues()
{
    Targets.clear();
    GetObjectVars(Targets, u"Target");
    // A handler may change the list; walk a copy.
    const std::vector<UObject*> Snapshot = Targets;
    for (UObject* Target : Snapshot)
    {
        if (Target)
        {
            HandleTarget(Target);
        }
    }
}

void USequence::AddSequenceObject(USequenceObject* Object)
{
    if (!Object)
    {
        return;
    }
    Object->ParentSequence = this;
    if (USequenceOp* Op = Cast<USequenceOp>(Object))
    {
        SequenceObjects.push_back(Op);
    }
}

void USequence::ActivateOp(USequenceOp* Op, int32 InputLinkIndex)
{
    if (!Op || InputLinkIndex < 0 || InputLinkIndex >= static_cast<int32>(Op->InputLinks.size()))
    {
        return;
    }
    if (!Op->ParentSequence)
    {
        Op->ParentSequence = this;
    }
    Op->InputLinks[static_cast<std::size_t>(InputLinkIndex)].bHasImpulse = true;
    Pending.emplace_back(Op, InputLinkIndex);
}

void USequence::FollowOutputs(USequenceOp& Op)
{
    for (std::size_t OutIdx = 0; OutIdx < Op.OutputLinks.size(); ++OutIdx)
    {
        if (!Op.OutputLinks[OutIdx].bHasImpulse)
        {
            continue;
        }
        Op.OutputLinks[OutIdx].bHasImpulse = false;
        // ActivateOp reads links only; the copy keeps the walk safe from a handler that rewires them.
        const std::vector<FSeqOpOutputInputLink> Links = Op.OutputLinks[OutIdx].Links;
        for (const FSeqOpOutputInputLink& Link : Links)
        {
            ActivateOp(Link.LinkedOp, Link.InputLinkIdx);
        }
    }
}

void USequence::RunImpulses()
{
    for (int32 Round = 0; Round < MaxStepsPerTick && !Pending.empty(); ++Round)
    {
        std::vector<std::pair<USequenceOp*, int32>> Current;
        Current.swap(Pending);
        for (std::size_t Idx = 0; Idx < Current.size(); ++Idx)
        {
            const auto [Op, InputIndex] = Current[Idx];
            // Several impulses of one link in a round count once.
            const bool bRepeat = std::find(Current.begin(), Current.begin() + static_cast<std::ptrdiff_t>(Idx),
                                           Current[Idx]) != Current.begin() + static_cast<std::ptrdiff_t>(Idx);
            if (bRepeat || Op->IsPendingKill() || !Op->HasInputImpulse(InputIndex))
            {
                continue;
            }
            if (Op->bActive)
            {
                Op->OnReceivedImpulse(InputIndex);
            }
            else
            {
                Op->bActive = true;
                ActiveSequenceOps.push_back(Op);
                Op->StartActivation();
            }
            FollowOutputs(*Op);
        }
    }
}

void USequence::Deactivate(USequenceOp& Op)
{
    Op.bActive = false;
    Op.DeActivated();
    FollowOutputs(Op);
}

void USequence::BeginPlay()
{
    if (bBegunPlay)
    {
        return;
    }
    bBegunPlay = true;
    // A registration may add operations; walk a copy.
    const std::vector<USequenceOp*> Ops = SequenceObjects;
    for (USequenceOp* Op : Ops)
    {
        if (USequence* Nested = Cast<USequence>(Op))
        {
            Nested->BeginPlay();
        }
        else if (USequenceEvent* Event = Cast<USequenceEvent>(Op))
        {
            Event->RegisterEvent();
        }
    }
}

void USequence::Step(float DeltaTime)
{
    BeginPlay();
    RunImpulses();
    // Operations activated or finished by an update join the list or leave it; walk a copy.
    const std::vector<USequenceOp*> Active = ActiveSequenceOps;
    for (USequenceOp* Op : Active)
    {
        if (Op->IsPendingKill() || !Op->bActive)
        {
            continue;
        }
        const bool bDone = Op->UpdateOp(DeltaTime);
        for (FSeqOpInputLink& Input : Op->InputLinks)
        {
            Input.bHasImpulse = false;
        }
        FollowOutputs(*Op);
        if (bDone)
        {
            Deactivate(*Op);
        }
    }
    std::erase_if(ActiveSequenceOps, [](const USequenceOp* Op) { return Op->IsPendingKill() || !Op->bActive; });
    RunImpulses();
}

bool USequenceEvent::CheckActivate(UObject* InOriginator, UObject* InInstigator, bool bTest)
{
    const UWorld* World = GetWorld();
    const float Now = World ? World->TimeSeconds : 0.0f;
    if (!bEnabled || (MaxTriggerCount > 0 && TriggerCount >= MaxTriggerCount) ||
        (TriggerCount > 0 && ReTriggerDelay > 0.0f && Now - ActivationTime < ReTriggerDelay))
    {
        return false;
    }
    if (bTest)
    {
        return true;
    }
    Originator = InOriginator;
    Instigator = InInstigator;
    ++TriggerCount;
    ActivationTime = Now;
    // An event has no inputs: activating it fires its first output into the operations linked there.
    if (ParentSequence && !OutputLinks.empty() && !OutputLinks[0].bDisabled)
    {
        const std::vector<FSeqOpOutputInputLink> Links = OutputLinks[0].Links;
        for (const FSeqOpOutputInputLink& Link : Links)
        {
            ParentSequence->ActivateOp(Link.LinkedOp, Link.InputLinkIdx);
        }
    }
    return true;
}
