// The player controller's natives and post-process layers, the pawn's per-tick mesh offsets and ground
// alignment, the bagger's arm, the scout, the sprint condition, the skill notifies and the team test.
#include "PawnFixture.h"

#include "Development/Src/VantorGame/Src/Pawn/SkillNotify.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawnBaggerBase.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNScout.h"
#include "Platform/Animation/SkelControl.h"
#include "Platform/Core/Config.h"
#include "Platform/Script/ScriptCall.h"
#include "Platform/World/SystemSettings.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Biped;

namespace
{
constexpr float Tick = 1.0f / 60.0f;

class UTrackingBot : public AUDKBot
{
    NATIVE_CLASS(UTrackingBot, AUDKBot, VantorGame, 0x0, Game)
};

class UTeamActor : public AActor
{
    NATIVE_CLASS(UTeamActor, AActor, VantorGame, 0x0, Engine)

public:
    uint8 Team = 255;
    uint8 GetTeamNum() override { return Team; }
};

class UTeamGame : public AGameInfo
{
    NATIVE_CLASS(UTeamGame, AGameInfo, VantorGame, 0x0, Game)

public:
    UTeamGame() { bTeamGame = true; }
};

class UCountingBagger : public AUVNPawnBaggerBase
{
    NATIVE_CLASS(UCountingBagger, AUVNPawnBaggerBase, VantorGame, 0x0, Game)

public:
    int32 Sounds = 0;
    int32 Stops = 0;
    void BaggerPlayLocalSound(UObject*, bool, bool) { ++Sounds; }
    void StopBagger() { ++Stops; }
};

// A script object that script stores as the controller's special-action handler.
class UActionGate : public UObject
{
    NATIVE_CLASS(UActionGate, UObject, TestScript, 0x0, Game)

public:
    SCRIPT_EVENT(CanDoSpecialAction, bool(uint8 ActionIndex, bool bFlag))
    uint8 Allowed = 0;
    bool CanDoSpecialAction(uint8 ActionIndex, bool bFlag) { return ActionIndex == Allowed && bFlag; }
};
} // namespace

SCRIPT_HANDLERS(UCountingBagger, HANDLE(BaggerPlayLocalSound), HANDLE(StopBagger))
SCRIPT_HANDLERS(UActionGate, HANDLE(CanDoSpecialAction))

TEST(PlayerController, SystemSettingsApplyEntriesEvenWithoutTheBucket)
{
    FTemporaryConfig Config;
    FWorld Fixture;
    AUVNPlayerController* Controller = Fixture.World->Spawn<AUVNPlayerController>({});
    FRecordingLog Log;
    TArray<FSystemSettingEntry> Entries;
    Entries.Add({u"MaxAnisotropy", false, 8, 0.0f});
    Entries.Add({u"NoSuchSetting", false, 1, 0.0f});
    Entries.Add({u"ScreenPercentage", false, 0, 75.5f});
    Entries.Add({u"Bloom", false, 0, 0.0f});
    CallNative(Controller, "ApplySystemSettings", Entries, FString(u"Missing"));
    EXPECT_TRUE(Log.Contains("Could not find bucket named 'Missing'"));
    EXPECT_TRUE(Log.Contains("Int MaxAnisotropy set to 8"));
    EXPECT_TRUE(Log.Contains("Could not find setting named 'NoSuchSetting'"));
    EXPECT_TRUE(Log.Contains("Float ScreenPercentage set to 75.5"));
    EXPECT_TRUE(Log.Contains("Bool Bloom set to 0"));
    EXPECT_EQ(FSystemSettings::Get().Find(u"MaxAnisotropy")->IntValue, 8);
    FString Saved;
    EXPECT_TRUE(FConfigCache::Get().GetString(u"SystemSettings", u"MaxAnisotropy", Saved, u"Engine"));
    EXPECT_EQ(Saved, FString(u"8"));
}

TEST(PlayerController, CameraSpaceSpecialActionsAndFrameRate)
{
    FWorld Fixture;
    AUVNPlayerController* Controller = Fixture.World->Spawn<AUVNPlayerController>({});
    UCameraAnim* Anim = ConstructObject<UCameraAnim>();
    EXPECT_FALSE(CallNative<bool>(Controller, "CameraAnimHasEnoughSpace", Anim));
    Controller->PlayerCamera = Fixture.World->Spawn<ACamera>({0, 0, 200});
    EXPECT_TRUE(CallNative<bool>(Controller, "CameraAnimHasEnoughSpace", Anim));
    Controller->PlayerCamera->Location.Z = 10.0f; // the box dips into the floor
    EXPECT_FALSE(CallNative<bool>(Controller, "CameraAnimHasEnoughSpace", Anim, 1.0f));
    EXPECT_TRUE(CallNative<bool>(Controller, "CameraAnimHasEnoughSpace", Anim, 0.1f));
    EXPECT_TRUE(CallNative<bool>(Controller, "CanDoSpecialAction", uint8(0), false));
    EXPECT_FALSE(CallNative<bool>(Controller, "CanDoSpecialAction", uint8(3), false));
    // With a handler, its answer, given the same index and flag.
    UActionGate* Gate = ConstructObject<UActionGate>();
    Gate->Allowed = 3;
    Controller->SpecialActionHandler = Gate;
    EXPECT_TRUE(CallNative<bool>(Controller, "CanDoSpecialAction", uint8(3), true));
    EXPECT_FALSE(CallNative<bool>(Controller, "CanDoSpecialAction", uint8(3), false));
    EXPECT_FALSE(CallNative<bool>(Controller, "CanDoSpecialAction", uint8(2), true));
    Fixture.World->Tick(0.02f);
    Fixture.World->Tick(0.04f);
    EXPECT_NEAR(CallNative<float>(Controller, "GetFPS"), 1000.0f / (0.75f * 20.0f + 0.25f * 40.0f), 0.01f);
}

TEST(PlayerController, PostProcessLayersBlendOverrideAndAdd)
{
    FWorld Fixture;
    AUVNPlayerController* Controller = Fixture.World->Spawn<AUVNPlayerController>({});
    FPostProcessSettings View;
    Controller->AdditivePostProcess = {};
    Controller->AdditivePostProcess.Bloom_Scale = 0.0f;
    Controller->AdditivePostProcess.Scene_HighLights = {};
    Controller->AdditivePostProcess.Scene_MidTones = {};
    Controller->AdditivePostProcess.Scene_Shadows = {0.1f, 0.1f, 0.1f};
    // Override on with no flags set changes nothing; the additive layer still applies.
    Controller->bUseOverridePostProcess = true;
    Controller->OverridePostProcess.Settings.Bloom_Scale = 9.0f;
    const float BloomBefore = View.Bloom_Scale + Controller->AdditivePostProcess.Bloom_Scale;
    const float DesaturationAdded = Controller->AdditivePostProcess.Scene_Desaturation;
    Controller->ModifyPostProcessSettings(View);
    EXPECT_FLOAT_EQ(View.Bloom_Scale, BloomBefore);
    EXPECT_FLOAT_EQ(View.Scene_Shadows.X, 0.1f);
    EXPECT_FLOAT_EQ(View.Scene_Desaturation, DesaturationAdded);
    // With the flag, the override replaces; the blend moves by alpha of the difference to the camera defaults.
    FPostProcessSettings Second;
    Controller->OverridePostProcess.bOverride_Bloom_Scale = true;
    UCameraModifier* Modifier = ConstructObject<UCameraModifier>();
    Modifier->Alpha = 0.5f;
    Controller->PostProcessBlendModifier = Modifier;
    Controller->BlendPostProcess.Scene_TonemapperScale = 3.0f; // defaults 1: adds (3 - 1) x 0.5
    Controller->ModifyPostProcessSettings(Second);
    EXPECT_FLOAT_EQ(Second.Bloom_Scale, 9.0f);
    EXPECT_FLOAT_EQ(Second.Scene_TonemapperScale, 2.0f + Controller->AdditivePostProcess.Scene_TonemapperScale);
}

TEST(PawnTick, MeshOffsetsAbsorbAStepDownAndSettle)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({StepEdgeX + 40.0f, 0, StepHeight});
    Fixture.Run(0.5f);
    // Walk off the step toward -X: the body drops 10 but the mesh first stays, then settles.
    Pawn->Velocity = {-300, 0, 0};
    Pawn->Location.X = StepEdgeX - Radius - 1.0f;
    const float Before = Pawn->Location.Z;
    Pawn->SmoothStep(Pawn->Location + FVector(0, 0, StepHeight), Tick);
    EXPECT_NEAR(Pawn->MeshTranslationOffset.Z, StepHeight, 1.e-3f);
    EXPECT_FLOAT_EQ(Pawn->Location.Z, Before);
    // It settles at speed max(10 x 20 / 48, 12) per second for a locally controlled pawn: 12 here.
    Pawn->Velocity = {};
    Pawn->Physics = PHYS_None;
    Pawn->bAlignToGround = false;
    Pawn->TickSpecial(0.05f);
    EXPECT_NEAR(Pawn->MeshTranslationOffset.Z, StepHeight * (1.0f - 0.05f * 12.0f), 1.e-3f);
    // The mesh carries the offset in actor space.
    EXPECT_NEAR(Pawn->Mesh->Translation.Z, -HalfHeight + Pawn->MeshTranslationOffset.Z + Pawn->GroundAlignOffset.Z,
                1.e-3f);
}

TEST(PawnTick, TheSecondaryOffsetFollowsItsTargetAndTheMeshCarriesBothOffsets)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0}, 16384);
    Pawn->Physics = PHYS_None;
    Pawn->SecondaryMeshOffsetTarget = {0, 20, 0};
    Pawn->SecondaryMeshOffsetRate = 10.0f;
    Pawn->TickSpecial(0.05f);
    // Interp-to: half the way at 10 per second over 0.05 s.
    EXPECT_NEAR(Pawn->SecondaryMeshOffset.Y, 10.0f, 1.e-4f);
    // World offsets reach the mesh in actor space: a pawn turned a quarter left sees world +Y as its +X.
    // (The ground alignment's forced update puts it there; the settling step alone updates only on a change of
    // the world-space offset.)
    EXPECT_NEAR(Pawn->Mesh->Translation.X, 10.0f, 1.e-3f);
    EXPECT_NEAR(Pawn->Mesh->Translation.Y, 0.0f, 1.e-3f);
}

TEST(PawnTick, ALockedOffsetTakesNewValuesUntilItSettlesAndAnUnlockedOneNeedsAChangeOrForce)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->bAlignToGround = false;
    // Unlocked: a change or force recomputes; the same value without force does not; a turret's driver keeps it.
    EXPECT_TRUE(Pawn->UpdateMeshTranslationOffset({0, 0, 4}, false));
    EXPECT_NEAR(Pawn->Mesh->Translation.Z, 4.0f - HalfHeight, 1.e-4f);
    EXPECT_FALSE(Pawn->UpdateMeshTranslationOffset({0, 0, 4}, false));
    EXPECT_TRUE(Pawn->UpdateMeshTranslationOffset({0, 0, 4}, true));
    // Locked: stored while not settled, settled once every offset is zero, then deaf to new values.
    Pawn->bMeshOffsetLocked = true;
    Pawn->GroundAlignOffset = {};
    EXPECT_FALSE(Pawn->UpdateMeshTranslationOffset({0, 0, 2}, false));
    EXPECT_EQ(Pawn->MeshTranslationOffset, FVector(0, 0, 2));
    EXPECT_FALSE(Pawn->bMeshOffsetSettled);
    Pawn->UpdateMeshTranslationOffset({}, false);
    EXPECT_TRUE(Pawn->bMeshOffsetSettled);
    Pawn->UpdateMeshTranslationOffset({0, 0, 7}, true);
    EXPECT_EQ(Pawn->MeshTranslationOffset, FVector());
    EXPECT_NEAR(Pawn->Mesh->Translation.Z, -HalfHeight, 1.e-4f);
    // Unlocking clears the settled mark.
    Pawn->bMeshOffsetLocked = false;
    Pawn->UpdateMeshTranslationOffset({0, 0, 1}, false);
    EXPECT_FALSE(Pawn->bMeshOffsetSettled);
}

TEST(PawnTick, AStepDownOntoASlopeLiftsThePawnClearOfItsSurface)
{
    FWorld Fixture;
    const float Rise = std::tan(SlopeDegrees * Pi / 180.0f);
    const float Y = SlopeStartY + 300.0f;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, Y, 0});
    Pawn->Velocity = {};
    Pawn->SetBase(Fixture.World->WorldInfo);
    // The box's bottom one unit above the highest slope point under it.
    const float Gap = 1.0f;
    Pawn->Location = {0, Y, (Y + Radius - SlopeStartY) * Rise + HalfHeight + Gap};
    const FVector Before = Pawn->Location;
    Pawn->SmoothStep(Before + FVector(0, 0, 5), Tick);
    // The sweep stops its skin short of the surface, so it reports the gap less the skin.
    EXPECT_NEAR(Pawn->Location.Z - Before.Z, 2.15f - (Gap - TraceSkinDistance), 0.02f);
    // Farther than 1.9 above it, nothing lifts.
    Pawn->Location = Before + FVector(0, 0, 1.5f);
    Pawn->SmoothStep(Pawn->Location + FVector(0, 0, 5), Tick);
    EXPECT_FLOAT_EQ(Pawn->Location.Z, Before.Z + 1.5f);
}

TEST(PawnTick, TrackersColoursBlendOutsAndTheGroundShadowFollowThePawn)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->bAlignToGround = false;
    Fixture.Run(0.2f);
    // Bots that track the pawn as their enemy record where it is; one that has another enemy is dropped.
    auto* Hunter = Fixture.World->Spawn<UTrackingBot>({});
    auto* Distracted = Fixture.World->Spawn<UTrackingBot>({});
    Hunter->Enemy = Pawn;
    Pawn->Trackers = {{Hunter}, {Distracted}};
    // The body colour: the whole second changes and the colour goes once under the fade time.
    Pawn->RemainingBodyMatDuration = 1.01f;
    Pawn->BodyMatFadeDuration = 1.0f;
    Pawn->CurrentBodyMatColor = {1, 0, 0};
    Pawn->bNetDirty = false;
    Pawn->TickSpecial(Tick);
    ASSERT_EQ(Pawn->Trackers.size(), 1u);
    ASSERT_EQ(Hunter->SavedPositions.size(), 1u);
    EXPECT_EQ(Hunter->SavedPositions[0].Position, Pawn->Location);
    EXPECT_TRUE(Pawn->bNetDirty);
    EXPECT_EQ(Pawn->CurrentBodyMatColor, FVector());
    // The ground shadow lies on the floor under the pawn, sized (1 - (h - z) / (h + 600)) x 4r.
    const float Z = Pawn->GroundShadow.FloorLocation.Z - Pawn->Location.Z;
    EXPECT_NEAR(Z, -HalfHeight, 0.5f);
    EXPECT_FALSE(Pawn->GroundShadow.bHidden);
    EXPECT_NEAR(Pawn->GroundShadow.Translation.Z, Z + 2.0f, 1.e-3f);
    EXPECT_NEAR(Pawn->GroundShadow.Size, (1.0f - (HalfHeight - Z) / (HalfHeight + 600.0f)) * 4.0f * Radius, 1.e-2f);
    // A feign-death recovery that ends its blend-out on this tick skips the rest of the tick: the mesh offset
    // does not settle.
    Pawn->PhysicsWeight = 0.01f;
    Pawn->bFeigningDeathRecovery = true;
    Pawn->MeshTranslationOffset = {0, 0, 5};
    Pawn->TickSpecial(Tick);
    EXPECT_FLOAT_EQ(Pawn->PhysicsWeight, 0.0f);
    EXPECT_FALSE(Pawn->bFeigningDeathRecovery);
    EXPECT_FLOAT_EQ(Pawn->MeshTranslationOffset.Z, 5.0f);
    Pawn->TickSpecial(Tick);
    EXPECT_LT(Pawn->MeshTranslationOffset.Z, 5.0f);
}

TEST(PawnTick, GroundNormalsShareTheFrameBudgetAndSteepGroundTiltsAtMost30Degrees)
{
    FWorld Fixture(10, false, 2);
    std::vector<AUVNPawn*> Pawns;
    for (int32 Idx = 0; Idx < 5; ++Idx)
    {
        const float Y = SlopeStartY + 100.0f + 100.0f * static_cast<float>(Idx);
        Pawns.push_back(Fixture.SpawnBiped({0, Y, (Y - SlopeStartY) * std::tan(SlopeDegrees * Pi / 180.0f) + 5.0f}));
    }
    Fixture.Run(0.5f);
    // Every pawn recomputes once per cycle; a cycle of five pawns with two queries a frame spans three frames.
    for (AUVNPawn* Pawn : Pawns)
    {
        EXPECT_LT(Pawn->CachedGroundNormal.Z, 0.99f);
    }
    const int32 Cycle = Fixture.GameInfo->GroundNormalCycle;
    Fixture.Run(3 * Tick);
    EXPECT_EQ(Fixture.GameInfo->GroundNormalCycle, Cycle + 1);
    // A 40-degree ground with MaxGroundTilt 30 tilts the body by 30.
    FWorld Steep;
    const float Rise = std::tan(40.0f * Pi / 180.0f);
    Steep.World->NavMesh.AddPolygon(
        {{-100, -100, -100 * Rise}, {100, -100, -100 * Rise}, {100, 100, 100 * Rise}, {-100, 100, 100 * Rise}});
    AUVNPawn* Pawn = Steep.SpawnBiped({0, 0, 0});
    Pawn->bTiltBodyToGround = true;
    Steep.Run(3.0f);
    const float Tilt = std::acos(std::clamp(Pawn->BodyUp.Z, -1.0f, 1.0f)) * 180.0f / Pi;
    EXPECT_NEAR(Tilt, 30.0f, 0.5f);
}

TEST(PawnTick, ATwistPivotsTheMeshAboutItsDefaultOriginAndUnwindsTheShortWay)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0}, 8192);
    Fixture.Run(0.5f);
    // A lean about a horizontal world axis, as the foot IK accumulates it; q and -q are the same twist.
    const FVector Axis = FVector(1, 1, 0).SafeNormal();
    for (const float Degrees : {10.0f, -10.0f, 170.0f, -170.0f})
    {
        for (const bool bNegated : {false, true})
        {
            const FQuat Twist = FQuat::FromAxisAngle(Axis, Degrees * Pi / 180.0f);
            Pawn->TwistQuat = bNegated ? -Twist : Twist;
            Pawn->UpdateGroundAlignment(Tick);
            Pawn->UpdateMeshTranslationOffset(Pawn->MeshTranslationOffset, true);
            Pawn->Mesh->UpdateTransform();
            // The mesh's origin stays where its class default places it; only the lowering moves it.
            const FVector Origin = Pawn->Mesh->ComponentToActor().GetOrigin();
            const FVector Expected = Pawn->DefaultMeshTranslation + FVector(0, 0, -Pawn->GroundZOffset) +
                                     Pawn->Rotation.Quaternion().Inverse().RotateVector(Pawn->MeshTranslationOffset);
            EXPECT_NEAR((Origin - Expected).Size(), 0.0f, 1.e-3f) << Degrees << (bNegated ? " negated" : "");
            EXPECT_FALSE(Pawn->Mesh->Rotation.IsZero());
            // It decays about its own axis toward none, by interp-to at speed 8: never through the long way.
            const FQuat Left = Pawn->TwistQuat.W < 0.0f ? -Pawn->TwistQuat : Pawn->TwistQuat;
            const float Signed = Left.Angle() * 180.0f / Pi * ((Left.Axis() | Axis) < 0.0f ? -1.0f : 1.0f);
            EXPECT_NEAR(Signed, Degrees * (1.0f - 8.0f * Tick), 0.05f) << Degrees << (bNegated ? " negated" : "");
        }
    }
}

namespace
{
// Adds the foot and leg IK controls of the named bones to a tree template (the pelvis and the spine here).
void AddLegIK(UAnimTree& Tree)
{
    auto* FootIK = ConstructObject<USkelControlSingleBone>(&Tree);
    FootIK->ControlName = FName("FootIKController");
    auto* LegIK = ConstructObject<USkelControlSingleBone>(&Tree);
    LegIK->ControlName = FName("LegIKController");
    Tree.SkelControlLists.push_back({Pelvis, {FootIK}});
    Tree.SkelControlLists.push_back({Spine, {LegIK}});
}
} // namespace

TEST(PawnTick, FootIKPutsTheEffectorWhereTheFeetReachDownTheSlope)
{
    const float Angle = SlopeDegrees * Pi / 180.0f;
    const FVector SlopeNormal = FVector(0, -std::sin(Angle), std::cos(Angle));
    // The rise across the edge of the square around the cylinder, and how far the feet reach below the centre.
    const float Rise = std::tan(Angle) * Radius;
    const float H = Rise + HalfHeight;
    const float I = std::cos(Angle) * H;
    struct FCase
    {
        bool bBlendLegIK;
    };
    for (const FCase Case : {FCase{false}, FCase{true}})
    {
        FWorld Fixture(10, false);
        AddLegIK(*Fixture.Tree);
        const float Y = SlopeStartY + 400.0f;
        AUVNPawn* Pawn = Fixture.SpawnBiped({0, Y, (Y - SlopeStartY) * std::tan(Angle) + 2.0f}, 4096);
        ASSERT_NE(Pawn->FootIKControl, nullptr);
        ASSERT_NE(Pawn->LegIKControl, nullptr);
        Pawn->bBlendLegIK = Case.bBlendLegIK;
        Fixture.Run(3.0f);
        EXPECT_FLOAT_EQ(Pawn->FootIKControl->ControlStrength, 1.0f);
        EXPECT_NEAR((Pawn->FootIKUp - SlopeNormal).Size(), 0.0f, 1.e-3f);
        EXPECT_NEAR(Pawn->FootSlopeAngle, Angle, 1.e-3f);
        // The rotation from the pawn's up to the ground's.
        const FVector Turned = Pawn->FootIKControl->BoneRotation.Quaternion().RotateVector({0, 0, 1});
        EXPECT_NEAR((Turned - SlopeNormal).Size(), 0.0f, 2.e-3f);
        // The effector, actor space: the mesh's offset and the reach along the slope's up, I below.
        const FQuat ToLocal = Pawn->Rotation.Quaternion().Inverse();
        FVector Expected = ToLocal.RotateVector(Pawn->MeshTranslationOffset - SlopeNormal * I);
        if (!Case.bBlendLegIK)
        {
            EXPECT_NEAR((Pawn->FootIKControl->BoneTranslation - Expected).Size(), 0.0f, 0.05f);
            EXPECT_EQ(Pawn->LegIKControl->BoneRotation, Pawn->FootIKControl->BoneRotation);
            EXPECT_NEAR(Pawn->FootSlopeHeight, I - HalfHeight, 0.05f);
            continue;
        }
        // Blended: half way (standing) toward straight down by H, and the leg turns half as far.
        EXPECT_NEAR(Pawn->LegIKBlendAlpha, 0.5f, 1.e-4f);
        Expected = Lerp(Expected, FVector(0, 0, -H), 0.5f);
        EXPECT_NEAR((Pawn->FootIKControl->BoneTranslation - Expected).Size(), 0.0f, 0.05f);
        EXPECT_EQ(Pawn->LegIKControl->BoneRotation, Pawn->FootIKControl->BoneRotation * 0.5f);
        EXPECT_NEAR(Pawn->FootSlopeHeight, (H - I) * 0.5f + I - HalfHeight, 0.05f);
    }
    // On flat ground the feet reach straight down; with the body tilting instead, the control switches off.
    FWorld Flat(10, false);
    AddLegIK(*Flat.Tree);
    AUVNPawn* Pawn = Flat.SpawnBiped({0, 0, 0});
    Flat.Run(1.0f);
    EXPECT_NEAR((Pawn->FootIKControl->BoneTranslation - FVector(0, 0, -HalfHeight)).Size(), 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(Pawn->FootSlopeHeight, 0.0f);
    Pawn->bTiltBodyToGround = true;
    Flat.Run(1.0f);
    EXPECT_FLOAT_EQ(Pawn->FootIKControl->StrengthTarget, 0.0f);
    EXPECT_FLOAT_EQ(Pawn->FootIKControl->ControlStrength, 0.0f);
}

TEST(PawnTick, TheSlopeFunctionMeasuresTheRiseAcrossTheCylinder)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.Run(0.5f);
    // On flat ground the tilt and the slope heights stay 0, and the foot offset term alone lowers the mesh.
    EXPECT_FLOAT_EQ(Pawn->BodySlopeHeight, 0.0f);
    EXPECT_FLOAT_EQ(Pawn->FootSlopeHeight, 0.0f);
    EXPECT_NEAR(Pawn->GroundZOffset, -Pawn->FootOffset, 1.e-3f);
    EXPECT_TRUE(Pawn->BodyTiltRotation.IsZero());
}

TEST(Bagger, TheYawStopsExactlyAtItsTargetAndLinkedAxesWait)
{
    FWorld Fixture;
    UCountingBagger* Bagger = Fixture.World->Spawn<UCountingBagger>({0, 0, 100});
    Bagger->YawControl = ConstructObject<USkelControlSingleBone>(Bagger);
    Bagger->RaiseControl = ConstructObject<USkelControlSingleBone>(Bagger);
    Bagger->RaiseInverseControl = ConstructObject<USkelControlSingleBone>(Bagger);
    Bagger->Physics = PHYS_Interpolating;
    Bagger->BaggerState = BAGGER_Operated;
    Bagger->Steering = 1.0f;
    Bagger->DesiredYawAng = -1000.0f;
    for (int32 Frame = 0; Frame < 600 && Bagger->Steering != 0.0f; ++Frame)
    {
        Fixture.World->Tick(Tick);
    }
    EXPECT_FLOAT_EQ(Bagger->CurrentYawAng, -1000.0f);
    EXPECT_EQ(Bagger->Steering, 0.0f);
    EXPECT_EQ(Bagger->YawControl->BoneRotation.Yaw, -1000);
    EXPECT_EQ(Bagger->Sounds, 1);
    // Automatic with linked axes: no turning while the arm rises.
    Bagger->BaggerState = BAGGER_Automatic;
    Bagger->bLinkedAxes = true;
    Bagger->Steering = 1.0f;
    Bagger->Rise = 0.5f;
    Bagger->YawAngVel = 0.0f;
    const float Yaw = Bagger->CurrentYawAng;
    Fixture.Run(0.5f);
    EXPECT_FLOAT_EQ(Bagger->CurrentYawAng, Yaw);
}

TEST(Bagger, ARaiseReachingTheTopStartsTheStretch)
{
    FWorld Fixture;
    UCountingBagger* Bagger = Fixture.World->Spawn<UCountingBagger>({0, 0, 100});
    Bagger->RaiseControl = ConstructObject<USkelControlSingleBone>(Bagger);
    Bagger->RaiseInverseControl = ConstructObject<USkelControlSingleBone>(Bagger);
    Bagger->Physics = PHYS_Interpolating;
    Bagger->BaggerState = BAGGER_Operated;
    Bagger->Rise = -1.0f; // a negative input drives the position up
    Bagger->DesiredArmDist = 0.0f;
    for (int32 Frame = 0; Frame < 1200 && Bagger->Rise != 0.0f; ++Frame)
    {
        Fixture.World->Tick(Tick);
    }
    EXPECT_FLOAT_EQ(Bagger->CurrentRaiseRate, 1.0f);
    EXPECT_EQ(Bagger->Throttle, -1.0f);
    EXPECT_FLOAT_EQ(Bagger->RaiseControl->StrengthTarget, 1.0f);
    EXPECT_FLOAT_EQ(Bagger->RaiseInverseControl->StrengthTarget, 0.0f);
    EXPECT_FLOAT_EQ(IntegrateAxis(0.0f, 1.0f, 0.1f, 4.0f, 100.0f, 5.0f), -1.0f);
}

TEST(PawnBase, TheViewIsTheBoneOnlyForAPawnThatNoAIControls)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->ViewBoneName = Spine;
    Fixture.Run(Tick);
    const FVector Eyes = Pawn->Location + FVector(0, 0, Pawn->BaseEyeHeight);
    const FVector Bone = Pawn->Mesh->GetBoneLocation(Spine) + Pawn->Mesh->GetBoneAxis(Spine, 1).SafeNormal();
    ASSERT_GT((Bone - Eyes).Size(), 1.0f);
    EXPECT_EQ(Pawn->GetPawnViewLocation(), Bone); // no controller
    Fixture.World->Spawn<AUVNPlayerController>(Pawn->Location)->Possess(Pawn);
    EXPECT_EQ(Pawn->GetPawnViewLocation(), Bone);
    // Any AI controller, the game's or another, looks from the eyes.
    Pawn->Controller->UnPossess();
    Fixture.World->Spawn<AAIController>(Pawn->Location)->Possess(Pawn);
    EXPECT_EQ(Pawn->GetPawnViewLocation(), Eyes);
    Pawn->Controller->UnPossess();
    Fixture.World->Spawn<AVantorAI>(Pawn->Location)->Possess(Pawn);
    EXPECT_EQ(Pawn->GetPawnViewLocation(), Eyes);
    Pawn->ViewBoneName = FName("Missing");
    Pawn->Controller->UnPossess();
    EXPECT_EQ(Pawn->GetPawnViewLocation(), Eyes);
}

TEST(Scout, PathColoursAndThePrototypeSizes)
{
    FWorld Fixture;
    AUVNScout* Scout = Fixture.World->Spawn<AUVNScout>({});
    Scout->PathSizes = {{FName("Small"), 20, 40, 0, 1}, {FName("Common"), 40, 60, 0, 2}, {FName("Max"), 80, 100, 0, 3}};
    UReachSpec* Spec = ConstructObject<UReachSpec>();
    Spec->CollisionRadius = 50;
    Spec->CollisionHeight = 70;
    EXPECT_EQ(Scout->FindPathColor(*Spec), 2);
    Spec->CollisionRadius = 10;
    EXPECT_EQ(Scout->FindPathColor(*Spec), 0);
    Scout->PrototypePawnClass = AUVNPawn::StaticClass();
    Scout->SetPrototype();
    const AUVNPawn* Defaults = Cast<AUVNPawn>(AUVNPawn::StaticClass()->GetDefaultObject());
    EXPECT_FLOAT_EQ(Scout->PathSizes[0].Radius, Defaults->CollisionComponent.Radius + 1.0f);
    EXPECT_FLOAT_EQ(Scout->GroundSpeed, Defaults->GroundSpeed);
}

TEST(SprintCondition, FiresTheFirstOutputForASprintingPawnOrItsController)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    USeqCond_IsUVNPawnSprint* Condition = ConstructObject<USeqCond_IsUVNPawnSprint>();
    Condition->Activated();
    EXPECT_TRUE(Condition->OutputLinks[1].bHasImpulse); // empty "Players"
    Condition->OutputLinks[1].bHasImpulse = false;
    USeqVar_Object* Variable = ConstructObject<USeqVar_Object>();
    AUVNPlayerController* Controller = Fixture.World->Spawn<AUVNPlayerController>({});
    Controller->Possess(Pawn);
    Variable->ObjValue = Controller;
    Condition->VariableLinks[0].LinkedVariables = {Variable};
    Pawn->bIsSprinting = true;
    Condition->Activated();
    EXPECT_TRUE(Condition->OutputLinks[0].bHasImpulse);
}

TEST(SkillNotify, EditorLabelsAndTheSkippedPreviewEffect)
{
    EXPECT_EQ(ConstructObject<UUVNSkillNotify_CameraAnim>()->GetEditorLabel(), FString(u"CameraAnim"));
    EXPECT_EQ(ConstructObject<UUVNSkillNotify_WeapAnim>()->GetEditorLabel(), FString(u"WeapAnim"));
    UUVNSkillNotify_Sound* Sound = ConstructObject<UUVNSkillNotify_Sound>();
    Sound->LabelColor = 0xFF00FF00u;
    EXPECT_EQ(Sound->GetEditorLabelColor(), 0xFF00FF00u);
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    UUVNSkillNotify_ParticleEffect* Effect = ConstructObject<UUVNSkillNotify_ParticleEffect>();
    FRecordingLog Log;
    Effect->Notify(Pawn->Mesh);
    EXPECT_TRUE(Log.Lines().empty()); // no template
    Effect->PSTemplate = Effect;
    Fixture.World->bBegunPlay = false;
    Effect->Notify(Pawn->Mesh);
    EXPECT_TRUE(Log.Contains("Editor: skipping UVNSkillNotify_ParticleEffect"));
}

TEST(GameReplicationInfo, TeamThreeIsNeverATeamMate)
{
    FWorld Fixture;
    UTeamActor* A = Fixture.World->Spawn<UTeamActor>({});
    UTeamActor* B = Fixture.World->Spawn<UTeamActor>({});
    AUVNGameReplicationInfo* Info = Fixture.GameInfo;
    Info->GameClass = UTeamGame::StaticClass();
    A->Team = B->Team = 3;
    EXPECT_FALSE(CallNative<bool>(Info, "OnSameTeam", static_cast<AActor*>(A), static_cast<AActor*>(B)));
    A->Team = B->Team = 1;
    EXPECT_TRUE(CallNative<bool>(Info, "OnSameTeam", static_cast<AActor*>(A), static_cast<AActor*>(B)));
    EXPECT_FALSE(CallNative<bool>(Info, "OnSameTeam", static_cast<AActor*>(A), static_cast<AActor*>(nullptr)));
    // A game without teams has no team-mates.
    Info->GameClass = ASimpleGame::StaticClass();
    EXPECT_FALSE(CallNative<bool>(Info, "OnSameTeam", static_cast<AActor*>(A), static_cast<AActor*>(B)));
}
