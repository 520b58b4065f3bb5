// UUVNTcpLinkClient: the game client's link to the lobby server. Script sends each of the lobby's 55 requests
// through a native that calls a virtual sender; every answer and notification the lobby sends is parsed by one
// row of the dispatcher (UVNTcpLinkClientDispatch.cpp), stored in the link's script-visible members and raised
// as script events. Script resets parts of those members with the six reset natives.
#pragma once

#include "ItemDataTable.h"
#include "LobbyStructures.h"
#include "VantorBaseDefine.pb.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Platform/Core/Log.h"

class UUVNTcpLinkClient : public UUVNTcpLink
{
    NATIVE_CLASS(UUVNTcpLinkClient, UUVNTcpLink, VantorGame, CLASS_Transient, Engine)

public:
    // The lobby's packets: every whole frame the receive loop hands out.
    bool HandlePacket(int32 Category, int32 PacketId, const uint8* Payload, int32 Size) override;

    // The request senders, in the order of the class's virtual operations. Each returns true when the request
    // was queued, false when the link is down or the frame was refused.
    virtual bool S_KeepAlive();
    virtual bool S_UserID(int32 Territory, int32 LoginType, const FString& Account, const FString& Password,
                          int64 SteamId, const FString& SteamToken);
    virtual bool S_LogoutReq(const FString& Account);
    virtual bool S_CreateUserReq(const FString& Account, const FString& Nick);
    virtual bool S_RoomListReq(const FString& Account);
    virtual bool S_RoomCreateReq(const FString& Account, const FCLRoomInfo& Settings);
    virtual bool S_RoomModifyReq(const FString& Account, const FCLRoomInfo& Settings);
    virtual bool S_RoomJoinReq(const FString& Account, int32 RoomId, int64 RoomSerial, const FString& Password);
    virtual bool S_RoomStartGameReq(const FString& Account);
    virtual bool S_RoomLeaveReq(const FString& Account);
    virtual bool S_GameLeaveReq(const FString& Account);
    virtual bool S_RoomChangeTeamReq(const FString& Account, int32 Team);
    virtual bool S_RoomReadyReq(const FString& Account);
    virtual bool S_RoomCharSelectReq(const FString& Account, int32 Character);
    virtual bool S_RoomGameReadyReq(const FString& Account, int32 Percent);
    virtual bool S_RoomBreakIntoReq(const FString& Account, bool bJoin);
    virtual bool S_RoomChangeStatusReq(const FString& Account, int32 Status);
    virtual bool S_PickCollectionReq(int32 CollectionType, int32 PickId);
    virtual bool S_ShopSaleItemReq(int32 Sale, const TArray<int32>& ProductIdx, const TArray<int32>& TradeNum,
                                   const TArray<int32>& InvenType);
    virtual bool S_CardCellReq(int32 CharType, int32 SlotIdx, int32 CellInvenPos);
    virtual bool S_EquipAvatarReq(int32 AvatarInvenPos, int32 CharType, int32 AvatarSlot);
    virtual bool S_EquipConsumableReq(int32 ConsumableInvenPos, int32 ConsumableSlot);
    virtual bool S_TutorialReq(int32 Step);
    virtual bool S_GachaReq(int32 InvenType, int32 ItemId, int32 ItemNum);
    virtual bool S_RoomTeamSlotReq(int32 Team, int32 Slots);
    virtual bool S_RoomInviteReq(const FString& Nick);
    virtual bool S_RoomInviteRefusal(int32 MasterUsn, const FString& InviteeNick);
    virtual bool S_RoomForceOutReq(int32 OutUsn);
    virtual bool S_MatchRegisterReq(int32 GameType, int32 MapType, int32 Territory);
    virtual bool S_MatchUnregisterReq(int32 GameType);
    virtual bool S_MatchTeamUpAns(int32 Answer, int32 GameType, int64 MatchId);
    virtual bool S_EquipCardReq(int32 CardInvenPos, int32 CharType, int32 CardSlot);
    virtual bool S_PartyMatchReq(int64 PartyId, int32 GameType, int32 MapType, int32 Territory, bool bReady);
    virtual bool S_PartyMatchAns(int64 PartyId, int32 Answer, int32 GameType);
    virtual bool S_PartyCreateReq();
    virtual bool S_PartyInviteReq(const FString& Nick);
    virtual bool S_PartyJoinReq(int64 PartyId, int32 Answer);
    virtual bool S_PartyLeaveReq();
    virtual bool S_PartyForceOutReq(int32 OutUsn);
    virtual bool S_ResultPickRewardsReq(const TArray<int32>& RewardItemSlot);
    virtual bool S_ToggleAutoAcquisitionReq(bool bAutoFreeKit, bool bAutoKit);
    virtual bool S_ToggleGameIntrusionReq();
    virtual bool S_ToggleExpressMatchReq();
    virtual bool S_ExpiredItemsReq(int32 InvenType);
    virtual bool S_ServerTimeReq();
    virtual bool S_EquipBoosterReq(int32 InvenPos);
    virtual bool S_ExpiredBoosterReq();
    virtual bool S_StarterPackReq();
    virtual bool S_InitTxnReq(int32 CashItemId, const FString& LangCode);
    virtual bool S_FinalizeTxnReq(int64 OrderId);
    virtual bool S_CharPropertyReq(int32 CharType, int32 Property, int32 Points);
    virtual bool S_CharPropertyResetReq(int32 CharType);
    virtual bool S_QltBalanceReq();
    virtual bool S_RHMForgotPwdReq(const FString& RhmAccount);
    virtual bool S_EventsReq(int32 EventType);

    // The stored item row of that id, or the default row (id -1) for an id the item pages did not bring.
    FItemData GetItemData(int32 ItemID);

    // The reset operations behind the reset natives.
    virtual void ClearRoomDetail(FRoomDetail& Detail);
    virtual void ClearUserInfo(FUserInfo& Info);
    virtual void ClearInventoryInfo(TArray<FInvenElement>& Inventory);
    virtual void ClearPartyInfo(FPartyInfo& Party);
    virtual void ClearUpdatedLevel(int64& Level);
    virtual void ClearGameResult(FGameResult& Result);

    SCRIPT_EVENT(EventsAns, void(int32 EventType, int32 EventValue, bool bOn))
    SCRIPT_EVENT(RHMForgotPwdAns, void(int32 Code))
    SCRIPT_EVENT(QltBalanceAns, void(int32 Result, int32 Balance, int32 BonusBalance))
    SCRIPT_EVENT(CharUpdatedLevelNTF, void())
    SCRIPT_EVENT(CharPropertyResetAns, void(int32 Code))
    SCRIPT_EVENT(CharAddPointsAns, void(int32 Code))
    SCRIPT_EVENT(CharPropertyAddAns, void(int32 Code))
    SCRIPT_EVENT(FinalizeTxnAns, void(int32 Result, int64 OrderId, int32 SteamError))
    SCRIPT_EVENT(InitTxnAns, void(int32 Result, int32 CashItemId, int64 OrderId, int32 SteamError))
    SCRIPT_EVENT(StarterPackAns, void(int32 Code))
    SCRIPT_EVENT(ExpiredBoosterAns, void(int32 Code, int32 ExpiredBit))
    SCRIPT_EVENT(EquipBoosterAns, void(int32 Code))
    SCRIPT_EVENT(ServerTimeAns, void(int32 Code))
    SCRIPT_EVENT(ExpiredItemsAns, void(int32 Code, int32 NumExpired))
    SCRIPT_EVENT(ResultPickRewardsNTF, void(int32 Usn))
    SCRIPT_EVENT(ResultPickRewardsAns, void(int32 Code))
    SCRIPT_EVENT(AddPoints, void())
    SCRIPT_EVENT(UpdatePoints, void())
    SCRIPT_EVENT(PartyForceOutNTF, void(int64 PartyId))
    SCRIPT_EVENT(PartyForceOutAns, void(int32 Code))
    SCRIPT_EVENT(PartyLeaveAns, void(int32 Code))
    SCRIPT_EVENT(PartyJoinNTF, void())
    SCRIPT_EVENT(PartyJoinAns, void(int32 Code))
    SCRIPT_EVENT(PartyInviteAns, void(int32 Result))
    SCRIPT_EVENT(PartyCreateAns, void(int32 Code))
    SCRIPT_EVENT(PartyMatchResult, void(int64 PartyId, int32 Code, int32 GameType, int32 MapType))
    SCRIPT_EVENT(PartyMatchNTF, void(int64 PartyId, int32 Usn, int32 Answer, int32 GameType))
    SCRIPT_EVENT(PartyMatchAns, void(int64 PartyId, int32 Result, int32 GameType))
    SCRIPT_EVENT(PartyMatchAsk, void(int64 PartyId, int32 GameType, int32 MapType))
    SCRIPT_EVENT(MatchRoomJoinNTF, void(int32 Code))
    SCRIPT_EVENT(MatchTeamUpCanceled, void(int32 GameType, int32 MapType, int64 MatchId))
    SCRIPT_EVENT(MatchTeamUpNTF, void(int32 UserPos, int32 Answer, int32 GameType, int64 MatchId))
    SCRIPT_EVENT(MatchTeampUpAsk, void(int32 GameType, int32 MapType, int64 MatchId, int32 MyPos))
    SCRIPT_EVENT(MatchUnregisterAns, void(int32 Result, int32 GameType))
    SCRIPT_EVENT(MatchRegisterAns, void(int32 Result, int32 GameType, int32 MapType))
    SCRIPT_EVENT(OptionFlags, void(int32 Code))
    SCRIPT_EVENT(BoosterEffect, void(int32 Code))
    SCRIPT_EVENT(AchievementRewardNTF, void())
    SCRIPT_EVENT(EquipConsumableAns,
                 void(int32 Code, int32 ConsumableInvenPos, int32 ConsumableSlot, int32 DeleteInvenPos))
    SCRIPT_EVENT(EquipCardAns, void(int32 Code, int32 CardInvenPos, int32 CharType, int32 CardSlot))
    SCRIPT_EVENT(EquipAvatarAns, void(int32 Code, int32 AvatarInvenPos, int32 CharType, int32 AvatarSlot))
    SCRIPT_EVENT(EquipCardCellAns, void(int32 Code, int32 CharType, int32 SlotIdx, int64 UsedCellIdx))
    SCRIPT_EVENT(DSNotPlay, void(int32 RoomSerial, int32 RoomId, int32 Usn))
    SCRIPT_EVENT(DSDisconnectPlayer, void())
    SCRIPT_EVENT(UpdatedMannerNTF, void(int32 Code, uint8 NewLevel, int32 NewScore))
    SCRIPT_EVENT(UpdatedLevelNTF, void(int32 Code, int32 NewLevel, int32 NewExperience))
    SCRIPT_EVENT(AccountRecordNtf, void())
    SCRIPT_EVENT(AccumulatedRecordNtf, void())
    SCRIPT_EVENT(GameResult, void())
    SCRIPT_EVENT(RoomReadyNTF, void(int32 Usn, int32 Ready))
    SCRIPT_EVENT(RoomReadyAns, void(int32 Code, int32 Ready))
    SCRIPT_EVENT(ErrorOccuredNTF, void(int32 Code))
    SCRIPT_EVENT(RoomForceClosedNTF, void(int32 Code))
    SCRIPT_EVENT(SelectCharNTF, void(int32 Usn, int32 Character))
    SCRIPT_EVENT(SelectCharAns, void(int32 Code, int32 Character))
    SCRIPT_EVENT(RoomUpdatedLevelNTF, void(int32 Usn, int32 NewLevel))
    SCRIPT_EVENT(ChangeTeamNTF, void(bool bFound, int32 BeforePosition, int32 Position))
    SCRIPT_EVENT(RoomForceOutNTF, void(int32 RoomId, int64 RoomSerial))
    SCRIPT_EVENT(RoomForceOutAns, void(int32 Code))
    SCRIPT_EVENT(RoomInviteAns, void(int32 Result))
    SCRIPT_EVENT(RoomTeamSlotNTF, void())
    SCRIPT_EVENT(RoomTeamSlotAns, void(int32 Code))
    SCRIPT_EVENT(ChangeTeamAns, void(int32 Code, int32 Position))
    SCRIPT_EVENT(LeaveGameNTF, void(bool bFound))
    SCRIPT_EVENT(LeaveGameAns, void(int32 Code))
    SCRIPT_EVENT(LeaveRoomAns, void(int32 Code))
    SCRIPT_EVENT(EndGameNTF, void())
    SCRIPT_EVENT(StartGameNTF, void(int32 Code))
    SCRIPT_EVENT(StartGameAns, void(int32 Code))
    SCRIPT_EVENT(RoomChangeStatusNTF, void(int32 Usn, int32 Status))
    SCRIPT_EVENT(RoomChangeStatusAns, void(int32 Code, int32 Status))
    SCRIPT_EVENT(JoinRoomAns, void(int32 Code))
    SCRIPT_EVENT(ModifyRoomNTF, void())
    SCRIPT_EVENT(ModifyRoomAns, void(int32 Code))
    SCRIPT_EVENT(CreateRoomAns, void(int32 Code))
    SCRIPT_EVENT(RoomListAns, void(int32 Code))
    SCRIPT_EVENT(RoomPickCollectionNTF, void(int32 Usn, int32 CollectionType))
    SCRIPT_EVENT(PickCollectionAns, void(int32 Code, int32 CollectionType))
    SCRIPT_EVENT(LogoutAns, void(int32 Code))
    SCRIPT_EVENT(CreateUserAns, void(int32 Code))
    SCRIPT_EVENT(UserDaily, void(int32 Code))
    SCRIPT_EVENT(Achievements, void(int32 Code))
    SCRIPT_EVENT(DSBrokerLoginNTF, void(int32 Code))
    SCRIPT_EVENT(MatchingData, void(int32 Code))
    SCRIPT_EVENT(CharacterSettings, void(int32 Code))
    SCRIPT_EVENT(Last10Records, void(int32 Code))
    SCRIPT_EVENT(UserCollections, void(int32 Code))
    SCRIPT_EVENT(UserAchievements, void(int32 Code))
    SCRIPT_EVENT(ShopItemsNtf, void())
    SCRIPT_EVENT(GameDataNtf, void())
    SCRIPT_EVENT(TutorialAns, void(int32 Code, uint8 Step))
    SCRIPT_EVENT(LoginAns,
                 void(int32 Code, int32 Usn, int32 RoomId, int64 RoomSerial, int32 SteamError, int64 BlockSeconds))
    SCRIPT_EVENT(ResetRoomDetail, void())
    SCRIPT_EVENT(PartyLeaveNTF, void(int32 Usn, const FString& Nick))
    SCRIPT_EVENT(PartyInviteNTF, void(int64 PartyId, const FString& MasterNick))
    SCRIPT_EVENT(OptNoticeNtf, void(int32 Importance, const FString& Contents))
    SCRIPT_EVENT(RoomBreakIntoAns, void(int32 Code, const FString& Address, int32 Port))
    SCRIPT_EVENT(RoomInviteRefusal, void(const FString& InviteeNick))
    SCRIPT_EVENT(RoomInviteNTF, void(int32 RoomId, int64 RoomSerial, int32 MasterUsn, const FString& MasterNick,
                                     const FString& Password))
    SCRIPT_EVENT(LeaveRoomNTF, void(bool bFound, int32 MasterUsn, const FString& Nick))
    SCRIPT_EVENT(StartResultNTF, void(int32 Code, const FString& Address, int32 Port))
    // The player is the event's own copy: script may change it without touching RoomDetail.
    SCRIPT_EVENT(JoinRoomNTF, void(FRoomPlayer Player))
    SCRIPT_EVENT(UpdatedInvenNtf, void(const TArray<int32>& InvenTypes))
    SCRIPT_EVENT(GachaAns, void(int32 Code, int32 InvenType, int32 ItemId, const TArray<int32>& InvenTypes,
                                const TArray<int64>& InvenSerials))
    SCRIPT_EVENT(RewardsAns, void(int32 RewardType, const TArray<int32>& InvenTypes, const TArray<int64>& InvenSerials))
    SCRIPT_EVENT(ShopSaleAns, void(int32 Result, int32 Sale, const TArray<int32>& PointTypes, bool bCharactersBought))

    // The account name of the last login answer.
    FString AccountName;
    // The server time of the last successful SERVERTIME_ANS, in the server's form.
    int64 ServerTime = 0;
    // The revision of RoomList, sent with every room-list request.
    uint64 RoomListRevision = 0;
    // Character level changes, appended by the level notice; script reads and clears them.
    TArray<FCharLevelUpdate> UpdatedLevels;
    TArray<FRoomInfo> RoomList;
    // The room the user is in.
    FRoomDetail RoomDetail;
    // The signed-in user's data.
    FClientUserData UserData;
    FGameResult LastGameResult;
    FItemDataTable ItemTable;
    TArray<FShopItem> ShopItems;
    FPartyInfo PartyInfo;
    // Achievement rewards in arrival order; native code never empties the list, and stops adding to it once it
    // holds MaxPendingAchievementRewards that script has not taken.
    TArray<FRewardElement> AchievementRewards;
    TArray<FClientTextPairRecord> TextPairRecords;

private:
    // Queues one request and flushes it at once, then logs the line; false when nothing was queued.
    template <typename... ArgTypes>
    bool SendRequest(int32 PacketId, const google::protobuf::MessageLite& Request, const char* LogFormat,
                     const ArgTypes&... LogArgs);
    bool SendRequest(int32 PacketId, const google::protobuf::MessageLite& Request);
    // The socket layer is up and the link has its socket.
    bool IsLinkUp();
    // Whether a request's enumerated argument is a member of its field's enumeration. The lobby could not parse
    // a request with one that is not, so it is refused with a log line rather than reported as sent.
    template <typename EnumType>
    bool IsMember(int32 PacketId, const char* Field, int32 Value)
    {
        return IsEnumMember<EnumType>(NAME_VNTcpClient, QV::DEF::CT_CLIENT, PacketId, Field, Value);
    }
    template <typename EnumType>
    bool AreMembers(int32 PacketId, const char* Field, const TArray<int32>& Values)
    {
        for (const int32 Value : Values)
        {
            if (!IsMember<EnumType>(PacketId, Field, Value))
            {
                return false;
            }
        }
        return true;
    }
};

template <typename... ArgTypes>
bool UUVNTcpLinkClient::SendRequest(int32 PacketId, const google::protobuf::MessageLite& Request, const char* LogFormat,
                                    const ArgTypes&... LogArgs)
{
    if (!IsLinkUp())
    {
        return false;
    }
    // A refused frame (too long) has logged its own line; the request is not reported as sent.
    const bool bQueued = SendMessage(PacketId, Request);
    FlushSendBuffer();
    if (bQueued && LogFormat)
    {
        VLog(NAME_VNTcpClient, LogFormat, GetName(), PacketIDName(QV::DEF::CT_CLIENT, PacketId), LogArgs...);
    }
    return bQueued;
}
