// AUVNGameReplicationInfo: the game's replication info. Besides the game's records it holds the per-frame
// budgets that every pawn shares: ground-normal queries (pawn ground alignment) and foot probes (foot
// placement controls). A budget restarts when the world time changes; its cycle (round) advances only after a
// frame that did not use it up, so each user recomputes once per cycle and a cycle spans as many frames as
// the budget needs.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/World/GameFramework.h"

#include <array>

// One of the game's 488-byte records; script fills it.
struct FGameReplicationRecord
{
    FString First;
    FString Second;
    uint8 Data[456] = {};
};
static_assert(sizeof(FGameReplicationRecord) == 488);

class AUVNGameReplicationInfo : public AGameReplicationInfo
{
    NATIVE_CLASS(AUVNGameReplicationInfo, AGameReplicationInfo, VantorGame, CLASS_Config, Game)

public:
    // Declared so that destruction frees the records before the texts.
    FString Texts[3];
    std::array<FGameReplicationRecord, 16> Records;

    float GroundNormalLastTime = -1.0f;
    int32 GroundNormalTracesThisFrame = 0;
    int32 MaxGroundNormalTracesPerFrame = 8;
    int32 GroundNormalCycle = 0;

    float FootTraceTime = -1.0f;
    int32 MaxFootTracesPerFrame = 8;
    int32 FootTraceRound = 0;
    int32 FootTracesThisFrame = 0;

    // False for a missing actor, without teams, and for team 3 or 255 (no team); else whether the two actors'
    // team numbers agree.
    bool OnSameTeam(AActor* A, AActor* B) override;
};
