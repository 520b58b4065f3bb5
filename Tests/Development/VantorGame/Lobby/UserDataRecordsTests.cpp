// Sign-in and the records of the user's data.
#include "UserDataFixture.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// The message is set to an empty text, which ToWireText still writes as one zero unit, so that
// field holds two bytes rather than none.
QV::DEF::USER_INFO MakeUserInfo(const char16_t* Nick)
{
    QV::DEF::USER_INFO Info;
    Info.set_nick(ToWireText(FString(Nick)));
    Info.set_message(ToWireText(FString()));
    Info.set_titleid(3);
    Info.set_seedpoint(40);
    return Info;
}
} // namespace

TEST(UserDataRecordsTest, ALoginTakesItsRecordsWhateverTheCodeAndAlwaysTheUsn)
{
    // One Data and one Account go through both logins, so the second half can tell a value that
    // was kept from one that was cleared.
    FClientUserData Data;
    FString Account(u"old");
    QV::CL::LOGIN_ANS Answer;
    // The cast lets the answer carry a code that is not RET_SUCCESS. The Usn and the records are
    // expected to arrive all the same, while Account has to stay "old".
    Answer.set_code(static_cast<QV::DEF::ResultCode>(5002));
    Answer.set_usn(77);
    *Answer.mutable_userinfo() = MakeUserInfo(u"Kim");
    Answer.mutable_accumulatedrecord()->set_totalwin(6);
    Answer.mutable_accountrecord()->set_stdata(RecordBytes(44));
    ApplyLogin(Data, Account, Answer);
    EXPECT_EQ(Data.Usn, 77);
    EXPECT_EQ(Data.UserInfo.Nick, u"Kim");
    EXPECT_EQ(Data.UserInfo.SeedPoint, 40);
    EXPECT_EQ(Data.AccumulatedRecord.TotalWin, 6);
    // RecordBytes(44) ends in the value 44 at index 43, so a copy that stops one byte short of the
    // record fails here.
    EXPECT_EQ(Data.AccountRecord.Data[43], 44);
    EXPECT_EQ(Account, u"old");

    // Bare carries no user info and no records. An absent part must leave what the first login
    // stored, which is why "Kim" and the 6 wins are expected again below, while the Usn moves from
    // 77 to 78 and the account is now taken.
    QV::CL::LOGIN_ANS Bare;
    Bare.set_code(QV::DEF::RET_SUCCESS);
    Bare.set_usn(78);
    Bare.set_account(ToWireText(FString(u"kim01")));
    ApplyLogin(Data, Account, Bare);
    EXPECT_EQ(Data.Usn, 78);
    EXPECT_EQ(Account, u"kim01");
    EXPECT_EQ(Data.UserInfo.Nick, u"Kim");
    EXPECT_EQ(Data.AccumulatedRecord.TotalWin, 6);
}

TEST(UserDataRecordsTest, ANewUserIsTakenOnSuccessOnlyAndNeverTouchesTheUsn)
{
    FClientUserData Data;
    QV::CL::CREATE_USER_ANS Answer;
    // The refused answer still carries a full user info, so an empty nick afterwards shows that
    // the code was looked at and not just the presence of the field.
    Answer.set_code(QV::DEF::RET_ALREADY_EXIST_NICK);
    *Answer.mutable_userinfo() = MakeUserInfo(u"Taken");
    ApplyCreateUser(Data, Answer);
    EXPECT_TRUE(Data.UserInfo.Nick.IsEmpty());

    // The same message goes in again with just its code changed, which leaves the code as the sole
    // reason for the different outcome.
    Answer.set_code(QV::DEF::RET_SUCCESS);
    ApplyCreateUser(Data, Answer);
    EXPECT_EQ(Data.UserInfo.Nick, u"Taken");
    // No login ran in this test, so -1 is the value a new FClientUserData starts with.
    EXPECT_EQ(Data.Usn, -1);
}

// Every rule that copies a fixed record: the record's bytes from the start of the field on success, nothing
// from a short field or on another code.
TEST(UserDataRecordsTest, FixedRecordsAreCopiedWholeOnSuccessAndAShortFieldIsRefused)
{
    // One row for each rule. The message types differ, so Apply hides the building of the message
    // and the call of the rule behind a common signature, and a single loop can drive them all.
    struct FCase
    {
        const char* Name;
        // Has to equal the size of the record that Target points at: the loop compares exactly
        // this many bytes there, and it also derives the short and the long field from it.
        std::size_t Size;
        std::function<void(FClientUserData&, const std::string&, int32)> Apply;
        // Gives the address inside the Data that is passed in, because the loop makes a new Data
        // for every row.
        std::function<const void*(const FClientUserData&)> Target;
        // False for a notification that has no code to refuse by; its Apply ignores the code
        // argument and the loop skips the failure step.
        bool bNeedsSuccess = true;
    };
    const FCase Cases[] = {
        {"account record", 44,
         [](FClientUserData& D, const std::string& B, int32)
         {
             QV::CL::ACCOUNT_RECORD_NTF N;
             N.mutable_accountrecord()->set_stdata(B);
             ApplyAccountRecord(D, N);
         },
         [](const FClientUserData& D) -> const void* { return &D.AccountRecord; }, false},
        {"second achievement block", 32,
         [](FClientUserData& D, const std::string& B, int32 Code)
         {
             QV::CL::USER_ACHIEVEMENT A;
             A.set_code(static_cast<QV::DEF::ResultCode>(Code));
             // The block under test sits between two blocks with other contents, so a copy that
             // takes the wrong index or runs into its neighbour does not match B at
             // Achievements[1].
             A.add_achievements()->set_data(RecordBytes(32, 200));
             A.add_achievements()->set_data(B);
             A.add_achievements()->set_data(RecordBytes(32, 100));
             ApplyAchievements(D, A);
         },
         [](const FClientUserData& D) -> const void* { return &D.Achievements[1]; }},
        {"emblems", 64,
         [](FClientUserData& D, const std::string& B, int32 Code)
         {
             QV::CL::USER_COLLECTION A;
             A.set_code(static_cast<QV::DEF::ResultCode>(Code));
             // Entry 0 gets other bytes than B, so mixing up the two entries shows in the
             // comparison of Collections[1].
             A.add_collections()->set_data(RecordBytes(64, 9));
             A.add_collections()->set_data(B);
             ApplyCollections(D, A);
         },
         [](const FClientUserData& D) -> const void* { return &D.Collections[1]; }},
        {"achievement progress", 12,
         [](FClientUserData& D, const std::string& B, int32 Code)
         {
             QV::CL::ACHIEVEMENT_ANS A;
             A.set_code(static_cast<QV::DEF::ResultCode>(Code));
             A.mutable_achieve()->set_stdata(B);
             ApplyAchievement(D, A);
         },
         [](const FClientUserData& D) -> const void* { return &D.AchievementProgress; }},
        {"daily", 48,
         [](FClientUserData& D, const std::string& B, int32 Code)
         {
             QV::CL::USER_DAILY_ANS A;
             A.set_code(static_cast<QV::DEF::ResultCode>(Code));
             A.mutable_daily()->set_stdata(B);
             ApplyDaily(D, A);
         },
         [](const FClientUserData& D) -> const void* { return &D.Daily; }},
        {"matching data", 32,
         [](FClientUserData& D, const std::string& B, int32 Code)
         {
             QV::CL::MATCHINGDATA_ANS A;
             A.set_code(static_cast<QV::DEF::ResultCode>(Code));
             A.mutable_matchingdata()->set_stdata(B);
             ApplyMatchingData(D, A);
         },
         [](const FClientUserData& D) -> const void* { return &D.MatchingData; }},
        {"booster effect", 24,
         [](FClientUserData& D, const std::string& B, int32 Code)
         {
             QV::CL::BOOSTEREFFECT_ANS A;
             A.set_code(static_cast<QV::DEF::ResultCode>(Code));
             A.mutable_boostereffect()->set_stdata(B);
             ApplyBoosterEffect(D, A);
         },
         [](const FClientUserData& D) -> const void* { return &D.BoosterEffect; }},
        {"option flags", 4,
         [](FClientUserData& D, const std::string& B, int32 Code)
         {
             QV::CL::OPTIONFLAGS_ANS A;
             A.set_code(static_cast<QV::DEF::ResultCode>(Code));
             A.mutable_optionflags()->set_stdata(B);
             ApplyOptionFlags(D, A);
         },
         [](const FClientUserData& D) -> const void* { return &D.OptionFlags; }},
    };
    for (const FCase& Case : Cases)
    {
        // Three bytes longer than the record: a longer field is accepted and its surplus ignored.
        // For the option flags that makes 7 bytes, of which the first 4 are kept, and the short
        // field below has 3.
        const std::string Whole = RecordBytes(Case.Size + 3, 1);
        FClientUserData Data;
        // The two refusals come before the accepted copy because all steps share one Data. The
        // record must still be all zero after them, which could not be told once the whole field
        // had been copied.
        Case.Apply(Data, Whole.substr(0, Case.Size - 1), Success);
        // The string of zeros is a temporary that lives until the end of this statement, long
        // enough for memcmp to read its data.
        EXPECT_EQ(std::memcmp(Case.Target(Data), std::string(Case.Size, '\0').data(), Case.Size), 0) << Case.Name;
        if (Case.bNeedsSuccess)
        {
            // The field is long enough here, so the code is the one reason left for leaving the
            // record at zero.
            Case.Apply(Data, Whole, Failure);
            EXPECT_EQ(std::memcmp(Case.Target(Data), std::string(Case.Size, '\0').data(), Case.Size), 0) << Case.Name;
        }
        Case.Apply(Data, Whole, Success);
        EXPECT_EQ(std::memcmp(Case.Target(Data), Whole.data(), Case.Size), 0) << Case.Name;
    }
}

TEST(UserDataRecordsTest, SmallRecordRulesKeepTheirRangesAndLowBytes)
{
    FClientUserData Data;
    QV::CL::PICK_COLLECTION_ANS Pick;
    Pick.set_code(QV::DEF::RET_SUCCESS);
    // Type 0 sets the title and type 1 the emblem. Types 2 and -1 come last, so if either were
    // taken for a known type, 33 or 34 would replace the 31 or 32 expected below.
    const int32 Picks[][2] = {{0, 31}, {1, 32}, {2, 33}, {-1, 34}};
    for (const auto& [Type, Id] : Picks)
    {
        Pick.set_collectiontype(Type);
        Pick.set_pickid(Id);
        ApplyPickCollection(Data, Pick);
    }
    EXPECT_EQ(Data.UserInfo.TitleID, 31);
    EXPECT_EQ(Data.UserInfo.EmblemID, 32);

    QV::CL::TUTORIAL_ANS Tutorial;
    Tutorial.set_code(QV::DEF::RET_SUCCESS);
    // The step is kept as its low byte: 300 is 256 + 44, so 44 is stored.
    Tutorial.set_step(300);
    ApplyTutorial(Data, Tutorial);
    EXPECT_EQ(Data.AchievementProgress.TutorialStep, 44);

    QV::CL::STARTER_PACK_ANS Packs;
    Packs.set_code(QV::DEF::RET_SUCCESS);
    // Packs 3 and 0 have a slot; 4, -1 and 1 << 30 do not and are passed over without ending the
    // walk. The order of the list does not matter.
    for (const int32 Pack : {3, 0, 4, -1, 1 << 30})
    {
        Packs.add_starterpack(Pack);
    }
    ApplyStarterPack(Data, Packs);
    EXPECT_EQ(Data.AchievementProgress.StarterPacks[0], 1);
    EXPECT_EQ(Data.AchievementProgress.StarterPacks[1], 0);
    EXPECT_EQ(Data.AchievementProgress.StarterPacks[3], 1);
    // A raw byte of the same record: it stays 0, so a pack without a slot, such as 4, has left no
    // mark there.
    EXPECT_EQ(Data.AchievementProgress.Data[6], 0);

    QV::CL::UPDATED_BLOCKDATE_NTF Block;
    // The block date is taken even though the code is a failure, unlike the picks, the tutorial
    // step and the packs above.
    Block.set_code(QV::DEF::RET_FAIL);
    // Bit 41 lies beyond 32 bits, so a date narrowed on its way would come out as 0.
    Block.set_newblockdate(int64(1) << 41);
    Block.set_blockednow(true);
    ApplyBlockDate(Data, Block);
    // EXPECT_EQ binds its arguments by reference; the braces hand it an int64 copy of the field,
    // and would not compile if that conversion narrowed.
    EXPECT_EQ(int64{Data.UserInfo.BlockDate}, int64(1) << 41);
}

TEST(UserDataRecordsTest, TheLastTenRecordsTakeAtMostTenAndKeepTheRest)
{
    FClientUserData Data;
    QV::CL::LAST10_RECORDS Answer;
    Answer.set_code(QV::DEF::RET_SUCCESS);
    // Two records more than there is room for: maps 0 to 9 are stored, and 10 and 11 have to be
    // dropped.
    for (int32 Map = 0; Map < 12; ++Map)
    {
        QV::DEF::DETAILED_RECORD& Record = *Answer.add_records();
        Record.set_gamelogfile(ToWireText(FString()));
        Record.set_mapid(Map);
    }
    ApplyLast10(Data, Answer);
    EXPECT_EQ(Data.Last10Records[9].MapID, 9);

    // Removes ten records from index 2 on, which leaves the two at 0 and 1.
    Answer.mutable_records()->DeleteSubrange(2, 10);
    Answer.mutable_records(0)->set_mapid(50);
    ApplyLast10(Data, Answer);
    EXPECT_EQ(Data.Last10Records[0].MapID, 50);
    // A shorter answer overwrites just the entries it has: index 2 still holds map 2 from the
    // first answer.
    EXPECT_EQ(Data.Last10Records[2].MapID, 2);
}
