// The character records: settings, levels, properties and property points.
#include "UserDataAccess.h"
#include "UserDataUpdates.h"
#include "WireReaders.h"

#include <algorithm>
#include <cstring>

using namespace UserRules;

namespace
{
// Character points go to the playable characters only; type 0 is none.
constexpr int32 FirstPlayableCharacter = 1;
// The character a property answer without a type means.
constexpr int32 DefaultCharacter = 0;

void AddRemainingPoints(FCharacterSetting& Character, int32 Added)
{
    Character.SetRemainingPoints(WrappingAdd(Character.RemainingPoints(), Added));
}

void AddIfNotZero(int32& Point, bool bPresent, int32 Added)
{
    if (bPresent && Added != 0)
    {
        Point = WrappingAdd(Point, Added);
    }
}
} // namespace

void ApplyCharacterSettings(FClientUserData& UserData, const QV::CL::CHARACTER_SETTINGS_ANS& Answer)
{
    if (!IsSuccess(Answer.code()))
    {
        return;
    }
    const int32 Taken = std::min<int32>(Answer.settings_size(), LobbyRecords::NumCharacters);
    for (int32 Type = 0; Type < Taken; ++Type)
    {
        ReadFixedRecord(Answer.settings(Type).stdata(), UserData.Settings[Type]);
    }
}

void ApplyCharLevels(FClientUserData& UserData, TArray<FCharLevelUpdate>& UpdatedLevels,
                     const QV::CL::CHAR_UPDATED_LEVEL_NTF& Notice)
{
    const int32 Entries = CommonLength(Notice.chartype(), Notice.newlevel(), Notice.newexperience());
    for (int32 Entry = 0; Entry < Entries; ++Entry)
    {
        FCharacterSetting* Character = FindCharacter(UserData, Notice.chartype(Entry));
        if (Character == nullptr)
        {
            continue;
        }
        FCharLevelUpdate Update;
        Update.CharType = Notice.chartype(Entry);
        Update.OldLevel = Character->Level();
        Update.OldExperience = Character->Experience();
        Update.NewLevel = Notice.newlevel(Entry);
        Update.NewExperience = Notice.newexperience(Entry);
        UpdatedLevels.Add(Update);
        Character->SetLevel(Update.NewLevel);
        Character->SetExperience(Update.NewExperience);
    }
}

void ApplyPropertyAdd(FClientUserData& UserData, const QV::CL::CHAR_PROPERTY_ADD_ANS& Answer)
{
    if (!IsSuccess(Answer.code()))
    {
        return;
    }
    if (FCharacterSetting* Character =
            FindCharacter(UserData, Answer.has_chartype() ? Answer.chartype() : DefaultCharacter))
    {
        // The value is stored, not added, despite the field's name.
        const int32 Entries = CommonLength(Answer.properties(), Answer.addpoints());
        for (int32 Entry = 0; Entry < Entries; ++Entry)
        {
            const int32 Property = Answer.properties(Entry);
            if (Property >= 0 && Property < LobbyRecords::NumProperties)
            {
                Character->Properties()[Property] = LowByte(Answer.addpoints(Entry));
            }
        }
        if (Answer.has_addremainingpoints())
        {
            AddRemainingPoints(*Character, Answer.addremainingpoints());
        }
    }
    AddIfNotZero(UserData.UserInfo.SeedPoint, Answer.has_addseeds(), Answer.addseeds());
}

void ApplyCharPoints(FClientUserData& UserData, const QV::CL::CHAR_ADD_POINTS_ANS& Answer)
{
    if (!IsSuccess(Answer.code()))
    {
        return;
    }
    const int32 Entries = CommonLength(Answer.chartype(), Answer.addremainingpoints());
    for (int32 Entry = 0; Entry < Entries; ++Entry)
    {
        FCharacterSetting* Character = FindCharacter(UserData, Answer.chartype(Entry));
        if (Character != nullptr && Answer.chartype(Entry) >= FirstPlayableCharacter)
        {
            AddRemainingPoints(*Character, Answer.addremainingpoints(Entry));
        }
    }
}

void ApplyPropertyReset(FClientUserData& UserData, const QV::CL::CHAR_PROPERTY_RESET_ANS& Answer)
{
    if (!IsSuccess(Answer.code()))
    {
        return;
    }
    if (FCharacterSetting* Character =
            FindCharacter(UserData, Answer.has_chartype() ? Answer.chartype() : DefaultCharacter))
    {
        std::memset(Character->Properties(), 0, LobbyRecords::NumProperties);
        if (Answer.has_addremainingpoints())
        {
            AddRemainingPoints(*Character, Answer.addremainingpoints());
        }
    }
    AddIfNotZero(UserData.UserInfo.SeedPoint, Answer.has_addseeds(), Answer.addseeds());
    AddIfNotZero(UserData.UserInfo.KitPoint, Answer.has_addkits(), Answer.addkits());
}
