// UAnimTree: the root of an animation tree (one child), its sync groups and its skeletal-control lists.
// A sync group keeps its sequences at one relative position: each tick its master (the relevant member of
// highest weight that is not forced to be a slave) advances, and every other member takes the master's
// relative position. Instance() copies a template tree for one mesh component.
#pragma once

#include "AnimNode.h"

class UAnimNodeSequence;
class USkelControlBase;

struct FAnimGroup
{
    FName GroupName;
    float RateScale = 1.0f;
    UAnimNodeSequence* SynchMaster = nullptr;
    std::vector<UAnimNodeSequence*> SeqNodes;
};

struct FSkelControlListHead
{
    FName BoneName;
    std::vector<USkelControlBase*> Controls; // applied in order after the pose is built
};

class UAnimTree : public UAnimNodeBlendBase
{
    NATIVE_CLASS(UAnimTree, UAnimNodeBlendBase, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimTree)

public:
    std::vector<FAnimGroup> AnimGroups;
    std::vector<FSkelControlListHead> SkelControlLists;
    std::vector<UAnimNode*> AllNodes;  // search order, filled at initialisation
    std::vector<UAnimNode*> TickOrder; // search order, but a node shared by several parents after all of them

    // A copy of this template, every node and control made in Outer, initialised for the mesh component.
    UAnimTree* Instance(USkeletalMeshComponent* MeshComp) const;
    void InitTree(USkeletalMeshComponent* MeshComp);
    // Ticks every node parents first, with weights propagated from the root, then the sync groups.
    void TickTree(float DeltaSeconds);

    // Puts a sequence node into a group (an empty name only removes it); false when the group does not exist
    // and may not be made.
    bool SetAnimGroupForNode(UAnimNodeSequence* SeqNode, FName GroupName, bool bCreateIfNotFound);
    FAnimGroup* FindGroup(FName GroupName);
    bool IsNodeInGroup(const UAnimNodeSequence* SeqNode) const;
    float GetGroupRelativePosition(FName GroupName);
    void ForceGroupRelativePosition(FName GroupName, float RelativePosition);
    UAnimNodeSequence* GetGroupSynchMaster(FName GroupName);
    USkelControlBase* FindSkelControl(FName ControlName) const;
    UAnimNode* FindAnimNode(FName SearchName) const;
    void GetSkelControls(std::vector<USkelControlBase*>& Controls) const;

private:
    void BuildTickOrder();
    void TickGroups(float DeltaSeconds);
};
