// FBoneAtom: a bone's transform relative to its parent (or, for a component-space pose, to the mesh):
// rotation, then uniform scale, then translation, applied to row vectors. A * B applies A first, then B, as
// with FMatrix, so a child's component-space atom is Local * ParentComponent.
#pragma once

#include "Matrix.h"

struct FBoneAtom
{
    FQuat Rotation;
    FVector Translation;
    float Scale = 1.0f;

    static constexpr FBoneAtom Identity() { return {}; }

    FVector TransformPosition(const FVector& P) const { return Rotation.RotateVector(P * Scale) + Translation; }
    FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(V * Scale); }
    FBoneAtom operator*(const FBoneAtom& Parent) const
    {
        return {(Parent.Rotation * Rotation).Normalized(), Parent.TransformPosition(Translation), Scale * Parent.Scale};
    }
    // The atom that undoes this one; a zero scale inverts as scale 1 so that no infinity appears.
    FBoneAtom Inverse() const
    {
        const float InverseScale = Scale != 0.0f ? 1.0f / Scale : 1.0f;
        const FQuat InverseRotation = Rotation.Inverse();
        return {InverseRotation, InverseRotation.RotateVector(-Translation) * InverseScale, InverseScale};
    }
};
