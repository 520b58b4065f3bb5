// UAnimNode and UAnimNodeBlendBase: the nodes of an animation tree. A tree is instanced from a template
// (every node copied, then each copy's OnInstance maps its own node references through the template-to-copy
// map), initialised once, ticked every frame parents first and evaluated into a local-space pose.
// Weights: a child's total weight is the sum over its parents of parent total weight x child weight; a node
// is relevant while its total weight is above ZeroAnimWeight.
#pragma once

#include "Pose.h"

#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Name.h"
#include "Platform/Core/Object/Object.h"
#include "Platform/Script/Events.h"

#include <unordered_map>

class UAnimNode;
class UAnimNodeBlendBase;
class UAnimNodeSequence;
class UAnimTree;
class USkeletalMeshComponent;
class AActor;

using FAnimNodeMap = std::unordered_map<const UObject*, UObject*>;

// The copy of a template node, or null when the map has none.
template <typename T>
T* MapTemplate(const FAnimNodeMap& Map, const T* Template)
{
    if (!Template)
    {
        return nullptr;
    }
    const auto Found = Map.find(Template);
    return Found == Map.end() ? nullptr : static_cast<T*>(Found->second);
}

// Gives a node class the copy that instancing uses: the whole object but its engine-object header.
#define ANIM_NODE_COPY(TClass)                                                                                         \
public:                                                                                                                \
    void CopyFrom(const UObject& Source) override                                                                      \
    {                                                                                                                  \
        *this = static_cast<const TClass&>(Source);                                                                    \
    }                                                                                                                  \
    TClass& operator=(const TClass&) = default;                                                                        \
                                                                                                                       \
private:

// The copyable part of animation objects; the engine-object header itself is never copied.
class UAnimObject : public UObject
{
    NATIVE_CLASS(UAnimObject, UObject, Engine, CLASS_Abstract, Engine)

public:
    UAnimObject() = default;
    UAnimObject& operator=(const UAnimObject&) { return *this; }
    virtual void CopyFrom(const UObject& Source) = 0;
};

class UAnimNode : public UAnimObject
{
    NATIVE_CLASS(UAnimNode, UAnimObject, Engine, CLASS_Abstract, Engine)

public:
    UAnimNode& operator=(const UAnimNode&) = default;

    FName NodeName;
    USkeletalMeshComponent* SkelComponent = nullptr;
    std::vector<UAnimNodeBlendBase*> ParentNodes;
    float NodeTotalWeight = 0.0f;
    float AccumulatedWeight = 0.0f; // the weight summed from the parents during this frame's tick
    bool bRelevant = false;
    bool bJustBecameRelevant = false;
    bool bCallScriptEventOnInit = false; // initialisation raises OnInit for script
    // The pose kept for the other parents of a shared node, and the pose update it belongs to.
    FPose CachedPose;
    FRootMotion CachedRootMotion;
    int32 CachedPoseUpdate = -1;

    // Initialisation, once per parent, after the tree is instanced; Parent is null for the root.
    virtual void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent);
    // Maps the node's own references to other nodes from the template's to the copies.
    virtual void OnInstance(const UAnimNode& /*Template*/, const FAnimNodeMap& /*Map*/) {}
    virtual void TickAnim(float /*DeltaSeconds*/) {}
    // The node's pose (local atoms, one per bone) and its root motion. Depth selects scratch poses.
    virtual void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth);
    // What a parent calls for its child's pose: a node blended by several parents builds its pose (and runs
    // whatever its GetBoneAtoms consumes, such as root motion) once per pose update and hands the rest a copy.
    void EvaluatePose(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth);
    virtual void OnBecomeRelevant() {}
    virtual void OnCeaseRelevant() {}
    // Whether a parent may blend away from this node, or toward it.
    virtual bool CanBlendOutFrom() const { return true; }
    virtual bool CanBlendTo() const { return true; }
    // The node and everything below it, in the engine's search order (the node first, then its children's
    // subtrees in child order), each node once.
    virtual void GetNodes(std::vector<UAnimNode*>& Nodes);
    // A sequence below this node finished playing.
    virtual void OnChildAnimEnd(UAnimNodeSequence* Child, float PlayedTime, float ExcessTime);
    // Initialisation that needs the whole tree initialised first.
    virtual void DeferredInitAnim() {}

    // The editor's sliders on a node: the position of a slider value in [0, 1], a move of it, its text.
    virtual int32 GetNumSliders() const { return 0; }
    virtual float GetSliderPosition(int32 /*SliderIndex*/, int32 /*ValueIndex*/) { return 0.0f; }
    virtual void HandleSliderMove(int32 /*SliderIndex*/, int32 /*ValueIndex*/, float /*NewSliderValue*/) {}
    virtual FString GetSliderDrawValue(int32 /*SliderIndex*/) { return {}; }
    // The editor's edits of a node: a changed property, an added or removed child.
    virtual void OnPropertyChange(FName /*PropertyName*/) {}

    AActor* GetOwner() const;
    UAnimTree* GetTree() const;
    // Frame time of the owner's world; 0 without one.
    float GetWorldDeltaTime() const;
    // True while the program runs as an editor and no play session is active. The stand-in never does.
    static bool IsEditorPreview() { return false; }

    void UpdateRelevance();

    SCRIPT_EVENT(OnInit, void())
};

struct FAnimBlendChild
{
    FName Name;
    UAnimNode* Anim = nullptr;
    float Weight = 0.0f;
    bool bMirrorSkeleton = false;
};

class UAnimNodeBlendBase : public UAnimNode
{
    NATIVE_CLASS(UAnimNodeBlendBase, UAnimNode, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeBlendBase)

public:
    std::vector<FAnimBlendChild> Children;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override;
    void GetNodes(std::vector<UAnimNode*>& Nodes) override;
    void OnChildAnimEnd(UAnimNodeSequence* Child, float PlayedTime, float ExcessTime) override;

    int32 AddChild(FName ChildName, UAnimNode* Node);
    // One tick of the children's weights blending toward their targets (one per child; missing ones are 0)
    // over the remaining blend time.
    void BlendChildWeights(std::vector<float>& TargetWeights, float& BlendTimeToGo, float DeltaSeconds);
    // The editor's child edits; the engine's default only keeps the list.
    virtual void OnAddChild(int32 /*ChildIndex*/) {}
    virtual void OnRemoveChild(int32 /*ChildIndex*/) {}
    // The children blended by their weights: the plain weighted blend of every child above ZeroAnimWeight.
    void BlendChildren(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth);
    // All nodes of a class below this one (search order), this node excluded.
    template <typename T>
    void GetNodesByClass(std::vector<T*>& Found)
    {
        std::vector<UAnimNode*> Nodes;
        GetNodes(Nodes);
        for (std::size_t Idx = 1; Idx < Nodes.size(); ++Idx)
        {
            if (T* Node = Cast<T>(Nodes[Idx]))
            {
                Found.push_back(Node);
            }
        }
    }
};
