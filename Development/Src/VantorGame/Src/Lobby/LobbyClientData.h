// The lobby client link's script-visible members, in the script's order: the link holds them after the members
// of the framed link, from its construction to its destruction. The packet handler, the user-data rules and
// the reset natives are their only native writers; nothing resets them when the link connects or closes.
#pragma once

#include "ItemDataTable.h"
#include "LobbyStructures.h"

struct FLobbyClientData
{
    FString AccountName;                    // the account of the last login answer
    int64 ServerTime = 0;                   // of the last successful server-time answer
    uint64 RoomListRevision = 0;            // sent with every room-list request
    TArray<FCharLevelUpdate> UpdatedLevels; // appended by native code, emptied by script
    TArray<FRoomInfo> RoomList;
    FRoomDetail RoomDetail;
    FClientUserData UserData;
    FGameResult LastGameResult;
    FItemDataTable ItemTable;
    TArray<FShopItem> ShopItems;
    FPartyInfo PartyInfo;
    TArray<FRewardElement> AchievementRewards;     // appended by native code, never emptied by it
    TArray<FClientTextPairRecord> TextPairRecords; // used only by script
};
