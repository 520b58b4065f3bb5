// The dedicated server's reports: what each puts on the wire, what it logs, and that it reports false
// whenever nothing went to the send queue.
#include "AgentLinkFixture.h"

#include "Platform/Desktop/Process.h"

using namespace QV::DSvAgentIPC;

namespace
{
// ExpectRoomPlayer checks these same values on the wire, so the two functions must change
// together.
FDSPlayerData SamplePlayer()
{
    FDSPlayerData Player;
    Player.Usn = 1042;
    Player.Nick = u"Ace";
    Player.Position = 5;
    Player.TitleID = 11;
    Player.EmblemID = 12;
    Player.Level = 30;
    Player.RoomStatus = QV::DEF::ID_ROOM_STATUS_PLAY;
    Player.bIntrusion = true;
    Player.Character = 0;
    return Player;
}

// Checks the player part shared by the quit and the new player reports against SamplePlayer.
void ExpectRoomPlayer(const QV::DEF::ROOM_PLAYER& Wire)
{
    EXPECT_EQ(Wire.usn(), 1042);
    // Nicks travel as UTF-16 with the low byte first and a closing zero: three letters and the
    // zero make 8 bytes. The length is given because the string holds zero bytes.
    EXPECT_EQ(Wire.nick(), std::string("A\0c\0e\0\0\0", 8));
    EXPECT_EQ(Wire.position(), 5);
    EXPECT_EQ(Wire.titleid(), 11u);
    EXPECT_EQ(Wire.emblemid(), 12u);
    EXPECT_EQ(Wire.level(), 30u);
    EXPECT_EQ(Wire.roomstatus(), QV::DEF::ID_ROOM_STATUS_PLAY);
    EXPECT_TRUE(Wire.intrusion());
    // Character 0 is sent too: the field is always present.
    EXPECT_TRUE(Wire.has_character());
    EXPECT_EQ(Wire.character(), 0);
}

// Fills one reward slot and one character record and leaves the others at their defaults, so a
// test can tell a copied entry from an untouched one.
FPlayerResult SampleResult(const char16_t* Nick, int32 Usn, uint8 Team, int32 Score)
{
    FPlayerResult Result;
    Result.Nick = Nick;
    Result.Usn = Usn;
    Result.TeamNum = Team;
    Result.bConnected = true;
    Result.Character = 4;
    Result.Score = Score;
    Result.Kill = 3;
    Result.Deaths = 2;
    Result.Assist = 1;
    Result.Seed = 50;
    // Slot 1 rather than 0, so that a sender which packed the rewards together would be caught.
    Result.RewardItemType[1] = 7;
    Result.RewardItemID[1] = 9001;
    // The record index equals Character above; the wire repeats it as the record's chartype.
    Result.CharRecords[4].Kills = 3;
    Result.CharRecords[4].PlayTime = 120;
    return Result;
}
} // namespace

// Connect is deliberately not called. The senders are run through the script call path by name,
// and the name labels a failure.
TEST_F(AgentLinkTest, EverySenderReportsFalseAndLogsNothingWithoutASocket)
{
    FDSPlayerData Player = SamplePlayer();
    // Empty lists are enough, as these calls have to stop at the missing socket.
    TArray<FPlayerResult> Results;
    TArray<FDSAchievementData> Achievements;
    const std::vector<std::pair<const char*, std::function<bool()>>> Senders = {
        {"S_KeepAlive", [&] { return CallNative<bool>(Link, "S_KeepAlive"); }},
        {"S_DSInfo", [&] { return CallNative<bool>(Link, "S_DSInfo", 7777, 3); }},
        {"S_DSStatus", [&] { return CallNative<bool>(Link, "S_DSStatus", 1, 0); }},
        {"S_UserQuit", [&] { return CallNative<bool>(Link, "S_UserQuit", Player, 5); }},
        {"S_NewPlayerInfo", [&] { return CallNative<bool>(Link, "S_NewPlayerInfo", Player); }},
        {"S_GameResult", [&] { return CallNative<bool>(Link, "S_GameResult", 0, 60, 0, 0, Results); }},
        {"S_AchievementResult", [&] { return CallNative<bool>(Link, "S_AchievementResult", Achievements); }},
        {"S_RoomInfoAns", [&] { return CallNative<bool>(Link, "S_RoomInfoAns", 0); }},
    };
    for (const auto& [Name, Send] : Senders)
    {
        EXPECT_FALSE(Send()) << Name;
    }
    EXPECT_TRUE(Log.Lines().empty());
    // A registration that failed must not leave the link marked as registered.
    EXPECT_FALSE(Link->bDSInfoSent);
}

TEST_F(AgentLinkTest, RegistrationSendsTheProcessPortAndMapAndOnlyThenCountsAsConnected)
{
    Connect();
    // An open TCP connection alone does not count; the link also has to have sent its
    // registration.
    EXPECT_FALSE(CallNative<bool>(Link, "IsConnected"));
    ASSERT_TRUE(CallNative<bool>(Link, "S_DSInfo", 7777, 3));
    // Checked before the agent is polled for the frame, so the sending itself flips the answer and
    // no reply is needed.
    EXPECT_TRUE(CallNative<bool>(Link, "IsConnected"));
    ASSERT_TRUE(AgentReceived(IPCMSG_DS_INFO));
    DS_INFO Info;
    ASSERT_TRUE(Agent.LastReceived(IPCMSG_DS_INFO, Info));
    EXPECT_EQ(Info.process_id(), static_cast<uint32>(FProcess::CurrentProcessId()));
    EXPECT_EQ(Info.port(), 7777u);
    // Presence is checked apart from the value, because a getter returns the default for an absent
    // field.
    EXPECT_TRUE(Info.has_map_id());
    EXPECT_EQ(Info.map_id(), 3u);
    char Expected[128];
    // The id is padded to at least four hex digits, so process 0x1A is logged as 0x001A. It is
    // taken from the received message, already compared with the real process id above.
    std::snprintf(Expected, sizeof(Expected), "] Packet ID:IPCMSG_DS_INFO, ProcessID:0x%04X, Binded Port:7777, MapID:3",
                  Info.process_id());
    EXPECT_TRUE(Log.Contains(NAME_VNTcpDS, Expected));
}

TEST_F(AgentLinkTest, StatusRoomAnswerAndPlayerReportsCarryTheirFields)
{
    Connect();
    FDSPlayerData Player = SamplePlayer();
    // The second argument is the reason; 2 is REASON_MatchOver, as checked below.
    ASSERT_TRUE(CallNative<bool>(Link, "S_DSStatus", static_cast<int32>(DSSTATUS_StartMatch), 2));
    ASSERT_TRUE(CallNative<bool>(Link, "S_RoomInfoAns", 0));
    ASSERT_TRUE(CallNative<bool>(Link, "S_UserQuit", Player, 5));
    ASSERT_TRUE(CallNative<bool>(Link, "S_NewPlayerInfo", Player));
    // The last report sent is enough to wait for: TCP keeps the order, so the three before it have
    // arrived by then.
    ASSERT_TRUE(AgentReceived(IPCMSG_NEW_PLAYERINFO));

    DS_STATUS Status;
    ASSERT_TRUE(Agent.LastReceived(IPCMSG_DS_STATUS, Status));
    EXPECT_EQ(Status.status(), DSSTATUS_StartMatch);
    EXPECT_EQ(Status.reason(), REASON_MatchOver);
    EXPECT_TRUE(Log.Contains("] Packet ID:IPCMSG_DS_STATUS, Status:DSSTATUS_StartMatch"));
    // The answer travels under the id of the message it answers.
    ROOM_INFO_ANS Answer;
    ASSERT_TRUE(Agent.LastReceived(IPCMSG_ROOM_INFO, Answer));
    EXPECT_EQ(Answer.reason(), REASON_Success);
    EXPECT_TRUE(Log.Contains("] Packet ID:IPCMSG_ROOM_INFO, ResulCode:REASON_Success"));
    USER_QUIT Quit;
    ASSERT_TRUE(Agent.LastReceived(IPCMSG_USER_QUIT, Quit));
    ExpectRoomPlayer(Quit.player());
    // The 5 passed to S_UserQuit.
    EXPECT_EQ(Quit.quitmsg(), QV::DEF::eQuitMsg_Disconnected);
    EXPECT_TRUE(Log.Contains("] Packet ID:IPCMSG_USER_QUIT, Player:Ace QuitMsg:eQuitMsg_Disconnected"));
    NEW_PLAYERINFO Joined;
    ASSERT_TRUE(Agent.LastReceived(IPCMSG_NEW_PLAYERINFO, Joined));
    ExpectRoomPlayer(Joined.player().roomplayer());
    // The room fields and the settings stay off the wire in this direction; the report carries the
    // player alone.
    EXPECT_FALSE(Joined.has_roomid());
    EXPECT_FALSE(Joined.has_roomserial());
    EXPECT_EQ(Joined.player().settings_size(), 0);
    EXPECT_TRUE(Log.Contains("] Packet ID:IPCMSG_NEW_PLAYERINFO, Player:Ace"));
}

TEST_F(AgentLinkTest, GameResultCarriesEveryPlayerWithThreeRewardsAndTwentyOneRecords)
{
    Connect();
    TArray<FPlayerResult> Results{SampleResult(u"Ace", 1042, 0, 900), SampleResult(u"Bo", 1043, 1, 400)};
    // The arguments are the winning team, the elapsed time, the best player's index for each of
    // the two teams, and the results. Distinct values would show most mix-ups between them.
    ASSERT_TRUE(CallNative<bool>(Link, "S_GameResult", 1, 300, 0, 1, Results));
    ASSERT_TRUE(AgentReceived(IPCMSG_GAME_RESULT));
    GAME_RESULT Result;
    ASSERT_TRUE(Agent.LastReceived(IPCMSG_GAME_RESULT, Result));
    EXPECT_EQ(Result.winnerteam(), 1);
    EXPECT_EQ(Result.elapsedtime(), 300);
    EXPECT_EQ(Result.team1mvpindex(), 0);
    EXPECT_EQ(Result.team2mvpindex(), 1);
    ASSERT_EQ(Result.playerresult_size(), 2);
    const QV::DEF::PLAYER_RESULT& First = Result.playerresult(0);
    // Same encoding as in the player reports: UTF-16 with its closing zero.
    EXPECT_EQ(First.nick(), std::string("A\0c\0e\0\0\0", 8));
    EXPECT_EQ(First.usn(), 1042);
    EXPECT_EQ(First.teamnum(), 0);
    EXPECT_TRUE(First.connected());
    EXPECT_FALSE(First.intrusion());
    EXPECT_EQ(First.character(), 4);
    EXPECT_EQ(First.score(), 900);
    EXPECT_EQ(First.kill(), 3);
    EXPECT_EQ(First.deaths(), 2);
    EXPECT_EQ(First.assist(), 1);
    EXPECT_EQ(First.seed(), 50);
    // The reward arrays are sent at their full length, empty slots included, so an index on the
    // wire is the index in the source array.
    ASSERT_EQ(First.rewarditemtype_size(), 3);
    ASSERT_EQ(First.rewarditemid_size(), 3);
    EXPECT_EQ(First.rewarditemtype(1), 7);
    // An empty reward slot has the id -1, not 0.
    EXPECT_EQ(First.rewarditemid(0), -1);
    EXPECT_EQ(First.rewarditemid(1), 9001);
    // One record per character slot goes out even though SampleResult filled only number 4, and
    // each sits at its own index.
    ASSERT_EQ(First.charsrecords_size(), 21);
    EXPECT_EQ(First.charsrecords(4).chartype(), 4);
    EXPECT_EQ(First.charsrecords(4).kills(), 3);
    EXPECT_EQ(First.charsrecords(4).playtime(), 120);
    // The experience and rewarded item fields are left unset, which differs from sending them as
    // zero.
    EXPECT_FALSE(First.charsrecords(4).has_addexp());
    EXPECT_FALSE(First.has_addexp());
    EXPECT_EQ(First.rewardeditem_size(), 0);
    // Players are numbered from 1 in these lines, whereas the achievement lines count from 0.
    EXPECT_TRUE(Log.Contains("] player result(1): Ace, Team:0, Score:900, Kill:3"));
    EXPECT_TRUE(Log.Contains("] player result(2): Bo, Team:1, Score:400, Kill:3"));
    EXPECT_TRUE(Log.Contains("] Packet ID:IPCMSG_GAME_RESULT, winner team:1, result players:2, elapsed time:300"));
}

TEST_F(AgentLinkTest, AchievementsCarryEightySixValuesAPlayer)
{
    Connect();
    TArray<FDSAchievementData> Achievements;
    // The first player stays all zero, so the values checked on the second cannot have come from
    // the wrong record.
    Achievements.AddZeroed(2);
    Achievements[1].Usn = 1043;
    for (int32 Value = 0; Value < NumAchievementValues; ++Value)
    {
        // A value of ten times its index shows a shift by one: the last, index 85, must arrive as
        // 850.
        Achievements[1].Values[Value] = Value * 10;
    }
    ASSERT_TRUE(CallNative<bool>(Link, "S_AchievementResult", Achievements));
    ASSERT_TRUE(AgentReceived(IPCMSG_ACHIEVEMENT_RESULT));
    ACHIEVEMENT_RESULT Result;
    ASSERT_TRUE(Agent.LastReceived(IPCMSG_ACHIEVEMENT_RESULT, Result));
    ASSERT_EQ(Result.playerachiev_size(), 2);
    EXPECT_EQ(Result.playerachiev(1).usn(), 1043);
    ASSERT_EQ(Result.playerachiev(1).values_size(), NumAchievementValues);
    EXPECT_EQ(Result.playerachiev(1).values(85), 850);
    // Counted from 0 and followed by the total, so two players give 0/2 and 1/2.
    EXPECT_TRUE(Log.Contains("] player achievement result(0/2)"));
    EXPECT_TRUE(Log.Contains("] player achievement result(1/2)"));
}

TEST_F(AgentLinkTest, AResultTooLongForOneFrameIsRefusedAndNotReportedAsSent)
{
    Connect();
    FPlayerResult Long = SampleResult(u"x", 1, 0, 0);
    // At two bytes a character the nick alone takes 80000 bytes, which no frame can hold.
    Long.Nick = FString(std::u16string(40000, u'n'));
    TArray<FPlayerResult> Results{Long};
    // The queue length is compared before and after, so a frame that was partly queued would show
    // up too.
    const int32 Queued = Link->SendQueue.Num();
    EXPECT_FALSE(CallNative<bool>(Link, "S_GameResult", 0, 0, 0, 0, Results));
    EXPECT_EQ(Link->SendQueue.Num(), Queued);
    EXPECT_TRUE(Log.Contains("] Error invalid pacekt size."));
    // The usual report line must be missing as well, since it would claim a result that never
    // left.
    EXPECT_FALSE(Log.Contains("Packet ID:IPCMSG_GAME_RESULT"));
    // So is a player report with a nick too long for a frame.
    FDSPlayerData Player = SamplePlayer();
    Player.Nick = Long.Nick;
    EXPECT_FALSE(CallNative<bool>(Link, "S_UserQuit", Player, 0));
    EXPECT_FALSE(Log.Contains("Packet ID:IPCMSG_USER_QUIT"));
}

// Each case spoils a single argument and keeps the others valid, so the field named in the log can
// only be the spoiled one.
TEST_F(AgentLinkTest, AValueOutsideItsEnumerationIsRefusedAndNotSent)
{
    Connect();
    FDSPlayerData Player = SamplePlayer();
    FDSPlayerData Unseated = SamplePlayer();
    // Spoils the player record itself; the same record is tried through both reports that carry a
    // player.
    Unseated.RoomStatus = 1000;
    const std::vector<std::tuple<int16_t, const char*, std::function<bool()>>> Cases = {
        {IPCMSG_DS_STATUS, "status:99", [&] { return CallNative<bool>(Link, "S_DSStatus", 99, 0); }},
        {IPCMSG_DS_STATUS, "reason:-5", [&] { return CallNative<bool>(Link, "S_DSStatus", 1, -5); }},
        {IPCMSG_ROOM_INFO, "reason:1000", [&] { return CallNative<bool>(Link, "S_RoomInfoAns", 1000); }},
        {IPCMSG_USER_QUIT, "quitmsg:42", [&] { return CallNative<bool>(Link, "S_UserQuit", Player, 42); }},
        {IPCMSG_USER_QUIT, "roomstatus:1000", [&] { return CallNative<bool>(Link, "S_UserQuit", Unseated, 5); }},
        {IPCMSG_NEW_PLAYERINFO, "roomstatus:1000", [&] { return CallNative<bool>(Link, "S_NewPlayerInfo", Unseated); }},
    };
    for (const auto& [Id, Field, Send] : Cases)
    {
        SCOPED_TRACE(Field);
        EXPECT_FALSE(Send());
        // The first case, for example, expects "] value out of range: Packet ID:IPCMSG_DS_STATUS,
        // status:99".
        const std::string Line =
            "] value out of range: Packet ID:" + QV::DSvAgentIPC::eIPCMsg_Name(static_cast<eIPCMsg>(Id)) + ", " + Field;
        EXPECT_TRUE(Log.Contains(NAME_VNTcpDS, Line));
    }
    // The refusal lines write "status:" with a small s, so this text belongs to the line of a
    // report that was sent.
    EXPECT_FALSE(Log.Contains("Packet ID:IPCMSG_DS_STATUS, Status:"));
    // A valid report behind them arrives alone.
    ASSERT_TRUE(CallNative<bool>(Link, "S_DSStatus", 1, 0));
    ASSERT_TRUE(AgentReceived(IPCMSG_DS_STATUS));
    EXPECT_EQ(Agent.CountReceived(IPCMSG_DS_STATUS), 1);
    for (const int16_t Id : {IPCMSG_ROOM_INFO, IPCMSG_USER_QUIT, IPCMSG_NEW_PLAYERINFO})
    {
        EXPECT_EQ(Agent.CountReceived(Id), 0) << Id;
    }
}

// No connection is made, as the names depend on the value alone. A value outside the enumeration,
// such as 99, gives an empty name instead of an error.
TEST_F(AgentLinkTest, NamingNativesGiveTheSchemaNames)
{
    const std::vector<std::tuple<const char*, int32, std::u16string>> Cases = {
        {"DSStatusName", 4, u"DSSTATUS_MatchInProgress"},
        {"DSStatusName", 99, u""},
        {"ReasonName", 0, u"REASON_Success"},
        {"QuitMsgName", 7, u"eQuitMsg_Max"},
    };
    for (const auto& [Native, Value, Name] : Cases)
    {
        EXPECT_EQ(CallNative<FString>(Link, Native, Value), FString(Name)) << Native << " " << Value;
    }
}
