#include "Actor.h"

void AActor::Destroy()
{
    bDeleteMe = true;
    MarkPendingKill();
}

bool AActor::IsBasedOn(const AActor* Other) const
{
    // Bounded so that a base loop written by script cannot hang the game.
    const AActor* Current = this;
    for (int32 Depth = 0; Current && Depth < 32; ++Depth)
    {
        if (Current == Other)
        {
            return true;
        }
        Current = Current->Base;
    }
    return false;
}
