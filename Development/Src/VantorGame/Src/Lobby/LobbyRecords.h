// The fixed records of the lobby protocol: byte images of server records carried in the stdata, stdataex and
// data fields, copied as sent. Their sizes are part of the protocol; the fields named here are the ones that
// native code reads or writes, everything else is carried as opaque bytes. All values are little-endian, as on
// every system the game runs on. Script declares the same layouts, so members sit on 4-byte boundaries.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cstddef>
#include <type_traits>

namespace LobbyRecords
{
constexpr int32 NumInvenTypes = 7;  // EInvenType 0 cash to 6 etc
constexpr int32 NumCharacters = 21; // character types 0 to 20
constexpr int32 NumCardSlots = 6;   // per character
constexpr int32 NumAvatarSlots = 8; // per character
constexpr int32 WholeBodyAvatarSlot = 6;
constexpr int32 NumUsedCellSlots = 4; // per character
constexpr int32 NumProperties = 14;   // per character
constexpr int32 NumConsumableSlots = 4;
constexpr int32 NumStarterPacks = 4;
constexpr int32 NumPoints = 7; // EPointType 0 seed to 6 AI kit
constexpr int32 NumCollectionIds = 512;
constexpr int32 NumBoosters = 3;

// The part of an inventory element that its stdata carries, and the extensions after it.
constexpr std::size_t InvenBaseBytes = 48;
constexpr std::size_t CardExtensionBytes = 68;
constexpr std::size_t CellExtensionBytes = 16;
} // namespace LobbyRecords

#pragma pack(push, 4) // SCRIPT_ALIGN

// One inventory element, 124 bytes: the 48 bytes of stdata, then a card's 68 or a cell's 16 bytes of stdataex.
struct FInvenElement
{
    int64 InvenIdx; // the inventory serial that character and consumable slots hold
    uint8 Data0[4];
    int64 TermEndDate; // 0 for none; servers' date form
    uint8 Data1[4];
    uint8 bEquipped; // 1 equipped, 0 not
    uint8 Data2[23];
    uint8 Extension[76]; // a card's stdataex at bytes 48-115, a cell's at 48-63
};
static_assert(sizeof(FInvenElement) == 124 && offsetof(FInvenElement, TermEndDate) == 12 &&
              offsetof(FInvenElement, bEquipped) == 24 && offsetof(FInvenElement, Extension) == 48);

// One character's record, 220 bytes. Slots hold inventory serials; 0 is empty and is never searched, and the
// rules write -1 into a slot they empty.
struct FCharacterSetting
{
    uint8 Data0[2];
    uint8 bOwned;
    uint8 Data1[9];
    int64 CardSlots[LobbyRecords::NumCardSlots];
    int64 AvatarSlots[LobbyRecords::NumAvatarSlots]; // slot 6 is the whole-body avatar
    uint8 Data2[32];
    int32 Level;
    int64 Experience;
    uint8 Properties[LobbyRecords::NumProperties];
    uint8 Data3[2];
    int32 RemainingPoints;
    int64 UsedCellSlots[LobbyRecords::NumUsedCellSlots];
};
static_assert(sizeof(FCharacterSetting) == 220 && offsetof(FCharacterSetting, bOwned) == 2 &&
              offsetof(FCharacterSetting, CardSlots) == 12 && offsetof(FCharacterSetting, AvatarSlots) == 60 &&
              offsetof(FCharacterSetting, Level) == 156 && offsetof(FCharacterSetting, Experience) == 160 &&
              offsetof(FCharacterSetting, Properties) == 168 && offsetof(FCharacterSetting, RemainingPoints) == 184 &&
              offsetof(FCharacterSetting, UsedCellSlots) == 188);

struct FShopItem
{
    uint8 Data[44];
};

struct FAccountRecord
{
    uint8 Data[44];
};

struct FRewardElement
{
    uint8 Data[64];
};

struct FUserAchievement
{
    uint8 Data[32];
};

// A bit set of 512 ids: id n is bit n mod 8 of byte n div 8.
struct FUserCollection
{
    uint8 Bits[LobbyRecords::NumCollectionIds / 8];
};

struct FAchievementProgress
{
    uint8 TutorialStep;
    uint8 Data[7];
    uint8 StarterPacks[LobbyRecords::NumStarterPacks]; // 1 once pack k is taken
};
static_assert(sizeof(FAchievementProgress) == 12 && offsetof(FAchievementProgress, StarterPacks) == 8);

struct FUserDaily
{
    uint8 Data[48];
};

struct FMatchingData
{
    uint8 Data[32];
};

// Booster k's value, 0 once it has run out.
struct FBoosterEffect
{
    int64 Values[LobbyRecords::NumBoosters];
};

#pragma pack(pop)

static_assert(sizeof(FShopItem) == 44 && sizeof(FAccountRecord) == 44 && sizeof(FRewardElement) == 64 &&
              sizeof(FUserAchievement) == 32 && sizeof(FUserCollection) == 64 && sizeof(FUserDaily) == 48 &&
              sizeof(FMatchingData) == 32 && sizeof(FBoosterEffect) == 24);
static_assert(std::is_trivially_copyable_v<FInvenElement> && std::is_trivially_copyable_v<FCharacterSetting>);
