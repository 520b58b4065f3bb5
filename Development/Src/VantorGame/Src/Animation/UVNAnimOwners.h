// What the game's animation nodes read of their owner: whether a game runs in its world, and the game pawn
// that a pawn stands on.
#pragma once

#include "Development/Src/VantorGame/Src/Pawn/UVNPawn.h"
#include "Platform/Animation/AnimNode.h"
#include "Platform/World/World.h"

// True once the owner's world has begun play (not in an editor preview).
inline bool IsGameRunning(const UAnimNode& Node)
{
    const AActor* Owner = Node.GetOwner();
    return Owner && Owner->World && Owner->World->bBegunPlay;
}

// The game pawn that Pawn stands on (its base), or null.
inline AUVNPawn* StoodOnPawn(const AUVNPawn& Pawn)
{
    return Cast<AUVNPawn>(Pawn.Base);
}

// The same, kept in a node's Cache, which is refreshed whenever the base changes.
inline AUVNPawn* StoodOnPawn(const AUVNPawn& Pawn, AUVNPawn*& Cache)
{
    if (!Cache || Cache != Pawn.Base)
    {
        Cache = StoodOnPawn(Pawn);
    }
    return Cache;
}
