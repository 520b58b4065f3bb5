/*
 * Plays one-off animations over a source pose and returns to it. Child 0 is the source and the
 * other children are sequence nodes used as channels, so a new animation can fade in while the
 * last fades out. Playing picks a channel, starts it and targets its weight; the tick watches the
 * time left and starts the blend back, and the end callback catches an animation that finishes
 * first. A PendingBlendOutTime of -1 means no automatic return.
 */
#include "AnimNodeSlot.h"

#include "AnimNodeSequence.h"
#include "AnimSequence.h"
#include "SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

void UAnimNodeSlot::SetupChannels(UObject* NodeOuter, UAnimNode* Source, int32 NumChannels)
{
    Children.clear();
    // The source must be added first, since the rest of the class takes index 0 to be the source
    // and channels to start at 1.
    AddChild(FName("Source"), Source);
    for (int32 Channel = 0; Channel < std::max(NumChannels, 1); ++Channel)
    {
        AddChild(FName("Channel"), ConstructObject<UAnimNodeSequence>(NodeOuter));
    }
}

void UAnimNodeSlot::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeBlendBase::InitAnim(MeshComp, Parent);
    TargetWeight.assign(Children.size(), 0.0f);
    if (!Children.empty())
    {
        TargetWeight[static_cast<std::size_t>(bIsPlayingCustomAnim ? CustomChildIndex : 0)] = 1.0f;
    }
}

UAnimNodeSequence* UAnimNodeSlot::GetCustomAnimNodeSeq() const
{
    // Index 0 is refused along with out-of-range ones because it is the source, not a channel.
    if (CustomChildIndex <= 0 || CustomChildIndex >= static_cast<int32>(Children.size()))
    {
        return nullptr;
    }
    return Cast<UAnimNodeSequence>(Children[static_cast<std::size_t>(CustomChildIndex)].Anim);
}

int32 UAnimNodeSlot::FindChannelFor(FName AnimName, bool bOverride) const
{
    // The channel already playing the animation when overriding, else the free channel of least weight.
    if (bOverride && bIsPlayingCustomAnim)
    {
        if (const UAnimNodeSequence* Current = GetCustomAnimNodeSeq(); Current && Current->AnimSeqName == AnimName)
        {
            return CustomChildIndex;
        }
    }
    int32 Best = INDEX_NONE;
    for (int32 Idx = 1; Idx < static_cast<int32>(Children.size()); ++Idx)
    {
        if (!Cast<UAnimNodeSequence>(Children[static_cast<std::size_t>(Idx)].Anim))
        {
            continue;
        }
        // The playing channel is passed over so that it can fade out undisturbed. With a single
        // channel there is no other choice, so it is reused.
        if (Idx == CustomChildIndex && bIsPlayingCustomAnim && Children.size() > 2)
        {
            continue;
        }
        // The least visible channel is taken, so cutting off its old animation shows least; on
        // equal weights the lower index stays.
        if (Best == INDEX_NONE ||
            Children[static_cast<std::size_t>(Idx)].Weight < Children[static_cast<std::size_t>(Best)].Weight)
        {
            Best = Idx;
        }
    }
    return Best;
}

float UAnimNodeSlot::PlayCustomAnim(FName AnimName, float Rate, float BlendInTime, float BlendOutTime, bool bLooping,
                                    bool bOverride, float StartTime, float EndTime)
{
    if (AnimName.IsNone() || !SkelComponent || !std::isfinite(Rate) || !(Rate > 0.0f))
    {
        return 0.0f;
    }
    // Without the override, asking again for the animation already playing does not restart it and
    // returns 0, the same result as a failure.
    if (!bOverride && bIsPlayingCustomAnim && GetPlayedAnimation() == AnimName)
    {
        return 0.0f;
    }
    const int32 Channel = FindChannelFor(AnimName, bOverride);
    UAnimNodeSequence* Sequence =
        Channel == INDEX_NONE ? nullptr : Cast<UAnimNodeSequence>(Children[static_cast<std::size_t>(Channel)].Anim);
    if (!Sequence)
    {
        return 0.0f;
    }
    if (Sequence->AnimSeqName != AnimName || !Sequence->AnimSeq)
    {
        Sequence->SetAnim(AnimName);
    }
    if (!Sequence->AnimSeq)
    {
        return 0.0f;
    }
    // The sequence has to be resolved by now, because PlayAnim clamps StartTime to its length.
    Sequence->PlayAnim(bLooping, Rate, StartTime);
    CustomChildIndex = Channel;
    bIsPlayingCustomAnim = true;
    SetActiveChild(Channel, BlendInTime);
    // Read after PlayAnim, which sets the rate it depends on: a two-second sequence with a rate
    // scale of 1, played at rate 2, gives 1 second. StartTime does not shorten it.
    const float PlayLength = Sequence->GetAnimPlaybackLength();
    const float StopAt = EndTime > 0.0f ? std::min(EndTime, PlayLength) : PlayLength;
    // A looping animation has no end to blend out before, so it runs until StopCustomAnim or
    // another play.
    PendingBlendOutTime = bLooping ? -1.0f : std::max(BlendOutTime, 0.0f);
    (void)StopAt;
    return PlayLength;
}

bool UAnimNodeSlot::PlayCustomAnimByDuration(FName AnimName, float Duration, float BlendInTime, float BlendOutTime,
                                             bool bLooping, bool bOverride)
{
    if (!SkelComponent || !std::isfinite(Duration) || !(Duration > 0.0f))
    {
        return false;
    }
    const UAnimSequence* Sequence = SkelComponent->FindAnimSequence(AnimName);
    if (!Sequence || !(Sequence->SequenceLength > 0.0f) || !(Sequence->RateScale > 0.0f))
    {
        return false;
    }
    // RateScale is divided out because the sequence node multiplies it back in: 2 seconds of
    // animation over a Duration of 4 with a scale of 2 needs 0.25, giving a global rate of 0.5.
    const float Rate = Sequence->SequenceLength / (Duration * Sequence->RateScale);
    return PlayCustomAnim(AnimName, Rate, BlendInTime, BlendOutTime, bLooping, bOverride) > 0.0f;
}

FName UAnimNodeSlot::GetPlayedAnimation() const
{
    // The name is empty as soon as the blend-out starts, even though the channel may still be
    // visible.
    const UAnimNodeSequence* Sequence = bIsPlayingCustomAnim ? GetCustomAnimNodeSeq() : nullptr;
    return Sequence ? Sequence->AnimSeqName : FName();
}

void UAnimNodeSlot::StopCustomAnim(float BlendOutTime)
{
    if (bIsPlayingCustomAnim)
    {
        // Clearing the flag makes a second call do nothing, so a running blend-out is not
        // restarted. The channel itself is not stopped and goes on moving while it fades.
        bIsPlayingCustomAnim = false;
        PendingBlendOutTime = -1.0f;
        SetActiveChild(0, BlendOutTime);
    }
}

void UAnimNodeSlot::SetCustomAnim(FName AnimName)
{
    if (UAnimNodeSequence* Sequence = GetCustomAnimNodeSeq(); Sequence && bIsPlayingCustomAnim)
    {
        // Swaps the sequence in place: rate, weights and play state stay, and the time is clamped
        // to the new length.
        Sequence->SetAnim(AnimName);
    }
}

void UAnimNodeSlot::SetActorAnimEndNotification(bool bNewStatus)
{
    for (std::size_t Idx = 1; Idx < Children.size(); ++Idx)
    {
        if (UAnimNodeSequence* Sequence = Cast<UAnimNodeSequence>(Children[Idx].Anim))
        {
            // Switching on the current channel also switches off the others, so a fading animation
            // does not report its end. Call it after PlayCustomAnim, which may change the channel.
            Sequence->bCauseActorAnimEnd = static_cast<int32>(Idx) == CustomChildIndex && bNewStatus;
        }
    }
}

void UAnimNodeSlot::SetRootBoneAxisOption(uint8 AxisX, uint8 AxisY, uint8 AxisZ)
{
    // The options are stored on the current channel's node, so they are not carried to another
    // channel that a later play picks.
    if (UAnimNodeSequence* Sequence = GetCustomAnimNodeSeq())
    {
        Sequence->RootBoneOption[0] = AxisX;
        Sequence->RootBoneOption[1] = AxisY;
        Sequence->RootBoneOption[2] = AxisZ;
    }
}

void UAnimNodeSlot::SetRootBoneRotationOption(uint8 AxisX, uint8 AxisY, uint8 AxisZ)
{
    if (UAnimNodeSequence* Sequence = GetCustomAnimNodeSeq())
    {
        Sequence->RootRotationOption[0] = AxisX;
        Sequence->RootRotationOption[1] = AxisY;
        Sequence->RootRotationOption[2] = AxisZ;
    }
}

void UAnimNodeSlot::SetActiveChild(int32 ChildIndex, float BlendTime)
{
    TargetWeight.assign(Children.size(), 0.0f);
    if (ChildIndex < 0 || ChildIndex >= static_cast<int32>(Children.size()))
    {
        return;
    }
    TargetWeight[static_cast<std::size_t>(ChildIndex)] = 1.0f;
    BlendTime = std::isfinite(BlendTime) ? std::max(BlendTime, 0.0f) : 0.0f;
    // Interrupted blends are shortened: 0.3 seconds toward a child at weight 0.5 takes 0.15.
    BlendTimeToGo = BlendTime * (1.0f - Children[static_cast<std::size_t>(ChildIndex)].Weight);
    if (BlendTimeToGo <= 0.0f)
    {
        for (std::size_t Idx = 0; Idx < Children.size(); ++Idx)
        {
            Children[Idx].Weight = TargetWeight[Idx];
        }
    }
}

void UAnimNodeSlot::TickAnim(float DeltaSeconds)
{
    // A non-looping custom animation starts blending out so that it reaches the source as it ends.
    if (bIsPlayingCustomAnim && PendingBlendOutTime >= 0.0f)
    {
        const UAnimNodeSequence* Sequence = GetCustomAnimNodeSeq();
        if (!Sequence || !Sequence->bPlaying || Sequence->GetTimeLeft() <= PendingBlendOutTime)
        {
            // The blend is limited to what is left to play: with a blend-out of 0.2 and 0.15
            // seconds remaining, it takes 0.15. A missing or finished channel gives 0, which snaps
            // to the source.
            StopCustomAnim(Sequence ? std::min(PendingBlendOutTime, Sequence->GetTimeLeft()) : 0.0f);
        }
    }
    // Comes after the check above, so a blend-out started in this tick already moves the weights.
    BlendChildWeights(TargetWeight, BlendTimeToGo, DeltaSeconds);
}

void UAnimNodeSlot::OnChildAnimEnd(UAnimNodeSequence* Child, float PlayedTime, float ExcessTime)
{
    UAnimNodeBlendBase::OnChildAnimEnd(Child, PlayedTime, ExcessTime);
    // Only the current channel counts; an older one ending while it fades must not stop its
    // successor. Looping plays are excluded by their negative pending time.
    if (Child == GetCustomAnimNodeSeq() && bIsPlayingCustomAnim && PendingBlendOutTime >= 0.0f)
    {
        StopCustomAnim(0.0f);
    }
}
