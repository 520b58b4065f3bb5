// The conventions of the maths types: row vectors, products that apply the left operand first, quaternion
// products that apply the right operand first, and 16-bit rotation units.
#include "Platform/Core/Math/BoneAtom.h"
#include "Platform/Core/Math/Interp.h"

#include <gtest/gtest.h>

namespace
{
// Compares component by component. The default tolerance leaves room for float rounding and for
// expected values shortened to four digits, such as 0.7071.
void ExpectNear(const FVector& Actual, const FVector& Expected, float Tolerance = 1.e-3f)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}
} // namespace

TEST(MathTests, WrapRotationReducesToSigned16Bits)
{
    // A full turn is 65536 units and the result lies in -32768 to 32767: -64000 + 65536 = 1536,
    // and 60000 - 65536 = -5536.
    EXPECT_EQ(WrapRotation(-32000 - 32000), 1536);
    EXPECT_EQ(WrapRotation(32768), -32768);
    EXPECT_EQ(WrapRotation(60000), -5536);
    EXPECT_EQ(WrapRotation(-65536), 0);
}

TEST(MathTests, RotatorAxesFollowTheStatedConvention)
{
    struct FCase
    {
        FRotator Rotation;
        FVector Forward;
    };
    // Rotators list pitch, yaw, roll. 16384 units are a quarter turn, so 8192 are 45 degrees,
    // where sine and cosine are both 0.7071.
    const FCase Cases[] = {
        {{0, 16384, 0}, {0, 1, 0}},  // a quarter yaw turns X to Y
        {{16384, 0, 0}, {0, 0, 1}},  // a quarter pitch raises X to Z
        {{0, 32768, 0}, {-1, 0, 0}}, // half a turn
        {{8192, 0, 0}, {0.7071f, 0, 0.7071f}},
    };
    for (const FCase& Case : Cases)
    {
        ExpectNear(Case.Rotation.Vector(), Case.Forward);
        // The first matrix axis is the forward direction, so it has to agree with Vector().
        ExpectNear(FMatrix::FromRotator(Case.Rotation).GetAxis(0), Case.Forward);
    }
    // Roll turns Z toward Y.
    ExpectNear(FMatrix::FromRotator({0, 0, 16384}).GetAxis(2), {0, 1, 0});
}

TEST(MathTests, RotatorSurvivesTheRoundTripThroughQuaternionAndMatrix)
{
    // The pitches stay well short of a quarter turn, where yaw and roll would no longer be unique.
    const FRotator Rotations[] = {{1000, -20000, 3000}, {-8000, 30000, -12000}, {0, 0, 0}, {0, -32768, 0}};
    for (const FRotator& Rotation : Rotations)
    {
        const FRotator Back = Rotation.Quaternion().Rotator();
        EXPECT_NEAR(WrapRotation(Back.Pitch - Rotation.Pitch), 0, 2);
        // The difference is wrapped before it is compared, because the same angle may come back
        // from the other end of the range: for a yaw of -32768, a result of 32767 differs by
        // 65535, which wraps to -1.
        EXPECT_NEAR(WrapRotation(Back.Yaw - Rotation.Yaw), 0, 2);
        EXPECT_NEAR(WrapRotation(Back.Roll - Rotation.Roll), 0, 2);
    }
}

TEST(MathTests, MatrixProductAppliesTheLeftOperandFirst)
{
    const FMatrix Turn = FMatrix::FromRotator({0, 16384, 0});
    const FMatrix Move = FMatrix::FromRotationTranslation(FQuat::Identity(), {100, 0, 0});
    // Turn then move: (1,0,0) -> (0,1,0) -> (100,1,0). Move then turn: (101,0,0) -> (0,101,0).
    ExpectNear((Turn * Move).TransformPosition({1, 0, 0}), {100, 1, 0});
    ExpectNear((Move * Turn).TransformPosition({1, 0, 0}), {0, 101, 0});
    // The inverse undoes the move first and then the turn: (100,1,0) -> (0,1,0) -> (1,0,0).
    ExpectNear((Turn * Move).Inverse().TransformPosition({100, 1, 0}), {1, 0, 0});
}

TEST(MathTests, QuaternionProductAppliesTheRightOperandFirst)
{
    const FQuat Yaw = FRotator(0, 16384, 0).Quaternion();
    const FQuat Pitch = FRotator(16384, 0, 0).Quaternion();
    // Pitch first raises X to Z, which a yaw leaves alone; yaw first turns X to Y, which pitch (about Y) keeps.
    ExpectNear((Yaw * Pitch).RotateVector({1, 0, 0}), {0, 0, 1});
    ExpectNear((Pitch * Yaw).RotateVector({1, 0, 0}), {0, 1, 0});
    // A matrix product written in the opposite order gives the same rotation.
    ExpectNear((FMatrix::FromQuat(Pitch) * FMatrix::FromQuat(Yaw)).TransformVector({1, 0, 0}),
               (Yaw * Pitch).RotateVector({1, 0, 0}));
    EXPECT_TRUE((FMatrix::FromQuat(Pitch) * FMatrix::FromQuat(Yaw)).ToQuat().Equals(Yaw * Pitch));
}

TEST(MathTests, DegenerateInputGivesIdentityOrZero)
{
    // A zero quaternion has no length to divide by, so the identity stands in for it.
    EXPECT_EQ(FQuat(0, 0, 0, 0).Normalized(), FQuat::Identity());
    EXPECT_EQ(FQuat::FindBetween({}, {0, 0, 1}), FQuat::Identity());
    // A length this small counts as zero; dividing by it would blow up rounding noise into a
    // direction.
    EXPECT_EQ(FVector(1.e-5f, 0, 0).SafeNormal(), FVector());
    // The 2D form leaves Z out, so this vector has no length in the plane.
    EXPECT_EQ(FVector(0, 0, 5).SafeNormal2D(), FVector());
    // Opposite directions have a zero cross product and thus give no axis. Any axis perpendicular
    // to them would do, so only the turned vector is checked.
    const FQuat Opposite = FQuat::FindBetween({0, 0, 1}, {0, 0, -1});
    ExpectNear(Opposite.RotateVector({0, 0, 1}), {0, 0, -1});
    EXPECT_EQ(FMatrix().Inverse().GetOrigin(), FVector());
    FMatrix Singular;
    Singular.M[0][0] = 0.0f;
    // With M[0][0] cleared there is no inverse to compute; the first axis then comes back as the
    // identity's.
    EXPECT_TRUE(Singular.Inverse().GetAxis(0).Equals({1, 0, 0}));
    EXPECT_FLOAT_EQ(WrapRadians(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(MathTests, FindBetweenTurnsOneDirectionIntoTheOther)
{
    const FVector From(0, 0, 1);
    // A rotation keeps lengths, so From, of length 1, can only be turned into To if To has length
    // 1 as well.
    const FVector To = FVector(0.3f, -0.2f, 0.9f).SafeNormal();
    ExpectNear(FQuat::FindBetween(From, To).RotateVector(From), To);
}

TEST(MathTests, BoneAtomsComposeChildThenParent)
{
    const FBoneAtom Parent{FRotator(0, 16384, 0).Quaternion(), {10, 0, 0}, 1.0f};
    const FBoneAtom Child{FQuat::Identity(), {5, 0, 0}, 1.0f};
    // The parent's quarter yaw turns the child's (5,0,0) into (0,5,0), and its translation then
    // adds (10,0,0).
    ExpectNear((Child * Parent).Translation, {10, 5, 0});
    ExpectNear((Child * Parent * Parent.Inverse()).Translation, Child.Translation);
    // The inverse of a scale of 0 would divide by zero; the translation must still be finite.
    const FBoneAtom ZeroScale{FQuat::Identity(), {1, 2, 3}, 0.0f};
    EXPECT_TRUE(ZeroScale.Inverse().Translation.IsFinite());
}

TEST(MathTests, InterpolationHelpersHandleZeroSpeedAndTime)
{
    // A speed of 0 means no smoothing: the target is returned at once.
    EXPECT_FLOAT_EQ(FInterpTo(0.0f, 10.0f, 0.1f, 0.0f), 10.0f);
    // Covers the share time x speed of the distance: 0.1 x 5 = 0.5, half of 10.
    EXPECT_FLOAT_EQ(FInterpTo(0.0f, 10.0f, 0.1f, 5.0f), 5.0f);
    EXPECT_FLOAT_EQ(FInterpConstantTo(0.0f, 10.0f, 0.0f, 5.0f), 0.0f);
    // The constant form moves by time x speed whatever the distance: 1 x 4 = 4 toward -10.
    EXPECT_FLOAT_EQ(FInterpConstantTo(0.0f, -10.0f, 1.0f, 4.0f), -4.0f);
    FAlphaBlend Blend;
    Blend.BlendTime = 0.5f;
    Blend.SetTarget(1.0f);
    // An update of no time must not move the blend. After that, 0.25 of the 0.5 seconds is half
    // the way.
    Blend.Update(0.0f);
    EXPECT_FLOAT_EQ(Blend.GetOutput(), 0.0f);
    Blend.Update(0.25f);
    EXPECT_FLOAT_EQ(Blend.GetOutput(), 0.5f);
    Blend.Update(0.25f);
    EXPECT_FLOAT_EQ(Blend.GetOutput(), 1.0f);
    // No BlendTime is set here, so SetTarget alone reaches the target without an Update.
    FAlphaBlend Instant;
    Instant.SetTarget(1.0f);
    EXPECT_FLOAT_EQ(Instant.GetOutput(), 1.0f);
}
