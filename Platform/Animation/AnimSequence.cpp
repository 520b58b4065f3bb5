/*
 * Samples keyframed animation: FindKeyPosition turns a time into a key index and a fraction,
 * SampleBone interpolates one bone's keys there, and SamplePose repeats that for a whole skeleton.
 * The reference pose is the starting value, so whatever a track leaves out falls back to it.
 */
#include "AnimSequence.h"

#include "Skeleton.h"

#include <algorithm>
#include <cmath>

// With 5 keys over 2 seconds, time 0.75 gives position 1.5, so key 1 and fraction 0.5. A looping
// time of exactly 2 wraps to key 0, while a clamped one ends on the last key.
void FindKeyPosition(float Time, float Length, int32 NumKeys, bool bLooping, int32& Key, float& Alpha)
{
    Key = 0;
    Alpha = 0.0f;
    if (NumKeys < 2 || !(Length > 0.0f) || !std::isfinite(Time))
    {
        return;
    }
    if (bLooping)
    {
        Time = std::fmod(Time, Length);
        if (Time < 0.0f)
        {
            Time += Length;
        }
    }
    else
    {
        Time = std::clamp(Time, 0.0f, Length);
    }
    const float Position = Time / Length * static_cast<float>(NumKeys - 1);
    // Key stops at the last but one, so that Key + 1 is a valid index; at the very end the
    // fraction becomes 1 instead.
    Key = std::clamp(static_cast<int32>(Position), 0, NumKeys - 2);
    Alpha = std::clamp(Position - static_cast<float>(Key), 0.0f, 1.0f);
}

FBoneAtom UAnimSequence::SampleBone(int32 Bone, float Time, bool bLooping, const FBoneAtom& RefPose) const
{
    if (Bone < 0 || Bone >= static_cast<int32>(Tracks.size()))
    {
        return RefPose;
    }
    const FBoneTrack& Track = Tracks[static_cast<std::size_t>(Bone)];
    FBoneAtom Result = RefPose;
    int32 Key = 0;
    float Alpha = 0.0f;
    if (!Track.RotationKeys.empty())
    {
        // Rotation and translation may have different numbers of keys, so each finds its own
        // position. A single key has no successor to blend with and is used alone.
        const int32 NumKeys = static_cast<int32>(Track.RotationKeys.size());
        FindKeyPosition(Time, SequenceLength, NumKeys, bLooping, Key, Alpha);
        const FQuat& A = Track.RotationKeys[static_cast<std::size_t>(Key)];
        Result.Rotation = NumKeys > 1 ? BlendRotations(A, Track.RotationKeys[static_cast<std::size_t>(Key) + 1], Alpha)
                                      : A.Normalized();
    }
    if (!Track.TranslationKeys.empty())
    {
        const int32 NumKeys = static_cast<int32>(Track.TranslationKeys.size());
        FindKeyPosition(Time, SequenceLength, NumKeys, bLooping, Key, Alpha);
        const FVector& A = Track.TranslationKeys[static_cast<std::size_t>(Key)];
        Result.Translation = NumKeys > 1 ? Lerp(A, Track.TranslationKeys[static_cast<std::size_t>(Key) + 1], Alpha) : A;
    }
    return Result;
}

// Out must have room for one atom per entry of Bones.
void UAnimSequence::SamplePose(float Time, bool bLooping, const std::vector<FMeshBone>& Bones, FBoneAtom* Out) const
{
    for (std::size_t Bone = 0; Bone < Bones.size(); ++Bone)
    {
        Out[Bone] = SampleBone(static_cast<int32>(Bone), Time, bLooping, Bones[Bone].RefPose);
    }
}

UAnimSequence* UAnimSet::FindSequence(FName SearchName) const
{
    if (SearchName.IsNone())
    {
        return nullptr;
    }
    for (UAnimSequence* Sequence : Sequences)
    {
        if (Sequence && Sequence->SequenceName == SearchName)
        {
            return Sequence;
        }
    }
    return nullptr;
}
