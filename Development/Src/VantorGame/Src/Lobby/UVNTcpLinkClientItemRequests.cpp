// The lobby client's requests for items, the shop, equipment, rewards, options, payments and the rest. Each
// sender builds its message on the stack and hands it to SendRequest (UVNTcpLinkClient.h).
#include "LobbyConverters.h"
#include "UVNTcpLinkClient.h"
#include "VantorClient.pb.h"

namespace
{
// Appends to whatever the field already holds and never clears it, so callers pass a field of a
// freshly built message. An empty array adds nothing and the field stays empty. RepeatedType is
// deduced from the dereferenced mutable_ pointer.
template <typename RepeatedType>
void AppendAll(RepeatedType& Field, const TArray<int32>& Values)
{
    for (const int32 Value : Values)
    {
        Field.Add(Value);
    }
}
} // namespace

// Both values are plain integers in the message, so they go out as given with no member check.
bool UUVNTcpLinkClient::S_PickCollectionReq(int32 CollectionType, int32 PickId)
{
    QV::CL::PICK_COLLECTION_REQ Request;
    Request.set_collectiontype(CollectionType);
    Request.set_pickid(PickId);
    return SendRequest(QV::CL::ID_PICK_COLLECTION_REQ, Request);
}

bool UUVNTcpLinkClient::S_ShopSaleItemReq(int32 Sale, const TArray<int32>& ProductIdx, const TArray<int32>& TradeNum,
                                          const TArray<int32>& InvenType)
{
    // The checks run left to right and stop at the first failure: with the link down neither
    // membership check is made. Sale and every InvenType entry must pass before a message is
    // built, so one bad entry rejects the whole sale rather than being dropped from it.
    if (!IsLinkUp() || !IsMember<QV::DEF::EShopSale>(QV::CL::ID_SHOP_SALE_ITEM_REQ, "sale", Sale) ||
        !AreMembers<QV::DEF::EInvenType>(QV::CL::ID_SHOP_SALE_ITEM_REQ, "inventype", InvenType))
    {
        return false;
    }
    QV::CL::SHOP_SALE_ITEM_REQ Request;
    Request.set_sale(static_cast<QV::DEF::EShopSale>(Sale));
    AppendAll(*Request.mutable_productidx(), ProductIdx);
    AppendAll(*Request.mutable_tradenum(), TradeNum);
    // A repeated enum field is stored by protobuf as plain integers, which is why AppendAll can
    // copy the int32 values without a cast. It also means that the AreMembers check above is the
    // only one these values get in this method.
    AppendAll(*Request.mutable_inventype(), InvenType);
    return SendRequest(QV::CL::ID_SHOP_SALE_ITEM_REQ, Request);
}

// The message and packet ID are named EQUIP_CARDCELL_REQ, so search for that name to follow this
// request further.
bool UUVNTcpLinkClient::S_CardCellReq(int32 CharType, int32 SlotIdx, int32 CellInvenPos)
{
    QV::CL::EQUIP_CARDCELL_REQ Request;
    Request.set_chartype(CharType);
    Request.set_slotidx(SlotIdx);
    Request.set_cellinvenpos(CellInvenPos);
    return SendRequest(QV::CL::ID_EQUIP_CARDCELL_REQ, Request);
}

bool UUVNTcpLinkClient::S_EquipAvatarReq(int32 AvatarInvenPos, int32 CharType, int32 AvatarSlot)
{
    QV::CL::EQUIP_AVATAR_REQ Request;
    Request.set_avatarinvenpos(AvatarInvenPos);
    Request.set_chartype(CharType);
    Request.set_avatarslot(AvatarSlot);
    return SendRequest(QV::CL::ID_EQUIP_AVATAR_REQ, Request);
}

bool UUVNTcpLinkClient::S_EquipConsumableReq(int32 ConsumableInvenPos, int32 ConsumableSlot)
{
    QV::CL::EQUIP_CONSUMABLE_REQ Request;
    Request.set_consumableinvenpos(ConsumableInvenPos);
    Request.set_consumableslot(ConsumableSlot);
    return SendRequest(QV::CL::ID_EQUIP_CONSUMABLE_REQ, Request);
}

bool UUVNTcpLinkClient::S_TutorialReq(int32 Step)
{
    QV::CL::TUTORIAL_REQ Request;
    Request.set_step(Step);
    return SendRequest(QV::CL::ID_TUTORIAL_REQ, Request);
}

bool UUVNTcpLinkClient::S_GachaReq(int32 InvenType, int32 ItemId, int32 ItemNum)
{
    // InvenType must be a member of EInvenType before the cast below, because a static_cast would
    // accept any integer. ItemId and ItemNum have no such check and are sent as given.
    if (!IsLinkUp() || !IsMember<QV::DEF::EInvenType>(QV::CL::ID_GACHA_REQ, "inventype", InvenType))
    {
        return false;
    }
    QV::CL::GACHA_REQ Request;
    Request.set_inventype(static_cast<QV::DEF::EInvenType>(InvenType));
    Request.set_itemid(ItemId);
    Request.set_itemnum(ItemNum);
    return SendRequest(QV::CL::ID_GACHA_REQ, Request);
}

bool UUVNTcpLinkClient::S_EquipCardReq(int32 CardInvenPos, int32 CharType, int32 CardSlot)
{
    QV::CL::EQUIP_CARD_REQ Request;
    Request.set_cardinvenpos(CardInvenPos);
    Request.set_chartype(CharType);
    Request.set_cardslot(CardSlot);
    return SendRequest(QV::CL::ID_EQUIP_CARD_REQ, Request);
}

// The slots travel in the order of the array. An empty array still sends the request, with no
// slots in it.
bool UUVNTcpLinkClient::S_ResultPickRewardsReq(const TArray<int32>& RewardItemSlot)
{
    QV::CL::RESULT_PICK_REWARDS_REQ Request;
    AppendAll(*Request.mutable_rewarditemslot(), RewardItemSlot);
    return SendRequest(QV::CL::ID_RESULT_PICK_REWARDS_REQ, Request);
}

// The three toggle requests share one message: only their own options can be present, each present one true.
bool UUVNTcpLinkClient::S_ToggleAutoAcquisitionReq(bool bAutoFreeKit, bool bAutoKit)
{
    QV::CL::TOGGLE_OPTIONS_REQ Request;
    // An option that is false is left out, not sent as false. For example, (true, false) sends a
    // message holding only autofreekit, and (false, false) still sends one, with no option
    // present.
    if (bAutoFreeKit)
    {
        Request.set_autofreekit(true);
    }
    if (bAutoKit)
    {
        Request.set_autokit(true);
    }
    return SendRequest(QV::CL::ID_TOGGLE_OPTIONS_REQ, Request);
}

// Takes no argument because the message cannot carry a wanted state: it only names the option, by
// setting it to true.
bool UUVNTcpLinkClient::S_ToggleGameIntrusionReq()
{
    QV::CL::TOGGLE_OPTIONS_REQ Request;
    Request.set_gameintrusion(true);
    return SendRequest(QV::CL::ID_TOGGLE_OPTIONS_REQ, Request);
}

bool UUVNTcpLinkClient::S_ToggleExpressMatchReq()
{
    QV::CL::TOGGLE_OPTIONS_REQ Request;
    Request.set_expressmatch(true);
    return SendRequest(QV::CL::ID_TOGGLE_OPTIONS_REQ, Request);
}

bool UUVNTcpLinkClient::S_ExpiredItemsReq(int32 InvenType)
{
    // Same gate as in S_GachaReq: a false return here means that nothing was built or handed to
    // SendRequest.
    if (!IsLinkUp() || !IsMember<QV::DEF::EInvenType>(QV::CL::ID_EXPIRED_ITEMS_REQ, "inventype", InvenType))
    {
        return false;
    }
    QV::CL::EXPIRED_ITEMS_REQ Request;
    Request.set_inventype(static_cast<QV::DEF::EInvenType>(InvenType));
    return SendRequest(QV::CL::ID_EXPIRED_ITEMS_REQ, Request);
}

bool UUVNTcpLinkClient::S_ServerTimeReq()
{
    // The request has no fields to fill, so a temporary is enough. It lives until the end of the
    // full expression, which covers the whole call that takes it by const reference.
    return SendRequest(QV::CL::ID_SERVERTIME_REQ, QV::CL::SERVERTIME_REQ());
}

bool UUVNTcpLinkClient::S_EquipBoosterReq(int32 InvenPos)
{
    QV::CL::EQUIP_BOOSTER_REQ Request;
    Request.set_invenpos(InvenPos);
    return SendRequest(QV::CL::ID_EQUIP_BOOSTER_REQ, Request);
}

bool UUVNTcpLinkClient::S_ExpiredBoosterReq()
{
    return SendRequest(QV::CL::ID_EXPIRED_BOOSTER_REQ, QV::CL::EXPIRED_BOOSTER_REQ());
}

bool UUVNTcpLinkClient::S_StarterPackReq()
{
    return SendRequest(QV::CL::ID_STARTER_PACK_REQ, QV::CL::STARTER_PACK_REQ());
}

// LangCode is set even when it is empty, so the field is always present. ToWireText turns the
// engine string into the text form the message stores.
bool UUVNTcpLinkClient::S_InitTxnReq(int32 CashItemId, const FString& LangCode)
{
    QV::CL::INIT_TXN_REQ Request;
    Request.set_cashitemid(CashItemId);
    Request.set_langcode(ToWireText(LangCode));
    return SendRequest(QV::CL::ID_INIT_TXN_REQ, Request);
}

// OrderId stays 64 bits wide from the parameter to the field; narrowing it to int32 on the way
// would corrupt large IDs.
bool UUVNTcpLinkClient::S_FinalizeTxnReq(int64 OrderId)
{
    QV::CL::FINALIZE_TXN_REQ Request;
    Request.set_orderid(OrderId);
    return SendRequest(QV::CL::ID_FINALIZE_TXN_REQ, Request);
}

bool UUVNTcpLinkClient::S_CharPropertyReq(int32 CharType, int32 Property, int32 Points)
{
    QV::CL::CHAR_PROPERTY_ADD_REQ Request;
    Request.set_chartype(CharType);
    // Both fields are repeated, but this sender puts exactly one entry in each, so the property
    // and its points share index 0. Property 3 with 2 points gives properties [3] and addpoints
    // [2]. Sending several at once would need both add calls for each pair, to keep the indexes
    // aligned.
    Request.add_properties(Property);
    Request.add_addpoints(Points);
    return SendRequest(QV::CL::ID_CHAR_PROPERTY_ADD_REQ, Request);
}

bool UUVNTcpLinkClient::S_CharPropertyResetReq(int32 CharType)
{
    QV::CL::CHAR_PROPERTY_RESET_REQ Request;
    Request.set_chartype(CharType);
    return SendRequest(QV::CL::ID_CHAR_PROPERTY_RESET_REQ, Request);
}

bool UUVNTcpLinkClient::S_QltBalanceReq()
{
    return SendRequest(QV::CL::ID_QLT_BALANCE_REQ, QV::CL::QLT_BALANCE_REQ());
}

// The account is given by the caller and converted for the wire; nothing here checks that it is
// filled in.
bool UUVNTcpLinkClient::S_RHMForgotPwdReq(const FString& RhmAccount)
{
    QV::CL::RHM_FORGOTPWD_REQ Request;
    Request.set_rhmaccount(ToWireText(RhmAccount));
    return SendRequest(QV::CL::ID_RHM_FORGOTPWD_REQ, Request);
}

bool UUVNTcpLinkClient::S_EventsReq(int32 EventType)
{
    QV::CL::EVENTS_REQ Request;
    Request.set_eventtype(EventType);
    return SendRequest(QV::CL::ID_EVENTS_REQ, Request);
}
