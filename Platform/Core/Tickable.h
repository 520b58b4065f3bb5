// Tickable objects: everything the engine ticks once per frame besides the world, from construction on.
#pragma once

#include "CoreTypes.h"

class FTickableObject
{
public:
    FTickableObject();
    virtual ~FTickableObject();
    FTickableObject(const FTickableObject&) = delete;
    FTickableObject& operator=(const FTickableObject&) = delete;

    virtual void Tick(float DeltaTime) = 0;
    virtual bool IsTickable() const { return true; }
    virtual bool IsTickableWhenPaused() const { return false; }
    virtual bool IsTickableInEditor() const { return false; }

    // Ticks every registered object once. Objects added during the pass wait for the next frame; objects
    // removed during it are not ticked again.
    static void TickAll(float DeltaTime, bool bPaused);
};
