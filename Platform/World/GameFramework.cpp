#include "GameFramework.h"

#include "World.h"

void AInterpActor::Tick(float DeltaSeconds)
{
    // A platform moves by its velocity and turns by nothing; whatever stands on it follows in its own tick.
    if (DeltaSeconds > 0.0f && Velocity.IsFinite())
    {
        Location += Velocity * DeltaSeconds;
    }
}

void AUDKPawn::UpdateFloorLocation(float SearchDepth)
{
    const FVector Below = Location - FVector(0.0f, 0.0f, std::max(SearchDepth, 0.0f));
    FCheckResult Floor;
    GroundShadow.FloorLocation =
        World && World->SingleLineCheck(Floor, this, Below, Location, TRACE_World) ? Floor.Location : Below;
}
