// The character records: settings, levels, properties and property points.
#include "UserDataFixture.h"

#include <gtest/gtest.h>

// Builds answers by hand, applies them to a fresh FClientUserData and reads the records back.
// Repeated fields such as types and levels are paired by index, so several lists end in an entry
// without a partner, and types such as 21 and -1 name no record; neither kind may change one. Some
// messages are applied twice, which tells values that replace the old ones from values that add to
// them.
TEST(UserDataCharactersTest, SettingsFillRecordsByPlaceAndRefuseAShortOne)
{
    FClientUserData Data;
    Data.Settings[1].SetLevel(9);
    QV::CL::CHARACTER_SETTINGS_ANS Answer;
    Answer.set_code(QV::DEF::RET_SUCCESS);
    for (int32 Type = 0; Type < 23; ++Type)
    {
        // The 23 records run past the last character type, 20. Record 1 is one byte short of 220
        // and is refused, so the level 9 set beforehand stays.
        Answer.add_settings()->set_stdata(RecordBytes(Type == 1 ? 219 : 220, Type));
    }
    ApplyCharacterSettings(Data, Answer);
    EXPECT_EQ(Data.Settings[0].Bytes[0], 0);
    EXPECT_EQ(Data.Settings[20].Bytes[0], 20);
    EXPECT_EQ(Data.Settings[1].Level(), 9);
}

TEST(UserDataCharactersTest, LevelChangesAreRecordedWithTheValuesTheyReplace)
{
    FClientUserData Data;
    TArray<FCharLevelUpdate> Updates;
    QV::CL::CHAR_UPDATED_LEVEL_NTF Notice;
    for (const int32 Type : {7, 21, -1})
    {
        Notice.add_chartype(Type);
        Notice.add_newlevel(2);
        // 5 << 33 is 42949672960, too large for 32 bits, so a narrowed experience would fail the
        // checks below.
        Notice.add_newexperience(int64(5) << 33);
    }
    Notice.add_chartype(8);
    ApplyCharLevels(Data, Updates, Notice);
    Notice.set_newlevel(0, 3);
    Notice.set_newexperience(0, 700);
    ApplyCharLevels(Data, Updates, Notice);

    // Two calls with four types each leave two updates: 21, -1 and 8, which has no level, are
    // skipped both times.
    ASSERT_EQ(Updates.Num(), 2);
    EXPECT_EQ(Updates[0].CharType, 7);
    EXPECT_EQ(Updates[0].OldLevel, 0);
    EXPECT_EQ(Updates[1].OldLevel, 2);
    EXPECT_EQ(int64{Updates[1].OldExperience}, int64(5) << 33);
    EXPECT_EQ(Updates[1].NewLevel, 3);
    EXPECT_EQ(int64{Updates[1].NewExperience}, 700);
    EXPECT_EQ(Data.Settings[7].Level(), 3);
    EXPECT_EQ(Data.Settings[7].Experience(), 700);
    EXPECT_EQ(Data.Settings[8].Level(), 0);
}

TEST(UserDataCharactersTest, PropertiesAreStoredAndPointsAdded)
{
    FClientUserData Data;
    Data.Settings[0].SetRemainingPoints(5);
    Data.UserInfo.SeedPoint = 100;
    QV::CL::CHAR_PROPERTY_ADD_ANS Add;
    Add.set_code(QV::DEF::RET_SUCCESS);
    // A property is stored as one byte, so 260 becomes 260 - 256 = 4. Property 14 is one past the
    // last, and the byte there has to stay 0.
    for (const auto& [Property, Value] : {std::pair{0, 3}, {13, 260}, {14, 9}, {-1, 9}})
    {
        Add.add_properties(Property);
        Add.add_addpoints(Value);
    }
    Add.add_properties(5);
    Add.set_addremainingpoints(-2);
    Add.set_addseeds(-30);
    // Applied twice: a property is stored, so 3 stays 3, while points add up: 5 - 2 - 2 = 1 and
    // 100 - 30 - 30 = 40.
    ApplyPropertyAdd(Data, Add);
    ApplyPropertyAdd(Data, Add);
    EXPECT_EQ(Data.Settings[0].Properties()[0], 3);
    EXPECT_EQ(Data.Settings[0].Properties()[13], 4);
    EXPECT_EQ(Data.Settings[0].Properties()[5], 0);
    EXPECT_EQ(Data.Settings[0].Bytes[FCharacterSetting::PropertiesAt + 14], 0);
    EXPECT_EQ(Data.Settings[0].RemainingPoints(), 1);
    EXPECT_EQ(Data.UserInfo.SeedPoint, 40);

    QV::CL::CHAR_PROPERTY_RESET_ANS Reset;
    Reset.set_code(QV::DEF::RET_SUCCESS);
    Reset.set_addremainingpoints(16);
    Reset.set_addkits(4);
    ApplyPropertyReset(Data, Reset);
    EXPECT_EQ(Data.Settings[0].Properties()[0], 0);
    EXPECT_EQ(Data.Settings[0].Properties()[13], 0);
    EXPECT_EQ(Data.Settings[0].RemainingPoints(), 17);
    EXPECT_EQ(Data.UserInfo.KitPoint, 4);

    // Another character's answer on failure, or for a type outside, touches no record.
    Add.set_chartype(21);
    ApplyPropertyAdd(Data, Add);
    Reset.set_chartype(3);
    Reset.set_code(QV::DEF::RET_FAIL);
    Data.Settings[3].Properties()[1] = 8;
    ApplyPropertyReset(Data, Reset);
    EXPECT_EQ(Data.Settings[3].Properties()[1], 8);
    // Type 21 has no record, yet its seeds were still taken: 40 - 30 = 10.
    EXPECT_EQ(Data.UserInfo.SeedPoint, 10);
}

TEST(UserDataCharactersTest, CharacterPointsGoToTypesOneToTwentyOnly)
{
    FClientUserData Data;
    QV::CL::CHAR_ADD_POINTS_ANS Answer;
    Answer.set_code(QV::DEF::RET_SUCCESS);
    // Type 0 has a record but takes no points here; type 1 comes twice and collects 4 + 5 = 9.
    for (const auto& [Type, Points] : {std::pair{0, 1}, {21, 2}, {20, 3}, {1, 4}, {1, 5}})
    {
        Answer.add_chartype(Type);
        Answer.add_addremainingpoints(Points);
    }
    Answer.add_chartype(2);
    ApplyCharPoints(Data, Answer);
    EXPECT_EQ(Data.Settings[0].RemainingPoints(), 0);
    EXPECT_EQ(Data.Settings[20].RemainingPoints(), 3);
    EXPECT_EQ(Data.Settings[1].RemainingPoints(), 9);
    EXPECT_EQ(Data.Settings[2].RemainingPoints(), 0);
}
