/*
 * Turns inventory messages into fixed-size elements and replaces whole lists with them. An update
 * first selects its list by inventory type, then ReplaceInventory refills that list through
 * ReadInvenElement, where the same type decides how much extension data is taken.
 */
#include "InventoryElements.h"

#include "WireReaders.h"

namespace
{
constexpr int32 InvenTypeCard = 1;
constexpr int32 InvenTypeCell = 2;
constexpr int32 InvenTypeUsedCell = 3;

// Zero means that the type has no extension; ReadInvenElement then ignores stdataex even when it
// is present.
std::size_t ExtensionBytes(int32 InvenType)
{
    switch (InvenType)
    {
    case InvenTypeCard:
        return LobbyRecords::CardExtensionBytes;
    case InvenTypeCell:
    case InvenTypeUsedCell:
        return LobbyRecords::CellExtensionBytes;
    default:
        return 0;
    }
}
} // namespace

FInvenElement ReadInvenElement(const QV::DEF::INVENTORY_ELEMENT& Message, int32 InvenType)
{
    FInvenElement Element{};
    ReadRecordBytes(Message.stdata(), Element.Bytes, LobbyRecords::InvenBaseBytes);
    const std::size_t Extension = ExtensionBytes(InvenType);
    if (Extension != 0 && Message.has_stdataex())
    {
        ReadRecordBytes(Message.stdataex(), Element.Bytes + FInvenElement::ExtensionAt, Extension);
    }
    return Element;
}

void ReplaceInventory(TArray<FInvenElement>& List, const QV::DEF::INVENTORY_INFO& Contents, int32 InvenType)
{
    List.Empty();
    List.Reserve(Contents.element_size());
    for (const QV::DEF::INVENTORY_ELEMENT& Element : Contents.element())
    {
        List.Add(ReadInvenElement(Element, InvenType));
    }
}

int32 ReplaceUpdatedInventory(FInventoryLists& Inventory, const QV::DEF::UPDATED_INVEN_INFO& Update)
{
    // Only entry 0 of each list is used; a missing type becomes INDEX_NONE, which matches no list.
    const int32 InvenType = ListEntry(Update.inventype(), 0, INDEX_NONE);
    const QV::DEF::INVENTORY_INFO* Contents = ListEntry(Update.invensinfo(), 0);
    TArray<FInvenElement>* List = FindSlot(Inventory, InvenType);
    // Both lookups are checked before ReplaceInventory empties anything, so a rejected update
    // leaves the old elements in place.
    if (List == nullptr || Contents == nullptr)
    {
        return INDEX_NONE;
    }
    ReplaceInventory(*List, *Contents, InvenType);
    return InvenType;
}
