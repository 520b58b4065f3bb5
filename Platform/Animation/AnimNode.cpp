/*
 * Implements the shared behaviour of animation tree nodes and the weighted blending of child
 * poses. InitAnim links nodes to their component and parents, and must come before evaluation,
 * which takes the skeleton from that component. Poses are pulled from the root down: BlendChildren
 * calls EvaluatePose on its children, which calls their GetBoneAtoms. Notices that a sequence
 * ended travel the other way, through ParentNodes.
 */
#include "AnimNode.h"

#include "AnimNodeSequence.h"
#include "AnimTree.h"
#include "SkeletalMeshComponent.h"

#include "Platform/World/Actor.h"
#include "Platform/World/World.h"

#include <algorithm>

void UAnimNode::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    SkelComponent = MeshComp;
    // A node shared by several parents comes here once for each, and a parent may hold it in two
    // slots. The check keeps one entry per parent, since EvaluatePose counts entries to decide on
    // caching and OnChildAnimEnd notifies each of them.
    if (Parent && std::find(ParentNodes.begin(), ParentNodes.end(), Parent) == ParentNodes.end())
    {
        ParentNodes.push_back(Parent);
    }
    if (bCallScriptEventOnInit)
    {
        eventOnInit();
    }
}

void UAnimNode::GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 /*Depth*/)
{
    RootMotion = {};
    if (!SkelComponent || !SkelComponent->SkeletalMesh)
    {
        // Without a mesh the bone count is unknown, so Atoms stays unwritten and only the root
        // motion is cleared.
        return;
    }
    const std::vector<FMeshBone>& Bones = SkelComponent->SkeletalMesh->RefSkeleton;
    for (std::size_t Bone = 0; Bone < Bones.size(); ++Bone)
    {
        Atoms[Bone] = Bones[Bone].RefPose;
    }
}

void UAnimNode::EvaluatePose(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    const int32 NumBones = SkelComponent && SkelComponent->SkeletalMesh ? SkelComponent->SkeletalMesh->NumBones() : 0;
    // With fewer than two parents nobody else would ask for the pose, so storing a copy would be
    // wasted work.
    if (ParentNodes.size() < 2 || NumBones == 0)
    {
        GetBoneAtoms(Atoms, RootMotion, Depth);
        return;
    }
    // The stored pose counts only for the same pose update and bone count. With two parents at
    // update 7, the first call builds the pose and stores 7, and the second matches 7 and copies
    // it. The size test rejects a pose kept from a mesh with another number of bones.
    if (CachedPoseUpdate == SkelComponent->PoseUpdateCount && static_cast<int32>(CachedPose.size()) == NumBones)
    {
        std::copy(CachedPose.begin(), CachedPose.end(), Atoms);
        RootMotion = CachedRootMotion;
        return;
    }
    GetBoneAtoms(Atoms, RootMotion, Depth);
    CachedPose.assign(Atoms, Atoms + NumBones);
    CachedRootMotion = RootMotion;
    CachedPoseUpdate = SkelComponent->PoseUpdateCount;
}

void UAnimNode::GetNodes(std::vector<UAnimNode*>& Nodes)
{
    if (std::find(Nodes.begin(), Nodes.end(), this) == Nodes.end())
    {
        Nodes.push_back(this);
    }
}

void UAnimNode::OnChildAnimEnd(UAnimNodeSequence* Child, float PlayedTime, float ExcessTime)
{
    // The notice climbs until it reaches a node without parents. An ancestor reachable by two
    // paths is told once per path.
    for (UAnimNodeBlendBase* Parent : ParentNodes)
    {
        Parent->OnChildAnimEnd(Child, PlayedTime, ExcessTime);
    }
}

AActor* UAnimNode::GetOwner() const
{
    return SkelComponent ? SkelComponent->Owner : nullptr;
}

UAnimTree* UAnimNode::GetTree() const
{
    return SkelComponent ? Cast<UAnimTree>(SkelComponent->Animations) : nullptr;
}

float UAnimNode::GetWorldDeltaTime() const
{
    const AActor* Owner = GetOwner();
    return Owner && Owner->World ? Owner->World->DeltaSeconds : 0.0f;
}

void UAnimNode::UpdateRelevance()
{
    // AccumulatedWeight must already hold the shares of all parents, so this runs after they have
    // ticked.
    NodeTotalWeight = AccumulatedWeight;
    const bool bNowRelevant = NodeTotalWeight > ZeroAnimWeight;
    bJustBecameRelevant = bNowRelevant && !bRelevant;
    const bool bCeased = bRelevant && !bNowRelevant;
    // Stored before the hooks run, so they see the new state. bJustBecameRelevant stays true only
    // until the next update.
    bRelevant = bNowRelevant;
    if (bJustBecameRelevant)
    {
        OnBecomeRelevant();
    }
    else if (bCeased)
    {
        OnCeaseRelevant();
    }
}

void UAnimNodeBlendBase::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNode::InitAnim(MeshComp, Parent);
    for (FAnimBlendChild& Child : Children)
    {
        if (Child.Anim)
        {
            Child.Anim->InitAnim(MeshComp, this);
        }
    }
}

void UAnimNodeBlendBase::BlendChildWeights(std::vector<float>& TargetWeights, float& BlendTimeToGo, float DeltaSeconds)
{
    // Missing targets become 0 and surplus ones are cut, so the loop below can index both lists
    // alike.
    TargetWeights.resize(Children.size(), 0.0f);
    const float Share = AdvanceBlend(BlendTimeToGo, DeltaSeconds);
    if (Share <= 0.0f)
    {
        return;
    }
    for (std::size_t Idx = 0; Idx < Children.size(); ++Idx)
    {
        Children[Idx].Weight = BlendToward(Children[Idx].Weight, TargetWeights[Idx], Share);
    }
}

void UAnimNodeBlendBase::GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    BlendChildren(Atoms, RootMotion, Depth);
}

void UAnimNodeBlendBase::BlendChildren(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    RootMotion = {};
    if (!SkelComponent || !SkelComponent->SkeletalMesh)
    {
        return;
    }
    const int32 NumBones = SkelComponent->SkeletalMesh->NumBones();
    // A single child at full weight hands its pose through without a copy.
    int32 OnlyChild = INDEX_NONE;
    int32 NumWeighted = 0;
    for (int32 Idx = 0; Idx < static_cast<int32>(Children.size()); ++Idx)
    {
        if (Children[Idx].Anim && Children[Idx].Weight > ZeroAnimWeight)
        {
            OnlyChild = Idx;
            ++NumWeighted;
        }
    }
    if (NumWeighted == 0)
    {
        UAnimNode::GetBoneAtoms(Atoms, RootMotion, Depth);
        return;
    }
    // This child uses the caller's own buffer and depth, as no scratch pose is needed. A lone
    // child at weight 0.5 does not qualify and takes the blending path, where its weight is scaled
    // back up.
    if (NumWeighted == 1 && Children[OnlyChild].Weight >= 1.0f - ZeroAnimWeight)
    {
        Children[OnlyChild].Anim->EvaluatePose(Atoms, RootMotion, Depth);
        return;
    }
    // Each nesting level has its own scratch pose. Children receive Depth + 1, so a blend among
    // them works in Depth + 2 and does not overwrite the pose being accumulated here.
    FPose& Scratch = SkelComponent->PoseStack.At(Depth + 1);
    bool bFirst = true;
    float TotalWeight = 0.0f;
    for (FAnimBlendChild& Child : Children)
    {
        // The same test as in the count above, so at least one child passes and starts the sum
        // with bFirst set.
        if (!Child.Anim || Child.Weight <= ZeroAnimWeight)
        {
            continue;
        }
        FRootMotion ChildMotion;
        Child.Anim->EvaluatePose(Scratch.data(), ChildMotion, Depth + 1);
        AccumulatePose(Scratch.data(), Child.Weight, bFirst, Atoms, NumBones);
        AccumulateRootMotion(ChildMotion, Child.Weight, RootMotion);
        TotalWeight += Child.Weight;
        bFirst = false;
    }
    // Weights of 0.5 and 0.3 sum to 0.8, so translation and scale are multiplied by 1.25. Sums
    // within 0.0001 of one are left alone.
    if (TotalWeight > ZeroAnimWeight && std::fabs(TotalWeight - 1.0f) > 1.e-4f)
    {
        // Weights that do not sum to one are scaled so that translations keep their size.
        const float Scale = 1.0f / TotalWeight;
        for (int32 Bone = 0; Bone < NumBones; ++Bone)
        {
            Atoms[Bone].Translation *= Scale;
            Atoms[Bone].Scale *= Scale;
        }
    }
    NormalizePose(Atoms, NumBones);
}

void UAnimNodeBlendBase::GetNodes(std::vector<UAnimNode*>& Nodes)
{
    // Stops at a node already listed, so a shared subtree is walked once.
    if (std::find(Nodes.begin(), Nodes.end(), this) != Nodes.end())
    {
        return;
    }
    // The node goes in before its children; GetNodesByClass relies on this when it skips entry 0
    // to leave out the node itself.
    Nodes.push_back(this);
    for (FAnimBlendChild& Child : Children)
    {
        if (Child.Anim)
        {
            Child.Anim->GetNodes(Nodes);
        }
    }
}

void UAnimNodeBlendBase::OnChildAnimEnd(UAnimNodeSequence* Child, float PlayedTime, float ExcessTime)
{
    UAnimNode::OnChildAnimEnd(Child, PlayedTime, ExcessTime);
}

int32 UAnimNodeBlendBase::AddChild(FName ChildName, UAnimNode* Node)
{
    // The first child starts at full weight and later ones at 0, so the weights of a freshly built
    // list sum to one. The new child learns of this parent only through InitAnim.
    Children.push_back({ChildName, Node, Children.empty() ? 1.0f : 0.0f, false});
    return static_cast<int32>(Children.size()) - 1;
}
