// FVector and FVector2D: the engine's plain float vectors, laid out as script declares them (12 and 8 bytes).
// World space: X forward, Y right, Z up, in engine units (about a centimetre). See Docs/Architecture.md.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cmath>

struct FVector
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr FVector() = default;
    constexpr FVector(float InX, float InY, float InZ)
        : X(InX)
        , Y(InY)
        , Z(InZ)
    {
    }

    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }
    constexpr FVector operator*(float S) const { return {X * S, Y * S, Z * S}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    constexpr FVector operator/(float S) const { return {X / S, Y / S, Z / S}; }
    FVector& operator+=(const FVector& V) { return *this = *this + V; }
    FVector& operator-=(const FVector& V) { return *this = *this - V; }
    FVector& operator*=(float S) { return *this = *this * S; }
    constexpr bool operator==(const FVector& V) const = default;

    // Dot product.
    constexpr float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    // Cross product.
    constexpr FVector operator^(const FVector& V) const
    {
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }

    float Size() const { return std::sqrt(SizeSquared()); }
    constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z; }
    float Size2D() const { return std::sqrt(X * X + Y * Y); }
    constexpr float SizeSquared2D() const { return X * X + Y * Y; }
    bool IsZero() const { return X == 0.0f && Y == 0.0f && Z == 0.0f; }
    // True when every component is below the tolerance in size.
    bool IsNearlyZero(float Tolerance = 1.e-4f) const
    {
        return std::fabs(X) < Tolerance && std::fabs(Y) < Tolerance && std::fabs(Z) < Tolerance;
    }
    bool Equals(const FVector& V, float Tolerance = 1.e-4f) const
    {
        return std::fabs(X - V.X) <= Tolerance && std::fabs(Y - V.Y) <= Tolerance && std::fabs(Z - V.Z) <= Tolerance;
    }

    // The unit vector, or zero when the squared length is below the tolerance (1e-8 by default).
    FVector SafeNormal(float Tolerance = 1.e-8f) const
    {
        const float Squared = SizeSquared();
        if (Squared == 1.0f)
        {
            return *this;
        }
        if (Squared < Tolerance)
        {
            return {};
        }
        return *this * (1.0f / std::sqrt(Squared));
    }
    // The horizontal unit vector (Z 0), or zero when the horizontal part is below the tolerance.
    FVector SafeNormal2D(float Tolerance = 1.e-8f) const
    {
        const float Squared = SizeSquared2D();
        if (Squared == 1.0f)
        {
            return {X, Y, 0.0f};
        }
        if (Squared < Tolerance)
        {
            return {};
        }
        const float Scale = 1.0f / std::sqrt(Squared);
        return {X * Scale, Y * Scale, 0.0f};
    }
    bool IsFinite() const { return std::isfinite(X) && std::isfinite(Y) && std::isfinite(Z); }

    static constexpr FVector UpVector() { return {0.0f, 0.0f, 1.0f}; }
};

constexpr FVector operator*(float S, const FVector& V)
{
    return V * S;
}

inline FVector Lerp(const FVector& A, const FVector& B, float Alpha)
{
    return A + (B - A) * Alpha;
}

struct FVector2D
{
    float X = 0.0f;
    float Y = 0.0f;

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(float S) const { return {X * S, Y * S}; }
    constexpr bool operator==(const FVector2D& V) const = default;
};
