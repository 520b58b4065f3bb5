// Inventory elements and lists from the wire, whatever the lengths of their byte fields.
#include "Development/Src/VantorGame/Src/Lobby/InventoryElements.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
// Bytes valued First, First + 1, ... (mod 256).
std::string Run(std::size_t Count, int First)
{
    std::string Bytes(Count, '\0');
    for (std::size_t Index = 0; Index < Count; ++Index)
    {
        Bytes[Index] = static_cast<char>((First + static_cast<int>(Index)) & 0xFF);
    }
    return Bytes;
}

QV::DEF::INVENTORY_ELEMENT Element(std::size_t Base, int64 Extension)
{
    QV::DEF::INVENTORY_ELEMENT Message;
    Message.set_stdata(Run(Base, 1));
    if (Extension >= 0)
    {
        Message.set_stdataex(Run(static_cast<std::size_t>(Extension), 101));
    }
    return Message;
}

// How many of the element's 124 bytes are not zero.
int32 FilledBytes(const FInvenElement& Item)
{
    return static_cast<int32>(
        std::count_if(std::begin(Item.Bytes), std::end(Item.Bytes), [](uint8 B) { return B != 0; }));
}
} // namespace

TEST(InventoryElementsTest, EachTypeTakesItsOwnShareOfTheFields)
{
    struct FCase
    {
        const char* Name;
        int32 InvenType;
        std::size_t Base;
        int64 Extension; // -1: no stdataex
        int32 ExpectedFilled;
        bool bBaseTaken;
    };
    const FCase Cases[] = {
        {"card", 1, 48, 68, 48 + 68, true},
        {"card, long fields", 1, 60, 90, 48 + 68, true},
        {"cell", 2, 48, 16, 48 + 16, true},
        {"used cell takes 16 of 68", 3, 48, 68, 48 + 16, true},
        {"avatar ignores its extension", 4, 48, 68, 48, true},
        {"card without extension", 1, 48, -1, 48, true},
        {"short stdata", 1, 47, 68, 68, false},
        {"short extension", 1, 48, 67, 48, true},
        {"empty fields", 2, 0, 0, 0, false},
    };
    for (const FCase& Case : Cases)
    {
        const FInvenElement Item = ReadInvenElement(Element(Case.Base, Case.Extension), Case.InvenType);
        EXPECT_EQ(FilledBytes(Item), Case.ExpectedFilled) << Case.Name;
        if (Case.bBaseTaken)
        {
            EXPECT_EQ(Item.InvenIdx(), 0x0807060504030201) << Case.Name;
            EXPECT_EQ(Item.Bytes[FInvenElement::EquippedAt], 25) << Case.Name;
        }
    }
}

TEST(InventoryElementsTest, AnUpdateReplacesTheListOfItsFirstTypeOnly)
{
    FInventoryLists Inventory;
    Inventory[1].AddZeroed(5);
    Inventory[2].AddZeroed(1);

    QV::DEF::UPDATED_INVEN_INFO Update;
    Update.add_inventype(QV::DEF::eInvenType_Card);
    Update.add_inventype(QV::DEF::eInvenType_Cell);
    QV::DEF::INVENTORY_INFO& Cards = *Update.add_invensinfo();
    *Cards.add_element() = Element(48, 68);
    *Cards.add_element() = Element(48, -1);
    Update.add_invensinfo();

    EXPECT_EQ(ReplaceUpdatedInventory(Inventory, Update), 1);
    ASSERT_EQ(Inventory[1].Num(), 2);
    EXPECT_EQ(Inventory[1].Max(), 2);
    EXPECT_EQ(Inventory[1][0].Bytes[FInvenElement::ExtensionAt], 101);
    EXPECT_EQ(Inventory[1][1].Bytes[FInvenElement::ExtensionAt], 0);
    EXPECT_EQ(Inventory[2].Num(), 1);

    Update.mutable_invensinfo(0)->clear_element();
    EXPECT_EQ(ReplaceUpdatedInventory(Inventory, Update), 1);
    EXPECT_EQ(Inventory[1].Num(), 0);
    EXPECT_EQ(Inventory[1].Max(), 0);
}

TEST(InventoryElementsTest, AnUpdateWithoutATypeOrContentsOrOfAnUnknownTypeChangesNothing)
{
    QV::DEF::INVENTORY_INFO Contents;
    *Contents.add_element() = Element(48, -1);
    QV::DEF::UPDATED_INVEN_INFO NoType;
    *NoType.add_invensinfo() = Contents;
    QV::DEF::UPDATED_INVEN_INFO NoContents;
    NoContents.add_inventype(QV::DEF::eInvenType_Etc);
    QV::DEF::UPDATED_INVEN_INFO Unknown = NoType;
    Unknown.mutable_inventype()->Add(7);
    QV::DEF::UPDATED_INVEN_INFO Negative = NoType;
    Negative.mutable_inventype()->Add(-1);

    for (const QV::DEF::UPDATED_INVEN_INFO* Update : {&NoType, &NoContents, &Unknown, &Negative})
    {
        FInventoryLists Inventory;
        for (TArray<FInvenElement>& List : Inventory)
        {
            List.AddZeroed(3);
        }
        EXPECT_EQ(ReplaceUpdatedInventory(Inventory, *Update), -1);
        for (const TArray<FInvenElement>& List : Inventory)
        {
            EXPECT_EQ(List.Num(), 3);
        }
    }
}
