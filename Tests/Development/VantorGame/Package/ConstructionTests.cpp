// What the game classes hold right after construction: the links' records in their constructed state and the
// player replication info's item rows with the item table's defaults.
#include "Development/Src/VantorGame/Src/Agent/UVNTcpLinkDS.h"
#include "Development/Src/VantorGame/Src/Framework/UVNPlayerReplicationInfo.h"
#include "Development/Src/VantorGame/Src/Lobby/UVNTcpLinkClient.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(Construction, AFreshLobbyLinkIsBinaryWithEmptyRecordsAndAGameResultWithoutMvps)
{
    UUVNTcpLinkClient* Link = ConstructObject<UUVNTcpLinkClient>();
    EXPECT_EQ(Link->TransferMode, TRANSFER_Binary);
    EXPECT_TRUE(Link->RoomList.IsEmpty());
    // An unset room or user id is -1, as is its serial, whereas the party id further down starts
    // at 0.
    EXPECT_EQ(Link->RoomDetail.Info.RoomID, -1);
    EXPECT_EQ(int64{Link->RoomDetail.Info.RoomSerial}, -1);
    EXPECT_TRUE(Link->RoomDetail.Players.IsEmpty());
    EXPECT_EQ(Link->UserData.Usn, -1);
    EXPECT_TRUE(Link->UserData.UserInfo.Nick.IsEmpty());
    const FGameResult& Result = Link->LastGameResult;
    EXPECT_EQ(Result.GameType, 0);
    EXPECT_EQ(Result.WinnerTeam, 0);
    // No MVP has to be -1, since 0 would be the index of the first player.
    EXPECT_EQ(Result.Team1MVPIndex, -1);
    EXPECT_EQ(Result.Team2MVPIndex, -1);
    EXPECT_EQ(Result.ResultCount, 0);
    EXPECT_EQ(Result.ElapsedTime, 0);
    for (const FPlayerResult& Player : Result.Players)
    {
        EXPECT_EQ(Player.Usn, -1);
        EXPECT_TRUE(Player.Nick.IsEmpty());
    }
    EXPECT_TRUE(Link->ItemTable.Items.empty());
    EXPECT_TRUE(Link->ItemTable.ExperienceData.IsEmpty());
    EXPECT_TRUE(Link->ItemTable.CharExpData.IsEmpty());
    EXPECT_EQ(int64{Link->PartyInfo.PartyID}, 0);
    EXPECT_TRUE(Link->PartyInfo.Members.IsEmpty());
    EXPECT_TRUE(Link->TextPairRecords.IsEmpty());
}

TEST(Construction, AFreshAgentLinkHoldsFourteenEmptyPlayerRecordsAndNoItems)
{
    UUVNTcpLinkDS* Link = ConstructObject<UUVNTcpLinkDS>();
    EXPECT_EQ(Link->TransferMode, TRANSFER_Binary);
    // The records are a fixed array that exists from the start, so an unused one is told by its
    // Usn of -1, not by the array's size.
    EXPECT_EQ(std::size(Link->Players), 14u);
    for (const FDSPlayerData& Player : Link->Players)
    {
        EXPECT_EQ(Player.Usn, -1);
        EXPECT_EQ(Player.TitleID, -1);
        EXPECT_TRUE(Player.Nick.IsEmpty());
    }
    EXPECT_TRUE(Link->ItemMap.empty());
    // The chat link is held to the same binary mode as the lobby and agent links.
    EXPECT_EQ(ConstructObject<UUVNTcpLinkChat>()->TransferMode, TRANSFER_Binary);
}

TEST(Construction, APlayerReplicationInfosItemRowsStartAsTheMissingItemRow)
{
    UWorld* World = ConstructObject<UWorld>();
    AUVNPlayerReplicationInfo* Info = World->Spawn<AUVNPlayerReplicationInfo>({});
    ASSERT_NE(Info, nullptr);
    EXPECT_EQ(Info->EquipmentSets.size(), 21u);
    int32 NumMissingRows = 0;
    const auto IsMissingRow = [](const FItemData& Row)
    {
        // A missing item has -1 in its own id and in the ids that refer to other tables, and empty
        // or zero values elsewhere. A row that was merely zeroed would fail on the ids.
        return Row.ID == -1 && Row.Name.IsEmpty() && Row.SetableID1 == -1 && Row.SetableID2 == -1 &&
               Row.SkillTableID == -1 && Row.IconImageName == 0 && Row.Cooldown == 0 && Row.TradeFlag == 0;
    };
    for (const FPlayerEquipmentSet& Set : Info->EquipmentSets)
    {
        // Only rows that match are counted, over both arrays of each set, so a single row with
        // other defaults makes the total fall short.
        NumMissingRows += static_cast<int32>(std::count_if(Set.Slots.begin(), Set.Slots.end(), IsMissingRow));
        NumMissingRows += static_cast<int32>(std::count_if(Set.Items.begin(), Set.Items.end(), IsMissingRow));
    }
    // Each of the 21 sets has 4 slots and 20 items, which makes 21 * 24 = 504 rows.
    EXPECT_EQ(NumMissingRows, 21 * (4 + 20));
    EXPECT_TRUE(Info->RecordsA[3].Text.IsEmpty());
}
