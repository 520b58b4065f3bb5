/*
 * Sets child weights over time, by an explicit target, by an active index, by speed or by
 * direction of movement. The list node holds one target weight per child, and the speed node
 * reuses that machinery by choosing the index before moving the weights. The directional node
 * keeps no target weights: it turns a stored angle at a limited rate and derives four weights from
 * it. Only weights are written here; poses are not touched.
 */
#include "AnimNodeBlend.h"

#include "SkeletalMeshComponent.h"

#include "Platform/Core/Math/Rotator.h"
#include "Platform/World/Actor.h"

#include <algorithm>
#include <cmath>

void UAnimNodeBlend::ApplyWeights()
{
    // With fewer than two children nothing is written; otherwise the pair sums to 1.
    if (Children.size() >= 2)
    {
        Children[0].Weight = 1.0f - Child2Weight;
        Children[1].Weight = Child2Weight;
    }
}

void UAnimNodeBlend::SetBlendTarget(float BlendTarget, float BlendTime)
{
    Child2WeightTarget = std::clamp(std::isfinite(BlendTarget) ? BlendTarget : 0.0f, 0.0f, 1.0f);
    BlendTimeToGo = std::isfinite(BlendTime) ? std::max(BlendTime, 0.0f) : 0.0f;
    if (BlendTimeToGo <= 0.0f)
    {
        // A zero time is applied here rather than on the next tick, so the weights are already
        // right if the pose is evaluated first.
        Child2Weight = Child2WeightTarget;
    }
    ApplyWeights();
}

void UAnimNodeBlend::TickAnim(float DeltaSeconds)
{
    if (Child2Weight != Child2WeightTarget)
    {
        Child2Weight = BlendToward(Child2Weight, Child2WeightTarget, AdvanceBlend(BlendTimeToGo, DeltaSeconds));
    }
    ApplyWeights();
}

void UAnimNodeBlendList::InitAnim(USkeletalMeshComponent* MeshComp, UAnimNodeBlendBase* Parent)
{
    UAnimNodeBlendBase::InitAnim(MeshComp, Parent);
    TargetWeight.resize(Children.size(), 0.0f);
    // An index that no longer fits the children falls back to child 0. The loop below then snaps
    // all weights, so no blend survives initialisation.
    if (ActiveChildIndex < 0 || ActiveChildIndex >= static_cast<int32>(Children.size()))
    {
        ActiveChildIndex = 0;
    }
    for (std::size_t Idx = 0; Idx < Children.size(); ++Idx)
    {
        TargetWeight[Idx] = static_cast<int32>(Idx) == ActiveChildIndex ? 1.0f : 0.0f;
        Children[Idx].Weight = TargetWeight[Idx];
    }
}

void UAnimNodeBlendList::SetActiveChild(int32 ChildIndex, float BlendTime)
{
    if (ChildIndex < 0 || ChildIndex >= static_cast<int32>(Children.size()))
    {
        return;
    }
    TargetWeight.resize(Children.size(), 0.0f);
    // The time left scales with the weight still missing: 0.4 seconds toward a child already at
    // 0.75 leaves 0.1.
    BlendTime = std::isfinite(BlendTime) ? std::max(BlendTime, 0.0f) : 0.0f;
    // A blend toward a child that already has weight takes only the part of the time that is left.
    BlendTimeToGo = BlendTime * (1.0f - Children[static_cast<std::size_t>(ChildIndex)].Weight);
    for (std::size_t Idx = 0; Idx < Children.size(); ++Idx)
    {
        TargetWeight[Idx] = static_cast<int32>(Idx) == ChildIndex ? 1.0f : 0.0f;
    }
    ActiveChildIndex = ChildIndex;
    // A child already at full weight also gets here, since its remaining time is 0; the copy then
    // clears whatever weight the other children still had.
    if (BlendTimeToGo <= 0.0f)
    {
        for (std::size_t Idx = 0; Idx < Children.size(); ++Idx)
        {
            Children[Idx].Weight = TargetWeight[Idx];
        }
    }
}

void UAnimNodeBlendList::BlendWeights(float DeltaSeconds)
{
    BlendChildWeights(TargetWeight, BlendTimeToGo, DeltaSeconds);
}

void UAnimNodeBlendList::TickAnim(float DeltaSeconds)
{
    BlendWeights(DeltaSeconds);
}

void UAnimNodeBlendList::OnBecomeRelevant()
{
    if (bForceChildFullWeightWhenBecomingRelevant)
    {
        // Selecting the current child again with no blend time finishes a half-done blend at once.
        SetActiveChild(ActiveChildIndex, 0.0f);
    }
}

float UAnimNodeBlendBySpeed::CalcSpeed() const
{
    const AActor* Owner = GetOwner();
    if (!Owner)
    {
        return 0.0f;
    }
    return bUseAcceleration ? Owner->Acceleration.Size() : Owner->Velocity.Size();
}

void UAnimNodeBlendBySpeed::TickAnim(float DeltaSeconds)
{
    const float Speed = CalcSpeed();
    int32 Target = 0;
    // N bounds make N - 1 bands. With no bounds this is -1, the loop is skipped and child 0 is
    // chosen.
    const int32 NumBands = std::min(static_cast<int32>(Constraints.size()) - 1, static_cast<int32>(Children.size()));
    for (int32 Idx = 0; Idx < NumBands; ++Idx)
    {
        // The last bound reached wins and the top bound is not tested: bounds 0, 100, 300 give
        // child 1 for a speed of 150 and also for 350. A speed below the first bound gives child
        // 0.
        if (Speed >= Constraints[static_cast<std::size_t>(Idx)])
        {
            Target = Idx;
        }
    }
    if (Target != ActiveChildIndex)
    {
        // Called only on a change, because each call sets the remaining blend time afresh. A
        // higher index counts as speeding up and takes BlendUpTime.
        SetActiveChild(Target, Target > ActiveChildIndex ? BlendUpTime : BlendDownTime);
    }
    BlendWeights(DeltaSeconds);
}

void DirectionalWeights(float Angle, float Weights[4])
{
    constexpr float HalfPi = Pi * 0.5f;
    Weights[0] = Weights[1] = Weights[2] = Weights[3] = 0.0f;
    if (!std::isfinite(Angle))
    {
        Weights[0] = 1.0f;
        return;
    }
    if (Angle < -HalfPi)
    {
        // Halfway between backward and left, at -3/4 Pi, this is -1.5 + 2 = 0.5 for each of the
        // two.
        Weights[2] = Angle / HalfPi + 2.0f;
        Weights[1] = 1.0f - Weights[2];
    }
    else if (Angle < 0.0f)
    {
        Weights[2] = -Angle / HalfPi;
        Weights[0] = 1.0f - Weights[2];
    }
    else if (Angle < HalfPi)
    {
        Weights[3] = Angle / HalfPi;
        Weights[0] = 1.0f - Weights[3];
    }
    else
    {
        // At Pi this is 0 and at -Pi the first branch also gives 0, so both ends are fully
        // backward and the weights do not jump where the angle wraps.
        Weights[3] = 2.0f - Angle / HalfPi;
        Weights[1] = 1.0f - Weights[3];
    }
}

int32 DirectionalSingleChild(float Angle)
{
    constexpr float QuarterPi = Pi * 0.25f;
    // The sectors are a quarter turn wide, centred on each direction, and include their lower
    // bound: -Pi/4 is forward and Pi/4 is right. What remains around Pi and -Pi is backward.
    if (Angle >= -3.0f * QuarterPi && Angle < -QuarterPi)
    {
        return 2;
    }
    if (Angle >= -QuarterPi && Angle < QuarterPi)
    {
        return 0;
    }
    if (Angle >= QuarterPi && Angle < 3.0f * QuarterPi)
    {
        return 3;
    }
    return 1;
}

void UAnimNodeBlendDirectional::TickAnim(float DeltaSeconds)
{
    const AActor* Owner = GetOwner();
    if (Owner && Children.size() >= 4)
    {
        const FVector Move = bUseAcceleration ? Owner->Acceleration : Owner->Velocity;
        const FVector Direction = Move.SafeNormal2D();
        // Without horizontal movement the last angle is kept, so an owner that stops does not
        // swing back to forward.
        if (!Direction.IsZero())
        {
            const FVector Facing = (Owner->Rotation + RotationOffset).Vector().SafeNormal2D();
            float Target = std::acos(std::clamp(Facing | Direction, -1.0f, 1.0f));
            // acos gives no sign, so the side comes from a perpendicular of the facing: facing (1,
            // 0) gives (0, -1), and moving along -Y makes the angle -Pi/2.
            if ((Direction | FVector(Facing.Y, -Facing.X, 0.0f)) > 0.0f)
            {
                Target = -Target;
            }
            const float MaxStep = DeltaSeconds * DirDegreesPerSecond * Pi / 180.0f;
            // Wrapping before limiting makes the turn go the short way: from 170 to -170 degrees
            // is a step of 20, not -340. At 360 degrees per second, a tick of 0.1 seconds allows
            // at most 36 degrees.
            const float Delta = std::clamp(WrapRadiansOnce(Target - DirAngle), -MaxStep, MaxStep);
            DirAngle = WrapRadians(DirAngle + Delta);
        }
        float Weights[4];
        DirectionalWeights(DirAngle, Weights);
        for (int32 Idx = 0; Idx < 4; ++Idx)
        {
            Children[static_cast<std::size_t>(Idx)].Weight = Weights[Idx];
        }
    }
}
