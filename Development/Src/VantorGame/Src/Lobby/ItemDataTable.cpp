/*
 * Collects the item table from pages that arrive one at a time and answers lookups by id. Both
 * StoreItemPage overloads hand their rows to StoreItemRows, which differs between the links only
 * in the target map and log category. Rows add up over the pages in the map, which is not cleared
 * here, while the experience tables are replaced as a whole by the first page.
 */
#include "ItemDataTable.h"

#include "WireReaders.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"

namespace
{
// The id that marks a row to skip.
constexpr int32 SkippedItemID = -1;
// The page that carries the experience tables.
constexpr int32 FirstPageIndex = 0;

// Resets the table before filling it, so that a first page sent again replaces the levels instead
// of appending them a second time.
void ReadExperience(const google::protobuf::RepeatedPtrField<QV::DEF::EXPERIENCE_DATA>& Rows,
                    TArray<FExperienceData>& Table)
{
    Table.Reset();
    Table.Reserve(Rows.size());
    for (const QV::DEF::EXPERIENCE_DATA& Row : Rows)
    {
        Table.Add(FExperienceData{Row.currentlevel(), Row.needexperience()});
    }
}
} // namespace

FItemData ReadItemData(const QV::DEF::ITEM_DATA& Row)
{
    FItemData Item;
    Item.ID = Row.itemid();
    Item.Name = FromWireText(Row.itemname());
    Item.IconImageName = Row.iconimagename();
    Item.SeasonFlag = Row.seasonflag();
    Item.InventoryFlag = Row.inventoryflag();
    Item.ItemTypeFlag = Row.itemtypeflag();
    Item.ItemGradeFlag = Row.itemgradeflag();
    Item.UseCharacter = Row.usecharacter();
    Item.PeriodOfUse = Row.periodofuse();
    Item.Durability = Row.durability();
    Item.InventoryActiveEffect = Row.inventoryactiveeffect();
    Item.DuplicateEffect = Row.duplicateeffect();
    Item.Cooldown = Row.cooldown();
    Item.SetableID1 = Row.setableid1();
    Item.SetableID2 = Row.setableid2();
    Item.SkillTableID = Row.skilltableid();
    Item.StackFlag = Row.stackflag();
    Item.SellFlag = Row.sellflag();
    Item.SynthesisFlag = Row.synthesisflag();
    Item.DecompositionFlag = Row.decompositionflag();
    Item.TradeFlag = Row.tradeflag();
    return Item;
}

void FItemDataTable::StoreItemPage(const FString& LinkName, const QV::CL::GAME_DATA_NTF& Page)
{
    StoreItemRows(LinkName, NAME_VNTcpClient, Items, Page.itemdata(), Page.itemnum());
    // Other pages must not reach ReadExperience: its reset would empty the tables that the first
    // page filled.
    if (Page.itemidx() == FirstPageIndex)
    {
        ReadExperience(Page.experiencedata(), ExperienceData);
        ReadExperience(Page.charexpdata(), CharExpData);
    }
}

void FItemDataTable::StoreItemPage(const FString& LinkName, FItemMap& Map, const QV::DSvAgentIPC::GAMEDATA& Page)
{
    StoreItemRows(LinkName, NAME_VNTcpDS, Map, Page.itemdata(), Page.itemnum());
}

void FItemDataTable::StoreItemRows(const FString& LinkName, FName Category, FItemMap& Map,
                                   const google::protobuf::RepeatedPtrField<QV::DEF::ITEM_DATA>& Rows, int32 ItemNum)
{
    // The table holds at most itemnum ids: a row with a new id beyond them is counted, not stored, so pages
    // that keep bringing new ids cannot grow the map past the table the server announced.
    int64 Beyond = 0;
    for (const QV::DEF::ITEM_DATA& Row : Rows)
    {
        if (Row.itemid() == SkippedItemID)
        {
            continue;
        }
        // A full map still accepts new values for an id it holds. With ItemNum 3 and ids 1, 2 and
        // 3 stored, a row for 2 replaces the old one, while a row for 4 only raises Beyond.
        if (static_cast<int64>(Map.size()) >= ItemNum && !Map.contains(Row.itemid()))
        {
            ++Beyond;
            continue;
        }
        // The last row for an id wins, within a page and across pages.
        Map.insert_or_assign(Row.itemid(), ReadItemData(Row));
    }
    // Beyond covers this page only. In the example above, 3 stored and 1 beyond give 4 against 3,
    // which logs wrong counts; 3 and 0 log completion. A smaller sum logs nothing, since further
    // pages may still come.
    const int64 Stored = static_cast<int64>(Map.size()) + Beyond;
    if (Stored > ItemNum)
    {
        VLog(Category, "[%s] wrong item data counts: %d, %d", LinkName, Stored, ItemNum);
    }
    else if (Stored == ItemNum)
    {
        VLog(Category, "[%s] completed items data: %d", LinkName, ItemNum);
    }
}

// Returns a copy, so the caller's row stays valid when a later page changes the map.
FItemData FItemDataTable::FindItem(const FItemMap& Map, int32 ItemID)
{
    const auto Found = Map.find(ItemID);
    return Found != Map.end() ? Found->second : FItemData();
}
