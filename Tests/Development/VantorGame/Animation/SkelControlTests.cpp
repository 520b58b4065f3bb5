// The foot placement, planting and spring controls: the shared probe budget, the probe's height rules, the
// slope turn of the foot, and a spring that snaps rather than flies.
#include "Development/Src/VantorGame/Src/Animation/UVNSkelControls.h"
#include "Tests/Development/VantorGame/Pawn/PawnFixture.h"

#include <gtest/gtest.h>

using namespace Biped;

namespace
{
constexpr float Tick = 1.0f / 60.0f;
}

TEST(FootPlacement, FiveControlsWithABudgetOfTwoProbeOnceEveryThreeFrames)
{
    FWorld Fixture(10, true, 2);
    std::vector<UUVNSkelControl_FootPlacement*> Controls;
    std::vector<AUVNPawn*> Pawns;
    for (int32 Idx = 0; Idx < 3; ++Idx)
    {
        AUVNPawn* Pawn = Fixture.SpawnBiped({-1000.0f + 200.0f * static_cast<float>(Idx), -1000, 0});
        Pawns.push_back(Pawn);
        Controls.push_back(Pawn->FootPlacementLeft);
        if (Idx < 2)
        {
            Controls.push_back(Pawn->FootPlacementRight);
        }
    }
    Pawns[2]->FootPlacementRight->bEnableFootPlacement = false; // five probing controls
    Fixture.Run(0.5f);
    std::vector<int32> Rounds;
    for (int32 Frame = 0; Frame < 9; ++Frame)
    {
        std::vector<int32> Before;
        for (UUVNSkelControl_FootPlacement* Control : Controls)
        {
            Before.push_back(Control->LastTraceRound);
        }
        Fixture.World->Tick(Tick);
        EXPECT_LE(Fixture.GameInfo->FootTracesThisFrame, 2);
        for (std::size_t Idx = 0; Idx < Controls.size(); ++Idx)
        {
            if (Controls[Idx]->LastTraceRound != Before[Idx])
            {
                Rounds.push_back(Controls[Idx]->LastTraceRound);
            }
        }
    }
    // Nine frames of two probes: three rounds, each control once a round.
    EXPECT_EQ(Rounds.size(), 15u);
    for (UUVNSkelControl_FootPlacement* Control : Controls)
    {
        EXPECT_EQ(std::count(Rounds.begin(), Rounds.end(), Control->LastTraceRound), 5);
    }
}

TEST(FootPlacement, TheProbeLowersWithinItsLimitsAndIgnoresGroundTooFarBelow)
{
    FWorld Fixture(10, true, 8);
    AUVNPawn* Pawn = Fixture.SpawnBiped({-1000, 1000, 0});
    Pawn->bAlignToGround = false;
    Pawn->Physics = PHYS_None;
    UUVNSkelControl_FootPlacement* Left = Pawn->FootPlacementLeft;
    Left->SoleHeight = 10.0f;
    Left->MaxLower = 30.0f;
    // The foot point (the ankle) 12 above the ground with a sole of 10: lowered by 2.
    Pawn->Location.Z = HalfHeight - AnkleHeight + 12.0f;
    Fixture.Run(2 * Tick);
    EXPECT_NEAR(Left->Adjustment, 2.0f, 0.15f);
    // Flat ground 50 below the foot point with lowering up to 30: no hit, the foot keeps its pose.
    Pawn->Location.Z = HalfHeight - AnkleHeight + 50.0f;
    Fixture.Run(2 * Tick);
    EXPECT_FLOAT_EQ(Left->Adjustment, 0.0f);
    EXPECT_EQ(Left->TargetOffset, FVector());
}

TEST(FootPlacement, AFootOnASlopeTurnsToTheGroundNoFurtherThanItsLimit)
{
    struct FCase
    {
        float MaxFootAngle;
        float ExpectedDegrees;
    };
    // The slope is SlopeDegrees (15) steep.
    for (const FCase Case : {FCase{10.0f, 10.0f}, FCase{25.0f, SlopeDegrees}})
    {
        FWorld Fixture;
        const float Y = SlopeStartY + 300.0f;
        AUVNPawn* Pawn = Fixture.SpawnBiped({0, Y, (Y - SlopeStartY) * std::tan(SlopeDegrees * Pi / 180.0f)});
        for (UUVNSkelControl_FootPlacement* Foot : {Pawn->FootPlacementLeft, Pawn->FootPlacementRight})
        {
            Foot->bAlignFootToSlope = true;
            Foot->bUseReferencePlane = true; // the foot's own up axis is the one turned
            Foot->ReferenceBoneName = Foot == Pawn->FootPlacementLeft ? LeftFoot : RightFoot;
            Foot->ReferenceAxis = 3;
            Foot->MaxFootAngle = Case.MaxFootAngle;
        }
        Fixture.Run(2.0f);
        for (FName Foot : {LeftFoot, RightFoot})
        {
            const FVector Up = Pawn->Mesh->GetBoneWorldRotation(Pawn->Mesh->MatchRefBone(Foot)).RotateVector({0, 0, 1});
            EXPECT_NEAR(std::acos(Up.Z) * 180.0f / Pi, Case.ExpectedDegrees, 0.1f) << Case.MaxFootAngle;
            // Turned toward the ground's normal, which leans down the slope (-Y).
            EXPECT_LT(Up.Y, 0.0f);
            EXPECT_NEAR(Up.X, 0.0f, 1.e-3f);
        }
    }
}

TEST(FootPlanting, AFrameWithoutTimeLeavesTheBlendWhereItWas)
{
    FWorld Fixture(10, false);
    UUVNSkelControl_FootPlanting* Template = ConstructObject<UUVNSkelControl_FootPlanting>(Fixture.Tree);
    Template->ControlName = FName("PlantLeft");
    Template->PlantHeight = AnkleHeight + 2.0f;
    Template->PlantBlendTime = 0.5f;
    Fixture.Tree->SkelControlLists = {{LeftFoot, {Template}}};
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->bAlignToGround = false;
    Fixture.Run(0.1f);
    Pawn->Physics = PHYS_None;
    Fixture.Run(0.2f);
    auto* Plant = Cast<UUVNSkelControl_FootPlanting>(Pawn->Mesh->FindSkelControl(FName("PlantLeft")));
    ASSERT_NE(Plant, nullptr);
    ASSERT_TRUE(Plant->bPlanted);
    // Raised above the planting height, the foot starts to blend back to its pose.
    Pawn->Location.Z += 10.0f;
    Fixture.World->Tick(Tick);
    ASSERT_FALSE(Plant->bPlanted);
    const float Alpha = Plant->PlantAlpha;
    const float ToGo = Plant->PlantBlendTimeToGo;
    ASSERT_GT(Alpha, 0.5f);
    ASSERT_GT(ToGo, 0.4f);
    // A frame of no time (a paused world) moves nothing; the next real frames go on with the blend.
    Fixture.World->Tick(0.0f);
    EXPECT_FLOAT_EQ(Plant->PlantAlpha, Alpha);
    EXPECT_FLOAT_EQ(Plant->PlantBlendTimeToGo, ToGo);
    Fixture.World->Tick(Tick);
    EXPECT_LT(Plant->PlantAlpha, Alpha);
    EXPECT_GT(Plant->PlantAlpha, 0.0f);
}

TEST(Spring, AnOwnerThatTeleportsSnapsTheSpringToTheBone)
{
    FWorld Fixture(10, false);
    UUVNSkelControl_Spring* Template = ConstructObject<UUVNSkelControl_Spring>(Fixture.Tree);
    Template->ControlName = FName("Tail");
    Template->MaxStep = 50.0f;
    Fixture.Tree->SkelControlLists = {{Spine, {Template}}};
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->Physics = PHYS_None;
    Fixture.Run(0.2f);
    UUVNSkelControl_Spring* Spring = Cast<UUVNSkelControl_Spring>(Pawn->Mesh->FindSkelControl(FName("Tail")));
    ASSERT_NE(Spring, nullptr);
    // A small move lags behind.
    Pawn->Location.X += 10.0f;
    Fixture.World->Tick(Tick);
    const float Bone = Pawn->Location.X;
    EXPECT_LT(Spring->SpringLocation.X, Bone);
    // A teleport farther than MaxStep snaps to the bone.
    Pawn->Location.X += 500.0f;
    Fixture.World->Tick(Tick);
    EXPECT_NEAR(Spring->SpringLocation.X, Pawn->Location.X, 1.0f);
    EXPECT_TRUE(Spring->SpringVelocity.IsFinite());
}
