// UAnimNodeSlot: child 0 is the normal pose; children 1 and up are sequence channels on which script plays
// custom animations over it. Playing blends the chosen channel in; its end (or a stop) blends back to child 0.
#pragma once

#include "AnimNodeBlend.h"

class UAnimNodeSequence;

class UAnimNodeSlot : public UAnimNodeBlendBase
{
    NATIVE_CLASS(UAnimNodeSlot, UAnimNodeBlendBase, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeSlot)

public:
    bool bIsPlayingCustomAnim = false;
    bool bEarlyAnimEndNotify = false;
    int32 CustomChildIndex = 0;
    float PendingBlendOutTime = -1.0f;
    float BlendTimeToGo = 0.0f;
    std::vector<float> TargetWeight;

    // Gives the slot a source child and a number of custom channels, each a new sequence node.
    void SetupChannels(UObject* NodeOuter, UAnimNode* Source, int32 NumChannels);

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds) override;
    void OnChildAnimEnd(UAnimNodeSequence* Child, float PlayedTime, float ExcessTime) override;

    // Plays a sequence on a free channel; returns its play length in seconds, 0 when it cannot play.
    float PlayCustomAnim(FName AnimName, float Rate, float BlendInTime, float BlendOutTime, bool bLooping,
                         bool bOverride, float StartTime = 0.0f, float EndTime = 0.0f);
    // Plays a sequence stretched to a duration; false when it cannot play.
    bool PlayCustomAnimByDuration(FName AnimName, float Duration, float BlendInTime, float BlendOutTime, bool bLooping,
                                  bool bOverride);
    FName GetPlayedAnimation() const;
    void StopCustomAnim(float BlendOutTime);
    // Changes the animation of the playing channel, keeping its time and rate.
    void SetCustomAnim(FName AnimName);
    void SetActorAnimEndNotification(bool bNewStatus);
    UAnimNodeSequence* GetCustomAnimNodeSeq() const;
    void SetRootBoneAxisOption(uint8 AxisX, uint8 AxisY, uint8 AxisZ);
    void SetRootBoneRotationOption(uint8 AxisX, uint8 AxisY, uint8 AxisZ);

private:
    void SetActiveChild(int32 ChildIndex, float BlendTime);
    int32 FindChannelFor(FName AnimName, bool bOverride) const;
};
