// FRotator: an orientation as three angles in the engine's rotation units, 65536 to a full turn.
// Yaw turns about Z (positive turns X toward Y), pitch about Y (positive raises X toward Z), roll about X
// (positive turns Z toward Y). Applied to a vector in the order roll, pitch, yaw. See Docs/Architecture.md.
#pragma once

#include "Vector.h"

// Rotation units per full turn, per quarter turn, and the conversions to radians.
inline constexpr int32 RotationUnitsPerTurn = 65536;
inline constexpr int32 RotationUnitsPerQuarterTurn = 16384;
inline constexpr float Pi = 3.14159265358979f;
inline constexpr float RadiansPerRotationUnit = 2.0f * Pi / 65536.0f;
inline constexpr float RotationUnitsPerRadian = 65536.0f / (2.0f * Pi);

// A rotation difference reduced to the signed 16-bit range -32768..32767 (modulo a full turn).
constexpr int32 WrapRotation(int32 Units)
{
    return static_cast<int32>(static_cast<int16>(static_cast<uint16>(static_cast<uint32>(Units) & 0xFFFFu)));
}

// An angle in radians reduced to [-pi, pi] by one step of a full turn (enough for a difference of two
// angles that are each in that range).
float WrapRadiansOnce(float Angle);
// An angle in radians reduced to [-pi, pi] by as many full turns as needed.
float WrapRadians(float Angle);

struct FQuat;
struct FMatrix;

struct FRotator
{
    int32 Pitch = 0;
    int32 Yaw = 0;
    int32 Roll = 0;

    constexpr FRotator() = default;
    constexpr FRotator(int32 InPitch, int32 InYaw, int32 InRoll)
        : Pitch(InPitch)
        , Yaw(InYaw)
        , Roll(InRoll)
    {
    }

    constexpr FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
    constexpr FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
    // Each component scaled and truncated toward zero.
    FRotator operator*(float Scale) const;
    constexpr bool operator==(const FRotator& R) const = default;
    constexpr bool IsZero() const { return Pitch == 0 && Yaw == 0 && Roll == 0; }
    // Each component reduced to the signed 16-bit range.
    constexpr FRotator Wrapped() const { return {WrapRotation(Pitch), WrapRotation(Yaw), WrapRotation(Roll)}; }

    // The world direction of the rotated X axis (unit length).
    FVector Vector() const;
    FQuat Quaternion() const;
};
