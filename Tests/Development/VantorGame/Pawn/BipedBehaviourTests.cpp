// The biped's behaviour, judged by where its bones end up in the world: soles on the ground of a slope and a
// step, a planted foot that stays put, a turn on the spot, the locomotion branches, and a route with corners.
#include "PawnFixture.h"

#include "Development/Src/VantorGame/Src/Animation/UVNAnimBlendNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimDirectionalNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimMovementNode.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimTurnInPlace.h"
#include "Development/Src/VantorGame/Src/Animation/UVNSkelControls.h"

#include <gtest/gtest.h>

using namespace Biped;

namespace
{
// How far a sole may be from the ground, in units.
constexpr float SoleTolerance = 1.5f;

float SoleGap(const FWorld& Fixture, const AUVNPawn& Pawn, FName Foot)
{
    const FVector Ankle = BoneWorld(Pawn, Foot);
    return Ankle.Z - AnkleHeight - Fixture.GroundHeight(Ankle);
}
} // namespace

TEST(BipedBehaviour, SolesRestOnFlatGround)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.Run(1.0f);
    EXPECT_NEAR(SoleGap(Fixture, *Pawn, LeftFoot), 0.0f, SoleTolerance);
    EXPECT_NEAR(SoleGap(Fixture, *Pawn, RightFoot), 0.0f, SoleTolerance);
}

TEST(BipedBehaviour, SolesRestOnAStep)
{
    FWorld Fixture;
    // Facing +Y, the left foot (-X side) stays on the floor while the body stands on the step's edge.
    AUVNPawn* Pawn = Fixture.SpawnBiped({StepEdgeX + 4.0f, 0, StepHeight}, -16384);
    Fixture.Run(2.0f);
    const FVector Left = BoneWorld(*Pawn, LeftFoot);
    const FVector Right = BoneWorld(*Pawn, RightFoot);
    ASSERT_LT(Left.X, StepEdgeX);
    ASSERT_GT(Right.X, StepEdgeX);
    EXPECT_NEAR(SoleGap(Fixture, *Pawn, LeftFoot), 0.0f, SoleTolerance) << Left.Z;
    EXPECT_NEAR(SoleGap(Fixture, *Pawn, RightFoot), 0.0f, SoleTolerance) << Right.Z;
}

TEST(BipedBehaviour, SolesRestOnASlope)
{
    FWorld Fixture;
    // Facing +X on a slope that rises toward +Y: the right foot stands higher than the left.
    const float Y = SlopeStartY + 300.0f;
    const float Z = (Y - SlopeStartY) * std::tan(SlopeDegrees * Pi / 180.0f);
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, Y, Z});
    Fixture.Run(2.0f);
    EXPECT_GT(BoneWorld(*Pawn, RightFoot).Z, BoneWorld(*Pawn, LeftFoot).Z + 2.0f);
    EXPECT_NEAR(SoleGap(Fixture, *Pawn, LeftFoot), 0.0f, SoleTolerance);
    EXPECT_NEAR(SoleGap(Fixture, *Pawn, RightFoot), 0.0f, SoleTolerance);
}

TEST(BipedBehaviour, APlantedFootStaysOnItsSpotWhileTheBodyMoves)
{
    FWorld Fixture(10, false);
    UUVNSkelControl_FootPlanting* Template = ConstructObject<UUVNSkelControl_FootPlanting>(Fixture.Tree);
    Template->ControlName = FName("PlantLeft");
    Template->PlantHeight = AnkleHeight + 2.0f;
    Template->PlantBlendTime = 0.1f;
    Template->JointTargetLocationSpace = BCS_OtherBoneSpace;
    Template->JointTargetSpaceBoneName = LeftCalf;
    Template->JointTargetLocation = {30, 0, 0};
    Fixture.Tree->SkelControlLists = {{LeftFoot, {Template}}};
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->bAlignToGround = false;
    Fixture.Run(0.1f);
    Pawn->Physics = PHYS_None; // the test moves the body itself
    Fixture.Run(0.5f);
    const FVector Planted = BoneWorld(*Pawn, LeftFoot);
    // The body slides 12 units forward; the planted foot keeps its world spot.
    for (int32 Frame = 0; Frame < 12; ++Frame)
    {
        Pawn->Location.X += 1.0f;
        Fixture.World->Tick(1.0f / 60.0f);
        EXPECT_LT((BoneWorld(*Pawn, LeftFoot) - Planted).Size(), 0.5f) << Frame;
    }
    EXPECT_GT((BoneWorld(*Pawn, RightFoot) - Planted).X, 10.0f);
    // Raised above the planting height the foot follows the body again.
    Pawn->Location.Z += 10.0f;
    Fixture.Run(0.5f);
    EXPECT_GT(BoneWorld(*Pawn, LeftFoot).X - Planted.X, 10.0f);
}

TEST(BipedBehaviour, ATurnOnTheSpotKeepsTheBodyFacingThenPlaysTheTransition)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({-500, 0, 0});
    Fixture.Run(0.5f);
    ASSERT_NEAR(PelvisYaw(*Pawn), 0, 30);
    // The actor turns a quarter at once; the body does not follow yet.
    Pawn->Rotation.Yaw = 16384;
    Fixture.World->Tick(1.0f / 60.0f);
    EXPECT_NEAR(PelvisYaw(*Pawn), 0, 200);
    UUVNAnimTurnInPlace* Turn = Pawn->TurnInPlaceNode;
    ASSERT_NE(Turn, nullptr);
    bool bPlayed = false;
    for (int32 Frame = 0; Frame < 180; ++Frame)
    {
        Fixture.World->Tick(1.0f / 60.0f);
        bPlayed = bPlayed || (Turn->bPlayingTransition && Turn->TransitionPlayers[0]->AnimSeqName == TurnLeftAnim);
    }
    EXPECT_TRUE(bPlayed);
    EXPECT_FALSE(Turn->bPlayingTransition);
    EXPECT_NEAR(Turn->YawOffset, 0, 600);
    EXPECT_NEAR(PelvisYaw(*Pawn), 16384, 600);
}

namespace
{
float ChildWeightSum(const UAnimNodeBlendBase& Node)
{
    float Sum = 0.0f;
    for (const FAnimBlendChild& Child : Node.Children)
    {
        Sum += Child.Weight;
    }
    return Sum;
}
} // namespace

TEST(BipedBehaviour, RunningStrafingBackingAndJumpingPickTheirBranches)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({-1500, -1500, 0});
    Fixture.Run(0.2f);
    UUVNAnimMovementNode* Move = Pawn->MovementNode;
    ASSERT_NE(Move, nullptr);
    auto* Run = Cast<UUVNAnimBlendByDirection>(Pawn->Mesh->FindAnimNode(RunDirectionNodeName));
    auto* Jump = Cast<UUVNAnimBlendByJump>(Pawn->Mesh->FindAnimNode(JumpNodeName));
    ASSERT_NE(Run, nullptr);
    ASSERT_NE(Jump, nullptr);
    struct FCase
    {
        FVector Velocity;
        int32 Child; // of the run direction node: 0 forward, 1 left, 2 back, 3 right
    };
    // Facing +X; Y is to the right.
    const FCase Cases[] = {{{500, 0, 0}, 0}, {{0, -500, 0}, 1}, {{-500, 0, 0}, 2}, {{0, 500, 0}, 3}};
    for (const FCase& Case : Cases)
    {
        Pawn->Velocity = Case.Velocity;
        Fixture.World->Tick(1.0f / 60.0f);
        Pawn->Velocity = Case.Velocity;
        Fixture.World->Tick(1.0f / 60.0f);
        EXPECT_EQ(Move->ActiveChildIndex, 2) << Case.Child;
        EXPECT_NEAR(Run->Children[static_cast<std::size_t>(Case.Child)].Weight, 1.0f, 1.e-3f) << Case.Child;
        EXPECT_NEAR(ChildWeightSum(*Run), 1.0f, 1.e-4f);
        EXPECT_NEAR(ChildWeightSum(*Move), 1.0f, 1.e-4f);
    }
    // Between forward and left the two share.
    Pawn->Velocity = FVector(1, -1, 0).SafeNormal() * 500.0f;
    Fixture.World->Tick(1.0f / 60.0f);
    EXPECT_NEAR(Run->Children[0].Weight, 0.5f, 0.02f);
    EXPECT_NEAR(Run->Children[1].Weight, 0.5f, 0.02f);
    EXPECT_NEAR(ChildWeightSum(*Run), 1.0f, 1.e-4f);
    // A jump: take-off, rising, falling, landing, ground.
    Pawn->Velocity = {0, 0, Pawn->JumpZ};
    Pawn->Physics = PHYS_Falling;
    Fixture.World->Tick(1.0f / 60.0f);
    EXPECT_EQ(Jump->JumpState, JUMP_TakeOff);
    std::vector<uint8> States{Jump->JumpState};
    for (int32 Frame = 0; Frame < 240 && Jump->JumpState != JUMP_OnGround; ++Frame)
    {
        Fixture.World->Tick(1.0f / 60.0f);
        if (States.back() != Jump->JumpState)
        {
            States.push_back(Jump->JumpState);
        }
        EXPECT_NEAR(ChildWeightSum(*Jump), 1.0f, 1.e-4f);
    }
    const std::vector<uint8> Expected{JUMP_TakeOff, JUMP_Rising, JUMP_Falling, JUMP_Landing, JUMP_OnGround};
    EXPECT_EQ(States, Expected);
}

TEST(BipedBehaviour, MoveTowardFollowsARouteCutsItsCornersAndArrives)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({-1500, -1500, 0});
    AVantorAI* AI = Fixture.World->Spawn<AVantorAI>(Pawn->Location);
    AI->Possess(Pawn);
    Pawn->bFaceMoveTarget = true;
    const FVector Points[] = {{-1500, -1500, 0}, {-900, -1500, 0}, {-900, -900, 0}, {-300, -900, 0}};
    std::vector<APathNode*> Nodes;
    for (const FVector& Point : Points)
    {
        Nodes.push_back(Fixture.World->Spawn<APathNode>(Point + FVector(0, 0, HalfHeight)));
    }
    AI->RouteCache.assign(Nodes.begin() + 1, Nodes.end());
    float ClosestToCorner[2] = {1.e9f, 1.e9f};
    bool bCut = false;
    std::size_t Leg = 1;
    for (int32 Frame = 0; Frame < 60 * 20 && Leg < Nodes.size(); ++Frame)
    {
        if (!AI->bMoving)
        {
            // The pawn moves from NextRouteNode toward CurrentRouteNode; PrevRouteNode is the one after it.
            Pawn->NextRouteNode = Nodes[Leg - 1];
            Pawn->CurrentRouteNode = Nodes[Leg];
            Pawn->PrevRouteNode = Leg + 1 < Nodes.size() ? Nodes[Leg + 1] : nullptr;
            Pawn->CornerCutFraction = -1.0f;
            AI->MoveToward(Nodes[Leg]);
        }
        const int32 Finished = AI->MovesFinished;
        Fixture.World->Tick(1.0f / 60.0f);
        bCut = bCut || Pawn->CornerCutFraction >= 0.5f;
        for (int32 Corner = 0; Corner < 2; ++Corner)
        {
            ClosestToCorner[Corner] =
                std::min(ClosestToCorner[Corner],
                         (Pawn->Location - Nodes[static_cast<std::size_t>(Corner) + 1]->Location).Size2D());
        }
        if (AI->MovesFinished != Finished)
        {
            ++Leg;
        }
    }
    EXPECT_EQ(Leg, Nodes.size());
    // Each cut corner took its node off the route; the last leg ends by reaching the node itself.
    ASSERT_EQ(AI->RouteCache.size(), 1u);
    EXPECT_EQ(AI->RouteCache[0], Nodes.back());
    EXPECT_TRUE(bCut);
    EXPECT_LE((Pawn->Location - Nodes.back()->Location).Size2D(),
              Pawn->CollisionComponent.Radius + Nodes.back()->CollisionComponent.Radius);
    // Cutting the corners keeps the path away from the corner points.
    EXPECT_GT(ClosestToCorner[0], 40.0f);
    EXPECT_GT(ClosestToCorner[1], 40.0f);
}
