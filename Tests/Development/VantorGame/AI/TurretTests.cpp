// Turrets and clamped platforms: the yaw window on a still and a turning base, the fire start, the pitch blend,
// the driver's placement and relative velocity, the moving base, replication, and putting fallen pawns back.
#include "Development/Src/VantorGame/Src/AI/Turret.h"

#include "Development/Src/VantorGame/Src/AI/BasePlatform.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Script/ScriptCall.h"
#include "Platform/World/Geometry.h"
#include "Tests/Development/VantorGame/Pawn/PawnFixture.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Biped;

namespace
{
constexpr float Tick = 1.0f / 60.0f;

// Plays the part of the turret's script: the natives ask it where the driver should be and how it
// should face, and it answers from fields that each test sets.
class UScriptTurret : public AVantorTurret
{
    NATIVE_CLASS(UScriptTurret, AVantorTurret, VantorGame, 0x0, Engine)

public:
    FVector IdealPosition;
    FRotator IdealRotation;
    bool bDriverLeavesOnAsk = false;
    FVector GetDriverIdealPosition()
    {
        // Clears the driver in the middle of the question, so a caller that read Driver before
        // asking has to look at it again afterwards.
        if (bDriverLeavesOnAsk)
        {
            Driver = nullptr;
        }
        return IdealPosition;
    }
    FRotator GetDriverIdealRotation() { return IdealRotation; }
};

// A turret whose script moves the fire start.
class UMuzzleTurret : public AVantorTurret
{
    NATIVE_CLASS(UMuzzleTurret, AVantorTurret, VantorGame, 0x0, Engine)

public:
    // Carries a name of its own and is tied to GetPhysicalFireStartLoc by the handler table below.
    // The fixed 50 units up make its answer easy to tell from a bone position.
    FVector ScriptFireStart() { return Location + FVector(0.0f, 0.0f, 50.0f); }
};

// Notes each teleport and leaves the pawn where it is, so a test can tell a move requested through
// the AI from one made on the pawn directly.
class UTeleportRecordingAI : public AVantorAI
{
    NATIVE_CLASS(UTeleportRecordingAI, AVantorAI, VantorGame, 0x0, AI)

public:
    std::vector<FVector> Teleports;
    void TeleportToLocation(FVector NewLocation, FRotator, bool, bool) { Teleports.push_back(NewLocation); }
};

// A driver whose script leaves the turret when it starts to fall.
class ULeavingDriver : public AUVNPawn
{
    NATIVE_CLASS(ULeavingDriver, AUVNPawn, VantorGame, 0x0, Game)

public:
    ATurret* Turret = nullptr;
    // Turret has to be set before the driver can fall, as it is dereferenced here without a check.
    void Falling() { Turret->Driver = nullptr; }
};

class URecordingPlayer : public AUVNPlayerController
{
    NATIVE_CLASS(URecordingPlayer, AUVNPlayerController, VantorGame, 0x0, Game)

public:
    // Keeps the base of each call and drops the location, which the test reads from the pawn
    // instead.
    std::vector<AActor*> Bases;
    void ClientSetLocationAndBase(FVector, AActor* NewBase) { Bases.push_back(NewBase); }
};

// A world with a turret whose mesh is the biped's skeleton, and a biped in it as its driver.
struct FTurretWorld : FWorld
{
    UScriptTurret* Turret = nullptr;
    AUVNPawn* Driver = nullptr;

    FTurretWorld()
    {
        Turret = World->Spawn<UScriptTurret>({0, 0, 100});
        // The window is 45 degrees to each side, since a full turn is 65536 units.
        Turret->YawLimit = {-8192.0f, 8192.0f};
        // The component is put together by hand: owner and skeleton first, then the transform and
        // the pose, so that GetBoneLocation has a posed skeleton to read.
        USkeletalMeshComponent* TurretMesh = ConstructObject<USkeletalMeshComponent>(Turret);
        TurretMesh->Owner = Turret;
        TurretMesh->SetSkeletalMesh(Mesh);
        TurretMesh->UpdateTransform();
        TurretMesh->UpdateSkelPose();
        Turret->Mesh = TurretMesh;
        Driver = SpawnBiped({200, 0, 0});
        Turret->Driver = Driver;
        Turret->bDriving = true;
        // Starts with the driver already in its ideal place, so UpdateDriver has no distance to
        // cover until a test changes this.
        Turret->IdealPosition = Driver->Location;
    }
};
} // namespace

// These tables connect the methods above to the script calls the natives make. HANDLE matches a
// call of the same name; HANDLE_AS sends a call to GetPhysicalFireStartLoc into ScriptFireStart.
SCRIPT_HANDLERS(UScriptTurret, HANDLE(GetDriverIdealPosition), HANDLE(GetDriverIdealRotation))
SCRIPT_HANDLERS(UMuzzleTurret, HANDLE_AS(GetPhysicalFireStartLoc, ScriptFireStart))
SCRIPT_HANDLERS(UTeleportRecordingAI, HANDLE(TeleportToLocation))
SCRIPT_HANDLERS(URecordingPlayer, HANDLE(ClientSetLocationAndBase))
SCRIPT_HANDLERS(ULeavingDriver, HANDLE(Falling))

TEST(Turret, ClampYawKeepsTheWindowAroundTheCentreAndTheBase)
{
    FTurretWorld Fixture;
    struct FCase
    {
        int32 BaseYaw;
        int32 Yaw;
        int32 Expected;
        bool bClamped;
    };
    // Expected is the yaw passed in plus the correction, not a normalised angle. 60000 is the same
    // angle as -5536 and lies inside the window, so it stays as it is. With the base at 16384, a
    // yaw of 30000 is 13616 from the centre, 5424 too far, and becomes 24576. INT32_MAX has the
    // angle -1, which is -16385 from that centre; the correction of 8193 carries it past the top
    // of the range to INT32_MIN + 8192.
    const FCase Cases[] = {
        {0, 10000, 8192, true},
        {0, 60000, 60000, false},
        {0, -10000, -8192, true},
        {0, 32768, 32768 + 24576, true}, // a difference of 32768 wraps to -32768
        {16384, 30000, 24576, true},
        {16384, 16384, 16384, false},
        {16384, 0, 8192, true},
        // Script's yaw may lie anywhere in the int range; the difference and the correction wrap like angles.
        {16384, INT32_MIN, INT32_MIN + 8192, true},
        {16384, INT32_MAX, INT32_MIN + 8192, true},
    };
    AInterpActor* Platform = Fixture.World->Spawn<AInterpActor>({0, 0, 50});
    for (const FCase& Case : Cases)
    {
        // Rows with a base yaw of 0 run without any base. For the others the platform is turned
        // after SetBase, so the window has to follow its current rotation and not one kept from
        // the moment of attaching.
        Fixture.Turret->SetBase(Case.BaseYaw ? Platform : nullptr);
        Platform->Rotation.Yaw = Case.BaseYaw;
        FRotator Aim(0, Case.Yaw, 0);
        // The aim is passed by reference and corrected in place; the return value tells whether it
        // had to be.
        EXPECT_EQ(CallNative<bool>(Fixture.Turret, "TurretClampYaw", Aim), Case.bClamped) << Case.Yaw;
        EXPECT_EQ(Aim.Yaw, Case.Expected) << Case.BaseYaw << " " << Case.Yaw;
    }
}

TEST(Turret, ClampYawStaysSoundForAnyLimitScriptSets)
{
    FTurretWorld Fixture;
    constexpr float Inf = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    struct FCase
    {
        float Min;
        float Max;
        int32 Yaw;
        int32 Expected;
        bool bClamped;
    };
    // There is no base here, so each edge is compared with the yaw directly. C++ defines no
    // conversion to int32 for a float outside its range, so an edge has to be reduced by whole
    // turns before it becomes an angle: -3e9 + 2^32 is 1294967296, and 3e9 - 2^32 is -1294967296.
    // Some rows have the minimum above the maximum; there too the yaw lands on the edge it
    // violates, as 10000 does on -1e30, which is angle 0.
    const FCase Cases[] = {
        // An edge that is not a number or infinite bounds nothing.
        {NaN, NaN, 10000, 10000, false},
        {-8192.0f, -Inf, 10000, 10000, false},
        {Inf, 8192.0f, 0, 0, false},
        {-Inf, 8192.0f, 10000, 8192, true},
        {-8192.0f, Inf, -10000, -8192, true},
        // A finite edge of any size gives the angle it stands for: 1e30 is a whole number of turns.
        {-8192.0f, -1e30f, 10000, 0, true},
        {1e30f, 1e30f, 5, 0, true},
        {-8192.0f, -3e9f, 10000, 1294967296, true}, // -3e9 modulo 2^32
        {3e9f, 3e9f, 0, -1294967296, true},
    };
    for (const FCase& Case : Cases)
    {
        Fixture.Turret->YawLimit = {Case.Min, Case.Max};
        FRotator Aim(0, Case.Yaw, 0);
        EXPECT_EQ(Fixture.Turret->TurretClampYaw(Aim), Case.bClamped) << Case.Min << " " << Case.Max;
        EXPECT_EQ(Aim.Yaw, Case.Expected) << Case.Min << " " << Case.Max;
    }
}

TEST(Turret, KeepsItsLimitsOnATurningPlatform)
{
    FTurretWorld Fixture;
    AInterpActor* Platform = Fixture.World->Spawn<AInterpActor>({0, 0, 50});
    Fixture.Turret->SetBase(Platform);
    Fixture.Turret->YawCenter = 4000;
    Fixture.Turret->YawLimit = {-3000.0f, 5000.0f};
    // Both loops run past a full turn, and their odd steps avoid testing nothing but round angles.
    // With the base at 2084 and a yaw of 20020, the aim is 13936 from the centre and has to come
    // back to 11084, which is 5000 from it.
    for (int32 BaseYaw = -70000; BaseYaw <= 70000; BaseYaw += 6007)
    {
        Platform->Rotation.Yaw = BaseYaw;
        for (int32 Yaw = -40000; Yaw <= 100000; Yaw += 3001)
        {
            FRotator Aim(0, Yaw, 0);
            Fixture.Turret->TurretClampYaw(Aim);
            // Takes base and centre out again and wraps to the signed half turn, so the result
            // compares directly with the limits, whatever number of turns the yaw contains.
            const int32 FromCentre = WrapRotation(Aim.Yaw - BaseYaw - 4000);
            ASSERT_GE(FromCentre, -3000) << BaseYaw << " " << Yaw;
            ASSERT_LE(FromCentre, 5000) << BaseYaw << " " << Yaw;
        }
    }
}

TEST(Turret, FireStartIsTheBonePlusTheOffsetTurnedByTheAim)
{
    FTurretWorld Fixture;
    Fixture.Turret->FireBoneName = Pelvis;
    Fixture.Turret->FireOffset = {100, 0, 0};
    // A quarter turn swings the offset from X to Y, so the fire start must differ from the bone by
    // 100 on Y and by nothing on the other axes.
    Fixture.Turret->AimDir = {0, 16384, 0};
    const FVector Bone = Fixture.Turret->Mesh->GetBoneLocation(Pelvis);
    const FVector Start = CallNative<FVector>(Fixture.Turret, "GetPhysicalFireStartLoc");
    EXPECT_NEAR(Start.X, Bone.X, 1e-3f);
    EXPECT_NEAR(Start.Y, Bone.Y + 100.0f, 1e-3f);
    EXPECT_NEAR(Start.Z, Bone.Z, 1e-3f);
    const FVector View = CallNative<FVector>(Fixture.Turret, "GetPawnViewLocation");
    EXPECT_NEAR(View.Y, Start.Y, 1e-3f);
    Fixture.Turret->Mesh = nullptr;
    // Without a mesh there is no bone to start from, and the answer is the zero vector, not the
    // turret's location.
    EXPECT_TRUE(CallNative<FVector>(Fixture.Turret, "GetPhysicalFireStartLoc").IsZero());
}

TEST(Turret, ViewLocationIsTheFireStartThatScriptAnswers)
{
    FTurretWorld Fixture;
    auto* Turret = Fixture.World->Spawn<UMuzzleTurret>({300, 0, 100});
    // Asked directly and then by name: both ways have to go through the script's fire start, 50
    // above the turret's 100.
    EXPECT_EQ(Turret->GetPawnViewLocation(), FVector(300, 0, 150));
    EXPECT_EQ(CallNative<FVector>(Turret, "GetPawnViewLocation"), FVector(300, 0, 150));
}

TEST(Turret, PitchBlendStartsOnceForTwoTogglesAndAdvancesEachTick)
{
    FTurretWorld Fixture;
    Fixture.Turret->PitchBlend.BlendTime = 0.5f;
    CallNative(Fixture.Turret, "ToggleTurretPitchAlphaBlend", true);
    Fixture.World->Tick(0.1f);
    const float AfterOneTick = Fixture.Turret->PitchBlend.Alpha;
    EXPECT_GT(AfterOneTick, 0.0f);
    CallNative(Fixture.Turret, "ToggleTurretPitchAlphaBlend", true);
    // One tick of 0.1 has used up part of the 0.5, leaving 0.4. A restart by the second toggle
    // would put the full 0.5 back.
    EXPECT_NEAR(Fixture.Turret->PitchBlend.BlendTimeToGo, 0.4f, 1e-5f); // not restarted
    // A further second is more than the 0.4 left, so the blend has to stop at exactly 1 and not
    // run past it.
    Fixture.Run(1.0f, 0.1f);
    EXPECT_FLOAT_EQ(Fixture.Turret->PitchBlend.Alpha, 1.0f);
    CallNative(Fixture.Turret, "ToggleTurretPitchAlphaBlend", false);
    // No tick has run since this toggle, so the new target is what can be checked, not the alpha.
    EXPECT_FLOAT_EQ(Fixture.Turret->PitchBlend.Target, 0.0f);
}

TEST(Turret, UpdateDriverPlacesTheDriverOnlyWhenItIsFarEnoughAway)
{
    FTurretWorld Fixture;
    AUVNPawn* Driver = Fixture.Driver;
    const FVector Start = Driver->Location;
    Fixture.Turret->InitialEntryZOffset = 5.0f;
    // About 0.00007 units away, too near to count as a move. Location, physics and the pending
    // flag must stay, while the ideal rotation is applied all the same.
    Fixture.Turret->IdealPosition = Start + FVector(0.00005f, 0.00005f, 0.0f);
    Fixture.Turret->IdealRotation = {0, 12000, 0};
    Driver->bTurretPlacementPending = true;
    CallNative(Fixture.Turret, "UpdateDriver", Tick);
    EXPECT_EQ(Driver->Location, Start);
    EXPECT_EQ(Driver->Physics, PHYS_Walking);
    EXPECT_TRUE(Driver->bTurretPlacementPending);
    EXPECT_EQ(Driver->Rotation.Yaw, 12000);

    Fixture.Turret->IdealPosition = Start + FVector(40.0f, -20.0f, 0.0f);
    // Gives the driver some speed, so that the zeros checked below show that the placement stopped
    // it.
    Driver->Velocity = {300, 200, 0};
    CallNative(Fixture.Turret, "UpdateDriver", Tick);
    EXPECT_NEAR(Driver->Location.X, Start.X + 40.0f, 1e-3f);
    EXPECT_NEAR(Driver->Location.Y, Start.Y - 20.0f, 1e-3f);
    // The entry offset of 5 is added on top of the ideal position, which has the same height as
    // the start.
    EXPECT_NEAR(Driver->Location.Z, Start.Z + 5.0f, 1e-3f);
    EXPECT_EQ(Driver->Physics, PHYS_None);
    EXPECT_FALSE(Driver->bTurretPlacementPending);
    EXPECT_EQ(Driver->Velocity.X, 0.0f);
    EXPECT_EQ(Driver->Velocity.Y, 0.0f);
    EXPECT_EQ(Driver->Mesh->RBCollisionMode, USkeletalMeshComponent::PlacementRestCollision);

    // Nothing happens while the turret is not driven or the driver refuses placement.
    const FVector Placed = Driver->Location;
    Fixture.Turret->IdealPosition = Placed + FVector(50.0f, 0.0f, 0.0f);
    Fixture.Turret->bDriving = false;
    CallNative(Fixture.Turret, "UpdateDriver", Tick);
    Fixture.Turret->bDriving = true;
    Driver->bNoTurretPlacement = true;
    CallNative(Fixture.Turret, "UpdateDriver", Tick);
    // One check covers both refused calls, since a placement by either would have left the driver
    // 50 units along X.
    EXPECT_EQ(Driver->Location, Placed);
}

TEST(Turret, UpdateDriverReturnsQuietlyWhenScriptTakesTheDriverOutWhileAsked)
{
    FTurretWorld Fixture;
    AUVNPawn* Driver = Fixture.Driver;
    const FVector Start = Driver->Location;
    Fixture.Turret->IdealPosition = Start + FVector(40.0f, 0.0f, 0.0f);
    // The driver is valid when UpdateDriver begins and gone once it has asked for the ideal
    // position. It has to notice this before it touches the driver again, or it would follow a
    // null pointer.
    Fixture.Turret->bDriverLeavesOnAsk = true;
    CallNative(Fixture.Turret, "UpdateDriver", Tick);
    EXPECT_EQ(Fixture.Turret->Driver, nullptr);
    EXPECT_EQ(Driver->Location, Start);
}

TEST(Turret, UpdateDriverStopsWhenTheDriverLeavesDuringItsPlacementStep)
{
    FTurretWorld Fixture;
    // A driver in the air: its walking placement step finds no floor, and its script leaves on the fall.
    auto* Driver = Cast<ULeavingDriver>(Fixture.SpawnBiped({-600, 0, 400}, 0, ULeavingDriver::StaticClass()));
    ASSERT_NE(Driver, nullptr);
    // Needed before the update below, because the fall it causes runs the handler that reads this
    // pointer.
    Driver->Turret = Fixture.Turret;
    Fixture.Turret->Driver = Driver;
    Fixture.Turret->IdealPosition = Driver->Location + FVector(40.0f, 0.0f, 0.0f);
    // The driver's own time stamp serves as the witness: a relative-velocity update would be
    // expected to write it.
    const float LastUpdate = Driver->TurretLocalTime;
    CallNative(Fixture.Turret, "UpdateDriver", Tick);
    EXPECT_EQ(Fixture.Turret->Driver, nullptr);
    EXPECT_EQ(Driver->TurretLocalTime, LastUpdate); // no relative-velocity update for a driver that left
}

TEST(Turret, RelativeVelocityFollowsTheDriverAndRestartsAfterASecondWithoutUpdates)
{
    FTurretWorld Fixture;
    AUVNPawn* Driver = Fixture.Driver;
    // The turret faces a quarter turn away from the driver. A velocity measured along the turret's
    // axes would show up on Y, while one in the driver's axes stays on X.
    Fixture.Turret->Rotation = {0, 16384, 0};
    Fixture.Turret->bNoEntryZOffset = true;
    for (int32 Frame = 0; Frame < 60; ++Frame)
    {
        // Set anew from the current location in each frame, as the previous update has already
        // moved the driver there: 2 units in 1/60 s make 120 a second.
        Fixture.Turret->IdealPosition = Driver->Location + FVector(2.0f, 0.0f, 0.0f); // 120 units a second
        // UpdateDriver is called without a world tick, so the clock has to be advanced by hand, or
        // the updates would all carry the same time.
        Fixture.World->TimeSeconds += Tick;
        CallNative(Fixture.Turret, "UpdateDriver", Tick);
    }
    EXPECT_NEAR(Driver->TurretRelativeVelocity.X, 120.0f, 1.0f);
    EXPECT_NEAR(Driver->TurretRelativeVelocity.Y, 0.0f, 1e-3f);
    EXPECT_EQ(Driver->TurretRelativeVelocity.Z, 0.0f);
    EXPECT_EQ(Driver->Mesh->MeshTurretVelocity, Driver->TurretRelativeVelocity);
    CallNative(Fixture.Turret, "UpdateDriver", 0.0f); // no rate in a zero frame time
    EXPECT_TRUE(Driver->TurretRelativeVelocity.IsFinite());

    // The gap is longer than one second. The driver is still moved by 2 units, but this update
    // starts the measurement afresh and has to answer zero, not 120.
    Fixture.World->TimeSeconds += 1.5f;
    Fixture.Turret->IdealPosition = Driver->Location + FVector(2.0f, 0.0f, 0.0f);
    CallNative(Fixture.Turret, "UpdateDriver", Tick);
    EXPECT_TRUE(Driver->TurretRelativeVelocity.IsZero());
}

TEST(Turret, AimKeepsItsOrientationToAMovingBaseAndTheTurretFollowsWhenAttached)
{
    FTurretWorld Fixture;
    AInterpActor* Platform = Fixture.World->Spawn<AInterpActor>({0, 0, 50});
    Fixture.Turret->SetBase(Platform);
    // Runs after SetBase and while the platform's yaw is still 0, so the turn to 16384 further
    // down is measured from there.
    Fixture.Turret->PostBeginPlay();
    Fixture.Turret->Driver = nullptr;
    Fixture.Turret->AimDir = {0, 1000, 0};
    Fixture.Turret->bMoveWithBase = true;
    Fixture.Turret->bHardAttach = true;
    Fixture.Turret->bTurretFollowsBase = true;
    // Measured in the platform's axes. Turned by a quarter and added to (0, 0, 60), it puts the
    // turret at (0, 100, 110).
    Fixture.Turret->RelativeLocation = {100, 0, 50};
    Platform->Rotation.Yaw = 16384;
    Platform->Location = {0, 0, 60};
    CallNative(Fixture.Turret, "UpdateForMovingBase", static_cast<AActor*>(Platform));
    // The aim keeps its angle to the base: 1000 + 16384 = 17384. The difference is wrapped, so
    // whole turns do not matter, and 2 units are allowed for rounding.
    EXPECT_NEAR(WrapRotation(Fixture.Turret->AimDir.Yaw - 17384), 0, 2);
    EXPECT_NEAR(Fixture.Turret->Location.X, 0.0f, 0.1f);
    EXPECT_NEAR(Fixture.Turret->Location.Y, 100.0f, 0.1f);
    EXPECT_NEAR(Fixture.Turret->Location.Z, 110.0f, 0.1f);
    EXPECT_NEAR(WrapRotation(Fixture.Turret->Rotation.Yaw - 16384), 0, 2);
    EXPECT_FALSE(Fixture.Turret->bInBaseMove);
    Platform->bStatic = true;
    // If a static base did carry the aim, this turn back to 0 would bring it to 1000 again.
    Platform->Rotation.Yaw = 0;
    CallNative(Fixture.Turret, "UpdateForMovingBase", static_cast<AActor*>(Platform));
    EXPECT_NEAR(WrapRotation(Fixture.Turret->AimDir.Yaw - 17384), 0, 2); // a static base carries nothing
    // With the base at 0, a yaw of 40000 is -25536 from the centre and outside the fixture's yaw
    // window, yet the answer is true. The yaw window is kept by TurretClampYaw, not by this
    // question.
    EXPECT_TRUE(CallNative<bool>(Fixture.Turret, "IsWithinRotationClamps", FRotator(0, 40000, 0)));
}

TEST(Turret, AMoveWithTheBaseThatIsBlockedLeavesTheTurretUnturned)
{
    FTurretWorld Fixture;
    // A wall whose face (X 250) the turret's box touches, closer than the sweep's skin.
    Fixture.World->AddBox({300, -1000, 150}, {50, 200, 150});
    // The wall's near face is at 300 - 50 = 250 and the turret's box reaches 20 from its centre,
    // which leaves a gap of half the skin distance.
    const float StartX = 250.0f - 20.0f - TraceSkinDistance * 0.5f;
    AInterpActor* Platform = Fixture.World->Spawn<AInterpActor>({StartX, -1000, 50});
    AVantorTurret* Turret = Fixture.Turret;
    Turret->Location = {StartX, -1000, 100};
    Turret->CollisionComponent = {20.0f, 20.0f, {}, true};
    Turret->bCollideActors = true;
    Turret->SetBase(Platform);
    Turret->PostBeginPlay();
    Turret->bMoveWithBase = true;
    Turret->bHardAttach = true;
    Turret->bTurretFollowsBase = true;
    // Matches the present placing, 50 above a platform at Z 50, so the turret has no distance to
    // cover until the base moves.
    Turret->RelativeLocation = {0, 0, 50};
    // The base turns and moves into the wall: the turret stays where it was, facing as it did.
    Platform->Location.X += 50.0f;
    Platform->Rotation.Yaw = 16384;
    CallNative(Turret, "UpdateForMovingBase", static_cast<AActor*>(Platform));
    EXPECT_FLOAT_EQ(Turret->Location.X, StartX);
    // Location and rotation go together: turning after a refused move would leave the turret
    // facing with a base it did not follow.
    EXPECT_EQ(Turret->Rotation.Yaw, 0);
    // Turning in place moves nothing and always turns it.
    Platform->Location.X = StartX;
    // With the base back below it, the turret's wanted place is where it already stands, so the
    // wall has nothing to stop. The base still has its yaw of 16384, and the turn refused above is
    // taken up now.
    CallNative(Turret, "UpdateForMovingBase", static_cast<AActor*>(Platform));
    EXPECT_FLOAT_EQ(Turret->Location.X, StartX);
    EXPECT_NEAR(WrapRotation(Turret->Rotation.Yaw - 16384), 0, 2);
}

TEST(Turret, ReplicatesTheWindowInitiallyAndTheAimInStepsOf256)
{
    FTurretWorld Fixture;
    // Shared by all the contexts below, because what an update sends depends on what earlier ones
    // have sent. Each context stands for one update and is closed by its own block.
    FReplicationChannel Channel;
    {
        FReplicationContext Initial(Channel, true, false);
        Fixture.Turret->GetReplicatedProperties(Initial);
        for (const char* Name : {"AimDir", "MyWeapon", "YawLimit", "YawCenter"})
        {
            EXPECT_TRUE(Initial.WasSent(FName(Name))) << Name;
        }
    }
    Fixture.Turret->bNetDirty = true;
    // The aim is compared in whole steps of 256: 512 is step 2, 700 is still step 2, and 800 is
    // step 3.
    Fixture.Turret->AimDir = {0, 512, 0};
    {
        FReplicationContext Context(Channel, false, false);
        Fixture.Turret->GetReplicatedProperties(Context);
        EXPECT_TRUE(Context.WasSent(FName("AimDir")));
        EXPECT_FALSE(Context.WasSent(FName("YawLimit")));
    }
    Fixture.Turret->AimDir = {0, 700, 0}; // same high bits as 512
    {
        FReplicationContext Context(Channel, false, false);
        Fixture.Turret->GetReplicatedProperties(Context);
        EXPECT_FALSE(Context.WasSent(FName("AimDir")));
    }
    // A new step, which another receiver would be due, so it is the owner flag that holds it back
    // here.
    Fixture.Turret->AimDir = {0, 800, 0};
    {
        FReplicationContext Owner(Channel, false, true); // the owner aims itself
        Fixture.Turret->GetReplicatedProperties(Owner);
        EXPECT_FALSE(Owner.WasSent(FName("AimDir")));
    }
}

TEST(Turret, NeitherItsDriverNorStillActorsBlockIt)
{
    FTurretWorld Fixture;
    AInterpActor* Mover = Fixture.World->Spawn<AInterpActor>({});
    AUVNPawn* Other = Fixture.SpawnBiped({-200, 0, 0});
    EXPECT_TRUE(Fixture.Turret->IgnoresBlockingOf(Fixture.Driver));
    EXPECT_TRUE(Fixture.Turret->IgnoresBlockingOf(Mover));
    EXPECT_FALSE(Fixture.Turret->IgnoresBlockingOf(Other)); // walking
    // The one thing changed for this pawn between the two answers is its physics, so a pawn that
    // is not the driver blocks or not depending on that.
    Other->Physics = PHYS_None;
    EXPECT_TRUE(Fixture.Turret->IgnoresBlockingOf(Other));
}

TEST(BasePlatform, TellsWhetherAPawnStillStandsOnItOrOnWhatItCarries)
{
    FWorld Fixture;
    // Centre 20 and half height 20 put the top at 40, where the first pawn stands. The crate spans
    // 40 to 80 and lies 600 units off, beyond the platform's own radius of 200, so the pawn on it
    // can count only through the crate's base.
    AInterpActor_BasePlatform* Platform = Fixture.World->Spawn<AInterpActor_BasePlatform>({0, 0, 20});
    Platform->SetCollisionSize(200.0f, 20.0f);
    AInterpActor* Crate = Fixture.World->Spawn<AInterpActor>({600, 0, 60});
    Crate->SetCollisionSize(50.0f, 20.0f);
    Crate->SetBase(Platform);
    AUVNPawn* OnPlatform = Fixture.SpawnBiped({0, 0, 40});
    AUVNPawn* OnCrate = Fixture.SpawnBiped({600, 0, 80});
    AUVNPawn* OnGround = Fixture.SpawnBiped({1200, 0, 0});
    const FVector Extent = OnPlatform->CollisionComponent.Extent();
    EXPECT_TRUE(CallNative<bool>(Platform, "IsStillOnClampedBase", static_cast<APawn*>(OnPlatform), Extent));
    EXPECT_TRUE(CallNative<bool>(Platform, "IsStillOnClampedBase", static_cast<APawn*>(OnCrate), Extent));
    EXPECT_FALSE(CallNative<bool>(Platform, "IsStillOnClampedBase", static_cast<APawn*>(OnGround), Extent));
    EXPECT_FALSE(CallNative<bool>(Platform, "IsStillOnClampedBase", static_cast<APawn*>(nullptr), Extent));
    UScriptTurret* Turret = Fixture.World->Spawn<UScriptTurret>({1200, 0, 200});
    Turret->SetBase(Platform);
    // The same pawn that was refused above is now accepted without having moved, because the
    // turret it drives is based on the platform.
    OnGround->DrivenVehicle = Turret;
    EXPECT_TRUE(CallNative<bool>(Platform, "IsStillOnClampedBase", static_cast<APawn*>(OnGround), Extent));
}

TEST(BasePlatform, PutsAFallenPawnAtTheNearestFreeRecoveryPoint)
{
    FWorld Fixture;
    AInterpActor_BasePlatform* Platform = Fixture.World->Spawn<AInterpActor_BasePlatform>({0, 0, 20});
    // The nearer point lies inside a wall.
    Fixture.World->AddBox({-1900, 0, 200}, {100, 100, 200});
    // One unit above standing height, so the floor itself does not make a point count as blocked.
    AActor* Near = Fixture.World->Spawn<ANavigationPoint>({-1900, 0, HalfHeight + 1.0f});
    AActor* Far = Fixture.World->Spawn<ANavigationPoint>({-1700, 300, HalfHeight + 1.0f});
    AUVNPawn* Fallen = Fixture.SpawnBiped({-2000, 0, 0});
    // The empty entries have to be dropped from the list and the order of the others kept. Near is
    // tried in spite of the wall because it is about 100 units from the pawn, against roughly 424
    // for Far.
    Platform->RecoveryPoints = {nullptr, Near, nullptr, Far};
    UTeleportRecordingAI* AI = Fixture.World->Spawn<UTeleportRecordingAI>({});
    AI->Possess(Fallen);
    FRecordingLog Log;
    CallNative(Platform, "FixBasedPawn", static_cast<APawn*>(Fallen));
    EXPECT_EQ(Platform->RecoveryPoints, (std::vector<AActor*>{Near, Far}));
    ASSERT_EQ(AI->Teleports.size(), 1u);
    EXPECT_EQ(AI->Teleports[0], Far->Location);
    // The pawn is based on the platform even though the recording AI has not moved it.
    EXPECT_EQ(Fallen->Base, Platform);
    EXPECT_TRUE(Log.Contains("Forcing " + Fallen->GetName().ToUtf8() + " back on clamped base [" +
                             Platform->GetName().ToUtf8() + "] by teleporting to " + Far->GetName().ToUtf8()));

    AUVNPawn* Player = Fixture.SpawnBiped({-2000, 400, 0});
    URecordingPlayer* Controller = Fixture.World->Spawn<URecordingPlayer>({});
    // Makes the player a remote one, which has to be told of its new place and base by a client
    // call.
    Controller->bLocal = false;
    Controller->Possess(Player);
    CallNative(Platform, "FixBasedPawn", static_cast<APawn*>(Player));
    // A player's pawn is moved directly and not through a teleport request. Far is still free for
    // it, since the recording AI left the first pawn where it was.
    EXPECT_EQ(Player->Location, Far->Location);
    EXPECT_EQ(Controller->Bases, std::vector<AActor*>{Platform});
    EXPECT_EQ(AI->Teleports.size(), 1u);

    // Without a free point the pawn stays where it was.
    Platform->RecoveryPoints = {Near};
    AUVNPawn* Stuck = Fixture.SpawnBiped({-2500, 0, 0});
    const FVector Before = Stuck->Location;
    CallNative(Platform, "FixBasedPawn", static_cast<APawn*>(Stuck));
    EXPECT_EQ(Stuck->Location, Before);
    // A pawn that could not be put back must not be based on the platform either, as it would then
    // be carried along from a distance.
    EXPECT_EQ(Stuck->Base == Platform, false);
}
