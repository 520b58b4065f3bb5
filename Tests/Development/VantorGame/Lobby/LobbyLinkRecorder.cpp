/*
 * Turns the recorder's event lines into answers for the tests and registers its script handlers.
 * The handlers in the header append one text line per event to the shared Events list, and the
 * queries here only read that list, so they can be called at any time and in any order. The
 * queries compare text, so they depend on the line format that Record writes: the event's name, an
 * opening bracket, the arguments and a closing bracket.
 */
#include "LobbyLinkRecorder.h"

#include <algorithm>

// One entry for each handler the class declares, in the same order, from ReceivedPacket to
// ShopSaleAns. A handler added to the class needs its entry here too, spelled exactly like the
// method.
SCRIPT_HANDLERS(UScriptLobbyLink, HANDLE(ReceivedPacket), HANDLE(Opened), HANDLE(Closed), HANDLE(Failed),
                HANDLE(EventsAns), HANDLE(RHMForgotPwdAns), HANDLE(QltBalanceAns), HANDLE(CharUpdatedLevelNTF),
                HANDLE(CharPropertyResetAns), HANDLE(CharAddPointsAns), HANDLE(CharPropertyAddAns),
                HANDLE(FinalizeTxnAns), HANDLE(InitTxnAns), HANDLE(StarterPackAns), HANDLE(ExpiredBoosterAns),
                HANDLE(EquipBoosterAns), HANDLE(ServerTimeAns), HANDLE(ExpiredItemsAns), HANDLE(ResultPickRewardsNTF),
                HANDLE(ResultPickRewardsAns), HANDLE(AddPoints), HANDLE(UpdatePoints), HANDLE(PartyForceOutNTF),
                HANDLE(PartyForceOutAns), HANDLE(PartyLeaveAns), HANDLE(PartyJoinNTF), HANDLE(PartyJoinAns),
                HANDLE(PartyInviteAns), HANDLE(PartyCreateAns), HANDLE(PartyMatchResult), HANDLE(PartyMatchNTF),
                HANDLE(PartyMatchAns), HANDLE(PartyMatchAsk), HANDLE(MatchRoomJoinNTF), HANDLE(MatchTeamUpCanceled),
                HANDLE(MatchTeamUpNTF), HANDLE(MatchTeampUpAsk), HANDLE(MatchUnregisterAns), HANDLE(MatchRegisterAns),
                HANDLE(OptionFlags), HANDLE(BoosterEffect), HANDLE(AchievementRewardNTF), HANDLE(EquipConsumableAns),
                HANDLE(EquipCardAns), HANDLE(EquipAvatarAns), HANDLE(EquipCardCellAns), HANDLE(DSNotPlay),
                HANDLE(DSDisconnectPlayer), HANDLE(UpdatedMannerNTF), HANDLE(UpdatedLevelNTF), HANDLE(AccountRecordNtf),
                HANDLE(AccumulatedRecordNtf), HANDLE(GameResult), HANDLE(RoomReadyNTF), HANDLE(RoomReadyAns),
                HANDLE(ErrorOccuredNTF), HANDLE(RoomForceClosedNTF), HANDLE(SelectCharNTF), HANDLE(SelectCharAns),
                HANDLE(RoomUpdatedLevelNTF), HANDLE(ChangeTeamNTF), HANDLE(RoomForceOutNTF), HANDLE(RoomForceOutAns),
                HANDLE(RoomInviteAns), HANDLE(RoomTeamSlotNTF), HANDLE(RoomTeamSlotAns), HANDLE(ChangeTeamAns),
                HANDLE(LeaveGameNTF), HANDLE(LeaveGameAns), HANDLE(LeaveRoomAns), HANDLE(EndGameNTF),
                HANDLE(StartGameNTF), HANDLE(StartGameAns), HANDLE(RoomChangeStatusNTF), HANDLE(RoomChangeStatusAns),
                HANDLE(JoinRoomAns), HANDLE(ModifyRoomNTF), HANDLE(ModifyRoomAns), HANDLE(CreateRoomAns),
                HANDLE(RoomListAns), HANDLE(RoomPickCollectionNTF), HANDLE(PickCollectionAns), HANDLE(LogoutAns),
                HANDLE(CreateUserAns), HANDLE(UserDaily), HANDLE(Achievements), HANDLE(DSBrokerLoginNTF),
                HANDLE(MatchingData), HANDLE(CharacterSettings), HANDLE(Last10Records), HANDLE(UserCollections),
                HANDLE(UserAchievements), HANDLE(ShopItemsNtf), HANDLE(GameDataNtf), HANDLE(TutorialAns),
                HANDLE(LoginAns), HANDLE(ResetRoomDetail), HANDLE(PartyLeaveNTF), HANDLE(PartyInviteNTF),
                HANDLE(OptNoticeNtf), HANDLE(RoomBreakIntoAns), HANDLE(RoomInviteRefusal), HANDLE(RoomInviteNTF),
                HANDLE(LeaveRoomNTF), HANDLE(StartResultNTF), HANDLE(JoinRoomNTF), HANDLE(UpdatedInvenNtf),
                HANDLE(GachaAns), HANDLE(RewardsAns), HANDLE(ShopSaleAns))

std::vector<std::string> UScriptLobbyLink::Answers() const
{
    std::vector<std::string> Result;
    // Copies the lines in their recorded order. The prefix includes the bracket, so only the event
    // named exactly ReceivedPacket is dropped; a longer name that merely begins the same way would
    // stay.
    std::copy_if(Events.begin(), Events.end(), std::back_inserter(Result),
                 [](const std::string& Event) { return !Event.starts_with("ReceivedPacket("); });
    return Result;
}

bool UScriptLobbyLink::Heard(const std::string& Event) const
{
    // Event may be a whole line or a bare name. "LoginAns" matches "LoginAns(2, 1001, -1, -1, -1,
    // -1)" through the added bracket, while "Login" matches nothing because the bracket does not
    // follow it.
    return std::any_of(Events.begin(), Events.end(),
                       [&](const std::string& Line) { return Line == Event || Line.starts_with(Event + "("); });
}

std::string UScriptLobbyLink::Describe(const FRoomPlayer& Player)
{
    // The nick goes through the FString overload and so appears in quotes: Usn 1001, nick ab and
    // position 3 give Player(1001, "ab", 3).
    return "Player(" + std::to_string(Player.Usn) + ", " + Describe(Player.Nick) + ", " +
           std::to_string(Player.Position) + ")";
}
