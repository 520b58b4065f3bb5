/*
 * Builds, initialises and ticks the animation tree of one mesh component. Instance copies a
 * template's nodes and controls, redirects their references to the copies and ends in InitTree,
 * which collects the nodes and works out the order TickTree follows. Each tick sends weights from
 * the root down through that order and only then moves the sync groups, because choosing a master
 * needs the final weights.
 */
#include "AnimTree.h"

#include "AnimNodeSequence.h"
#include "SkelControl.h"
#include "SkeletalMeshComponent.h"

#include <algorithm>
#include <cmath>

// Everything is copied first and references are redirected afterwards, since a node can refer to
// one that comes later in the list. GetNodes has to list this tree itself, because its copy is
// fetched from Map below.
UAnimTree* UAnimTree::Instance(USkeletalMeshComponent* MeshComp) const
{
    std::vector<UAnimNode*> TemplateNodes;
    const_cast<UAnimTree*>(this)->GetNodes(TemplateNodes);
    std::vector<USkelControlBase*> TemplateControls;
    GetSkelControls(TemplateControls);

    FAnimNodeMap Map;
    std::vector<UAnimObject*> Copies;
    auto CopyObject = [&](const UAnimObject* Template)
    {
        UAnimObject* Copy = static_cast<UAnimObject*>(StaticConstructObject(Template->GetClass(), MeshComp));
        Copy->CopyFrom(*Template);
        Map[Template] = Copy;
        Copies.push_back(Copy);
    };
    for (const UAnimNode* Node : TemplateNodes)
    {
        CopyObject(Node);
    }
    for (const USkelControlBase* Control : TemplateControls)
    {
        if (!Map.contains(Control))
        {
            CopyObject(Control);
        }
    }
    // Generic references first, then each class's own.
    for (std::size_t Idx = 0; Idx < TemplateNodes.size(); ++Idx)
    {
        UAnimNode* Copy = static_cast<UAnimNode*>(Map[TemplateNodes[Idx]]);
        Copy->ParentNodes.clear();
        Copy->SkelComponent = nullptr;
        if (UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(Copy))
        {
            for (FAnimBlendChild& Child : Blend->Children)
            {
                Child.Anim = MapTemplate(Map, Child.Anim);
            }
        }
    }
    UAnimTree* Tree = static_cast<UAnimTree*>(Map[this]);
    for (FAnimGroup& Group : Tree->AnimGroups)
    {
        Group.SynchMaster = nullptr;
        for (UAnimNodeSequence*& Node : Group.SeqNodes)
        {
            Node = MapTemplate(Map, Node);
        }
        // TickGroups and the group position methods use members without a null check, so null
        // entries must go. The control lists below may keep them, as their readers test for null.
        std::erase(Group.SeqNodes, nullptr);
    }
    for (FSkelControlListHead& List : Tree->SkelControlLists)
    {
        for (USkelControlBase*& Control : List.Controls)
        {
            Control = MapTemplate(Map, Control);
        }
    }
    for (std::size_t Idx = 0; Idx < TemplateNodes.size(); ++Idx)
    {
        static_cast<UAnimNode*>(Map[TemplateNodes[Idx]])->OnInstance(*TemplateNodes[Idx], Map);
    }
    // The mesh holds its new tree before the nodes initialise, so a node that looks the tree up through the
    // mesh finds this one, not none or the tree it replaces.
    if (MeshComp)
    {
        MeshComp->Animations = Tree;
    }
    Tree->InitTree(MeshComp);
    return Tree;
}

// Old parent links are cleared so that a repeated initialisation does not add to them, and
// BuildTickOrder needs the links that InitAnim leaves behind. DeferredInitAnim and the controls
// come last, when AllNodes and TickOrder are both filled.
void UAnimTree::InitTree(USkeletalMeshComponent* MeshComp)
{
    AllNodes.clear();
    GetNodes(AllNodes);
    for (UAnimNode* Node : AllNodes)
    {
        Node->ParentNodes.clear();
    }
    InitAnim(MeshComp, nullptr);
    BuildTickOrder();
    for (UAnimNode* Node : AllNodes)
    {
        Node->DeferredInitAnim();
    }
    std::vector<USkelControlBase*> Controls;
    GetSkelControls(Controls);
    for (USkelControlBase* Control : Controls)
    {
        Control->InitControl(MeshComp);
    }
}

void UAnimTree::BuildTickOrder()
{
    // A node's weight is the sum over its parents, so it is ticked only once every parent has passed its own
    // on. Passes over the search order place each node whose parents are all placed; a plain tree takes one.
    TickOrder.clear();
    TickOrder.reserve(AllNodes.size());
    std::vector<UAnimNode*> Pending = AllNodes;
    auto IsPending = [&Pending](const UAnimNode* Node)
    { return std::find(Pending.begin(), Pending.end(), Node) != Pending.end(); };
    // Example: the search order is root, leaf, mixer, and leaf is a child of both root and mixer.
    // The first pass places root, skips leaf and places mixer; the second places leaf.
    while (!Pending.empty())
    {
        const std::size_t Before = Pending.size();
        for (auto It = Pending.begin(); It != Pending.end();)
        {
            UAnimNode* Node = *It;
            const bool bParentsPlaced =
                std::none_of(Node->ParentNodes.begin(), Node->ParentNodes.end(),
                             [&](const UAnimNodeBlendBase* Parent) { return Parent != Node && IsPending(Parent); });
            if (bParentsPlaced)
            {
                TickOrder.push_back(Node);
                It = Pending.erase(It);
            }
            else
            {
                ++It;
            }
        }
        if (Pending.size() == Before)
        {
            // Nodes that are each other's parents: the rest keep their search order.
            TickOrder.insert(TickOrder.end(), Pending.begin(), Pending.end());
            break;
        }
    }
}

void UAnimTree::TickTree(float DeltaSeconds)
{
    for (UAnimNode* Node : TickOrder)
    {
        Node->AccumulatedWeight = 0.0f;
    }
    AccumulatedWeight = 1.0f;
    for (UAnimNode* Node : TickOrder)
    {
        // By now the parents have added their shares, so the weight is complete. TickAnim comes
        // before the loop over the children, so child weights it changes count in the same tick.
        Node->UpdateRelevance();
        if (Node->bRelevant)
        {
            Node->TickAnim(DeltaSeconds);
        }
        if (UAnimNodeBlendBase* Blend = Cast<UAnimNodeBlendBase>(Node))
        {
            for (const FAnimBlendChild& Child : Blend->Children)
            {
                if (Child.Anim)
                {
                    // A node of total weight 0.5 adds 0.2 to a child of weight 0.4; if another
                    // parent adds 0.3, the child's sum is 0.5.
                    Child.Anim->AccumulatedWeight += Node->NodeTotalWeight * Child.Weight;
                }
            }
        }
    }
    TickGroups(DeltaSeconds);
}

void UAnimTree::TickGroups(float DeltaSeconds)
{
    for (FAnimGroup& Group : AnimGroups)
    {
        UAnimNodeSequence* Master = nullptr;
        for (UAnimNodeSequence* Node : Group.SeqNodes)
        {
            // The strict comparison lets the earlier member keep the role when weights are equal.
            if (Node->bRelevant && !Node->bForceAlwaysSlave && Node->bSynchronize &&
                (!Master || Node->NodeTotalWeight > Master->NodeTotalWeight))
            {
                Master = Node;
            }
        }
        // Without a candidate the master is cleared, and this method leaves the members where they
        // are.
        Group.SynchMaster = Master;
        if (!Master)
        {
            continue;
        }
        if (Master->bPlaying)
        {
            // A delta of 0.1 at a play rate of 2 and a group scale of 0.5 advances the master by
            // 0.1. Its position is read afterwards, so the others follow to where it is now; a
            // master that is not playing still hands out its position.
            Master->AdvanceBy(DeltaSeconds * Master->GetGlobalPlayRate() * Group.RateScale, true);
        }
        const float Position = Master->GetNormalizedPosition();
        for (UAnimNodeSequence* Node : Group.SeqNodes)
        {
            // Relevance is not asked for, so members without weight stay in step and are in the
            // right place when they blend in. Those with bSynchronize off are left alone.
            if (Node != Master && Node->bSynchronize)
            {
                Node->SetNormalizedPosition(Position);
            }
        }
    }
}

// The pointer goes into the AnimGroups vector, so adding or removing a group can invalidate it. An
// empty name finds nothing, even if a group has no name.
FAnimGroup* UAnimTree::FindGroup(FName GroupName)
{
    if (GroupName.IsNone())
    {
        return nullptr;
    }
    for (FAnimGroup& Group : AnimGroups)
    {
        if (Group.GroupName == GroupName)
        {
            return &Group;
        }
    }
    return nullptr;
}

bool UAnimTree::IsNodeInGroup(const UAnimNodeSequence* SeqNode) const
{
    for (const FAnimGroup& Group : AnimGroups)
    {
        if (std::find(Group.SeqNodes.begin(), Group.SeqNodes.end(), SeqNode) != Group.SeqNodes.end())
        {
            return true;
        }
    }
    return false;
}

// The node leaves every group before the new one is looked up, so it does not stay in two. When
// the group is unknown and may not be made, the node therefore ends up in none, with an empty
// SynchGroupName.
bool UAnimTree::SetAnimGroupForNode(UAnimNodeSequence* SeqNode, FName GroupName, bool bCreateIfNotFound)
{
    if (!SeqNode)
    {
        return false;
    }
    for (FAnimGroup& Group : AnimGroups)
    {
        std::erase(Group.SeqNodes, SeqNode);
    }
    SeqNode->SynchGroupName = FName();
    if (GroupName.IsNone())
    {
        return true;
    }
    FAnimGroup* Group = FindGroup(GroupName);
    if (!Group)
    {
        if (!bCreateIfNotFound)
        {
            return false;
        }
        AnimGroups.push_back({GroupName, 1.0f, nullptr, {}});
        // The address is taken after push_back, which may move the whole vector.
        Group = &AnimGroups.back();
    }
    Group->SeqNodes.push_back(SeqNode);
    SeqNode->SynchGroupName = GroupName;
    return true;
}

UAnimNodeSequence* UAnimTree::GetGroupSynchMaster(FName GroupName)
{
    FAnimGroup* Group = FindGroup(GroupName);
    return Group ? Group->SynchMaster : nullptr;
}

float UAnimTree::GetGroupRelativePosition(FName GroupName)
{
    FAnimGroup* Group = FindGroup(GroupName);
    if (!Group)
    {
        return 0.0f;
    }
    if (Group->SynchMaster)
    {
        return Group->SynchMaster->GetNormalizedPosition();
    }
    // Without a master, the first member stands in for the group.
    return Group->SeqNodes.empty() ? 0.0f : Group->SeqNodes.front()->GetNormalizedPosition();
}

void UAnimTree::ForceGroupRelativePosition(FName GroupName, float RelativePosition)
{
    if (FAnimGroup* Group = FindGroup(GroupName))
    {
        for (UAnimNodeSequence* Node : Group->SeqNodes)
        {
            Node->SetNormalizedPosition(RelativePosition);
        }
    }
}

USkelControlBase* UAnimTree::FindSkelControl(FName ControlName) const
{
    if (ControlName.IsNone())
    {
        return nullptr;
    }
    for (const FSkelControlListHead& List : SkelControlLists)
    {
        for (USkelControlBase* Control : List.Controls)
        {
            if (Control && Control->ControlName == ControlName)
            {
                return Control;
            }
        }
    }
    return nullptr;
}

// Searches AllNodes, which InitTree fills; if names repeat, the first in search order wins.
UAnimNode* UAnimTree::FindAnimNode(FName SearchName) const
{
    if (SearchName.IsNone())
    {
        return nullptr;
    }
    for (UAnimNode* Node : AllNodes)
    {
        if (Node->NodeName == SearchName)
        {
            return Node;
        }
    }
    return nullptr;
}

// A control listed under several bones is collected once, so Instance copies it once and InitTree
// initialises it once.
void UAnimTree::GetSkelControls(std::vector<USkelControlBase*>& Controls) const
{
    for (const FSkelControlListHead& List : SkelControlLists)
    {
        for (USkelControlBase* Control : List.Controls)
        {
            if (Control && std::find(Controls.begin(), Controls.end(), Control) == Controls.end())
            {
                Controls.push_back(Control);
            }
        }
    }
}
