// The engine's blend nodes. UAnimNodeBlend: two children, child 1's weight blending toward a target.
// UAnimNodeBlendList: one active child at a time, weights blending toward it. UAnimNodeBlendBySpeed: a blend
// list chosen by the owner's speed. UAnimNodeBlendDirectional: forward, backward, left and right children
// weighted by the direction of movement relative to the owner's facing.
#pragma once

#include "AnimNode.h"

class UAnimNodeBlend : public UAnimNodeBlendBase
{
    NATIVE_CLASS(UAnimNodeBlend, UAnimNodeBlendBase, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeBlend)

public:
    float Child2Weight = 0.0f;
    float Child2WeightTarget = 0.0f;
    float BlendTimeToGo = 0.0f;

    void TickAnim(float DeltaSeconds) override;
    // Starts a blend of child 1 toward a weight over a time; a time of 0 or less snaps.
    void SetBlendTarget(float BlendTarget, float BlendTime);
    // Child 1 and 0 weights from Child2Weight.
    void ApplyWeights();
};

class UAnimNodeBlendList : public UAnimNodeBlendBase
{
    NATIVE_CLASS(UAnimNodeBlendList, UAnimNodeBlendBase, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeBlendList)

public:
    std::vector<float> TargetWeight;
    int32 ActiveChildIndex = 0;
    float BlendTimeToGo = 0.0f;
    bool bForceChildFullWeightWhenBecomingRelevant = false;
    float SliderPosition = 0.0f;

    void InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent) override;
    void TickAnim(float DeltaSeconds) override;
    void OnBecomeRelevant() override;
    // Makes a child the active one over a blend time; an index outside the children is ignored.
    virtual void SetActiveChild(int32 ChildIndex, float BlendTime);
    // Moves the weights toward their targets by one tick.
    void BlendWeights(float DeltaSeconds);
};

class UAnimNodeBlendBySpeed : public UAnimNodeBlendList
{
    NATIVE_CLASS(UAnimNodeBlendBySpeed, UAnimNodeBlendList, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeBlendBySpeed)

public:
    std::vector<float> Constraints; // speed bounds between children: child i covers [Constraints i, i + 1)
    float BlendUpTime = 0.1f;
    float BlendDownTime = 0.1f;
    bool bUseAcceleration = false;

    void TickAnim(float DeltaSeconds) override;
    virtual float CalcSpeed() const;
};

class UAnimNodeBlendDirectional : public UAnimNodeBlendBase
{
    NATIVE_CLASS(UAnimNodeBlendDirectional, UAnimNodeBlendBase, Engine, 0x0, Engine)
    ANIM_NODE_COPY(UAnimNodeBlendDirectional)

public:
    float DirDegreesPerSecond = 360.0f;
    float DirAngle = 0.0f; // radians from the facing, positive to its right (toward child 3), negative to its left
    int32 SingleAnimAtOrAboveLOD = 1000;
    FRotator RotationOffset;
    bool bUseAcceleration = false;

    void TickAnim(float DeltaSeconds) override;
};

// Four-way weights (forward, backward, left, right) for a direction angle in radians, as the directional blend
// sets them: the two children that bracket the angle share the weight.
void DirectionalWeights(float Angle, float Weights[4]);
// The single child a directional blend plays at a low level of detail.
int32 DirectionalSingleChild(float Angle);
