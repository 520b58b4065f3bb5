// A script class of the lobby link for the tests and the fuzz target: it handles every event the link raises
// and records each as one line of text, "LoginAns(2, 1001, -1, -1, -1, -1)", in the order raised. A test may
// also give it something to do inside a handler, as script may.
#pragma once

#include "Development/Src/VantorGame/Src/Lobby/UVNTcpLinkClient.h"

#include <functional>
#include <string>
#include <vector>

// Apart from JoinRoomNTF, the handlers hold no logic: each passes its own name and its arguments,
// in parameter order, to Record. The name is written out as a string, so it has to be kept equal
// to the method's name, since the tests find events by that text. A new event needs a method here
// and a HANDLE entry in the source file's list. Events grows for as long as the link lives unless
// a test clears it.
class UScriptLobbyLink : public UUVNTcpLinkClient
{
    NATIVE_CLASS(UScriptLobbyLink, UUVNTcpLinkClient, TestScript, 0x8, Engine)

public:
    // Every event raised, in order, ReceivedPacket included.
    std::vector<std::string> Events;
    // Runs inside every handler, after the event is recorded; gets the event's name.
    std::function<void(UScriptLobbyLink&, const std::string&)> OnEvent;
    // Only events other than ReceivedPacket.
    std::vector<std::string> Answers() const;
    // True if the event was recorded at least once. Takes either the bare name, whatever the
    // arguments were, or the full line with its arguments; it tells neither how often nor in which
    // order events came.
    bool Heard(const std::string& Event) const;

    // This event is recorded like the others but filtered out by Answers, so a test that compares
    // whole lists can choose whether packet arrivals count.
    void ReceivedPacket(int32 PacketId) { Record("ReceivedPacket", PacketId); }
    // An event without arguments still gets its brackets, as "Opened()", so Heard and Answers can
    // treat every line alike.
    void Opened() { Record("Opened"); }
    void Closed() { Record("Closed"); }
    // The uint8 reason is written as a number: a reason of 3 is recorded as "Failed(3)".
    void Failed(uint8 Reason) { Record("Failed", Reason); }
    // The flag is written as a word: values 1, 2 and true give "EventsAns(1, 2, true)".
    void EventsAns(int32 EventType, int32 EventValue, bool bOn) { Record("EventsAns", EventType, EventValue, bOn); }
    void RHMForgotPwdAns(int32 Code) { Record("RHMForgotPwdAns", Code); }
    void QltBalanceAns(int32 Result, int32 Balance, int32 BonusBalance)
    {
        Record("QltBalanceAns", Result, Balance, BonusBalance);
    }
    void CharUpdatedLevelNTF() { Record("CharUpdatedLevelNTF"); }
    void CharPropertyResetAns(int32 Code) { Record("CharPropertyResetAns", Code); }
    void CharAddPointsAns(int32 Code) { Record("CharAddPointsAns", Code); }
    void CharPropertyAddAns(int32 Code) { Record("CharPropertyAddAns", Code); }
    // OrderId is 64 bits wide between two 32-bit values. Each argument keeps its own type on the
    // way to Describe, so a large order number is written in full.
    void FinalizeTxnAns(int32 Result, int64 OrderId, int32 SteamError)
    {
        Record("FinalizeTxnAns", Result, OrderId, SteamError);
    }
    void InitTxnAns(int32 Result, int32 CashItemId, int64 OrderId, int32 SteamError)
    {
        Record("InitTxnAns", Result, CashItemId, OrderId, SteamError);
    }
    void StarterPackAns(int32 Code) { Record("StarterPackAns", Code); }
    void ExpiredBoosterAns(int32 Code, int32 ExpiredBit) { Record("ExpiredBoosterAns", Code, ExpiredBit); }
    void EquipBoosterAns(int32 Code) { Record("EquipBoosterAns", Code); }
    void ServerTimeAns(int32 Code) { Record("ServerTimeAns", Code); }
    void ExpiredItemsAns(int32 Code, int32 NumExpired) { Record("ExpiredItemsAns", Code, NumExpired); }
    void ResultPickRewardsNTF(int32 Usn) { Record("ResultPickRewardsNTF", Usn); }
    void ResultPickRewardsAns(int32 Code) { Record("ResultPickRewardsAns", Code); }
    void AddPoints() { Record("AddPoints"); }
    void UpdatePoints() { Record("UpdatePoints"); }
    void PartyForceOutNTF(int64 PartyId) { Record("PartyForceOutNTF", PartyId); }
    void PartyForceOutAns(int32 Code) { Record("PartyForceOutAns", Code); }
    void PartyLeaveAns(int32 Code) { Record("PartyLeaveAns", Code); }
    void PartyJoinNTF() { Record("PartyJoinNTF"); }
    void PartyJoinAns(int32 Code) { Record("PartyJoinAns", Code); }
    void PartyInviteAns(int32 Result) { Record("PartyInviteAns", Result); }
    void PartyCreateAns(int32 Code) { Record("PartyCreateAns", Code); }
    void PartyMatchResult(int64 PartyId, int32 Code, int32 GameType, int32 MapType)
    {
        Record("PartyMatchResult", PartyId, Code, GameType, MapType);
    }
    void PartyMatchNTF(int64 PartyId, int32 Usn, int32 Answer, int32 GameType)
    {
        Record("PartyMatchNTF", PartyId, Usn, Answer, GameType);
    }
    void PartyMatchAns(int64 PartyId, int32 Result, int32 GameType)
    {
        Record("PartyMatchAns", PartyId, Result, GameType);
    }
    void PartyMatchAsk(int64 PartyId, int32 GameType, int32 MapType)
    {
        Record("PartyMatchAsk", PartyId, GameType, MapType);
    }
    void MatchRoomJoinNTF(int32 Code) { Record("MatchRoomJoinNTF", Code); }
    void MatchTeamUpCanceled(int32 GameType, int32 MapType, int64 MatchId)
    {
        Record("MatchTeamUpCanceled", GameType, MapType, MatchId);
    }
    void MatchTeamUpNTF(int32 UserPos, int32 Answer, int32 GameType, int64 MatchId)
    {
        Record("MatchTeamUpNTF", UserPos, Answer, GameType, MatchId);
    }
    void MatchTeampUpAsk(int32 GameType, int32 MapType, int64 MatchId, int32 MyPos)
    {
        Record("MatchTeampUpAsk", GameType, MapType, MatchId, MyPos);
    }
    void MatchUnregisterAns(int32 Result, int32 GameType) { Record("MatchUnregisterAns", Result, GameType); }
    void MatchRegisterAns(int32 Result, int32 GameType, int32 MapType)
    {
        Record("MatchRegisterAns", Result, GameType, MapType);
    }
    void OptionFlags(int32 Code) { Record("OptionFlags", Code); }
    void BoosterEffect(int32 Code) { Record("BoosterEffect", Code); }
    void AchievementRewardNTF() { Record("AchievementRewardNTF"); }
    void EquipConsumableAns(int32 Code, int32 ConsumableInvenPos, int32 ConsumableSlot, int32 DeleteInvenPos)
    {
        Record("EquipConsumableAns", Code, ConsumableInvenPos, ConsumableSlot, DeleteInvenPos);
    }
    void EquipCardAns(int32 Code, int32 CardInvenPos, int32 CharType, int32 CardSlot)
    {
        Record("EquipCardAns", Code, CardInvenPos, CharType, CardSlot);
    }
    void EquipAvatarAns(int32 Code, int32 AvatarInvenPos, int32 CharType, int32 AvatarSlot)
    {
        Record("EquipAvatarAns", Code, AvatarInvenPos, CharType, AvatarSlot);
    }
    void EquipCardCellAns(int32 Code, int32 CharType, int32 SlotIdx, int64 UsedCellIdx)
    {
        Record("EquipCardCellAns", Code, CharType, SlotIdx, UsedCellIdx);
    }
    void DSNotPlay(int32 RoomSerial, int32 RoomId, int32 Usn) { Record("DSNotPlay", RoomSerial, RoomId, Usn); }
    void DSDisconnectPlayer() { Record("DSDisconnectPlayer"); }
    // NewLevel is a uint8 here, whereas UpdatedLevelNTF takes its level as an int32; both come out
    // as plain decimal numbers, so the lines of the two events read alike.
    void UpdatedMannerNTF(int32 Code, uint8 NewLevel, int32 NewScore)
    {
        Record("UpdatedMannerNTF", Code, NewLevel, NewScore);
    }
    void UpdatedLevelNTF(int32 Code, int32 NewLevel, int32 NewExperience)
    {
        Record("UpdatedLevelNTF", Code, NewLevel, NewExperience);
    }
    void AccountRecordNtf() { Record("AccountRecordNtf"); }
    void AccumulatedRecordNtf() { Record("AccumulatedRecordNtf"); }
    void GameResult() { Record("GameResult"); }
    void RoomReadyNTF(int32 Usn, int32 Ready) { Record("RoomReadyNTF", Usn, Ready); }
    void RoomReadyAns(int32 Code, int32 Ready) { Record("RoomReadyAns", Code, Ready); }
    void ErrorOccuredNTF(int32 Code) { Record("ErrorOccuredNTF", Code); }
    void RoomForceClosedNTF(int32 Code) { Record("RoomForceClosedNTF", Code); }
    void SelectCharNTF(int32 Usn, int32 Character) { Record("SelectCharNTF", Usn, Character); }
    void SelectCharAns(int32 Code, int32 Character) { Record("SelectCharAns", Code, Character); }
    void RoomUpdatedLevelNTF(int32 Usn, int32 NewLevel) { Record("RoomUpdatedLevelNTF", Usn, NewLevel); }
    void ChangeTeamNTF(bool bFound, int32 BeforePosition, int32 Position)
    {
        Record("ChangeTeamNTF", bFound, BeforePosition, Position);
    }
    void RoomForceOutNTF(int32 RoomId, int64 RoomSerial) { Record("RoomForceOutNTF", RoomId, RoomSerial); }
    void RoomForceOutAns(int32 Code) { Record("RoomForceOutAns", Code); }
    void RoomInviteAns(int32 Result) { Record("RoomInviteAns", Result); }
    void RoomTeamSlotNTF() { Record("RoomTeamSlotNTF"); }
    void RoomTeamSlotAns(int32 Code) { Record("RoomTeamSlotAns", Code); }
    void ChangeTeamAns(int32 Code, int32 Position) { Record("ChangeTeamAns", Code, Position); }
    void LeaveGameNTF(bool bFound) { Record("LeaveGameNTF", bFound); }
    void LeaveGameAns(int32 Code) { Record("LeaveGameAns", Code); }
    void LeaveRoomAns(int32 Code) { Record("LeaveRoomAns", Code); }
    void EndGameNTF() { Record("EndGameNTF"); }
    void StartGameNTF(int32 Code) { Record("StartGameNTF", Code); }
    void StartGameAns(int32 Code) { Record("StartGameAns", Code); }
    void RoomChangeStatusNTF(int32 Usn, int32 Status) { Record("RoomChangeStatusNTF", Usn, Status); }
    void RoomChangeStatusAns(int32 Code, int32 Status) { Record("RoomChangeStatusAns", Code, Status); }
    void JoinRoomAns(int32 Code) { Record("JoinRoomAns", Code); }
    void ModifyRoomNTF() { Record("ModifyRoomNTF"); }
    void ModifyRoomAns(int32 Code) { Record("ModifyRoomAns", Code); }
    void CreateRoomAns(int32 Code) { Record("CreateRoomAns", Code); }
    void RoomListAns(int32 Code) { Record("RoomListAns", Code); }
    void RoomPickCollectionNTF(int32 Usn, int32 CollectionType)
    {
        Record("RoomPickCollectionNTF", Usn, CollectionType);
    }
    void PickCollectionAns(int32 Code, int32 CollectionType) { Record("PickCollectionAns", Code, CollectionType); }
    void LogoutAns(int32 Code) { Record("LogoutAns", Code); }
    void CreateUserAns(int32 Code) { Record("CreateUserAns", Code); }
    void UserDaily(int32 Code) { Record("UserDaily", Code); }
    void Achievements(int32 Code) { Record("Achievements", Code); }
    void DSBrokerLoginNTF(int32 Code) { Record("DSBrokerLoginNTF", Code); }
    void MatchingData(int32 Code) { Record("MatchingData", Code); }
    void CharacterSettings(int32 Code) { Record("CharacterSettings", Code); }
    void Last10Records(int32 Code) { Record("Last10Records", Code); }
    void UserCollections(int32 Code) { Record("UserCollections", Code); }
    void UserAchievements(int32 Code) { Record("UserAchievements", Code); }
    void ShopItemsNtf() { Record("ShopItemsNtf"); }
    void GameDataNtf() { Record("GameDataNtf"); }
    void TutorialAns(int32 Code, uint8 Step) { Record("TutorialAns", Code, Step); }
    // The line lists the arguments in this order: Code 2, Usn 1001 and -1 for the remaining four
    // give "LoginAns(2, 1001, -1, -1, -1, -1)". Swapping two arguments in the Record call would
    // change what the tests compare against.
    void LoginAns(int32 Code, int32 Usn, int32 RoomId, int64 RoomSerial, int32 SteamError, int64 BlockSeconds)
    {
        Record("LoginAns", Code, Usn, RoomId, RoomSerial, SteamError, BlockSeconds);
    }
    void ResetRoomDetail() { Record("ResetRoomDetail"); }
    // The nick is recorded in quotes, so Usn 7 and nick ab give PartyLeaveNTF(7, "ab"), and an
    // empty nick still shows as a pair of quotes.
    void PartyLeaveNTF(int32 Usn, const FString& Nick) { Record("PartyLeaveNTF", Usn, Nick); }
    void PartyInviteNTF(int64 PartyId, const FString& MasterNick) { Record("PartyInviteNTF", PartyId, MasterNick); }
    void OptNoticeNtf(int32 Importance, const FString& Contents) { Record("OptNoticeNtf", Importance, Contents); }
    void RoomBreakIntoAns(int32 Code, const FString& Address, int32 ServerPort)
    {
        Record("RoomBreakIntoAns", Code, Address, ServerPort);
    }
    void RoomInviteRefusal(const FString& InviteeNick) { Record("RoomInviteRefusal", InviteeNick); }
    void RoomInviteNTF(int32 RoomId, int64 RoomSerial, int32 MasterUsn, const FString& MasterNick,
                       const FString& Password)
    {
        Record("RoomInviteNTF", RoomId, RoomSerial, MasterUsn, MasterNick, Password);
    }
    void LeaveRoomNTF(bool bFound, int32 MasterUsn, const FString& Nick)
    {
        Record("LeaveRoomNTF", bFound, MasterUsn, Nick);
    }
    void StartResultNTF(int32 Code, const FString& Address, int32 ServerPort)
    {
        Record("StartResultNTF", Code, Address, ServerPort);
    }
    // Script owns its copy of the player: changing it leaves the room's record alone.
    void JoinRoomNTF(FRoomPlayer Player)
    {
        // Recording comes before the change below, so the line holds the nick as the link passed
        // it. A test can then check that the room's own player still has that nick although the
        // handler has overwritten its copy.
        Record("JoinRoomNTF", Player);
        Player.Nick = u"changed by script";
    }
    // A list is one argument in square brackets: types 1 and 4 give "UpdatedInvenNtf([1, 4])", and
    // an empty list gives "UpdatedInvenNtf([])".
    void UpdatedInvenNtf(const TArray<int32>& InvenTypes) { Record("UpdatedInvenNtf", InvenTypes); }
    // The two lists are recorded side by side without being paired or checked for equal length, so
    // a mismatch between types and serials stays visible in the line.
    void GachaAns(int32 Code, int32 InvenType, int32 ItemId, const TArray<int32>& InvenTypes,
                  const TArray<int64>& InvenSerials)
    {
        Record("GachaAns", Code, InvenType, ItemId, InvenTypes, InvenSerials);
    }
    void RewardsAns(int32 RewardType, const TArray<int32>& InvenTypes, const TArray<int64>& InvenSerials)
    {
        Record("RewardsAns", RewardType, InvenTypes, InvenSerials);
    }
    void ShopSaleAns(int32 Result, int32 Sale, const TArray<int32>& PointTypes, bool bCharactersBought)
    {
        Record("ShopSaleAns", Result, Sale, PointTypes, bCharactersBought);
    }

private:
    // Builds the event's line, stores it and then runs the test's callback. Each argument is
    // turned into text by the Describe overload for its type, so a handler with a new parameter
    // type needs an overload first. An unsigned 32-bit value, for instance, would not compile,
    // because it converts equally well to several of the number overloads.
    template <typename... ArgTypes>
    void Record(const char* EventName, const ArgTypes&... Args)
    {
        std::string Line = EventName;
        Line += '(';
        // Empty before the first argument and a comma with a space from then on, so 4 and 9 give
        // "(4, 9)" with nothing trailing. The fold below runs from left to right, which keeps the
        // arguments in order. For an event without arguments the fold expands to nothing and the
        // variable goes unused, hence the attribute.
        [[maybe_unused]] const char* Separator = "";
        ((Line += Separator, Line += Describe(Args), Separator = ", "), ...);
        Line += ')';
        // Stored before the callback runs, so a callback that reads Events already finds this
        // event as the last line, and events it raises itself are recorded after this one.
        Events.push_back(Line);
        // The callback is optional, and calling an empty std::function would throw.
        if (OnEvent)
        {
            // Runs synchronously inside the handler, so whatever raised the event does not
            // continue until the callback returns. The callback gets the bare name without
            // arguments; it can read those from the last line of Events.
            OnEvent(*this, EventName);
        }
    }

    static std::string Describe(int32 Value) { return std::to_string(Value); }
    static std::string Describe(int64 Value) { return std::to_string(Value); }
    // The value is promoted to int, so 65 is written as "65" and not as the letter A.
    static std::string Describe(uint8 Value) { return std::to_string(Value); }
    // A plain C string passed to Record would land here and not in the FString overload, because a
    // pointer converts to bool by a built-in conversion, which wins over a class's constructor.
    // Text arguments therefore have to be FString.
    static std::string Describe(bool Value) { return Value ? "true" : "false"; }
    // The quotes set text apart from numbers and make an empty string visible. Quotes inside the
    // text are not escaped.
    static std::string Describe(const FString& Value) { return '"' + Value.ToUtf8() + '"'; }
    static std::string Describe(const FRoomPlayer& Player);
    // Joins the elements with a comma and a space, leaving the separator out for index 0: 5 and 6
    // give "[5, 6]", an empty array gives "[]". Elements go straight to std::to_string, so this
    // serves arrays of numbers only.
    template <typename ValueType>
    static std::string Describe(const TArray<ValueType>& Values)
    {
        std::string Text = "[";
        for (int32 Index = 0; Index < Values.Num(); ++Index)
        {
            Text += (Index ? ", " : "") + std::to_string(Values[Index]);
        }
        return Text + "]";
    }
};
