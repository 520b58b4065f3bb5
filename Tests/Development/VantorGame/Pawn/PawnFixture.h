// The procedural biped and its world, shared by the pawn tests and the benchmarks: a skeleton with a pelvis,
// a spine and two three-bone legs (padded with extra spine bones to any count), keyed sequences (idle, walk and
// run in four directions, crouch, jump phases, turns that carry their yaw as root motion), an animation tree
// template built from the game's nodes with both foot-placement controls, and a world with flat ground, a step
// and a slope under matching navigation polygons.
#pragma once

#include "Development/Src/VantorGame/Src/AI/VantorAI.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGameReplicationInfo.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Platform/Animation/AnimSequence.h"
#include "Platform/Animation/AnimTree.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/World/World.h"

namespace Biped
{
// Heights (units) of the biped in its reference pose, component space, origin between the soles.
inline constexpr float PelvisHeight = 96.0f;
inline constexpr float AnkleHeight = 20.0f; // the foot bone above the sole
inline constexpr float HipWidth = 10.0f;
inline constexpr float HalfHeight = 48.0f; // collision half-height; the mesh sits HalfHeight below the centre
inline constexpr float Radius = 30.0f;

// Ground of the test world: flat at Z 0, a box step of StepHeight whose edge runs along X = StepEdgeX (higher
// for X beyond it), and a slope rising along +Y beyond SlopeStartY at SlopeDegrees.
inline constexpr float StepHeight = 10.0f;
inline constexpr float StepEdgeX = 400.0f;
inline constexpr float SlopeStartY = 600.0f;
inline constexpr float SlopeDegrees = 15.0f;

// Bone names.
extern const FName Root, Pelvis, Spine, LeftThigh, LeftCalf, LeftFoot, RightThigh, RightCalf, RightFoot;
// Node names used by the tests.
extern const FName FullBodySlot, TurnNodeName, MoveNodeName, JumpNodeName, RunDirectionNodeName, WalkDirectionNodeName;
// Sequence names.
extern const FName IdleAnim, TurnLeftAnim, TurnRightAnim;

// Makes the skeleton: the named bones first, then spine padding up to NumBones.
USkeletalMesh* MakeSkeleton(int32 NumBones = 10);
// The biped's animation set.
UAnimSet* MakeAnimSet(const USkeletalMesh& Mesh);
// The tree template. With bFootPlacement the left and right foot-placement controls are added.
UAnimTree* MakeTreeTemplate(bool bFootPlacement = true);

// A world with the ground, the step, the slope and their navigation polygons, a game replication info with
// the given budgets, and a pawn class ready to spawn.
struct FWorld
{
    UWorld* World = nullptr;
    AUVNGameReplicationInfo* GameInfo = nullptr;
    USkeletalMesh* Mesh = nullptr;
    UAnimSet* AnimSet = nullptr;
    UAnimTree* Tree = nullptr;

    explicit FWorld(int32 NumBones = 10, bool bFootPlacement = true, int32 TraceBudget = 8);

    // Spawns a biped standing at a point of the ground (Z of the sole), with mesh, tree and node cache; of a
    // subclass of the game pawn when one is given.
    AUVNPawn* SpawnBiped(const FVector& SolePoint, int32 Yaw = 0, UClass* PawnClass = nullptr);
    // Ticks the world for a time in steps of DeltaSeconds.
    void Run(float Seconds, float DeltaSeconds = 1.0f / 60.0f);
    // Ground height under a point, from the geometry (a downward line trace).
    float GroundHeight(const FVector& Point) const;
};

// The world location of a bone and the horizontal world facing (+X of the pelvis turned to world), in units.
FVector BoneWorld(const AUVNPawn& Pawn, FName Bone);
int32 PelvisYaw(const AUVNPawn& Pawn);
} // namespace Biped
