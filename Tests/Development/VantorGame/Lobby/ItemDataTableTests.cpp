// The item table filled page by page, as both links do, and read back by id.
#include "Development/Src/VantorGame/Src/Lobby/ItemDataTable.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/VantorGame/Src/Lobby/WireReaders.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
const FString LinkName(u"LobbyLink");

// The 19 numbers of a row, in field order: each its own value, so a number read into the wrong field shows.
int32 ItemNumber(int32 ItemID, int32 Field)
{
    return ItemID * 100 + Field;
}

void AddItem(google::protobuf::RepeatedPtrField<QV::DEF::ITEM_DATA>& Rows, int32 ItemID, const char16_t* Name)
{
    QV::DEF::ITEM_DATA& Row = *Rows.Add();
    Row.set_itemid(ItemID);
    Row.set_itemname(ToWireText(FString(Name)));
    Row.set_iconimagename(ItemNumber(ItemID, 1));
    Row.set_seasonflag(ItemNumber(ItemID, 2));
    Row.set_inventoryflag(ItemNumber(ItemID, 3));
    Row.set_itemtypeflag(ItemNumber(ItemID, 4));
    Row.set_itemgradeflag(ItemNumber(ItemID, 5));
    Row.set_usecharacter(ItemNumber(ItemID, 6));
    Row.set_periodofuse(ItemNumber(ItemID, 7));
    Row.set_durability(ItemNumber(ItemID, 8));
    Row.set_inventoryactiveeffect(ItemNumber(ItemID, 9));
    Row.set_duplicateeffect(ItemNumber(ItemID, 10));
    Row.set_cooldown(ItemNumber(ItemID, 11));
    Row.set_setableid1(ItemNumber(ItemID, 12));
    Row.set_setableid2(ItemNumber(ItemID, 13));
    Row.set_skilltableid(ItemNumber(ItemID, 14));
    Row.set_stackflag(ItemNumber(ItemID, 15));
    Row.set_sellflag(ItemNumber(ItemID, 16));
    Row.set_synthesisflag(ItemNumber(ItemID, 17));
    Row.set_decompositionflag(ItemNumber(ItemID, 18));
    Row.set_tradeflag(ItemNumber(ItemID, 19));
}

// The 19 numbers of a stored row, in the order of the wire's fields.
std::vector<int32> Numbers(const FItemData& Row)
{
    return {Row.IconImageName,   Row.SeasonFlag,    Row.InventoryFlag,
            Row.ItemTypeFlag,    Row.ItemGradeFlag, Row.UseCharacter,
            Row.PeriodOfUse,     Row.Durability,    Row.InventoryActiveEffect,
            Row.DuplicateEffect, Row.Cooldown,      Row.SetableID1,
            Row.SetableID2,      Row.SkillTableID,  Row.StackFlag,
            Row.SellFlag,        Row.SynthesisFlag, Row.DecompositionFlag,
            Row.TradeFlag};
}

// A page of Count items from FirstID on, of a table of ItemNum items.
QV::CL::GAME_DATA_NTF LobbyPage(int32 ItemNum, int32 ItemIdx, int32 FirstID, int32 Count)
{
    QV::CL::GAME_DATA_NTF Page;
    Page.set_itemnum(ItemNum);
    Page.set_itemidx(ItemIdx);
    for (int32 ID = FirstID; ID < FirstID + Count; ++ID)
    {
        AddItem(*Page.mutable_itemdata(), ID, u"item");
    }
    return Page;
}

void AddExperience(google::protobuf::RepeatedPtrField<QV::DEF::EXPERIENCE_DATA>& Rows, int32 Count)
{
    for (int32 Level = 1; Level <= Count; ++Level)
    {
        QV::DEF::EXPERIENCE_DATA& Row = *Rows.Add();
        Row.set_currentlevel(Level);
        Row.set_needexperience(int64(Level) << 33);
    }
}

int32 CountLines(const FRecordingLog& Log, FName Category, std::string_view Fragment)
{
    int32 Count = 0;
    for (const FLoggedLine& Line : Log.Lines())
    {
        Count += Line.Category == Category && Line.Text.find(Fragment) != std::string::npos ? 1 : 0;
    }
    return Count;
}
} // namespace

TEST(ItemDataTableTest, ATableInThreePagesIsCompleteAfterTheLastAndAgainAfterEachRepeat)
{
    FRecordingLog Log;
    FItemDataTable Table;
    const QV::CL::GAME_DATA_NTF Pages[] = {LobbyPage(250, 0, 1, 100), LobbyPage(250, 100, 101, 100),
                                           LobbyPage(250, 200, 201, 50)};
    Table.StoreItemPage(LinkName, Pages[0]);
    Table.StoreItemPage(LinkName, Pages[1]);
    EXPECT_TRUE(Log.Lines().empty());
    Table.StoreItemPage(LinkName, Pages[2]);
    ASSERT_EQ(Log.Lines().size(), 1u);
    EXPECT_EQ(Log.Lines()[0].Text, "[LobbyLink] completed items data: 250");
    EXPECT_EQ(Log.Lines()[0].Category, FName(NAME_VNTcpClient));

    Log.Clear();
    for (const QV::CL::GAME_DATA_NTF& Page : Pages)
    {
        Table.StoreItemPage(LinkName, Page);
    }
    EXPECT_EQ(CountLines(Log, NAME_VNTcpClient, "[LobbyLink] completed items data: 250"), 3);
    EXPECT_EQ(Table.Items.size(), 250u);
}

TEST(ItemDataTableTest, SkipsRowsWithIdMinusOneAndReportsTooManyRows)
{
    FRecordingLog Log;
    FItemDataTable Table;
    QV::CL::GAME_DATA_NTF Page = LobbyPage(2, 0, 1, 2);
    AddItem(*Page.mutable_itemdata(), -1, u"skipped");
    Table.StoreItemPage(LinkName, Page);
    EXPECT_EQ(Table.Items.size(), 2u);
    EXPECT_EQ(Table.Items.count(-1), 0u);
    EXPECT_TRUE(Log.Contains(NAME_VNTcpClient, "[LobbyLink] completed items data: 2"));

    // A new id beyond the table's count is reported, not stored; a known id still replaces its row.
    Log.Clear();
    Table.StoreItemPage(LinkName, LobbyPage(2, 5, 3, 1));
    ASSERT_EQ(Log.Lines().size(), 1u);
    EXPECT_EQ(Log.Lines()[0].Text, "[LobbyLink] wrong item data counts: 3, 2");
    EXPECT_EQ(Table.Items.size(), 2u);
    EXPECT_EQ(Table.FindItem(3).ID, -1);
    QV::CL::GAME_DATA_NTF Renamed = LobbyPage(2, 5, 0, 0);
    AddItem(*Renamed.mutable_itemdata(), 2, u"renamed");
    Table.StoreItemPage(LinkName, Renamed);
    EXPECT_EQ(Table.FindItem(2).Name, u"renamed");
}

TEST(ItemDataTableTest, PagesOfEverNewIdsLeaveTheTableAtItsCount)
{
    FRecordingLog Log;
    FItemDataTable Table;
    for (int32 Page = 0; Page < 1000; ++Page)
    {
        Table.StoreItemPage(LinkName, LobbyPage(50, Page, Page * 100, 100));
    }
    EXPECT_EQ(Table.Items.size(), 50u);
}

TEST(ItemDataTableTest, ExperienceTablesComeFromFirstPagesOnly)
{
    FItemDataTable Table;
    QV::CL::GAME_DATA_NTF First = LobbyPage(10, 0, 1, 1);
    AddExperience(*First.mutable_experiencedata(), 10);
    AddExperience(*First.mutable_charexpdata(), 4);
    Table.StoreItemPage(LinkName, First);
    ASSERT_EQ(Table.ExperienceData.Num(), 10);
    EXPECT_EQ(Table.ExperienceData[9].CurrentLevel, 10);
    EXPECT_EQ(int64{Table.ExperienceData[9].NeedExperience}, int64(10) << 33);
    EXPECT_EQ(Table.CharExpData.Num(), 4);

    QV::CL::GAME_DATA_NTF Later = LobbyPage(10, 3, 2, 1);
    AddExperience(*Later.mutable_experiencedata(), 2);
    Table.StoreItemPage(LinkName, Later);
    EXPECT_EQ(Table.ExperienceData.Num(), 10);

    QV::CL::GAME_DATA_NTF Again = LobbyPage(10, 0, 3, 1);
    AddExperience(*Again.mutable_experiencedata(), 8);
    Table.StoreItemPage(LinkName, Again);
    EXPECT_EQ(Table.ExperienceData.Num(), 8);
    EXPECT_EQ(Table.CharExpData.Num(), 0);
}

TEST(ItemDataTableTest, FindsAStoredRowWithItsNameAndTheDefaultRowForAnUnknownId)
{
    FItemDataTable Table;
    QV::CL::GAME_DATA_NTF Page = LobbyPage(1, 0, 0, 0);
    AddItem(*Page.mutable_itemdata(), 42, u"방패");
    Table.StoreItemPage(LinkName, Page);

    const FItemData Found = Table.FindItem(42);
    EXPECT_EQ(Found.ID, 42);
    EXPECT_EQ(Found.Name, u"방패");
    std::vector<int32> Expected;
    for (int32 Field = 1; Field <= 19; ++Field)
    {
        Expected.push_back(ItemNumber(42, Field));
    }
    EXPECT_EQ(Numbers(Found), Expected);

    const FItemData Missing = Table.FindItem(7);
    EXPECT_EQ(Missing.ID, -1);
    EXPECT_TRUE(Missing.Name.IsEmpty());
    EXPECT_EQ(Missing.SetableID1, -1);
    EXPECT_EQ(Missing.SetableID2, -1);
    EXPECT_EQ(Missing.SkillTableID, -1);
    EXPECT_EQ(Missing.IconImageName, 0);
    EXPECT_EQ(Missing.TradeFlag, 0);
}

TEST(ItemDataTableTest, TheAgentsPagesFillItsOwnMapUnderItsCategory)
{
    FRecordingLog Log;
    FItemMap Map;
    QV::DSvAgentIPC::GAMEDATA Page;
    Page.set_itemnum(1);
    Page.set_itemidx(0);
    AddItem(*Page.mutable_itemdata(), 5, u"x");
    FItemDataTable::StoreItemPage(FString(u"AgentLink"), Map, Page);
    EXPECT_EQ(FItemDataTable::FindItem(Map, 5).Name, u"x");
    EXPECT_TRUE(Log.Contains(NAME_VNTcpDS, "[AgentLink] completed items data: 1"));
}
