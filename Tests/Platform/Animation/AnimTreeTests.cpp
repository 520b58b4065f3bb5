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
