// The inventory lists and the boosters.
#include "InventoryElements.h"
#include "UserDataAccess.h"
#include "UserDataUpdates.h"
#include "WireReaders.h"

#include <algorithm>

using namespace UserRules;

TArray<int32> ApplyInventory(FClientUserData& UserData, const QV::CL::UPDATED_INVEN_NTF& Notice)
{
    const QV::DEF::UPDATED_INVEN_INFO& Update = Notice.updatedinven();
    ReplaceUpdatedInventory(UserData.Inventory, Update);
    TArray<int32> Types;
    if (Update.inventype_size() > 0)
    {
        Types.Add(Update.inventype(0));
    }
    return Types;
}

void ApplyExpiredItems(FClientUserData& UserData, const QV::CL::EXPIRED_ITEMS_ANS& Answer)
{
    if (!IsSuccess(Answer.code()))
    {
        return;
    }
    FUserInfo& Info = UserData.UserInfo;
    const int32 Entries = CommonLength(Answer.expiredinventype(), Answer.expiredinvenidx());
    for (int32 Entry = 0; Entry < Entries; ++Entry)
    {
        const int32 Type = Answer.expiredinventype(Entry);
        const int64 Serial = Answer.expiredinvenidx(Entry);
        TArray<FInvenElement>* List = FindSlot(UserData.Inventory, Type);
        if (List == nullptr)
        {
            continue;
        }
        // Only the elements the user is known to hold are searched; FindSerial stops at the list's end.
        const int32 Position = FindSerial(*List, Serial, Info.InvenQuantity[Type]);
        if (Position == INDEX_NONE)
        {
            continue;
        }
        List->RemoveAt(Position);
        if (Type == ConsumableInventory)
        {
            for (int32 Slot = 0; Slot < LobbyRecords::NumConsumableSlots; ++Slot)
            {
                if (Info.ConsumableSlots[Slot] == Serial)
                {
                    Info.ConsumableSlots[Slot] = ClearedSlot;
                    break;
                }
            }
        }
    }
    const int32 Quantities = std::min<int32>(Answer.invensquantity_size(), LobbyRecords::NumInvenTypes);
    for (int32 Type = 0; Type < Quantities; ++Type)
    {
        Info.InvenQuantity[Type] = Answer.invensquantity(Type);
    }
}

void ApplyEquipBooster(FClientUserData& UserData, const QV::CL::EQUIP_BOOSTER_ANS& Answer)
{
    TArray<FInvenElement>& Etc = UserData.Inventory[EtcInventory];
    if (IsSuccess(Answer.code()) && Answer.invenpos() != NoPosition && FindSlot(Etc, Answer.invenpos()) != nullptr)
    {
        Etc.RemoveAt(Answer.invenpos());
    }
}

void ApplyBoosterEffect(FClientUserData& UserData, const QV::CL::BOOSTEREFFECT_ANS& Answer)
{
    if (IsSuccess(Answer.code()) && Answer.has_boostereffect())
    {
        ReadFixedRecord(Answer.boostereffect().stdata(), UserData.BoosterEffect);
    }
}

void ApplyExpiredBooster(FClientUserData& UserData, const QV::CL::EXPIRED_BOOSTER_ANS& Answer)
{
    if (!Answer.has_expiredbit())
    {
        return;
    }
    const FInt64Run Values = UserData.BoosterEffect.Values();
    for (int32 Booster = 0; Booster < Values.Num(); ++Booster)
    {
        if ((static_cast<uint32>(Answer.expiredbit()) >> Booster) & 1u)
        {
            Values.Set(Booster, 0);
        }
    }
}
