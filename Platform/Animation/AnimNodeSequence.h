// UAnimNodeSequence plays one sequence: time advances by DeltaSeconds x Rate x the sequence's rate scale
// (unless a sync group drives it), a non-looping play stops at the end and reports the end to its parents.
// UAnimNodeSequenceBlendBase plays several sequences (channels) at one shared time, blended by weight.
// Root bone options, per axis X, Y, Z: 0 keeps the root's movement in the pose, 1 discards it, 2 extracts it
// as root motion (mesh-component space) for the owner to apply.
#pragma once

#include "AnimNode.h"

class UAnimSequence;

enum ERootBoneAxis : uint8
{
    RBA_Default = 0,
    RBA_Discard = 1,
    RBA_Translate = 2,
};

enum ERootRotationOption : uint8
{
    RRO_Default = 0,
    RRO_Discard = 1,
    RRO_Extract = 2,
};

class UAnimNodeSequence : public UAnimNode
{
    NATIVE_CLASS(UAnimNodeSequence, UAnimNode, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeSequence)

public:
    FName AnimSeqName;
    UAnimSequence* AnimSeq = nullptr;
    float Rate = 1.0f;
    float CurrentTime = 0.0f;
    float PreviousTime = 0.0f;
    bool bPlaying = false;
    bool bLooping = false;
    bool bCauseActorAnimEnd = false;
    bool bZeroRootTranslation = false;
    bool bForceAlwaysSlave = false;
    bool bSynchronize = true; // a member of a sync group lets the group advance it
    FName SynchGroupName;
    uint8 RootBoneOption[3] = {RBA_Default, RBA_Default, RBA_Default};
    uint8 RootRotationOption[3] = {RRO_Default, RRO_Default, RRO_Default};

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds) override;
    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override;

    // Finds the sequence by name in the mesh's animation sets; a missing one leaves the node without a
    // sequence (it then shows the reference pose).
    virtual void SetAnim(FName Sequence);
    void PlayAnim(bool bInLooping = false, float InRate = 1.0f, float StartTime = 0.0f);
    // Jumps to a time; the notifies between the old and new time fire only when asked.
    void SetPosition(float NewTime, bool bFireNotifies);
    // Advances by a time, handling the end of the sequence.
    void AdvanceBy(float MoveDelta, bool bFireNotifies);
    float GetAnimLength() const;
    // Seconds of play left at the current rate; 0 when not moving forward.
    float GetTimeLeft() const;
    // Length in seconds at the current global play rate; 0 without a sequence or rate.
    float GetAnimPlaybackLength() const;
    // Current time as a fraction of the length, in [0, 1].
    float GetNormalizedPosition() const;
    float GetGlobalPlayRate() const;
    // Sets the time from a fraction of the length (used by sync groups).
    void SetNormalizedPosition(float Fraction);
    bool IsRootMotionExtracted() const;

protected:
    // Samples AnimSeq at CurrentTime and applies the root options; shared with the blend base.
    void SampleWithRootOptions(const UAnimSequence* Sequence, FBoneAtom* Atoms, FRootMotion& RootMotion) const;
};

struct FAnimChannel
{
    FName AnimName;
    float Weight = 0.0f;
    UAnimSequence* AnimInfo = nullptr;
};

class UAnimNodeSequenceBlendBase : public UAnimNodeSequence
{
    NATIVE_CLASS(UAnimNodeSequenceBlendBase, UAnimNodeSequence, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeSequenceBlendBase)

public:
    std::vector<FAnimChannel> Anims;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override;
    // Resolves every channel's sequence from its name.
    void CheckAnimsUpToDate();
};
