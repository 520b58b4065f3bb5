// The game's item table as the servers page it to the game program: the lobby on the lobby link, the agent on
// the server-agent link. Each link keeps its rows in native memory, keyed by item id; script reads one row at a
// time. The lobby link's table also keeps the two experience tables of the first page.
#pragma once

#include "VantorClient.pb.h"
#include "VantorDSvAgentIPC.pb.h"

#include "Platform/Core/Containers/String.h"
#include "Platform/Core/Name.h"

#include <cstddef>
#include <unordered_map>

#pragma pack(push, 4) // SCRIPT_ALIGN

// One item row, 96 bytes. The defaults form the row that stands for a missing item.
struct FItemData
{
    int32 ID = -1;
    FString Name;
    int32 IconImageName = 0;
    int32 SeasonFlag = 0;
    int32 InventoryFlag = 0;
    int32 ItemTypeFlag = 0;
    int32 ItemGradeFlag = 0;
    int32 UseCharacter = 0;
    int32 PeriodOfUse = 0;
    int32 Durability = 0;
    int32 InventoryActiveEffect = 0;
    int32 DuplicateEffect = 0;
    int32 Cooldown = 0;
    int32 SetableID1 = -1;
    int32 SetableID2 = -1;
    int32 SkillTableID = -1;
    int32 StackFlag = 0;
    int32 SellFlag = 0;
    int32 SynthesisFlag = 0;
    int32 DecompositionFlag = 0;
    int32 TradeFlag = 0;
};

#pragma pack(pop)

// The experience a level needs. Only native code reads the table it sits in.
struct FExperienceData
{
    int32 CurrentLevel = 0;
    int64 NeedExperience = 0;
};

static_assert(sizeof(FItemData) == 96 && offsetof(FItemData, Name) == 4);

using FItemMap = std::unordered_map<int32, FItemData>;

// An item row from the wire: the name up to its first zero unit, the 19 numbers in the schema's order.
FItemData ReadItemData(const QV::DEF::ITEM_DATA& Row);

struct FItemDataTable
{
    FItemMap Items;
    TArray<FExperienceData> ExperienceData; // the player's levels
    TArray<FExperienceData> CharExpData;    // the characters' levels

    // The paging step of the lobby link, logged under VNTcpClient; the link raises its page event after it.
    void StoreItemPage(const FString& LinkName, const QV::CL::GAME_DATA_NTF& Page);
    // The paging step of the server-agent link into its own map, logged under VNTcpDS.
    static void StoreItemPage(const FString& LinkName, FItemMap& Map, const QV::DSvAgentIPC::GAMEDATA& Page);
    // The paging step over any map: stores the page's rows (skipping id -1) and logs how the row count now
    // stands against the announced ItemNum.
    static void StoreItemRows(const FString& LinkName, FName Category, FItemMap& Map,
                              const google::protobuf::RepeatedPtrField<QV::DEF::ITEM_DATA>& Rows, int32 ItemNum);

    // A copy of the stored row, or the default row (id -1) for an unknown id.
    FItemData FindItem(int32 ItemID) const { return FindItem(Items, ItemID); }
    static FItemData FindItem(const FItemMap& Map, int32 ItemID);
};
