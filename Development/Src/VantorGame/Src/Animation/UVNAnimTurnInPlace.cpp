/*
 * Lets an actor turn while its body stays put, then plays a turn animation that brings the body
 * round. TickAnim adds the yaw change since the last tick to YawOffset, and ChooseTransition
 * starts a transition once the offset comes near an authored angle. GetBoneAtoms takes the yaw the
 * animation makes off the same offset, and the rotator node above turns the root bone back by what
 * remains. The player node keeps the transition animations on weighted channels and cross-fades
 * them. Yaw is in integer units, 65536 to a full turn, and a change is counted only once
 * bHasLastYaw is set.
 */
#include "UVNAnimTurnInPlace.h"

#include "UVNAnimOwners.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Platform/Animation/AnimSequence.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

#include <algorithm>
#include <cmath>

NATIVES(UUVNAnimTurnInPlace, NATIVE(ResetRotation))

namespace
{
// The slider maps YawOffset over two full turns (-65536..65536) onto 0..1.
constexpr float SliderYawRange = 131072.0f;
// A product of quaternions shorter than this counts as none.
constexpr float MinQuatSizeSquared = 1.e-8f;
// Below half of its animation a transition may still be replaced.
constexpr float EarlyTransitionFraction = 0.5f;

int32 YawOfActor(const AActor* Actor)
{
    return Actor ? Actor->Rotation.Yaw : 0;
}
} // namespace

// With YawSource 1 this is the pawn the owner stands on, or null when there is none; TickAnim then
// falls back to the owner actor.
AUVNPawn* UUVNAnimTurnInPlace::GetYawPawn()
{
    AUVNPawn* P = PawnOwner;
    if (YawSource == 1 && P)
    {
        P = StoodOnPawn(*P, BasePawn);
    }
    return P;
}

void UUVNAnimTurnInPlace::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeBlend::InitAnim(MeshComp, Parent);
    PawnOwner = Cast<AUVNPawn>(GetOwner());
    if (IsEditorPreview())
    {
        CollectTree();
    }
}

// Searches only below child 1, the side that SetBlendTarget fades in for a turn. It runs in an
// editor preview; otherwise the lists come from OnInstance.
void UUVNAnimTurnInPlace::CollectTree()
{
    TransitionPlayers.clear();
    BlendLists.clear();
    if (Children.size() < 2 || !Children[1].Anim)
    {
        return;
    }
    std::vector<UAnimNode*> Nodes;
    Children[1].Anim->GetNodes(Nodes);
    for (UAnimNode* Node : Nodes)
    {
        // The test is for the exact class, so a subclass of the player is not collected.
        if (Node->GetClass() == UUVNAnimTurnInPlace_Player::StaticClass())
        {
            TransitionPlayers.push_back(static_cast<UUVNAnimTurnInPlace_Player*>(Node));
        }
        UAnimNodeBlendList* List = Cast<UAnimNodeBlendList>(Node);
        if (List && std::find(BlendListNames.begin(), BlendListNames.end(), List->NodeName) != BlendListNames.end())
        {
            BlendLists.push_back(List);
        }
    }
}

// Points both lists at this instance's copies, keeping the template's length and order. The loops
// over them check each entry for null.
void UUVNAnimTurnInPlace::OnInstance(const UAnimNode& Template, const FAnimNodeMap& Map)
{
    const UUVNAnimTurnInPlace* Source = CastChecked<UUVNAnimTurnInPlace>(const_cast<UAnimNode*>(&Template));
    TransitionPlayers.assign(Source->TransitionPlayers.size(), nullptr);
    for (std::size_t Idx = 0; Idx < Source->TransitionPlayers.size(); ++Idx)
    {
        UUVNAnimTurnInPlace_Player* Copy = MapTemplate(Map, Source->TransitionPlayers[Idx]);
        TransitionPlayers[Idx] = CastChecked<UUVNAnimTurnInPlace_Player>(Copy);
    }
    BlendLists.assign(Source->BlendLists.size(), nullptr);
    for (std::size_t Idx = 0; Idx < Source->BlendLists.size(); ++Idx)
    {
        BlendLists[Idx] = MapTemplate(Map, Source->BlendLists[Idx]);
    }
}

// Returns the first player that has a sequence and is relevant. All players are started together,
// but the timing of a transition is read from this one.
UUVNAnimTurnInPlace_Player* UUVNAnimTurnInPlace::GetActivePlayer() const
{
    for (UUVNAnimTurnInPlace_Player* Player : TransitionPlayers)
    {
        if (Player && Player->AnimSeq && Player->bRelevant)
        {
            return Player;
        }
    }
    return nullptr;
}

void UUVNAnimTurnInPlace::SwitchBlendLists(int32 ChildIndex, float BlendTime)
{
    for (UAnimNodeBlendList* List : BlendLists)
    {
        // TickAnim calls this on every tick near the end of a turn, so lists already set to the
        // child are skipped and their blend is not restarted.
        if (List && List->ActiveChildIndex != ChildIndex)
        {
            List->SetActiveChild(ChildIndex, BlendTime);
        }
    }
}

void UUVNAnimTurnInPlace::TickAnim(float DeltaSeconds)
{
    AUVNPawn* P = GetYawPawn();
    AActor* O = GetOwner();
    // The yaw pawn's base (none when it stands on nothing), else the owner's. Falling back to the owner's
    // base for a yaw pawn on nothing would, with YawSource 1, measure the ridden pawn against itself, and
    // ResetRotation measures against the yaw pawn's own base too.
    AActor* B = P ? P->Base : (O ? O->Base : nullptr);
    // Yaw is measured relative to the base, so the old value means nothing on a new one. Without
    // the reset, stepping onto a rotated platform would count as a turn.
    if (B != LastBase)
    {
        bHasLastYaw = false;
        LastBase = B;
        YawOffset = 0;
    }
    // With neither pawn nor owner the last yaw is reused, so a preview sees no turn and YawOffset
    // stays where the slider put it.
    const int32 ActorYaw = P ? P->Rotation.Yaw : (O ? O->Rotation.Yaw : LastYaw);
    const int32 Current = WrapRotation(ActorYaw - YawOfActor(B));
    const bool bTurning = (P && P->bEnableTurnInPlace) || (!P && O) || (!P && !O && IsEditorPreview());
    if (bTurning && DeltaSeconds > 0.0f)
    {
        if (bHasLastYaw)
        {
            // Wrapping keeps a step across the half-turn seam small: from 32700 to -32700 is 136
            // units, not -65400.
            const int32 Delta = WrapRotation(Current - LastYaw);
            YawOffset += Delta;
            YawRate = static_cast<float>(Delta) / DeltaSeconds;
        }
        bool bEarly = false;
        if (bPlayingTransition)
        {
            if (UUVNAnimTurnInPlace_Player* Active = GetActivePlayer())
            {
                const float TimeLeft = Active->GetTimeLeft();
                if (!BlendLists.empty() && TimeLeft <= BlendListBlendTime)
                {
                    SwitchBlendLists(0, TimeLeft);
                }
                // The fade-out lasts as long as the animation has left, so both end together. The
                // transition counts as playing until child 1 has lost its weight, which keeps a
                // fresh one from starting over a visible fade.
                if (!Active->bPlaying || TimeLeft <= TransitionBlendTime)
                {
                    if (Child2WeightTarget != 0.0f)
                    {
                        SetBlendTarget(0.0f, TimeLeft);
                    }
                    if (Children.size() > 1 && Children[1].Weight <= ZeroAnimWeight)
                    {
                        bPlayingTransition = false;
                        YawOffset = WrapRotation(YawOffset);
                    }
                }
                const float Length = Active->GetAnimLength();
                bEarly = Length > 0.0f && Active->CurrentTime / Length < EarlyTransitionFraction;
            }
            else
            {
                // With no relevant player there is no time left to follow, so the transition ends
                // here and the lists cut back.
                SetBlendTarget(0.0f, TransitionBlendTime);
                SwitchBlendLists(0, 0.0f);
                bPlayingTransition = false;
                YawOffset = WrapRotation(YawOffset);
            }
        }
        if (!bPlayingTransition || bEarly)
        {
            ChooseTransition(bEarly && bPlayingTransition);
        }
    }
    // Recorded even while turning in place is off, so yaw gained meanwhile is not counted when it
    // comes back on.
    if (P || O)
    {
        bHasLastYaw = true;
        LastYaw = Current;
    }
    UAnimNodeBlend::TickAnim(DeltaSeconds);
}

// Picks the largest authored angle on the offset's side that is reached to within AngleTolerance,
// then starts it or, early in a running transition, swaps to it. With nothing playing, an offset
// of 15000, a tolerance of 2000 and angles 16384 and 32768, 15000 exceeds 14384 but not 30768, so
// the first is chosen.
void UUVNAnimTurnInPlace::ChooseTransition(bool bEarly)
{
    const float Offset = static_cast<float>(WrapRotation(YawOffset));
    float Remaining = 0.0f;
    UUVNAnimTurnInPlace_Player* Active = bPlayingTransition ? GetActivePlayer() : nullptr;
    if (Active)
    {
        Remaining = Active->GetAnimPlaybackLength() * (1.0f - Active->GetNormalizedPosition());
    }
    // Estimates the offset at the end of the running animation if the turn goes on at YawRate: 0.5
    // seconds left at 10000 units per second add 5000. With nothing playing it is just the size of
    // the offset.
    const float Predicted = std::fabs(Remaining * YawRate + Offset);
    int32 Chosen = INDEX_NONE;
    for (int32 Idx = 0; Idx < static_cast<int32>(Transitions.size()); ++Idx)
    {
        const float Angle = Transitions[static_cast<std::size_t>(Idx)].Angle;
        // An offset of 0 passes the sign test for both directions, so only the tolerance test
        // holds a transition back, and it does so for angles no smaller than AngleTolerance.
        if (Offset * Angle >= 0.0f && Predicted > std::fabs(Angle) - AngleTolerance &&
            (Chosen == INDEX_NONE || std::fabs(Angle) > std::fabs(Transitions[static_cast<std::size_t>(Chosen)].Angle)))
        {
            Chosen = Idx;
        }
    }
    if (Chosen == INDEX_NONE)
    {
        return;
    }
    const FTurnTransition& Entry = Transitions[static_cast<std::size_t>(Chosen)];
    if (!bPlayingTransition)
    {
        bPlayingTransition = true;
        CurrentTransition = Chosen;
        SetBlendTarget(1.0f, TransitionBlendTime);
        for (UUVNAnimTurnInPlace_Player* Player : TransitionPlayers)
        {
            if (Player)
            {
                Player->PlayTransition(Entry.TransitionName, 0.0f);
                // Extraction delivers the root's rotation in RootMotion, where GetBoneAtoms needs
                // it to reduce YawOffset.
                Player->RootRotationOption[0] = Player->RootRotationOption[1] = Player->RootRotationOption[2] =
                    RRO_Extract;
            }
        }
        SwitchBlendLists(1, BlendListBlendTime);
        return;
    }
    if (!bEarly || CurrentTransition < 0 || CurrentTransition >= static_cast<int32>(Transitions.size()))
    {
        return;
    }
    const float CurrentAngle = Transitions[static_cast<std::size_t>(CurrentTransition)].Angle;
    // A swap must keep the direction. A larger angle is taken at once, a smaller one only when the
    // prediction is under that angle plus the tolerance: from 32768 down to 16384 with tolerance
    // 2000 it must be below 18384.
    const bool bReplace =
        Entry.Angle * CurrentAngle > 0.0f && Chosen != CurrentTransition &&
        (std::fabs(Entry.Angle) >= std::fabs(CurrentAngle) || Predicted < std::fabs(Entry.Angle) + AngleTolerance);
    if (!bReplace)
    {
        return;
    }
    const float Position = Active ? Active->CurrentTime : 0.0f;
    CurrentTransition = Chosen;
    for (UUVNAnimTurnInPlace_Player* Player : TransitionPlayers)
    {
        if (Player)
        {
            Player->PlayTransition(Entry.TransitionName, Player->RetargetBlendTime);
            // PlayTransition starts the animation at 0, so the old time is put back to go on from
            // the same point of the turn.
            Player->SetPosition(Position, false);
        }
    }
}

// UUVNAnimMovementNode::TickAnim asks this of its active child before switching away.
bool UUVNAnimTurnInPlace::CanBlendOutFrom() const
{
    return !(bRelevant && bNoBlendOutWhileTurning && bPlayingTransition);
}

void UUVNAnimTurnInPlace::GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    BlendChildren(Atoms, RootMotion, Depth);
    if (Children.size() < 2 || Children[1].Weight <= ZeroAnimWeight || !RootMotion.bHasRootMotion || !SkelComponent)
    {
        return;
    }
    // The turn the animation makes, in world space, is taken off the offset instead of turning the actor.
    const FQuat C = SkelComponent->LocalToWorld.WithoutScale().ToQuat();
    const FQuat D = RootMotion.Delta.Rotation;
    // Carries the rotation from component space into world space, so that its yaw can be compared
    // with the actor's.
    FQuat W = C * D * C.Inverse();
    W = W.SizeSquared() <= MinQuatSizeSquared ? FQuat::Identity() : W.Normalized();
    YawOffset -= FMatrix::FromQuat(W).Rotator().Yaw;
    RootMotion.Delta.Rotation = FQuat::Identity();
    RootMotion.bHasRootMotion = false;
}

void UUVNAnimTurnInPlace::OnBecomeRelevant()
{
    UAnimNodeBlend::OnBecomeRelevant();
    // The next tick then only records the yaw, so turning done while the node was not relevant is
    // not counted.
    bHasLastYaw = false;
}

void UUVNAnimTurnInPlace::OnCeaseRelevant()
{
    UAnimNodeBlend::OnCeaseRelevant();
    LastBase = nullptr;
    YawOffset = 0;
    if (bPlayingTransition)
    {
        bPlayingTransition = false;
        SetBlendTarget(0.0f, 0.0f);
        // The lists are set directly because SwitchBlendLists would skip one whose active child is
        // already 0, even if it is still blending toward it.
        for (UAnimNodeBlendList* List : BlendLists)
        {
            if (List)
            {
                List->SetActiveChild(0, 0.0f);
            }
        }
    }
}

float UUVNAnimTurnInPlace::GetSliderPosition(int32 /*SliderIndex*/, int32 /*ValueIndex*/)
{
    return static_cast<float>(YawOffset) / SliderYawRange + 0.5f;
}

void UUVNAnimTurnInPlace::HandleSliderMove(int32 /*SliderIndex*/, int32 /*ValueIndex*/, float NewSliderValue)
{
    // A slider at 0.5 means no offset, and 0.75 gives 32768, half a turn.
    YawOffset = static_cast<int32>(std::lround((NewSliderValue - 0.5f) * SliderYawRange));
}

FString UUVNAnimTurnInPlace::GetSliderDrawValue(int32 /*SliderIndex*/)
{
    return FormatText("Yaw Offset: %d", YawOffset);
}

// Makes the pawn's present yaw the reference, so a jump in rotation made just before is not read
// as a turn on the next tick. The yaw is relative to the pawn's base, as in TickAnim, and
// YawOffset is left as it is.
void UUVNAnimTurnInPlace::ResetRotation()
{
    AUVNPawn* P = PawnOwner;
    if (YawSource == 1)
    {
        if (!P)
        {
            YawRate = 0.0f;
            return;
        }
        P = GetYawPawn();
    }
    if (P)
    {
        LastYaw = WrapRotation(P->Rotation.Yaw - YawOfActor(P->Base));
    }
    YawRate = 0.0f;
}

// Puts the named transition on a channel and plays it once from its start. An unknown name, or a
// node without channels, leaves the current animation running.
void UUVNAnimTurnInPlace_Player::PlayTransition(FName TransitionName, float BlendTime)
{
    const FTurnTransitionAnim* Entry = nullptr;
    for (const FTurnTransitionAnim& Candidate : TransitionAnims)
    {
        if (Candidate.TransitionName == TransitionName)
        {
            Entry = &Candidate;
            break;
        }
    }
    if (!Entry)
    {
        VLog(NAME_Log, "UUVNAnimTurnInPlace_Player: Transition not found for %s", TransitionName);
        return;
    }
    if (Anims.empty())
    {
        return;
    }
    int32 Channel = INDEX_NONE;
    for (int32 Idx = 0; Idx < static_cast<int32>(Anims.size()); ++Idx)
    {
        if (Anims[static_cast<std::size_t>(Idx)].AnimName == Entry->AnimName)
        {
            Channel = Idx;
            break;
        }
    }
    // A channel that already holds the animation is reused. Otherwise a cut can overwrite channel
    // 0, which takes all the weight anyway, while a blend looks for the channel with the least
    // weight, because replacing a visible one changes the pose abruptly.
    if (Channel == INDEX_NONE)
    {
        if (BlendTime <= 0.0f)
        {
            Channel = 0;
        }
        else
        {
            Channel = 0;
            for (int32 Idx = 0; Idx < static_cast<int32>(Anims.size()); ++Idx)
            {
                if (Anims[static_cast<std::size_t>(Idx)].Weight < Anims[static_cast<std::size_t>(Channel)].Weight)
                {
                    Channel = Idx;
                }
                if (Anims[static_cast<std::size_t>(Idx)].Weight == 0.0f)
                {
                    Channel = Idx;
                    break;
                }
            }
            const float Weight = Anims[static_cast<std::size_t>(Channel)].Weight;
            if (Weight > ZeroAnimWeight)
            {
                VLog(NAME_Warning,
                     "UUVNAnimTurnInPlace_Player::PlayTransition, playing %s on channel %i that has a weight of: %f. "
                     "Will cause a pop!",
                     Entry->AnimName, Channel, Weight);
            }
        }
    }
    Anims[static_cast<std::size_t>(Channel)].AnimName = Entry->AnimName;
    // Has to come between the name change above and the read of AnimInfo below.
    CheckAnimsUpToDate();
    // The node's own sequence is the channel's, so its length and time left follow the transition.
    AnimSeqName = Entry->AnimName;
    AnimSeq = Anims[static_cast<std::size_t>(Channel)].AnimInfo;
    SetActiveChild(Channel, BlendTime);
    PlayAnim(false, Rate, 0.0f);
}

void UUVNAnimTurnInPlace_Player::SetActiveChild(int32 ChildIndex, float BlendTime)
{
    const int32 NumChannels = static_cast<int32>(Anims.size());
    if (ChildIndex < 0 || ChildIndex >= NumChannels)
    {
        VLog(NAME_Log,
             "UUVNAnimTurnInPlace_Player::SetActiveChild : %s ChildIndex (%d) outside number of Children (%d).",
             NodeName, ChildIndex, NumChannels);
        ChildIndex = 0;
    }
    if (NumChannels == 0)
    {
        return;
    }
    // Only the missing weight has to be blended: a channel at 0.75 asked for 0.2 seconds gets
    // 0.05. A channel at full weight gets 0, and the weights are then set at once.
    if (BlendTime > 0.0f)
    {
        BlendTime *= 1.0f - Anims[static_cast<std::size_t>(ChildIndex)].Weight;
    }
    BlendTimeToGo = std::isfinite(BlendTime) ? BlendTime : 0.0f;
    ActiveChannel = ChildIndex;
    if (BlendTime == 0.0f)
    {
        for (int32 Idx = 0; Idx < NumChannels; ++Idx)
        {
            Anims[static_cast<std::size_t>(Idx)].Weight = Idx == ActiveChannel ? 1.0f : 0.0f;
        }
    }
}

void UUVNAnimTurnInPlace_Player::TickAnim(float DeltaSeconds)
{
    if (BlendTimeToGo > 0.0f)
    {
        // The share is taken once for the tick, so every channel moves toward its target by the
        // same fraction.
        const float Share = AdvanceBlend(BlendTimeToGo, DeltaSeconds);
        for (int32 Idx = 0; Idx < static_cast<int32>(Anims.size()); ++Idx)
        {
            FAnimChannel& Channel = Anims[static_cast<std::size_t>(Idx)];
            Channel.Weight = BlendToward(Channel.Weight, Idx == ActiveChannel ? 1.0f : 0.0f, Share);
        }
    }
    UAnimNodeSequenceBlendBase::TickAnim(DeltaSeconds);
}

void UUVNAnimTurnInPlace_Rotator::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeBlendBase::InitAnim(MeshComp, Parent);
    // Outside a preview, a TurnNode mapped by OnInstance is kept. The search accepts only a direct
    // child and stops at the first.
    if (IsEditorPreview() || !TurnNode)
    {
        TurnNode = nullptr;
        std::vector<UUVNAnimTurnInPlace*> Found;
        GetNodesByClass(Found);
        for (UUVNAnimTurnInPlace* Candidate : Found)
        {
            const bool bChild =
                std::any_of(Children.begin(), Children.end(),
                            [Candidate](const FAnimBlendChild& Child) { return Child.Anim == Candidate; });
            if (bChild)
            {
                TurnNode = Candidate;
                break;
            }
        }
    }
    AUVNPawn* Owner = Cast<AUVNPawn>(GetOwner());
    if (Owner != PawnOwner)
    {
        PawnOwner = Owner;
    }
}

void UUVNAnimTurnInPlace_Rotator::OnInstance(const UAnimNode& Template, const FAnimNodeMap& Map)
{
    const UUVNAnimTurnInPlace_Rotator* Source =
        CastChecked<UUVNAnimTurnInPlace_Rotator>(const_cast<UAnimNode*>(&Template));
    TurnNode = MapTemplate(Map, Source->TurnNode);
}

// Turns the root bone back by the remaining offset. The children are blended first because
// TurnNode's own GetBoneAtoms lowers YawOffset by this frame's turn; the old offset would turn the
// body back too far.
void UUVNAnimTurnInPlace_Rotator::GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    BlendChildren(Atoms, RootMotion, Depth);
    if (!TurnNode || TurnNode->YawOffset == 0 || !SkelComponent || !SkelComponent->SkeletalMesh ||
        SkelComponent->SkeletalMesh->NumBones() == 0 || NodeTotalWeight <= ZeroAnimWeight)
    {
        return;
    }
    // Round half up.
    const int32 Yaw = static_cast<int32>(
        std::floor(static_cast<float>(TurnNode->YawOffset) * TurnNode->NodeTotalWeight / NodeTotalWeight + 0.5f));
    // The offset has been scaled by the turn node's share of this node's weight, so the correction
    // fades with it: 8192 at weights 0.5 and 1 gives 4096.
    if (Yaw == 0)
    {
        return;
    }
    FMatrix ComponentMatrix = SkelComponent->LocalToWorld;
    if (PawnOwner)
    {
        // Taken relative to the pawn, the yaw turns about the pawn's own vertical axis, also when
        // the pawn is tilted.
        ComponentMatrix = ComponentMatrix * PawnOwner->LocalToWorld().Inverse();
    }
    const FQuat C = ComponentMatrix.WithoutScale().ToQuat();
    // The offset is yaw the actor turned that the body has not followed, so the body turns back by it. (Bone
    // rotations here are not stored conjugated, hence the sign.)
    const FQuat Y = FRotator(0, -Yaw, 0).Quaternion();
    FBoneAtom& Root = Atoms[0];
    // Applies the yaw in the space C leads to and returns the result to component space, where the
    // root's rotation is kept.
    const FQuat Turned = C.Inverse() * Y * C * Root.Rotation;
    // A product of almost no length cannot be normalized, so the root then keeps its blended
    // rotation.
    if (Turned.SizeSquared() > MinQuatSizeSquared)
    {
        Root.Rotation = Turned.Normalized();
    }
}
