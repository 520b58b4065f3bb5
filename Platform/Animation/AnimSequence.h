// UAnimSequence: keyframed bone tracks sampled at a fixed rate over SequenceLength seconds, one track per
// bone of the skeleton it was made for. Keys are local atoms; a track of one key holds still. UAnimSet holds
// the sequences a mesh can play, found by name.
#pragma once

#include "Pose.h"

#include "Platform/Core/Name.h"
#include "Platform/Core/Object/Object.h"

struct FBoneTrack
{
    std::vector<FQuat> RotationKeys;
    std::vector<FVector> TranslationKeys;
};

class UAnimSequence : public UObject
{
    NATIVE_CLASS(UAnimSequence, UObject, Engine, 0x0, Engine)

public:
    FName SequenceName;
    float SequenceLength = 0.0f; // seconds at rate 1
    float RateScale = 1.0f;
    std::vector<FBoneTrack> Tracks; // by bone index; bones past the end keep their reference pose

    // The local atom of a bone at a time; the time is wrapped into the sequence when looping, else clamped.
    // Keys are spaced evenly over the length (the last key at the end).
    FBoneAtom SampleBone(int32 Bone, float Time, bool bLooping, const FBoneAtom& RefPose) const;
    // Fills a whole pose; bones without a track take the reference pose.
    void SamplePose(float Time, bool bLooping, const std::vector<struct FMeshBone>& Bones, FBoneAtom* Out) const;
};

class UAnimSet : public UObject
{
    NATIVE_CLASS(UAnimSet, UObject, Engine, 0x0, Engine)

public:
    std::vector<UAnimSequence*> Sequences;
    UAnimSequence* FindSequence(FName SearchName) const;
};

// The key position of a time: the index of the key at or before it and the fraction toward the next one.
// A zero or negative length, or fewer than two keys, gives key 0 and fraction 0.
void FindKeyPosition(float Time, float Length, int32 NumKeys, bool bLooping, int32& Key, float& Alpha);
