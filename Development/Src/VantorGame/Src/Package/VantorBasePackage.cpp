/*
 * Registers the classes of the base package and creates its one name. Registration works by
 * calling StaticClass on a list of types, and the game package's registrant runs it before its own
 * list. The name is made separately, through AutoGenerateNamesVantorGame.
 */
#include "VantorBasePackage.h"

#include "Development/Src/VantorGame/Src/DataSets/AvatarAndSkillSets.h"
#include "Development/Src/VantorGame/Src/DataSets/TableDataSets.h"
#include "Development/Src/VantorGame/Src/Framework/VantorBaseInfo.h"
#include "Development/Src/VantorGame/Src/Pawn/SkillNotify.h"

// Holds a default FName until AutoGenerateNamesVantorBase has run, so it must not be compared or
// used before that.
FName VANTORBASE_InsertData;

namespace
{
// Asks for each class in turn; each StaticClass registers its class (and its within and super classes) once.
template <typename... TClasses>
void RegisterClasses()
{
    ((void)TClasses::StaticClass(), ...);
}
} // namespace

void AutoInitializeRegistrantsVantorBase(int32& /*Lookup*/)
{
    // The comma fold runs from left to right, so the order of this list is the order of the calls.
    // A super class not yet registered comes in with the first class that needs it.
    RegisterClasses<AVantorBaseInfo, UUVNAvatarDataSet, UUVNSkillActionSet, UUVNSkillNotify, UUVNSkillNotify_CameraAnim,
                    UUVNSkillNotify_ParticleEffect, UUVNSkillNotify_PawnAnim, UUVNSkillNotify_WeapAnim,
                    UUVNSkillNotify_Sound, UUVNSkillSet, UUVNXMLDataSet, UUVNAchievementRewardDataSet, UUVNAIDataSet,
                    UUVNCardDataSet, UUVNCellDataSet, UUVNCharDataSet, UUVNEmblemDataSet, UUVNExpDataSet,
                    UUVNItemDataSet, UUVNMonsterDataSet, UUVNPropertyDataSet, UUVNScoreDataSet, UUVNSEDataSet,
                    UUVNShiftChangeDataSet, UUVNSkillDataSet, UUVNTextCharacterDataSet, UUVNTextDataSet,
                    UUVNTextItemDataSet, UUVNTextMapDataSet, UUVNTextSkillCardDataSet, UUVNTextSkillDataSet,
                    UUVNTextTitleDataSet>();
}

void AutoGenerateNamesVantorBase()
{
    VANTORBASE_InsertData = FName(TEXT("InsertData"), FNAME_Add);
}
