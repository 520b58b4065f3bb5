/*
 * Builds a small world for pawn tests: a floor, a step and a slope with matching navigation
 * polygons, plus a generated biped with its animations and animation tree. The FWorld constructor
 * makes one mesh, one animation set and one tree template, and SpawnBiped gives these same objects
 * to the pawns it creates. The parts are tied together by name, so bones, sequences, transitions
 * and nodes must be renamed in all the places that use them. Run then advances the world in equal
 * steps, and the last functions read back ground height, bone positions and pelvis heading.
 */
#include "PawnFixture.h"

#include "Development/Src/VantorGame/Src/Animation/UVNAnimAimOffset.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimBlendNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimDirectionalNodes.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimMovementNode.h"
#include "Development/Src/VantorGame/Src/Animation/UVNAnimTurnInPlace.h"
#include "Development/Src/VantorGame/Src/Animation/UVNSkelControls.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Animation/AnimNodeSlot.h"

#include <cmath>
#include <string>

namespace Biped
{
const FName Root("Root"), Pelvis("Pelvis"), Spine("Spine"), LeftThigh("L_Thigh"), LeftCalf("L_Calf"),
    LeftFoot("L_Foot"), RightThigh("R_Thigh"), RightCalf("R_Calf"), RightFoot("R_Foot");
const FName FullBodySlot("FullBody"), TurnNodeName("TurnInPlace"), MoveNodeName("UVNAnimMovementNode"),
    JumpNodeName("Jump"), RunDirectionNodeName("RunDirection"), WalkDirectionNodeName("WalkDirection");
// Left is positive yaw throughout: TurnLeftAnim is built with +16384 and TurnRightAnim with
// -16384.
const FName IdleAnim("Idle"), TurnLeftAnim("TurnPositive"), TurnRightAnim("TurnNegative");

namespace
{
constexpr float TurnLength = 0.8f;
constexpr float CycleLength = 0.8f;

// With no rotation in any bone, reference pose offsets simply add up along the mesh axes, which
// keeps the skeleton's numbers easy to check by hand.
FBoneAtom At(const FVector& Translation)
{
    return {FQuat::Identity(), Translation, 1.0f};
}

// A pitch swing of a bone, in degrees, over a cycle of keys.
std::vector<FQuat> Swing(float Degrees, int32 NumKeys, float Phase)
{
    std::vector<FQuat> Keys;
    for (int32 Key = 0; Key < NumKeys; ++Key)
    {
        // Dividing by NumKeys - 1 makes the last key repeat the first, so the cycle loops without
        // a jump; NumKeys must be at least 2. With 9 keys, 30 degrees and phase 0, key 2 is at
        // +30, key 4 at 0, key 6 at -30 and key 8 back at 0. A phase of 0.5 flips the signs.
        const float Angle =
            Degrees * std::sin(2.0f * Pi * (static_cast<float>(Key) / static_cast<float>(NumKeys - 1) + Phase));
        // Converts degrees to rotation units, 65536 to a full turn, dropping the fraction: 30
        // degrees becomes 5461.
        Keys.push_back(FRotator(static_cast<int32>(Angle * 65536.0f / 360.0f), 0, 0).Quaternion());
    }
    return Keys;
}

UAnimSequence* MakeSequence(UObject* Outer, const USkeletalMesh& Mesh, FName Name, float Length)
{
    UAnimSequence* Sequence = ConstructObject<UAnimSequence>(Outer);
    Sequence->SequenceName = Name;
    Sequence->SequenceLength = Length;
    // One track per bone, at the bone's own index, so a sequence fits the mesh it was made for.
    // Tracks start without keys, and the idle animation leaves them all that way.
    Sequence->Tracks.resize(static_cast<std::size_t>(Mesh.NumBones()));
    return Sequence;
}

// A locomotion cycle: the legs swing in opposite phase by the amplitude.
UAnimSequence* MakeCycle(UObject* Outer, const USkeletalMesh& Mesh, FName Name, float Degrees)
{
    UAnimSequence* Sequence = MakeSequence(Outer, Mesh, Name, CycleLength);
    // Both thighs must exist in the mesh, because the index found is used unchecked. Only the
    // thighs get keys; calves and feet follow as their children.
    Sequence->Tracks[static_cast<std::size_t>(Mesh.FindBoneIndex(LeftThigh))].RotationKeys = Swing(Degrees, 9, 0.0f);
    Sequence->Tracks[static_cast<std::size_t>(Mesh.FindBoneIndex(RightThigh))].RotationKeys = Swing(Degrees, 9, 0.5f);
    return Sequence;
}

// A turn on the spot: the root yaws by the angle over the animation.
UAnimSequence* MakeTurn(UObject* Outer, const USkeletalMesh& Mesh, FName Name, int32 Yaw)
{
    UAnimSequence* Sequence = MakeSequence(Outer, Mesh, Name, TurnLength);
    // Track 0 is the root because MakeSkeleton adds that bone first.
    std::vector<FQuat>& Keys = Sequence->Tracks[0].RotationKeys;
    for (int32 Key = 0; Key <= 8; ++Key)
    {
        // Multiplying before dividing makes the last key exactly Yaw. For 16384 the nine keys go
        // up by 2048 each, from 0 to 16384.
        Keys.push_back(FRotator(0, Yaw * Key / 8, 0).Quaternion());
    }
    return Sequence;
}

// Creates a node inside the given outer and names it. Nodes left at NAME_None cannot be told apart
// by name, so those that tests or the pawn look up are given one.
template <typename T>
T* Node(UObject* Outer, FName Name = NAME_None)
{
    T* Result = ConstructObject<T>(Outer);
    Result->NodeName = Name;
    return Result;
}

// The node carries just the animation's name; the sequence itself is in the set that SpawnBiped
// puts on the component.
UAnimNodeSequence* Sequence(UObject* Outer, FName Anim, bool bLooping = true)
{
    UAnimNodeSequence* Result = Node<UAnimNodeSequence>(Outer);
    Result->AnimSeqName = Anim;
    Result->bLooping = bLooping;
    Result->bPlaying = true;
    return Result;
}

UUVNSkelControl_FootPlacement* FootControl(UObject* Outer, FName ControlName, FName Calf)
{
    UUVNSkelControl_FootPlacement* Control = ConstructObject<UUVNSkelControl_FootPlacement>(Outer);
    Control->ControlName = ControlName;
    // The foot bone sits at the ankle, so the control is told how far the sole lies below it.
    Control->SoleHeight = AnkleHeight;
    Control->MaxRaise = 30.0f;
    Control->MaxLower = 30.0f;
    Control->ProbeExtent = 2.0f;
    // The knee's aim point is 30 units along X from the calf bone, on the side to which the
    // skeleton's knee already bends. The bone name goes with BCS_OtherBoneSpace, so the two
    // settings belong together.
    Control->JointTargetLocationSpace = BCS_OtherBoneSpace;
    Control->JointTargetSpaceBoneName = Calf;
    Control->JointTargetLocation = {30.0f, 0.0f, 0.0f};
    return Control;
}
} // namespace

// Makes nine named bones, then fills up to NumBones. A smaller number still gives the nine, since
// the legs, spine and root are added regardless. Parents come before children because AddBone
// takes the parent's index.
USkeletalMesh* MakeSkeleton(int32 NumBones)
{
    USkeletalMesh* Mesh = ConstructObject<USkeletalMesh>();
    const int32 RootBone = Mesh->AddBone(Root, INDEX_NONE, At({}));
    const int32 PelvisBone = Mesh->AddBone(Pelvis, RootBone, At({0, 0, PelvisHeight}));
    int32 SpineBone = Mesh->AddBone(Spine, PelvisBone, At({0, 0, 15}));
    const int32 LThigh = Mesh->AddBone(LeftThigh, PelvisBone, At({0, -HipWidth, -4}));
    // The knee sits 18 forward and the foot comes back by 18, so the foot hangs straight below the
    // thigh. Each segment is about 40.2 long, 80.5 together, but spans only 72 in height, which
    // leaves the leg some length to stretch on lower ground.
    const int32 LCalf = Mesh->AddBone(LeftCalf, LThigh, At({18, 0, -36}));
    Mesh->AddBone(LeftFoot, LCalf, At({-18, 0, -36}));
    const int32 RThigh = Mesh->AddBone(RightThigh, PelvisBone, At({0, HipWidth, -4}));
    const int32 RCalf = Mesh->AddBone(RightCalf, RThigh, At({18, 0, -36}));
    Mesh->AddBone(RightFoot, RCalf, At({-18, 0, -36}));
    // Extends the spine into a chain. NumBones of 16 adds Extra9 to Extra15, seven bones, each the
    // child of the one before.
    for (int32 Extra = Mesh->NumBones(); Extra < NumBones; ++Extra)
    {
        SpineBone = Mesh->AddBone(FName(("Extra" + std::to_string(Extra)).c_str()), SpineBone, At({0, 0, 2}));
    }
    return Mesh;
}

UAnimSet* MakeAnimSet(const USkeletalMesh& Mesh)
{
    UAnimSet* Set = ConstructObject<UAnimSet>();
    UObject* Outer = Set;
    // The order matters for the length change below, which goes by index. Amplitudes differ
    // between most cycles so that their poses can be told apart, and the turns cover 90 degrees
    // (16384) and 22.5 degrees (4096) in both directions.
    Set->Sequences = {MakeSequence(Outer, Mesh, IdleAnim, 1.0f),
                      MakeCycle(Outer, Mesh, FName("WalkF"), 15.0f),
                      MakeCycle(Outer, Mesh, FName("WalkB"), 12.0f),
                      MakeCycle(Outer, Mesh, FName("WalkL"), 10.0f),
                      MakeCycle(Outer, Mesh, FName("WalkR"), 10.0f),
                      MakeCycle(Outer, Mesh, FName("RunF"), 30.0f),
                      MakeCycle(Outer, Mesh, FName("RunB"), 25.0f),
                      MakeCycle(Outer, Mesh, FName("RunL"), 20.0f),
                      MakeCycle(Outer, Mesh, FName("RunR"), 20.0f),
                      MakeCycle(Outer, Mesh, FName("CrouchIdle"), 2.0f),
                      MakeCycle(Outer, Mesh, FName("JumpTakeOff"), 20.0f),
                      MakeCycle(Outer, Mesh, FName("JumpRise"), 25.0f),
                      MakeCycle(Outer, Mesh, FName("JumpFall"), 15.0f),
                      MakeCycle(Outer, Mesh, FName("JumpLand"), 10.0f),
                      MakeTurn(Outer, Mesh, TurnLeftAnim, 16384),
                      MakeTurn(Outer, Mesh, TurnRightAnim, -16384),
                      MakeTurn(Outer, Mesh, FName("TurnSmallPositive"), 4096),
                      MakeTurn(Outer, Mesh, FName("TurnSmallNegative"), -4096)};
    // Index 10 is JumpTakeOff, cut from 0.8 to 0.2 seconds with its keys unchanged. Inserting a
    // sequence earlier in the list would shorten a different one.
    Set->Sequences[10]->SequenceLength = 0.2f;
    return Set;
}

// Built from the leaves up, since each parent takes finished children. From the root down the
// chain is rotator, aim offset, slot and turn node; the turn node chooses between posture and turn
// player, posture between jump and crouch, and jump leads on the ground to idle, walk and run.
UAnimTree* MakeTreeTemplate(bool bFootPlacement)
{
    UAnimTree* Tree = ConstructObject<UAnimTree>();
    UObject* Outer = Tree;

    UUVNAnimMovementNode* Move = Node<UUVNAnimMovementNode>(Outer, MoveNodeName);
    UUVNAnimBlendAnimsByDirection* Walk = Node<UUVNAnimBlendAnimsByDirection>(Outer, WalkDirectionNodeName);
    // Walking blends four animations inside one node while running blends four child nodes, so the
    // tree exercises both kinds of directional blend.
    Walk->Anims = {{FName("WalkF")}, {FName("WalkB")}, {FName("WalkL")}, {FName("WalkR")}};
    Walk->AnimSeqName = FName("WalkF");
    Walk->bLooping = true;
    Walk->bPlaying = true;
    UUVNAnimBlendByDirection* Run = Node<UUVNAnimBlendByDirection>(Outer, RunDirectionNodeName);
    // The names must match those of the children added below. Angles are in degrees, with left at
    // +90 and right at -90.
    Run->Directions = {{FName("F"), 0.0f}, {FName("L"), 90.0f}, {FName("B"), 180.0f}, {FName("R"), -90.0f}};
    Run->AddChild(FName("F"), Sequence(Outer, FName("RunF")));
    Run->AddChild(FName("L"), Sequence(Outer, FName("RunL")));
    Run->AddChild(FName("B"), Sequence(Outer, FName("RunB")));
    Run->AddChild(FName("R"), Sequence(Outer, FName("RunR")));
    Move->AddChild(FName("Idle"), Sequence(Outer, IdleAnim));
    Move->AddChild(FName("Walk"), Walk);
    Move->AddChild(FName("Run"), Run);
    // One entry per child in the order they were added: idle at 0, walk at 150, run at 450.
    Move->SpeedChildren = {{0.0f, {}}, {150.0f, {}}, {450.0f, {}}};
    Move->BlendTimeFromIdle = Move->BlendTimeUp = Move->BlendTimeDown = 0.1f;

    UUVNAnimBlendByJump* Jump = Node<UUVNAnimBlendByJump>(Outer, JumpNodeName);
    // Take-off is the one jump animation that does not loop.
    Jump->AddChild(FName("TakeOff"), Sequence(Outer, FName("JumpTakeOff"), false));
    Jump->AddChild(FName("Rise"), Sequence(Outer, FName("JumpRise")));
    Jump->AddChild(FName("Fall"), Sequence(Outer, FName("JumpFall")));
    Jump->AddChild(FName("Land"), Sequence(Outer, FName("JumpLand")));
    Jump->AddChild(FName("Ground"), Move);
    // The tree starts on the ground child, so the order of the AddChild calls must agree with the
    // jump constants.
    Jump->ActiveChildIndex = JUMP_OnGround;
    Jump->BlendTime = 0.1f;

    UUVNAnimBlendByPosture* Posture = Node<UUVNAnimBlendByPosture>(Outer, FName("Posture"));
    Posture->AddChild(FName("Stand"), Jump);
    Posture->AddChild(FName("Crouch"), Sequence(Outer, FName("CrouchIdle")));

    UUVNAnimTurnInPlace_Player* Player = Node<UUVNAnimTurnInPlace_Player>(Outer, FName("TurnPlayer"));
    Player->Anims = {{TurnLeftAnim}, {TurnRightAnim}};
    // These names link the turn node to the player. An offset of 16384 selects Turn90Positive,
    // which plays TurnLeftAnim, whose root yaws by the same +16384.
    Player->TransitionAnims = {{FName("Turn90Positive"), TurnLeftAnim},
                               {FName("Turn90Negative"), TurnRightAnim},
                               {FName("Turn22Positive"), FName("TurnSmallPositive")},
                               {FName("Turn22Negative"), FName("TurnSmallNegative")}};
    UUVNAnimTurnInPlace* Turn = Node<UUVNAnimTurnInPlace>(Outer, TurnNodeName);
    Turn->AddChild(FName("Normal"), Posture);
    Turn->AddChild(FName("Turn"), Player);
    Turn->Transitions = {{16384.0f, FName("Turn90Positive")},
                         {-16384.0f, FName("Turn90Negative")},
                         {4096.0f, FName("Turn22Positive")},
                         {-4096.0f, FName("Turn22Negative")}};
    // In rotation units, about 6.6 degrees.
    Turn->AngleTolerance = 1200.0f;
    Turn->TransitionBlendTime = 0.15f;
    // The same player is both the node's Turn child and its listed transition player, so what it
    // is told to play is what the child shows.
    Turn->TransitionPlayers = {Player};

    UAnimNodeSlot* Slot = Node<UAnimNodeSlot>(Outer, FullBodySlot);
    // The turn node enters through SetupChannels instead of AddChild. The slot's name is the one
    // SpawnBiped adds to the pawn's BodyStanceSlotNames.
    Slot->SetupChannels(Outer, Turn, 2);

    UUVNAnimAimOffset* Aim = Node<UUVNAnimAimOffset>(Outer, FName("UVNAnimAimOffset"));
    FAimComponent SpineAim;
    SpineAim.BoneName = Spine;
    for (int32 Column = 0; Column < 3; ++Column)
    {
        for (int32 Row = 0; Row < 3; ++Row)
        {
            // Columns run from -45 to +45 degrees of yaw and rows from +22.5 down to -22.5 degrees
            // of pitch. The centre cell [1][1] is no rotation, so aiming straight ahead leaves the
            // spine as it was.
            SpineAim.Offsets[Column][Row] = FRotator((1 - Row) * 4096, (Column - 1) * 8192, 0).Quaternion();
        }
    }
    Aim->AimComponents = {SpineAim};
    Aim->AddChild(FName("Input"), Slot);

    UUVNAnimTurnInPlace_Rotator* Rotator = Node<UUVNAnimTurnInPlace_Rotator>(Outer, FName("TurnRotator"));
    Rotator->AddChild(FName("Input"), Aim);
    // The rotator is well above the turn node in the tree, so it needs a direct pointer to it.
    Rotator->TurnNode = Turn;
    Tree->AddChild(FName("Root"), Rotator);

    if (bFootPlacement)
    {
        Tree->SkelControlLists = {{LeftFoot, {FootControl(Outer, FName("FootPlacement_Left"), LeftCalf)}},
                                  {RightFoot, {FootControl(Outer, FName("FootPlacement_Right"), RightCalf)}}};
    }
    return Tree;
}

FWorld::FWorld(int32 NumBones, bool bFootPlacement, int32 TraceBudget)
{
    // The game's classes and natives, as the engine registers them at start-up.
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    World = ConstructObject<UWorld>();
    // Boxes are given by centre and half size: this one reaches from z = -100 to 0, so the floor's
    // surface is at height zero.
    World->AddBox({0, 0, -50}, {4000, 4000, 50});
    // The centre lies 300 beyond StepEdgeX with a half width of 300, which puts the near face
    // exactly at StepEdgeX and the top at StepHeight.
    World->AddBox({StepEdgeX + 300.0f, 0, StepHeight * 0.5f}, {300, 300, StepHeight * 0.5f});
    const float Rise = std::tan(SlopeDegrees * Pi / 180.0f);
    const float SlopeLength = 800.0f;
    const float Top = SlopeLength * Rise;
    // The cutting plane passes through the foot of the slope, and its normal leans back by Rise,
    // so the surface climbs by Rise per unit of Y. At 45 degrees Rise would be 1 and the top 800
    // high.
    World->Geometry.push_back(FConvexBrush::SlopedBox({0, SlopeStartY + SlopeLength * 0.5f, Top * 0.5f},
                                                      {300, SlopeLength * 0.5f, Top * 0.5f}, {0, SlopeStartY, 0},
                                                      FVector(0, -Rise, 1).SafeNormal()));
    // The three polygons repeat the walkable surfaces by hand, so a change to the boxes or the
    // slope must be made here as well. Their corners all run the same way round.
    World->NavMesh.AddPolygon({{-4000, -4000, 0}, {4000, -4000, 0}, {4000, SlopeStartY, 0}, {-4000, SlopeStartY, 0}});
    World->NavMesh.AddPolygon({{StepEdgeX, -300, StepHeight},
                               {StepEdgeX + 600, -300, StepHeight},
                               {StepEdgeX + 600, 300, StepHeight},
                               {StepEdgeX, 300, StepHeight}});
    World->NavMesh.AddPolygon({{-300, SlopeStartY, 0},
                               {300, SlopeStartY, 0},
                               {300, SlopeStartY + SlopeLength, Top},
                               {-300, SlopeStartY + SlopeLength, Top}});
    GameInfo = World->Spawn<AUVNGameReplicationInfo>({});
    // Both trace limits take the same number and sit on the world's one game info object, not on a
    // pawn.
    GameInfo->MaxFootTracesPerFrame = TraceBudget;
    GameInfo->MaxGroundNormalTracesPerFrame = TraceBudget;
    World->GameReplicationInfo = GameInfo;
    // The mesh comes first because the animation set sizes its tracks by the mesh's bones and
    // looks up the thighs in it.
    Mesh = MakeSkeleton(NumBones);
    AnimSet = MakeAnimSet(*Mesh);
    Tree = MakeTreeTemplate(bFootPlacement);
}

AUVNPawn* FWorld::SpawnBiped(const FVector& SolePoint, int32 Yaw, UClass* PawnClass)
{
    AUVNPawn* Pawn =
        World->Spawn<AUVNPawn>(SolePoint + FVector(0, 0, HalfHeight + 1.0f), FRotator(0, Yaw, 0), PawnClass);
    Pawn->SetCollisionSize(Radius, HalfHeight);
    // Lowers the mesh by the same HalfHeight, so its root bone is level with the bottom of the
    // cylinder.
    Pawn->DefaultMeshTranslation = {0, 0, -HalfHeight};
    Pawn->Physics = PHYS_Walking;
    Pawn->BodyStanceSlotNames.Add(FullBodySlot);
    USkeletalMeshComponent* Component = ConstructObject<USkeletalMeshComponent>(Pawn);
    Component->Owner = Pawn;
    Component->Translation = Pawn->DefaultMeshTranslation;
    // Animation set and tree template are on the component before the mesh is set, and the pawn
    // caches its nodes last, when the component is complete.
    Component->AnimSets = {AnimSet};
    Pawn->Mesh = Component;
    Component->AnimTreeTemplate = Tree;
    Component->SetSkeletalMesh(Mesh);
    Component->UpdateTransform();
    Pawn->VantorCacheAnimNodes();
    return Pawn;
}

void FWorld::Run(float Seconds, float DeltaSeconds)
{
    // Rounds to the nearest whole number of steps, so 1 second at 1/60 gives 60 even if the float
    // division lands just under it. One second at 0.3 runs 3 steps, or 0.9 seconds. A zero or
    // negative step runs none.
    const int32 Frames = DeltaSeconds > 0.0f ? static_cast<int32>(std::lround(Seconds / DeltaSeconds)) : 0;
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        World->Tick(DeltaSeconds);
    }
}

float FWorld::GroundHeight(const FVector& Point) const
{
    FCheckResult Hit;
    // The line reaches 1000 units above and below Point. If the check reports nothing the result
    // is 0, which is also the height of the floor.
    if (World->SingleLineCheck(Hit, nullptr, Point - FVector(0, 0, 1000), Point + FVector(0, 0, 1000), TRACE_World))
    {
        return Hit.Location.Z;
    }
    return 0.0f;
}

FVector BoneWorld(const AUVNPawn& Pawn, FName Bone)
{
    // Without a mesh the pawn's own location stands in, so the result is usable for any pawn.
    return Pawn.Mesh ? Pawn.Mesh->GetBoneLocation(Bone) : Pawn.Location;
}

int32 PelvisYaw(const AUVNPawn& Pawn)
{
    if (!Pawn.Mesh)
    {
        return Pawn.Rotation.Yaw;
    }
    const int32 Bone = Pawn.Mesh->MatchRefBone(Pelvis);
    // Turns the X axis by the pelvis rotation and takes its heading, so pitch and roll do not
    // enter as separate angles. The result lies within half a turn of zero; a forward of (0, 1, 0)
    // gives 16384. The fallback above returns Yaw unwrapped, so compare headings modulo 65536.
    const FVector Forward = Pawn.Mesh->GetBoneWorldRotation(Bone).RotateVector({1, 0, 0});
    return static_cast<int32>(std::lround(std::atan2(Forward.Y, Forward.X) * RotationUnitsPerRadian));
}
} // namespace Biped
