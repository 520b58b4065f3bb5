/*
 * Blends poses bone by bone and keeps the scratch buffers for it. A weighted sum goes through
 * AccumulatePose once per input, the first with bFirst set, and ends in NormalizePose; BlendPoses
 * does the whole job at once for two inputs.
 */
#include "Pose.h"

void BlendPoses(const FBoneAtom* A, const FBoneAtom* B, float Alpha, FBoneAtom* Out, int32 NumBones)
{
    const float Keep = 1.0f - Alpha;
    for (int32 Bone = 0; Bone < NumBones; ++Bone)
    {
        const FBoneAtom& First = A[Bone];
        const FBoneAtom& Second = B[Bone];
        // A quaternion and its negative are the same rotation, so the second is flipped where
        // needed to blend the short way round.
        const FQuat Target = (First.Rotation | Second.Rotation) < 0.0f ? -Second.Rotation : Second.Rotation;
        Out[Bone].Rotation = (First.Rotation * Keep + Target * Alpha).Normalized();
        Out[Bone].Translation = First.Translation * Keep + Second.Translation * Alpha;
        Out[Bone].Scale = First.Scale * Keep + Second.Scale * Alpha;
    }
}

void AccumulatePose(const FBoneAtom* Pose, float Weight, bool bFirst, FBoneAtom* Accumulator, int32 NumBones)
{
    for (int32 Bone = 0; Bone < NumBones; ++Bone)
    {
        FBoneAtom& Sum = Accumulator[Bone];
        const FBoneAtom& Atom = Pose[Bone];
        if (bFirst)
        {
            Sum.Rotation = Atom.Rotation * Weight;
            Sum.Translation = Atom.Translation * Weight;
            Sum.Scale = Atom.Scale * Weight;
            continue;
        }
        const float Signed = (Sum.Rotation | Atom.Rotation) < 0.0f ? -Weight : Weight;
        Sum.Rotation = Sum.Rotation + Atom.Rotation * Signed;
        Sum.Translation += Atom.Translation * Weight;
        Sum.Scale += Atom.Scale * Weight;
    }
}

void NormalizePose(FBoneAtom* Pose, int32 NumBones)
{
    for (int32 Bone = 0; Bone < NumBones; ++Bone)
    {
        Pose[Bone].Rotation = Pose[Bone].Rotation.Normalized();
    }
}

void AccumulateRootMotion(const FRootMotion& Motion, float Weight, FRootMotion& Accumulator)
{
    if (!Motion.bHasRootMotion)
    {
        return;
    }
    if (!Accumulator.bHasRootMotion)
    {
        Accumulator.Delta.Rotation = BlendRotations(FQuat::Identity(), Motion.Delta.Rotation, Weight);
        Accumulator.Delta.Translation = Motion.Delta.Translation * Weight;
        Accumulator.bHasRootMotion = true;
        return;
    }
    // Turns are scaled from identity and multiplied together, not summed like the rotations of a
    // pose.
    const FQuat Part = BlendRotations(FQuat::Identity(), Motion.Delta.Rotation, Weight);
    Accumulator.Delta.Rotation = (Part * Accumulator.Delta.Rotation).Normalized();
    Accumulator.Delta.Translation += Motion.Delta.Translation * Weight;
}

// Gives a linear blend: from 0 toward 1 with 0.4 seconds left, a tick of 0.1 returns 0.25 and
// leaves 0.3; the next returns a third of the remaining 0.75, which brings the value to 0.5.
float AdvanceBlend(float& BlendTimeToGo, float DeltaSeconds)
{
    if (BlendTimeToGo > DeltaSeconds && DeltaSeconds > 0.0f)
    {
        const float Share = DeltaSeconds / BlendTimeToGo;
        BlendTimeToGo -= DeltaSeconds;
        return Share;
    }
    if (DeltaSeconds > 0.0f || BlendTimeToGo <= 0.0f)
    {
        BlendTimeToGo = 0.0f;
        return 1.0f;
    }
    return 0.0f;
}

// Run this before At, as it sets the bone count that new poses are made with.
void FPoseStack::Reset(int32 InNumBones)
{
    Bones = InNumBones;
    for (FPose& Pose : Poses)
    {
        Pose.assign(static_cast<std::size_t>(Bones), FBoneAtom::Identity());
    }
}

// Missing shallower depths are made too. Depth must not be negative, since it is cast to an
// unsigned index.
FPose& FPoseStack::At(int32 Depth)
{
    while (static_cast<int32>(Poses.size()) <= Depth)
    {
        Poses.emplace_back(static_cast<std::size_t>(Bones), FBoneAtom::Identity());
    }
    return Poses[static_cast<std::size_t>(Depth)];
}
