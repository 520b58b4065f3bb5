/*
 * Adjusts bones after the animation pose is built: one control moves a foot onto traced ground,
 * one holds a foot on a world spot, and one lets a bone trail its animated position on a spring.
 * In each, the tick stores time or smoothed values, and CalculateNewBoneTransforms then reads the
 * mesh's component-space pose and appends new atoms to the output. Foot placement spreads its work
 * over frames: a probe writes targets, a later tick eases the current values toward them, and the
 * solve uses what the tick left. Its traces draw on a per-frame budget shared by all such controls
 * through the game replication info. Planting and spring keep their state in world space, so it
 * stays put while the mesh component moves.
 */
#include "UVNSkelControls.h"

#include "Development/Src/VantorGame/Src/Framework/UVNGameReplicationInfo.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Core/Math/Interp.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rotation units per unit of the offset's smoothing speed.
constexpr float FootRotationSpeedScale = 256.0f;
// How far below the foot point, beyond sole and lowering, the ground probe reaches.
constexpr float ProbeReachBelow = 100.0f;
// Tolerance for treating a probe start as unmoved, which lets ProbeGround keep its last result
// instead of tracing again.
constexpr float MinProbeMove = 0.0001f;
// At or below this FootAlpha, foot placement drops its targets and spends no trace.
constexpr float MinAlpha = 0.0001f;
// The spring's integration step is kept within these bounds (seconds).
constexpr float MinSpringStep = 1.0f / 60.0f;
constexpr float MaxSpringStep = 0.1f;
// How many bases up the chain carry the spring.
constexpr int32 MaxBaseChain = 8;

// One component of a rotator moved toward its target by at most Step (16-bit wrapped difference). A step of
// half a turn or more reaches any target, so larger (and infinite) steps count as that.
int32 StepRotation(int32 Current, int32 Target, float Step)
{
    // A full turn is 65536 units, so a wrapped difference never exceeds 32768 in size.
    constexpr float HalfTurn = 32768.0f;
    // Wrapping picks the short way round: from 65000 to 200 the raw difference is -64800, which
    // wraps to 736. With a step of 256 the result is 65256, so the return value is not itself
    // wrapped into one turn.
    const int32 Difference = WrapRotation(Target - Current);
    // The limit is applied before the cast because converting a float beyond the int32 range is
    // undefined. A NaN step fails the comparison and counts as no movement.
    const int32 MaxStep = Step > 0.0f ? static_cast<int32>(std::min(Step, HalfTurn)) : 0;
    return Current + std::clamp(Difference, -MaxStep, MaxStep);
}

// The component-space atom of a bone, identity for one the pose lacks.
FBoneAtom BoneAtom(const USkeletalMeshComponent& MeshComp, int32 Bone)
{
    return Bone >= 0 && Bone < static_cast<int32>(MeshComp.SpaceBases.size())
               ? MeshComp.SpaceBases[static_cast<std::size_t>(Bone)]
               : FBoneAtom::Identity();
}

void AddBoxLines(std::vector<FDebugLine>& Lines, const FVector& Min, const FVector& Max, uint32 Color)
{
    // The first four corners run round the bottom and the last four round the top in the same
    // order, so corner Idx + 4 lies straight above corner Idx.
    const FVector Corners[8] = {{Min.X, Min.Y, Min.Z}, {Max.X, Min.Y, Min.Z}, {Max.X, Max.Y, Min.Z},
                                {Min.X, Max.Y, Min.Z}, {Min.X, Min.Y, Max.Z}, {Max.X, Min.Y, Max.Z},
                                {Max.X, Max.Y, Max.Z}, {Min.X, Max.Y, Max.Z}};
    // Each pass adds one bottom edge, one top edge and one upright, twelve lines in all. The
    // modulo closes the rings: at Idx 3 the bottom line runs from corner 3 to 0 and the top one
    // from 7 to 4.
    for (int32 Idx = 0; Idx < 4; ++Idx)
    {
        Lines.push_back({Corners[Idx], Corners[(Idx + 1) % 4], Color});
        Lines.push_back({Corners[Idx + 4], Corners[(Idx + 1) % 4 + 4], Color});
        Lines.push_back({Corners[Idx], Corners[Idx + 4], Color});
    }
}

void AddStar(std::vector<FDebugLine>& Lines, const FVector& Point, float Size, uint32 Color)
{
    Lines.push_back({Point - FVector(Size, 0, 0), Point + FVector(Size, 0, 0), Color});
    Lines.push_back({Point - FVector(0, Size, 0), Point + FVector(0, Size, 0), Color});
    Lines.push_back({Point - FVector(0, 0, Size), Point + FVector(0, 0, Size), Color});
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

void UUVNSkelControl_FootPlacement::TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* MeshComp)
{
    USkelControlLimb::TickSkelControl(DeltaSeconds, MeshComp);
    bInputsChanged = false;
    // The target is the one left by the last probe, so ground found during a pose evaluation first
    // shows after the following tick.
    CurrentOffset = VInterpConstantTo(CurrentOffset, TargetOffset, DeltaSeconds, InterpSpeed);
    // With InterpSpeed 10 and a 0.02 s frame the step is 51.2, of which StepRotation uses 51 whole
    // units per component.
    const float Step = DeltaSeconds * InterpSpeed * FootRotationSpeedScale;
    CurrentFootRotation = {StepRotation(CurrentFootRotation.Pitch, TargetFootRotation.Pitch, Step),
                           StepRotation(CurrentFootRotation.Yaw, TargetFootRotation.Yaw, Step),
                           StepRotation(CurrentFootRotation.Roll, TargetFootRotation.Roll, Step)};
    // A non-finite alpha counts as zero, otherwise it would spread through the effector into the
    // solved bones.
    const float Alpha = std::isfinite(FootAlpha) ? FootAlpha : 0.0f;
    // Alpha scales the result, not the smoothed state, so a change of FootAlpha acts at once while
    // CurrentOffset and CurrentFootRotation go on easing undisturbed.
    EffectorLocation = CurrentOffset * Alpha;
    AppliedFootRotation = CurrentFootRotation * Alpha;
}

bool UUVNSkelControl_FootPlacement::ShouldSolve(const USkeletalMeshComponent* MeshComp) const
{
    // This gates the limb solve, not the probe: an unrendered mesh may still trace and refresh its
    // targets, and then leaves the output empty.
    return MeshComp->bRecentlyRendered || !bSkipWhenNotRendered || UAnimNode::IsEditorPreview();
}

void UUVNSkelControl_FootPlacement::SolveWithCurrentOffset(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                           std::vector<FBoneAtom>& Out)
{
    // Must select the same space bone as FindFootPoint, because PlaceOnGround expressed the offset
    // in that bone's axes.
    const int32 SpaceBone =
        EffectorLocationSpace == BCS_OtherBoneSpace ? MeshComp->MatchRefBone(EffectorSpaceBoneName) : BoneIndex;
    const FBoneAtom End = BoneAtom(*MeshComp, BoneIndex);
    // EffectorLocation is a displacement here, not a position, so the space bone contributes its
    // rotation only and the result is added to the animated foot position.
    const FVector Effector = End.Translation + BoneAtom(*MeshComp, SpaceBone).Rotation.RotateVector(EffectorLocation);
    SolveToEffector(BoneIndex, MeshComp, Effector, Out);
    if (!Out.empty() && !AppliedFootRotation.IsZero())
    {
        // The foot is taken to be the last atom the solve appended; an empty output means there is
        // nothing to turn.
        FBoneAtom& Foot = Out.back();
        // Multiplying on the right applies the turn in the foot's own axes, the form in which
        // PlaceOnGround stores it.
        Foot.Rotation = (Foot.Rotation * FMatrix::FromRotator(AppliedFootRotation).ToQuat()).Normalized();
    }
}

// Shares traces fairly by rounds: a control gets at most one trace per round, and a new round
// opens once a frame ends with budget to spare. With a budget of 4 and six controls, four trace in
// the first frame. That used the budget up, so the round stays, the four are refused and the other
// two trace. The count of 2 is below 4, so the third frame opens a new round for all six.
bool UUVNSkelControl_FootPlacement::TakeTraceBudget()
{
    const AActor* Owner = SkelComponent ? SkelComponent->Owner : nullptr;
    UWorld* World = Owner ? Owner->World : nullptr;
    AUVNGameReplicationInfo* Budget = World ? Cast<AUVNGameReplicationInfo>(World->GameReplicationInfo) : nullptr;
    // Without a game replication info there is no shared count, and the trace is granted.
    if (!Budget)
    {
        return true;
    }
    // Whichever control asks first at a new world time does the bookkeeping for the frame. The
    // test on last frame's count has to come before the count is reset.
    if (World->TimeSeconds != Budget->FootTraceTime)
    {
        Budget->FootTraceTime = World->TimeSeconds;
        if (Budget->FootTracesThisFrame < Budget->MaxFootTracesPerFrame)
        {
            ++Budget->FootTraceRound;
        }
        Budget->FootTracesThisFrame = 0;
    }
    if (Budget->FootTracesThisFrame >= Budget->MaxFootTracesPerFrame || LastTraceRound == Budget->FootTraceRound)
    {
        return false;
    }
    ++Budget->FootTracesThisFrame;
    LastTraceRound = Budget->FootTraceRound;
    return true;
}

void UUVNSkelControl_FootPlacement::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                               std::vector<FBoneAtom>& OutTransforms)
{
    // With zero targets the following ticks ease the foot back to its animated place. The solve
    // still runs so that what is left of the offset is applied meanwhile.
    if (!bEnableFootPlacement || FootAlpha <= MinAlpha)
    {
        TargetFootRotation = {};
        Adjustment = 0.0f;
        TargetOffset = {};
        if (ShouldSolve(MeshComp))
        {
            SolveWithCurrentOffset(BoneIndex, MeshComp, OutTransforms);
        }
        return;
    }
    // A refused control keeps its earlier targets and goes on easing toward them, so waiting for a
    // turn does not drop the foot back to the animation.
    if (!TakeTraceBudget())
    {
        if (ShouldSolve(MeshComp))
        {
            SolveWithCurrentOffset(BoneIndex, MeshComp, OutTransforms);
        }
        return;
    }
    Probe(BoneIndex, MeshComp);
    if (ShouldSolve(MeshComp))
    {
        SolveWithCurrentOffset(BoneIndex, MeshComp, OutTransforms);
    }
}

void UUVNSkelControl_FootPlacement::Probe(int32 BoneIndex, USkeletalMeshComponent* MeshComp)
{
    AActor* Owner = MeshComp->Owner;
    UWorld* World = Owner ? Owner->World : nullptr;
    // Cleared before anything can fail, so a missing world, a missed trace or ground out of reach
    // all leave a foot that eases back to the animation.
    TargetOffset = {};
    ObstacleOffset = {};
    TargetFootRotation = {};
    Adjustment = 0.0f;
    if (!World)
    {
        return;
    }
    // The owner's flag is set for the probe's traces only.
    const bool bSavedOwnerFlag = Owner->bSpecialTrace;
    if (bFlagOwnerDuringTrace)
    {
        Owner->bSpecialTrace = true;
    }
    FFootProbe Foot = FindFootPoint(BoneIndex, *MeshComp);
    // Has to run before End is computed, since it may shift both the start and the foot point.
    PullBackFromObstacle(Foot, BoneIndex, *MeshComp);
    // Measured from the foot point, not from the raised start: with SoleHeight 10 and MaxLower 20
    // the probe ends 130 units below the point.
    const FVector End = Foot.Point - Foot.Up * (SoleHeight + ProbeReachBelow + MaxLower);
    if (UAnimNode::IsEditorPreview())
    {
        EditorProbePoints[0] = Foot.Start;
        // Leaves out the extra reach, so the drawn end marks the lowest foot point that
        // PlaceOnGround still accepts.
        EditorProbePoints[1] = End + Foot.Up * ProbeReachBelow;
        EditorProbePoints[2] = Foot.FirstPoint;
    }
    ProbeGround(*World, *Owner, Foot.Start, End);
    // Also runs when ProbeGround reused its last hit, because the targets were cleared above and
    // must be rebuilt.
    if (bLastProbeHit)
    {
        PlaceOnGround(Foot, BoneIndex, *MeshComp);
    }
    // Every path after the flag is set must come through here; a return added in between would
    // leave the owner flagged.
    if (bFlagOwnerDuringTrace)
    {
        Owner->bSpecialTrace = bSavedOwnerFlag;
    }
}

UUVNSkelControl_FootPlacement::FFootProbe
UUVNSkelControl_FootPlacement::FindFootPoint(int32 BoneIndex, const USkeletalMeshComponent& MeshComp) const
{
    FFootProbe Foot;
    // An UpVector too short to normalize falls back to world up.
    Foot.Up = UpVector.SafeNormal().IsZero() ? FVector(0, 0, 1) : UpVector.SafeNormal();
    const int32 SpaceBone =
        EffectorLocationSpace == BCS_OtherBoneSpace ? MeshComp.MatchRefBone(EffectorSpaceBoneName) : BoneIndex;
    Foot.SpaceAtom = BoneAtom(MeshComp, SpaceBone);
    // FootPointOffset goes from the space bone to component space and then to world space, where
    // the traces run.
    Foot.Point = MeshComp.LocalToWorld.TransformPosition(Foot.SpaceAtom.TransformPosition(FootPointOffset));
    Foot.FirstPoint = Foot.Point;
    // Along Up onto the plane through the reference bone, perpendicular to its axis.
    const int32 ReferenceBone = bUseReferencePlane ? MeshComp.MatchRefBone(ReferenceBoneName) : INDEX_NONE;
    if (ReferenceBone != INDEX_NONE)
    {
        // 1 selects X, 2 selects Y and any other value selects Z.
        const int32 AxisIndex = ReferenceAxis == 1 ? 0 : (ReferenceAxis == 2 ? 1 : 2);
        const FVector Axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const FBoneAtom RefAtom = BoneAtom(MeshComp, ReferenceBone);
        FVector Normal =
            MeshComp.LocalToWorld.TransformVector(RefAtom.Rotation.RotateVector(Axes[AxisIndex])).SafeNormal();
        if (bInvertReferenceAxis)
        {
            Normal = -Normal;
        }
        Foot.ReferenceUp = Normal;
        const FVector RefPoint = MeshComp.LocalToWorld.TransformPosition(RefAtom.Translation);
        const float Along = Foot.Up | Normal;
        // When Up runs nearly parallel to the plane there is no usable crossing and the division
        // would blow up, so the point stays where it was.
        if (std::fabs(Along) > 1.e-4f)
        {
            // With Up and Normal both (0,0,1), a foot point at Z 12 and the reference bone at Z 4,
            // the shift is (4 - 12) / 1 = -8, which puts the point at Z 4.
            Foot.Point += Foot.Up * (((RefPoint - Foot.Point) | Normal) / Along);
        }
    }
    // Starting higher by MaxRaise lets the probe find ground above the foot, such as a step, up to
    // the height the foot may be raised.
    Foot.Start = Foot.Point + Foot.Up * MaxRaise;
    return Foot;
}

void UUVNSkelControl_FootPlacement::PullBackFromObstacle(FFootProbe& Foot, int32 BoneIndex,
                                                         const USkeletalMeshComponent& MeshComp)
{
    // A probe start outside the owner's box may lie beyond a wall: trace to it from the leg's top bone.
    AActor* Owner = MeshComp.Owner;
    // The test below needs the owner's collision box; without one the probe start is used as it
    // is.
    if (!Owner->HasCollisionCylinder())
    {
        return;
    }
    const FVector Center = Owner->CollisionCenter();
    const FVector Extent = Owner->CollisionComponent.Extent();
    const FVector Delta = Foot.Start - Center;
    if (std::fabs(Delta.X) <= Extent.X && std::fabs(Delta.Y) <= Extent.Y && std::fabs(Delta.Z) <= Extent.Z)
    {
        return;
    }
    const auto ParentOf = [&MeshComp](int32 Bone)
    {
        return MeshComp.SkeletalMesh && Bone != INDEX_NONE
                   ? MeshComp.SkeletalMesh->RefSkeleton[static_cast<std::size_t>(Bone)].ParentIndex
                   : INDEX_NONE;
    };
    // Two bones up from the foot is the top of the limb. A missing parent passes through as
    // INDEX_NONE, for which BoneAtom gives the component's origin.
    const int32 Upper = ParentOf(ParentOf(BoneIndex));
    FVector From = MeshComp.LocalToWorld.TransformPosition(BoneAtom(MeshComp, Upper).Translation);
    // Clamped into the owner's box so that the trace begins within the owner's own collision
    // bounds even if the animation swings the upper bone outside them.
    From = {std::clamp(From.X, Center.X - Extent.X, Center.X + Extent.X),
            std::clamp(From.Y, Center.Y - Extent.Y, Center.Y + Extent.Y),
            std::clamp(From.Z, Center.Z - Extent.Z, Center.Z + Extent.Z)};
    FCheckResult Obstacle;
    // The end is passed before the start: the trace runs outward from the leg to the probe start,
    // so a hit is the near side of the obstacle.
    if (Owner->World->SingleLineCheck(Obstacle, Owner, Foot.Start, From, TRACE_AllBlocking, ProbeBox()))
    {
        ObstacleOffset = Obstacle.Location - Foot.Start;
        Foot.Start = Obstacle.Location;
        // The point moves with the start, keeping the two MaxRaise apart. PlaceOnGround adds the
        // same offset to the foot's displacement.
        Foot.Point += ObstacleOffset;
    }
}

void UUVNSkelControl_FootPlacement::ProbeGround(UWorld& World, AActor& Owner, const FVector& Start, const FVector& End)
{
    // A start that has not moved reuses the last result.
    if ((Start - LastProbeStart).IsNearlyZero(MinProbeMove) && ProbesMade > 0)
    {
        return;
    }
    FCheckResult Ground;
    // Pawns are masked out, so the foot is not placed on another character.
    bLastProbeHit = World.SingleLineCheck(Ground, &Owner, End, Start, TRACE_AllBlocking & ~TRACE_Pawns, ProbeBox());
    LastProbeHitLocation = Ground.Location;
    LastProbeHitNormal = Ground.Normal;
    LastProbeStart = Start;
    ++ProbesMade;
}

void UUVNSkelControl_FootPlacement::PlaceOnGround(const FFootProbe& Foot, int32 BoneIndex,
                                                  const USkeletalMeshComponent& MeshComp)
{
    // The hit location is the centre of the probe box, so it is moved back along the normal by the
    // box's half size. With the point at Z 50, a hit at Z 32, ProbeExtent 2 and level ground, the
    // surface is at 30 and Height is 20.
    const float Height = (Foot.Point - (LastProbeHitLocation - LastProbeHitNormal * ProbeExtent)) | Foot.Up;
    if (Height > MaxLower + SoleHeight)
    {
        return; // ground too far below counts as none
    }
    // Positive lowers the foot and negative raises it. With SoleHeight 5, a Height of 20 gives 15
    // down, while a Height of 2 gives -3, a lift of 3, both within the limits.
    Adjustment = std::clamp(Height - SoleHeight, -MaxRaise, MaxLower);
    // The displacement of the foot point, as a vector in the effector space.
    const FVector WorldShift = ObstacleOffset - Foot.Up * Adjustment;
    const FVector ComponentShift = MeshComp.LocalToWorld.Inverse().TransformVector(WorldShift);
    // The inverse of the rotation that SolveWithCurrentOffset applies, so the shift comes out
    // again in component space.
    TargetOffset = Foot.SpaceAtom.Rotation.Inverse().RotateVector(ComponentShift);
    // ReferenceUp is set only when a reference bone was found; without it there is no sole
    // direction to align with the ground.
    if (!bAlignFootToSlope || !bUseReferencePlane || LastProbeHitNormal.IsZero() || Foot.ReferenceUp.IsZero())
    {
        return;
    }
    // The foot turns from the reference axis to the ground normal, no further than MaxFootAngle.
    const FMatrix WorldToComponent = MeshComp.LocalToWorld.Inverse();
    const FVector FromAxis = WorldToComponent.TransformVector(Foot.ReferenceUp).SafeNormal();
    const FVector ToNormal = WorldToComponent.TransformVector(LastProbeHitNormal).SafeNormal();
    FQuat Turn = FQuat::FindBetween(FromAxis, ToNormal);
    const float MaxAngle = MaxFootAngle * Pi / 180.0f;
    // Capping the angle keeps the axis, so on a 50 degree slope with MaxFootAngle 30 the foot
    // still tilts in the slope's direction, but by 30 degrees.
    if (Turn.Angle() > MaxAngle)
    {
        Turn = FQuat::FromAxisAngle(Turn.Axis(), MaxAngle);
    }
    const FBoneAtom FootAtom = BoneAtom(MeshComp, BoneIndex);
    // Converts the component-space turn into the foot's own axes. Multiplied onto the foot
    // rotation F it gives F * (F⁻¹ * Turn * F) = Turn * F.
    const FQuat Local = (FootAtom.Rotation.Inverse() * Turn * FootAtom.Rotation).Normalized();
    TargetFootRotation = FMatrix::FromQuat(Local).Rotator();
}

void UUVNSkelControl_FootPlacement::DrawSkelControl3D(std::vector<FDebugLine>& Lines) const
{
    const FVector Box(ProbeExtent, ProbeExtent, ProbeExtent);
    AddBoxLines(Lines, EditorProbePoints[0] - Box, EditorProbePoints[0] + Box, 0xFF00FF00u);
    AddBoxLines(Lines, EditorProbePoints[1] - Box, EditorProbePoints[1] + Box, 0xFF00FF00u);
    Lines.push_back({EditorProbePoints[0], EditorProbePoints[1], 0xFFFFFF00u});
}

// ---------------------------------------------------------------------------------------------------------------

void UUVNSkelControl_FootPlanting::TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* MeshComp)
{
    USkelControlLimb::TickSkelControl(DeltaSeconds, MeshComp);
    // Negative and non-finite times become zero, which keeps them out of the blend.
    LastDeltaTime = std::isfinite(DeltaSeconds) ? std::max(DeltaSeconds, 0.0f) : 0.0f;
}

void UUVNSkelControl_FootPlanting::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                              std::vector<FBoneAtom>& OutTransforms)
{
    FVector ChainShift;
    const FBoneAtom Foot = ComposeFoot(BoneIndex, *MeshComp, ChainShift);
    const int32 ReferenceBone = MeshComp->MatchRefBone(ReferenceBoneName);
    // The planted point may be another bone than the one being solved; without a reference bone
    // the foot itself is measured.
    const FVector Measured =
        ReferenceBone != INDEX_NONE ? BoneAtom(*MeshComp, ReferenceBone).Translation : Foot.Translation;
    const FVector Q = MeshComp->LocalToWorld.TransformPosition(Measured);
    // Runs before AdvancePlantBlend, which needs the blend target, remaining time and planted spot
    // chosen here.
    UpdatePlanted(Q);
    AdvancePlantBlend(Q);
    const bool bSolve =
        bPlanted || PlantBlendTimeToGo > 0.0f || PlantAlpha != PlantAlphaTarget || ReferenceBone != INDEX_NONE;
    if (!bSolve)
    {
        return;
    }
    // The effector is the foot bone's target, so the measured point's planted spot is brought back to the foot:
    // with a reference bone (a toe, say) the foot keeps its offset from it instead of sinking onto the spot.
    const FVector FootWorld = MeshComp->LocalToWorld.TransformPosition(Foot.Translation);
    // While nothing is planted PlantEffector equals Q, and the sum comes to the foot's position in
    // the current pose, so the solve asks for no movement.
    const FVector EffectorWorld = PlantEffector + (FootWorld - Q) + ChainShift;
    EffectorLocationSpace = BCS_WorldSpace;
    EffectorLocation = EffectorWorld;
    SolveToEffector(BoneIndex, MeshComp, MeshComp->LocalToWorld.Inverse().TransformPosition(EffectorWorld),
                    OutTransforms);
}

FBoneAtom UUVNSkelControl_FootPlanting::ComposeFoot(int32 BoneIndex, USkeletalMeshComponent& MeshComp,
                                                    FVector& OutChainShift) const
{
    OutChainShift = {};
    const FBoneAtom Foot = BoneAtom(MeshComp, BoneIndex);
    const USkeletalMesh* Mesh = MeshComp.SkeletalMesh;
    const int32 SpaceBone = MeshComp.MatchRefBone(SpaceBoneName);
    // The foot can be recomposed only from a bone above it; otherwise the pose's own foot is used
    // with no shift.
    if (SpaceBone == INDEX_NONE || !Mesh->IsAncestor(SpaceBone, BoneIndex))
    {
        return Foot;
    }
    std::vector<int32>& Chain = MeshComp.ScratchBones;
    // The buffer belongs to the mesh component, so its previous contents are discarded here and
    // must not be relied on across this call.
    Chain.clear();
    for (int32 Bone = BoneIndex; Bone != SpaceBone && Bone != INDEX_NONE;
         Bone = Mesh->RefSkeleton[static_cast<std::size_t>(Bone)].ParentIndex)
    {
        Chain.push_back(Bone);
    }
    FBoneAtom Composed = BoneAtom(MeshComp, SpaceBone);
    // The chain was gathered from the foot upward; walking it in reverse applies each local atom
    // to a parent that is already composed.
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It)
    {
        Composed = MeshComp.LocalAtoms[static_cast<std::size_t>(*It)] * Composed;
    }
    // The gap between the foot in the current pose and the recomposed one. The caller adds it to
    // the effector so that the difference is kept.
    OutChainShift = MeshComp.LocalToWorld.TransformVector(Foot.Translation - Composed.Translation);
    return Composed;
}

void UUVNSkelControl_FootPlanting::UpdatePlanted(const FVector& Q)
{
    // Q is in world space, so PlantHeight is an absolute world height, not a distance above the
    // ground below the foot.
    if (!bEnablePlanting || Q.Z > PlantHeight)
    {
        if (bPlanted)
        {
            bPlanted = false;
            if (PlantAlphaTarget != 0.0f)
            {
                PlantAlphaTarget = 0.0f;
                // Turns a running blend round in the time it has used: with PlantBlendTime 0.2 and
                // 0.05 left, the release takes 0.15. With no blend running it takes the full 0.2.
                PlantBlendTimeToGo = PlantBlendTime - PlantBlendTimeToGo;
            }
        }
        if (PlantBlendTimeToGo > 0.0f)
        {
            PlantedLocation.Z = Q.Z;
        }
        return;
    }
    if (bPlanted)
    {
        // A planted foot is held in X and Y only; its height keeps following the animation.
        PlantedLocation.Z = Q.Z;
        return;
    }
    PlantedLocation = Q;
    bPlanted = true;
    if (PlantAlphaTarget != 1.0f)
    {
        PlantAlphaTarget = 1.0f;
        // Only an unfinished release is reversed. From rest the spot was just set to Q, where the
        // effector belongs already, so no blend time is started.
        if (PlantBlendTimeToGo > 0.0f)
        {
            PlantBlendTimeToGo = PlantBlendTime - PlantBlendTimeToGo;
        }
    }
}

void UUVNSkelControl_FootPlanting::AdvancePlantBlend(const FVector& Q)
{
    if (PlantBlendTimeToGo != 0.0f || PlantAlpha != PlantAlphaTarget)
    {
        // Planting heads for the held spot and release for the measured point, which goes on
        // moving during the blend.
        const FVector Goal = PlantAlphaTarget >= 1.0f ? PlantedLocation : Q;
        // A frame of no time leaves a blend in progress where it was; the blend's end puts the effector below.
        const float Share = AdvanceBlend(PlantBlendTimeToGo, LastDeltaTime);
        PlantAlpha = BlendToward(PlantAlpha, PlantAlphaTarget, Share);
        if (Share < 1.0f)
        {
            // Covers a share of the remaining distance, so a share of 0.25 closes a quarter of the
            // gap to the goal as it stands this frame.
            PlantEffector += (Goal - PlantEffector) * Share;
        }
    }
    // At either end the effector is set outright, which removes any remainder of the gradual
    // approach and makes it follow Q or the spot exactly.
    if (PlantAlpha <= 0.0f)
    {
        PlantEffector = Q;
    }
    else if (PlantAlpha >= 1.0f)
    {
        PlantEffector = PlantedLocation;
    }
}

void UUVNSkelControl_FootPlanting::DrawSkelControl3D(const USkeletalMeshComponent* MeshComp,
                                                     std::vector<FDebugLine>& Lines) const
{
    const int32 Bone = MeshComp ? MeshComp->MatchRefBone(BoneName) : INDEX_NONE;
    if (Bone != INDEX_NONE)
    {
        AddStar(Lines, MeshComp->GetBoneLocation(Bone), 8.0f, 0xFFFFFFFFu);
    }
    if (bPlanted)
    {
        AddStar(Lines, PlantedLocation, 8.0f, 0xFFFF0000u);
    }
    // The plant height is drawn as a square of 1000 units centred on the world origin, not on the
    // character.
    const float Half = 500.0f;
    const FVector Corners[4] = {
        {-Half, -Half, PlantHeight}, {Half, -Half, PlantHeight}, {Half, Half, PlantHeight}, {-Half, Half, PlantHeight}};
    for (int32 Idx = 0; Idx < 4; ++Idx)
    {
        Lines.push_back({Corners[Idx], Corners[(Idx + 1) % 4], 0xFF0000FFu});
    }
}

// ---------------------------------------------------------------------------------------------------------------

void UUVNSkelControl_Spring::TickSkelControl(float DeltaSeconds, USkeletalMeshComponent* MeshComp)
{
    USkelControlBase::TickSkelControl(DeltaSeconds, MeshComp);
    LastDeltaTime = std::isfinite(DeltaSeconds) ? std::max(DeltaSeconds, 0.0f) : 0.0f;
}

void UUVNSkelControl_Spring::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                        std::vector<FBoneAtom>& OutTransforms)
{
    FBoneAtom Atom = BoneAtom(*MeshComp, BoneIndex);
    const FVector Target = MeshComp->LocalToWorld.TransformPosition(Atom.Translation);
    // The spring is carried by whatever the owner stands on.
    const AActor* Carrier = MeshComp->Owner ? MeshComp->Owner->Base : nullptr;
    // Walks up what the owner stands on, adding the velocity of each base that can move. The depth
    // limit also ends the walk should the bases form a loop.
    for (int32 Depth = 0; Carrier && Depth < MaxBaseChain; ++Depth, Carrier = Carrier->Base)
    {
        if (!Carrier->IsStatic())
        {
            SpringLocation += Carrier->Velocity * LastDeltaTime;
        }
    }
    // The spring restarts on its target after being inactive, after a jump larger than MaxStep or
    // when its state is not finite. It must be evaluated before bWasActive is set below.
    const bool bRest = ControlStrength <= 0.0f || !bWasActive || (Target - SpringLocation).Size() > MaxStep ||
                       !SpringLocation.IsFinite() || !SpringVelocity.IsFinite();
    if (ControlStrength <= 0.0f)
    {
        SpringLocation = Target;
        SpringVelocity = {};
        bWasActive = false;
        // With no strength the animated atom is passed on unchanged, and the cleared flag makes
        // the next active frame start at rest.
        OutTransforms.push_back(Atom);
        return;
    }
    bWasActive = true;
    if (bRest)
    {
        SpringLocation = Target;
        SpringVelocity = {};
    }
    // The carrier motion above uses the real frame time, but the spring uses this bounded one: a
    // 0.5 s hitch is integrated as 0.1 s.
    const float Step = std::clamp(LastDeltaTime, MinSpringStep, MaxSpringStep);
    FVector DeltaVelocity = ((Target - SpringLocation) * Stiffness - SpringVelocity * Damping) * Step;
    // Damping times Step above 1 would reverse the velocity instead of slowing it. With Step 0.1
    // and Damping 20 the factor is 10 / 20 = 0.5, so the damping part shrinks from -2 to -1 times
    // the velocity. The stiffness part is scaled along with it.
    if (Damping > 1.0f / Step)
    {
        DeltaVelocity = DeltaVelocity * ((1.0f / Step) / Damping);
    }
    SpringVelocity += DeltaVelocity;
    const float Travel = SpringVelocity.Size() * Step;
    // With MaxStep 10, Step 0.1 and a speed of 300 the travel would be 30, so the speed is cut to
    // 100.
    if (Travel > MaxStep && Travel > 0.0f)
    {
        SpringVelocity = SpringVelocity * (MaxStep / Travel);
    }
    // Taken after the carrier shift and any restart, so neither counts as spring velocity below.
    const FVector OldLocation = SpringLocation;
    SpringLocation += SpringVelocity * Step;
    if (bLockZ)
    {
        SpringLocation.Z = Target.Z;
    }
    if (bLimitDistance && (SpringLocation - Target).Size() > MaxDistance)
    {
        SpringLocation = Target + (SpringLocation - Target).SafeNormal() * MaxDistance;
    }
    // Velocity is rebuilt from the distance really covered, so motion removed by the Z lock or the
    // distance limit does not build up and burst out later.
    SpringVelocity = (SpringLocation - OldLocation) * (1.0f / Step);
    // Only the translation is replaced; the bone keeps its animated rotation and scale.
    Atom.Translation = MeshComp->LocalToWorld.Inverse().TransformPosition(SpringLocation);
    OutTransforms.push_back(Atom);
}
