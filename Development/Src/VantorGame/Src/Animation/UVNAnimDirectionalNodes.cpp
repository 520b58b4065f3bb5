/*
 * Turns movement relative to facing into animation weights. The direction nodes share one path per
 * tick: MeasureDirection sets TargetAngle, SmoothAngle brings CurrentAngle up to date, and the
 * weights follow from CurrentAngle, either interpolated or copied. When there is nothing to
 * measure, TargetAngle keeps its last value, which also lets the editor sliders write it directly.
 * The mimicry node is fed a velocity or acceleration instead of measuring an actor, and keeps its
 * own DirAngle. Angles are in radians within a half turn either way, while the slider texts show
 * degrees.
 */
#include "UVNAnimDirectionalNodes.h"

#include "UVNAnimOwners.h"

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Development/Src/VantorGame/Src/Pawn/UVNPlayerController.h"
#include "Platform/Animation/AnimSequence.h"
#include "Platform/Animation/AnimTree.h"
#include "Platform/Animation/SkeletalMeshComponent.h"
#include "Platform/Core/LogFormat.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float HalfPi = Pi * 0.5f;
constexpr float DegreesPerRadian = 57.29578f;
constexpr float MinMoveSpeedSquared = 0.0001f;
constexpr float MinMimicComponent = 0.0001f;
// Turn compensation: the share of the turn rate (rotation units per second) taken off the velocity.
constexpr float TurnCompensationScale = 0.01f;
// Weights of the main-animation choice.
constexpr float MainAnimForwardBackWeight = 0.25f;
constexpr float MainAnimSideWeight = 0.5f;
// The degree sign of the slider texts (U+00B0), as UTF-8: the text is engine text, whatever the code page.
constexpr const char* DegreeSign = "\xC2\xB0";

// With OwnerSource 1 the actor that the owner stands on is measured instead of the owner. The
// result is null when there is no owner or no base, and callers then skip the measurement.
AActor* MeasuredActor(const UAnimNode& Node, uint8 OwnerSource)
{
    AActor* Owner = Node.GetOwner();
    return OwnerSource == 1 && Owner ? Owner->Base : Owner;
}

// The engine's interpolation of every weight, then all divided by their sum.
void InterpAndNormalize(float* Weights, const float* Targets, int32 Count, float DeltaSeconds, float Speed)
{
    float Sum = 0.0f;
    for (int32 Idx = 0; Idx < Count; ++Idx)
    {
        Weights[Idx] = InterpWeight(Weights[Idx], Targets[Idx], DeltaSeconds, Speed);
        Sum += Weights[Idx];
    }
    // When all weights are close to zero they are left as they are, which avoids dividing by a
    // vanishing sum.
    if (Sum > ZeroAnimWeight)
    {
        for (int32 Idx = 0; Idx < Count; ++Idx)
        {
            Weights[Idx] /= Sum;
        }
    }
}
} // namespace

// Yields the signed angle between facing and horizontal movement, positive to the left. Facing
// along +X with a velocity of (0, -300), the dot product is 0 and the move points left, so the
// angle is +Pi/2. On false OutAngle is untouched, and callers rely on that to keep the last
// direction while standing still.
bool MeasureDirection(const FRotator& Facing, const FVector& Velocity, float& OutAngle)
{
    const FVector Forward = Facing.Vector().SafeNormal2D();
    // The facing's left: +Y lies to the right of +X (a positive yaw turns X toward Y).
    const FVector Left(Forward.Y, -Forward.X, 0.0f);
    FVector Move(Velocity.X, Velocity.Y, 0.0f);
    // Written as a negated comparison so that a NaN velocity fails it too; IsFinite then catches
    // infinite ones.
    if (!(Move.SizeSquared() > MinMoveSpeedSquared) || !Move.IsFinite())
    {
        return false;
    }
    Move = Move.SafeNormal();
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    float Angle = std::acos(std::clamp(Forward | Move, -1.0f, 1.0f));
    if ((Move | Left) < 0.0f)
    {
        Angle = -Angle;
    }
    OutAngle = Angle;
    return true;
}

float SmoothDirection(float Current, float Target, uint8 Mode, float DegreesPerSecond, float DeltaSeconds)
{
    if (Mode != DIRSMOOTH_RateLimited)
    {
        return Target;
    }
    // Wrapping the difference makes the turn take the short way. From 170 to -170 degrees the raw
    // difference is -340, the wrapped one +20; at 360 degrees per second and 0.025 s the step is
    // 9, giving 179, and the frame after that crosses over to -172.
    float Delta = WrapRadiansOnce(Target - Current);
    if (Delta != 0.0f)
    {
        // The lower bound of 0 keeps the limits in order, since std::clamp needs its low limit not
        // to exceed the high one.
        const float MaxStep = std::max(DeltaSeconds * DegreesPerSecond * Pi / 180.0f, 0.0f);
        Delta = std::clamp(Delta, -MaxStep, MaxStep);
        return WrapRadians(Current + Delta);
    }
    return Current;
}

float InterpWeight(float Current, float Target, float DeltaSeconds, float Speed)
{
    const float Difference = Target - Current;
    // A speed of 0 means no interpolation. Differences below 0.0001 snap to the target, so a
    // weight does arrive instead of creeping toward it.
    if (Speed == 0.0f || Difference * Difference < 1.e-8f)
    {
        return Target;
    }
    // From 0 to 1 at speed 10 and 0.02 s the result is 0.2. The clamp stops a long frame from
    // overshooting.
    return Current + Difference * std::clamp(DeltaSeconds * Speed, 0.0f, 1.0f);
}

void FourWayTargets(float Angle, float OutTargets[4])
{
    OutTargets[0] = OutTargets[1] = OutTargets[2] = OutTargets[3] = 0.0f;
    // T runs from 0 straight ahead through 1 at the side to 2 straight back. At 45 degrees it is
    // 0.5, giving forward and side 0.5 each; at 135 degrees it is 1.5, giving backward and side
    // 0.5 each. The four targets add up to 1, with at most two above zero.
    const float T = std::fabs(Angle) * 2.0f / Pi;
    const int32 Side = Angle > 0.0f ? DIRCHAN_Left : DIRCHAN_Right;
    if (std::fabs(Angle) > HalfPi)
    {
        OutTargets[DIRCHAN_Backward] = std::clamp(T - 1.0f, 0.0f, 1.0f);
        OutTargets[Side] = 1.0f - OutTargets[DIRCHAN_Backward];
    }
    else
    {
        OutTargets[DIRCHAN_Forward] = std::clamp(1.0f - T, 0.0f, 1.0f);
        OutTargets[Side] = 1.0f - OutTargets[DIRCHAN_Forward];
    }
}

// ---------------------------------------------------------------------------------------------------------------

void UUVNAnimBlendByDirection::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeBlendBase::InitAnim(MeshComp, Parent);
    PawnOwner = Cast<AUVNPawn>(GetOwner());
    // DirectionWeights refills this vector on each tick; reserving here spares an allocation as
    // long as the number of children does not grow.
    ScratchWeights.reserve(Children.size());
}

void UUVNAnimBlendByDirection::DirectionWeights(float Angle, std::vector<float>& OutWeights) const
{
    OutWeights.assign(Children.size(), 0.0f);
    int32 Lower = INDEX_NONE;
    int32 Upper = INDEX_NONE;
    float LowerDelta = 0.0f;
    float UpperDelta = 0.0f;
    // Children and Directions are paired by index. A child beyond the end of Directions keeps
    // weight 0.
    const int32 Count = static_cast<int32>(std::min(Directions.size(), Children.size()));
    for (int32 Idx = 0; Idx < Count; ++Idx)
    {
        const float Delta = WrapRadiansOnce(Directions[static_cast<std::size_t>(Idx)].Angle * Pi / 180.0f - Angle);
        // Finds the closest direction on each side of the angle. An exact match has a difference
        // of 0 and counts as upper, and of two equal directions the first is kept.
        if (Delta < 0.0f && (Lower == INDEX_NONE || Delta > LowerDelta))
        {
            Lower = Idx;
            LowerDelta = Delta;
        }
        if (Delta >= 0.0f && (Upper == INDEX_NONE || Delta < UpperDelta))
        {
            Upper = Idx;
            UpperDelta = Delta;
        }
    }
    // Directions on one side only: the nearest takes everything.
    if (Lower == INDEX_NONE || Upper == INDEX_NONE)
    {
        const int32 Only = Lower != INDEX_NONE ? Lower : Upper;
        if (Only != INDEX_NONE)
        {
            OutWeights[static_cast<std::size_t>(Only)] = 1.0f;
        }
        return;
    }
    const float Span = UpperDelta - LowerDelta;
    if (!(Span > 0.0f))
    {
        OutWeights[static_cast<std::size_t>(Upper)] = 1.0f;
        return;
    }
    // Each neighbour is weighted by the distance to the other one. With directions at 0 and 90
    // degrees and an angle of 30, the differences are -30 and 60, so the lower gets 60/90 and the
    // upper 30/90.
    OutWeights[static_cast<std::size_t>(Lower)] = UpperDelta / Span;
    OutWeights[static_cast<std::size_t>(Upper)] = -LowerDelta / Span;
}

void UUVNAnimBlendByDirection::TickAnim(float DeltaSeconds)
{
    if (const AActor* Measured = MeasuredActor(*this, OwnerSource))
    {
        MeasureDirection(Measured->Rotation, Measured->Velocity, TargetAngle);
    }
    else if (IsEditorPreview())
    {
        const FVector Preview = FVector(PreviewX, PreviewY, 0.0f).SafeNormal2D();
        // Y is the forward axis of the preview, and X only gives the sign: (1, 0) yields +90
        // degrees and (-1, 0) yields -90.
        TargetAngle = std::acos(std::clamp(Preview.Y, -1.0f, 1.0f));
        if (Preview.X < 0.0f)
        {
            TargetAngle = -TargetAngle;
        }
    }
    SmoothAngle(DeltaSeconds);
    DirectionWeights(CurrentAngle, ScratchWeights);
    // DirectionWeights has sized ScratchWeights to Children, so both branches can index the two
    // together.
    if (InterpolatesWeights(bJustBecameRelevant))
    {
        float Sum = 0.0f;
        for (std::size_t Idx = 0; Idx < Children.size(); ++Idx)
        {
            Children[Idx].Weight = InterpWeight(Children[Idx].Weight, ScratchWeights[Idx], DeltaSeconds, InterpSpeed);
            Sum += Children[Idx].Weight;
        }
        // Interpolation starts from whatever weights the children had, so the sum is brought back
        // to 1 unless it is close to zero.
        for (FAnimBlendChild& Child : Children)
        {
            Child.Weight = Sum > ZeroAnimWeight ? Child.Weight / Sum : Child.Weight;
        }
    }
    else
    {
        for (std::size_t Idx = 0; Idx < Children.size(); ++Idx)
        {
            Children[Idx].Weight = ScratchWeights[Idx];
        }
    }
}

void UUVNAnimBlendByDirection::OnPropertyChange(FName PropertyName)
{
    if (PropertyName == FName("Name") || PropertyName == FName("Directions"))
    {
        RenameChildren();
    }
}

void UUVNAnimBlendByDirection::OnAddChild(int32 /*ChildIndex*/)
{
    // Keeps Directions as long as Children, since the two are matched by index.
    Directions.push_back({});
    RenameChildren();
}

void UUVNAnimBlendByDirection::OnRemoveChild(int32 ChildIndex)
{
    if (ChildIndex >= 0 && ChildIndex < static_cast<int32>(Directions.size()))
    {
        // Erasing at the child's own index keeps the later directions paired with their children.
        Directions.erase(Directions.begin() + ChildIndex);
    }
    RenameChildren();
}

void UUVNAnimBlendByDirection::RenameChildren()
{
    for (std::size_t Idx = 0; Idx < Children.size() && Idx < Directions.size(); ++Idx)
    {
        // The name in Directions is the one that counts: it overwrites the child's name.
        Children[Idx].Name = Directions[Idx].Name;
    }
}

float UUVNAnimBlendByDirection::GetSliderPosition(int32 /*SliderIndex*/, int32 ValueIndex)
{
    // Both axes map -1..1 onto 0..1, with Y reversed. HandleSliderMove is the exact inverse: a
    // slider at 0.25 sets PreviewY to 0.5, which reads back as 0.25.
    return ValueIndex == 0 ? PreviewX * 0.5f + 0.5f : -PreviewY * 0.5f + 0.5f;
}

void UUVNAnimBlendByDirection::HandleSliderMove(int32 /*SliderIndex*/, int32 ValueIndex, float NewSliderValue)
{
    if (ValueIndex == 0)
    {
        PreviewX = (NewSliderValue - 0.5f) * 2.0f;
    }
    else
    {
        PreviewY = -(NewSliderValue - 0.5f) * 2.0f;
    }
}

FString UUVNAnimBlendByDirection::GetSliderDrawValue(int32 /*SliderIndex*/)
{
    return FormatText("X=%0.2f,Y=%0.2f, TargetAngle: %3.f", PreviewX, PreviewY, TargetAngle * DegreesPerRadian);
}

float UUVNAnimBlendByDirection::GetMarkerAngleDegrees() const
{
    return TargetAngle * DegreesPerRadian - 90.0f;
}

// ---------------------------------------------------------------------------------------------------------------

void UUVNAnimBlendAnimsByDirection::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeSequenceBlendBase::InitAnim(MeshComp, Parent);
    PawnOwner = Cast<AUVNPawn>(GetOwner());
}

void UUVNAnimBlendAnimsByDirection::TickAnim(float DeltaSeconds)
{
    const AActor* Measured = MeasuredActor(*this, OwnerSource);
    // The turn rate below is divided by DeltaSeconds, so a tick of zero length measures nothing.
    if (Measured && DeltaSeconds > 0.0f)
    {
        FRotator Facing = Measured->Rotation;
        if (PawnOwner && PawnOwner->FacingMode == FacingModeRotation &&
            Cast<AUVNPlayerController>(PawnOwner->Controller))
        {
            // In this mode a player-controlled pawn's facing is held in FacingRotation, so
            // movement is measured against that and not the actor's rotation.
            Facing = PawnOwner->FacingRotation;
        }
        if (bCompensateTurn)
        {
            // After a spell out of relevance LastYaw is out of date; starting from the current yaw
            // makes the first turn rate 0 instead of a spike.
            if (bJustBecameRelevant)
            {
                LastYaw = Facing.Yaw;
            }
            // Wrapping hides the jump at a full turn: from 65500 to 36 the raw difference is
            // -65464, the wrapped one 72. Over 0.02 s that is a rate of 3600, which shifts the
            // velocity by 36 units per second.
            const int32 Delta = WrapRotation(Facing.Yaw - LastYaw);
            LastYaw = Facing.Yaw;
            YawRate = static_cast<float>(Delta) / DeltaSeconds;
        }
        WorkVelocity = Measured->Velocity;
        if (bCompensateTurn)
        {
            const FVector Forward = Facing.Vector().SafeNormal2D();
            const FVector Left(Forward.Y, -Forward.X, 0.0f);
            WorkVelocity -= Left * (YawRate * TurnCompensationScale);
        }
        MeasureDirection(Facing, WorkVelocity, TargetAngle);
    }
    SmoothAngle(DeltaSeconds);
    float Targets[4];
    FourWayTargets(CurrentAngle, Targets);
    // With fewer than four animations the weights and the main animation stay as they are.
    if (Anims.size() >= 4)
    {
        float Weights[4] = {Anims[0].Weight, Anims[1].Weight, Anims[2].Weight, Anims[3].Weight};
        if (InterpolatesWeights(bJustBecameRelevant))
        {
            InterpAndNormalize(Weights, Targets, 4, DeltaSeconds, InterpSpeed);
        }
        else
        {
            std::copy(Targets, Targets + 4, Weights);
        }
        for (std::size_t Idx = 0; Idx < 4; ++Idx)
        {
            Anims[Idx].Weight = Weights[Idx];
        }
        const float MinWeights[4] = {MainAnimForwardBackWeight, MainAnimForwardBackWeight, MainAnimSideWeight,
                                     MainAnimSideWeight};
        for (std::size_t Idx = 0; Idx < 4; ++Idx)
        {
            if (!Anims[Idx].AnimName.IsNone() && Anims[Idx].AnimName != AnimSeqName &&
                Anims[Idx].Weight >= MinWeights[Idx])
            {
                SetAnim(Anims[Idx].AnimName);
                break;
            }
        }
    }
    // The base tick comes last, so it runs with this tick's weights and main animation.
    UAnimNodeSequenceBlendBase::TickAnim(DeltaSeconds);
}

float UUVNAnimBlendAnimsByDirection::GetSliderPosition(int32 /*SliderIndex*/, int32 /*ValueIndex*/)
{
    return TargetAngle / Pi * 0.5f + 0.5f;
}

void UUVNAnimBlendAnimsByDirection::HandleSliderMove(int32 /*SliderIndex*/, int32 /*ValueIndex*/, float NewSliderValue)
{
    // The inverse of GetSliderPosition: 0.5 is straight ahead and 0.75 gives +90 degrees.
    TargetAngle = (NewSliderValue - 0.5f) * 2.0f * Pi;
    const UAnimTree* Tree = SkelComponent ? Cast<UAnimTree>(SkelComponent->Animations) : nullptr;
    if (!bSyncPreviewDirection || !Tree)
    {
        return;
    }
    for (UAnimNode* Node : Tree->AllNodes)
    {
        // Sets the angle on the other synchronised nodes directly and not through their slider
        // handlers, so nodes do not keep calling one another.
        if (UUVNAnimBlendAnimsByDirection* Other = Cast<UUVNAnimBlendAnimsByDirection>(Node);
            Other && Other != this && Other->bSyncPreviewDirection)
        {
            Other->TargetAngle = TargetAngle;
        }
        if (UUVNAnimSyncdLayerDirectionOffset* Layer = Cast<UUVNAnimSyncdLayerDirectionOffset>(Node);
            Layer && Layer->bSyncPreviewDirection)
        {
            Layer->TargetAngle = TargetAngle;
        }
    }
}

FString UUVNAnimBlendAnimsByDirection::GetSliderDrawValue(int32 /*SliderIndex*/)
{
    // An index past the end of Anims shows as 0, so the text also works with fewer than four
    // animations.
    auto Percent = [this](std::size_t Idx)
    { return Idx < Anims.size() ? static_cast<int32>(std::floor(Anims[Idx].Weight * 100.0f)) : 0; };
    return FormatText("%3.2f%s F:%3d B:%3d L:%3d R:%3d", TargetAngle * DegreesPerRadian, DegreeSign, Percent(0),
                      Percent(1), Percent(2), Percent(3));
}

// ---------------------------------------------------------------------------------------------------------------

void UUVNAnimSyncdLayerDirectionOffset::TickAnim(float DeltaSeconds)
{
    AUVNPawn* Owner = Cast<AUVNPawn>(GetOwner());
    if (Owner != PawnOwner)
    {
        PawnOwner = Owner;
    }
    if (const AActor* Measured = MeasuredActor(*this, OwnerSource))
    {
        WorkVelocity = Measured->Velocity;
        MeasureDirection(Measured->Rotation, WorkVelocity, TargetAngle);
    }
    SmoothAngle(DeltaSeconds);
    // Zero up to 90 degrees either side, then rising evenly: 0.5 at 135 degrees and 1 at 180.
    const float Target =
        std::fabs(CurrentAngle) > HalfPi ? std::clamp(std::fabs(CurrentAngle) * 2.0f / Pi - 1.0f, 0.0f, 1.0f) : 0.0f;
    BackwardWeight = InterpolatesWeights(bJustBecameRelevant)
                         ? InterpWeight(BackwardWeight, Target, DeltaSeconds, InterpSpeed)
                         : Target;
    UAnimNodeSequence::TickAnim(DeltaSeconds);
}

void UUVNAnimSyncdLayerDirectionOffset::GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth)
{
    const float Length = GetAnimLength();
    // Without a backward share, an offset or a usable length the shifted pose would add nothing or
    // could not be computed, so the plain sequence is evaluated.
    if (BackwardWeight <= ZeroAnimWeight || !AnimSeq || BackwardOffset == 0.0f || !(Length > 0.0f) || !SkelComponent ||
        !SkelComponent->SkeletalMesh)
    {
        UAnimNodeSequence::GetBoneAtoms(Atoms, RootMotion, Depth);
        return;
    }
    // The base evaluation reads its time from these members, so they are borrowed for the shifted
    // pose and put back at the end. Without that, evaluating a pose would move the playback
    // position.
    const float SavedTime = CurrentTime;
    const float SavedPrevious = PreviousTime;
    // At time 1.5 of a 2 s animation with offset 0.5, 2.5 wraps to 0.5. A negative offset can
    // leave a negative remainder, which the next step lifts back into range.
    float Shifted = std::fmod(SavedTime + BackwardOffset * Length, Length);
    if (Shifted < 0.0f)
    {
        Shifted += Length;
    }
    const int32 NumBones = SkelComponent->SkeletalMesh->NumBones();
    // The pose is evaluated twice only when both parts count; fully backward, the shifted one
    // alone is enough.
    if (BackwardWeight < 1.0f - ZeroAnimWeight)
    {
        UAnimNodeSequence::GetBoneAtoms(Atoms, RootMotion, Depth);
        // The shifted pose goes into the stack entry one level down, because Atoms already holds
        // the unshifted pose. The nested call is given the same deeper level.
        FPose& Shift = SkelComponent->PoseStack.At(Depth + 1);
        FRootMotion ShiftMotion;
        CurrentTime = Shifted;
        PreviousTime = Shifted;
        // ShiftMotion is dropped, so in a partial blend the root motion comes from the unshifted
        // evaluation.
        UAnimNodeSequence::GetBoneAtoms(Shift.data(), ShiftMotion, Depth + 1);
        BlendPoses(Atoms, Shift.data(), BackwardWeight, Atoms, NumBones);
    }
    else
    {
        CurrentTime = Shifted;
        PreviousTime = Shifted;
        UAnimNodeSequence::GetBoneAtoms(Atoms, RootMotion, Depth);
    }
    CurrentTime = SavedTime;
    PreviousTime = SavedPrevious;
}

float UUVNAnimSyncdLayerDirectionOffset::GetSliderPosition(int32 /*SliderIndex*/, int32 /*ValueIndex*/)
{
    return TargetAngle / Pi * 0.5f + 0.5f;
}

void UUVNAnimSyncdLayerDirectionOffset::HandleSliderMove(int32 /*SliderIndex*/, int32 /*ValueIndex*/,
                                                         float NewSliderValue)
{
    TargetAngle = (NewSliderValue - 0.5f) * 2.0f * Pi;
}

FString UUVNAnimSyncdLayerDirectionOffset::GetSliderDrawValue(int32 /*SliderIndex*/)
{
    return FormatText("%3.2f%s BWD:%3d", TargetAngle * DegreesPerRadian, DegreeSign,
                      static_cast<int32>(std::floor(BackwardWeight * 100.0f)));
}

// ---------------------------------------------------------------------------------------------------------------

void UUVNAnimBlendDirectionalMimicry::TickAnim(float DeltaSeconds)
{
    if ((IsGameRunning(*this) || !bMimicInEditor) && Children.size() >= 4)
    {
        const FVector Source = bUseAcceleration ? MimicAcceleration : MimicVelocity;
        const FVector Move(Source.X, Source.Y, 0.0f);
        float Target = 0.0f;
        // Without noticeable movement the target stays 0, so the angle turns back to straight
        // ahead at the limited rate.
        if (std::fabs(Move.X) >= MinMimicComponent || std::fabs(Move.Y) >= MinMimicComponent)
        {
            const FVector Direction = Move.SafeNormal();
            const FVector Forward = (MimicRotation + RotationOffset).Vector().SafeNormal2D();
            Target = std::acos(std::clamp(Forward | Direction, -1.0f, 1.0f));
            // A move to the left gives a negative angle here, the opposite of MeasureDirection, so
            // the two angles cannot be exchanged without changing the sign.
            if ((Direction | FVector(Forward.Y, -Forward.X, 0.0f)) > 0.0f)
            {
                Target = -Target;
            }
        }
        // The rate limit is fixed for this node; it has no choice of smoothing mode.
        DirAngle = SmoothDirection(DirAngle, Target, DIRSMOOTH_RateLimited, DirDegreesPerSecond, DeltaSeconds);
        const int32 LOD = SkelComponent ? SkelComponent->PredictedLODLevel : 0;
        float Weights[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        // From SingleAnimAtOrAboveLOD upward one child takes the full weight, so no blend between
        // directions is needed. Without a mesh component the level counts as 0.
        if (LOD < SingleAnimAtOrAboveLOD)
        {
            DirectionalWeights(DirAngle, Weights);
        }
        else
        {
            Weights[DirectionalSingleChild(DirAngle)] = 1.0f;
        }
        for (std::size_t Idx = 0; Idx < 4; ++Idx)
        {
            Children[Idx].Weight = Weights[Idx];
        }
    }
}
