/*
 * Drives an animation tree instance and keeps the pose that bone queries answer from. The tree
 * writes LocalAtoms, composing them gives SpaceBases, and the controls then change SpaceBases
 * alone, in place. Queries combine SpaceBases with LocalToWorld, so they reflect the last composed
 * pose and the last refreshed transform. SetSkeletalMesh has to come before posing, since it sizes
 * the buffers that the later steps index by bone. The space conversions at the end read SpaceBases
 * as it stands at that moment, so a control that uses them sees what earlier controls did.
 */
#include "SkeletalMeshComponent.h"

#include "AnimSequence.h"
#include "SkelControl.h"

#include "Platform/World/World.h"

#include <algorithm>

namespace
{
constexpr int32 PreparedPoseDepths = 8;
} // namespace

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* Mesh)
{
    SkeletalMesh = Mesh;
    const int32 NumBones = Mesh ? Mesh->NumBones() : 0;
    // The pose update indexes these arrays by bone without a range check, so their sizes must
    // follow the mesh's bone count.
    LocalAtoms.assign(static_cast<std::size_t>(NumBones), FBoneAtom::Identity());
    SpaceBases.assign(static_cast<std::size_t>(NumBones), FBoneAtom::Identity());
    ScratchChanged.assign(static_cast<std::size_t>(NumBones), 0);
    ScratchTransforms.reserve(8);
    ScratchBones.reserve(8);
    ScratchAffected.reserve(8);
    PoseStack.Reset(NumBones);
    // Poses for the depths of usual trees, made now so that play does not allocate; deeper trees add more.
    for (int32 Depth = 0; Depth < PreparedPoseDepths; ++Depth)
    {
        PoseStack.At(Depth);
    }
    if (Mesh)
    {
        // Without a tree the pose update does not rewrite LocalAtoms, so such a component keeps
        // composing this reference pose.
        for (int32 Bone = 0; Bone < NumBones; ++Bone)
        {
            LocalAtoms[static_cast<std::size_t>(Bone)] = Mesh->RefSkeleton[static_cast<std::size_t>(Bone)].RefPose;
        }
        ComposeComponentSpace(Mesh->RefSkeleton, LocalAtoms.data(), SpaceBases.data());
    }
    if (AnimTreeTemplate)
    {
        // A tree that is already set is instanced anew, once the buffers have the new mesh's size.
        SetAnimTreeTemplate(AnimTreeTemplate);
    }
}

void USkeletalMeshComponent::SetAnimTreeTemplate(UAnimTree* Template)
{
    AnimTreeTemplate = Template;
    Animations = Template ? Template->Instance(this) : nullptr;
    AnimTickArray.clear();
    if (UAnimTree* Tree = Cast<UAnimTree>(Animations))
    {
        // This is a copy of the list as it stands now; nodes added to the tree later do not appear
        // in it.
        AnimTickArray = Tree->AllNodes;
    }
}

FMatrix USkeletalMeshComponent::ComponentToActor() const
{
    FMatrix Matrix = FMatrix::FromRotationTranslation(Rotation.Quaternion(), Translation);
    // Only the three axis rows are scaled. With Scale 2 the axis (1, 0, 0) becomes (2, 0, 0),
    // while the component's offset from the actor stays as it was.
    for (int32 Row = 0; Row < 3; ++Row)
    {
        for (int32 Column = 0; Column < 3; ++Column)
        {
            Matrix.M[Row][Column] *= Scale;
        }
    }
    return Matrix;
}

void USkeletalMeshComponent::UpdateTransform()
{
    // Matrices compose left to right: component to actor first, then actor to world. Without an
    // owner, actor space counts as world space.
    LocalToWorld = Owner ? ComponentToActor() * Owner->LocalToWorld() : ComponentToActor();
}

void USkeletalMeshComponent::Tick(float DeltaSeconds)
{
    // The transform comes first because root motion and controls given in world or actor space use
    // LocalToWorld during the pose update.
    UpdateTransform();
    TickAnimNodes(DeltaSeconds);
    UpdateSkelPose();
}

void USkeletalMeshComponent::TickAnimNodes(float DeltaSeconds)
{
    if (UAnimTree* Tree = Cast<UAnimTree>(Animations))
    {
        Tree->TickTree(DeltaSeconds);
        for (const FSkelControlListHead& List : Tree->SkelControlLists)
        {
            for (USkelControlBase* Control : List.Controls)
            {
                if (Control)
                {
                    // Strengths move before the pose is built, so ApplyControls already blends
                    // with this frame's value.
                    Control->TickSkelControl(DeltaSeconds, this);
                }
            }
        }
    }
}

void USkeletalMeshComponent::UpdateSkelPose()
{
    // Cleared before the early return below, so a component without a mesh reports no root motion
    // instead of an old one.
    RootMotionDelta = {};
    RootMotionVelocity = {};
    // Advanced before the tree is evaluated, so that a node comparing its kept pose with this
    // count sees a new update.
    ++PoseUpdateCount;
    if (!SkeletalMesh || SkeletalMesh->NumBones() == 0)
    {
        return;
    }
    if (Animations)
    {
        Animations->GetBoneAtoms(LocalAtoms.data(), RootMotionDelta, 0);
    }
    ComposeComponentSpace(SkeletalMesh->RefSkeleton, LocalAtoms.data(), SpaceBases.data());
    ApplyControls();
    if (RootMotionDelta.bHasRootMotion)
    {
        // Transformed as a vector: the component's rotation and scale apply, its position does
        // not.
        const FVector WorldMove = LocalToWorld.TransformVector(RootMotionDelta.Delta.Translation);
        const float DeltaSeconds = Owner && Owner->World ? Owner->World->DeltaSeconds : 0.0f;
        // A move of 5 units in 0.05 seconds gives 100 units per second; a zero time step gives
        // zero velocity instead of a division by zero. The velocity is set in both root motion
        // modes.
        RootMotionVelocity = DeltaSeconds > 0.0f ? WorldMove * (1.0f / DeltaSeconds) : FVector();
        if (RootMotionMode == RMM_Translate && Owner)
        {
            // LocalToWorld was computed before this move and shows it only after the next
            // UpdateTransform.
            Owner->Location += WorldMove;
        }
    }
}

void USkeletalMeshComponent::ApplyControls()
{
    UAnimTree* Tree = Cast<UAnimTree>(Animations);
    if (!Tree)
    {
        return;
    }
    const std::vector<FMeshBone>& Bones = SkeletalMesh->RefSkeleton;
    // Controls run in list order, and each one starts from the pose that the previous ones left in
    // SpaceBases.
    for (const FSkelControlListHead& List : Tree->SkelControlLists)
    {
        const int32 BoneIndex = SkeletalMesh->FindBoneIndex(List.BoneName);
        if (BoneIndex == INDEX_NONE)
        {
            continue;
        }
        for (USkelControlBase* Control : List.Controls)
        {
            if (!Control || Control->ControlStrength <= ZeroAnimWeight ||
                (Control->bIgnoreWhenNotRendered && !bRecentlyRendered))
            {
                continue;
            }
            ScratchBones.clear();
            Control->GetAffectedBones(BoneIndex, ScratchBones);
            // ScratchBones is public and the control receives this component, so it may reuse that
            // buffer while it calculates; the private copy keeps the bone list intact.
            ScratchAffected.assign(ScratchBones.begin(), ScratchBones.end());
            const std::vector<int32>& Affected = ScratchAffected;
            ScratchTransforms.clear();
            Control->CalculateNewBoneTransforms(BoneIndex, this, ScratchTransforms);
            // Bones and transforms are paired by index. A control whose counts differ is skipped
            // whole, before it has changed the pose.
            if (ScratchTransforms.size() != Affected.size())
            {
                continue;
            }
            std::fill(ScratchChanged.begin(), ScratchChanged.end(), 0);
            const float Strength = std::min(Control->ControlStrength, 1.0f);
            for (std::size_t Idx = 0; Idx < Affected.size(); ++Idx)
            {
                FBoneAtom& Target = SpaceBases[static_cast<std::size_t>(Affected[Idx])];
                // The target is both the blend's base and its output, so the bone is adjusted in
                // place.
                BlendPoses(&Target, &ScratchTransforms[Idx], Strength, &Target, 1);
                // 2 marks a bone written by the control, 1 a bone that merely follows, 0 an
                // untouched one. The pass below recomposes only bones marked 0, so the control's
                // own results survive it.
                ScratchChanged[static_cast<std::size_t>(Affected[Idx])] = 2;
            }
            // Bones below a changed bone follow it.
            for (std::size_t Bone = 0; Bone < Bones.size(); ++Bone)
            {
                // One forward pass is enough because parents have lower indices. In a chain
                // 0-1-2-3 where the control wrote bone 1, bone 2 is recomposed and marked, and
                // bone 3 then finds its parent marked.
                const int32 Parent = Bones[Bone].ParentIndex;
                if (ScratchChanged[Bone] == 0 && Parent != INDEX_NONE &&
                    ScratchChanged[static_cast<std::size_t>(Parent)])
                {
                    SpaceBases[Bone] = LocalAtoms[Bone] * SpaceBases[static_cast<std::size_t>(Parent)];
                    ScratchChanged[Bone] = 1;
                }
            }
        }
    }
}

UAnimSequence* USkeletalMeshComponent::FindAnimSequence(FName SearchName) const
{
    // Sets are searched in order and the first match wins, so an earlier set overrides a later one
    // with the same sequence name.
    for (const UAnimSet* Set : AnimSets)
    {
        if (UAnimSequence* Sequence = Set ? Set->FindSequence(SearchName) : nullptr)
        {
            return Sequence;
        }
    }
    return nullptr;
}

USkelControlBase* USkeletalMeshComponent::FindSkelControl(FName SearchName) const
{
    const UAnimTree* Tree = Cast<UAnimTree>(Animations);
    return Tree ? Tree->FindSkelControl(SearchName) : nullptr;
}

UAnimNode* USkeletalMeshComponent::FindAnimNode(FName SearchName) const
{
    const UAnimTree* Tree = Cast<UAnimTree>(Animations);
    return Tree ? Tree->FindAnimNode(SearchName) : nullptr;
}

int32 USkeletalMeshComponent::MatchRefBone(FName BoneName) const
{
    return SkeletalMesh ? SkeletalMesh->FindBoneIndex(BoneName) : INDEX_NONE;
}

FVector USkeletalMeshComponent::GetBoneLocation(int32 BoneIndex) const
{
    if (BoneIndex < 0 || BoneIndex >= static_cast<int32>(SpaceBases.size()))
    {
        return LocalToWorld.GetOrigin();
    }
    return LocalToWorld.TransformPosition(SpaceBases[static_cast<std::size_t>(BoneIndex)].Translation);
}

FVector USkeletalMeshComponent::GetBoneLocation(FName BoneName) const
{
    return GetBoneLocation(MatchRefBone(BoneName));
}

FQuat USkeletalMeshComponent::GetBoneWorldRotation(int32 BoneIndex) const
{
    if (BoneIndex < 0 || BoneIndex >= static_cast<int32>(SpaceBases.size()))
    {
        return LocalToWorld.ToQuat();
    }
    // Quaternions compose right to left, unlike the matrices and atoms here: the bone's rotation
    // applies first, then the component's.
    return (LocalToWorld.ToQuat() * SpaceBases[static_cast<std::size_t>(BoneIndex)].Rotation).Normalized();
}

FVector USkeletalMeshComponent::GetBoneAxis(FName BoneName, int32 Axis) const
{
    const int32 BoneIndex = MatchRefBone(BoneName);
    // The axis check guards the array index below. Without the bone check an unknown bone would
    // yield the component's own axis.
    if (BoneIndex == INDEX_NONE || Axis < 0 || Axis > 2)
    {
        return {};
    }
    const FVector Local[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    return GetBoneWorldRotation(BoneIndex).RotateVector(Local[Axis]).SafeNormal();
}

void USkeletalMeshComponent::NotifyAnimEnd(UAnimNodeSequence* /*Sequence*/)
{
    ++AnimEndNotifyCount;
}

// Returns the atom that takes coordinates in the given space to component space. Component space
// itself, an unknown space value and a missing bone all give identity, which leaves the input
// unchanged.
FBoneAtom USkeletalMeshComponent::SpaceAtom(uint8 Space, int32 BoneIndex, FName SpaceBoneName) const
{
    auto Bone = [this](int32 Idx)
    {
        return Idx >= 0 && Idx < static_cast<int32>(SpaceBases.size()) ? SpaceBases[static_cast<std::size_t>(Idx)]
                                                                       : FBoneAtom::Identity();
    };
    // The space as an atom in component space.
    switch (Space)
    {
    case BCS_WorldSpace:
    case BCS_ActorSpace:
    {
        const FMatrix SpaceToWorld = Space == BCS_WorldSpace || !Owner ? FMatrix() : Owner->LocalToWorld();
        // For a component at (100, 0, 0) with scale 2 and no rotation, the world point (130, 0, 0)
        // becomes (15, 0, 0).
        const FMatrix ToComponent = SpaceToWorld * LocalToWorld.Inverse();
        FBoneAtom Atom;
        Atom.Rotation = ToComponent.ToQuat();
        Atom.Translation = ToComponent.GetOrigin();
        // An atom holds a single scale, so the length of the X axis stands for all three.
        Atom.Scale = ToComponent.GetAxis(0).Size();
        return Atom;
    }
    case BCS_ParentBoneSpace:
    {
        const int32 Parent = SkeletalMesh && BoneIndex >= 0 && BoneIndex < SkeletalMesh->NumBones()
                                 ? SkeletalMesh->RefSkeleton[static_cast<std::size_t>(BoneIndex)].ParentIndex
                                 : INDEX_NONE;
        // A root bone has no parent, so its parent space is component space.
        return Bone(Parent);
    }
    case BCS_BoneSpace:
        return Bone(BoneIndex);
    case BCS_OtherBoneSpace:
        return Bone(MatchRefBone(SpaceBoneName));
    default:
        return FBoneAtom::Identity();
    }
}

FVector USkeletalMeshComponent::PointToComponent(const FVector& Point, uint8 Space, int32 BoneIndex,
                                                 FName SpaceBoneName) const
{
    return SpaceAtom(Space, BoneIndex, SpaceBoneName).TransformPosition(Point);
}

FVector USkeletalMeshComponent::VectorToComponent(const FVector& Vector, uint8 Space, int32 BoneIndex,
                                                  FName SpaceBoneName) const
{
    // Unlike a point, an offset or direction must not pick up the origin of its space.
    return SpaceAtom(Space, BoneIndex, SpaceBoneName).TransformVector(Vector);
}

FQuat USkeletalMeshComponent::SpaceRotationInComponent(uint8 Space, int32 BoneIndex, FName SpaceBoneName) const
{
    return SpaceAtom(Space, BoneIndex, SpaceBoneName).Rotation;
}
