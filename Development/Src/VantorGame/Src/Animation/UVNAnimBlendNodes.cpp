/*
 * Selects children by pawn state for posture and jumping, and finds the aim node that the jump
 * lean follows. The jump blend reads physics and vertical speed each tick, moves on through
 * SetJumpState, which uses the state as the child index, and then lets the base class tick the
 * blend. The lean node is picked up in DeferredInitAnim, faded in when a fall begins and taken out
 * shortly before landing or on the ground. Losing relevance resets the state, so the next tick
 * chooses afresh.
 */
#include "UVNAnimBlendNodes.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Platform/Animation/AnimNodeSequence.h"
#include "Platform/Animation/AnimTree.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/World/World.h"

#include <algorithm>

void UUVNAnimBlendByPosture::TickAnim(float DeltaSeconds)
{
    AActor* Owner = GetOwner();
    const AUVNPawn* Pawn = Owner ? Cast<AUVNPawn>(Owner->GetAPawn()) : nullptr;
    if (Pawn)
    {
        const int32 Wanted = Pawn->bPostureFlag ? 1 : 0;
        if (ActiveChildIndex != Wanted)
        {
            // Reached only when the flag has changed, so a blend under way is not restarted. Both
            // directions ask for the time under index 0.
            SetActiveChild(Wanted, GetBlendTime(0, true));
        }
    }
    UUDKAnimBlendBase::TickAnim(DeltaSeconds);
}

void UUVNAnimBlendByJump::DeferredInitAnim()
{
    if (!ParentNodes.empty())
    {
        if (UUVNAnimJumpLeanOffset* Lean = Cast<UUVNAnimJumpLeanOffset>(ParentNodes[0]))
        {
            JumpLeanNode = Lean;
        }
    }
}

void UUVNAnimBlendByJump::SetJumpState(uint8 NewState)
{
    if (NewState == JumpState)
    {
        return;
    }
    JumpState = NewState;
    // JUMP_Inactive is recorded but selects nothing, so the children keep their weights.
    if (NewState != JUMP_Inactive)
    {
        SetActiveChild(NewState, GetBlendTime(NewState));
    }
}

void UUVNAnimBlendByJump::CheckLanding(const APawn& Pawn, float VelocityZ)
{
    if (!(VelocityZ < 0.0f) || !Pawn.World)
    {
        return;
    }
    // One trace over the longer of the two times answers both questions below.
    const float Horizon = std::max(PreLandTime, LeanOutTime);
    const float Gravity = Pawn.GetGravityZ();
    const FVector Start =
        Pawn.Location - FVector(0.0f, 0.0f, Pawn.HasCollisionCylinder() ? Pawn.CollisionComponent.Height : 0.0f);
    // The position after Horizon seconds under constant gravity, starting from the bottom of the
    // collision cylinder. The trace runs straight to that point, so the curve of the fall is only
    // approximated.
    const FVector End = Start + Pawn.Velocity * Horizon + FVector(0.0f, 0.0f, 0.5f * Gravity * Horizon * Horizon);
    FCheckResult Hit;
    const bool bHit = Pawn.World->SingleLineCheck(Hit, const_cast<APawn*>(&Pawn), End, Start, TRACE_World);
    // With the default times the horizon is 0.5 s: a hit at fraction 0.5 means 0.25 s, under both
    // limits. A miss gives the full horizon, which is under neither, so nothing changes.
    const float TimeToLand = bHit ? Hit.Time * Horizon : Horizon;
    if (TimeToLand < PreLandTime)
    {
        SetJumpState(JUMP_Landing);
    }
    if (TimeToLand < LeanOutTime && JumpLeanNode && JumpLeanNode->LeanWeightTarget != 0.0f)
    {
        JumpLeanNode->SetLeanWeight(0.0f, LeanOutTime);
    }
}

void UUVNAnimBlendByJump::TickAnim(float DeltaSeconds)
{
    AActor* Owner = GetOwner();
    APawn* Pawn = Owner ? Owner->GetAPawn() : nullptr;
    if (!Pawn)
    {
        UUDKAnimBlendBase::TickAnim(DeltaSeconds);
        return;
    }
    if (Pawn->Physics != PHYS_Falling)
    {
        if (JumpState != JUMP_OnGround)
        {
            if (JumpLeanNode && JumpLeanNode->LeanWeight != 0.0f)
            {
                JumpLeanNode->SetLeanWeight(0.0f, 0.0f);
                JumpLeanNode->SetDoubleJumping(false);
            }
            SetJumpState(JUMP_OnGround);
        }
    }
    else
    {
        const float VelocityZ = Pawn->Velocity.Z;
        switch (JumpState)
        {
        case JUMP_TakeOff:
        {
            const UAnimNodeSequence* TakeOff = Children.empty() ? nullptr : Cast<UAnimNodeSequence>(Children[0].Anim);
            // Take-off ends here or in OnChildAnimEnd, whichever comes first. A child 0 that is
            // missing or not a sequence counts as finished.
            if (!TakeOff || !TakeOff->bPlaying)
            {
                SetJumpState(VelocityZ >= 0.0f ? JUMP_Rising : JUMP_Falling);
            }
            CheckLanding(*Pawn, VelocityZ);
            break;
        }
        case JUMP_Rising:
            if (VelocityZ < 0.0f)
            {
                SetJumpState(JUMP_Falling);
            }
            else
            {
                CheckLanding(*Pawn, VelocityZ);
            }
            break;
        case JUMP_Falling:
            if (VelocityZ > 0.0f)
            {
                SetJumpState(JUMP_Rising);
            }
            else
            {
                CheckLanding(*Pawn, VelocityZ);
            }
            break;
        case JUMP_OnGround:
        case JUMP_Inactive:
        {
            SetJumpState(VelocityZ >= 0.0f ? JUMP_TakeOff : JUMP_Falling);
            for (std::size_t Idx = 0; Idx < Children.size(); ++Idx)
            {
                // SetJumpState has just asked for a blend; writing full weights and clearing
                // BlendTimeToGo turns it into an instant switch.
                Children[Idx].Weight = static_cast<int32>(Idx) == JumpState ? 1.0f : 0.0f;
                if (Idx < TargetWeight.size())
                {
                    TargetWeight[Idx] = Children[Idx].Weight;
                }
            }
            BlendTimeToGo = 0.0f;
            if (JumpLeanNode)
            {
                // The first call drops the lean to zero at once, so the second fades in from
                // nothing. With LeanInTime at 0 the fade takes as long as the chosen child's
                // animation.
                JumpLeanNode->SetLeanWeight(0.0f, 0.0f);
                JumpLeanNode->SetLeanWeight(1.0f, LeanInTime > 0.0f ? LeanInTime : GetAnimDuration(JumpState));
            }
            break;
        }
        // JUMP_Landing ends up here and holds until the pawn stops falling.
        default:
            break;
        }
        LastVelocityZ = VelocityZ;
    }
    UUDKAnimBlendBase::TickAnim(DeltaSeconds);
}

void UUVNAnimBlendByJump::OnCeaseRelevant()
{
    UUDKAnimBlendBase::OnCeaseRelevant();
    // From JUMP_Inactive, the next tick enters either the ground state or the start of a fall.
    SetJumpState(JUMP_Inactive);
    if (bCallScriptEventOnCeaseRelevant)
    {
        eventOnCeaseRelevant();
    }
}

void UUVNAnimBlendByJump::OnChildAnimEnd(UAnimNodeSequence* Child, float PlayedTime, float ExcessTime)
{
    UUDKAnimBlendBase::OnChildAnimEnd(Child, PlayedTime, ExcessTime);
    if (JumpState == JUMP_TakeOff && !Children.empty() && Children[0].Anim == Child)
    {
        // Uses the vertical speed of the last falling tick, since the pawn is not looked up here.
        SetJumpState(LastVelocityZ >= 0.0f ? JUMP_Rising : JUMP_Falling);
    }
}

void UUVNAnimJumpLeanOffset::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UUDKAnimNodeJumpLeanOffset::InitAnim(MeshComp, Parent);
    const UAnimTree* Tree = MeshComp ? Cast<UAnimTree>(MeshComp->Animations) : nullptr;
    if (!Tree)
    {
        return;
    }
    for (UAnimNode* Node : Tree->AllNodes)
    {
        UAnimNodeAimOffset* AimNode = Cast<UAnimNodeAimOffset>(Node);
        // The first other node with the right name wins; without a match CachedAimNode is left as
        // it is.
        if (AimNode && AimNode != this && AimNode->NodeName == AimNodeName)
        {
            CachedAimNode = AimNode;
            return;
        }
    }
}
