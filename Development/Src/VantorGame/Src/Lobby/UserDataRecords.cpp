// Sign-in and the records: the rules that take whole records or converted messages into the user's data.
#include "LobbyConverters.h"
#include "UserDataAccess.h"
#include "UserDataUpdates.h"

#include <algorithm>

using namespace UserRules;

namespace
{
// Entry i of Blocks into Records[i], for the first entries both have; a short block leaves its record as it was.
template <typename MessageType, typename RecordType, std::size_t Count>
void ReadRecordBlocks(const google::protobuf::RepeatedPtrField<MessageType>& Blocks, RecordType (&Records)[Count])
{
    const int32 Taken = std::min<int32>(Blocks.size(), static_cast<int32>(Count));
    for (int32 Index = 0; Index < Taken; ++Index)
    {
        ReadFixedRecord(Blocks.Get(Index).data(), Records[Index]);
    }
}

// The records that a login and a new user both carry, each when present.
template <typename AnswerType>
void ReadSignInRecords(FClientUserData& Data, const AnswerType& Answer)
{
    if (Answer.has_userinfo())
    {
        ReadUserInfo(Answer.userinfo(), Data.UserInfo);
    }
    if (Answer.has_accountrecord())
    {
        ReadFixedRecord(Answer.accountrecord().stdata(), Data.AccountRecord);
    }
    if (Answer.has_accumulatedrecord())
    {
        ReadAccumulatedRecord(Answer.accumulatedrecord(), Data.AccumulatedRecord);
    }
}
} // namespace

void ApplyLogin(FClientUserData& UserData, FString& AccountName, const QV::CL::LOGIN_ANS& Answer)
{
    ReadSignInRecords(UserData, Answer);
    if (Answer.has_account())
    {
        AccountName = FromWireText(Answer.account());
    }
    UserData.Usn = Answer.usn();
}

void ApplyCreateUser(FClientUserData& UserData, const QV::CL::CREATE_USER_ANS& Answer)
{
    if (IsSuccess(Answer.code()))
    {
        ReadSignInRecords(UserData, Answer);
    }
}

void ApplyAccumulated(FClientUserData& UserData, const QV::CL::ACCUMULATED_RECORD_NTF& Notice)
{
    ReadAccumulatedRecord(Notice.accumulatedrecord(), UserData.AccumulatedRecord);
}

void ApplyAccountRecord(FClientUserData& UserData, const QV::CL::ACCOUNT_RECORD_NTF& Notice)
{
    ReadFixedRecord(Notice.accountrecord().stdata(), UserData.AccountRecord);
}

void ApplyBlockDate(FClientUserData& UserData, const QV::CL::UPDATED_BLOCKDATE_NTF& Notice)
{
    UserData.UserInfo.BlockDate = Notice.newblockdate();
}

void ApplyAchievements(FClientUserData& UserData, const QV::CL::USER_ACHIEVEMENT& Answer)
{
    if (IsSuccess(Answer.code()))
    {
        ReadRecordBlocks(Answer.achievements(), UserData.Achievements);
    }
}

void ApplyCollections(FClientUserData& UserData, const QV::CL::USER_COLLECTION& Answer)
{
    if (IsSuccess(Answer.code()))
    {
        ReadRecordBlocks(Answer.collections(), UserData.Collections);
    }
}

void ApplyLast10(FClientUserData& UserData, const QV::CL::LAST10_RECORDS& Answer)
{
    if (!IsSuccess(Answer.code()))
    {
        return;
    }
    const int32 Taken = std::min<int32>(Answer.records_size(), NumLastRecords);
    for (int32 Index = 0; Index < Taken; ++Index)
    {
        ReadDetailedRecord(Answer.records(Index), UserData.Last10Records[Index]);
    }
}

void ApplyPickCollection(FClientUserData& UserData, const QV::CL::PICK_COLLECTION_ANS& Answer)
{
    if (!IsSuccess(Answer.code()))
    {
        return;
    }
    if (Answer.collectiontype() == TitleCollection)
    {
        UserData.UserInfo.TitleID = Answer.pickid();
    }
    else if (Answer.collectiontype() == EmblemCollection)
    {
        UserData.UserInfo.EmblemID = Answer.pickid();
    }
}

void ApplyAchievement(FClientUserData& UserData, const QV::CL::ACHIEVEMENT_ANS& Answer)
{
    if (IsSuccess(Answer.code()) && Answer.has_achieve())
    {
        ReadFixedRecord(Answer.achieve().stdata(), UserData.AchievementProgress);
    }
}

void ApplyDaily(FClientUserData& UserData, const QV::CL::USER_DAILY_ANS& Answer)
{
    if (IsSuccess(Answer.code()) && Answer.has_daily())
    {
        ReadFixedRecord(Answer.daily().stdata(), UserData.Daily);
    }
}

void ApplyTutorial(FClientUserData& UserData, const QV::CL::TUTORIAL_ANS& Answer)
{
    if (IsSuccess(Answer.code()))
    {
        UserData.AchievementProgress.TutorialStep = LowByte(Answer.step());
    }
}

void ApplyStarterPack(FClientUserData& UserData, const QV::CL::STARTER_PACK_ANS& Answer)
{
    if (!IsSuccess(Answer.code()))
    {
        return;
    }
    for (const int32 Pack : Answer.starterpack())
    {
        if (uint8* Taken = FindSlot(UserData.AchievementProgress.StarterPacks, Pack))
        {
            *Taken = 1;
        }
    }
}

void ApplyMatchingData(FClientUserData& UserData, const QV::CL::MATCHINGDATA_ANS& Answer)
{
    if (IsSuccess(Answer.code()) && Answer.has_matchingdata())
    {
        ReadFixedRecord(Answer.matchingdata().stdata(), UserData.MatchingData);
    }
}

void ApplyOptionFlags(FClientUserData& UserData, const QV::CL::OPTIONFLAGS_ANS& Answer)
{
    int32 Flags = 0;
    if (IsSuccess(Answer.code()) && Answer.has_optionflags() && ReadFixedRecord(Answer.optionflags().stdata(), Flags))
    {
        UserData.OptionFlags = Flags;
    }
}
