// The inventory, the boosters and equipping: character slots, consumable slots and equipped flags.
#include "UserDataFixture.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
using FSerials = std::vector<int64>;

// Copies the slots into a vector, so a state taken before a call can be compared after it. The run
// itself would show the new values, since it refers to the stored slots.
FSerials SlotValues(const FInt64Run& Run)
{
    FSerials Out;
    for (int32 Slot = 0; Slot < Run.Num(); ++Slot)
    {
        Out.push_back(Run.Get(Slot));
    }
    return Out;
}

// Writes from slot 0 up; slots past the end of Values keep what they held. Run can be const
// because the values written lie outside it.
void SetSlots(const FInt64Run& Run, const FSerials& Values)
{
    for (std::size_t Slot = 0; Slot < Values.size(); ++Slot)
    {
        Run.Set(static_cast<int64>(Slot), Values[Slot]);
    }
}

// The character type is fixed at 2, so the tests that use this look at Settings[2]. Position -1
// asks for the slot's avatar to be taken off.
QV::CL::EQUIP_AVATAR_ANS AvatarAnswer(int32 Position, int32 Slot)
{
    QV::CL::EQUIP_AVATAR_ANS Answer;
    Answer.set_code(QV::DEF::RET_SUCCESS);
    Answer.set_avatarinvenpos(Position);
    Answer.set_chartype(2);
    Answer.set_avatarslot(Slot);
    return Answer;
}

// Sets the delete position even when it is -1; a test that needs an answer without that field has
// to clear it afterwards.
QV::CL::EQUIP_CONSUMABLE_ANS ConsumableAnswer(int32 Position, int32 Slot, int32 Deleted, int64 TermEnd)
{
    QV::CL::EQUIP_CONSUMABLE_ANS Answer;
    Answer.set_code(QV::DEF::RET_SUCCESS);
    Answer.set_consumableinvenpos(Position);
    Answer.set_consumableslot(Slot);
    Answer.set_deleteinvenpos(Deleted);
    Answer.set_termenddate(TermEnd);
    return Answer;
}
} // namespace

TEST(UserDataEquipmentTest, AnUpdatedInventoryReplacesItsListAndNamesItsType)
{
    FClientUserData Data;
    FillList(Data.Inventory[4], {1, 2, 3});
    QV::CL::UPDATED_INVEN_NTF Notice;
    QV::DEF::UPDATED_INVEN_INFO& Update = *Notice.mutable_updatedinven();
    Update.add_inventype(QV::DEF::eInvenType_Avatar);
    Update.add_invensinfo()->add_element()->set_stdata(ElementBytes(9));
    const TArray<int32> Types = ApplyInventory(Data, Notice);
    ASSERT_EQ(Types.Num(), 1);
    EXPECT_EQ(Types[0], 4);
    EXPECT_EQ(Serials(Data.Inventory[4]), FSerials{9});

    // mutable_updatedinven() makes the submessage present but leaves it without lists, so no type
    // is returned and list 4 keeps serial 9.
    QV::CL::UPDATED_INVEN_NTF Empty;
    Empty.mutable_updatedinven();
    EXPECT_EQ(ApplyInventory(Data, Empty).Num(), 0);
    EXPECT_EQ(Serials(Data.Inventory[4]), FSerials{9});
}

TEST(UserDataEquipmentTest, ExpiredItemsAreSearchedAmongTheHeldQuantityOnly)
{
    FClientUserData Data;
    FillList(Data.Inventory[5], {11, 12, 13, 14});
    FillList(Data.Inventory[6], {21, 22});
    // Type 5 claims fewer elements than its list has, type 6 far more: the search has to stop at
    // the smaller of quantity and list length.
    Data.UserInfo.InvenQuantity[5] = 3;
    Data.UserInfo.InvenQuantity[6] = 99;
    Data.UserInfo.ConsumableSlots[0] = 12;
    Data.UserInfo.ConsumableSlots[2] = 12;
    Data.UserInfo.ConsumableSlots[3] = 14;

    QV::CL::EXPIRED_ITEMS_ANS Answer;
    Answer.set_code(QV::DEF::RET_SUCCESS);
    // Pairs of type and serial: 14 lies past the three held consumables, types 9 and -1 name no list, and the
    // last type has no serial.
    const std::pair<int32, int64> Expired[] = {{5, 14}, {5, 12}, {6, 22}, {9, 21}, {-1, 21}};
    for (const auto& [Type, Serial] : Expired)
    {
        Answer.mutable_expiredinventype()->Add(Type);
        Answer.add_expiredinvenidx(Serial);
    }
    Answer.mutable_expiredinventype()->Add(6);
    for (int32 Type = 0; Type < 7; ++Type)
    {
        Answer.add_invensquantity(Type * 10);
    }
    // 14 is asked for before 12, while it is still at position 3; removing 12 moves it to position
    // 2. The search also has to use the old quantity 3, since with the new one, 50, it would reach
    // 14.
    ApplyExpiredItems(Data, Answer);
    EXPECT_EQ(Serials(Data.Inventory[5]), (FSerials{11, 13, 14}));
    EXPECT_EQ(Serials(Data.Inventory[6]), FSerials{21});
    // Clearing stops at the first consumable slot that holds the expired serial: slot 0 becomes -1
    // and slot 2 keeps 12.
    EXPECT_EQ(int64{Data.UserInfo.ConsumableSlots[0]}, -1);
    EXPECT_EQ(int64{Data.UserInfo.ConsumableSlots[2]}, 12);
    EXPECT_EQ(int64{Data.UserInfo.ConsumableSlots[3]}, 14);
    EXPECT_EQ(Data.UserInfo.InvenQuantity[5], 50);
}

TEST(UserDataEquipmentTest, BoostersAreRemovedAtTheirPositionAndRunOutByBitWhateverTheCode)
{
    FClientUserData Data;
    FillList(Data.Inventory[6], {1, 2, 3});
    QV::CL::EQUIP_BOOSTER_ANS Equip;
    Equip.set_code(QV::DEF::RET_SUCCESS);
    // Position 3 is one past the end and is tried while the list still holds three; position 1
    // then removes serial 2.
    for (const int32 Position : {-1, 3, -7, 1})
    {
        Equip.set_invenpos(Position);
        ApplyEquipBooster(Data, Equip);
    }
    EXPECT_EQ(Serials(Data.Inventory[6]), (FSerials{1, 3}));

    SetSlots(Data.BoosterEffect.Values(), {7, 8, 9});
    QV::CL::EXPIRED_BOOSTER_ANS Expired;
    Expired.set_code(QV::DEF::RET_FAIL);
    // 5 is binary 101, so bits 0 and 2 zero slots 0 and 2, and slot 1 keeps 8. The failure code
    // does not stop this.
    Expired.set_expiredbit(5);
    ApplyExpiredBooster(Data, Expired);
    EXPECT_EQ(SlotValues(Data.BoosterEffect.Values()), (FSerials{0, 8, 0}));
}

TEST(UserDataEquipmentTest, ACardMovesIntoItsSlotAndOutAgain)
{
    FClientUserData Data;
    FillList(Data.Inventory[1], {50, 60, 70});
    Data.Inventory[1][0].SetEquipped(true);
    const FInt64Run Slots = Data.Settings[4].CardSlots();
    Slots.Set(2, 50);

    QV::CL::EQUIP_CARD_ANS Answer;
    Answer.set_code(QV::DEF::RET_SUCCESS);
    Answer.set_chartype(4);
    Answer.set_cardslot(2);
    Answer.set_cardinvenpos(2);
    // The card being replaced is found by the serial in the slot: 50 at position 0 loses its flag,
    // and 70 at position 2 gets both the slot and the flag.
    ApplyEquipCard(Data, Answer);
    EXPECT_EQ(Equipped(Data.Inventory[1]), std::vector<int32>{2});
    EXPECT_EQ(Slots.Get(2), 70);

    Answer.set_cardinvenpos(-1);
    ApplyEquipCard(Data, Answer);
    EXPECT_TRUE(Equipped(Data.Inventory[1]).empty());
    EXPECT_EQ(Slots.Get(2), -1);

    // Out of range: character, slot, position; and a failure code.
    const auto Before = SlotValues(Data.Settings[4].CardSlots());
    // Each entry breaks one rule and keeps its other values valid, so a single check has to refuse
    // it; position 3, for example, is the length of the card list.
    for (const auto& [Character, Slot, Position, Code] : {std::tuple{21, 2, 1, Success},
                                                          {4, 6, 1, Success},
                                                          {4, -1, 1, Success},
                                                          {4, 2, 3, Success},
                                                          {4, 2, 1, Failure}})
    {
        Answer.set_chartype(Character);
        Answer.set_cardslot(Slot);
        Answer.set_cardinvenpos(Position);
        Answer.set_code(static_cast<QV::DEF::ResultCode>(Code));
        ApplyEquipCard(Data, Answer);
    }
    EXPECT_EQ(SlotValues(Data.Settings[4].CardSlots()), Before);
    EXPECT_TRUE(Equipped(Data.Inventory[1]).empty());
}

TEST(UserDataEquipmentTest, TheWholeBodyAvatarClearsEveryPieceBeforeItIsSet)
{
    FClientUserData Data;
    FillList(Data.Inventory[4], {31, 32, 33, 34});
    for (FInvenElement& Avatar : Data.Inventory[4])
    {
        Avatar.SetEquipped(true);
    }
    const FInt64Run Slots = Data.Settings[2].AvatarSlots();
    // Slot 6 is the whole body. 31 and 32 are found among the avatars, so their slots become -1; a
    // 0 is left as 0, and 99, which matches no avatar, stays.
    SetSlots(Slots, {31, 0, 32, -1, 99, 0, 33, 0});
    ApplyEquipAvatar(Data, AvatarAnswer(3, 6));
    EXPECT_EQ(SlotValues(Slots), (FSerials{-1, 0, -1, -1, 99, 0, 34, 0}));
    EXPECT_EQ(Equipped(Data.Inventory[4]), std::vector<int32>{3});
}

TEST(UserDataEquipmentTest, APieceUnequipsItsSlotAndTheWholeBodyAvatar)
{
    FClientUserData Data;
    // Serial 31 appears twice, to tell a search that clears every match from one that stops at the
    // first.
    FillList(Data.Inventory[4], {31, 32, 33, 31});
    for (FInvenElement& Avatar : Data.Inventory[4])
    {
        Avatar.SetEquipped(true);
    }
    const FInt64Run Slots = Data.Settings[2].AvatarSlots();
    SetSlots(Slots, {31, 0, -1, 0, 0, 0, 33, 0});
    ApplyEquipAvatar(Data, AvatarAnswer(1, 0));
    EXPECT_EQ(SlotValues(Slots), (FSerials{32, 0, -1, 0, 0, 0, -1, 0}));
    // Equipping cleared both 31s, at positions 0 and 3, and the whole body 33; 32 at position 1 is
    // what remains.
    EXPECT_EQ(Equipped(Data.Inventory[4]), std::vector<int32>{1});

    // A slot holding 0 searches nothing, so the whole body stays on.
    Data.Inventory[4][2].SetEquipped(true);
    Slots.Set(6, 33);
    ApplyEquipAvatar(Data, AvatarAnswer(0, 1));
    EXPECT_EQ(SlotValues(Slots), (FSerials{32, 31, -1, 0, 0, 0, 33, 0}));
    EXPECT_EQ(Equipped(Data.Inventory[4]), (std::vector<int32>{0, 1, 2}));
    // A slot holding -1 finds no piece but still takes the whole body off.
    ApplyEquipAvatar(Data, AvatarAnswer(3, 2));
    EXPECT_EQ(SlotValues(Slots), (FSerials{32, 31, 31, 0, 0, 0, -1, 0}));
    EXPECT_EQ(Equipped(Data.Inventory[4]), (std::vector<int32>{0, 1, 3}));

    // Unequipping clears the first avatar with the slot's serial.
    ApplyEquipAvatar(Data, AvatarAnswer(-1, 2));
    EXPECT_EQ(Slots.Get(2), -1);
    // Slot 2 was filled from position 3 but stores just the serial 31, so the first match,
    // position 0, loses its flag and position 3 keeps it.
    EXPECT_EQ(Equipped(Data.Inventory[4]), (std::vector<int32>{1, 3}));

    const FSerials Before = SlotValues(Slots);
    // Position 4 is the list length and slot 8 the number of slots; -2 is not taken for the
    // unequip position -1.
    for (const auto& [Position, Slot] : {std::pair{4, 1}, {-2, 1}, {0, 8}, {0, -1}})
    {
        ApplyEquipAvatar(Data, AvatarAnswer(Position, Slot));
    }
    EXPECT_EQ(SlotValues(Slots), Before);
}

TEST(UserDataEquipmentTest, AConsumableWithADeletePositionTakesTheTermAndKeepsTheSlot)
{
    FRecordingLog Log;
    FClientUserData Data;
    Data.Inventory[5].Add(MakeElement(41, true, 1000));
    Data.Inventory[5].Add(MakeElement(42, false, 0));
    Data.Inventory[5].Add(MakeElement(43, false, 0));
    Data.UserInfo.ConsumableSlots[1] = 41;

    // Delete position 2 removes 43, while the term goes to 41 at position 0, where 2^36 replaces
    // the 1000 already set.
    ApplyEquipConsumable(Data, ConsumableAnswer(0, 1, 2, int64(1) << 36));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpClient, "InvenPos:0, Slot:1, DeleteSlot:2, TermEnd:68719476736"));
    EXPECT_EQ(Serials(Data.Inventory[5]), (FSerials{41, 42}));
    EXPECT_EQ(Data.Inventory[5][0].TermEndDate(), int64(1) << 36);
    EXPECT_EQ(int64{Data.UserInfo.ConsumableSlots[1]}, 41);

    // Equipping keeps a term end that is set and fills one that is not.
    ApplyEquipConsumable(Data, ConsumableAnswer(1, 1, -1, 555));
    EXPECT_EQ(Equipped(Data.Inventory[5]), std::vector<int32>{1});
    EXPECT_EQ(Data.Inventory[5][1].TermEndDate(), 555);
    EXPECT_EQ(int64{Data.UserInfo.ConsumableSlots[1]}, 42);
    // 42 has a term of 555 by now, so 777 is not taken, although it goes into another slot.
    ApplyEquipConsumable(Data, ConsumableAnswer(1, 2, -1, 777));
    EXPECT_EQ(Data.Inventory[5][1].TermEndDate(), 555);

    ApplyEquipConsumable(Data, ConsumableAnswer(-1, 1, -1, 0));
    EXPECT_EQ(int64{Data.UserInfo.ConsumableSlots[1]}, -1);
    EXPECT_TRUE(Equipped(Data.Inventory[5]).empty());

    // An answer without a delete position deletes nothing; positions and slots outside change nothing.
    QV::CL::EQUIP_CONSUMABLE_ANS NoDelete = ConsumableAnswer(0, 0, 0, 9);
    // An unset protobuf number reads as 0 by default, which here would be a valid position to
    // delete, so the presence of the field has to decide, not its value.
    NoDelete.clear_deleteinvenpos();
    ApplyEquipConsumable(Data, NoDelete);
    EXPECT_EQ(Serials(Data.Inventory[5]), (FSerials{41, 42}));
    for (const auto& [Position, Slot, Deleted] : {std::tuple{2, 0, -1}, {0, 4, -1}, {0, -1, -1}, {0, 0, 2}})
    {
        ApplyEquipConsumable(Data, ConsumableAnswer(Position, Slot, Deleted, 1));
    }
    EXPECT_EQ(Serials(Data.Inventory[5]), (FSerials{41, 42}));
    EXPECT_EQ(int64{Data.UserInfo.ConsumableSlots[0]}, 41);
}

TEST(UserDataEquipmentTest, CellListsAreReplacedWhateverTheCodeAndTheSlotOnSuccessOnly)
{
    FClientUserData Data;
    FillList(Data.Inventory[2], {1, 2});
    QV::CL::EQUIP_CARDCELL_ANS Answer;
    Answer.set_code(QV::DEF::RET_FAIL);
    Answer.set_chartype(5);
    Answer.set_slotidx(3);
    Answer.set_usedcellidx(int64(3) << 40);
    QV::DEF::INVENTORY_ELEMENT& Cell = *Answer.mutable_cellinven()->add_element();
    Cell.set_stdata(ElementBytes(8));
    // The extension gets the bytes 7, 8 and so on, so its last one, at index 15, has to be 7 + 15
    // = 22.
    Cell.set_stdataex(RecordBytes(16, 7));
    ApplyEquipCardCell(Data, Answer);
    EXPECT_EQ(Serials(Data.Inventory[2]), FSerials{8});
    EXPECT_EQ(Data.Inventory[2][0].Bytes[FInvenElement::ExtensionAt + 15], 22);
    EXPECT_EQ(Data.Settings[5].UsedCellSlots().Get(3), 0);

    Answer.set_code(QV::DEF::RET_SUCCESS);
    Answer.mutable_usedcellinven();
    ApplyEquipCardCell(Data, Answer);
    EXPECT_EQ(Data.Settings[5].UsedCellSlots().Get(3), int64(3) << 40);
    // Slot 4 is one past this character's four; the next record is checked too, in case the value
    // landed behind them.
    Answer.set_slotidx(4);
    Answer.set_usedcellidx(1);
    ApplyEquipCardCell(Data, Answer);
    EXPECT_EQ(SlotValues(Data.Settings[5].UsedCellSlots()), (FSerials{0, 0, 0, int64(3) << 40}));
    EXPECT_EQ(SlotValues(Data.Settings[6].UsedCellSlots()), (FSerials{0, 0, 0, 0}));
}
