// The engine's interpolation helpers and its alpha-blend record. Times are seconds, speeds per second.
#pragma once

#include "Vector.h"

#include <algorithm>

// Moves toward the target by clamp(Speed x DeltaTime, 0, 1) of the distance; the target itself when the speed
// is not positive or the squared distance is below 1e-8.
inline float FInterpTo(float Current, float Target, float DeltaTime, float Speed)
{
    const float Distance = Target - Current;
    if (!(Speed > 0.0f) || Distance * Distance < 1.e-8f)
    {
        return Target;
    }
    return Current + Distance * std::clamp(DeltaTime * Speed, 0.0f, 1.0f);
}

// Moves toward the target by at most Speed x DeltaTime.
inline float FInterpConstantTo(float Current, float Target, float DeltaTime, float Speed)
{
    const float Distance = Target - Current;
    const float Step = std::max(Speed * DeltaTime, 0.0f);
    return Current + std::clamp(Distance, -Step, Step);
}

// FInterpTo on each component with one alpha; the target within 0.0001 squared.
inline FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float Speed)
{
    const FVector Distance = Target - Current;
    if (!(Speed > 0.0f) || Distance.SizeSquared() < 1.e-4f)
    {
        return Target;
    }
    return Current + Distance * std::clamp(DeltaTime * Speed, 0.0f, 1.0f);
}

// Moves toward the target along the straight line by at most Speed x DeltaTime.
inline FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float Speed)
{
    const FVector Delta = Target - Current;
    const float Step = std::max(Speed * DeltaTime, 0.0f);
    const float Distance = Delta.Size();
    if (Distance <= Step || Distance < 1.e-4f)
    {
        return Target;
    }
    return Current + Delta * (Step / Distance);
}

// A value that blends linearly toward its target over BlendTime seconds for a full 0-to-1 change.
struct FAlphaBlend
{
    float Alpha = 0.0f;
    float Target = 0.0f;
    float BlendTime = 0.0f;
    float BlendTimeToGo = 0.0f;

    // Starts a blend when the target changes; the time left is BlendTime scaled by the distance to go.
    void SetTarget(float NewTarget)
    {
        if (NewTarget == Target)
        {
            return;
        }
        Target = NewTarget;
        BlendTimeToGo = std::max(BlendTime, 0.0f) * std::fabs(Target - Alpha);
        if (BlendTimeToGo <= 0.0f)
        {
            Alpha = Target;
        }
    }

    void Update(float DeltaTime)
    {
        if (BlendTimeToGo > DeltaTime && DeltaTime > 0.0f)
        {
            Alpha += (Target - Alpha) * (DeltaTime / BlendTimeToGo);
            BlendTimeToGo -= DeltaTime;
        }
        else if (DeltaTime > 0.0f || BlendTimeToGo <= 0.0f)
        {
            Alpha = Target;
            BlendTimeToGo = 0.0f;
        }
    }

    float GetOutput() const { return Alpha; }
};
