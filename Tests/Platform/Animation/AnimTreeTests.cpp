// A node that several parents blend: it gets the weight of all of them before it ticks, and its pose is built
// once per pose update however many parents ask for it.
#include "Platform/Animation/AnimTree.h"

#include "Platform/Animation/AnimNodeBlend.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Animation/Skeleton.h"

#include <gtest/gtest.h>

namespace
{
// Counts its ticks and its pose builds, and gives the reference pose.
class UCountingNode : public UAnimNode
{
    NATIVE_CLASS(UCountingNode, UAnimNode, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UCountingNode)

public:
    int32 Ticks = 0;
    int32 PoseBuilds = 0;

    void TickAnim(float /*DeltaSeconds*/) override { ++Ticks; }
    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override
    {
        ++PoseBuilds;
        UAnimNode::GetBoneAtoms(Atoms, RootMotion, Depth);
    }
};

struct FSharedTree
{
    USkeletalMeshComponent* Mesh = nullptr;
    UCountingNode* Shared = nullptr;

    // Root -> Split (two children of weight 1 - SecondWeight and SecondWeight) -> First, Second -> Shared.
    explicit FSharedTree(float SecondWeight)
    {
        UAnimTree* Template = ConstructObject<UAnimTree>();
        UObject* Outer = Template;
        auto* Split = ConstructObject<UAnimNodeBlend>(Outer);
        auto* First = ConstructObject<UAnimNodeBlendBase>(Outer);
        auto* Second = ConstructObject<UAnimNodeBlendBase>(Outer);
        auto* Node = ConstructObject<UCountingNode>(Outer);
        Node->NodeName = FName("Shared");
        First->AddChild(FName("In"), Node);
        Second->AddChild(FName("In"), Node);
        Split->AddChild(FName("First"), First);
        Split->AddChild(FName("Second"), Second);
        Split->SetBlendTarget(SecondWeight, 0.0f);
        Template->AddChild(FName("Root"), Split);

        USkeletalMesh* Skeleton = ConstructObject<USkeletalMesh>();
        const int32 Root = Skeleton->AddBone(FName("Root"), INDEX_NONE, FBoneAtom::Identity());
        Skeleton->AddBone(FName("Tip"), Root, {FQuat::Identity(), {0, 0, 10}, 1.0f});
        Mesh = ConstructObject<USkeletalMeshComponent>();
        Mesh->AnimTreeTemplate = Template;
        Mesh->SetSkeletalMesh(Skeleton);
        Shared = Cast<UCountingNode>(Cast<UAnimTree>(Mesh->Animations)->FindAnimNode(FName("Shared")));
    }
};
} // namespace

TEST(AnimTree, ASharedNodeTakesTheWeightOfEveryParentBeforeItTicks)
{
    struct FCase
    {
        float SecondWeight;
    };
    // Whether the weight comes from the parent searched first, the one searched last, or both.
    for (const FCase Case : {FCase{0.0f}, FCase{0.5f}, FCase{1.0f}})
    {
        FSharedTree Tree(Case.SecondWeight);
        ASSERT_NE(Tree.Shared, nullptr);
        Tree.Mesh->Tick(1.0f / 60.0f);
        EXPECT_NEAR(Tree.Shared->NodeTotalWeight, 1.0f, 1.e-5f) << Case.SecondWeight;
        EXPECT_TRUE(Tree.Shared->bRelevant) << Case.SecondWeight;
        EXPECT_EQ(Tree.Shared->Ticks, 1) << Case.SecondWeight;
    }
}

TEST(AnimTree, ASharedNodeBuildsItsPoseOncePerUpdate)
{
    FSharedTree Tree(0.5f);
    ASSERT_NE(Tree.Shared, nullptr);
    Tree.Mesh->Tick(1.0f / 60.0f);
    EXPECT_EQ(Tree.Shared->PoseBuilds, 1);
    EXPECT_NEAR(Tree.Mesh->SpaceBases[1].Translation.Z, 10.0f, 1.e-4f);
    Tree.Mesh->Tick(1.0f / 60.0f);
    EXPECT_EQ(Tree.Shared->PoseBuilds, 2);
}

namespace
{
// Gives the reference pose with the tip lifted to a height of its own.
class UHeightNode : public UAnimNode
{
    NATIVE_CLASS(UHeightNode, UAnimNode, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UHeightNode)

public:
    float Height = 0.0f;

    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override
    {
        UAnimNode::GetBoneAtoms(Atoms, RootMotion, Depth);
        Atoms[1].Translation.Z = Height;
    }
};
} // namespace

TEST(AnimTree, ADeepChainOfPartialBlendsBlendsEveryLevel)
{
    // Each level blends a leaf of its own height (weight 1/2) with the level below, deeper than the scratch
    // poses made in advance, so the stack grows while the levels above hold theirs.
    constexpr int32 Levels = 12;
    UAnimTree* Template = ConstructObject<UAnimTree>();
    UObject* Outer = Template;
    UAnimNode* Below = nullptr;
    for (int32 Level = Levels; Level >= 0; --Level)
    {
        auto* Leaf = ConstructObject<UHeightNode>(Outer);
        Leaf->Height = static_cast<float>(Level);
        if (!Below)
        {
            Below = Leaf;
            continue;
        }
        auto* Blend = ConstructObject<UAnimNodeBlend>(Outer);
        Blend->AddChild(FName("Leaf"), Leaf);
        Blend->AddChild(FName("Below"), Below);
        Blend->SetBlendTarget(0.5f, 0.0f);
        Below = Blend;
    }
    Template->AddChild(FName("Root"), Below);
    USkeletalMesh* Skeleton = ConstructObject<USkeletalMesh>();
    const int32 Root = Skeleton->AddBone(FName("Root"), INDEX_NONE, FBoneAtom::Identity());
    Skeleton->AddBone(FName("Tip"), Root, FBoneAtom::Identity());
    auto* Mesh = ConstructObject<USkeletalMeshComponent>();
    Mesh->AnimTreeTemplate = Template;
    Mesh->SetSkeletalMesh(Skeleton);
    Mesh->Tick(1.0f / 60.0f);
    // Level k weighs 2^-(k+1), the deepest leaf 2^-Levels: the sum of k 2^-(k+1) plus Levels 2^-Levels.
    float Expected = 0.0f;
    for (int32 Level = 0; Level < Levels; ++Level)
    {
        Expected += static_cast<float>(Level) * std::ldexp(1.0f, -(Level + 1));
    }
    Expected += static_cast<float>(Levels) * std::ldexp(1.0f, -Levels);
    EXPECT_NEAR(Mesh->LocalAtoms[1].Translation.Z, Expected, 1.e-4f);
}
