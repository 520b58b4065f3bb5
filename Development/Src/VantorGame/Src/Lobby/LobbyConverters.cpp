/*
 * Copies lobby messages into the game's own records, and player results and room settings back
 * into messages. Most readers write into a record the caller owns: single fields are overwritten,
 * an absent one with its protobuf default, but fixed arrays are overwritten only as far as the
 * message's list reaches. A caller that reuses a record therefore has to clear it when older array
 * entries must not remain. ReadGameResult is the outermost reader for a finished game and works
 * down through the players to their character records.
 */
#include "LobbyConverters.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"

#include <algorithm>

namespace
{
// Copies the first entries of a repeated 32-bit field into fixed storage, as many as both have.
template <typename ValueType, typename StorageType, std::size_t Count>
void ReadFirstEntries(const google::protobuf::RepeatedField<ValueType>& List, StorageType (&Storage)[Count])
{
    // The shorter side sets the count: 5 entries into storage for 3 drop the last two, while 2
    // entries leave the third element as it was.
    const int32 Taken = std::min<int32>(List.size(), static_cast<int32>(Count));
    for (int32 Index = 0; Index < Taken; ++Index)
    {
        Storage[Index] = static_cast<StorageType>(List.Get(Index));
    }
}

void ReadCharacterRecord(const QV::DEF::CHARACTER_RECORD& Message, FCharacterRecord& Record)
{
    Record.CharType = LowByte(Message.chartype());
    Record.Kills = Message.kills();
    Record.Deaths = Message.deaths();
    Record.Assists = Message.assists();
    Record.PlayTime = Message.playtime();
}
} // namespace

// Updates Room in place; open slots of teams that the message does not list keep their earlier
// values.
void ReadRoomInfo(const QV::DEF::ROOM_INFO& Message, FRoomInfo& Room)
{
    Room.RoomID = Message.rid();
    Room.RoomSerial = Message.rsn();
    Room.Status = Message.status();
    Room.Title = FromWireText(Message.title());
    Room.MapID = Message.mapid();
    Room.MasterNick = FromWireText(Message.master());
    Room.MasterUsn = Message.masterusn();
    Room.UseSlot = Message.useslot();
    Room.MaxSlot = Message.maxslot();
    Room.Public = Message.pub();
    ReadFirstEntries(Message.teamopenslots(), Room.TeamOpenSlots);
    Room.GameType = LowByte(Message.gametype());
}

// Starts from a new member, so nothing carries over from an earlier message.
FPartyMember ReadPartyMember(const QV::DEF::PARTY_PLAYER& Message)
{
    FPartyMember Member;
    Member.Usn = Message.usn();
    Member.Nick = FromWireText(Message.nick());
    Member.TitleID = static_cast<int32>(Message.titleid());
    Member.EmblemID = static_cast<int32>(Message.emblemid());
    Member.Level = static_cast<int32>(Message.level());
    Member.bConnected = Message.connected();
    return Member;
}

// Expects a complete message, not a set of changes: a single field that is absent still overwrites
// the stored value with its default. Only the slot, quantity and consumable arrays keep entries
// that the message does not reach.
void ReadUserInfo(const QV::DEF::USER_INFO& Message, FUserInfo& Info)
{
    Info.Nick = FromWireText(Message.nick());
    Info.Message = FromWireText(Message.message());
    Info.TitleID = Message.titleid();
    Info.EmblemID = Message.emblemid();
    Info.AccountLevel = Message.accountlevel();
    Info.RoomStatus = Message.roomstatus();
    Info.ClanID = Message.clanid();
    Info.CurrentExperience = Low32(Message.currentexperience());
    Info.AchievementsScore = Message.achievementsscore();
    Info.MannerLevel = LowByte(Message.mannerlevel());
    Info.MannerScore = Message.mannerscore();
    Info.SeedPoint = Message.seedpoint();
    Info.GrandPoint = Message.grandpoint();
    Info.FreeKitPoint = Message.freekitpoint();
    Info.KitPoint = Message.kitpoint();
    Info.BonusCash = Message.bonuscash();
    Info.Cash = Message.cash();
    Info.AIKitPoint = Message.aikitpoint();
    ReadFirstEntries(Message.invenmaxslot(), Info.InvenMaxSlot);
    ReadFirstEntries(Message.invenquantity(), Info.InvenQuantity);
    Info.SignUpDate = Message.signupdate();
    Info.LastLoginDate = Message.lastlogindate();
    Info.LastLogoutDate = Message.lastlogoutdate();
    Info.BlockDate = Message.blockdate();
    Info.LastUseCellCircuit = Message.lastusecellcircuit();
    // The 64-bit slots sit on 4-byte boundaries: they are written in place, never through a reference.
    const int32 Slots = std::min<int32>(Message.lastuseconsumableslot_size(), LobbyRecords::NumConsumableSlots);
    // ReadFirstEntries takes its storage by array reference, so this copy has its own loop. The
    // rule is the same: surplus entries are dropped and slots without an entry keep their value.
    for (int32 Slot = 0; Slot < Slots; ++Slot)
    {
        Info.ConsumableSlots[Slot] = Message.lastuseconsumableslot(Slot);
    }
}

// Clears the whole record first, so here, unlike in ReadUserInfo, nothing of the earlier contents
// can remain.
void ReadAccumulatedRecord(const QV::DEF::ACCUMULATED_RECORD& Message, FAccumulatedRecord& Record)
{
    // Absent fields read as 0, which is what the record is zeroed to first.
    Record = FAccumulatedRecord();
    Record.TotalWin = Message.totalwin();
    Record.TotalLose = Message.totallose();
    Record.TotalContribution = Message.totalcontribution();
    Record.TotalMVP = Message.totalmvp();
    Record.TotalEscape = Message.totalescape();
    Record.RankTotalWin = Message.ranktotalwin();
    Record.RankTotalLose = Message.ranktotallose();
    Record.RankTotalContribution = Message.ranktotalcontribution();
    Record.RankTotalMVP = Message.ranktotalmvp();
    Record.RankTotalEscape = Message.ranktotalescape();
}

void ReadDetailedRecord(const QV::DEF::DETAILED_RECORD& Message, FDetailedRecord& Record)
{
    Record.GameLogFile = FromWireText(Message.gamelogfile());
    Record.StartGameDate = Message.startgamedate();
    Record.EndGameDate = Message.endgamedate();
    Record.MapID = Message.mapid();
    Record.GameType = LowByte(Message.gametype());
    Record.MostPickCharacter = Message.mostpickcharacter();
    Record.GameResultCode = LowByte(Message.gameresult());
    Record.KillPoint = Message.killpoint();
    Record.DeathPoint = Message.deathpoint();
    Record.AssistPoint = Message.assistpoint();
    Record.ContributionPoint = Message.contributionpoint();
    Record.MVPFlag = Message.mvpflag();
    Record.GetExperience = Message.getexperience();
    Record.GetSeed = Message.getseed();
    Record.GetGrand = Message.getgrand();
    // Item ids past the storage are dropped, and elements without an id keep what the record held
    // before.
    ReadFirstEntries(Message.getitemid(), Record.GetItemID);
}

// Reads one player's line of a game result; WritePlayerResult is its counterpart. Reward slots and
// character records that the message does not reach are left untouched.
void ReadPlayerResult(const QV::DEF::PLAYER_RESULT& Message, FPlayerResult& Result)
{
    Result.Nick = FromWireText(Message.nick());
    Result.Usn = Message.usn();
    Result.TeamNum = LowByte(Message.teamnum());
    Result.bConnected = Message.connected();
    Result.bIntrusion = Message.intrusion();
    Result.Character = LowByte(Message.character());
    Result.Score = Message.score();
    Result.Kill = Message.kill();
    Result.Deaths = Message.deaths();
    Result.Assist = Message.assist();
    Result.Seed = Message.seed();
    // As many rewards as there are ids, at most three; a type the list lacks keeps its value.
    const int32 Rewards = std::min<int32>(Message.rewarditemid_size(), NumRewardSlots);
    // The id list alone decides how many slots are filled; types beyond it are ignored.
    for (int32 Slot = 0; Slot < Rewards; ++Slot)
    {
        Result.RewardItemID[Slot] = Message.rewarditemid(Slot);
        // The slot's present type is passed as the fallback. With ids 10 and 11 but the single
        // type 2, slot 0 gets type 2 and slot 1 gets id 11 with the type it already had.
        Result.RewardItemType[Slot] = LowByte(ListEntry(Message.rewarditemtype(), Slot, Result.RewardItemType[Slot]));
    }
    // Records are matched by position, not by character type: entry 0 of the message goes to entry
    // 0 of the result.
    const int32 Records = std::min<int32>(Message.charsrecords_size(), LobbyRecords::NumCharacters);
    for (int32 Index = 0; Index < Records; ++Index)
    {
        ReadCharacterRecord(Message.charsrecords(Index), Result.CharRecords[Index]);
    }
}

// Fills the result of a finished game, the head first and then one entry per player. The loop
// writes only the first ResultCount entries of Players, so readers have to go by that count.
void ReadGameResult(const QV::CL::GAME_RESULT_NTF& Message, FGameResult& Result)
{
    // The Korean text names the winning team and the number of player results received; that
    // number is logged before it is limited.
    VLog(NAME_VNTcpClient, "game type:%d, 승리팀:%d, 받은 Result인원 : %d", Message.gametype(), Message.winnerteam(),
         Message.playerresult_size());
    Result.ResetHead();
    Result.GameType = LowByte(Message.gametype());
    Result.WinnerTeam = Message.winnerteam();
    Result.Team1MVPIndex = Message.team1mvpindex();
    Result.Team2MVPIndex = Message.team2mvpindex();
    Result.ElapsedTime = Message.elapsedtime();
    Result.ResultCount = Message.playerresult_size();
    // The count must be cut before the loop, which uses it to index the fixed Players storage.
    // With two results too many, the last two are dropped and the log says that the number
    // received exceeds the limit.
    if (Result.ResultCount > MaxResultPlayers)
    {
        VLog(NAME_VNTcpClient, "받은 Result인원이 초과한다 : %d", Result.ResultCount);
        Result.ResultCount = MaxResultPlayers;
    }
    for (int32 Index = 0; Index < Result.ResultCount; ++Index)
    {
        ReadPlayerResult(Message.playerresult(Index), Result.Players[Index]);
    }
}

// Expects a message whose lists are empty: the single fields are overwritten, but rewards and
// character records are appended, so a message used before would carry the old entries ahead of
// the new.
void WritePlayerResult(const FPlayerResult& Result, QV::DEF::PLAYER_RESULT& Message)
{
    Message.set_nick(ToWireText(Result.Nick));
    Message.set_usn(Result.Usn);
    Message.set_teamnum(Result.TeamNum);
    Message.set_connected(Result.bConnected != 0);
    Message.set_intrusion(Result.bIntrusion != 0);
    Message.set_character(Result.Character);
    Message.set_score(Result.Score);
    Message.set_kill(Result.Kill);
    Message.set_deaths(Result.Deaths);
    Message.set_assist(Result.Assist);
    Message.set_seed(Result.Seed);
    // Writes every slot, empty ones too, and adds type and id in pairs. Equal positions in the two
    // lists thus belong to the same reward, which is how ReadPlayerResult reads them back.
    for (int32 Slot = 0; Slot < NumRewardSlots; ++Slot)
    {
        Message.add_rewarditemtype(Result.RewardItemType[Slot]);
        Message.add_rewarditemid(Result.RewardItemID[Slot]);
    }
    // All records go out in array order, unused ones included, because the reader matches them by
    // position.
    for (const FCharacterRecord& Record : Result.CharRecords)
    {
        QV::DEF::CHARACTER_RECORD& Out = *Message.add_charsrecords();
        Out.set_chartype(Record.CharType);
        Out.set_kills(Record.Kills);
        Out.set_deaths(Record.Deaths);
        Out.set_assists(Record.Assists);
        Out.set_playtime(Record.PlayTime);
    }
}

void WriteRoomSettings(const FCLRoomInfo& Settings, QV::DEF::CL_ROOM_INFO& Message)
{
    Message.set_title(ToWireText(Settings.Title));
    Message.set_mapid(Settings.MapID);
    // An empty password is not written at all, so in a new message the field stays absent; a
    // message that already has a password keeps it.
    if (!Settings.Password.IsEmpty())
    {
        Message.set_password(ToWireText(Settings.Password));
    }
    Message.set_gametype(Settings.GameType);
}
