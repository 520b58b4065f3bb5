// The point balances: set, added, bought with and rewarded.
#include "UserDataFixture.h"

#include <climits>
#include <gtest/gtest.h>

namespace
{
// The seven balances in EPointType order.
std::vector<int32> Points(const FUserInfo& Info)
{
    // The index in this list equals the type number that the tests below put into answers: 4 is
    // Cash, 5 BonusCash, 6 AIKitPoint.
    return {Info.SeedPoint, Info.GrandPoint, Info.FreeKitPoint, Info.KitPoint,
            Info.Cash,      Info.BonusCash,  Info.AIKitPoint};
}

bool HasBit(const FUserCollection& Collection, int32 Id)
{
    // Takes bit Id % 8 of byte Id / 8: id 511 is bit 7 of byte 63. There is no range check, so an
    // id has to lie within Bits.
    return (Collection.Bits[Id / 8] >> (Id % 8)) & 1;
}
} // namespace

TEST(UserDataPointsTest, SetAndAddedPointsFollowTheirTypesAndSkipWhatTheyCannotPair)
{
    FClientUserData Data;
    QV::CL::UPDATE_POINTS Set;
    for (const int32 Type : {4, 5, 0, 7, -1, 6})
    {
        Set.mutable_pointtype()->Add(Type);
    }
    // Five values for six types: 7 and -1 use up 70 and 80 without a balance to go to, and 6 is
    // left without a value.
    for (const int32 Value : {400, 500, 10, 70, 80})
    {
        Set.add_points(Value);
    }
    ApplySetPoints(Data, Set);
    EXPECT_EQ(Points(Data.UserInfo), (std::vector<int32>{10, 0, 0, 0, 400, 500, 0}));

    QV::CL::ADD_POINTS Add;
    Add.mutable_pointtype()->Add(4);
    Add.mutable_pointtype()->Add(0);
    Add.mutable_pointtype()->Add(1);
    Add.add_addpoints(INT32_MAX);
    Add.add_addpoints(-15);
    ApplyAddPoints(Data, Add);
    // 400 plus INT32_MAX wraps round to INT32_MIN + 399. Overflow of a signed sum is undefined in
    // C++, so the addition behind this cannot be a plain int32 one.
    EXPECT_EQ(Data.UserInfo.Cash, INT32_MIN + 399);
    EXPECT_EQ(Data.UserInfo.SeedPoint, -5);
    EXPECT_EQ(Data.UserInfo.GrandPoint, 0);
}

TEST(UserDataPointsTest, ASuccessfulSaleReplacesAllSevenPointsAndMarksTheCharactersBought)
{
    struct FCase
    {
        int32 Result;
        std::vector<int32> ExpectedTypes;
        bool bExpectedBought;
    };
    // Results 1 and 0 both apply the sale; 2 leaves points and characters alone and reports no
    // types.
    const FCase Cases[] = {{1, {0, 1, 2, 3, 4, 5, 6}, true}, {0, {0, 1, 2, 3, 4, 5, 6}, true}, {2, {}, false}};
    for (const FCase& Case : Cases)
    {
        FClientUserData Data;
        QV::CL::SHOP_SALE_ITEM_ANS Answer;
        Answer.set_result(static_cast<QV::DEF::EShopResult>(Case.Result));
        Answer.set_sale(QV::DEF::eShopSale_BuyChar);
        for (int32 Type = 0; Type < 7; ++Type)
        {
            Answer.add_updatedpoints(100 + Type);
        }
        // 21 and -1 name no character record, and their presence in the list must not stop 3 and
        // 20 from becoming owned.
        for (const int32 Character : {3, 20, 21, -1})
        {
            Answer.add_chartypes(Character);
        }
        const FShopSaleChanges Changes = ApplyShopSale(Data, Answer);
        EXPECT_EQ(std::vector<int32>(Changes.PointTypes.begin(), Changes.PointTypes.end()), Case.ExpectedTypes)
            << Case.Result;
        EXPECT_EQ(Changes.bCharactersBought, Case.bExpectedBought) << Case.Result;
        EXPECT_EQ(Data.Settings[3].IsOwned(), Case.bExpectedBought) << Case.Result;
        EXPECT_EQ(Data.Settings[20].IsOwned(), Case.bExpectedBought) << Case.Result;
        EXPECT_EQ(Data.UserInfo.AIKitPoint, Case.bExpectedBought ? 106 : 0) << Case.Result;
    }

    // Balances the answer lacks are neither changed nor listed.
    FClientUserData Data;
    Data.UserInfo.Cash = 9;
    QV::CL::SHOP_SALE_ITEM_ANS Short;
    Short.set_result(QV::DEF::eShopResult_Success);
    Short.set_sale(QV::DEF::eShopSale_Buy);
    Short.add_updatedpoints(1);
    Short.add_updatedpoints(2);
    const FShopSaleChanges Changes = ApplyShopSale(Data, Short);
    EXPECT_EQ(Changes.PointTypes.Num(), 2);
    EXPECT_FALSE(Changes.bCharactersBought);
    // Two balances reach types 0 and 1; Cash is type 4, so it keeps its 9.
    EXPECT_EQ(Data.UserInfo.Cash, 9);
}

TEST(UserDataPointsTest, RewardsAddTheirPointsAndCollectTitlesAboveZeroAndEveryEmblem)
{
    FClientUserData Data;
    Data.UserInfo.BonusCash = 5;
    QV::CL::REWARDS_ANS Answer;
    Answer.set_rewardtype(QV::DEF::eRewardType_AchievDaily);
    Answer.set_addseed(10);
    Answer.set_addgrand(20);
    Answer.set_addcash(30);
    Answer.set_addfreekit(40);
    Answer.set_addkit(50);
    Answer.set_addaikit(60);
    // Id 0 is refused as a title but counts as an emblem, so emblem bit 0 gets set while title
    // byte 0 stays 0.
    Answer.set_updatedtitleid(0);
    Answer.set_updatedemblemid(0);
    Answer.add_resultinventype(QV::DEF::eInvenType_Card);
    Answer.add_resultinventype(QV::DEF::eInvenType_Etc);
    Answer.add_resultinvenidx(int64(1) << 40);
    const FRewardItems Items = ApplyRewards(Data, Answer);
    // The answer sets no bonus cash, so the 5 from before stays.
    EXPECT_EQ(Points(Data.UserInfo), (std::vector<int32>{10, 20, 40, 50, 30, 5, 60}));
    EXPECT_EQ(Data.Collections[0].Bits[0], 0);
    EXPECT_TRUE(HasBit(Data.Collections[1], 0));
    // The two lists are returned with their own lengths, two types and one serial, not cut down to
    // pairs.
    ASSERT_EQ(Items.InvenTypes.Num(), 2);
    EXPECT_EQ(Items.InvenTypes[1], 6);
    ASSERT_EQ(Items.InvenIdx.Num(), 1);
    EXPECT_EQ(int64{Items.InvenIdx[0]}, int64(1) << 40);

    QV::CL::REWARDS_ANS Edges;
    Edges.set_rewardtype(QV::DEF::eRewardType_GameResult);
    Edges.set_updatedtitleid(511);
    Edges.set_updatedemblemid(512);
    ApplyRewards(Data, Edges);
    EXPECT_TRUE(HasBit(Data.Collections[0], 511));
    Edges.set_updatedtitleid(9);
    Edges.set_updatedemblemid(-3);
    ApplyRewards(Data, Edges);
    EXPECT_TRUE(HasBit(Data.Collections[0], 9));
    // -3 / 8 is 0 in C++, so a negative id let through would touch Bits[0]; that byte still holds
    // the 1 of emblem 0.
    EXPECT_EQ(Data.Collections[1].Bits[0], 1);
    EXPECT_EQ(Data.UserInfo.SeedPoint, 10);
}
