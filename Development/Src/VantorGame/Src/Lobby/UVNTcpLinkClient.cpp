// The lobby client link's native table and its reset operations. The request senders are in
// UVNTcpLinkClientRequests.cpp and UVNTcpLinkClientItemRequests.cpp, the packet handler in
// UVNTcpLinkClientDispatch.cpp.
#include "UVNTcpLinkClient.h"

#include "Platform/Script/Natives.h"

#include <memory>

// Binds script natives to the link's request senders and defines the item lookup and the reset
// operations script uses between answers. The values after a native's name line up with its
// sender's last parameters, so S_RoomJoinReq has one for Password alone and S_PartyMatchReq has
// four, from GameType to bReady. The resets work on whatever object the caller passes by reference
// and send nothing to the lobby. The lookup reads ItemTable, which the dispatcher fills page by
// page.
NATIVES(UUVNTcpLinkClient, NATIVE(S_KeepAlive), NATIVE(S_UserID), NATIVE(S_LogoutReq), NATIVE(S_CreateUserReq),
        NATIVE(S_RoomListReq), NATIVE(S_RoomCreateReq), NATIVE(S_RoomModifyReq), NATIVE(S_RoomJoinReq, FString()),
        NATIVE(S_RoomStartGameReq), NATIVE(S_RoomLeaveReq), NATIVE(S_GameLeaveReq), NATIVE(S_RoomChangeTeamReq),
        NATIVE(S_RoomReadyReq), NATIVE(S_RoomCharSelectReq), NATIVE(S_RoomGameReadyReq), NATIVE(S_RoomBreakIntoReq),
        NATIVE(S_RoomChangeStatusReq), NATIVE(S_PickCollectionReq), NATIVE(S_ShopSaleItemReq, TArray<int32>()),
        NATIVE(S_CardCellReq), NATIVE(S_EquipAvatarReq), NATIVE(S_EquipConsumableReq), NATIVE(S_TutorialReq),
        NATIVE(S_GachaReq), NATIVE(S_RoomTeamSlotReq), NATIVE(S_RoomInviteReq), NATIVE(S_RoomInviteRefusal),
        NATIVE(S_RoomForceOutReq), NATIVE(S_MatchRegisterReq, 0), NATIVE(S_MatchUnregisterReq),
        NATIVE(S_MatchTeamUpAns), NATIVE(S_EquipCardReq), NATIVE(S_PartyMatchReq, 0, 0, 0, false),
        NATIVE(S_PartyMatchAns), NATIVE(S_PartyCreateReq), NATIVE(S_PartyInviteReq), NATIVE(S_PartyJoinReq),
        NATIVE(S_PartyLeaveReq), NATIVE(S_PartyForceOutReq), NATIVE(S_ResultPickRewardsReq),
        NATIVE(S_ToggleAutoAcquisitionReq, false, false), NATIVE(S_ToggleGameIntrusionReq),
        NATIVE(S_ToggleExpressMatchReq), NATIVE(S_ExpiredItemsReq), NATIVE(S_ServerTimeReq), NATIVE(S_EquipBoosterReq),
        NATIVE(S_ExpiredBoosterReq), NATIVE(S_StarterPackReq), NATIVE(S_InitTxnReq, FString()),
        NATIVE(S_FinalizeTxnReq), NATIVE(S_CharPropertyReq), NATIVE(S_CharPropertyResetReq), NATIVE(S_QltBalanceReq),
        NATIVE(S_RHMForgotPwdReq), NATIVE(S_EventsReq), NATIVE(ClearRoomDetail), NATIVE(ClearUserInfo),
        NATIVE(ClearInventoryInfo), NATIVE(ClearPartyInfo), NATIVE(ClearUpdatedLevel), NATIVE(ClearGameResult),
        NATIVE(GetItemData))

FItemData UUVNTcpLinkClient::GetItemData(int32 ItemID)
{
    // Returned by value: a caller that changes the row changes its own copy, not the table.
    return ItemTable.FindItem(ItemID);
}

void UUVNTcpLinkClient::ClearRoomDetail(FRoomDetail& Detail)
{
    // The players and the own room status stay: script clears them itself where it needs to.
    Detail.Info = FRoomInfo();
    // 0 is also the position a room's creator gets, so this field alone does not tell a cleared
    // detail from a real one.
    Detail.MyPosition = 0;
    Detail.ScriptIndex = -1;
    Detail.ScriptValue = 0;
}

void UUVNTcpLinkClient::ClearUserInfo(FUserInfo& Info)
{
    // Built anew in place: the structure's own assignment would bind references to its packed 64-bit arrays.
    std::destroy_at(&Info);
    // No object exists between the two calls, so nothing may read Info there. The storage stays
    // the same, and a pointer to Info still finds the fresh object.
    std::construct_at(&Info);
}

void UUVNTcpLinkClient::ClearInventoryInfo(TArray<FInvenElement>& Inventory)
{
    Inventory.Empty();
}

void UUVNTcpLinkClient::ClearPartyInfo(FPartyInfo& Party)
{
    // Id and members are emptied together, as the PARTY_LEAVE_ANS row does.
    Party.PartyID = 0;
    Party.Members.Empty();
}

void UUVNTcpLinkClient::ClearUpdatedLevel(int64& Level)
{
    Level = 0;
}

void UUVNTcpLinkClient::ClearGameResult(FGameResult& Result)
{
    Result.ResetHead();
}
