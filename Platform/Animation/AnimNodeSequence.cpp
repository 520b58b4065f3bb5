/*
 * Moves a playback time through a sequence and samples a pose from it, separating the root bone's
 * movement when asked. The tick saves the old time and then advances; pose evaluation samples at
 * the new time and takes root motion from the span between the two. Jumps through SetPosition or
 * SetAnim set both times alike, so they yield no root motion. The multi-channel node shares this
 * clock and samples each channel through the same root handling.
 */
#include "AnimNodeSequence.h"

#include "AnimSequence.h"
#include "AnimTree.h"
#include "SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

void UAnimNodeSequence::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNode::InitAnim(MeshComp, Parent);
    // An already matching sequence is kept, which also avoids SetAnim's change to the times.
    if (!AnimSeq || AnimSeq->SequenceName != AnimSeqName)
    {
        SetAnim(AnimSeqName);
    }
}

void UAnimNodeSequence::SetAnim(FName Sequence)
{
    AnimSeqName = Sequence;
    AnimSeq = SkelComponent ? SkelComponent->FindAnimSequence(Sequence) : nullptr;
    // The time carries over to the new sequence as far as it fits: 1.5 seconds becomes 1.0 in a
    // one-second sequence, and 0 when none was found.
    CurrentTime = std::clamp(CurrentTime, 0.0f, GetAnimLength());
    PreviousTime = CurrentTime;
}

void UAnimNodeSequence::PlayAnim(bool bInLooping, float InRate, float StartTime)
{
    bLooping = bInLooping;
    Rate = InRate;
    // The start time is clamped to the present sequence's length, so SetAnim has to come before
    // PlayAnim.
    SetPosition(StartTime, false);
    bPlaying = true;
}

void UAnimNodeSequence::SetPosition(float NewTime, bool /*bFireNotifies*/)
{
    const float Length = GetAnimLength();
    CurrentTime = std::isfinite(NewTime) ? std::clamp(NewTime, 0.0f, Length) : 0.0f;
    PreviousTime = CurrentTime;
}

float UAnimNodeSequence::GetAnimLength() const
{
    // Having no sequence and having a non-positive length both read as 0, so callers need just one
    // test before dividing.
    return AnimSeq && AnimSeq->SequenceLength > 0.0f ? AnimSeq->SequenceLength : 0.0f;
}

float UAnimNodeSequence::GetGlobalPlayRate() const
{
    const float SequenceRate = AnimSeq ? AnimSeq->RateScale : 1.0f;
    return Rate * SequenceRate;
}

float UAnimNodeSequence::GetTimeLeft() const
{
    const float PlayRate = GetGlobalPlayRate();
    // Written as a negated comparison so that a NaN rate is rejected along with zero and reverse
    // rates.
    if (!AnimSeq || !(PlayRate > 0.0f))
    {
        return 0.0f;
    }
    // Sequence time is turned into seconds of play: 1.5 left at a global rate of 1.5 is 1 second.
    return std::max(GetAnimLength() - CurrentTime, 0.0f) / PlayRate;
}

float UAnimNodeSequence::GetAnimPlaybackLength() const
{
    const float PlayRate = GetGlobalPlayRate();
    if (!AnimSeq || !(PlayRate > 0.0f))
    {
        return 0.0f;
    }
    return GetAnimLength() / PlayRate;
}

float UAnimNodeSequence::GetNormalizedPosition() const
{
    const float Length = GetAnimLength();
    return Length > 0.0f ? std::clamp(CurrentTime / Length, 0.0f, 1.0f) : 0.0f;
}

void UAnimNodeSequence::SetNormalizedPosition(float Fraction)
{
    const float Length = GetAnimLength();
    if (!(Length > 0.0f) || !std::isfinite(Fraction))
    {
        return;
    }
    // Keeps the fraction within one cycle: 1.25 becomes 0.25 and -0.25 becomes 0.75. PreviousTime
    // is left alone, so root motion still covers the move.
    Fraction = Fraction - std::floor(Fraction);
    CurrentTime = Fraction * Length;
}

void UAnimNodeSequence::TickAnim(float DeltaSeconds)
{
    // Saved even while paused, so that the two times become equal and a stopped node stops
    // yielding root motion.
    PreviousTime = CurrentTime;
    const UAnimTree* Tree = GetTree();
    // All four conditions must hold; a node that names a group but is not registered in it with
    // the tree still advances itself.
    const bool bDrivenByGroup = bSynchronize && !SynchGroupName.IsNone() && Tree && Tree->IsNodeInGroup(this);
    if (bPlaying && !bDrivenByGroup)
    {
        AdvanceBy(DeltaSeconds * GetGlobalPlayRate(), true);
    }
}

void UAnimNodeSequence::AdvanceBy(float MoveDelta, bool /*bFireNotifies*/)
{
    const float Length = GetAnimLength();
    // The zero-move test matters at time 0, where a non-looping node would otherwise meet the end
    // condition below and stop before it had moved.
    if (!AnimSeq || !(Length > 0.0f) || !std::isfinite(MoveDelta) || MoveDelta == 0.0f)
    {
        return;
    }
    const float NewTime = CurrentTime + MoveDelta;
    if (bLooping)
    {
        CurrentTime = std::fmod(NewTime, Length);
        // fmod keeps the sign of its input: going back 0.5 from 0.25 in a two-second sequence
        // gives -0.25, which becomes 1.75.
        if (CurrentTime < 0.0f)
        {
            CurrentTime += Length;
        }
        return;
    }
    // Reverse play ends at 0 just as forward play ends at the length. Moving 0.3 from 1.9 in a
    // two-second sequence stops at 2 with an excess of 0.2.
    if (NewTime >= Length || NewTime <= 0.0f)
    {
        const float Excess = NewTime >= Length ? NewTime - Length : -NewTime;
        CurrentTime = NewTime >= Length ? Length : 0.0f;
        // The final time and the stopped flag are set before the callbacks, and nothing is written
        // after them, so a new play started by a handler is not overwritten.
        bPlaying = false;
        OnChildAnimEnd(this, GetAnimPlaybackLength(), Excess);
        if (bCauseActorAnimEnd && SkelComponent)
        {
            SkelComponent->NotifyAnimEnd(this);
        }
        return;
    }
    CurrentTime = NewTime;
}

bool UAnimNodeSequence::IsRootMotionExtracted() const
{
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        if (RootBoneOption[Axis] == RBA_Translate || RootRotationOption[Axis] == RRO_Extract)
        {
            return true;
        }
    }
    return false;
}

void UAnimNodeSequence::GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    if (!AnimSeq || !SkelComponent || !SkelComponent->SkeletalMesh)
    {
        UAnimNode::GetBoneAtoms(Atoms, RootMotion, Depth);
        return;
    }
    SampleWithRootOptions(AnimSeq, Atoms, RootMotion);
}

void UAnimNodeSequence::SampleWithRootOptions(const UAnimSequence* Sequence, FBoneAtom* Atoms,
                                              FRootMotion& RootMotion) const
{
    RootMotion = {};
    const std::vector<FMeshBone>& Bones = SkelComponent->SkeletalMesh->RefSkeleton;
    Sequence->SamplePose(CurrentTime, bLooping, Bones, Atoms);
    if (Bones.empty())
    {
        return;
    }
    const FBoneAtom& RefRoot = Bones[0].RefPose;
    // The first frame's root is where extracted axes are held, and the point from which movement
    // after a loop is measured.
    const FBoneAtom Start = Sequence->SampleBone(0, 0.0f, false, RefRoot);
    FBoneAtom& Root = Atoms[0];
    if (IsRootMotionExtracted())
    {
        // The root's movement since the previous tick, across the loop point when the time wrapped.
        const FBoneAtom Now = Root;
        const FBoneAtom Before = Sequence->SampleBone(0, PreviousTime, bLooping, RefRoot);
        FVector Move = Now.Translation - Before.Translation;
        FQuat Turn = (Now.Rotation * Before.Rotation.Inverse()).Normalized();
        // In forward play a smaller time means the loop point was passed. From 1.9 to 0.1 in a
        // two-second sequence, the movement is 1.9 to the end plus the start to 0.1; a plain
        // difference would throw the owner back by almost a whole cycle.
        if (bLooping && CurrentTime < PreviousTime)
        {
            const FBoneAtom End = Sequence->SampleBone(0, Sequence->SequenceLength, false, RefRoot);
            Move = (End.Translation - Before.Translation) + (Now.Translation - Start.Translation);
            Turn =
                ((Now.Rotation * Start.Rotation.Inverse()) * (End.Rotation * Before.Rotation.Inverse())).Normalized();
        }
        float* MoveAxes[3] = {&Move.X, &Move.Y, &Move.Z};
        for (int32 Axis = 0; Axis < 3; ++Axis)
        {
            if (RootBoneOption[Axis] != RBA_Translate)
            {
                *MoveAxes[Axis] = 0.0f;
            }
        }
        // Rotation is not split by axis: one axis set to extract moves the whole turn into root
        // motion.
        const bool bExtractRotation = RootRotationOption[0] == RRO_Extract || RootRotationOption[1] == RRO_Extract ||
                                      RootRotationOption[2] == RRO_Extract;
        RootMotion.Delta.Translation = Move;
        RootMotion.Delta.Rotation = bExtractRotation ? Turn : FQuat::Identity();
        RootMotion.bHasRootMotion = true;
        if (bExtractRotation)
        {
            // The pose gives up the turn just extracted; otherwise it would show once in the pose
            // and again on the owner.
            Root.Rotation = Start.Rotation;
        }
    }
    float* RootAxes[3] = {&Root.Translation.X, &Root.Translation.Y, &Root.Translation.Z};
    const float StartAxes[3] = {Start.Translation.X, Start.Translation.Y, Start.Translation.Z};
    const float RefAxes[3] = {RefRoot.Translation.X, RefRoot.Translation.Y, RefRoot.Translation.Z};
    // Extraction is tested first, so an extracted axis is held at the first frame even when
    // bZeroRootTranslation is set. The flag acts on the remaining axes, which then take the
    // reference pose's value.
    for (int32 Axis = 0; Axis < 3; ++Axis)
    {
        if (RootBoneOption[Axis] == RBA_Translate)
        {
            *RootAxes[Axis] = StartAxes[Axis];
        }
        else if (RootBoneOption[Axis] == RBA_Discard || bZeroRootTranslation)
        {
            *RootAxes[Axis] = RefAxes[Axis];
        }
    }
    // Runs last, so a discard on one axis replaces the whole root rotation, including the one set
    // by extraction.
    if (RootRotationOption[0] == RRO_Discard || RootRotationOption[1] == RRO_Discard ||
        RootRotationOption[2] == RRO_Discard)
    {
        Root.Rotation = RefRoot.Rotation;
    }
}

void UAnimNodeSequenceBlendBase::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeSequence::InitAnim(MeshComp, Parent);
    // The lookup goes through SkelComponent, so it follows the base initialisation.
    CheckAnimsUpToDate();
}

void UAnimNodeSequenceBlendBase::CheckAnimsUpToDate()
{
    for (FAnimChannel& Channel : Anims)
    {
        if (!Channel.AnimInfo || Channel.AnimInfo->SequenceName != Channel.AnimName)
        {
            Channel.AnimInfo = SkelComponent ? SkelComponent->FindAnimSequence(Channel.AnimName) : nullptr;
        }
    }
}

void UAnimNodeSequenceBlendBase::GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    RootMotion = {};
    if (!SkelComponent || !SkelComponent->SkeletalMesh)
    {
        return;
    }
    const int32 NumBones = SkelComponent->SkeletalMesh->NumBones();
    // Each channel is sampled into the next depth's buffer, because Atoms holds the running sum.
    FPose& Scratch = SkelComponent->PoseStack.At(Depth + 1);
    bool bFirst = true;
    float TotalWeight = 0.0f;
    for (const FAnimChannel& Channel : Anims)
    {
        if (!Channel.AnimInfo || Channel.Weight <= ZeroAnimWeight)
        {
            continue;
        }
        FRootMotion ChannelMotion;
        SampleWithRootOptions(Channel.AnimInfo, Scratch.data(), ChannelMotion);
        AccumulatePose(Scratch.data(), Channel.Weight, bFirst, Atoms, NumBones);
        AccumulateRootMotion(ChannelMotion, Channel.Weight, RootMotion);
        TotalWeight += Channel.Weight;
        bFirst = false;
    }
    // With no usable channel the node acts as a plain player of its own AnimSeq.
    if (bFirst)
    {
        UAnimNodeSequence::GetBoneAtoms(Atoms, RootMotion, Depth);
        return;
    }
    if (std::fabs(TotalWeight - 1.0f) > 1.e-4f)
    {
        // Weights of 0.5 and 0.3 sum to 0.8, so translation and scale are multiplied by 1.25.
        // Rotations need no such factor, since normalizing removes their length.
        const float Scale = 1.0f / TotalWeight;
        for (int32 Bone = 0; Bone < NumBones; ++Bone)
        {
            Atoms[Bone].Translation *= Scale;
            Atoms[Bone].Scale *= Scale;
        }
    }
    NormalizePose(Atoms, NumBones);
}
