// What the user-data rules share: the success test, the point balances by point type, collection bits and the
// search of an inventory list by serial. Every lookup takes the server's number as it came and gives null or
// INDEX_NONE where it names no storage.
#pragma once

#include "LobbyStructures.h"

namespace UserRules
{
constexpr int32 Success = 2; // RET_SUCCESS

constexpr int32 CardInventory = 1;
constexpr int32 CellInventory = 2;
constexpr int32 UsedCellInventory = 3;
constexpr int32 AvatarInventory = 4;
constexpr int32 ConsumableInventory = 5;
constexpr int32 EtcInventory = 6;

// A slot that holds no item, and the value a rule writes into a slot it empties.
constexpr int64 EmptySlot = 0;
constexpr int64 ClearedSlot = -1;
// An inventory position that names no element.
constexpr int32 NoPosition = -1;

constexpr int32 TitleCollection = 0;
constexpr int32 EmblemCollection = 1;

inline bool IsSuccess(int32 Code)
{
    return Code == Success;
}

// The balance of point type Type (0 seed to 6 AI kit), or null for another type.
int32* FindPoint(FUserInfo& Info, int64 Type);

// Sets id Id of a collection bit set; an id outside 0 to 511 sets nothing.
void SetCollectionBit(FUserCollection& Collection, int64 Id);

// The position of the first of the first Limit elements whose serial is Serial, or INDEX_NONE. A serial of 0
// is an empty slot and matches nothing.
int32 FindSerial(const TArray<FInvenElement>& List, int64 Serial, int32 Limit = INT32_MAX);

// Clears the equipped flag of every element whose serial is Serial (none for 0).
void UnequipAll(TArray<FInvenElement>& List, int64 Serial);

// Character record Type, or null for a type outside 0 to 20.
FCharacterSetting* FindCharacter(FClientUserData& Data, int64 Type);
} // namespace UserRules
