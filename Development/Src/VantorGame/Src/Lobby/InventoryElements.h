// Inventory elements from the wire, shared by the lobby link's user data and the dedicated server's player
// records: each element takes its 48-byte stdata and, for a card or a cell, the extension from its stdataex.
#pragma once

#include "LobbyRecords.h"
#include "VantorBaseDefine.pb.h"

#include "Platform/Core/Containers/Array.h"

// Seven inventory lists, one per inventory type.
using FInventoryLists = TArray<FInvenElement>[LobbyRecords::NumInvenTypes];

// One element of a list of inventory type InvenType: bytes 0-47 from stdata; from a present stdataex the first
// 68 bytes for a card (type 1), the first 16 for a cell or a used cell (types 2 and 3), nothing for other
// types. The element keeps its place even when a field is shorter than the bytes taken from it: then those
// bytes stay zero, like every byte that no field fills.
FInvenElement ReadInvenElement(const QV::DEF::INVENTORY_ELEMENT& Message, int32 InvenType);

// Empties List, releasing its storage, and appends one element per entry of Contents, in order.
void ReplaceInventory(TArray<FInvenElement>& List, const QV::DEF::INVENTORY_INFO& Contents, int32 InvenType);

// Replaces the list of the update's first inventory type with the update's first contents, and returns that
// type. An update without a type or contents, or of a type outside 0 to 6, changes nothing and returns -1.
int32 ReplaceUpdatedInventory(FInventoryLists& Inventory, const QV::DEF::UPDATED_INVEN_INFO& Update);
