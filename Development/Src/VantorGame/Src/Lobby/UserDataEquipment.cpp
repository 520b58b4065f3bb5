// Equipping cards, avatars, consumables and cells: the character's slots and the inventory's equipped flags.
#include "InventoryElements.h"
#include "UserDataAccess.h"
#include "UserDataUpdates.h"
#include "WireReaders.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"

using namespace UserRules;

namespace
{
// Clears the equipped flag of the first element whose serial Slot holds, and empties the slot when one does.
void UnequipFirst(TArray<FInvenElement>& List, const FInt64Run& Slots, int32 Slot)
{
    const int32 Position = FindSerial(List, Slots.Get(Slot));
    if (Position != INDEX_NONE)
    {
        List[Position].SetEquipped(false);
        Slots.Set(Slot, ClearedSlot);
    }
}

void Equip(FInvenElement& Element, const FInt64Run& Slots, int32 Slot)
{
    Element.SetEquipped(true);
    Slots.Set(Slot, Element.InvenIdx());
}

// Avatar slots other than the whole body: every avatar in slot k is unequipped, and so is a whole-body avatar,
// whose slot is emptied.
void UnequipForAvatarSlot(TArray<FInvenElement>& Avatars, const FInt64Run& Slots, int32 Slot)
{
    const int64 Serial = Slots.Get(Slot);
    if (Serial == EmptySlot)
    {
        return;
    }
    for (FInvenElement& Avatar : Avatars)
    {
        if (Avatar.InvenIdx() == Serial)
        {
            Avatar.SetEquipped(false);
        }
        const int64 WholeBody = Slots.Get(LobbyRecords::WholeBodyAvatarSlot);
        if (WholeBody != ClearedSlot && WholeBody != EmptySlot && Avatar.InvenIdx() == WholeBody)
        {
            Avatar.SetEquipped(false);
            Slots.Set(LobbyRecords::WholeBodyAvatarSlot, ClearedSlot);
        }
    }
}
} // namespace

void ApplyEquipCard(FClientUserData& UserData, const QV::CL::EQUIP_CARD_ANS& Answer)
{
    FCharacterSetting* Character = FindCharacter(UserData, Answer.chartype());
    TArray<FInvenElement>& Cards = UserData.Inventory[CardInventory];
    const int32 Position = Answer.cardinvenpos();
    if (!IsSuccess(Answer.code()) || Character == nullptr || !Character->CardSlots().IsValidIndex(Answer.cardslot()) ||
        (Position != NoPosition && !Cards.IsValidIndex(Position)))
    {
        return;
    }
    const FInt64Run Slots = Character->CardSlots();
    const int32 Slot = Answer.cardslot();
    if (Position == NoPosition)
    {
        UnequipFirst(Cards, Slots, Slot);
        return;
    }
    const int32 Previous = FindSerial(Cards, Slots.Get(Slot));
    if (Previous != INDEX_NONE)
    {
        Cards[Previous].SetEquipped(false);
    }
    Equip(Cards[Position], Slots, Slot);
}

void ApplyEquipAvatar(FClientUserData& UserData, const QV::CL::EQUIP_AVATAR_ANS& Answer)
{
    FCharacterSetting* Character = FindCharacter(UserData, Answer.chartype());
    TArray<FInvenElement>& Avatars = UserData.Inventory[AvatarInventory];
    const int32 Position = Answer.avatarinvenpos();
    if (!IsSuccess(Answer.code()) || Character == nullptr ||
        !Character->AvatarSlots().IsValidIndex(Answer.avatarslot()) ||
        (Position != NoPosition && !Avatars.IsValidIndex(Position)))
    {
        return;
    }
    const FInt64Run Slots = Character->AvatarSlots();
    const int32 Slot = Answer.avatarslot();
    if (Position == NoPosition)
    {
        UnequipFirst(Avatars, Slots, Slot);
        return;
    }
    if (Slot == LobbyRecords::WholeBodyAvatarSlot)
    {
        // The whole-body avatar replaces every piece.
        for (int32 Piece = 0; Piece < Slots.Num(); ++Piece)
        {
            UnequipFirst(Avatars, Slots, Piece);
        }
    }
    else
    {
        UnequipForAvatarSlot(Avatars, Slots, Slot);
    }
    Equip(Avatars[Position], Slots, Slot);
}

int32 DeletedInvenPos(const QV::CL::EQUIP_CONSUMABLE_ANS& Answer)
{
    // An answer without a deleted position deletes nothing, rather than the first element.
    return Answer.has_deleteinvenpos() ? Answer.deleteinvenpos() : NoPosition;
}

void ApplyEquipConsumable(FClientUserData& UserData, const QV::CL::EQUIP_CONSUMABLE_ANS& Answer)
{
    const int32 Deleted = DeletedInvenPos(Answer);
    VLog(NAME_VNTcpClient, "InvenPos:%d, Slot:%d, DeleteSlot:%d, TermEnd:%lld", Answer.consumableinvenpos(),
         Answer.consumableslot(), Deleted, static_cast<long long>(Answer.termenddate()));

    FUserInfo& Info = UserData.UserInfo;
    TArray<FInvenElement>& Consumables = UserData.Inventory[ConsumableInventory];
    const int32 Slot = Answer.consumableslot();
    const int32 Position = Answer.consumableinvenpos();
    if (!IsSuccess(Answer.code()) || Slot < 0 || Slot >= LobbyRecords::NumConsumableSlots ||
        (Position != NoPosition && !Consumables.IsValidIndex(Position)) ||
        (Position != NoPosition && Deleted != NoPosition && !Consumables.IsValidIndex(Deleted)))
    {
        return;
    }
    if (Position == NoPosition)
    {
        UnequipAll(Consumables, Info.ConsumableSlots[Slot]);
        Info.ConsumableSlots[Slot] = ClearedSlot;
    }
    else if (Deleted != NoPosition)
    {
        // The equipped element takes the deleted one's term; the slot keeps its serial.
        Consumables[Position].SetTermEndDate(Answer.termenddate());
        Consumables.RemoveAt(Deleted);
    }
    else
    {
        UnequipAll(Consumables, Info.ConsumableSlots[Slot]);
        FInvenElement& Element = Consumables[Position];
        Element.SetEquipped(true);
        if (Element.TermEndDate() == 0)
        {
            Element.SetTermEndDate(Answer.termenddate());
        }
        Info.ConsumableSlots[Slot] = Element.InvenIdx();
    }
}

void ApplyEquipCardCell(FClientUserData& UserData, const QV::CL::EQUIP_CARDCELL_ANS& Answer)
{
    if (IsSuccess(Answer.code()))
    {
        if (FCharacterSetting* Character = FindCharacter(UserData, Answer.chartype()))
        {
            Character->UsedCellSlots().Set(Answer.slotidx(), Answer.usedcellidx());
        }
    }
    // The lists come whatever the code.
    if (Answer.has_cellinven())
    {
        ReplaceInventory(UserData.Inventory[CellInventory], Answer.cellinven(), CellInventory);
    }
    if (Answer.has_usedcellinven())
    {
        ReplaceInventory(UserData.Inventory[UsedCellInventory], Answer.usedcellinven(), UsedCellInventory);
    }
}
