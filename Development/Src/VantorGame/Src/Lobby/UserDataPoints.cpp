// The point balances: set, added, bought with and rewarded.
#include "UserDataAccess.h"
#include "UserDataUpdates.h"
#include "WireReaders.h"

#include <algorithm>

using namespace UserRules;

namespace
{
// Shop results that apply the answer: eShopResult_Success and eShopResult_Success_Partial.
constexpr int32 ShopSuccess = 0;
constexpr int32 ShopPartialSuccess = 1;

void AddToPoint(FUserInfo& Info, int64 Type, int32 Added)
{
    if (int32* Point = FindPoint(Info, Type))
    {
        *Point = WrappingAdd(*Point, Added);
    }
}
} // namespace

void ApplySetPoints(FClientUserData& UserData, const QV::CL::UPDATE_POINTS& Notice)
{
    const int32 Entries = CommonLength(Notice.pointtype(), Notice.points());
    for (int32 Index = 0; Index < Entries; ++Index)
    {
        if (int32* Point = FindPoint(UserData.UserInfo, Notice.pointtype(Index)))
        {
            *Point = Notice.points(Index);
        }
    }
}

void ApplyAddPoints(FClientUserData& UserData, const QV::CL::ADD_POINTS& Notice)
{
    const int32 Entries = CommonLength(Notice.pointtype(), Notice.addpoints());
    for (int32 Index = 0; Index < Entries; ++Index)
    {
        AddToPoint(UserData.UserInfo, Notice.pointtype(Index), Notice.addpoints(Index));
    }
}

FShopSaleChanges ApplyShopSale(FClientUserData& UserData, const QV::CL::SHOP_SALE_ITEM_ANS& Answer)
{
    FShopSaleChanges Changes;
    if (Answer.result() != ShopSuccess && Answer.result() != ShopPartialSuccess)
    {
        return Changes;
    }
    // A balance the answer lacks is neither changed nor listed.
    const int32 Points = std::min<int32>(Answer.updatedpoints_size(), LobbyRecords::NumPoints);
    for (int32 Type = 0; Type < Points; ++Type)
    {
        *FindPoint(UserData.UserInfo, Type) = Answer.updatedpoints(Type);
        Changes.PointTypes.Add(Type);
    }
    for (const int32 Type : Answer.chartypes())
    {
        if (FCharacterSetting* Character = FindCharacter(UserData, Type))
        {
            Character->SetOwned();
        }
    }
    Changes.bCharactersBought = Answer.chartypes_size() > 0;
    return Changes;
}

FRewardItems ApplyRewards(FClientUserData& UserData, const QV::CL::REWARDS_ANS& Answer)
{
    FRewardItems Items;
    Items.InvenTypes.Append(Answer.resultinventype().data(), Answer.resultinventype_size());
    Items.InvenIdx.Append(Answer.resultinvenidx().data(), Answer.resultinvenidx_size());

    FUserInfo& Info = UserData.UserInfo;
    const auto AddIfPresent = [](bool bPresent, int32& Point, int32 Added)
    {
        if (bPresent)
        {
            Point = WrappingAdd(Point, Added);
        }
    };
    AddIfPresent(Answer.has_addseed(), Info.SeedPoint, Answer.addseed());
    AddIfPresent(Answer.has_addgrand(), Info.GrandPoint, Answer.addgrand());
    AddIfPresent(Answer.has_addcash(), Info.Cash, Answer.addcash());
    AddIfPresent(Answer.has_addfreekit(), Info.FreeKitPoint, Answer.addfreekit());
    AddIfPresent(Answer.has_addkit(), Info.KitPoint, Answer.addkit());
    AddIfPresent(Answer.has_addaikit(), Info.AIKitPoint, Answer.addaikit());
    // Title 0 is no title, while emblem 0 is an emblem.
    if (Answer.has_updatedtitleid() && Answer.updatedtitleid() > 0)
    {
        SetCollectionBit(UserData.Collections[TitleCollection], Answer.updatedtitleid());
    }
    if (Answer.has_updatedemblemid())
    {
        SetCollectionBit(UserData.Collections[EmblemCollection], Answer.updatedemblemid());
    }
    return Items;
}
