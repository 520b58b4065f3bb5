/*
 * Lays aim-driven rotations over a child's pose. The tick fetches and adjusts the aim, then stores
 * it in CurrentAim; pose evaluation reads that stored value, so it does not ask for the aim again.
 * The components come from the selected profile, or from the node's own list when the profile
 * index is out of range.
 */
#include "AnimNodeAimOffset.h"

#include "SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

FQuat AimOffsetRotation(const FAimComponent& Component, const FVector2D& Aim)
{
    // A non-finite axis is replaced before clamping, because a clamp lets NaN through and it would
    // spread into every blended rotation.
    const float X = std::isfinite(Aim.X) ? std::clamp(Aim.X, -1.0f, 1.0f) : 0.0f;
    const float Y = std::isfinite(Aim.Y) ? std::clamp(Aim.Y, -1.0f, 1.0f) : 0.0f;
    // The cell of the square the aim lies in, and the fractions across it.
    const int32 Column = X < 0.0f ? 0 : 1;
    const int32 Row = Y > 0.0f ? 0 : 1;
    // U runs left to right and V top to bottom within the cell: X -0.25 gives column 0 and U 0.75,
    // and Y 0.25 gives row 0 and V 0.75, both three quarters of the way to the centre.
    const float U = X < 0.0f ? X + 1.0f : X;
    const float V = Y > 0.0f ? 1.0f - Y : -Y;
    const FQuat Top = BlendRotations(Component.Offsets[Column][Row], Component.Offsets[Column + 1][Row], U);
    const FQuat Bottom = BlendRotations(Component.Offsets[Column][Row + 1], Component.Offsets[Column + 1][Row + 1], U);
    return BlendRotations(Top, Bottom, V);
}

bool UAnimNodeAimOffset::SetActiveProfileByName(FName ProfileName)
{
    for (std::size_t Idx = 0; Idx < Profiles.size(); ++Idx)
    {
        if (Profiles[Idx].ProfileName == ProfileName)
        {
            CurrentProfileIndex = static_cast<int32>(Idx);
            return true;
        }
    }
    return false;
}

const std::vector<FAimComponent>& UAnimNodeAimOffset::ActiveComponents() const
{
    if (CurrentProfileIndex >= 0 && CurrentProfileIndex < static_cast<int32>(Profiles.size()))
    {
        return Profiles[static_cast<std::size_t>(CurrentProfileIndex)].Components;
    }
    return AimComponents;
}

void UAnimNodeAimOffset::TickAnim(float /*DeltaSeconds*/)
{
    FVector2D Value = GetAim();
    PostAimProcessing(Value);
    CurrentAim = Value;
}

void UAnimNodeAimOffset::GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    if (!Children.empty() && Children[0].Anim)
    {
        Children[0].Anim->EvaluatePose(Atoms, RootMotion, Depth);
    }
    else
    {
        UAnimNodeBlendBase::GetBoneAtoms(Atoms, RootMotion, Depth); // the reference pose
    }
    if (!SkelComponent || !SkelComponent->SkeletalMesh)
    {
        return;
    }
    for (const FAimComponent& Component : ActiveComponents())
    {
        const int32 Bone = SkelComponent->SkeletalMesh->FindBoneIndex(Component.BoneName);
        if (Bone == INDEX_NONE)
        {
            continue;
        }
        FBoneAtom& Atom = Atoms[Bone];
        // The offset is the left factor; swapping the two would turn the bone about different
        // axes.
        Atom.Rotation = (AimOffsetRotation(Component, CurrentAim) * Atom.Rotation).Normalized();
    }
}
