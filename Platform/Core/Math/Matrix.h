// FMatrix: a 4x4 transform for row vectors: a point P maps to P * M, the rows 0 to 2 are the images of the
// X, Y and Z axes and row 3 is the translation. A * B applies A first, then B. See Docs/Architecture.md.
#pragma once

#include "Quat.h"

struct FMatrix
{
    float M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static FMatrix Identity() { return {}; }
    static FMatrix FromRotator(const FRotator& R);
    static FMatrix FromQuat(const FQuat& Q);
    static FMatrix FromRotationTranslation(const FQuat& Q, const FVector& Translation);

    FMatrix operator*(const FMatrix& Other) const;
    FVector TransformPosition(const FVector& P) const;
    FVector TransformVector(const FVector& V) const;
    FMatrix Inverse() const;
    FVector GetAxis(int32 Index) const { return {M[Index][0], M[Index][1], M[Index][2]}; }
    FVector GetOrigin() const { return {M[3][0], M[3][1], M[3][2]}; }
    // The matrix with its three axes made unit length (scale removed); a zero axis is left as it is.
    FMatrix WithoutScale(float Tolerance = 1.e-8f) const;
    FQuat ToQuat() const;
    FRotator Rotator() const;
};
