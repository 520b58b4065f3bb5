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
constexpr float MinProbeMove = 0.0001f;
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
    constexpr float HalfTurn = 32768.0f;
    const int32 Difference = WrapRotation(Target - Current);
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
    const FVector Corners[8] = {{Min.X, Min.Y, Min.Z}, {Max.X, Min.Y, Min.Z}, {Max.X, Max.Y, Min.Z},
                                {Min.X, Max.Y, Min.Z}, {Min.X, Min.Y, Max.Z}, {Max.X, Min.Y, Max.Z},
                                {Max.X, Max.Y, Max.Z}, {Min.X, Max.Y, Max.Z}};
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
    CurrentOffset = VInterpConstantTo(CurrentOffset, TargetOffset, DeltaSeconds, InterpSpeed);
    const float Step = DeltaSeconds * InterpSpeed * FootRotationSpeedScale;
    CurrentFootRotation = {StepRotation(CurrentFootRotation.Pitch, TargetFootRotation.Pitch, Step),
                           StepRotation(CurrentFootRotation.Yaw, TargetFootRotation.Yaw, Step),
                           StepRotation(CurrentFootRotation.Roll, TargetFootRotation.Roll, Step)};
    const float Alpha = std::isfinite(FootAlpha) ? FootAlpha : 0.0f;
    EffectorLocation = CurrentOffset * Alpha;
    AppliedFootRotation = CurrentFootRotation * Alpha;
}

bool UUVNSkelControl_FootPlacement::ShouldSolve(const USkeletalMeshComponent* MeshComp) const
{
    return MeshComp->bRecentlyRendered || !bSkipWhenNotRendered || UAnimNode::IsEditorPreview();
}

void UUVNSkelControl_FootPlacement::SolveWithCurrentOffset(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                           std::vector<FBoneAtom>& Out)
{
    const int32 SpaceBone =
        EffectorLocationSpace == BCS_OtherBoneSpace ? MeshComp->MatchRefBone(EffectorSpaceBoneName) : BoneIndex;
    const FBoneAtom End = BoneAtom(*MeshComp, BoneIndex);
    const FVector Effector = End.Translation + BoneAtom(*MeshComp, SpaceBone).Rotation.RotateVector(EffectorLocation);
    SolveToEffector(BoneIndex, MeshComp, Effector, Out);
    if (!Out.empty() && !AppliedFootRotation.IsZero())
    {
        FBoneAtom& Foot = Out.back();
        Foot.Rotation = (Foot.Rotation * FMatrix::FromRotator(AppliedFootRotation).ToQuat()).Normalized();
    }
}

bool UUVNSkelControl_FootPlacement::TakeTraceBudget()
{
    const AActor* Owner = SkelComponent ? SkelComponent->Owner : nullptr;
    UWorld* World = Owner ? Owner->World : nullptr;
    AUVNGameReplicationInfo* Budget = World ? Cast<AUVNGameReplicationInfo>(World->GameReplicationInfo) : nullptr;
    if (!Budget)
    {
        return true;
    }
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
    TargetOffset = {};
    ObstacleOffset = {};
    TargetFootRotation = {};
    Adjustment = 0.0f;
    if (!World)
    {
        return;
    }
    const bool bSavedOwnerFlag = Owner->bSpecialTrace;
    if (bFlagOwnerDuringTrace)
    {
        Owner->bSpecialTrace = true;
    }
    const FVector Up = UpVector.SafeNormal().IsZero() ? FVector(0, 0, 1) : UpVector.SafeNormal();
    // The foot point, in world space.
    const int32 SpaceBone =
        EffectorLocationSpace == BCS_OtherBoneSpace ? MeshComp->MatchRefBone(EffectorSpaceBoneName) : BoneIndex;
    const FBoneAtom SpaceAtom = BoneAtom(*MeshComp, SpaceBone);
    FVector P = MeshComp->LocalToWorld.TransformPosition(SpaceAtom.TransformPosition(FootPointOffset));
    const FVector FirstFootPoint = P;
    FVector PlaneMove;
    FVector ReferenceUp;
    const int32 ReferenceBone = bUseReferencePlane ? MeshComp->MatchRefBone(ReferenceBoneName) : INDEX_NONE;
    if (ReferenceBone != INDEX_NONE)
    {
        const int32 AxisIndex = ReferenceAxis == 1 ? 0 : (ReferenceAxis == 2 ? 1 : 2);
        const FVector Axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const FBoneAtom RefAtom = BoneAtom(*MeshComp, ReferenceBone);
        FVector Normal =
            MeshComp->LocalToWorld.TransformVector(RefAtom.Rotation.RotateVector(Axes[AxisIndex])).SafeNormal();
        if (bInvertReferenceAxis)
        {
            Normal = -Normal;
        }
        ReferenceUp = Normal;
        const FVector RefPoint = MeshComp->LocalToWorld.TransformPosition(RefAtom.Translation);
        const float Along = Up | Normal;
        if (std::fabs(Along) > 1.e-4f)
        {
            PlaneMove = Up * (((RefPoint - P) | Normal) / Along);
            P += PlaneMove;
        }
    }
    FVector Start = P + Up * MaxRaise;
    const FVector ProbeBox(ProbeExtent, ProbeExtent, ProbeExtent);
    if (Owner->HasCollisionCylinder())
    {
        const FVector Center = Owner->CollisionCenter();
        const FVector Extent = Owner->CollisionComponent.Extent();
        const FVector Delta = Start - Center;
        const bool bOutside =
            std::fabs(Delta.X) > Extent.X || std::fabs(Delta.Y) > Extent.Y || std::fabs(Delta.Z) > Extent.Z;
        if (bOutside)
        {
            const int32 Lower =
                MeshComp->SkeletalMesh
                    ? MeshComp->SkeletalMesh->RefSkeleton[static_cast<std::size_t>(BoneIndex)].ParentIndex
                    : INDEX_NONE;
            const int32 Upper = Lower != INDEX_NONE
                                    ? MeshComp->SkeletalMesh->RefSkeleton[static_cast<std::size_t>(Lower)].ParentIndex
                                    : INDEX_NONE;
            FVector From = MeshComp->LocalToWorld.TransformPosition(BoneAtom(*MeshComp, Upper).Translation);
            From = {std::clamp(From.X, Center.X - Extent.X, Center.X + Extent.X),
                    std::clamp(From.Y, Center.Y - Extent.Y, Center.Y + Extent.Y),
                    std::clamp(From.Z, Center.Z - Extent.Z, Center.Z + Extent.Z)};
            FCheckResult Obstacle;
            if (World->SingleLineCheck(Obstacle, Owner, Start, From, TRACE_AllBlocking, ProbeBox))
            {
                ObstacleOffset = Obstacle.Location - Start;
                Start = Obstacle.Location;
                P += ObstacleOffset;
            }
        }
    }
    const FVector End = P - Up * (SoleHeight + ProbeReachBelow + MaxLower);
    if (UAnimNode::IsEditorPreview())
    {
        EditorProbePoints[0] = Start;
        EditorProbePoints[1] = End + Up * ProbeReachBelow;
        EditorProbePoints[2] = FirstFootPoint;
    }
    if (!(Start - LastProbeStart).IsNearlyZero(MinProbeMove) || ProbesMade == 0)
    {
        FCheckResult Ground;
        bLastProbeHit = World->SingleLineCheck(Ground, Owner, End, Start, TRACE_AllBlocking & ~TRACE_Pawns, ProbeBox);
        LastProbeHitLocation = Ground.Location;
        LastProbeHitNormal = Ground.Normal;
        LastProbeStart = Start;
        ++ProbesMade;
    }
    if (bLastProbeHit)
    {
        const float Height = (P - (LastProbeHitLocation - LastProbeHitNormal * ProbeExtent)) | Up;
        if (Height <= MaxLower + SoleHeight)
        {
            Adjustment = std::clamp(Height - SoleHeight, -MaxRaise, MaxLower);
            // The displacement of the foot point, as a vector in the effector space.
            const FVector WorldShift = ObstacleOffset - Up * Adjustment;
            const FVector ComponentShift = MeshComp->LocalToWorld.Inverse().TransformVector(WorldShift);
            TargetOffset = SpaceAtom.Rotation.Inverse().RotateVector(ComponentShift);
            if (bAlignFootToSlope && bUseReferencePlane && !LastProbeHitNormal.IsZero() && !ReferenceUp.IsZero())
            {
                const FMatrix WorldToComponent = MeshComp->LocalToWorld.Inverse();
                const FVector FromAxis = WorldToComponent.TransformVector(ReferenceUp).SafeNormal();
                const FVector ToNormal = WorldToComponent.TransformVector(LastProbeHitNormal).SafeNormal();
                FQuat Turn = FQuat::FindBetween(FromAxis, ToNormal);
                const float MaxAngle = MaxFootAngle * Pi / 180.0f;
                if (Turn.Angle() > MaxAngle)
                {
                    Turn = FQuat::FromAxisAngle(Turn.Axis(), MaxAngle);
                }
                const FBoneAtom Foot = BoneAtom(*MeshComp, BoneIndex);
                const FQuat Local = (Foot.Rotation.Inverse() * Turn * Foot.Rotation).Normalized();
                TargetFootRotation = FMatrix::FromQuat(Local).Rotator();
            }
        }
    }
    if (bFlagOwnerDuringTrace)
    {
        Owner->bSpecialTrace = bSavedOwnerFlag;
    }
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
    LastDeltaTime = std::isfinite(DeltaSeconds) ? std::max(DeltaSeconds, 0.0f) : 0.0f;
}

void UUVNSkelControl_FootPlanting::CalculateNewBoneTransforms(int32 BoneIndex, USkeletalMeshComponent* MeshComp,
                                                              std::vector<FBoneAtom>& OutTransforms)
{
    const USkeletalMesh* Mesh = MeshComp->SkeletalMesh;
    FBoneAtom Foot = BoneAtom(*MeshComp, BoneIndex);
    // With a space bone above the foot, the foot is composed from that bone down.
    const int32 SpaceBone = MeshComp->MatchRefBone(SpaceBoneName);
    FVector ChainShift;
    if (SpaceBone != INDEX_NONE && Mesh->IsAncestor(SpaceBone, BoneIndex))
    {
        std::vector<int32>& Chain = MeshComp->ScratchBones;
        Chain.clear();
        for (int32 Bone = BoneIndex; Bone != SpaceBone && Bone != INDEX_NONE;
             Bone = Mesh->RefSkeleton[static_cast<std::size_t>(Bone)].ParentIndex)
        {
            Chain.push_back(Bone);
        }
        FBoneAtom Composed = BoneAtom(*MeshComp, SpaceBone);
        for (auto It = Chain.rbegin(); It != Chain.rend(); ++It)
        {
            Composed = MeshComp->LocalAtoms[static_cast<std::size_t>(*It)] * Composed;
        }
        ChainShift = MeshComp->LocalToWorld.TransformVector(Foot.Translation - Composed.Translation);
        Foot = Composed;
    }
    const int32 ReferenceBone = MeshComp->MatchRefBone(ReferenceBoneName);
    const FVector Measured =
        ReferenceBone != INDEX_NONE ? BoneAtom(*MeshComp, ReferenceBone).Translation : Foot.Translation;
    const FVector Q = MeshComp->LocalToWorld.TransformPosition(Measured);
    if (!bEnablePlanting || Q.Z > PlantHeight)
    {
        if (bPlanted)
        {
            bPlanted = false;
            if (PlantAlphaTarget != 0.0f)
            {
                PlantAlphaTarget = 0.0f;
                PlantBlendTimeToGo = PlantBlendTime - PlantBlendTimeToGo;
            }
        }
        if (PlantBlendTimeToGo > 0.0f)
        {
            PlantedLocation.Z = Q.Z;
        }
    }
    else if (bPlanted)
    {
        PlantedLocation.Z = Q.Z;
    }
    else
    {
        PlantedLocation = Q;
        bPlanted = true;
        if (PlantAlphaTarget != 1.0f)
        {
            PlantAlphaTarget = 1.0f;
            if (PlantBlendTimeToGo > 0.0f)
            {
                PlantBlendTimeToGo = PlantBlendTime - PlantBlendTimeToGo;
            }
        }
    }
    if (PlantBlendTimeToGo != 0.0f || PlantAlpha != PlantAlphaTarget)
    {
        const FVector Goal = PlantAlphaTarget >= 1.0f ? PlantedLocation : Q;
        // A frame of no time leaves a blend in progress where it was.
        if (PlantBlendTimeToGo > LastDeltaTime)
        {
            const float Fraction = LastDeltaTime / PlantBlendTimeToGo;
            PlantAlpha += (PlantAlphaTarget - PlantAlpha) * Fraction;
            PlantEffector += (Goal - PlantEffector) * Fraction;
            PlantBlendTimeToGo -= LastDeltaTime;
        }
        else
        {
            PlantBlendTimeToGo = 0.0f;
            PlantAlpha = PlantAlphaTarget;
        }
    }
    if (PlantAlpha <= 0.0f)
    {
        PlantEffector = Q;
    }
    else if (PlantAlpha >= 1.0f)
    {
        PlantEffector = PlantedLocation;
    }
    const bool bSolve =
        bPlanted || PlantBlendTimeToGo > 0.0f || PlantAlpha != PlantAlphaTarget || ReferenceBone != INDEX_NONE;
    if (!bSolve)
    {
        return;
    }
    // The effector follows the measured point's planted spot, brought back to the foot bone.
    const FVector FootWorld = MeshComp->LocalToWorld.TransformPosition(Foot.Translation);
    const FVector EffectorWorld = PlantEffector + (FootWorld - Q) + ChainShift;
    EffectorLocationSpace = BCS_WorldSpace;
    EffectorLocation = EffectorWorld;
    SolveToEffector(BoneIndex, MeshComp, MeshComp->LocalToWorld.Inverse().TransformPosition(EffectorWorld),
                    OutTransforms);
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
    for (int32 Depth = 0; Carrier && Depth < MaxBaseChain; ++Depth, Carrier = Carrier->Base)
    {
        if (!Carrier->IsStatic())
        {
            SpringLocation += Carrier->Velocity * LastDeltaTime;
        }
    }
    const bool bRest = ControlStrength <= 0.0f || !bWasActive || (Target - SpringLocation).Size() > MaxStep ||
                       !SpringLocation.IsFinite() || !SpringVelocity.IsFinite();
    if (ControlStrength <= 0.0f)
    {
        SpringLocation = Target;
        SpringVelocity = {};
        bWasActive = false;
        OutTransforms.push_back(Atom);
        return;
    }
    bWasActive = true;
    if (bRest)
    {
        SpringLocation = Target;
        SpringVelocity = {};
    }
    const float Step = std::clamp(LastDeltaTime, MinSpringStep, MaxSpringStep);
    FVector DeltaVelocity = ((Target - SpringLocation) * Stiffness - SpringVelocity * Damping) * Step;
    if (Damping > 1.0f / Step)
    {
        DeltaVelocity = DeltaVelocity * ((1.0f / Step) / Damping);
    }
    SpringVelocity += DeltaVelocity;
    const float Travel = SpringVelocity.Size() * Step;
    if (Travel > MaxStep && Travel > 0.0f)
    {
        SpringVelocity = SpringVelocity * (MaxStep / Travel);
    }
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
    SpringVelocity = (SpringLocation - OldLocation) * (1.0f / Step);
    Atom.Translation = MeshComp->LocalToWorld.Inverse().TransformPosition(SpringLocation);
    OutTransforms.push_back(Atom);
}
