#include "GameFramework.h"

void AInterpActor::Tick(float DeltaSeconds)
{
    // A platform moves by its velocity and turns by nothing; whatever stands on it follows in its own tick.
    if (DeltaSeconds > 0.0f && Velocity.IsFinite())
    {
        Location += Velocity * DeltaSeconds;
    }
}
