// The game's animation nodes against the worked numbers of their rules: turn-in-place lag and transition
// choice, movement branch thresholds and rate scaling, the aim offset's corrections and smoothing, the
// directional blends, and the posture and jump blends.
#include "Development/Src/VantorGame/Src/Animation/UVNAnimAimOffset.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimBlendNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimDirectionalNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimMovementNode.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimTurnInPlace.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Animation/AnimNodeSequence.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Development/VantorGame/Pawn/PawnFixture.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Biped;

namespace
{
constexpr float Tick = 1.0f / 60.0f;

UUVNAnimTurnInPlace* TurnNode(AUVNPawn& Pawn)
{
    return Pawn.TurnInPlaceNode;
}

// A pawn whose script may answer the custom aim.
class UCustomAimPawn : public AUVNPawn
{
    NATIVE_CLASS(UCustomAimPawn, AUVNPawn, VantorGame, 0x0, Game)

public:
    bool bAnswers = false;
    FVector2D Answer;
    bool GetCustomAimOffset(FVector2D& OutAim)
    {
        if (bAnswers)
        {
            OutAim = Answer;
        }
        return bAnswers;
    }
};

class UAimOffAction : public UVantorSpecialAction
{
    NATIVE_CLASS(UAimOffAction, UVantorSpecialAction, VantorGame, 0x0, Engine)

public:
    bool DisableAimOffset() { return true; }
};
} // namespace

SCRIPT_HANDLERS(UAimOffAction, HANDLE(DisableAimOffset))
SCRIPT_HANDLERS(UCustomAimPawn, HANDLE(GetCustomAimOffset))

TEST(TurnInPlace, AYawStepAcrossTheSeamCountsAsTheShortTurn)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0}, 32000);
    Fixture.World->Tick(Tick);
    UUVNAnimTurnInPlace* Turn = TurnNode(*Pawn);
    const int32 Before = Turn->YawOffset;
    Pawn->Rotation.Yaw = -32000;
    Fixture.World->Tick(Tick);
    EXPECT_EQ(Turn->YawOffset - Before, 1536);
    EXPECT_NEAR(Turn->YawRate, 1536.0f / Tick, 1.0f);
}

TEST(TurnInPlace, TheLargestFittingTransitionOfTheOffsetsSignIsChosen)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.World->Tick(Tick);
    UUVNAnimTurnInPlace* Turn = TurnNode(*Pawn);
    Turn->Transitions = {{4096.0f, FName("Small")}, {8192.0f, FName("Large")}, {-16384.0f, FName("Back")}};
    Turn->AngleTolerance = 0.0f;
    struct FCase
    {
        int32 Offset;
        float Rate;
        int32 Chosen;
    };
    // Nothing plays yet and the yaw holds still, so the prediction is the offset itself.
    const FCase Cases[] = {{5000, 0.0f, 0}, {9000, 0.0f, 1}, {100, 0.0f, -1}, {-20000, 0.0f, 2}};
    for (const FCase& Case : Cases)
    {
        Turn->bPlayingTransition = false;
        Turn->CurrentTransition = -1;
        Turn->YawOffset = Case.Offset;
        Turn->YawRate = Case.Rate;
        Turn->TickAnim(Tick);
        EXPECT_EQ(Turn->bPlayingTransition ? Turn->CurrentTransition : -1, Case.Chosen) << Case.Offset;
    }
    // An offset of 0 makes every entry a candidate whose predicted test passes; with tolerance none fail.
    Turn->bPlayingTransition = false;
    Turn->YawOffset = 0;
    Turn->AngleTolerance = 20000.0f;
    Turn->TickAnim(Tick);
    EXPECT_EQ(Turn->CurrentTransition, 2);
}

TEST(TurnInPlace, AnEarlyTransitionGivesWayOnlyToALargerTurnTheSameWay)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->Physics = PHYS_None;
    Fixture.World->Tick(Tick);
    UUVNAnimTurnInPlace* Turn = TurnNode(*Pawn);
    UUVNAnimTurnInPlace_Player* Player = Turn->TransitionPlayers[0];
    // The table is +-16384 (entries 0 and 1) and +-4096 (entries 2 and 3); an offset of 5000 starts the small turn.
    Turn->YawOffset = 5000;
    Fixture.World->Tick(Tick);
    ASSERT_TRUE(Turn->bPlayingTransition);
    ASSERT_EQ(Turn->CurrentTransition, 2);
    Fixture.World->Tick(Tick);
    ASSERT_EQ(Turn->GetActivePlayer(), Player);
    const float Length = Player->GetAnimLength();
    struct FCase
    {
        float Fraction; // of the playing animation
        int32 Offset;
        int32 Transition;
        FName Anim;
    };
    const FCase Cases[] = {
        {0.6f, 20000, 2, FName("TurnSmallPositive")},  // past half: never replaced
        {0.1f, -20000, 2, FName("TurnSmallPositive")}, // early, but the other way
        {0.1f, 20000, 0, TurnLeftAnim},                // early, larger, the same way
    };
    for (const FCase& Case : Cases)
    {
        Player->SetPosition(Case.Fraction * Length, false);
        Turn->YawOffset = Case.Offset;
        Turn->TickAnim(Tick);
        EXPECT_TRUE(Turn->bPlayingTransition) << Case.Offset;
        EXPECT_EQ(Turn->CurrentTransition, Case.Transition) << Case.Fraction << " " << Case.Offset;
        EXPECT_EQ(Player->AnimSeqName, Case.Anim) << Case.Fraction << " " << Case.Offset;
    }
    // The replacement goes on from where the replaced one was.
    EXPECT_NEAR(Player->CurrentTime, 0.1f * Length, 1.e-4f);
}

TEST(TurnInPlace, ResetRotationTakesTheYawAsSeenWithoutCountingATurn)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->Physics = PHYS_None;
    Fixture.World->Tick(Tick);
    UUVNAnimTurnInPlace* Turn = TurnNode(*Pawn);
    AInterpActor* Platform = Fixture.World->Spawn<AInterpActor>({0, 0, -100});
    Platform->Rotation.Yaw = 1000;
    Pawn->SetBase(Platform);
    Pawn->Rotation.Yaw = 5000;
    Turn->YawOffset = 300;
    Turn->YawRate = 50.0f;
    CallNative(Turn, "ResetRotation");
    EXPECT_EQ(Turn->LastYaw, 4000); // relative to the base
    EXPECT_FLOAT_EQ(Turn->YawRate, 0.0f);
    EXPECT_EQ(Turn->YawOffset, 300);
    // Taking the yaw from the pawn stood on, while standing on no pawn: only the rate is cleared.
    Turn->YawSource = 1;
    Turn->YawRate = 50.0f;
    Pawn->Rotation.Yaw = 9000;
    CallNative(Turn, "ResetRotation");
    EXPECT_EQ(Turn->LastYaw, 4000);
    EXPECT_FLOAT_EQ(Turn->YawRate, 0.0f);
}

TEST(TurnInPlace, PlayersChooseChannelsAndTheSliderMapsTheOffset)
{
    FRecordingLog Log;
    UUVNAnimTurnInPlace_Player* Player = ConstructObject<UUVNAnimTurnInPlace_Player>();
    Player->Anims = {{FName("A"), 0.3f}, {FName("B"), 0.7f}};
    Player->TransitionAnims = {{FName("T"), FName("C")}};
    Player->PlayTransition(FName("T"), 0.0f);
    EXPECT_EQ(Player->ActiveChannel, 0);
    EXPECT_EQ(Player->Anims[0].AnimName, FName("C"));
    EXPECT_FLOAT_EQ(Player->Anims[0].Weight, 1.0f);
    EXPECT_FALSE(Log.Contains("Will cause a pop!"));
    // With a blend time the lightest channel is taken: a silent one quietly, one that still has weight with
    // a warning (and a blend shortened by the weight it has).
    Player->TransitionAnims = {{FName("U"), FName("D")}, {FName("V"), FName("E")}};
    Player->PlayTransition(FName("U"), 0.5f);
    EXPECT_EQ(Player->ActiveChannel, 1);
    EXPECT_FALSE(Log.Contains("Will cause a pop!"));
    Player->Anims[0].Weight = 0.3f;
    Player->Anims[1].Weight = 0.7f;
    Player->PlayTransition(FName("V"), 0.5f);
    EXPECT_EQ(Player->ActiveChannel, 0);
    EXPECT_EQ(Player->Anims[0].AnimName, FName("E"));
    EXPECT_TRUE(Log.Contains(
        "UUVNAnimTurnInPlace_Player::PlayTransition, playing E on channel 0 that has a weight of: 0.300000. Will "
        "cause a pop!"));
    EXPECT_FLOAT_EQ(Player->BlendTimeToGo, 0.35f);
    Player->PlayTransition(FName("Nope"), 0.0f);
    EXPECT_TRUE(Log.Contains("UUVNAnimTurnInPlace_Player: Transition not found for Nope"));
    Player->SetActiveChild(7, 0.0f);
    EXPECT_TRUE(Log.Contains("ChildIndex (7) outside number of Children (2)."));
    EXPECT_EQ(Player->ActiveChannel, 0);

    UUVNAnimTurnInPlace* Turn = ConstructObject<UUVNAnimTurnInPlace>();
    for (const auto& [Offset, Position] : {std::pair{-65536, 0.0f}, std::pair{0, 0.5f}, std::pair{65536, 1.0f}})
    {
        Turn->YawOffset = Offset;
        EXPECT_FLOAT_EQ(Turn->GetSliderPosition(0, 0), Position);
    }
    Turn->HandleSliderMove(0, 0, 0.75f);
    EXPECT_EQ(Turn->YawOffset, 32768);
    EXPECT_EQ(Turn->GetSliderDrawValue(0), FString(u"Yaw Offset: 32768"));
}

TEST(TurnInPlace, TurningWithTheBaseAloneKeepsTheOffsetAndANewBaseClearsIt)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    AInterpActor* Platform = Fixture.World->Spawn<AInterpActor>({0, 0, -100});
    Pawn->Physics = PHYS_None;
    Pawn->SetBase(Platform);
    Fixture.World->Tick(Tick);
    UUVNAnimTurnInPlace* Turn = TurnNode(*Pawn);
    Turn->YawOffset = 300;
    // Base and pawn turn together: the relative yaw does not change.
    Platform->Rotation.Yaw += 2000;
    Pawn->Rotation.Yaw += 2000;
    Fixture.World->Tick(Tick);
    EXPECT_EQ(Turn->YawOffset, 300);
    AInterpActor* Other = Fixture.World->Spawn<AInterpActor>({0, 0, -100});
    Pawn->SetBase(Other);
    Fixture.World->Tick(Tick);
    EXPECT_EQ(Turn->YawOffset, 0);
}

TEST(TurnInPlace, WithYawSourceOneTheRiddenPawnsTurnsCount)
{
    FWorld Fixture;
    AUVNPawn* Mount = Fixture.SpawnBiped({0, 0, 0});
    AUVNPawn* Rider = Fixture.SpawnBiped({0, 0, 2.0f * HalfHeight});
    Mount->Physics = PHYS_None;
    Rider->Physics = PHYS_None;
    Mount->SetBase(Fixture.World->WorldInfo);
    Rider->SetBase(Mount);
    UUVNAnimTurnInPlace* Turn = TurnNode(*Rider);
    Turn->YawSource = 1;
    Turn->Transitions.clear();
    Fixture.World->Tick(Tick);
    // The mount stands on the world: its turns relative to the world are the rider's lag.
    EXPECT_EQ(Turn->LastBase, Fixture.World->WorldInfo);
    Mount->Rotation.Yaw += 1000;
    Fixture.World->Tick(Tick);
    EXPECT_EQ(Turn->YawOffset, 1000);
    // A mount that stands on nothing has no base: its turns still count, measured from none, and a reset
    // measures the same way, so the next tick adds nothing.
    Mount->SetBase(nullptr);
    Fixture.World->Tick(Tick);
    EXPECT_EQ(Turn->LastBase, nullptr);
    EXPECT_EQ(Turn->YawOffset, 0);
    Mount->Rotation.Yaw += 700;
    Fixture.World->Tick(Tick);
    EXPECT_EQ(Turn->YawOffset, 700);
    CallNative(Turn, "ResetRotation");
    Fixture.World->Tick(Tick);
    EXPECT_EQ(Turn->YawOffset, 700);
}

TEST(MovementNode, BranchesFollowTheThresholdsAndRatesAreCapped)
{
    UUVNAnimMovementNode* Node = ConstructObject<UUVNAnimMovementNode>();
    Node->SpeedChildren = {{0.0f, {}}, {150.0f, {}}, {300.0f, {}}, {600.0f, {}}};
    Node->ThresholdAlpha = 0.5f;
    struct FCase
    {
        float Speed;
        int32 Branch;
    };
    for (const FCase Case :
         {FCase{1.0f, 0}, FCase{200.0f, 1}, FCase{225.0f, 1}, FCase{226.0f, 2}, FCase{500.0f, 3}, FCase{5000.0f, 3}})
    {
        EXPECT_EQ(Node->TargetBranch(Case.Speed, nullptr), Case.Branch) << Case.Speed;
    }
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->bPlayedDeath = true;
    EXPECT_EQ(Node->TargetBranch(500.0f, Pawn), 0);

    // A branch authored for 100 at 2000 plays at ten times, not twenty.
    UUVNAnimMovementNode* Move = Pawn->MovementNode;
    Move->bScalePlayRate = true;
    Move->SpeedChildren[2].Speed = 100.0f;
    UAnimNodeSequence* RunF =
        Cast<UAnimNodeSequence>(Cast<UAnimNodeBlendBase>(Move->Children[2].Anim)->Children[0].Anim);
    Move->SpeedChildren[2].SeqNodes = {RunF};
    Move->SpeedChildren[1].Speed = 50.0f;
    Pawn->bPlayedDeath = false;
    Pawn->Physics = PHYS_None;
    Pawn->Velocity = {2000, 0, 0};
    Fixture.World->Tick(Tick);
    EXPECT_EQ(Move->ActiveChildIndex, 2);
    EXPECT_FLOAT_EQ(RunF->Rate, 10.0f);
}

TEST(MovementNode, TheNodeKnowsTheTreeItIsPartOfAlsoAfterARebuild)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    ASSERT_NE(Pawn->MovementNode, nullptr);
    EXPECT_EQ(Pawn->MovementNode->AnimTree, Pawn->Mesh->Animations);
    // A new tree instance: the new node takes the new tree, not the one it replaces.
    Pawn->Mesh->SetAnimTreeTemplate(Fixture.Tree);
    Pawn->VantorCacheAnimNodes();
    EXPECT_EQ(Pawn->MovementNode->AnimTree, Pawn->Mesh->Animations);
}

TEST(MovementNode, AChildThatRefusesToBlendOutHoldsTheNodeOnIt)
{
    UUVNAnimMovementNode* Node = ConstructObject<UUVNAnimMovementNode>();
    UUVNAnimTurnInPlace* Turning = ConstructObject<UUVNAnimTurnInPlace>(Node);
    Node->AddChild(FName("Idle"), ConstructObject<UAnimNodeSequence>(Node));
    Node->AddChild(FName("Walk"), Turning);
    Node->AddChild(FName("Run"), ConstructObject<UAnimNodeSequence>(Node));
    Node->SpeedChildren = {{0.0f, {}}, {150.0f, {}}, {300.0f, {}}};
    Node->ThresholdAlpha = 0.5f;
    Node->InitAnim(nullptr, nullptr);
    Node->PreviewSpeed = 200.0f; // no pawn: the preview speed counts
    Node->TickAnim(Tick);
    ASSERT_EQ(Node->ActiveChildIndex, 1);
    // A turn transition that may not be blended away holds the walk branch although the speed asks for the run.
    Turning->bRelevant = true;
    Turning->bNoBlendOutWhileTurning = true;
    Turning->bPlayingTransition = true;
    Node->PreviewSpeed = 1000.0f;
    Node->TickAnim(Tick);
    EXPECT_EQ(Node->ActiveChildIndex, 1);
    Turning->bPlayingTransition = false;
    Node->TickAnim(Tick);
    EXPECT_EQ(Node->ActiveChildIndex, 2);
}

TEST(MovementNode, ALockedChildOfTheBlendListRefusesTheSwitchInPlay)
{
    FWorld Fixture;
    UUVNAnimBlendList* List = ConstructObject<UUVNAnimBlendList>();
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    List->SkelComponent = Pawn->Mesh;
    List->AddChild(FName("A"), ConstructObject<UAnimNodeSequence>());
    List->AddChild(FName("B"), ConstructObject<UAnimNodeSequence>());
    List->InitAnim(Pawn->Mesh, nullptr);
    List->ChildSwitchLocks = {0, 1};
    List->bRelevant = true;
    List->SetActiveChild(1, 0.0f);
    EXPECT_EQ(List->ActiveChildIndex, 0);
    List->bJustBecameRelevant = true;
    List->SetActiveChild(1, 0.0f);
    EXPECT_EQ(List->ActiveChildIndex, 1);
    // The slider picks the child nearest its position with that child's blend time.
    List->ChildSwitchLocks.clear();
    List->ChildBlendTimes = {0.0f, 0.0f};
    List->HandleSliderMove(0, 0, 0.2f);
    EXPECT_EQ(List->ActiveChildIndex, 0);
}

TEST(MovementNode, TheMimicryNodeBlendsByTheVelocityScriptSetsAndIgnoresTheOwner)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->Velocity = {600, 0, 0}; // the owner's own movement, which the node must not read
    auto* Mimic = ConstructObject<UUVNAnimNodeBlendBySpeedMimicry>();
    Mimic->SkelComponent = Pawn->Mesh;
    for (const char* Name : {"Idle", "Walk", "Run"})
    {
        Mimic->AddChild(FName(Name), ConstructObject<UAnimNodeSequence>());
    }
    Mimic->InitAnim(Pawn->Mesh, nullptr);
    Mimic->Constraints = {0.0f, 100.0f, 300.0f, 10000.0f};
    struct FCase
    {
        FVector Velocity;
        FVector Acceleration;
        bool bUseAcceleration;
        int32 Child;
    };
    const FCase Cases[] = {{{50, 0, 0}, {}, false, 0},
                           {{120, 160, 0}, {}, false, 1}, // 200 along the ground
                           {{0, 0, 350}, {}, false, 2},   // all three components count
                           {{50, 0, 0}, {0, 0, 400}, true, 2}};
    for (const FCase& Case : Cases)
    {
        Mimic->MimicVelocity = Case.Velocity;
        Mimic->MimicAcceleration = Case.Acceleration;
        Mimic->bUseAcceleration = Case.bUseAcceleration;
        Mimic->TickAnim(Tick);
        EXPECT_EQ(Mimic->ActiveChildIndex, Case.Child) << Case.Velocity.Size() << " " << Case.bUseAcceleration;
    }
    // In the editor's preview (no play begun) with bMimicInEditor, the editor's speed serves.
    Mimic->bMimicInEditor = true;
    Mimic->EditorSpeed = 150.0f;
    Fixture.World->bBegunPlay = false;
    EXPECT_FLOAT_EQ(Mimic->CalcSpeed(), 150.0f);
    Fixture.World->bBegunPlay = true;
    EXPECT_FLOAT_EQ(Mimic->CalcSpeed(), 400.0f);
}

TEST(AimOffset, AimSourcesTakeTheMountsViewOrScriptsAnswer)
{
    FWorld Fixture;
    AUVNPawn* Mount = Fixture.SpawnBiped({300, 0, 0});
    AUVNPawn* Rider = Fixture.SpawnBiped({0, 0, 0}, 0, UCustomAimPawn::StaticClass());
    Fixture.World->Tick(Tick);
    UUVNAnimAimOffset* Aim = Rider->AimOffsetNode;
    ASSERT_NE(Aim, nullptr);
    // Source 1 with the rider on a mount: the mount's facing mode and view decide; a rider on the world keeps
    // its own. A pawn of facing mode 6 controlled by a player aims by its yaw against the facing.
    auto* Player = Fixture.World->Spawn<AUVNPlayerController>({});
    Player->Possess(Mount);
    Mount->FacingMode = FacingModeRotation;
    Mount->Rotation.Yaw = 4096;
    Mount->FacingRotation.Yaw = 0;
    Aim->AimSource = 1;
    Aim->Aim = {0.0f, 0.0f};
    Rider->Mesh->Rotation = {};
    EXPECT_NEAR(Aim->GetAim().X, 0.0f, 1.e-4f);
    Rider->SetBase(Mount);
    EXPECT_NEAR(Aim->GetAim().X, 0.25f, 1.e-4f);
    // Source 2: script's answer when it has one.
    Aim->AimSource = 2;
    auto* Custom = Cast<UCustomAimPawn>(Rider);
    Custom->Answer = {0.5f, -0.25f};
    Custom->bAnswers = true;
    EXPECT_NEAR(Aim->GetAim().X, 0.5f, 1.e-4f);
    EXPECT_NEAR(Aim->GetAim().Y, -0.25f, 1.e-4f);
    Custom->bAnswers = false;
    Aim->Aim = {0.1f, 0.0f};
    EXPECT_NEAR(Aim->GetAim().X, 0.1f, 1.e-4f);
}

TEST(AimOffset, TheMeshYawAndTheTurnLagCorrectTheAimWhichWrapsIntoRange)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.World->Tick(Tick);
    UUVNAnimAimOffset* Aim = Pawn->AimOffsetNode;
    ASSERT_NE(Aim, nullptr);
    Aim->Aim = {0.0f, 0.0f};
    Pawn->Mesh->Rotation.Yaw = 4096;
    EXPECT_NEAR(Aim->GetAim().X, -0.25f, 1.e-4f);
    Pawn->Mesh->Rotation.Yaw = 0;
    // 1.9 with a lag of +0.5 (at full weight) is 2.4, wrapped to -1.6.
    Aim->Aim = {1.9f, 0.0f};
    Pawn->TurnInPlaceNode->YawOffset = 8192;
    ASSERT_GT(Pawn->TurnInPlaceNode->NodeTotalWeight, 0.99f);
    EXPECT_NEAR(Aim->GetAim().X, -1.6f, 1.e-3f);
}

TEST(AimOffset, AFlipAcrossTheBackIsSmoothedAndASwitchedOffAimReturnsToCentre)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.World->Tick(Tick);
    UUVNAnimAimOffset* Aim = Pawn->AimOffsetNode;
    Aim->FlipBlendTime = 0.2f;
    Aim->bJustBecameRelevant = false;
    Aim->LastInputAim = Aim->LastOutputAim = {0.9f, 0.0f};
    FVector2D Value{-0.9f, 0.0f};
    Aim->PostAimProcessing(Value);
    EXPECT_GT(Value.X, -0.9f + 0.5f); // smoothed, not jumped
    Aim->FlipBlendTimeToGo = 0.0f;
    Aim->LastInputAim = Aim->LastOutputAim = {0.2f, 0.0f};
    Value = {-0.2f, 0.0f};
    Aim->PostAimProcessing(Value);
    EXPECT_FLOAT_EQ(Value.X, -0.2f);
    // A special action that switches the aim off pulls it toward centre by dt / (DisableBlendTime - dt).
    Pawn->SpecialActions.Add(nullptr);
    Pawn->SpecialActions.Add(ConstructObject<UAimOffAction>(Pawn));
    Pawn->SpecialActionIndex = 1;
    Aim->DisableBlendTime = 0.5f;
    Aim->LastOutputAim = {1.0f, 0.0f};
    Aim->LastInputAim = {1.0f, 0.0f};
    Value = {1.0f, 0.0f};
    Aim->PostAimProcessing(Value);
    EXPECT_TRUE(Aim->bAimDisabled);
    EXPECT_NEAR(Value.X, 1.0f - Tick / (0.5f - Tick), 1.e-4f);
}

TEST(DirectionalBlend, MeasuredAnglesAreSignedToTheLeft)
{
    float Angle = 7.0f;
    EXPECT_TRUE(MeasureDirection({}, {100, 0, 0}, Angle));
    EXPECT_NEAR(Angle, 0.0f, 1.e-5f);
    EXPECT_TRUE(MeasureDirection({}, {0, -100, 0}, Angle)); // -Y is to the left
    EXPECT_NEAR(Angle, Pi / 2, 1.e-5f);
    EXPECT_TRUE(MeasureDirection({}, {-100, 0, 0}, Angle));
    EXPECT_NEAR(Angle, Pi, 1.e-5f);
    EXPECT_FALSE(MeasureDirection({}, {0.001f, 0, 0}, Angle)); // standing keeps the last angle
    EXPECT_NEAR(Angle, Pi, 1.e-5f);
    // Rate limiting turns 20 degrees through 180, not 340 the long way.
    const float From = 170.0f * Pi / 180.0f;
    const float To = -170.0f * Pi / 180.0f;
    const float Next = SmoothDirection(From, To, DIRSMOOTH_RateLimited, 600.0f, 1.0f / 60.0f);
    EXPECT_NEAR(Next, 180.0f * Pi / 180.0f, 1.e-3f);
}

TEST(DirectionalBlend, TheTwoDirectionsAroundTheAngleShareTheWeight)
{
    UUVNAnimBlendByDirection* Node = ConstructObject<UUVNAnimBlendByDirection>();
    Node->Directions = {{FName("F"), 0.0f}, {FName("L"), 90.0f}, {FName("B"), 180.0f}, {FName("R"), -90.0f}};
    for (int32 Idx = 0; Idx < 4; ++Idx)
    {
        Node->AddChild(Node->Directions[static_cast<std::size_t>(Idx)].Name, nullptr);
    }
    std::vector<float> Weights;
    Node->DirectionWeights(30.0f * Pi / 180.0f, Weights);
    EXPECT_NEAR(Weights[0], 2.0f / 3.0f, 1.e-4f);
    EXPECT_NEAR(Weights[1], 1.0f / 3.0f, 1.e-4f);
    EXPECT_NEAR(Weights[2] + Weights[3], 0.0f, 1.e-6f);
    // The four-way channels.
    float Targets[4];
    FourWayTargets(3.0f * Pi / 4.0f, Targets);
    EXPECT_NEAR(Targets[DIRCHAN_Backward], 0.5f, 1.e-4f);
    EXPECT_NEAR(Targets[DIRCHAN_Left], 0.5f, 1.e-4f);
    FourWayTargets(-Pi / 4.0f, Targets);
    EXPECT_NEAR(Targets[DIRCHAN_Forward], 0.5f, 1.e-4f);
    EXPECT_NEAR(Targets[DIRCHAN_Right], 0.5f, 1.e-4f);
    // The editor slider and its text.
    Node->HandleSliderMove(0, 0, 1.0f);
    Node->HandleSliderMove(0, 1, 0.25f);
    EXPECT_FLOAT_EQ(Node->PreviewX, 1.0f);
    EXPECT_FLOAT_EQ(Node->PreviewY, 0.5f);
    EXPECT_FLOAT_EQ(Node->GetSliderPosition(0, 1), 0.25f);
    Node->TargetAngle = Pi / 2;
    EXPECT_EQ(Node->GetSliderDrawValue(0).ToUtf8(), "X=1.00,Y=0.50, TargetAngle:  90");
    Node->OnAddChild(4);
    EXPECT_EQ(Node->Directions.size(), 5u);
    Node->OnRemoveChild(0);
    EXPECT_EQ(Node->Directions[0].Name, FName("L"));
}

TEST(DirectionalBlend, TheLayerAtFullBackwardWeightShowsOnlyTheShiftedPhase)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    UUVNAnimSyncdLayerDirectionOffset* Layer = ConstructObject<UUVNAnimSyncdLayerDirectionOffset>(Pawn);
    Layer->InitAnim(Pawn->Mesh, nullptr);
    Layer->SetAnim(FName("RunF"));
    Layer->BackwardOffset = 0.5f;
    Layer->BackwardWeight = 1.0f;
    Layer->CurrentTime = 0.1f;
    const int32 NumBones = Pawn->Mesh->SkeletalMesh->NumBones();
    FPose Shifted(static_cast<std::size_t>(NumBones));
    FPose Direct(static_cast<std::size_t>(NumBones));
    FRootMotion Motion;
    Layer->GetBoneAtoms(Shifted.data(), Motion, 0);
    EXPECT_FLOAT_EQ(Layer->CurrentTime, 0.1f); // restored
    Layer->BackwardWeight = 0.0f;
    Layer->CurrentTime = 0.1f + 0.4f;
    Layer->GetBoneAtoms(Direct.data(), Motion, 0);
    const int32 Thigh = Pawn->Mesh->MatchRefBone(LeftThigh);
    EXPECT_TRUE(
        Shifted[static_cast<std::size_t>(Thigh)].Rotation.Equals(Direct[static_cast<std::size_t>(Thigh)].Rotation));
}

TEST(JumpBlend, JumpsAndFallsEnterTheirStatesAndTheLandingIsPredicted)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.World->Tick(Tick);
    UUVNAnimBlendByJump* Jump = Cast<UUVNAnimBlendByJump>(Pawn->Mesh->FindAnimNode(JumpNodeName));
    ASSERT_EQ(Jump->JumpState, JUMP_OnGround);
    // Walking off a ledge falls at once.
    Pawn->Physics = PHYS_Falling;
    Pawn->Velocity = {0, 0, -10};
    Jump->TickAnim(Tick);
    EXPECT_EQ(Jump->JumpState, JUMP_Falling);
    Pawn->Physics = PHYS_Walking;
    Jump->TickAnim(Tick);
    Pawn->Physics = PHYS_Falling;
    Pawn->Velocity = {};
    Jump->TickAnim(Tick);
    EXPECT_EQ(Jump->JumpState, JUMP_TakeOff);
    // Falling straight down with ground 0.4 s ahead: no landing yet; 0.2 s ahead: landing.
    Jump->PreLandTime = 0.3f;
    Jump->LeanOutTime = 0.5f;
    Jump->JumpState = JUMP_Falling;
    const float Speed = 500.0f;
    Pawn->Velocity = {0, 0, -Speed};
    Fixture.World->GravityZ = 0.0f;
    Pawn->Location.Z = HalfHeight + Speed * 0.4f;
    Jump->TickAnim(Tick);
    EXPECT_EQ(Jump->JumpState, JUMP_Falling);
    Pawn->Location.Z = HalfHeight + Speed * 0.2f;
    Jump->TickAnim(Tick);
    EXPECT_EQ(Jump->JumpState, JUMP_Landing);
}

TEST(JumpBlend, TheLeanNodeAboveFollowsTheJumpAndTheAimNodeItNames)
{
    FWorld Fixture;
    // A jump-lean node between the posture blend and the jump blend, following the game's aim node by name.
    std::vector<UAnimNode*> Nodes;
    Fixture.Tree->GetNodes(Nodes);
    const auto Found = std::find_if(Nodes.begin(), Nodes.end(),
                                    [](const UAnimNode* Node) { return Node->NodeName == FName("Posture"); });
    ASSERT_NE(Found, Nodes.end());
    UUVNAnimBlendByPosture* Posture = Cast<UUVNAnimBlendByPosture>(*Found);
    UUVNAnimJumpLeanOffset* Template = ConstructObject<UUVNAnimJumpLeanOffset>(Fixture.Tree);
    Template->NodeName = FName("JumpLean");
    Template->AimNodeName = FName("UVNAnimAimOffset");
    Template->AddChild(FName("Input"), Posture->Children[0].Anim);
    Posture->Children[0].Anim = Template;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.World->Tick(Tick);
    UUVNAnimBlendByJump* Jump = Cast<UUVNAnimBlendByJump>(Pawn->Mesh->FindAnimNode(JumpNodeName));
    UUVNAnimJumpLeanOffset* Lean = Cast<UUVNAnimJumpLeanOffset>(Pawn->Mesh->FindAnimNode(FName("JumpLean")));
    ASSERT_NE(Lean, nullptr);
    EXPECT_EQ(Jump->JumpLeanNode, Lean);
    EXPECT_EQ(Lean->CachedAimNode, Pawn->AimOffsetNode); // the tree has no node named "AimNode"

    // Leaving the ground blends the lean in over LeanInTime.
    Jump->LeanInTime = 0.25f;
    Jump->PreLandTime = 0.3f;
    Jump->LeanOutTime = 0.5f;
    Fixture.World->GravityZ = 0.0f;
    Pawn->Physics = PHYS_Falling;
    Pawn->Velocity = {0, 0, 100};
    Jump->TickAnim(Tick);
    EXPECT_EQ(Jump->JumpState, JUMP_TakeOff);
    EXPECT_FLOAT_EQ(Lean->LeanWeightTarget, 1.0f);
    EXPECT_FLOAT_EQ(Lean->BlendTimeToGo, 0.25f);
    // The ground 0.4 s ahead: the lean blends out over LeanOutTime and the state stays falling.
    Jump->JumpState = JUMP_Falling;
    const float Speed = 500.0f;
    Pawn->Velocity = {0, 0, -Speed};
    Pawn->Location.Z = HalfHeight + Speed * 0.4f;
    Jump->TickAnim(Tick);
    EXPECT_EQ(Jump->JumpState, JUMP_Falling);
    EXPECT_FLOAT_EQ(Lean->LeanWeightTarget, 0.0f);
    EXPECT_FLOAT_EQ(Lean->BlendTimeToGo, 0.5f);
    // Landing clears what is left of the lean, once; a pawn that stays on the ground leaves the lean alone.
    Pawn->Physics = PHYS_Walking;
    Lean->LeanWeight = 0.4f;
    Jump->TickAnim(Tick);
    EXPECT_EQ(Jump->JumpState, JUMP_OnGround);
    EXPECT_FLOAT_EQ(Lean->LeanWeight, 0.0f);
    Lean->LeanWeight = 0.4f;
    Jump->TickAnim(Tick);
    EXPECT_FLOAT_EQ(Lean->LeanWeight, 0.4f);
}

TEST(PostureBlend, ThePostureFlagPicksTheChild)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.World->Tick(Tick);
    UUVNAnimBlendByPosture* Posture = Cast<UUVNAnimBlendByPosture>(Pawn->Mesh->FindAnimNode(FName("Posture")));
    ASSERT_NE(Posture, nullptr);
    Pawn->bPostureFlag = true;
    Fixture.Run(0.5f);
    EXPECT_EQ(Posture->ActiveChildIndex, 1);
    EXPECT_FLOAT_EQ(Posture->Children[1].Weight, 1.0f);
    Pawn->bPostureFlag = false;
    Fixture.Run(0.5f);
    EXPECT_EQ(Posture->ActiveChildIndex, 0);
}
