// The pawn's node cache, its body-stance natives and its special-action queries, called by name as script
// calls them.
#include "PawnFixture.h"

#include "Development/Src/VantorGame/Src/Animation/UVNAnimTurnInPlace.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Animation/AnimNodeSequence.h"
#include "Platform/Animation/AnimNodeSlot.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Biped;

namespace
{
class UHeadlessAction : public UVantorSpecialAction
{
    NATIVE_CLASS(UHeadlessAction, UVantorSpecialAction, VantorGame, 0x0, Engine)

public:
    UHeadlessAction() { bNoHeadTracking = true; }
};

// A tree of three slots (two named alike) over an idle sequence, with a second movement node of the cached name.
UAnimTree* MakeSlotTree()
{
    UAnimTree* Tree = ConstructObject<UAnimTree>();
    UAnimNodeSequence* Idle = ConstructObject<UAnimNodeSequence>(Tree);
    Idle->AnimSeqName = IdleAnim;
    UAnimNodeSlot* Lower = ConstructObject<UAnimNodeSlot>(Tree);
    Lower->NodeName = FName("Lower");
    Lower->SetupChannels(Tree, Idle, 2);
    UAnimNodeSlot* Upper = ConstructObject<UAnimNodeSlot>(Tree);
    Upper->NodeName = FName("Upper");
    Upper->SetupChannels(Tree, Lower, 2);
    UAnimNodeSlot* Twin = ConstructObject<UAnimNodeSlot>(Tree);
    Twin->NodeName = FName("Upper");
    Twin->SetupChannels(Tree, Upper, 2);
    Tree->AddChild(FName("Root"), Twin);
    return Tree;
}

struct FSlotPawn
{
    FWorld Fixture;
    AUVNPawn* Pawn;
    FRecordingLog Log;

    FSlotPawn()
        : Pawn(Fixture.SpawnBiped({0, 0, 0}))
    {
        Pawn->BodyStanceSlotNames.Empty();
        Pawn->BodyStanceSlotNames.Add(FName("Lower"));
        Pawn->BodyStanceSlotNames.Add(FName("Upper"));
        Pawn->Mesh->SetAnimTreeTemplate(MakeSlotTree());
        Log.Clear();
        CallNative(Pawn, "VantorCacheAnimNodes");
    }
};

FBodyStanceList List(std::initializer_list<FBodyStanceEntry> Entries)
{
    FBodyStanceList Result;
    for (const FBodyStanceEntry& Entry : Entries)
    {
        Result.Add(Entry);
    }
    return Result;
}
} // namespace

TEST(PawnAnimation, TheCacheWarnsOfADuplicateNameAndTheLaterNodeWins)
{
    FSlotPawn Slots;
    AUVNPawn& Pawn = *Slots.Pawn;
    ASSERT_EQ(Pawn.BodyStanceSlots.Num(), 3);
    EXPECT_EQ(Pawn.AllSlotNodes.Num(), 3);
    EXPECT_EQ(Pawn.BodyStanceSlots[0]->NodeName, FName("Lower"));
    // The tree walks the twin first (it is nearer the root); the later "Upper" replaces it.
    EXPECT_EQ(Pawn.BodyStanceSlots[1], Pawn.AllSlotNodes[1]);
    EXPECT_EQ(Pawn.BodyStanceSlots[2], nullptr); // fewer than three names
    int32 Warnings = 0;
    for (const FLoggedLine& Line : Slots.Log.Lines())
    {
        Warnings +=
            Line.Category == FName(NAME_Error) &&
            Line.Text.find("WARNING: Duplicate NodeName detected in animation tree: Upper") != std::string::npos;
    }
    EXPECT_EQ(Warnings, 1);
    // The game tree's nodes and controls are found by name and class.
    FWorld Fixture;
    AUVNPawn* Game = Fixture.SpawnBiped({0, 0, 0});
    EXPECT_NE(Game->TurnInPlaceNode, nullptr);
    EXPECT_NE(Game->MovementNode, nullptr);
    EXPECT_NE(Game->AimOffsetNode, nullptr);
    EXPECT_NE(Game->FootPlacementLeft, nullptr);
    EXPECT_NE(Game->FootPlacementRight, nullptr);
    EXPECT_EQ(Game->FootIKControl, nullptr);
}

TEST(PawnAnimation, BodyStancePlayReturnsTheLastCallsValue)
{
    FSlotPawn Slots;
    AUVNPawn* Pawn = Slots.Pawn;
    Slots.Log.Clear();
    EXPECT_EQ(CallNative<float>(Pawn, "BS_Play", FBodyStanceList(), 1.0f, 0.1f, 0.1f), 0.0f);
    EXPECT_TRUE(Slots.Log.Lines().empty());
    // The idle lasts a second at rate 1. An entry for a missing slot makes no call and is logged; a last call
    // that fails resets the result.
    EXPECT_NEAR(CallNative<float>(Pawn, "BS_Play", List({{0, IdleAnim}}), 1.0f, 0.1f, 0.1f), 1.0f, 1.e-4f);
    EXPECT_NEAR(CallNative<float>(Pawn, "BS_Play", List({{1, IdleAnim}, {2, IdleAnim}}), 1.0f, 0.1f, 0.1f), 1.0f,
                1.e-4f);
    EXPECT_TRUE(Slots.Log.Contains(FName("DevAnim"), "AUVNPawn::BS_Play. Couldn't find slot index 2 to play: Idle on"));
    EXPECT_EQ(CallNative<float>(Pawn, "BS_Play", List({{1, IdleAnim}, {0, FName("Missing")}}), 1.0f, 0.1f, 0.1f), 0.0f);
    EXPECT_TRUE(CallNative<bool>(Pawn, "BS_IsPlaying", List({{1, IdleAnim}})));
    EXPECT_FALSE(CallNative<bool>(Pawn, "BS_IsPlaying", List({{1, TurnLeftAnim}})));
    // A sequence the mesh lacks fails with the log line naming the tree and slot.
    EXPECT_EQ(CallNative<float>(Pawn, "BS_Play", List({{0, FName("NoSuchAnim")}}), 1.0f, 0.1f, 0.1f), 0.0f);
    EXPECT_TRUE(Slots.Log.Contains("failed to play animation. AnimTree: 1, Template:"));
    EXPECT_TRUE(Slots.Log.Contains(" [0] NoSuchAnim on Slot: Lower"));
}

TEST(PawnAnimation, TheGettersAnswerFromTheFirstPlayingEntry)
{
    FSlotPawn Slots;
    AUVNPawn* Pawn = Slots.Pawn;
    const FBodyStanceList Entry = List({{0, IdleAnim}});
    EXPECT_EQ(CallNative<float>(Pawn, "BS_GetPlayRate", Entry), 1.0f);
    EXPECT_EQ(CallNative<float>(Pawn, "BS_GetPosition", Entry), 0.0f);
    EXPECT_EQ(CallNative<float>(Pawn, "BS_GetTimeLeft", Entry), 0.0f);
    EXPECT_EQ(CallNative<float>(Pawn, "BS_GetAnimDefaultLength", Entry), 0.0f);
    CallNative<float>(Pawn, "BS_Play", Entry, 2.0f, 0.0f, 0.0f);
    EXPECT_EQ(CallNative<float>(Pawn, "BS_GetPlayRate", Entry), 2.0f);
    CallNative(Pawn, "BS_ScalePlayRate", Entry, 0.5f);
    EXPECT_EQ(CallNative<float>(Pawn, "BS_GetPlayRate", Entry), 1.0f);
    CallNative(Pawn, "BS_SetPosition", Entry, 0.25f);
    EXPECT_FLOAT_EQ(CallNative<float>(Pawn, "BS_GetPosition", Entry), 0.25f);
    EXPECT_FLOAT_EQ(CallNative<float>(Pawn, "BS_GetTimeLeft", Entry), 0.75f);
    EXPECT_FLOAT_EQ(CallNative<float>(Pawn, "BS_GetAnimDefaultLength", Entry), 1.0f);
    CallNative(Pawn, "BS_Stop", Entry, 0.0f);
    EXPECT_FALSE(CallNative<bool>(Pawn, "BS_IsPlaying", Entry));
}

TEST(PawnAnimation, APlayResetsTheSlotAndJoinsTheGroupAndAStopLeavesIt)
{
    FSlotPawn Slots;
    AUVNPawn* Pawn = Slots.Pawn;
    UAnimNodeSlot* Slot = Pawn->BodyStanceSlots[0];
    const FBodyStanceList Entry = List({{0, IdleAnim}});
    CallNative<float>(Pawn, "BS_Play", Entry, 1.0f, 0.0f, 0.0f);
    // Leftovers of an earlier play that the next one must undo.
    UAnimNodeSequence* Node = Slot->GetCustomAnimNodeSeq();
    ASSERT_NE(Node, nullptr);
    Node->bZeroRootTranslation = true;
    Node->bForceAlwaysSlave = true;
    Node->bCauseActorAnimEnd = true;
    Slot->Children[static_cast<std::size_t>(Slot->CustomChildIndex)].bMirrorSkeleton = true;
    Slot->SetRootBoneAxisOption(1, 1, 1);
    Slot->bEarlyAnimEndNotify = false;
    CallNative<float>(Pawn, "BS_Play", Entry, 1.0f, 0.0f, 0.0f, false, true, FName("Upper"));
    Node = Slot->GetCustomAnimNodeSeq();
    EXPECT_FALSE(Node->bZeroRootTranslation);
    EXPECT_FALSE(Node->bForceAlwaysSlave);
    EXPECT_FALSE(Node->bCauseActorAnimEnd);
    EXPECT_FALSE(Slot->Children[static_cast<std::size_t>(Slot->CustomChildIndex)].bMirrorSkeleton);
    EXPECT_EQ(Node->RootBoneOption[0], 0);
    EXPECT_TRUE(Slot->bEarlyAnimEndNotify);
    EXPECT_EQ(Node->SynchGroupName, FName("Upper"));
    // A stop of another animation leaves the slot; a stop of this one takes the node out of its group.
    CallNative(Pawn, "BS_Stop", List({{0, TurnLeftAnim}}), 0.0f);
    EXPECT_EQ(Node->SynchGroupName, FName("Upper"));
    CallNative(Pawn, "BS_Stop", Entry, 0.0f);
    EXPECT_TRUE(Node->SynchGroupName.IsNone());
    EXPECT_FALSE(Slot->bIsPlayingCustomAnim);
}

TEST(PawnAnimation, WeightAndOwnershipAnswerForTheEntrysAnimationOnly)
{
    FSlotPawn Slots;
    AUVNPawn* Pawn = Slots.Pawn;
    const FBodyStanceList Entry = List({{0, IdleAnim}});
    const FBodyStanceList Other = List({{0, TurnLeftAnim}});
    EXPECT_FALSE(CallNative<bool>(Pawn, "BS_HasAnyWeight", Entry)); // nothing plays yet
    CallNative<float>(Pawn, "BS_Play", Entry, 1.0f, 0.0f, 0.0f);
    Slots.Fixture.World->Tick(1.0f / 60.0f);
    UAnimNodeSequence* Node = Pawn->BodyStanceSlots[0]->GetCustomAnimNodeSeq();
    EXPECT_TRUE(CallNative<bool>(Pawn, "BS_HasAnyWeight", Entry));
    EXPECT_FALSE(CallNative<bool>(Pawn, "BS_HasAnyWeight", Other));
    EXPECT_TRUE(CallNative<bool>(Pawn, "BS_SeqNodeBelongsTo", Node, Entry));
    EXPECT_FALSE(CallNative<bool>(Pawn, "BS_SeqNodeBelongsTo", Node, Other));
    EXPECT_FALSE(CallNative<bool>(Pawn, "BS_SeqNodeBelongsTo", Node, List({{1, IdleAnim}})));
}

TEST(PawnAnimation, RootAxisOptionsReachEveryListedSlotWhateverTheOrder)
{
    FSlotPawn Slots;
    AUVNPawn* Pawn = Slots.Pawn;
    Pawn->BodyStanceSlotNames.Add(FName("Lower"));
    CallNative(Pawn, "VantorCacheAnimNodes");
    CallNative<float>(Pawn, "BS_Play", List({{2, IdleAnim}, {0, IdleAnim}}), 1.0f, 0.0f, 0.0f);
    CallNative(Pawn, "BS_SetRootBoneAxisOptions", List({{2, IdleAnim}, {0, IdleAnim}}), uint8(1), uint8(2), uint8(1));
    for (const int32 Slot : {2, 0})
    {
        const UAnimNodeSequence* Node = Pawn->BodyStanceSlots[Slot]->GetCustomAnimNodeSeq();
        ASSERT_NE(Node, nullptr);
        EXPECT_EQ(Node->RootBoneOption[0], 1);
        EXPECT_EQ(Node->RootBoneOption[1], 2);
    }
    CallNative(Pawn, "BS_SetRootRotationOption", List({{0, IdleAnim}}), uint8(2));
    EXPECT_EQ(Pawn->BodyStanceSlots[0]->GetCustomAnimNodeSeq()->RootRotationOption[2], 2);
}

TEST(PawnAnimation, TheSettersReachTheEntrysNodeOrSlotAndStopAllEndsEverySlot)
{
    FSlotPawn Slots;
    AUVNPawn* Pawn = Slots.Pawn;
    const FBodyStanceList Entry = List({{0, IdleAnim}});
    const FBodyStanceList Other = List({{0, TurnLeftAnim}});
    // Played by duration: the one-second idle stretched to two plays at half rate.
    CallNative(Pawn, "BS_PlayByDuration", Entry, 2.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(CallNative<float>(Pawn, "BS_GetPlayRate", Entry), 0.5f);
    CallNative(Pawn, "BS_SetPlayRate", Entry, 3.0f);
    EXPECT_FLOAT_EQ(CallNative<float>(Pawn, "BS_GetPlayRate", Entry), 3.0f);
    UAnimNodeSlot* Slot = Pawn->BodyStanceSlots[0];
    UAnimNodeSequence* Node = Slot->GetCustomAnimNodeSeq();
    ASSERT_NE(Node, nullptr);
    // The flags named for the node's animation touch it only when it plays that animation.
    CallNative(Pawn, "BS_SetPlayingFlag", Other, false);
    CallNative(Pawn, "BS_SetForceAlwaysSlaveFlag", Other, true);
    EXPECT_TRUE(Node->bPlaying);
    EXPECT_FALSE(Node->bForceAlwaysSlave);
    CallNative(Pawn, "BS_SetPlayingFlag", Entry, false);
    CallNative(Pawn, "BS_SetForceAlwaysSlaveFlag", Entry, true);
    EXPECT_FALSE(Node->bPlaying);
    EXPECT_TRUE(Node->bForceAlwaysSlave);
    // Zero root translation and the slot's notifications follow whatever the node plays.
    CallNative(Pawn, "BS_SetbZeroRootTranslation", Other, true);
    EXPECT_TRUE(Node->bZeroRootTranslation);
    CallNative(Pawn, "BS_SetAnimEndNotify", Other, true);
    EXPECT_TRUE(Node->bCauseActorAnimEnd);
    CallNative(Pawn, "BS_SetEarlyAnimEndNotify", Other, false);
    EXPECT_FALSE(Slot->bEarlyAnimEndNotify);
    // An override swaps the animation of a playing slot.
    CallNative(Pawn, "BS_Override", Other);
    EXPECT_TRUE(CallNative<bool>(Pawn, "BS_IsPlaying", Other));
    // Stop all: every slot ends its custom animation and leaves its group.
    CallNative<float>(Pawn, "BS_Play", List({{1, IdleAnim}}), 1.0f, 0.0f, 0.0f, false, true, FName("Upper"));
    CallNative(Pawn, "BS_StopAll", 0.0f);
    for (const int32 Index : {0, 1})
    {
        EXPECT_FALSE(Pawn->BodyStanceSlots[Index]->bIsPlayingCustomAnim) << Index;
    }
    EXPECT_TRUE(Pawn->BodyStanceSlots[1]->GetCustomAnimNodeSeq()->SynchGroupName.IsNone());
}

TEST(PawnAnimation, SpecialActionQueriesFollowIndexAndSuspension)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    struct FCase
    {
        uint8 Index;
        bool bSuspended;
        bool bDoingA, bMelee, bEvading;
    };
    const FCase Cases[] = {{0, false, false, false, false}, {2, false, true, true, false},
                           {2, true, false, false, false},  {5, true, false, false, true},
                           {8, false, true, false, true},   {9, false, true, false, false}};
    for (const FCase& Case : Cases)
    {
        Pawn->SpecialActionIndex = Case.Index;
        Pawn->bSpecialActionSuspended = Case.bSuspended;
        EXPECT_EQ(CallNative<bool>(Pawn, "IsDoingASpecialAction"), Case.bDoingA) << int(Case.Index);
        EXPECT_EQ(CallNative<bool>(Pawn, "IsDoingSpecialMeleeAttack"), Case.bMelee) << int(Case.Index);
        EXPECT_EQ(CallNative<bool>(Pawn, "IsEvading"), Case.bEvading) << int(Case.Index);
        EXPECT_EQ(CallNative<bool>(Pawn, "IsDoingSpecialAction", Case.Index), !Case.bSuspended);
    }
    // Head tracking stops only for an existing action that asks for it; an index at the count counts as none.
    Pawn->SpecialActions.Add(nullptr);
    Pawn->SpecialActions.Add(ConstructObject<UHeadlessAction>(Pawn));
    Pawn->SpecialActionIndex = 1;
    EXPECT_FALSE(CallNative<bool>(Pawn, "ShouldHeadTrackFocusPoint"));
    Pawn->SpecialActionIndex = 2;
    EXPECT_TRUE(CallNative<bool>(Pawn, "ShouldHeadTrackFocusPoint"));
}

TEST(PawnAnimation, ARebuiltTreeLeavesNoReferenceIntoTheDiscardedOne)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    const UUVNAnimTurnInPlace* OldTurn = Pawn->TurnInPlaceNode;
    ASSERT_NE(OldTurn, nullptr);
    // A tree without the game's nodes and controls: every reference is null, none left from the old tree.
    Pawn->Mesh->SetAnimTreeTemplate(MakeSlotTree());
    CallNative(Pawn, "VantorCacheAnimNodes");
    EXPECT_EQ(Pawn->TurnInPlaceNode, nullptr);
    EXPECT_EQ(Pawn->MovementNode, nullptr);
    EXPECT_EQ(Pawn->AimOffsetNode, nullptr);
    EXPECT_EQ(Pawn->FootPlacementLeft, nullptr);
    EXPECT_EQ(Pawn->FootPlacementRight, nullptr);
    // The game tree again: the turn node is the new instance's.
    Pawn->Mesh->SetAnimTreeTemplate(Fixture.Tree);
    CallNative(Pawn, "VantorCacheAnimNodes");
    EXPECT_NE(Pawn->TurnInPlaceNode, OldTurn);
    EXPECT_EQ(static_cast<UAnimNode*>(Pawn->TurnInPlaceNode), Pawn->Mesh->FindAnimNode(TurnNodeName));
}
