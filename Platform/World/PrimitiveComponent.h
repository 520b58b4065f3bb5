// UPrimitiveComponent: the base of a component that has bounds in the world. The stand-in draws nothing; a
// component only answers its bounds, in world space.
#pragma once

#include "Platform/Core/Math/Vector.h"
#include "Platform/Core/Object/Object.h"

// The box (centre, half size) and sphere radius of a primitive.
struct FBoxSphereBounds
{
    FVector Origin;
    FVector BoxExtent;
    float SphereRadius = 0.0f;
};

class UPrimitiveComponent : public UObject
{
    NATIVE_CLASS(UPrimitiveComponent, UObject, Engine, CLASS_Abstract, Engine)

public:
    // Bounds of nothing at the origin, for a component that has no shape of its own.
    virtual FBoxSphereBounds UpdateBounds() const { return {}; }
};
