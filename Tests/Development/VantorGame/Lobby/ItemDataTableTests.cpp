// The item table filled page by page, as both links do, and read back by id.
#include "Development/Src/VantorGame/Src/Lobby/ItemDataTable.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/VantorGame/Src/Lobby/WireReaders.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
const FString LinkName(u"LobbyLink");

void AddItem(google::protobuf::RepeatedPtrField<QV::DEF::ITEM_DATA>& Rows, int32 ItemID, const char16_t* Name)
{
    QV::DEF::ITEM_DATA& Row = *Rows.Add();
    Row.set_itemid(ItemID);
    Row.set_itemname(ToWireText(FString(Name)));
    Row.set_iconimagename(ItemID + 1);
    Row.set_seasonflag(2);
    Row.set_inventoryflag(3);
    Row.set_itemtypeflag(4);
    Row.set_itemgradeflag(5);
    Row.set_usecharacter(6);
    Row.set_periodofuse(7);
    Row.set_durability(8);
    Row.set_inventoryactiveeffect(9);
    Row.set_duplicateeffect(10);
    Row.set_cooldown(11);
    Row.set_setableid1(12);
    Row.set_setableid2(13);
    Row.set_skilltableid(14);
    Row.set_stackflag(15);
    Row.set_sellflag(16);
    Row.set_synthesisflag(17);
    Row.set_decompositionflag(18);
    Row.set_tradeflag(19);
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

    Log.Clear();
    Table.StoreItemPage(LinkName, LobbyPage(2, 5, 3, 1));
    ASSERT_EQ(Log.Lines().size(), 1u);
    EXPECT_EQ(Log.Lines()[0].Text, "[LobbyLink] wrong item data counts: 3, 2");
    EXPECT_EQ(Table.Items.size(), 3u);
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
    EXPECT_EQ(Found.IconImageName, 43);
    EXPECT_EQ(Found.SetableID1, 12);
    EXPECT_EQ(Found.TradeFlag, 19);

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
