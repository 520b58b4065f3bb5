/*
 * Finds the world's visibility factor, with 1 as the neutral answer when there is none.
 */
#include "UVNMapInfo.h"

#include "Platform/World/World.h"

float UUVNMapInfo::VisibilityScaleOf(const UWorld* World)
{
    const UUVNMapInfo* Info = World && World->WorldInfo ? Cast<UUVNMapInfo>(World->WorldInfo->MapInfo) : nullptr;
    return Info ? Info->MapVisibilityScale : 1.0f;
}
