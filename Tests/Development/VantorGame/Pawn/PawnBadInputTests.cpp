// A bounded run of many pawns under random input and frame times: zero and absurd times, speeds, blend times
// and weights, missing meshes, bones, children and controllers, and indices and names from script that point
// nowhere. Nothing may crash, produce a NaN or read out of bounds (the sanitizer build runs this too).
#include "PawnFixture.h"

#include "Development/Src/VantorGame/Src/Animation/UVNAnimAimOffset.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimBlendNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimDirectionalNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimMovementNode.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimTurnInPlace.h"
#include "Development/Src/VantorGame/Src/Animation/UVNSkelControls.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Script/ScriptCall.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace Biped;

namespace
{
// Adds no overrides, so a pawn that reaches its action entry runs the base class's own behaviour.
class URandomAction : public UVantorSpecialAction
{
    NATIVE_CLASS(URandomAction, UVantorSpecialAction, VantorGame, 0x0, Engine)
};

// The mesh cases below repeat every 5 pawns and the controller cases every 3, so 15 pawns cover
// all pairs and 40 cover each pair at least twice.
constexpr int32 NumPawns = 40;
constexpr int32 NumFrames = 400;

bool IsFinite(const FVector& V)
{
    return V.IsFinite();
}
} // namespace

TEST(PawnBadInput, ManyPawnsUnderRandomInputStayFiniteAndInBounds)
{
    FWorld Fixture(16);
    // The seed is fixed, so a failing frame number can be reached again. All draws share this one
    // generator, and adding or removing a draw changes everything drawn after it.
    std::mt19937 Random(20261229u);
    auto Uniform = [&Random](float Low, float High)
    { return std::uniform_real_distribution<float>(Low, High)(Random); };
    // Returns 0 to Count - 1, so Count must be at least 1.
    auto Pick = [&Random](int32 Count) { return std::uniform_int_distribution<int32>(0, Count - 1)(Random); };

    // Meshes with bones missing and a tree with missing children.
    USkeletalMesh* RootOnly = ConstructObject<USkeletalMesh>();
    // With the root as its single bone, lookups of the pelvis, spine, legs or feet find nothing.
    RootOnly->AddBone(Root, INDEX_NONE, {});
    UAnimTree* Hollow = ConstructObject<UAnimTree>();
    UUVNAnimTurnInPlace* LonelyTurn = ConstructObject<UUVNAnimTurnInPlace>(Hollow);
    // The transition names an animation entry that no player offers, and the node gets neither
    // children nor transition players.
    LonelyTurn->Transitions = {{16384.0f, FName("Nowhere")}};
    Hollow->AddChild(FName("Root"), LonelyTurn);

    std::vector<AUVNPawn*> Pawns;
    for (int32 Idx = 0; Idx < NumPawns; ++Idx)
    {
        AUVNPawn* Pawn = Fixture.SpawnBiped({Uniform(-1500, 1500), Uniform(-1500, 1500), 0}, Pick(65536));
        // Remainders 0 and 4 keep the complete biped, so 16 of the 40 pawns run with everything in
        // place beside the 24 damaged ones.
        switch (Idx % 5)
        {
        case 1:
            // SpawnBiped has already cached the animation nodes by now, and this case does not
            // cache them again.
            Pawn->Mesh = nullptr; // no mesh
            break;
        case 2:
            Pawn->Mesh->SetSkeletalMesh(RootOnly);
            // The cache was filled from the full biped in SpawnBiped, so it is refreshed after the
            // mesh or the tree is swapped.
            Pawn->VantorCacheAnimNodes();
            break;
        case 3:
            Pawn->Mesh->SetAnimTreeTemplate(Hollow);
            Pawn->VantorCacheAnimNodes();
            break;
        default:
            break;
        }
        // Remainder 2 gets no controller at all, which leaves 13 of the 40 pawns uncontrolled from
        // the start.
        if (Idx % 3 == 0)
        {
            Fixture.World->Spawn<AVantorAI>(Pawn->Location)->Possess(Pawn);
        }
        else if (Idx % 3 == 1)
        {
            Fixture.World->Spawn<AUVNPlayerController>(Pawn->Location)->Possess(Pawn);
        }
        // The list becomes null, action, null. Index 1 is the one usable entry; 0 and 2 are in
        // range but empty.
        Pawn->SpecialActions.Add(nullptr);
        Pawn->SpecialActions.Add(ConstructObject<URandomAction>(Pawn));
        Pawn->SpecialActions.Add(nullptr);
        Pawn->SpecialActions[1]->ActionPawn = Pawn;
        Pawns.push_back(Pawn);
    }
    // One of these is drawn per frame for the whole world, so a negative or NaN step reaches every
    // pawn in the same tick.
    const float Times[] = {0.0f, 1.e-5f, 1.0f / 60.0f, 0.1f, 0.5f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    const float Odd[] = {0.0f, -1.0f, 1.e-6f, 1.0f, 1.e6f, std::numeric_limits<float>::infinity()};
    const FName Names[] = {NAME_None, IdleAnim, TurnLeftAnim, FName("Missing")};
    for (int32 Frame = 0; Frame < NumFrames; ++Frame)
    {
        for (AUVNPawn* Pawn : Pawns)
        {
            Pawn->Acceleration = {Uniform(-4000, 4000), Uniform(-4000, 4000), 0};
            if (Pick(10) == 0)
            {
                Pawn->Velocity = {Uniform(-2000, 2000), Uniform(-2000, 2000), Uniform(-1000, 1000)};
                Pawn->Physics = Pick(3) == 0 ? PHYS_Falling : PHYS_Walking;
            }
            if (Pick(8) == 0)
            {
                // Adds between -32768 and 32767, up to half a turn either way. The sum is not
                // wrapped, so Yaw can drift outside 0 to 65535.
                Pawn->Rotation.Yaw += Pick(65536) - 32768;
            }
            // Draws 0 to 11 against a list of three: 1 finds the action, 0 and 2 find null, and 3
            // to 11 lie past the end.
            Pawn->SpecialActionIndex = static_cast<uint8>(Pick(12));
            Pawn->bSpecialActionSuspended = Pick(2) == 0;
            // Set for about one pawn in twenty and put back to zero for the others, so a forced
            // velocity is not carried over from the frame before.
            Pawn->ForcedVelocity = Pick(20) == 0 ? FVector(Uniform(-500, 500), 0, 0) : FVector();
            FBodyStanceList List;
            // Builds zero to three entries, so empty lists and repeated entries both occur. The
            // first value runs from 0 to 5 although SpawnBiped registers a single slot name.
            for (int32 Entry = Pick(4); Entry > 0; --Entry)
            {
                List.Add({static_cast<uint8>(Pick(6)), Names[Pick(4)]});
            }
            const float Value = Odd[Pick(6)];
            switch (Pick(8))
            {
            case 0:
                CallNative<float>(Pawn, "BS_Play", List, Value, Odd[Pick(6)], Odd[Pick(6)]);
                break;
            case 1:
                CallNative(Pawn, "BS_Stop", List, Value);
                break;
            case 2:
                CallNative(Pawn, "BS_SetPosition", List, Value);
                break;
            case 3:
                CallNative(Pawn, "BS_ScalePlayRate", List, Value);
                break;
            case 4:
                // An infinite Value gives (inf, inf, -inf) here, yet MeshTranslationOffset must
                // still be finite after the tick.
                CallNative<bool>(Pawn, "UpdateMeshTranslationOffset", FVector(Value, Value, -Value), Pick(2) == 0);
                break;
            case 5:
                CallNative<bool>(Pawn, "FitCollision");
                break;
            case 6:
                // The controller may be null, either from the spawn loop or because it was
                // destroyed in an earlier frame.
                if (Pawn->Controller && Pick(4) == 0)
                {
                    Pawn->Controller->MoveTo({Uniform(-1500, 1500), Uniform(-1500, 1500), 50});
                }
                break;
            default:
                // Covers the whole uint8 range, far beyond the three entries in the list.
                CallNative<bool>(Pawn, "IsDoingSpecialAction", static_cast<uint8>(Pick(256)));
                CallNative<bool>(Pawn, "ShouldHeadTrackFocusPoint");
                break;
            }
            // At one chance in 300 per frame, roughly three in four controlled pawns lose their
            // controller within the 400 frames. The rest of the run then continues without one.
            if (Pawn->Controller && Pick(300) == 0)
            {
                // Held in a local because Destroy still needs the pointer after UnPossess has cut
                // the link between the two.
                AController* Controller = Pawn->Controller;
                Controller->UnPossess();
                Controller->Destroy();
            }
        }
        // All pawns receive their input before this single tick, so they meet each other's odd
        // states within the same frame.
        Fixture.World->Tick(Times[Pick(7)]);
        for (const AUVNPawn* Pawn : Pawns)
        {
            // ASSERT_TRUE leaves the test at the first failure, so the printed frame is the
            // earliest one with a bad value.
            ASSERT_TRUE(IsFinite(Pawn->Location)) << Frame;
            ASSERT_TRUE(IsFinite(Pawn->Velocity)) << Frame;
            ASSERT_TRUE(IsFinite(Pawn->MeshTranslationOffset)) << Frame;
            if (Pawn->Mesh)
            {
                ASSERT_TRUE(IsFinite(Pawn->Mesh->Translation)) << Frame;
                // Every bone is checked, since a bad value in one limb need not show in the pawn's
                // location. An empty array passes.
                for (const FBoneAtom& Atom : Pawn->Mesh->SpaceBases)
                {
                    ASSERT_TRUE(IsFinite(Atom.Translation)) << Frame;
                }
            }
        }
    }
}

// The same crowd with the settings of the game's nodes and controls drawn at random every frame: zero, negative,
// tiny, huge and infinite times, speeds, tolerances and weights, and tables emptied or left with one side only.
TEST(PawnBadInput, NodeAndControlSettingsFromScriptNeverBreakThePose)
{
    FWorld Fixture(16);
    std::mt19937 Random(7041u);
    auto Pick = [&Random](int32 Count) { return std::uniform_int_distribution<int32>(0, Count - 1)(Random); };
    // Holds no NaN, but infinity and -1 are here, and differences or ratios of such values can
    // produce one.
    const float Odd[] = {0.0f, -1.0f, 1.e-6f, 0.5f, 1.e6f, std::numeric_limits<float>::infinity()};
    auto Any = [&]() { return Odd[Pick(6)]; };

    std::vector<AUVNPawn*> Pawns;
    for (int32 Idx = 0; Idx < 12; ++Idx)
    {
        // The pawns stand in a row from x = -1500 to x = 1250, 250 apart, each facing a random
        // way.
        AUVNPawn* Pawn = Fixture.SpawnBiped({-1500.0f + 250.0f * static_cast<float>(Idx), 0, 0}, Pick(65536));
        Fixture.World->Spawn<AVantorAI>(Pawn->Location)->Possess(Pawn);
        Pawns.push_back(Pawn);
    }
    for (int32 Frame = 0; Frame < 300; ++Frame)
    {
        for (AUVNPawn* Pawn : Pawns)
        {
            USkeletalMeshComponent* Mesh = Pawn->Mesh;
            // Each block of settings changes on about one frame in four and otherwise keeps its
            // last values, so odd values from different frames pile up.
            if (auto* Turn = Pawn->TurnInPlaceNode; Turn && Pick(4) == 0)
            {
                Turn->TransitionBlendTime = Any();
                Turn->AngleTolerance = Any();
                if (Pick(3) == 0)
                {
                    // Either no transitions remain or just the one for +4096, so a turn the other
                    // way has no entry.
                    Turn->Transitions = Pick(2) == 0 ? std::vector<FTurnTransition>{}
                                                     : std::vector<FTurnTransition>{{4096.0f, FName("Turn22Positive")}};
                }
                for (UUVNAnimTurnInPlace_Player* Player : Turn->TransitionPlayers)
                {
                    Player->RetargetBlendTime = Any();
                    // The index runs from -1 to 3, so it includes a value that names no child.
                    Player->SetActiveChild(Pick(5) - 1, Any());
                }
            }
            if (auto* Move = Pawn->MovementNode; Move && Pick(4) == 0)
            {
                Move->BlendTimeFromIdle = Any();
                Move->BlendTimeUp = Any();
                Move->ThresholdAlpha = Any();
                Move->bScalePlayRate = Pick(2) == 0;
                Move->SpeedSource = static_cast<uint8>(Pick(4));
                if (Pick(3) == 0)
                {
                    // The fixture gives three speed entries for three children. This leaves 0, 1
                    // or 2, so from the first resize on the table is shorter than the child list.
                    Move->SpeedChildren.resize(static_cast<std::size_t>(Pick(3)));
                }
                for (FMovementChild& Child : Move->SpeedChildren)
                {
                    Child.Speed = Any();
                }
            }
            if (auto* Aim = Pawn->AimOffsetNode; Aim && Pick(4) == 0)
            {
                Aim->FlipBlendTime = Any();
                Aim->DisableBlendTime = Any();
                // The two components are drawn separately, and the minus sign lets the second
                // reach -infinity.
                Aim->Aim = {Any(), -Any()};
            }
            if (Mesh)
            {
                // The lookup goes by node name, and the cast gives null if the node is absent or
                // of another class.
                if (auto* Run = Cast<UUVNAnimBlendByDirection>(Mesh->FindAnimNode(RunDirectionNodeName));
                    Run && Pick(4) == 0)
                {
                    Run->SmoothingMode = static_cast<uint8>(Pick(3));
                    Run->InterpSpeed = Any();
                    Run->DegreesPerSecond = Any();
                    for (FBlendDirection& Direction : Run->Directions)
                    {
                        // Half the angles come from 0, 10, 20 and 30, so directions often coincide
                        // or crowd to one side with nothing behind the pawn.
                        Direction.Angle = Pick(2) == 0 ? 10.0f * static_cast<float>(Pick(4)) : Any();
                    }
                }
                if (auto* Jump = Cast<UUVNAnimBlendByJump>(Mesh->FindAnimNode(JumpNodeName)); Jump && Pick(4) == 0)
                {
                    Jump->PreLandTime = Any();
                    Jump->LeanOutTime = Any();
                }
            }
            // Either pointer may be null when the tree carries no foot placement.
            for (UUVNSkelControl_FootPlacement* Foot : {Pawn->FootPlacementLeft, Pawn->FootPlacementRight})
            {
                if (Foot && Pick(4) == 0)
                {
                    Foot->MaxRaise = Any();
                    Foot->MaxLower = Any();
                    Foot->SoleHeight = Any();
                    Foot->ProbeExtent = Any();
                    Foot->MaxFootAngle = Any();
                    Foot->bAlignFootToSlope = Pick(2) == 0;
                    Foot->bUseReferencePlane = Pick(2) == 0;
                    // LeftCalf is given to the right foot as well, so a control can refer to a
                    // bone of the other leg.
                    Foot->ReferenceBoneName = Pick(2) == 0 ? LeftCalf : FName("Missing");
                }
            }
            if (Pick(6) == 0)
            {
                // X and Y can become infinite here. The checks after the tick cover the location
                // and the pose, not Velocity.
                Pawn->Velocity = {Any(), Any(), 0.0f};
                Pawn->Physics = Pick(3) == 0 ? PHYS_Falling : PHYS_Walking;
            }
            Pawn->FootOffsetRateIdle = Any();
            Pawn->MaxGroundTilt = Any();
            Pawn->SecondaryMeshOffsetRate = Any();
        }
        // Frame times are zero or positive in this test, so the strain comes from the settings.
        const float Times[] = {0.0f, 1.e-5f, 1.0f / 60.0f, 0.25f};
        Fixture.World->Tick(Times[Pick(4)]);
        for (const AUVNPawn* Pawn : Pawns)
        {
            ASSERT_TRUE(Pawn->Location.IsFinite()) << Frame;
            // Used without a null check because no pawn in this test loses the mesh SpawnBiped
            // gave it.
            ASSERT_TRUE(Pawn->Mesh->Translation.IsFinite()) << Frame;
            for (const FBoneAtom& Atom : Pawn->Mesh->SpaceBases)
            {
                ASSERT_TRUE(Atom.Translation.IsFinite()) << Frame;
                // Rotations are checked too: a NaN in a leaf bone's quaternion would not show in
                // any translation.
                ASSERT_TRUE(std::isfinite(Atom.Rotation.X) && std::isfinite(Atom.Rotation.Y) &&
                            std::isfinite(Atom.Rotation.Z) && std::isfinite(Atom.Rotation.W))
                    << Frame;
            }
        }
    }
}
