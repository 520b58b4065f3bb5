#include "AnimNodeAimOffset.h"

#include "SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

FQuat AimOffsetRotation(const FAimComponent& Component, const FVector2D& Aim)
{
    const float X = std::isfinite(Aim.X) ? std::clamp(Aim.X, -1.0f, 1.0f) : 0.0f;
    const float Y = std::isfinite(Aim.Y) ? std::clamp(Aim.Y, -1.0f, 1.0f) : 0.0f;
    // The cell of the square the aim lies in, and the fractions across it.
    const int32 Column = X < 0.0f ? 0 : 1;
    const int32 Row = Y > 0.0f ? 0 : 1;
    const float U = X < 0.0f ? X + 1.0f : X;
    const float V = Y > 0.0f ? 1.0f - Y : -Y;
    const FQuat Top = BlendRotations(Component.Offsets[Column][Row], Component.Offsets[Column + 1][Row], U);
    const FQuat Bottom = BlendRotations(Component.Offsets[Column][Row + 1], Component.Offsets[Column + 1][Row + 1], U);
    return BlendRotations(Top, Bottom, V);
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
        Children[0].Anim->GetBoneAtoms(Atoms, RootMotion, Depth);
    }
    else
    {
        UAnimNodeBlendBase::GetBoneAtoms(Atoms, RootMotion, Depth); // the reference pose
    }
    if (!SkelComponent || !SkelComponent->SkeletalMesh)
    {
        return;
    }
    for (const FAimComponent& Component : AimComponents)
    {
        const int32 Bone = SkelComponent->SkeletalMesh->FindBoneIndex(Component.BoneName);
        if (Bone == INDEX_NONE)
        {
            continue;
        }
        FBoneAtom& Atom = Atoms[Bone];
        Atom.Rotation = (AimOffsetRotation(Component, CurrentAim) * Atom.Rotation).Normalized();
    }
}
