/*
 * Picks a locomotion branch from a pawn's speed on each tick and leaves the cross-fade to the
 * engine's blend list. TickAnim reads the speed through GetSpeed, maps it to a child index with
 * TargetBranch, switches with SetActiveChild and runs the parent's tick last. SpeedChildren runs
 * parallel to Children with idle at index 0, and its SeqNodes must be filled by InitAnim or
 * OnInstance before play rates can be scaled. A speed blend fed from stored vectors and a blend
 * list that can refuse switches complete the set.
 */
#include "UVNAnimMovementNode.h"

#include "UVNAnimOwners.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Platform/Animation/AnimNodeSequence.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Core/LogFormat.h"
#include "Platform/Script/Natives.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

NATIVES(UUVNAnimBlendList, NATIVE(SetActiveChild))

namespace
{
// Speeds at or below this count as standing.
constexpr float MinMovingSpeed = 1.0f;
// The most the play rate is scaled up.
constexpr float MaxPlayRateScale = 10.0f;
// The slider reaches half again the fastest branch.
constexpr float PreviewSpeedScale = 1.5f;
constexpr float MinAcceleration = 0.0001f;

} // namespace

void UUVNAnimMovementNode::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeBlendList::InitAnim(MeshComp, Parent);
    AUVNPawn* Owner = Cast<AUVNPawn>(GetOwner());
    if (Owner != PawnOwner)
    {
        PawnOwner = Owner;
    }
    UAnimTree* Tree = MeshComp ? Cast<UAnimTree>(MeshComp->Animations) : nullptr;
    if (Tree != AnimTree)
    {
        AnimTree = Tree;
    }
    RebuildSeqNodes();
    GroupPosition = AnimTree && !LocomotionGroup.IsNone() ? AnimTree->GetGroupRelativePosition(LocomotionGroup) : 0.0f;
}

void UUVNAnimMovementNode::RebuildSeqNodes()
{
    bool bHaveNodes = false;
    for (std::size_t Idx = 1; Idx < SpeedChildren.size(); ++Idx)
    {
        bHaveNodes = bHaveNodes || !SpeedChildren[Idx].SeqNodes.empty();
    }
    // Lists that are already filled, such as those OnInstance mapped, are kept; only a preview
    // with a tree collects them afresh.
    if (bHaveNodes && !(IsEditorPreview() && AnimTree))
    {
        return;
    }
    for (std::size_t Idx = 1; Idx < SpeedChildren.size(); ++Idx)
    {
        FMovementChild& Entry = SpeedChildren[Idx];
        Entry.SeqNodes.clear();
        if (Idx >= Children.size() || !Children[Idx].Anim)
        {
            continue;
        }
        std::vector<UAnimNode*> Nodes;
        Children[Idx].Anim->GetNodes(Nodes);
        for (UAnimNode* Node : Nodes)
        {
            UAnimNodeSequence* SeqNode = Cast<UAnimNodeSequence>(Node);
            // Without a LocomotionGroup every sequence node below the branch is collected, and
            // TickAnim then sets the rate of them all.
            if (SeqNode && (LocomotionGroup.IsNone() || SeqNode->SynchGroupName == LocomotionGroup))
            {
                Entry.SeqNodes.push_back(SeqNode);
            }
        }
    }
}

// Fills the lists with this instance's copies of the template's sequence nodes, so TickAnim sets
// rates in its own tree. A node without a copy is dropped, so a list may be shorter than its
// source.
void UUVNAnimMovementNode::OnInstance(const UAnimNode& Template, const FAnimNodeMap& Map)
{
    const UUVNAnimMovementNode* Source = CastChecked<UUVNAnimMovementNode>(const_cast<UAnimNode*>(&Template));
    for (std::size_t Idx = 1; Idx < SpeedChildren.size() && Idx < Source->SpeedChildren.size(); ++Idx)
    {
        std::vector<UAnimNodeSequence*>& Nodes = SpeedChildren[Idx].SeqNodes;
        Nodes.clear();
        for (UAnimNodeSequence* Node : Source->SpeedChildren[Idx].SeqNodes)
        {
            if (UAnimNodeSequence* Copy = MapTemplate(Map, Node))
            {
                Nodes.push_back(Copy);
            }
        }
    }
}

AUVNPawn* UUVNAnimMovementNode::GetSourcePawn()
{
    if (PawnSource == 0)
    {
        return PawnOwner;
    }
    if (PawnSource == 1 && PawnOwner)
    {
        return StoodOnPawn(*PawnOwner, BasePawn);
    }
    return nullptr;
}

float UUVNAnimMovementNode::GetSpeed()
{
    AUVNPawn* Pawn = GetSourcePawn();
    if (!Pawn)
    {
        return PreviewSpeed;
    }
    switch (SpeedSource)
    {
    case 0:
        return Pawn->Velocity.Size2D();
    case 1:
        // Any real acceleration reports the full allowed speed, so the branch follows the intent
        // to move and not the velocity reached so far.
        return Pawn->Acceleration.IsNearlyZero(MinAcceleration) ? 0.0f : Pawn->GroundSpeed * Pawn->MaxSpeedModifier();
    case 2:
        return Pawn->Mesh ? Pawn->Mesh->RootMotionVelocity.Size2D() : 0.0f;
    default:
        return 0.0f;
    }
}

// Returns the first branch whose upper threshold the speed does not pass. The threshold lies
// ThresholdAlpha of the way to the next branch's speed: with speeds 100 and 300 and alpha 0.5 it
// is 200, so 200 gives branch 1 and 201 gives branch 2. Speeds must rise with the index, since the
// first match wins.
int32 UUVNAnimMovementNode::TargetBranch(float Speed, const AUVNPawn* Pawn) const
{
    const int32 N = static_cast<int32>(SpeedChildren.size());
    // The negated comparison sends a NaN speed to idle too.
    if (!(Speed > MinMovingSpeed) || (Pawn && Pawn->bPlayedDeath) || N < 2)
    {
        return 0;
    }
    for (int32 K = 1; K <= N - 2; ++K)
    {
        const float Low = SpeedChildren[static_cast<std::size_t>(K)].Speed;
        const float High = SpeedChildren[static_cast<std::size_t>(K) + 1].Speed;
        if (Speed <= Low + (High - Low) * ThresholdAlpha)
        {
            return K;
        }
    }
    return N - 1;
}

void UUVNAnimMovementNode::TickAnim(float DeltaSeconds)
{
    LastGroupPosition = GroupPosition;
    GroupPosition = AnimTree && !LocomotionGroup.IsNone() ? AnimTree->GetGroupRelativePosition(LocomotionGroup) : 0.0f;
    const float Speed = GetSpeed();
    int32 Target = TargetBranch(Speed, GetSourcePawn());
    // SpeedChildren may be longer than Children; without children the target becomes -1 and
    // nothing switches.
    Target = std::min(Target, static_cast<int32>(Children.size()) - 1);
    const int32 Active = ActiveChildIndex;
    bool bSwitch = Target >= 0 && Target != Active;
    // The active child can veto leaving it, as UUVNAnimTurnInPlace does during a turn. The target
    // is worked out anew each tick, so the switch is simply tried again.
    if (bSwitch && Active >= 0 && Active < static_cast<int32>(Children.size()) &&
        Children[static_cast<std::size_t>(Active)].Anim &&
        !Children[static_cast<std::size_t>(Active)].Anim->CanBlendOutFrom())
    {
        bSwitch = false;
    }
    if (bSwitch)
    {
        float BlendTime = Active <= 0 ? BlendTimeFromIdle : (Target < Active ? BlendTimeDown : BlendTimeUp);
        // Leaving idle starts the sync group at StartGroupPosition, but only while no relevant
        // master plays in it; moving a visible group would make its animations jump.
        if (Active <= 0 && Target > 0 && AnimTree && AnimTree->FindGroup(LocomotionGroup))
        {
            const UAnimNodeSequence* Master = AnimTree->GetGroupSynchMaster(LocomotionGroup);
            if (!Master || !Master->bRelevant)
            {
                AnimTree->ForceGroupRelativePosition(LocomotionGroup, StartGroupPosition);
            }
        }
        if (bJustBecameRelevant)
        {
            BlendTime = 0.0f;
        }
        SetActiveChild(Target, BlendTime);
    }
    // Read after the switch, so the rate goes to the branch now active, also when a veto kept the
    // old one. A speed of 150 on a branch authored for 100 plays at 1.5.
    const int32 Branch = ActiveChildIndex;
    if (bScalePlayRate && Branch >= 1 && Branch < static_cast<int32>(SpeedChildren.size()) &&
        !SpeedChildren[static_cast<std::size_t>(Branch)].SeqNodes.empty() &&
        SpeedChildren[static_cast<std::size_t>(Branch)].Speed > 0.0f)
    {
        const float Rate = std::min(Speed / SpeedChildren[static_cast<std::size_t>(Branch)].Speed, MaxPlayRateScale);
        for (UAnimNodeSequence* SeqNode : SpeedChildren[static_cast<std::size_t>(Branch)].SeqNodes)
        {
            if (SeqNode)
            {
                SeqNode->Rate = Rate;
            }
        }
    }
    UAnimNodeBlendList::TickAnim(DeltaSeconds);
}

float UUVNAnimMovementNode::MaxPreviewSpeed() const
{
    return SpeedChildren.empty() ? 0.0f : SpeedChildren.back().Speed * PreviewSpeedScale;
}

float UUVNAnimMovementNode::GetSliderPosition(int32 /*SliderIndex*/, int32 /*ValueIndex*/)
{
    const float Max = MaxPreviewSpeed();
    return Max > 0.0f ? PreviewSpeed / Max : 0.0f;
}

void UUVNAnimMovementNode::HandleSliderMove(int32 /*SliderIndex*/, int32 /*ValueIndex*/, float NewSliderValue)
{
    PreviewSpeed = MaxPreviewSpeed() * NewSliderValue;
    const UAnimTree* Tree = SkelComponent ? Cast<UAnimTree>(SkelComponent->Animations) : nullptr;
    if (!bSyncPreviewSpeed || !Tree)
    {
        return;
    }
    for (UAnimNode* Node : Tree->AllNodes)
    {
        UUVNAnimMovementNode* Other = Cast<UUVNAnimMovementNode>(Node);
        if (Other && Other != this && Other->bSyncPreviewSpeed)
        {
            // Each other node caps the speed at its own range, so its slider position does not
            // pass 1.
            Other->PreviewSpeed = std::min(PreviewSpeed, Other->MaxPreviewSpeed());
        }
    }
}

FString UUVNAnimMovementNode::GetSliderDrawValue(int32 /*SliderIndex*/)
{
    return FormatText("%3.2f", PreviewSpeed);
}

// Uses the full three-dimensional length, so vertical motion counts here, unlike in
// UUVNAnimMovementNode::GetSpeed.
float UUVNAnimNodeBlendBySpeedMimicry::CalcSpeed() const
{
    if (!IsGameRunning(*this) && bMimicInEditor)
    {
        return EditorSpeed;
    }
    return bUseAcceleration ? MimicAcceleration.Size() : MimicVelocity.Size();
}

void UUVNAnimBlendList::HandleSliderMove(int32 /*SliderIndex*/, int32 /*ValueIndex*/, float NewSliderValue)
{
    SliderPosition = NewSliderValue;
    if (Children.empty())
    {
        return;
    }
    // Rounds to the nearest child: with four children a slider at 0.5 gives 1.5, which lround
    // takes to child 2.
    const int32 Target = static_cast<int32>(
        std::lround(static_cast<float>(Children.size() - 1) * std::clamp(NewSliderValue, 0.0f, 1.0f)));
    if (Target != ActiveChildIndex)
    {
        const float BlendTime = Target < static_cast<int32>(ChildBlendTimes.size())
                                    ? ChildBlendTimes[static_cast<std::size_t>(Target)]
                                    : 0.0f;
        SetActiveChild(Target, BlendTime);
    }
}

// The lock belongs to the child being switched to. It holds only in a running game, while the node
// is relevant and past its first relevant tick, so the preview slider and the first choice still
// go through. Children beyond the end of ChildSwitchLocks are unlocked.
void UUVNAnimBlendList::SetActiveChild(int32 ChildIndex, float BlendTime)
{
    const bool bLocked = ChildIndex >= 0 && ChildIndex < static_cast<int32>(ChildSwitchLocks.size()) &&
                         ChildSwitchLocks[static_cast<std::size_t>(ChildIndex)] != 0;
    if (bLocked && bRelevant && !bJustBecameRelevant && IsGameRunning(*this))
    {
        return;
    }
    UAnimNodeBlendList::SetActiveChild(ChildIndex, BlendTime);
}
