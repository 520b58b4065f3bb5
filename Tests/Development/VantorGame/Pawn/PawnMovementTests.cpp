// The pawn's speeds, bumps, collision fitting, move step, replication list and received-move smoothing, and
// the special actions' precise moves.
#include "PawnFixture.h"

#include "Development/Src/VantorGame/Src/AI/BasePlatform.h"
#include "Development/Src/VantorGame/Src/AI/Turret.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

using namespace Biped;

namespace
{
// Runs the native movement code of pawns and special actions in a small test world and reads the
// results back from their fields. Most tests put a pawn into an exact state by writing its fields,
// call one native step and compare. Two subclasses stand in for script: one counts bumps and
// answers whether the pawn may move, the other counts arrivals. Time passes only where a test sets
// the clock, runs the world or hands a step its length, so the order of writes and calls inside a
// test matters.
class UCountingPawn : public AUVNPawn
{
    NATIVE_CLASS(UCountingPawn, AUVNPawn, VantorGame, 0x0, Game)

public:
    int32 Bumps = 0;
    bool bAllowMove = true;
    void Bump(AActor*, UObject*, FVector) { ++Bumps; }
    bool CanMove() { return bAllowMove; }
};

// Counts how often a precise move or turn reports its end, so that a test can tell one report from
// none or from a repeated one.
class UCountingAction : public UVantorSpecialAction
{
    NATIVE_CLASS(UCountingAction, UVantorSpecialAction, VantorGame, 0x0, Engine)

public:
    int32 Reached = 0;
    void ReachedPrecisePosition() { ++Reached; }
};
} // namespace

// Binds the methods by name to the script events that native code raises. The counters and the
// CanMove answer in the tests depend on these bindings.
SCRIPT_HANDLERS(UCountingPawn, HANDLE(Bump), HANDLE(CanMove))
SCRIPT_HANDLERS(UCountingAction, HANDLE(ReachedPrecisePosition))

TEST(PawnMovement, DirectionalGroundSpeedFollowsTheAngleToTheFacing)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->DirectionalSpeedForward = 1.0f;
    Pawn->DirectionalSpeedForwardDiagonal = 0.9f;
    Pawn->DirectionalSpeedSideways = 0.8f;
    Pawn->DirectionalSpeedBackwardDiagonal = 0.7f;
    Pawn->DirectionalSpeedBackward = 0.6f;
    struct FCase
    {
        FVector Velocity;
        float Expected;
    };
    // With the pawn facing +X, the moving cases lie at 0, 45, 90, 135 and 180 degrees. A zero
    // velocity has no direction and gets the sideways factor, 0.8.
    const FCase Cases[] = {{{100, 0, 0}, 1.0f}, {{100, 100, 0}, 0.9f},  {{0, 100, 0}, 0.8f},
                           {{}, 0.8f},          {{-100, 100, 0}, 0.7f}, {{-100, 0, 0}, 0.6f}};
    for (const FCase& Case : Cases)
    {
        Pawn->Velocity = Case.Velocity;
        EXPECT_FLOAT_EQ(Pawn->GetDirectionalGroundSpeed(), Case.Expected);
    }
    // Facing mode 6 measures against the facing rotation instead.
    Pawn->FacingMode = FacingModeRotation;
    // A full turn is 65536 units, so 16384 faces +Y and the velocity below is straight ahead.
    // Measured against the pawn's own rotation it would be sideways and give 0.8.
    Pawn->FacingRotation = {0, 16384, 0};
    Pawn->Velocity = {0, 100, 0};
    EXPECT_FLOAT_EQ(Pawn->GetDirectionalGroundSpeed(), 1.0f);
    // The speed modifier: a special action's modifier wins; forced velocity sets the speed.
    Pawn->FacingMode = 0;
    Pawn->Velocity = {-500, 0, 0};
    EXPECT_FLOAT_EQ(Pawn->MaxSpeedModifier(), 0.6f);
    // The modifier becomes the forced speed over GroundSpeed, so that multiplying by GroundSpeed
    // gives 300 again. The backward factor of 0.6 no longer enters.
    Pawn->ForcedVelocity = {300, 0, 0};
    EXPECT_FLOAT_EQ(Pawn->MaxSpeedModifier(), 300.0f / Pawn->GroundSpeed);
}

TEST(PawnMovement, TwoBumpsLessThanHalfASecondApartReachScriptOnce)
{
    FWorld Fixture;
    UCountingPawn* Pawn = Fixture.World->Spawn<UCountingPawn>({0, 0, 60});
    AUVNPawn* Other = Fixture.SpawnBiped({200, 0, 0});
    Fixture.World->TimeSeconds = 10.0f;
    Pawn->NotifyBump(Other, nullptr, {1, 0, 0});
    // 0.4 seconds after the first bump, inside the wait, so the count stays at 1.
    Fixture.World->TimeSeconds = 10.4f;
    Pawn->NotifyBump(Other, nullptr, {1, 0, 0});
    EXPECT_EQ(Pawn->Bumps, 1);
    // This is 1.0 second after the delivered bump and 0.6 after the withheld one, so it passes
    // whichever of the two the wait is counted from.
    Fixture.World->TimeSeconds = 11.0f;
    Pawn->NotifyBump(Other, nullptr, {1, 0, 0});
    EXPECT_EQ(Pawn->Bumps, 2);
    // Level geometry passes nothing on but starts the wait again.
    Fixture.World->TimeSeconds = 12.0f;
    Pawn->NotifyBump(Fixture.World->WorldInfo, nullptr, {1, 0, 0});
    // 1.3 seconds after the last delivered bump but only 0.3 after the level geometry's: the bump
    // is withheld only because the latter restarted the wait.
    Fixture.World->TimeSeconds = 12.3f;
    Pawn->NotifyBump(Other, nullptr, {1, 0, 0});
    EXPECT_EQ(Pawn->Bumps, 2);
}

TEST(PawnMovement, MoveTowardHoldsStillWhileCanMoveAnswersNo)
{
    FWorld Fixture;
    UCountingPawn* Pawn = Fixture.World->Spawn<UCountingPawn>({0, 0, 60});
    Pawn->Physics = PHYS_Walking;
    AVantorAI* AI = Fixture.World->Spawn<AVantorAI>(Pawn->Location);
    AI->Possess(Pawn);
    Pawn->bAllowMove = false;
    // A recognisable value: MoveToward returns false both when it is held and when it is still
    // under way, so only the untouched acceleration shows that it did not steer.
    Pawn->Acceleration = {1, 2, 3};
    EXPECT_FALSE(Pawn->MoveToward({500, 0, 60}, nullptr));
    EXPECT_EQ(Pawn->Acceleration, FVector(1, 2, 3));
    Pawn->bAllowMove = true;
    EXPECT_FALSE(Pawn->MoveToward({500, 0, 60}, nullptr));
    EXPECT_GT(Pawn->Acceleration.X, 0.0f);
    // Close to the goal at speed the pawn slows once; the next move starts at full speed again.
    Pawn->Velocity = {2000, 0, 0};
    // At 2000 units a second a step of 1/60 second covers about 33 units, more than the 12 that
    // separate the goal from the edge of the collision cylinder.
    Pawn->AvgPhysicsTime = 1.0f / 60.0f;
    EXPECT_FALSE(Pawn->MoveToward(Pawn->Location + FVector(Pawn->CollisionComponent.Radius + 12.0f, 0, 0), nullptr));
    EXPECT_TRUE(Pawn->bReducedSpeed);
    // The cap is a fraction of full speed: 200 / 2000 = 0.1.
    EXPECT_LE(Pawn->DesiredSpeed, 200.0f / 2000.0f);
    // Starting a move through the controller clears the flag and restores the desired speed.
    // Without that, a pawn slowed near one goal would crawl to the next.
    AI->MoveTo({500, 0, 60});
    EXPECT_FALSE(Pawn->bReducedSpeed);
    EXPECT_FLOAT_EQ(Pawn->DesiredSpeed, Pawn->MaxDesiredSpeed);
    // Without a controller the move ends with the log line.
    FRecordingLog Log;
    AI->UnPossess();
    EXPECT_FALSE(Pawn->MoveToward({500, 0, 60}, nullptr));
    EXPECT_TRUE(Log.Contains("Controller was NULL in AUVNPawn::MoveToward.. was null'd mid call.  bailing from move("));
}

TEST(PawnMovement, FitCollisionFindsRoomOrLogsThatItCannot)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    // Sunk 10 units into the floor: pushed back out.
    Pawn->Location.Z = HalfHeight - 10.0f;
    EXPECT_TRUE(CallNative<bool>(Pawn, "FitCollision"));
    // The return value alone proves little, so the final position is tested against the level
    // separately.
    EXPECT_FALSE(Fixture.World->EncroachingWorldGeometry(Pawn->CollisionCenter(), Pawn->CollisionComponent.Extent()));
    // Buried in a block with no navigation point near: the warning.
    Fixture.World->AddBox({-2000, -2000, 200}, {300, 300, 300});
    Pawn->Location = {-2000, -2000, 200};
    FRecordingLog Log;
    EXPECT_FALSE(CallNative<bool>(Pawn, "FitCollision"));
    EXPECT_TRUE(Log.Contains(FName(NAME_Warning), "UVNPawn::FitCollision() failed to find a good spot for"));
    // A usable navigation point within 128 units is taken instead.
    Fixture.World->Spawn<APathNode>({-2000, -1660, HalfHeight});
    Pawn->Location = {-2000, -1780, 100};
    EXPECT_TRUE(CallNative<bool>(Pawn, "FitCollision"));
    EXPECT_NEAR(Pawn->Location.Y, -1660, 1.0f);
}

TEST(PawnMovement, ReceivedCorrectionsUnder50UnitsLeaveTheMeshInPlace)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.Run(0.1f);
    Pawn->Role = ROLE_SimulatedProxy;
    Pawn->bAlignToGround = false;
    struct FCase
    {
        float Correction;
        float MeshOffset;
    };
    // A correction of 40 is cancelled by a mesh offset of -40, so the body is drawn where it was.
    // One of 60 is over the limit, and the mesh jumps along with the pawn.
    for (const FCase Case : {FCase{40.0f, -40.0f}, FCase{60.0f, 0.0f}})
    {
        Pawn->MeshTranslationOffset = {};
        // Has to precede the change of location: the correction is the difference between the
        // location before the update and the one after it.
        Pawn->PreNetReceive();
        Pawn->Location.X += Case.Correction;
        Pawn->PostNetReceive();
        EXPECT_FLOAT_EQ(Pawn->MeshTranslationOffset.X, Case.MeshOffset) << Case.Correction;
    }
    // Location smoothing moves part of the way toward the received location.
    Pawn->LocationSmoothMode = 1;
    Pawn->LocationSmoothRate = 10.0f;
    // The last smoothing lies over 100 seconds back, yet the pawn moves only 16 of the 100 units,
    // which is rate 10 times 0.016 second. A long gap therefore does not carry it the whole way.
    Pawn->LastLocationSmoothTime = -100.0f;
    const FVector Before = Pawn->Location;
    Pawn->PreNetReceive();
    Pawn->PostNetReceiveLocation(Before + FVector(100, 0, 0), {});
    EXPECT_NEAR(Pawn->Location.X - Before.X, 16.0f, 1.e-3f);
    // The full target is kept apart from Location, which is only part of the way there.
    EXPECT_EQ(Pawn->ReceivedLocation, Before + FVector(100, 0, 0));
}

TEST(PawnMovement, AReceivedBaseOffsetIsAppliedBeyondTheClampedAndPlatformTolerances)
{
    struct FCase
    {
        bool bPlatform;
        bool bClamped;
        float Error;
        bool bApplied;
    };
    // The pairs bracket each tolerance: 8 and 12 for a clamped base, 40 and 60 for a platform. An
    // ordinary base has neither, so even an error of 5 is applied.
    const FCase Cases[] = {{false, true, 8.0f, false},
                           {false, true, 12.0f, true},
                           {true, false, 40.0f, false},
                           {true, false, 60.0f, true},
                           {false, false, 5.0f, true}};
    for (const FCase& Case : Cases)
    {
        FWorld Fixture;
        AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
        Pawn->Physics = PHYS_None;
        AActor* Base = Case.bPlatform ? Fixture.World->Spawn<AInterpActor_BasePlatform>({0, 0, -100})
                                      : Fixture.World->Spawn<AInterpActor>({0, 0, -100});
        // A quarter turn makes the base's X axis point along world Y, so an offset applied without
        // the base's rotation would end in the wrong place.
        Base->Rotation.Yaw = 16384;
        Pawn->SetBase(Base);
        Pawn->ClampedBase = Case.bClamped ? Base : nullptr;
        Pawn->PreNetReceive();
        const FVector Before = Pawn->Location;
        // Stands for the value the server sent. It is in the base's frame, so the error shows up
        // along world Y.
        Pawn->RelativeLocation.X += Case.Error;
        Pawn->PostNetReceiveBase(Base);
        const FVector Applied = Base->Location + Base->Rotation.Quaternion().RotateVector(Pawn->RelativeLocation);
        EXPECT_NEAR((Pawn->Location - (Case.bApplied ? Applied : Before)).Size(), 0.0f, 1.e-3f)
            << Case.bPlatform << Case.bClamped << Case.Error;
    }
}

TEST(PawnMovement, AFallingPawnKeepsItsHorizontalSpeedAndFallsAtTwiceTheGravity)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 500});
    Pawn->Physics = PHYS_Falling;
    Pawn->DirectionalSpeedForward = 0.8f;
    Pawn->BaseAirControl = 0.5f;
    Pawn->Velocity = {300, 0, 0};
    Pawn->Acceleration = {0, 2000, 0}; // air control would steer it
    const float Gravity = Pawn->GetGravityZ();
    // With no gravity the check of the doubled fall would hold without proving anything.
    ASSERT_LT(Gravity, 0.0f);
    Pawn->PerformPhysics(1.0f / 60.0f);
    // The forward factor applies because the velocity points along the facing: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Pawn->AirControl, 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(Pawn->Velocity.X, 300.0f);
    EXPECT_FLOAT_EQ(Pawn->Velocity.Y, 0.0f);
    EXPECT_NEAR(Pawn->Velocity.Z, 2.0f * Gravity / 60.0f, 1.e-2f);
    // A dead pawn's fall is the engine's alone: air control steers it.
    Pawn->Health = 0;
    // The sideways acceleration is still set, so the same step that left Y at zero for the living
    // pawn now gives it speed.
    Pawn->PerformPhysics(1.0f / 60.0f);
    EXPECT_GT(Pawn->Velocity.Y, 0.0f);
}

TEST(PawnMovement, AReceivedTurnLeavesTheMeshFacingTheOldWayThenSettles)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->bEnableTurnInPlace = false; // the mesh's own yaw alone
    Fixture.Run(0.1f);
    Pawn->Role = ROLE_SimulatedProxy;
    const int32 Before = PelvisYaw(*Pawn);
    Pawn->PreNetReceive();
    Pawn->Rotation.Yaw += 4096;
    Pawn->PostNetReceive();
    // The turn of 4096 units (22.5 degrees) is taken back by the mesh, so the body still points
    // the old way.
    EXPECT_FLOAT_EQ(Pawn->ExtraMeshYaw, -4096.0f);
    // The settle rate is (4096 / 128)^3 + 32768 units a second: a millisecond later the body has hardly turned.
    Fixture.World->Tick(0.001f);
    // The rate starts at 32^3 + 32768 = 65536 units a second, about 66 units in this millisecond,
    // which is inside the tolerance of 100.
    EXPECT_NEAR(PelvisYaw(*Pawn), Before, 100);
    // Even at the lowest rate, 32768 units a second, 4096 units are gone after 0.125 second, so
    // 0.2 is enough.
    Fixture.Run(0.2f);
    EXPECT_FLOAT_EQ(Pawn->ExtraMeshYaw, 0.0f);
    EXPECT_NEAR(PelvisYaw(*Pawn), Before + 4096, 30);
}

namespace
{
// The game's turret classes are abstract: a placed turret is of a script subclass.
class UPlacedTurret : public AVantorTurret
{
    NATIVE_CLASS(UPlacedTurret, AVantorTurret, TestScript, 0x0, Game)
};
} // namespace

TEST(PawnMovement, APawnDrivingAnyTurretKeepsItsMeshOffset)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Pawn->bAlignToGround = false;
    const FVector Offset(0, 0, 5);
    // A turret of a subclass counts as a turret too.
    Pawn->DrivenVehicle = Fixture.World->Spawn<UPlacedTurret>({100, 0, 0});
    // Stops here if the spawn failed, since a null vehicle would leave the refusal below untested.
    ASSERT_NE(Pawn->DrivenVehicle, nullptr);
    EXPECT_FALSE(CallNative<bool>(Pawn, "UpdateMeshTranslationOffset", Offset, true));
    EXPECT_EQ(Pawn->MeshTranslationOffset, FVector());
    Pawn->DrivenVehicle = nullptr;
    // The same call succeeds once the vehicle is cleared, so the turret alone caused the refusal.
    EXPECT_TRUE(CallNative<bool>(Pawn, "UpdateMeshTranslationOffset", Offset, true));
    EXPECT_EQ(Pawn->MeshTranslationOffset, Offset);
}

TEST(PawnMovement, TheReplicationListSendsChangesAndRetriesUnknownActors)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    AActor* Platform = Fixture.World->Spawn<AInterpActor>({0, 0, 0});
    FReplicationChannel Channel;
    bool bPlatformKnown = false;
    // Plays the peer's knowledge of actors. The flag is captured by reference, so setting it later
    // changes the answer for the same channel.
    Channel.CanSerializeObject = [&](const UObject* Object) { return Object != Platform || bPlatformKnown; };
    Pawn->bNetDirty = true;
    {
        // The first flag marks the initial pass, which sends values even if they are unchanged;
        // the second marks the owner's connection. The channel outlives the contexts and remembers
        // what was last sent, while each context records one pass.
        FReplicationContext Context(Channel, true, false);
        Pawn->GetReplicatedProperties(Context);
        EXPECT_TRUE(Context.WasSent(FName("bWantsToMelee")));
        EXPECT_TRUE(Context.WasSent(FName("ReplicatedSpecialActionStruct")));
    }
    {
        // Nothing changed: nothing of the game's goes again; the owner never gets the special action.
        Pawn->ReplicatedSpecialActionStruct.Index = 3;
        Pawn->ClampedBase = Platform;
        FReplicationContext Context(Channel, false, true);
        Pawn->GetReplicatedProperties(Context);
        EXPECT_FALSE(Context.WasSent(FName("bWantsToMelee")));
        EXPECT_FALSE(Context.WasSent(FName("ReplicatedSpecialActionStruct")));
        // The platform is not known to the peer: a retry, and none goes out (the last value was none).
        EXPECT_TRUE(Channel.bRetry);
        EXPECT_FALSE(Context.WasSent(FName("ClampedBase")));
    }
    {
        bPlatformKnown = true;
        // Cleared by hand, or the check at the end would see the retry left by the previous pass.
        Channel.bRetry = false;
        // Nothing on the pawn has changed since the last pass. The platform goes out because it
        // was held back, and the special action because this connection is not the owner's.
        FReplicationContext Context(Channel, false, false);
        Pawn->GetReplicatedProperties(Context);
        EXPECT_TRUE(Context.WasSent(FName("ClampedBase")));
        EXPECT_TRUE(Context.WasSent(FName("ReplicatedSpecialActionStruct")));
        EXPECT_FALSE(Channel.bRetry);
    }
}

TEST(SpecialAction, ADestinationHalfAUnitAwayIsReachedAtOnce)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    AVantorAI* AI = Fixture.World->Spawn<AVantorAI>(Pawn->Location);
    AI->Possess(Pawn);
    UCountingAction* Action = ConstructObject<UCountingAction>(Pawn);
    Action->ActionPawn = Pawn;
    // Half a unit counts as arrived: the tick stops the pawn, reports once and drops the
    // destination.
    CallNative(Action, "SetReachPreciseDestination", Pawn->Location + FVector(0.5f, 0, 0));
    Pawn->Velocity = {100, 0, 0};
    Action->TickPreciseMove(1.0f / 60.0f);
    EXPECT_EQ(Pawn->Velocity, FVector());
    EXPECT_EQ(Action->Reached, 1);
    EXPECT_FALSE(Action->bReachPreciseDestination);
    // Farther away it walks there at most at its speed.
    CallNative(Action, "SetReachPreciseDestination", Pawn->Location + FVector(100, 0, 0));
    // Covering 100 units in 0.1 second would take 1000 units a second, so the pawn's own top speed
    // limits the move.
    Action->TickPreciseMove(0.1f);
    EXPECT_NEAR(Pawn->Velocity.X, Pawn->GroundSpeed * Pawn->MaxSpeedModifier(), 1.e-2f);
    EXPECT_EQ(Action->Reached, 1);
    // The trailing true cancels the move, so the zero vector is not taken as a destination.
    CallNative(Action, "SetReachPreciseDestination", FVector(), true);
    EXPECT_FALSE(Action->bReachPreciseDestination);
}

TEST(SpecialAction, ADestinationOnAMovingPlatformFollowsItAndALaterOneOffItStaysPut)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.World->Spawn<AVantorAI>(Pawn->Location)->Possess(Pawn);
    UCountingAction* Action = ConstructObject<UCountingAction>(Pawn);
    Action->ActionPawn = Pawn;
    AActor* Platform = Fixture.World->Spawn<AInterpActor>(Pawn->Location);
    // The base must be set before the destination, which is tied to whatever the pawn stands on at
    // the time of the call.
    Pawn->SetBase(Platform);
    const FVector OnPlatform = Pawn->Location + FVector(200, 0, 0);
    CallNative(Action, "SetReachPreciseDestination", OnPlatform);
    // The platform is moved by hand without a world tick; the next precise tick works out the
    // destination again from the platform's place.
    Platform->Location.Y += 50.0f;
    Action->TickPreciseMove(0.1f);
    EXPECT_NEAR(Action->PreciseDestination.Y, OnPlatform.Y + 50.0f, 1.e-3f);
    // Back on the ground, a new destination is a world point, whatever the platform does.
    Pawn->SetBase(Fixture.World->WorldInfo);
    const FVector OnGround = Pawn->Location + FVector(0, -300, 0);
    CallNative(Action, "SetReachPreciseDestination", OnGround);
    Platform->Location.Y += 50.0f;
    Action->TickPreciseMove(0.1f);
    // Compared exactly: a leftover tie to the platform would shift the point by 50 units.
    EXPECT_EQ(Action->PreciseDestination, OnGround);
    EXPECT_LT(Pawn->Velocity.Y, 0.0f);
}

TEST(SpecialAction, APreciseRotationTurnsInProportionToTheTimeLeft)
{
    FWorld Fixture;
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    Fixture.World->Spawn<AVantorAI>(Pawn->Location)->Possess(Pawn);
    UCountingAction* Action = ConstructObject<UCountingAction>(Pawn);
    Action->ActionPawn = Pawn;
    CallNative(Action, "SetFacePreciseRotation", FRotator(0, 16384, 0), 1.0f);
    // Each step turns by the remaining angle times step over time left: 16384 * 0.1 / 1.0 = 1638,
    // then 14746 * 0.1 / 0.9 = 1638 again. Five steps make half the turn, give or take rounding to
    // whole units.
    for (int32 Step = 0; Step < 5; ++Step)
    {
        Action->TickPreciseMove(0.1f);
    }
    EXPECT_NEAR(Pawn->Rotation.Yaw, 8192, 16);
    for (int32 Step = 0; Step < 5; ++Step)
    {
        Action->TickPreciseMove(0.1f);
    }
    // Exact, because the last step has no time left beyond itself and takes the whole remainder.
    EXPECT_EQ(Pawn->Rotation.Yaw, 16384);
    EXPECT_EQ(Action->Reached, 1);
    // Forcing the rotation the pawn has changes nothing, the focal point included.
    Pawn->Controller->FocalPoint = {1, 2, 3};
    CallNative(Action, "ForcePawnRotation", static_cast<APawn*>(Pawn), Pawn->Rotation);
    EXPECT_EQ(Pawn->Controller->FocalPoint, FVector(1, 2, 3));
    CallNative(Action, "ForcePawnRotation", static_cast<APawn*>(Pawn), FRotator(0, 0, 0));
    // A real change also moves the focal point, to 1024 units ahead along the new facing, here +X.
    EXPECT_NEAR(Pawn->Controller->FocalPoint.X, Pawn->Location.X + 1024.0f, 1.e-2f);
}

TEST(SpecialAction, OffsetsAndBasedPositionsConvertBothWays)
{
    FWorld Fixture;
    UCountingAction* Action = ConstructObject<UCountingAction>();
    const FRotator Turn(0, 16384, 0);
    const FVector World = CallNative<FVector>(Action, "RelativeToWorldOffset", Turn, FVector(10, 0, 0));
    EXPECT_NEAR(World.Y, 10.0f, 1.e-3f);
    const FVector Back = CallNative<FVector>(Action, "WorldToRelativeOffset", Turn, World);
    EXPECT_NEAR(Back.X, 10.0f, 1.e-3f);
    FRecordingLog Log;
    // Without a pawn the conversion answers with the zero vector and logs it.
    EXPECT_EQ(CallNative<FVector>(Action, "BP2Vect", FBasedPosition{}), FVector());
    EXPECT_TRUE(Log.Contains("Tried to get base position w/ no pawn"));
    // With a pawn clamped to a platform, positions are kept in the platform's frame.
    AUVNPawn* Pawn = Fixture.SpawnBiped({0, 0, 0});
    AActor* Platform = Fixture.World->Spawn<AInterpActor>({100, 0, 0}, Turn);
    Pawn->ClampedBase = Platform;
    Action->ActionPawn = Pawn;
    FBasedPosition Based;
    // The point is (0, 50, 0) from the platform. Undoing the platform's quarter turn makes that X
    // = 50 in its frame.
    CallNative(Action, "Vect2BP", Based, FVector(100, 50, 0));
    EXPECT_EQ(Based.Base, Platform);
    EXPECT_NEAR(Based.Position.X, 50.0f, 1.e-3f);
    // The stored position stays as it is; converting it back follows the platform, so X goes from
    // 100 to 110.
    Platform->Location.X += 10.0f;
    EXPECT_NEAR(CallNative<FVector>(Action, "BP2Vect", Based).X, 110.0f, 1.e-3f);
}
