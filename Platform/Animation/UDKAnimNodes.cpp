/*
 * Picks blend times and active children for blend lists, and steers an aim offset from another
 * node's aim. Each tick updates the node's own choice or weight first and then calls the parent
 * class's tick, so the change counts in the same frame. The lean node finds the node it follows by
 * name in InitAnim and keeps that pointer until the next InitAnim.
 */
#include "UDKAnimNodes.h"

#include "AnimNodeSequence.h"
#include "AnimSequence.h"
#include "AnimTree.h"
#include "SkeletalMeshComponent.h"

#include "Platform/World/Pawn.h"

#include <algorithm>
#include <cmath>

float UUDKAnimBlendBase::GetBlendTime(int32 ChildIndex, bool bGetDefault) const
{
    // A child time of 0 counts as unset, so a child cannot ask for an instant blend this way.
    if (!bGetDefault && ChildIndex >= 0 && ChildIndex < static_cast<int32>(ChildBlendTimes.size()) &&
        ChildBlendTimes[static_cast<std::size_t>(ChildIndex)] > 0.0f)
    {
        return ChildBlendTimes[static_cast<std::size_t>(ChildIndex)];
    }
    return BlendTime;
}

float UUDKAnimBlendBase::GetAnimDuration(int32 ChildIndex) const
{
    if (ChildIndex < 0 || ChildIndex >= static_cast<int32>(Children.size()))
    {
        return 0.0f;
    }
    const UAnimNodeSequence* Sequence = Cast<UAnimNodeSequence>(Children[static_cast<std::size_t>(ChildIndex)].Anim);
    return Sequence ? Sequence->GetAnimPlaybackLength() : 0.0f;
}

void UUDKAnimBlendBase::TickAnim(float DeltaSeconds)
{
    if (bTickAnimInScript)
    {
        eventTickAnim(DeltaSeconds);
    }
    UAnimNodeBlendList::TickAnim(DeltaSeconds);
}

void UUDKAnimBlendByFall::TickAnim(float DeltaSeconds)
{
    const AActor* Owner = GetOwner();
    int32 Target = 0;
    if (Owner && Owner->Physics == PHYS_Falling)
    {
        // The top of a jump, with zero vertical speed, still counts as rising.
        Target = Owner->Velocity.Z >= 0.0f ? 1 : 2;
    }
    // With two children a falling owner's 2 becomes 1; with none the target is -1 and nothing is
    // switched.
    Target = std::min(Target, static_cast<int32>(Children.size()) - 1);
    if (Target >= 0 && Target != ActiveChildIndex)
    {
        SetActiveChild(Target, GetBlendTime(Target));
    }
    UUDKAnimBlendBase::TickAnim(DeltaSeconds);
}

void UUDKAnimNodeJumpLeanOffset::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeAimOffset::InitAnim(MeshComp, Parent);
    CachedAimNode = nullptr;
    if (const UAnimTree* Tree = MeshComp ? Cast<UAnimTree>(MeshComp->Animations) : nullptr)
    {
        CachedAimNode = Cast<UAnimNodeAimOffset>(Tree->FindAnimNode(FName("AimNode")));
    }
}

void UUDKAnimNodeJumpLeanOffset::SetLeanWeight(float WeightTarget, float BlendTime)
{
    // Clamping would let a NaN through, so non-finite input is turned into 0 first.
    LeanWeightTarget = std::isfinite(WeightTarget) ? std::clamp(WeightTarget, 0.0f, 1.0f) : 0.0f;
    BlendTimeToGo = std::isfinite(BlendTime) ? std::max(BlendTime, 0.0f) : 0.0f;
    if (BlendTimeToGo <= 0.0f)
    {
        LeanWeight = LeanWeightTarget;
    }
}

void UUDKAnimNodeJumpLeanOffset::TickAnim(float DeltaSeconds)
{
    if (LeanWeight != LeanWeightTarget)
    {
        LeanWeight = BlendToward(LeanWeight, LeanWeightTarget, AdvanceBlend(BlendTimeToGo, DeltaSeconds));
    }
    UAnimNodeAimOffset::TickAnim(DeltaSeconds);
}

void UUDKAnimNodeJumpLeanOffset::SetDoubleJumping(bool bNewDoubleJumping)
{
    bDoubleJumping = bNewDoubleJumping;
    // Without a base profile only the flag changes.
    if (BaseProfileName.IsNone())
    {
        return;
    }
    if (bDoubleJumping)
    {
        SetActiveProfileByName(FName((BaseProfileName.ToUtf8() + "_DBLJUMP").c_str()));
    }
    else
    {
        SetActiveProfileByName(BaseProfileName);
    }
}

FVector2D UUDKAnimNodeJumpLeanOffset::GetAim()
{
    // The lean follows the aim node's aim, scaled by the lean weight and strength.
    const FVector2D Source = CachedAimNode && CachedAimNode != this ? CachedAimNode->CurrentAim : Aim;
    // A weight of 0.5 and a strength of 1 turn the aim (0.8, -0.4) into (0.4, -0.2). The node
    // falls back to its own Aim when no aim node was found or the lookup returned this very node.
    return Source * (LeanWeight * JumpLeanStrength);
}
