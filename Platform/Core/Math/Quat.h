// FQuat: a rotation quaternion (X, Y, Z, W). A * B rotates by B first and then by A (the Hamilton product),
// so a chain written left to right reads outermost first. See Docs/Architecture.md.
#pragma once

#include "Rotator.h"

struct FQuat
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    constexpr FQuat() = default;
    constexpr FQuat(float InX, float InY, float InZ, float InW)
        : X(InX)
        , Y(InY)
        , Z(InZ)
        , W(InW)
    {
    }
    // A rotation by Angle radians about a unit axis (right-hand rule in X forward, Y right, Z up).
    static FQuat FromAxisAngle(const FVector& Axis, float Angle);
    // The shortest rotation that turns the unit vector From into the unit vector To; identity for
    // degenerate input (a zero vector), a half turn about any perpendicular for opposite vectors.
    static FQuat FindBetween(const FVector& From, const FVector& To);
    static constexpr FQuat Identity() { return {}; }

    FQuat operator*(const FQuat& Q) const;
    constexpr FQuat operator*(float S) const { return {X * S, Y * S, Z * S, W * S}; }
    constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
    constexpr FQuat operator-() const { return {-X, -Y, -Z, -W}; }
    constexpr float operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
    constexpr bool operator==(const FQuat& Q) const = default;

    constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    // Unit length; identity when the squared length is at most the tolerance.
    FQuat Normalized(float Tolerance = 1.e-8f) const;
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }
    FVector RotateVector(const FVector& V) const;
    // Angle in radians, in [0, 2 pi]; the axis is unit length (X when the rotation is the identity).
    float Angle() const;
    FVector Axis() const;
    FRotator Rotator() const;
    bool Equals(const FQuat& Q, float Tolerance = 1.e-4f) const;
};

// Normalised linear blend of two rotations, taking the shorter arc.
FQuat BlendRotations(const FQuat& A, const FQuat& B, float Alpha);
