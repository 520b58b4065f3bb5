// Poses: arrays of local bone atoms, one per bone of the skeleton, and the plain functions that blend them.
// A blend is a weighted sum: rotations summed with the sign that keeps them on the first one's hemisphere and
// renormalised, translations and scales summed. Root motion is the root bone's movement over one tick,
// in the mesh component's space.
#pragma once

#include "Platform/Core/Math/BoneAtom.h"

#include <deque>
#include <vector>

// Weights at or below this count as none (the engine's zero-weight threshold).
inline constexpr float ZeroAnimWeight = 0.00001f;

struct FRootMotion
{
    FBoneAtom Delta;
    bool bHasRootMotion = false;
};

using FPose = std::vector<FBoneAtom>;

// Out := A x (1 - Alpha) + B x Alpha, bone by bone; Out may be A or B.
void BlendPoses(const FBoneAtom* A, const FBoneAtom* B, float Alpha, FBoneAtom* Out, int32 NumBones);
// Accumulator := Accumulator + Pose x Weight (the first call with bFirst set overwrites it).
void AccumulatePose(const FBoneAtom* Pose, float Weight, bool bFirst, FBoneAtom* Accumulator, int32 NumBones);
// Renormalises the rotations of an accumulated pose.
void NormalizePose(FBoneAtom* Pose, int32 NumBones);
// Root motion blended the same way; a side without root motion counts as none.
void AccumulateRootMotion(const FRootMotion& Motion, float Weight, FRootMotion& Accumulator);

// One tick of a timed blend: the share of the remaining way that DeltaSeconds covers, with BlendTimeToGo
// counted down; 1 (and BlendTimeToGo 0) when the blend ends on this tick. A tick of no time moves a blend that
// still has time left by nothing (0).
float AdvanceBlend(float& BlendTimeToGo, float DeltaSeconds);
// Value moved by a share of the way toward Target; exactly Target at a share of 1.
inline float BlendToward(float Value, float Target, float Share)
{
    return Share >= 1.0f ? Target : Value + (Target - Value) * Share;
}

// Scratch poses for the evaluation of one tree: one per depth, sized once, reused every frame. A node holds
// the pose of its depth while its children evaluate, which may make deeper poses: a reference from At stays
// valid while the stack grows (it is reset only between evaluations).
class FPoseStack
{
public:
    void Reset(int32 InNumBones);
    // The pose of a depth, made on first use and kept.
    FPose& At(int32 Depth);
    int32 NumBones() const { return Bones; }

private:
    std::deque<FPose> Poses; // a deque: growing at the end moves no pose
    int32 Bones = 0;
};
