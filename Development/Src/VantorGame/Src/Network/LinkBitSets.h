// The card and cell views of an inventory slot, and the bit tests and updates on the user's bit sets that the
// link offers script.
#pragma once

#include "Development/Src/VantorGame/Src/Lobby/LobbyRecords.h"

// A card: the slot's 48-byte base record, then its 68-byte extension.
struct FCardData
{
    uint8 Bytes[LobbyRecords::InvenBaseBytes + LobbyRecords::CardExtensionBytes];
};

// A cell: the slot's 48-byte base record, then its 16-byte extension.
struct FCellData
{
    uint8 Bytes[LobbyRecords::InvenBaseBytes + LobbyRecords::CellExtensionBytes];
};

static_assert(sizeof(FCardData) == 116 && sizeof(FCellData) == 64);

// Bit number Bit of a set of Count bytes: bit Bit mod 8 of byte Bit div 8, least significant first. An index
// outside the set reads false and writes nothing.
bool TestBit(const uint8* Set, int32 Count, int32 Bit);
void SetBit(uint8* Set, int32 Count, int32 Bit, bool bValue);
