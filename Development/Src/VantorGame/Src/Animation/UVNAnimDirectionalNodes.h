// Locomotion blended by the direction of movement relative to the facing. The direction is measured one way
// (MeasureDirection: radians in [-pi, pi], positive to the left) and smoothed one of two ways (SmoothingMode
// 1 turns the angle at a limited rate, 2 interpolates the weights). UUVNAnimBlendByDirection: children authored
// for direction angles, the two that bracket the direction sharing the weight. UUVNAnimBlendAnimsByDirection:
// one sequence node with forward, backward, left and right channels. UUVNAnimSyncdLayerDirectionOffset: one
// animation mixed with itself at a phase offset by how far the movement points backward.
// UUVNAnimBlendDirectionalMimicry: the four-way directional blend fed from values script sets.
#pragma once

#include "Platform/Animation/AnimNodeBlend.h"
#include "Platform/Animation/AnimNodeSequence.h"

class AUVNPawn;

// Smoothing of the direction.
enum EDirectionSmoothing : uint8
{
    DIRSMOOTH_None = 0,
    DIRSMOOTH_RateLimited = 1,
    DIRSMOOTH_InterpWeights = 2,
};

// The measured angle of a horizontal velocity against the actor's facing: acos of the dot product, negated when
// the velocity points to the right. False (angle untouched) when the velocity is below 0.01 units per second.
bool MeasureDirection(const FRotator& Facing, const FVector& Velocity, float& OutAngle);
// One smoothing step of the current angle toward the target (modes other than 1 take the target at once).
float SmoothDirection(float Current, float Target, uint8 Mode, float DegreesPerSecond, float DeltaSeconds);
// The engine's interpolation of a weight toward its target.
float InterpWeight(float Current, float Target, float DeltaSeconds, float Speed);

// The settings and state every direction-measuring node keeps: which actor is measured (OwnerSource 1: the
// owner's base), how the angle is smoothed, the measured and the smoothed angle (radians).
struct FDirectionTracking
{
    uint8 OwnerSource = 0;
    uint8 SmoothingMode = 0;
    float TargetAngle = 0.0f;
    float CurrentAngle = 0.0f;
    float DegreesPerSecond = 360.0f;
    float InterpSpeed = 10.0f;
    AUVNPawn* PawnOwner = nullptr;

    // One smoothing step of the current angle toward the target.
    void SmoothAngle(float DeltaSeconds)
    {
        CurrentAngle = SmoothDirection(CurrentAngle, TargetAngle, SmoothingMode, DegreesPerSecond, DeltaSeconds);
    }
    // Whether this tick's weights move toward their targets rather than take them at once.
    bool InterpolatesWeights(bool bJustBecameRelevant) const
    {
        return SmoothingMode == DIRSMOOTH_InterpWeights && !bJustBecameRelevant;
    }
};

struct FBlendDirection
{
    FName Name;
    float Angle = 0.0f; // degrees
};

class UUVNAnimBlendByDirection : public UAnimNodeBlendBase, public FDirectionTracking
{
    NATIVE_CLASS(UUVNAnimBlendByDirection, UAnimNodeBlendBase, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimBlendByDirection)

public:
    std::vector<FBlendDirection> Directions;
    float PreviewX = 0.0f;
    float PreviewY = 1.0f;

    void OnPropertyChange(FName PropertyName) override;
    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds) override;
    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) override;
    void OnAddChild(int32 ChildIndex) override;
    void OnRemoveChild(int32 ChildIndex) override;
    // The editor's marker on the slider disc, in degrees.
    float GetMarkerAngleDegrees() const;
    void RenameChildren();
    // Target weights of the children for an angle (radians).
    void DirectionWeights(float Angle, std::vector<float>& OutWeights) const;

private:
    std::vector<float> ScratchWeights;
};

enum EDirectionChannel : uint8
{
    DIRCHAN_Forward = 0,
    DIRCHAN_Backward = 1,
    DIRCHAN_Left = 2,
    DIRCHAN_Right = 3,
};

// The four channel targets for an angle: forward, backward, left, right.
void FourWayTargets(float Angle, float OutTargets[4]);

class UUVNAnimBlendAnimsByDirection : public UAnimNodeSequenceBlendBase, public FDirectionTracking
{
    NATIVE_CLASS(UUVNAnimBlendAnimsByDirection, UAnimNodeSequenceBlendBase, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimBlendAnimsByDirection)

public:
    bool bCompensateTurn = false;
    bool bSyncPreviewDirection = false;
    FVector WorkVelocity;
    int32 LastYaw = 0;
    float YawRate = 0.0f;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds) override;
    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) override;
};

class UUVNAnimSyncdLayerDirectionOffset : public UAnimNodeSequence, public FDirectionTracking
{
    NATIVE_CLASS(UUVNAnimSyncdLayerDirectionOffset, UAnimNodeSequence, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimSyncdLayerDirectionOffset)

public:
    float BackwardOffset = 0.5f; // fraction of the animation length
    FVector WorkVelocity;
    float BackwardWeight = 0.0f;
    bool bSyncPreviewDirection = false;

    void TickAnim(float DeltaSeconds) override;
    void GetBoneAtoms(FBoneAtom* Atoms, FRootMotion& RootMotion, int32 Depth) override;
    int32 GetNumSliders() const override { return 1; }
    float GetSliderPosition(int32 SliderIndex, int32 ValueIndex) override;
    void HandleSliderMove(int32 SliderIndex, int32 ValueIndex, float NewSliderValue) override;
    FString GetSliderDrawValue(int32 SliderIndex) override;
};

class UUVNAnimBlendDirectionalMimicry : public UAnimNodeBlendDirectional
{
    NATIVE_CLASS(UUVNAnimBlendDirectionalMimicry, UAnimNodeBlendDirectional, VantorGame, 0x0, Engine)
    ANIM_NODE_COPY(UUVNAnimBlendDirectionalMimicry)

public:
    FVector MimicVelocity;
    FVector MimicAcceleration;
    FRotator MimicRotation;
    bool bMimicInEditor = false;

    void TickAnim(float DeltaSeconds) override;
};
