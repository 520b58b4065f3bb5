// USkeletalMesh: a skeleton (bones with parents and a reference pose) that meshes, sequences and controls
// index by bone. Bone atoms are local: relative to the parent bone, or to the mesh for the root.
#pragma once

#include "Platform/Core/Math/BoneAtom.h"
#include "Platform/Core/Name.h"
#include "Platform/Core/Object/Object.h"

#include <vector>

struct FMeshBone
{
    FName Name;
    int32 ParentIndex = INDEX_NONE; // always lower than the bone's own index; INDEX_NONE for the root
    FBoneAtom RefPose;
};

class USkeletalMesh : public UObject
{
    NATIVE_CLASS(USkeletalMesh, UObject, Engine, 0x0, Engine)

public:
    std::vector<FMeshBone> RefSkeleton;

    // Adds a bone below Parent (INDEX_NONE for the root) and returns its index; a parent index that does not
    // name an earlier bone makes the bone a root.
    int32 AddBone(FName BoneName, int32 Parent, const FBoneAtom& RefPose);
    int32 FindBoneIndex(FName BoneName) const;
    int32 NumBones() const { return static_cast<int32>(RefSkeleton.size()); }
    // True when Ancestor lies on the parent chain of Bone (a bone is not its own ancestor).
    bool IsAncestor(int32 Ancestor, int32 Bone) const;
};

// Component-space atoms from local atoms: each bone's local atom composed with its parent's component atom.
void ComposeComponentSpace(const std::vector<FMeshBone>& Bones, const FBoneAtom* Local, FBoneAtom* Component);
