// ANavigationPoint: a placed point that routes pass through and that a pawn may take as its anchor (the point
// it last stood at). APathNode is the plain kind; APickupFactory a point that also offers an item.
#pragma once

#include "Platform/World/Actor.h"

class ANavigationPoint : public AActor
{
    NATIVE_CLASS(ANavigationPoint, AActor, Engine, 0x0, Engine)

public:
    ANavigationPoint()
    {
        SetCollisionSize(40.0f, 44.0f);
        bCollideActors = false;
    }

    bool bBlocked = false;
    int32 TransientCost = 0; // added to paths through the point while set (AI spread their routes with it)

    // Whether a pawn may take the point as its anchor: not blocked, within reach of the pawn's height and in
    // sight of it across the world's geometry.
    virtual bool IsUsableAnchorFor(APawn* Pawn);
};

class APathNode : public ANavigationPoint
{
    NATIVE_CLASS(APathNode, ANavigationPoint, Engine, 0x0, Engine)
};

class APickupFactory : public ANavigationPoint
{
    NATIVE_CLASS(APickupFactory, ANavigationPoint, Engine, CLASS_Abstract, Engine)
};
