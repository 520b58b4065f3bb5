// Protocol messages into the lobby's script structures and back.
#include "Development/Src/VantorGame/Src/Lobby/LobbyConverters.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Tests/Support/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
// Leaves teamopenslots empty, so each caller decides how many entries the list carries. The serial
// and the game type are chosen too wide for a 32-bit and an 8-bit member, which lets a test tell a
// kept value from a cut one.
QV::DEF::ROOM_INFO MakeRoom()
{
    QV::DEF::ROOM_INFO Room;
    Room.set_rid(12);
    // 2 to the 40th has no bits set in its low 32, so a reader that narrowed the serial would
    // yield 0 and not merely a slightly wrong number.
    Room.set_rsn(int64(1) << 40);
    Room.set_status(QV::DEF::ID_ROOM_STATUS_WAIT);
    Room.set_title(ToWireText(FString(u"Room")));
    Room.set_mapid(3);
    Room.set_master(ToWireText(FString(u"Boss")));
    Room.set_masterusn(77);
    Room.set_useslot(4);
    Room.set_maxslot(8);
    Room.set_pub(QV::DEF::ID_OPEN);
    // 300 is 256 + 44, so the single byte kept by the reader holds 44.
    Room.set_gametype(300);
    return Room;
}

// Adds as many reward types as reward ids: types count up from 1 and ids from 100. Team 257 and
// character 260 both exceed a byte and come back as 1 and 4. Pass more than 3 rewards or more than
// 21 records to exercise the reader's limits.
QV::DEF::PLAYER_RESULT MakePlayerResult(int32 Usn, int32 RewardIds, int32 Records)
{
    QV::DEF::PLAYER_RESULT Result;
    Result.set_nick(ToWireText(FString(u"Ace")));
    Result.set_usn(Usn);
    Result.set_teamnum(257);
    Result.set_connected(true);
    Result.set_character(260);
    Result.set_score(10);
    Result.set_kill(3);
    Result.set_deaths(2);
    Result.set_assist(1);
    Result.set_seed(50);
    Result.set_intrusion(true);
    for (int32 Reward = 0; Reward < RewardIds; ++Reward)
    {
        Result.add_rewarditemtype(Reward + 1);
        Result.add_rewarditemid(100 + Reward);
    }
    for (int32 Type = 0; Type < Records; ++Type)
    {
        QV::DEF::CHARACTER_RECORD& Record = *Result.add_charsrecords();
        // Types run backwards while kills equal the list index: entry 0 is type 20 with 0 kills,
        // entry 20 is type 0 with 20 kills, and entry 21 starts again at type 20. A reader that
        // filed records by type instead of by list position would therefore give different kills.
        Record.set_chartype(20 - (Type % 21));
        Record.set_kills(Type);
        Record.set_deaths(1);
        Record.set_assists(2);
        Record.set_playtime(60);
    }
    return Result;
}
} // namespace

TEST(LobbyConvertersTest, ARoomKeepsTheLowByteOfItsGameTypeAndTheSlotsItWasSent)
{
    QV::DEF::ROOM_INFO Message = MakeRoom();
    Message.add_teamopenslots(2);
    FRoomInfo Room;
    // A marker for an entry the message does not carry: only one slot count is sent, so index 1
    // must still hold 9 after the read.
    Room.TeamOpenSlots[1] = 9;
    ReadRoomInfo(Message, Room);
    EXPECT_EQ(Room.RoomID, 12);
    EXPECT_EQ(int64{Room.RoomSerial}, int64(1) << 40);
    EXPECT_EQ(Room.Status, 1);
    EXPECT_EQ(Room.Title, u"Room");
    EXPECT_EQ(Room.MasterNick, u"Boss");
    EXPECT_EQ(Room.MasterUsn, 77);
    EXPECT_EQ(Room.Public, 1);
    EXPECT_EQ(Room.GameType, 44);
    EXPECT_EQ(Room.TeamOpenSlots[0], 2);
    EXPECT_EQ(Room.TeamOpenSlots[1], 9);

    // The list now reads 2, 0, 1, 2, 3, 4. Entry 1 is present this time, so its 0 replaces the
    // marker 9, and the entries past the room's two teams must not be written anywhere.
    for (int32 Extra = 0; Extra < 5; ++Extra)
    {
        Message.add_teamopenslots(Extra);
    }
    ReadRoomInfo(Message, Room);
    EXPECT_EQ(Room.TeamOpenSlots[1], 0);
}

TEST(LobbyConvertersTest, ARoomMemberTakesEveryFieldButItsReadyState)
{
    QV::DEF::ROOM_PLAYER Message;
    Message.set_usn(5);
    Message.set_nick(ToWireText(FString(u"Kim")));
    Message.set_position(3);
    // The wire field is unsigned and the struct member signed; with its 32 bits kept unchanged,
    // the largest unsigned value reads as -1.
    Message.set_titleid(0xFFFFFFFFu);
    Message.set_emblemid(7);
    Message.set_level(30);
    Message.set_roomstatus(QV::DEF::ID_ROOM_STATUS_PLAY);
    Message.set_intrusion(true);
    FRoomPlayer Player;
    // Both members are preset because the message sets neither. The absent character overwrites 8
    // with 0, while Ready keeps its 1, so whoever fills a reused player must set Ready separately.
    Player.Ready = 1;
    Player.Character = 8;
    ReadRoomPlayer(Message, Player);
    EXPECT_EQ(Player.Usn, 5);
    EXPECT_EQ(Player.Nick, u"Kim");
    EXPECT_EQ(Player.Position, 3);
    EXPECT_EQ(Player.TitleID, -1);
    EXPECT_EQ(Player.EmblemID, 7);
    EXPECT_EQ(Player.Level, 30);
    EXPECT_EQ(Player.RoomStatus, 3);
    EXPECT_TRUE(Player.bIntrusion);
    EXPECT_EQ(Player.Character, 0);
    EXPECT_EQ(Player.Ready, 1);

    QV::DEF::ROOM_PLAYER Written;
    WriteRoomPlayer(Player, Written);
    // The character is 0 here, yet the writer must still mark the field as present. Presence and
    // value are separate in the message, and has_character would be false for a field that was
    // never set.
    ASSERT_TRUE(Written.has_character());
    Written.set_character(4);
    QV::DEF::ROOM_PLAYER Parsed;
    // Parsing returns false when a required field is missing, so the round trip also shows that
    // WriteRoomPlayer filled the fields the message demands.
    ASSERT_TRUE(Parsed.ParseFromString(Written.SerializeAsString()));
    ReadRoomPlayer(Parsed, Player);
    EXPECT_EQ(Player.Nick, u"Kim");
    EXPECT_EQ(Player.TitleID, -1);
    EXPECT_EQ(Player.Character, 4);
}

TEST(LobbyConvertersTest, AUserKeepsTheLow32BitsOfItsExperienceAndTheListEntriesItWasSent)
{
    QV::DEF::USER_INFO Message;
    Message.set_nick(ToWireText(FString(u"Me")));
    // The value is 3 times 2 to the 32nd plus 17; dropping the upper half leaves 17. The manner
    // level below is cut to a byte in the same way: 513 is 2 * 256 + 1 and becomes 1.
    Message.set_currentexperience((int64(3) << 32) + 17);
    Message.set_mannerlevel(513);
    Message.set_cash(1000);
    Message.set_bonuscash(20);
    for (int32 Type = 0; Type < 9; ++Type)
    {
        Message.add_invenmaxslot(100 + Type);
    }
    Message.add_invenquantity(1);
    Message.add_lastuseconsumableslot(int64(1) << 50);
    Message.set_blockdate(int64(5) << 40);

    FUserInfo Info;
    // Markers again: one quantity and one consumable slot are sent, so index 1 of the quantities
    // and index 3 of the slots must survive the read. Fixed arrays are overwritten only as far as
    // the message's list goes.
    Info.InvenQuantity[1] = 66;
    Info.ConsumableSlots[3] = -1;
    ReadUserInfo(Message, Info);
    EXPECT_EQ(Info.Nick, u"Me");
    EXPECT_EQ(Info.CurrentExperience, 17);
    EXPECT_EQ(Info.MannerLevel, 1);
    EXPECT_EQ(Info.Cash, 1000);
    EXPECT_EQ(Info.BonusCash, 20);
    EXPECT_EQ(Info.InvenMaxSlot[6], 106);
    EXPECT_EQ(Info.InvenQuantity[0], 1);
    EXPECT_EQ(Info.InvenQuantity[1], 66);
    EXPECT_EQ(int64{Info.ConsumableSlots[0]}, int64(1) << 50);
    EXPECT_EQ(int64{Info.ConsumableSlots[3]}, -1);
    EXPECT_EQ(int64{Info.BlockDate}, int64(5) << 40);
}

TEST(LobbyConvertersTest, AnAccumulatedRecordZeroesWhatTheMessageLacks)
{
    // Starts from non-zero members on purpose. Scalars absent from the message are written as 0,
    // unlike absent list entries, so a partly filled record does not merge with the previous one.
    FAccumulatedRecord Record;
    Record.TotalLose = 4;
    Record.RankTotalContribution = 9;
    QV::DEF::ACCUMULATED_RECORD Message;
    Message.set_totalwin(3);
    Message.set_totalcontribution(int64(1) << 35);
    ReadAccumulatedRecord(Message, Record);
    EXPECT_EQ(Record.TotalWin, 3);
    EXPECT_EQ(Record.TotalLose, 0);
    EXPECT_EQ(int64{Record.TotalContribution}, int64(1) << 35);
    EXPECT_EQ(int64{Record.RankTotalContribution}, 0);
}

TEST(LobbyConvertersTest, APlayerResultTakesAtMostThreeRewardsAnd21CharacterRecords)
{
    struct FRewardCase
    {
        int32 RewardIds;
        int32 Expected[NumRewardSlots];
    };
    // With five ids the first three are taken; with one, slot 0 becomes 100 and the other two keep
    // the preset 55; with none, the three slots stay at 55.
    const FRewardCase Cases[] = {{5, {100, 101, 102}}, {1, {100, 55, 55}}, {0, {55, 55, 55}}};
    for (const FRewardCase& Case : Cases)
    {
        FPlayerResult Result;
        for (int32& ID : Result.RewardItemID)
        {
            ID = 55;
        }
        // 25 records are sent against room for 21, so the last four must be dropped. Entry 20 is
        // the last one kept, recognisable by its 20 kills.
        ReadPlayerResult(MakePlayerResult(9, Case.RewardIds, 25), Result);
        for (int32 Slot = 0; Slot < NumRewardSlots; ++Slot)
        {
            EXPECT_EQ(Result.RewardItemID[Slot], Case.Expected[Slot]) << Case.RewardIds << " slot " << Slot;
        }
        EXPECT_EQ(Result.Nick, u"Ace");
        EXPECT_EQ(Result.TeamNum, 1);
        EXPECT_EQ(Result.Character, 4);
        EXPECT_TRUE(Result.bConnected);
        EXPECT_TRUE(Result.bIntrusion);
        EXPECT_EQ(Result.CharRecords[0].CharType, 20);
        EXPECT_EQ(Result.CharRecords[20].Kills, 20);
    }

    // A type list shorter than the id list leaves the types it lacks as they were.
    QV::DEF::PLAYER_RESULT Uneven = MakePlayerResult(9, 3, 0);
    // Three ids remain but one type, so the two lists are bounded separately: slot 2 takes id 102
    // and keeps its preset type 8. As no character records are sent either, record 3 still has the
    // type it was constructed with, its own index.
    Uneven.mutable_rewarditemtype()->Truncate(1);
    FPlayerResult Result;
    Result.RewardItemType[2] = 8;
    ReadPlayerResult(Uneven, Result);
    EXPECT_EQ(Result.RewardItemType[0], 1);
    EXPECT_EQ(Result.RewardItemType[2], 8);
    EXPECT_EQ(Result.RewardItemID[2], 102);
    EXPECT_EQ(Result.CharRecords[3].CharType, 3);
}

TEST(LobbyConvertersTest, AFreshMatchResultHasItsInitialValues)
{
    // The readers leave alone what a message does not send, so these initial values are what
    // script sees in unfilled places: -1 for players, rewards and MVP indexes, and the index
    // itself as each record's character type.
    const FGameResult Result;
    EXPECT_EQ(Result.Team1MVPIndex, -1);
    EXPECT_EQ(Result.Team2MVPIndex, -1);
    for (const FPlayerResult& Player : Result.Players)
    {
        EXPECT_EQ(Player.Usn, -1);
        for (const int32 ID : Player.RewardItemID)
        {
            EXPECT_EQ(ID, -1);
        }
        for (int32 Type = 0; Type < LobbyRecords::NumCharacters; ++Type)
        {
            EXPECT_EQ(Player.CharRecords[Type].CharType, Type);
        }
    }
}

TEST(LobbyConvertersTest, AMatchWithTwentyResultsFillsFourteenAndSaysSo)
{
    FRecordingLog Log;
    QV::CL::GAME_RESULT_NTF Message;
    // The struct keeps 258 as the byte 2, but the log line prints the number as it was received.
    Message.set_gametype(258);
    Message.set_winnerteam(1);
    Message.set_elapsedtime(600);
    Message.set_team1mvpindex(2);
    Message.set_team2mvpindex(5);
    for (int32 Usn = 0; Usn < 20; ++Usn)
    {
        *Message.add_playerresult() = MakePlayerResult(Usn, 3, 21);
    }
    FGameResult Result;
    ReadGameResult(Message, Result);
    EXPECT_EQ(Result.ResultCount, 14);
    EXPECT_EQ(Result.GameType, 2);
    EXPECT_EQ(Result.WinnerTeam, 1);
    EXPECT_EQ(Result.ElapsedTime, 600);
    EXPECT_EQ(Result.Team2MVPIndex, 5);
    EXPECT_EQ(Result.Players[13].Usn, 13);
    EXPECT_TRUE(Log.Contains(NAME_VNTcpClient, "game type:258, 승리팀:1, 받은 Result인원 : 20"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpClient, "받은 Result인원이 초과한다 : 20"));

    // A smaller match leaves the records past its count as the last one filled them.
    Message.mutable_playerresult()->DeleteSubrange(2, 18);
    // Forgets the first read's warning, so the negative check below speaks only for the second
    // read.
    Log.Clear();
    ReadGameResult(Message, Result);
    EXPECT_EQ(Result.ResultCount, 2);
    EXPECT_EQ(Result.Players[13].Usn, 13);
    EXPECT_FALSE(Log.Contains("초과"));
}

TEST(LobbyConvertersTest, APlayerResultGoesOutWithThreeRewardsAnd21RecordsAndReadsBackTheSame)
{
    FPlayerResult Result;
    // Two rewards fill slots 0 and 1, and slot 2 keeps its initial -1. The writer sends the three
    // slots regardless of how many are filled, so the -1 travels as an ordinary entry and comes
    // back as such.
    ReadPlayerResult(MakePlayerResult(42, 2, 21), Result);
    QV::DEF::PLAYER_RESULT Message;
    WritePlayerResult(Result, Message);
    EXPECT_EQ(Message.rewarditemid_size(), 3);
    EXPECT_EQ(Message.rewarditemid(2), -1);
    EXPECT_EQ(Message.rewarditemtype_size(), 3);
    EXPECT_EQ(Message.charsrecords_size(), 21);
    // The writer leaves these optional parts unset instead of sending zeros, which a receiver
    // could otherwise take for real values.
    EXPECT_FALSE(Message.has_addexp());
    EXPECT_EQ(Message.rewardeditem_size(), 0);
    EXPECT_FALSE(Message.charsrecords(0).has_addexp());

    QV::DEF::PLAYER_RESULT Parsed;
    ASSERT_TRUE(Parsed.ParseFromString(Message.SerializeAsString()));
    FPlayerResult Back;
    ReadPlayerResult(Parsed, Back);
    EXPECT_EQ(Back.Nick, u"Ace");
    EXPECT_EQ(Back.Usn, 42);
    EXPECT_EQ(Back.TeamNum, 1);
    EXPECT_EQ(Back.RewardItemID[1], 101);
    EXPECT_EQ(Back.RewardItemID[2], -1);
    EXPECT_EQ(Back.CharRecords[7].Kills, 7);
}

TEST(LobbyConvertersTest, RoomSettingsGoOutAsTheRequestsWorkedExampleShows)
{
    FCLRoomInfo Settings;
    Settings.Title = u"R";
    Settings.MapID = 3;
    Settings.GameType = 1;
    QV::DEF::CL_ROOM_INFO Message;
    WriteRoomSettings(Settings, Message);
    // The explicit length 10 is needed because the title's wire text contains zero bytes; built
    // from the bare literal, the expected string would end after the R.
    EXPECT_EQ(Message.SerializeAsString(), std::string("\x0A\x04R\0\0\0\x10\x03\x20\x01", 10));

    Settings.Password = u"pw";
    WriteRoomSettings(Settings, Message);
    EXPECT_EQ(FromWireText(Message.password()), u"pw");
}

TEST(LobbyConvertersTest, APartyMemberStartsFromItsDefaultsAndADetailedRecordKeepsLowBytes)
{
    QV::DEF::PARTY_PLAYER Player;
    Player.set_usn(3);
    Player.set_nick(ToWireText(FString(u"Pal")));
    Player.set_titleid(4);
    Player.set_emblemid(5);
    Player.set_level(6);
    Player.set_connected(true);
    // The reader returns a new member instead of filling one passed in, so ScriptValue, for which
    // the message has no field, comes out as its default -1 and never as a leftover.
    const FPartyMember Member = ReadPartyMember(Player);
    EXPECT_EQ(Member.Usn, 3);
    EXPECT_EQ(Member.Nick, u"Pal");
    EXPECT_EQ(Member.Level, 6);
    EXPECT_TRUE(Member.bConnected);
    EXPECT_EQ(Member.ScriptValue, -1);

    QV::DEF::DETAILED_RECORD Message;
    Message.set_gamelogfile(ToWireText(FString(u"log")));
    // 511 is 256 + 255 and 258 is 256 + 2, so the kept bytes are 255 and 2.
    Message.set_gametype(511);
    Message.set_gameresult(258);
    Message.set_mapid(9);
    Message.add_getitemid(31);
    FDetailedRecord Record;
    ReadDetailedRecord(Message, Record);
    EXPECT_EQ(Record.GameLogFile, u"log");
    EXPECT_EQ(Record.GameType, 255);
    EXPECT_EQ(Record.GameResultCode, 2);
    EXPECT_EQ(Record.MapID, 9);
    EXPECT_EQ(Record.GetItemID[0], 31);
    EXPECT_EQ(Record.GetItemID[1], -1);
}

TEST(LobbyConvertersTest, ARunOfBoolsIsOneWordOfItsOwnWithTheFirstBoolInBitZero)
{
    // Script reads each bool as its bit of the word at the bools' place; the members around it keep their bytes.
    FPlayerResult Result;
    Result.TeamNum = 0xAB;
    Result.bIntrusion = true;
    Result.Character = 0xCD;
    // Looks at the raw storage because script addresses members by offset. memcpy copies the word
    // out without reading it through a pointer of another type.
    const auto* Bytes = reinterpret_cast<const uint8*>(&Result);
    uint32 Word = 0;
    std::memcpy(&Word, Bytes + offsetof(FPlayerResult, TeamNum) + 4, sizeof(Word));
    // bIntrusion alone gives binary 10: the second bool is bit 1, and bit 0 belongs to bConnected.
    // Setting that one as well makes the pair 3, with the neighbouring bytes 0xAB and 0xCD
    // unchanged.
    EXPECT_EQ(Word & 3U, 2U);
    Result.bConnected = true;
    std::memcpy(&Word, Bytes + offsetof(FPlayerResult, TeamNum) + 4, sizeof(Word));
    EXPECT_EQ(Word & 3U, 3U);
    EXPECT_EQ(Bytes[offsetof(FPlayerResult, TeamNum)], 0xAB);
    EXPECT_EQ(Bytes[offsetof(FPlayerResult, Character)], 0xCD);
}
