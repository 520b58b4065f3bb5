// AUVNPlayerReplicationInfo: a player's replicated records: 21 equipment sets, each of 4 and then 20 item
// records, and three sets of 4 small records. Script fills them; native code constructs them with their
// defaults and frees them.
#pragma once

#include "Development/Src/VantorGame/Src/Lobby/ItemDataTable.h"
#include "Platform/Core/Containers/String.h"
#include "Platform/World/GameFramework.h"

#include <array>
#include <cstddef>

#pragma pack(push, 4) // SCRIPT_ALIGN

// One of the 21 equipment sets, 2692 bytes: 4 and then 20 item rows of the item table's type (each with its
// defaults: id -1, an empty name, the set and skill ids -1), and data of script's own.
struct FPlayerEquipmentSet
{
    std::array<FItemData, 4> Slots;
    std::array<FItemData, 20> Items;
    uint8 Data[388] = {};
};
static_assert(sizeof(FPlayerEquipmentSet) == 2692);

// The three sets of 4 small records, of 28, 24 and 32 bytes; each holds one string.
template <std::size_t DataSize>
struct TPlayerSmallRecord
{
    FString Text;
    uint8 Data[DataSize] = {};
};
static_assert(sizeof(TPlayerSmallRecord<12>) == 28 && sizeof(TPlayerSmallRecord<8>) == 24 &&
              sizeof(TPlayerSmallRecord<16>) == 32);

#pragma pack(pop)

class AUVNPlayerReplicationInfo : public APlayerReplicationInfo
{
    NATIVE_CLASS(AUVNPlayerReplicationInfo, APlayerReplicationInfo, VantorGame, 0x0, Engine)

public:
    // Declared so that destruction frees the small records, then the sets, then the texts.
    FString Texts[3];
    std::array<FPlayerEquipmentSet, 21> EquipmentSets;
    std::array<TPlayerSmallRecord<12>, 4> RecordsA;
    std::array<TPlayerSmallRecord<8>, 4> RecordsB;
    std::array<TPlayerSmallRecord<16>, 4> RecordsC;
};
