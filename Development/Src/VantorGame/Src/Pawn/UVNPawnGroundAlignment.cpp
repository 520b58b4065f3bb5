// Ground alignment: the ground normal under the pawn (from the navigation polygons, within the frame's shared
// budget), the slope function, the direction blends, and the alignment that tilts the body, drives the foot
// IK controls and foot placement and lowers the mesh so the feet reach the ground. Directions are world space
// unless named local.
#include "UVNPawn.h"
#include "VantorSpecialAction.h"

#include "Development/Src/VantorGame/Src/Animation/UVNSkelControls.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGameReplicationInfo.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float FlatNormalZ = 0.99999999f;
constexpr float SteepNormalZ = 0.9f;
constexpr float MinSlopeAxis = 0.0001f;
constexpr float DirectionSettled = 0.9999f;
constexpr float LegIKMovingAlpha = 0.33f;
constexpr float LegIKStandingAlpha = 0.5f;
constexpr float LegIKRate = 2.0f;
constexpr float TwistDecaySpeed = 8.0f;
constexpr float MinFootOffsetSquared = 0.0001f;
constexpr float GroundZRateScale = 8.0f;
constexpr float MinGroundZRate = 64.0f;
constexpr float MinExtraYaw = 0.0001f;
constexpr float MovingSpeedSquared = 0.0001f;
const FVector Up(0.0f, 0.0f, 1.0f);

FRotator ToRotator(const FQuat& Q)
{
    return FMatrix::FromQuat(Q).Rotator();
}
} // namespace

// The ground's tilt: true for flat ground; else the angle (radians) from up, the horizontal direction of the
// normal, and the rise across the edge of the square that encloses a cylinder of the radius.
bool SlopeFromNormal(const FVector& Normal, float Radius, float& OutHeight, float& OutAngle, FVector& OutDirection)
{
    OutHeight = 0.0f;
    OutAngle = 0.0f;
    OutDirection = {};
    if (!Normal.IsFinite() || Normal.Z >= FlatNormalZ || (Normal.X == 0.0f && Normal.Y == 0.0f))
    {
        return true;
    }
    OutDirection = Normal.SafeNormal2D();
    OutAngle = std::acos(std::clamp(Normal.Z, -1.0f, 1.0f));
    const float Major = std::max(std::fabs(OutDirection.X), std::fabs(OutDirection.Y));
    OutHeight = std::tan(OutAngle) * (Major > MinSlopeAxis ? Radius / Major : Radius);
    return false;
}

// Moves a direction toward its target: at a speed-dependent constant rate while the pawn moves, else by a
// blend from where it stood.
void InterpolateDirection(FAlphaBlend& Blend, FVector& Current, const FVector& Target, FVector& BlendStart,
                          float DeltaSeconds, float Rate, float HorizontalSpeedSquared, float GroundSpeed)
{
    if (HorizontalSpeedSquared > 1.0f)
    {
        Blend = FAlphaBlend{0.0f, 0.0f, Blend.BlendTime, 0.0f};
        const float GroundSquared = std::max(GroundSpeed * GroundSpeed, 1.0f);
        const float Speed = Rate * std::clamp(HorizontalSpeedSquared / GroundSquared, 0.75f, 1.5f);
        const FVector Moved = VInterpConstantTo(Current, Target, DeltaSeconds, Speed).SafeNormal();
        Current = Moved.IsZero() ? Target : Moved;
        return;
    }
    if (!(Blend.Target > 0.0f))
    {
        Blend.BlendTime = (Target - Current).Size() / (2.0f * Rate);
        Blend.Alpha = 0.0f;
        Blend.SetTarget(1.0f);
        BlendStart = Current;
    }
    Blend.Update(DeltaSeconds);
    if (Blend.GetOutput() < DirectionSettled)
    {
        const FVector Blended = Lerp(BlendStart, Target, Blend.GetOutput()).SafeNormal();
        Current = Blended.IsZero() ? Target : Blended;
    }
    else
    {
        Current = Target;
    }
}

FVector AUVNPawn::GetGroundNormal()
{
    if (!World || !Base || !Base->bWorldGeometry || bHardAttach)
    {
        CachedGroundNormal = Up;
        return CachedGroundNormal;
    }
    if (Base->Physics != PHYS_Interpolating)
    {
        if (AUVNGameReplicationInfo* Budget = GetGameReplicationInfo())
        {
            if (World->TimeSeconds != Budget->GroundNormalLastTime)
            {
                Budget->GroundNormalLastTime = World->TimeSeconds;
                if (Budget->GroundNormalTracesThisFrame < Budget->MaxGroundNormalTracesPerFrame)
                {
                    ++Budget->GroundNormalCycle;
                }
                Budget->GroundNormalTracesThisFrame = 0;
            }
            if (Budget->GroundNormalTracesThisFrame >= Budget->MaxGroundNormalTracesPerFrame ||
                GroundNormalCycle == Budget->GroundNormalCycle)
            {
                return CachedGroundNormal;
            }
            ++Budget->GroundNormalTracesThisFrame;
            GroundNormalCycle = Budget->GroundNormalCycle;
        }
    }
    // The average of the overlapping polygons' normals, not renormalised.
    std::vector<int32>& Polygons = GroundPolygonScratch;
    Polygons.clear();
    World->NavMesh.GetPolygonsInBox(Location, CollisionComponent.Extent(), Polygons);
    if (Polygons.empty())
    {
        CachedGroundNormal = Up;
        return CachedGroundNormal;
    }
    FVector Sum;
    for (int32 Polygon : Polygons)
    {
        Sum += World->NavMesh.Polygon(Polygon).Normal;
    }
    CachedGroundNormal = Sum / static_cast<float>(Polygons.size());
    return CachedGroundNormal;
}

namespace
{
// Steep ground tilts the body no further than the limit (degrees), about the same axis.
FVector LimitTilt(const FVector& Normal, float MaxTiltDegrees)
{
    if (Normal.Z >= SteepNormalZ)
    {
        return Normal;
    }
    const FVector Unit = Normal.SafeNormal();
    const float Angle = std::acos(std::clamp(Unit.Z, -1.0f, 1.0f));
    const float MaxAngle = MaxTiltDegrees * Pi / 180.0f;
    if (!(Angle > MaxAngle) || Unit.IsZero())
    {
        return Normal;
    }
    const FQuat Turn = FQuat::FindBetween(Up, Unit);
    return FQuat::FromAxisAngle(Turn.Axis(), MaxAngle).RotateVector(Up);
}

// The same rotation with a non-negative scalar part, so its angle is the short way round (at most a half turn).
FQuat ShortestArc(const FQuat& Q)
{
    return Q.W < 0.0f ? -Q : Q;
}
} // namespace

void AUVNPawn::UpdateGroundAlignment(float DeltaSeconds)
{
    if (!Mesh || !(DeltaSeconds >= 0.0f) || !std::isfinite(DeltaSeconds))
    {
        return;
    }
    FGroundAlignFrame Frame;
    Frame.DeltaSeconds = DeltaSeconds;
    Frame.PawnRotation = Rotation.Quaternion();
    Frame.bRotationChanged = Rotation != LastAlignRotation;
    Frame.HorizontalSpeedSquared = Velocity.SizeSquared2D();
    LastAlignRotation = Rotation;
    GroundAlignOffset = {};
    Mesh->Rotation = {};
    Frame.Normal = GetGroundNormal();
    if (!Frame.Normal.IsFinite() || Frame.Normal.IsZero())
    {
        Frame.Normal = Up;
    }

    ApplySlopeMeshOffset(Frame);
    Frame.Normal = LimitTilt(Frame.Normal, MaxGroundTilt);
    ChooseGroundAdaptation(Frame);
    UpdateBodyTilt(Frame);
    UpdateFootIK(Frame);
    const FRotator TwistRotation = DecayTwist(Frame);
    const float FootPlacementLift = UpdateFootPlacement(Frame);
    UpdateGroundHeight(Frame, FootPlacementLift);

    Mesh->Rotation = (BodyTiltRotation + TwistRotation).Wrapped();
    if (std::fabs(ExtraMeshYaw) > MinExtraYaw)
    {
        ExtraMeshYaw = FInterpConstantTo(ExtraMeshYaw, 0.0f, DeltaSeconds, ExtraMeshYawRate);
        Mesh->Rotation.Yaw += static_cast<int32>(std::lround(ExtraMeshYaw));
    }
}

void AUVNPawn::ApplySlopeMeshOffset(const FGroundAlignFrame& Frame)
{
    // Moving across a slope moves the mesh along it.
    if (Velocity.IsZero() || !bSlopeMeshOffset || bMeshOffsetLocked ||
        (Physics != PHYS_Walking && Physics != PHYS_Falling))
    {
        return;
    }
    FVector Direction = Frame.Normal.SafeNormal2D();
    if (Direction.IsZero())
    {
        Direction = Rotation.Vector().SafeNormal2D();
    }
    const FVector Tangent = Frame.Normal ^ FVector(-Direction.Y, Direction.X, 0.0f);
    MeshTranslationOffset.Z += (Tangent | Velocity) * Tangent.Z * Frame.DeltaSeconds;
}

void AUVNPawn::ChooseGroundAdaptation(FGroundAlignFrame& Frame) const
{
    // A dying pawn adapts to nothing.
    if (bPlayedDeath)
    {
        return;
    }
    const UVantorSpecialAction* Action = GetCurrentSpecialAction();
    Frame.bBodyTilt = bGroundAdaptation && (bTiltBodyToGround || (Action && Action->bTiltBodyToGround));
    Frame.bFootIK = bGroundAdaptation && !Frame.bBodyTilt && (!Action || Action->bAllowFootIK);
    Frame.bFootPlacement = bUseFootPlacement && (!Action || Action->bAllowFootPlacement);
}

void AUVNPawn::UpdateBodyTilt(const FGroundAlignFrame& Frame)
{
    BodyTiltBlend.SetTarget(Frame.bBodyTilt ? 1.0f : 0.0f);
    BodyTiltBlend.Update(Frame.DeltaSeconds);
    const float TiltAlpha = BodyTiltBlend.GetOutput();
    const FVector& Normal = Frame.Normal;
    const FVector BodyTarget =
        FVector(Normal.X * TiltAlpha, Normal.Y * TiltAlpha, (Normal.Z - 1.0f) * TiltAlpha + 1.0f).SafeNormal();
    if (!(Frame.bRotationChanged && TiltAlpha > 0.0f) && BodyTarget == BodyUp)
    {
        return;
    }
    InterpolateDirection(BodyTiltDirBlend, BodyUp, BodyTarget, BodyUpStart, Frame.DeltaSeconds, 1.0f,
                         Frame.HorizontalSpeedSquared, GroundSpeed);
    FVector SlopeDirection;
    SlopeFromNormal(BodyUp, CollisionComponent.Radius, BodySlopeHeight, BodySlopeAngle, SlopeDirection);
    const FQuat WorldTilt = FQuat::FindBetween(Up, BodyUp);
    BodyTiltRotation = ToRotator(Frame.PawnRotation.Inverse() * WorldTilt * Frame.PawnRotation);
}

void AUVNPawn::UpdateFootIK(const FGroundAlignFrame& Frame)
{
    if (!FootIKControl)
    {
        return;
    }
    if (Frame.bFootIK != (FootIKControl->StrengthTarget > 0.0f))
    {
        FootIKControl->SetSkelControlActive(Frame.bFootIK);
    }
    const float Strength = FootIKControl->ControlStrength;
    const FVector FootTarget = Lerp(Up, Frame.Normal, Strength).SafeNormal();
    if ((Frame.bRotationChanged && Strength > 0.0f) || FootTarget != FootIKUp)
    {
        InterpolateDirection(FootIKDirBlend, FootIKUp, FootTarget, FootIKUpStart, Frame.DeltaSeconds, 1.0f,
                             Frame.HorizontalSpeedSquared, GroundSpeed);
        const FVector PawnUp = Frame.PawnRotation.RotateVector(Up);
        const FQuat FootTurn = FQuat::FindBetween(PawnUp, FootIKUp);
        FootIKControl->BoneRotation = ToRotator(FootTurn);
        if (LegIKControl)
        {
            LegIKControl->BoneRotation = FootIKControl->BoneRotation;
        }
        if (bAccumulateTwist)
        {
            TwistQuat = (FootTurn * TwistQuat).Normalized();
        }
    }
    PlaceFootIKEffector(Frame);
}

void AUVNPawn::PlaceFootIKEffector(const FGroundAlignFrame& Frame)
{
    FVector SlopeDirection;
    const bool bFlat =
        SlopeFromNormal(FootIKUp, CollisionComponent.Radius, FootSlopeHeight, FootSlopeAngle, SlopeDirection);
    const float DefaultZ = DefaultMeshTranslation.Z;
    // How far the feet reach below the collision centre: straight down on flat ground, along the slope else.
    const float H = FootSlopeHeight - DefaultZ;
    const float I = std::cos(FootSlopeAngle) * H;
    const float Reach = bFlat ? H : I;
    FootSlopeHeight = bFlat ? 0.0f : I + DefaultZ;
    const FVector MeshXY =
        Frame.PawnRotation.RotateVector(FVector(DefaultMeshTranslation.X, DefaultMeshTranslation.Y, 0.0f));
    const FVector Effector = Location + MeshTranslationOffset + MeshXY - FootIKUp * Reach;
    FVector LocalEffector = Frame.PawnRotation.Inverse().RotateVector(Effector - Location);
    if (bBlendLegIK)
    {
        LegIKBlendAlpha = FInterpConstantTo(
            LegIKBlendAlpha, Frame.HorizontalSpeedSquared > MovingSpeedSquared ? LegIKMovingAlpha : LegIKStandingAlpha,
            Frame.DeltaSeconds, LegIKRate);
        if (LegIKControl)
        {
            LegIKControl->BoneRotation = FootIKControl->BoneRotation * LegIKBlendAlpha;
        }
        LocalEffector = Lerp(LocalEffector, FVector(0.0f, 0.0f, -H), LegIKBlendAlpha);
        FootSlopeHeight = (H - I) * LegIKBlendAlpha + I + DefaultZ;
    }
    FootIKControl->BoneTranslation = LocalEffector;
}

FRotator AUVNPawn::DecayTwist(const FGroundAlignFrame& Frame)
{
    if (!(std::fabs(TwistQuat.W) < 1.0f))
    {
        return {};
    }
    // Unwind the short way: q and -q are one rotation, and the one with W >= 0 turns at most half a turn.
    const FQuat Twist = ShortestArc(TwistQuat);
    const float Angle = FInterpTo(Twist.Angle(), 0.0f, Frame.DeltaSeconds, TwistDecaySpeed);
    TwistQuat = FQuat::FromAxisAngle(Twist.Axis(), Angle);
    // The mesh transform turns the mesh about its own origin before placing it (Mesh->Translation), so the
    // twist already pivots about the class-default origin and GroundAlignOffset needs no correction for it.
    return ToRotator(Frame.PawnRotation.Inverse() * TwistQuat * Frame.PawnRotation);
}

float AUVNPawn::UpdateFootPlacement(const FGroundAlignFrame& Frame)
{
    if (!FootPlacementLeft || !FootPlacementRight)
    {
        return 0.0f;
    }
    FootPlacementBlend.SetTarget(Frame.bFootPlacement ? 1.0f : 0.0f);
    FootPlacementBlend.Update(Frame.DeltaSeconds);
    const float Blend = FootPlacementBlend.GetOutput();
    const float Rate = Frame.HorizontalSpeedSquared > MovingSpeedSquared ? FootOffsetRateMoving : FootOffsetRateIdle;
    for (UUVNSkelControl_FootPlacement* Foot : {FootPlacementLeft, FootPlacementRight})
    {
        Foot->FootAlpha = Blend;
        Foot->UpVector = Up;
        Foot->InterpSpeed = Rate;
    }
    const float Target = std::min(-FootPlacementLeft->Adjustment, -FootPlacementRight->Adjustment);
    FootOffset = FInterpConstantTo(FootOffset, Target, Frame.DeltaSeconds, Rate);
    if (FootOffset * FootOffset <= MinFootOffsetSquared)
    {
        return 0.0f;
    }
    // The lift is the actor-space vertical part of the world-space foot offset.
    return Frame.PawnRotation.Inverse().RotateVector(FVector(0.0f, 0.0f, FootOffset * Blend)).Z;
}

void AUVNPawn::UpdateGroundHeight(const FGroundAlignFrame& Frame, float FootPlacementLift)
{
    const float Slope = std::clamp(std::max(FootSlopeHeight, BodySlopeHeight), 0.0f, 0.5f * CollisionComponent.Height);
    const float HeightTarget = Slope - FootPlacementLift;
    GroundZOffset =
        FInterpConstantTo(GroundZOffset, HeightTarget, Frame.DeltaSeconds,
                          std::max(GroundZRateScale * std::fabs(HeightTarget - GroundZOffset), MinGroundZRate));
    GroundAlignOffset.Z -= GroundZOffset;
}
