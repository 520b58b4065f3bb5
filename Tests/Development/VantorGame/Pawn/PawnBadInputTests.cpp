// A bounded run of many pawns under random input and frame times: zero and absurd times, speeds, blend times
// and weights, missing meshes, bones, children and controllers, and indices and names from script that point
// nowhere. Nothing may crash, produce a NaN or read out of bounds (the sanitizer build runs this too).
#include "PawnFixture.h"

#include "Development/Src/VantorGame/Src/Animation/UVNAnimTurnInPlace.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Development/Src/VantorGame/Src/Pawn/VantorSpecialAction.h"
#include "Platform/Script/ScriptCall.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace Biped;

namespace
{
class URandomAction : public UVantorSpecialAction
{
    NATIVE_CLASS(URandomAction, UVantorSpecialAction, VantorGame, 0x0, Engine)
};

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
    std::mt19937 Random(20261229u);
    auto Uniform = [&Random](float Low, float High)
    { return std::uniform_real_distribution<float>(Low, High)(Random); };
    auto Pick = [&Random](int32 Count) { return std::uniform_int_distribution<int32>(0, Count - 1)(Random); };

    // Meshes with bones missing and a tree with missing children.
    USkeletalMesh* RootOnly = ConstructObject<USkeletalMesh>();
    RootOnly->AddBone(Root, INDEX_NONE, {});
    UAnimTree* Hollow = ConstructObject<UAnimTree>();
    UUVNAnimTurnInPlace* LonelyTurn = ConstructObject<UUVNAnimTurnInPlace>(Hollow);
    LonelyTurn->Transitions = {{16384.0f, FName("Nowhere")}};
    Hollow->AddChild(FName("Root"), LonelyTurn);

    std::vector<AUVNPawn*> Pawns;
    for (int32 Idx = 0; Idx < NumPawns; ++Idx)
    {
        AUVNPawn* Pawn = Fixture.SpawnBiped({Uniform(-1500, 1500), Uniform(-1500, 1500), 0}, Pick(65536));
        switch (Idx % 5)
        {
        case 1:
            Pawn->Mesh = nullptr; // no mesh
            break;
        case 2:
            Pawn->Mesh->SetSkeletalMesh(RootOnly);
            Pawn->VantorCacheAnimNodes();
            break;
        case 3:
            Pawn->Mesh->SetAnimTreeTemplate(Hollow);
            Pawn->VantorCacheAnimNodes();
            break;
        default:
            break;
        }
        if (Idx % 3 == 0)
        {
            Fixture.World->Spawn<AVantorAI>(Pawn->Location)->Possess(Pawn);
        }
        else if (Idx % 3 == 1)
        {
            Fixture.World->Spawn<AUVNPlayerController>(Pawn->Location)->Possess(Pawn);
        }
        Pawn->SpecialActions.Add(nullptr);
        Pawn->SpecialActions.Add(ConstructObject<URandomAction>(Pawn));
        Pawn->SpecialActions.Add(nullptr);
        Pawn->SpecialActions[1]->ActionPawn = Pawn;
        Pawns.push_back(Pawn);
    }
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
                Pawn->Rotation.Yaw += Pick(65536) - 32768;
            }
            Pawn->SpecialActionIndex = static_cast<uint8>(Pick(12));
            Pawn->bSpecialActionSuspended = Pick(2) == 0;
            Pawn->ForcedVelocity = Pick(20) == 0 ? FVector(Uniform(-500, 500), 0, 0) : FVector();
            FBodyStanceList List;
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
                CallNative<bool>(Pawn, "UpdateMeshTranslationOffset", FVector(Value, Value, -Value), Pick(2) == 0);
                break;
            case 5:
                CallNative<bool>(Pawn, "FitCollision");
                break;
            case 6:
                if (Pawn->Controller && Pick(4) == 0)
                {
                    Pawn->Controller->MoveTo({Uniform(-1500, 1500), Uniform(-1500, 1500), 50});
                }
                break;
            default:
                CallNative<bool>(Pawn, "IsDoingSpecialAction", static_cast<uint8>(Pick(256)));
                CallNative<bool>(Pawn, "ShouldHeadTrackFocusPoint");
                break;
            }
            if (Pawn->Controller && Pick(300) == 0)
            {
                AController* Controller = Pawn->Controller;
                Controller->UnPossess();
                Controller->Destroy();
            }
        }
        Fixture.World->Tick(Times[Pick(7)]);
        for (const AUVNPawn* Pawn : Pawns)
        {
            ASSERT_TRUE(IsFinite(Pawn->Location)) << Frame;
            ASSERT_TRUE(IsFinite(Pawn->Velocity)) << Frame;
            ASSERT_TRUE(IsFinite(Pawn->MeshTranslationOffset)) << Frame;
            if (Pawn->Mesh)
            {
                ASSERT_TRUE(IsFinite(Pawn->Mesh->Translation)) << Frame;
                for (const FBoneAtom& Atom : Pawn->Mesh->SpaceBases)
                {
                    ASSERT_TRUE(IsFinite(Atom.Translation)) << Frame;
                }
            }
        }
    }
}
