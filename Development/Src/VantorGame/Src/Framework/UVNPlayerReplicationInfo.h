// AUVNPlayerReplicationInfo: a player's replicated records: 21 equipment sets, each of 4 and then 20 item
// records, and three sets of 4 small records. Script fills them; native code constructs them with their
// defaults and frees them.
#pragma once

#include "Platform/Core/Containers/String.h"
#include "Platform/World/GameFramework.h"

#include <array>

// A 96-byte item record: item id -1, an empty name, the 64-bit field and the 32-bit field after it -1.
struct FPlayerItemRecord
{
    int32 ItemId = -1;
    FString Name;
    int64 Serial = -1;
    int32 Count = -1;
    uint8 Data[60] = {};
};

struct FPlayerEquipmentSet
{
    std::array<FPlayerItemRecord, 4> Slots;
    std::array<FPlayerItemRecord, 20> Items;
    uint8 Data[292] = {};
};

struct FPlayerSmallRecord
{
    FString Text;
    uint8 Data[16] = {};
};

class AUVNPlayerReplicationInfo : public APlayerReplicationInfo
{
    NATIVE_CLASS(AUVNPlayerReplicationInfo, APlayerReplicationInfo, VantorGame, 0x0, Engine)

public:
    std::array<FPlayerEquipmentSet, 21> EquipmentSets;
    std::array<FPlayerSmallRecord, 4> RecordsA;
    std::array<FPlayerSmallRecord, 4> RecordsB;
    std::array<FPlayerSmallRecord, 4> RecordsC;
    FString Texts[3];
};
