// The maths types over GLM. GLM multiplies column vectors; a row-vector FMatrix laid out row by row is, in
// memory, the transpose that GLM reads column by column, so FMatrix products reverse their order here.
#include "Matrix.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace
{
glm::quat ToGlm(const FQuat& Q)
{
    return glm::quat(Q.W, Q.X, Q.Y, Q.Z);
}

FQuat FromGlm(const glm::quat& Q)
{
    return {Q.x, Q.y, Q.z, Q.w};
}

// The column-vector matrix GLM sees for a row-vector FMatrix: the same floats, read as columns.
glm::mat4 ToGlm(const FMatrix& M)
{
    return glm::make_mat4(&M.M[0][0]);
}

FMatrix FromGlm(const glm::mat4& G)
{
    FMatrix Result;
    std::memcpy(&Result.M[0][0], glm::value_ptr(G), sizeof(Result.M));
    return Result;
}

int32 RadiansToUnits(float Radians)
{
    return static_cast<int32>(std::lround(Radians * RotationUnitsPerRadian));
}
} // namespace

float WrapRadiansOnce(float Angle)
{
    if (Angle > Pi)
    {
        return Angle - 2.0f * Pi;
    }
    if (Angle < -Pi)
    {
        return Angle + 2.0f * Pi;
    }
    return Angle;
}

float WrapRadians(float Angle)
{
    if (!std::isfinite(Angle))
    {
        return 0.0f;
    }
    Angle = std::fmod(Angle, 2.0f * Pi);
    return WrapRadiansOnce(Angle);
}

FRotator FRotator::operator*(float Scale) const
{
    return {static_cast<int32>(static_cast<float>(Pitch) * Scale), static_cast<int32>(static_cast<float>(Yaw) * Scale),
            static_cast<int32>(static_cast<float>(Roll) * Scale)};
}

FVector FRotator::Vector() const
{
    const float P = static_cast<float>(Pitch) * RadiansPerRotationUnit;
    const float Y = static_cast<float>(Yaw) * RadiansPerRotationUnit;
    return {std::cos(P) * std::cos(Y), std::cos(P) * std::sin(Y), std::sin(P)};
}

FQuat FRotator::Quaternion() const
{
    // Roll first, then pitch, then yaw. Positive pitch raises X toward Z, which is a negative turn about Y
    // by the right-hand rule; positive roll turns Z toward Y, a negative turn about X.
    const FQuat QYaw = FQuat::FromAxisAngle({0, 0, 1}, static_cast<float>(Yaw) * RadiansPerRotationUnit);
    const FQuat QPitch = FQuat::FromAxisAngle({0, 1, 0}, -static_cast<float>(Pitch) * RadiansPerRotationUnit);
    const FQuat QRoll = FQuat::FromAxisAngle({1, 0, 0}, -static_cast<float>(Roll) * RadiansPerRotationUnit);
    return QYaw * QPitch * QRoll;
}

FQuat FQuat::FromAxisAngle(const FVector& Axis, float Angle)
{
    const float S = std::sin(Angle * 0.5f);
    return {Axis.X * S, Axis.Y * S, Axis.Z * S, std::cos(Angle * 0.5f)};
}

FQuat FQuat::FindBetween(const FVector& From, const FVector& To)
{
    const FVector A = From.SafeNormal();
    const FVector B = To.SafeNormal();
    if (A.IsZero() || B.IsZero())
    {
        return Identity();
    }
    const float W = 1.0f + (A | B);
    if (W < 1.e-6f)
    {
        // Opposite vectors: a half turn about any axis perpendicular to both.
        const FVector Axis = std::fabs(A.X) > std::fabs(A.Z) ? FVector(-A.Y, A.X, 0.0f) : FVector(0.0f, -A.Z, A.Y);
        const FVector Unit = Axis.SafeNormal();
        return {Unit.X, Unit.Y, Unit.Z, 0.0f};
    }
    const FVector C = A ^ B;
    return FQuat(C.X, C.Y, C.Z, W).Normalized();
}

FQuat FQuat::operator*(const FQuat& Q) const
{
    return FromGlm(ToGlm(*this) * ToGlm(Q));
}

FQuat FQuat::Normalized(float Tolerance) const
{
    const float Squared = SizeSquared();
    if (!(Squared > Tolerance) || !std::isfinite(Squared))
    {
        return Identity();
    }
    return *this * (1.0f / std::sqrt(Squared));
}

FVector FQuat::RotateVector(const FVector& V) const
{
    const glm::vec3 R = ToGlm(*this) * glm::vec3(V.X, V.Y, V.Z);
    return {R.x, R.y, R.z};
}

float FQuat::Angle() const
{
    return 2.0f * std::acos(std::clamp(W, -1.0f, 1.0f));
}

FVector FQuat::Axis() const
{
    const float S = std::sqrt(std::max(1.0f - W * W, 0.0f));
    if (S < 1.e-4f)
    {
        return {1.0f, 0.0f, 0.0f};
    }
    return {X / S, Y / S, Z / S};
}

FRotator FQuat::Rotator() const
{
    return FMatrix::FromQuat(*this).Rotator();
}

bool FQuat::Equals(const FQuat& Q, float Tolerance) const
{
    // q and -q are the same rotation.
    return std::fabs(std::fabs(*this | Q) - 1.0f) <= Tolerance;
}

FQuat BlendRotations(const FQuat& A, const FQuat& B, float Alpha)
{
    const FQuat Target = (A | B) < 0.0f ? -B : B;
    return (A * (1.0f - Alpha) + Target * Alpha).Normalized();
}

FMatrix FMatrix::FromRotator(const FRotator& R)
{
    return FromQuat(R.Quaternion());
}

FMatrix FMatrix::FromQuat(const FQuat& Q)
{
    return FromRotationTranslation(Q, {});
}

FMatrix FMatrix::FromRotationTranslation(const FQuat& Q, const FVector& Translation)
{
    FMatrix Result;
    const FVector Axes[3] = {Q.RotateVector({1, 0, 0}), Q.RotateVector({0, 1, 0}), Q.RotateVector({0, 0, 1})};
    for (int32 Row = 0; Row < 3; ++Row)
    {
        Result.M[Row][0] = Axes[Row].X;
        Result.M[Row][1] = Axes[Row].Y;
        Result.M[Row][2] = Axes[Row].Z;
        Result.M[Row][3] = 0.0f;
    }
    Result.M[3][0] = Translation.X;
    Result.M[3][1] = Translation.Y;
    Result.M[3][2] = Translation.Z;
    Result.M[3][3] = 1.0f;
    return Result;
}

FMatrix FMatrix::operator*(const FMatrix& Other) const
{
    return FromGlm(ToGlm(Other) * ToGlm(*this));
}

FVector FMatrix::TransformPosition(const FVector& P) const
{
    return GetAxis(0) * P.X + GetAxis(1) * P.Y + GetAxis(2) * P.Z + GetOrigin();
}

FVector FMatrix::TransformVector(const FVector& V) const
{
    return GetAxis(0) * V.X + GetAxis(1) * V.Y + GetAxis(2) * V.Z;
}

FMatrix FMatrix::Inverse() const
{
    const glm::mat4 G = ToGlm(*this);
    if (std::fabs(glm::determinant(G)) < 1.e-12f)
    {
        return Identity();
    }
    return FromGlm(glm::inverse(G));
}

FMatrix FMatrix::WithoutScale(float Tolerance) const
{
    FMatrix Result = *this;
    for (int32 Row = 0; Row < 3; ++Row)
    {
        const FVector Axis = GetAxis(Row);
        const float Squared = Axis.SizeSquared();
        if (Squared > Tolerance)
        {
            const FVector Unit = Axis * (1.0f / std::sqrt(Squared));
            Result.M[Row][0] = Unit.X;
            Result.M[Row][1] = Unit.Y;
            Result.M[Row][2] = Unit.Z;
        }
    }
    return Result;
}

FQuat FMatrix::ToQuat() const
{
    // GLM's rotation of a column-vector matrix is the rotation this row-vector matrix applies.
    const glm::mat3 Rotation(ToGlm(WithoutScale()));
    return FromGlm(glm::quat_cast(Rotation)).Normalized();
}

FRotator FMatrix::Rotator() const
{
    const FVector XAxis = GetAxis(0);
    const FVector YAxis = GetAxis(1);
    const float PitchRadians = std::atan2(XAxis.Z, XAxis.Size2D());
    const float YawRadians = std::atan2(XAxis.Y, XAxis.X);
    // The Y and Z axes of the same pitch and yaw without roll; roll turns Y away from the first toward the
    // negative of the second.
    const FVector NoRollY(-std::sin(YawRadians), std::cos(YawRadians), 0.0f);
    const FVector NoRollZ(-std::sin(PitchRadians) * std::cos(YawRadians),
                          -std::sin(PitchRadians) * std::sin(YawRadians), std::cos(PitchRadians));
    const float RollRadians = std::atan2(-(YAxis | NoRollZ), YAxis | NoRollY);
    return {RadiansToUnits(PitchRadians), RadiansToUnits(YawRadians), RadiansToUnits(RollRadians)};
}
