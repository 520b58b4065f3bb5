// UAnimNodeAimOffset bends bones of its child's pose toward an aim: X horizontal, Y vertical, each 1.0 per
// quarter turn, clamped to [-1, 1] when applied. Each aim component holds, for one bone, the local rotation
// offsets at the nine corners and edges of the aim square; the offset applied is their bilinear blend.
// Every tick the node asks GetAim for the aim and lets PostAimProcessing adjust it.
#pragma once

#include "AnimNode.h"

struct FAimComponent
{
    FName BoneName;
    // Offsets by aim: [column][row], column 0 left (X -1), 1 centre, 2 right; row 0 up (Y 1), 1 centre, 2 down.
    FQuat Offsets[3][3];
};

// A named set of aim components; a node may hold several and apply one.
struct FAimProfile
{
    FName ProfileName;
    std::vector<FAimComponent> Components;
};

class UAnimNodeAimOffset : public UAnimNodeBlendBase
{
    NATIVE_CLASS(UAnimNodeAimOffset, UAnimNodeBlendBase, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeAimOffset)

public:
    FVector2D Aim;                            // the stored aim
    FVector2D CurrentAim;                     // what the last tick applied
    std::vector<FAimComponent> AimComponents; // used while the node has no profiles
    std::vector<FAimProfile> Profiles;
    int32 CurrentProfileIndex = 0;

    // Makes the profile of that name the applied one; false (nothing changes) when there is none.
    bool SetActiveProfileByName(FName ProfileName);
    const std::vector<FAimComponent>& ActiveComponents() const;

    void TickAnim(float DeltaSeconds) override;
    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override;
    // The aim this tick; the stored one by default.
    virtual FVector2D GetAim() { return Aim; }
    virtual void PostAimProcessing(FVector2D& /*AimOffsetPct*/) {}
};

// The rotation offset of one aim component at an aim (clamped into the aim square).
FQuat AimOffsetRotation(const FAimComponent& Component, const FVector2D& Aim);
