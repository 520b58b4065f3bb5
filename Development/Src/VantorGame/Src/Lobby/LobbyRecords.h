// The fixed records of the lobby protocol: byte images of server records carried in the stdata, stdataex and
// data fields, copied as sent. Their sizes are part of the protocol; the fields named here are the ones that
// native code reads or writes, everything else is carried as opaque bytes. All values are little-endian, as on
// every system the game runs on. The records are plain bytes (alignment 1) with accessors at the byte positions
// of the protocol, so they sit anywhere inside the script structures without a misaligned read.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <cstddef>
#include <cstring>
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

// A value at a byte position of a record, copied in or out whatever its alignment.
template <typename ValueType>
ValueType LoadAt(const uint8* Bytes)
{
    ValueType Value;
    std::memcpy(&Value, Bytes, sizeof(ValueType));
    return Value;
}

template <typename ValueType>
void StoreAt(uint8* Bytes, ValueType Value)
{
    std::memcpy(Bytes, &Value, sizeof(ValueType));
}

// A run of Count signed 64-bit values inside a record's bytes, read and written through copies so that no
// reference to a misaligned value is ever formed. An index outside the run reads 0 and writes nothing.
class FInt64Run
{
public:
    FInt64Run(uint8* InBytes, int32 InCount)
        : Bytes(InBytes)
        , Count(InCount)
    {
    }

    int32 Num() const { return Count; }
    bool IsValidIndex(int64 Index) const { return Index >= 0 && Index < Count; }
    int64 Get(int64 Index) const { return IsValidIndex(Index) ? LoadAt<int64>(Bytes + Index * sizeof(int64)) : 0; }
    void Set(int64 Index, int64 Value) const
    {
        if (IsValidIndex(Index))
        {
            StoreAt(Bytes + Index * sizeof(int64), Value);
        }
    }

private:
    uint8* Bytes;
    int32 Count;
};

// One inventory element, 124 bytes: the 48 bytes of stdata, then a card's 68 or a cell's 16 bytes of stdataex.
struct FInvenElement
{
    static constexpr std::size_t InvenIdxAt = 0;     // the serial that character and consumable slots hold
    static constexpr std::size_t TermEndDateAt = 12; // 0 for none; servers' date form
    static constexpr std::size_t EquippedAt = 24;    // 1 equipped, 0 not
    static constexpr std::size_t ExtensionAt = LobbyRecords::InvenBaseBytes;

    uint8 Bytes[124];

    int64 InvenIdx() const { return LoadAt<int64>(Bytes + InvenIdxAt); }
    int64 TermEndDate() const { return LoadAt<int64>(Bytes + TermEndDateAt); }
    void SetTermEndDate(int64 Date) { StoreAt(Bytes + TermEndDateAt, Date); }
    bool IsEquipped() const { return Bytes[EquippedAt] != 0; }
    void SetEquipped(bool bEquipped) { Bytes[EquippedAt] = bEquipped ? 1 : 0; }
};

// One character's record, 220 bytes. Slots hold inventory serials; 0 is empty and is never searched, and the
// rules write -1 into a slot they empty.
struct FCharacterSetting
{
    static constexpr std::size_t OwnedAt = 2;
    static constexpr std::size_t CardSlotsAt = 12;
    static constexpr std::size_t AvatarSlotsAt = 60; // slot 6 is the whole-body avatar
    static constexpr std::size_t LevelAt = 156;
    static constexpr std::size_t ExperienceAt = 160;
    static constexpr std::size_t PropertiesAt = 168;
    static constexpr std::size_t RemainingPointsAt = 184;
    static constexpr std::size_t UsedCellSlotsAt = 188;

    uint8 Bytes[220];

    void SetOwned() { Bytes[OwnedAt] = 1; }
    bool IsOwned() const { return Bytes[OwnedAt] != 0; }
    FInt64Run CardSlots() { return {Bytes + CardSlotsAt, LobbyRecords::NumCardSlots}; }
    FInt64Run AvatarSlots() { return {Bytes + AvatarSlotsAt, LobbyRecords::NumAvatarSlots}; }
    FInt64Run UsedCellSlots() { return {Bytes + UsedCellSlotsAt, LobbyRecords::NumUsedCellSlots}; }
    int32 Level() const { return LoadAt<int32>(Bytes + LevelAt); }
    void SetLevel(int32 NewLevel) { StoreAt(Bytes + LevelAt, NewLevel); }
    int64 Experience() const { return LoadAt<int64>(Bytes + ExperienceAt); }
    void SetExperience(int64 NewExperience) { StoreAt(Bytes + ExperienceAt, NewExperience); }
    uint8* Properties() { return Bytes + PropertiesAt; }
    int32 RemainingPoints() const { return LoadAt<int32>(Bytes + RemainingPointsAt); }
    void SetRemainingPoints(int32 Points) { StoreAt(Bytes + RemainingPointsAt, Points); }
};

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

struct FUserDaily
{
    uint8 Data[48];
};

struct FMatchingData
{
    uint8 Data[32];
};

// Three 64-bit values; booster k's is 0 once it has run out.
struct FBoosterEffect
{
    uint8 Bytes[LobbyRecords::NumBoosters * sizeof(int64)];

    FInt64Run Values() { return {Bytes, LobbyRecords::NumBoosters}; }
};

static_assert(sizeof(FShopItem) == 44 && sizeof(FAccountRecord) == 44 && sizeof(FRewardElement) == 64 &&
              sizeof(FUserAchievement) == 32 && sizeof(FUserCollection) == 64 && sizeof(FUserDaily) == 48 &&
              sizeof(FMatchingData) == 32 && sizeof(FBoosterEffect) == 24);
static_assert(sizeof(FInvenElement) == 124 && sizeof(FCharacterSetting) == 220 && sizeof(FAchievementProgress) == 12 &&
              offsetof(FAchievementProgress, StarterPacks) == 8);
static_assert(std::is_trivially_copyable_v<FInvenElement> && std::is_trivially_copyable_v<FCharacterSetting>);
