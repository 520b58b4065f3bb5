/*
 * Builds and searches a bone list in which parents precede their children, an order that the
 * ancestor walk and the composing pass both rely on.
 */
#include "Skeleton.h"

int32 USkeletalMesh::AddBone(FName BoneName, int32 Parent, const FBoneAtom& RefPose)
{
    const int32 Idx = NumBones();
    // With three bones present the new index is 3, so a Parent of 3 or more is refused; this keeps
    // parent chains free of loops.
    RefSkeleton.push_back({BoneName, (Parent >= 0 && Parent < Idx) ? Parent : INDEX_NONE, RefPose});
    return Idx;
}

int32 USkeletalMesh::FindBoneIndex(FName BoneName) const
{
    // An unnamed bone can therefore not be found by name; among duplicates the lowest index wins.
    if (BoneName.IsNone())
    {
        return INDEX_NONE;
    }
    for (int32 Idx = 0; Idx < NumBones(); ++Idx)
    {
        if (RefSkeleton[Idx].Name == BoneName)
        {
            return Idx;
        }
    }
    return INDEX_NONE;
}

bool USkeletalMesh::IsAncestor(int32 Ancestor, int32 Bone) const
{
    if (Bone < 0 || Bone >= NumBones())
    {
        return false;
    }
    for (int32 Parent = RefSkeleton[Bone].ParentIndex; Parent != INDEX_NONE; Parent = RefSkeleton[Parent].ParentIndex)
    {
        if (Parent == Ancestor)
        {
            return true;
        }
    }
    return false;
}

void ComposeComponentSpace(const std::vector<FMeshBone>& Bones, const FBoneAtom* Local, FBoneAtom* Component)
{
    for (std::size_t Idx = 0; Idx < Bones.size(); ++Idx)
    {
        const int32 Parent = Bones[Idx].ParentIndex;
        // The parent's component atom is already final here.
        Component[Idx] = Parent == INDEX_NONE ? Local[Idx] : Local[Idx] * Component[Parent];
    }
}
