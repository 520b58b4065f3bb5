// How the lobby's answers and notifications change the signed-in user's data: one operation per rule, each run
// by the lobby packet handler after the packet parsed and before its events are raised. The rules only change
// memory; they send and raise nothing. "On success" is a code of exactly RET_SUCCESS.
//
// Every position, slot, type and index that the server sends is checked against its storage: a step whose value
// lies outside is skipped and leaves the rest of the data as it was. Lists walked together are walked as far as
// all of them reach. A slot holding 0 is empty and is never searched for; a slot that a rule empties becomes -1.
#pragma once

#include "LobbyStructures.h"
#include "VantorClient.pb.h"

// Sign-in and records.
void ApplyLogin(FClientUserData& UserData, FString& AccountName, const QV::CL::LOGIN_ANS& Answer);
void ApplyCreateUser(FClientUserData& UserData, const QV::CL::CREATE_USER_ANS& Answer);
void ApplyAccumulated(FClientUserData& UserData, const QV::CL::ACCUMULATED_RECORD_NTF& Notice);
void ApplyAccountRecord(FClientUserData& UserData, const QV::CL::ACCOUNT_RECORD_NTF& Notice);
void ApplyBlockDate(FClientUserData& UserData, const QV::CL::UPDATED_BLOCKDATE_NTF& Notice);
void ApplyAchievements(FClientUserData& UserData, const QV::CL::USER_ACHIEVEMENT& Answer);
void ApplyCollections(FClientUserData& UserData, const QV::CL::USER_COLLECTION& Answer);
void ApplyLast10(FClientUserData& UserData, const QV::CL::LAST10_RECORDS& Answer);
void ApplyPickCollection(FClientUserData& UserData, const QV::CL::PICK_COLLECTION_ANS& Answer);
void ApplyAchievement(FClientUserData& UserData, const QV::CL::ACHIEVEMENT_ANS& Answer);
void ApplyDaily(FClientUserData& UserData, const QV::CL::USER_DAILY_ANS& Answer);
void ApplyTutorial(FClientUserData& UserData, const QV::CL::TUTORIAL_ANS& Answer);
void ApplyStarterPack(FClientUserData& UserData, const QV::CL::STARTER_PACK_ANS& Answer);
void ApplyMatchingData(FClientUserData& UserData, const QV::CL::MATCHINGDATA_ANS& Answer);
void ApplyOptionFlags(FClientUserData& UserData, const QV::CL::OPTIONFLAGS_ANS& Answer);

// Points.
void ApplySetPoints(FClientUserData& UserData, const QV::CL::UPDATE_POINTS& Notice);
void ApplyAddPoints(FClientUserData& UserData, const QV::CL::ADD_POINTS& Notice);

// What a shop sale changed, for the sale's event.
struct FShopSaleChanges
{
    TArray<int32> PointTypes;
    bool bCharactersBought = false;
};
FShopSaleChanges ApplyShopSale(FClientUserData& UserData, const QV::CL::SHOP_SALE_ITEM_ANS& Answer);

// The inventory entries a reward names, for the reward's event.
struct FRewardItems
{
    TArray<int32> InvenTypes;
    TArray<int64> InvenIdx;
};
FRewardItems ApplyRewards(FClientUserData& UserData, const QV::CL::REWARDS_ANS& Answer);

// Inventory. ApplyInventory returns the list for the update's event: the update's inventory type, or nothing
// when it names none.
TArray<int32> ApplyInventory(FClientUserData& UserData, const QV::CL::UPDATED_INVEN_NTF& Notice);
void ApplyExpiredItems(FClientUserData& UserData, const QV::CL::EXPIRED_ITEMS_ANS& Answer);
void ApplyEquipBooster(FClientUserData& UserData, const QV::CL::EQUIP_BOOSTER_ANS& Answer);
void ApplyBoosterEffect(FClientUserData& UserData, const QV::CL::BOOSTEREFFECT_ANS& Answer);
void ApplyExpiredBooster(FClientUserData& UserData, const QV::CL::EXPIRED_BOOSTER_ANS& Answer);

// Equipment.
void ApplyEquipCard(FClientUserData& UserData, const QV::CL::EQUIP_CARD_ANS& Answer);
void ApplyEquipAvatar(FClientUserData& UserData, const QV::CL::EQUIP_AVATAR_ANS& Answer);
void ApplyEquipConsumable(FClientUserData& UserData, const QV::CL::EQUIP_CONSUMABLE_ANS& Answer);
// The inventory position the answer deletes, -1 when it names none.
int32 DeletedInvenPos(const QV::CL::EQUIP_CONSUMABLE_ANS& Answer);
void ApplyEquipCardCell(FClientUserData& UserData, const QV::CL::EQUIP_CARDCELL_ANS& Answer);

// Characters. ApplyCharLevels appends one level change per character to UpdatedLevels, which script empties.
void ApplyCharacterSettings(FClientUserData& UserData, const QV::CL::CHARACTER_SETTINGS_ANS& Answer);
void ApplyCharLevels(FClientUserData& UserData, TArray<FCharLevelUpdate>& UpdatedLevels,
                     const QV::CL::CHAR_UPDATED_LEVEL_NTF& Notice);
void ApplyPropertyAdd(FClientUserData& UserData, const QV::CL::CHAR_PROPERTY_ADD_ANS& Answer);
void ApplyCharPoints(FClientUserData& UserData, const QV::CL::CHAR_ADD_POINTS_ANS& Answer);
void ApplyPropertyReset(FClientUserData& UserData, const QV::CL::CHAR_PROPERTY_RESET_ANS& Answer);
