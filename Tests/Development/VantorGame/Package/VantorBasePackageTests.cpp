/*
 * Registers the VantorBase package and checks what the class registry then holds: names, supers,
 * flags, config names, order and identity. A table of expected rows drives most of the tests,
 * which look classes up by name and compare them with their rows. The registry is shared by the
 * whole process, so each test calls the registrant itself and must hold whether or not an earlier
 * test has already linked the classes. The order check reports through an exit code and therefore
 * runs as a death test.
 */
#include "Development/Src/VantorGame/Src/Package/VantorBasePackage.h"

#include "Platform/Core/Object/Object.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct FExpectedClass
{
    // Full C++ name including the prefix letter, as GetCppName returns it; FindRegistered drops
    // the letter for its lookup.
    const char* Name;
    const char* Super;
    // Compared for equality, so an extra flag on the class fails just as a missing one does.
    uint32 Flags;
    const TCHAR* Config;
};

// The package's classes in the order its registrant asks for them.
const FExpectedClass ExpectedClasses[] = {
    {"AVantorBaseInfo", "ASimpleGame", 0x4, u"Game"},
    {"UUVNAvatarDataSet", "UObject", 0x0, u"Engine"},
    {"UUVNSkillActionSet", "UObject", 0x0, u"Engine"},
    {"UUVNSkillNotify", "UObject", 0x1, u"Engine"},
    {"UUVNSkillNotify_CameraAnim", "UUVNSkillNotify", 0x0, u"Engine"},
    {"UUVNSkillNotify_ParticleEffect", "UUVNSkillNotify", 0x0, u"Engine"},
    {"UUVNSkillNotify_PawnAnim", "UUVNSkillNotify", 0x0, u"Engine"},
    {"UUVNSkillNotify_WeapAnim", "UUVNSkillNotify_PawnAnim", 0x0, u"Engine"},
    {"UUVNSkillNotify_Sound", "UUVNSkillNotify", 0x0, u"Engine"},
    {"UUVNSkillSet", "UObject", 0x0, u"Engine"},
    {"UUVNXMLDataSet", "UObject", 0x1, u"Engine"},
    {"UUVNAchievementRewardDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNAIDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNCardDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNCellDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNCharDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNEmblemDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNExpDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNItemDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNMonsterDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNPropertyDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNScoreDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNSEDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNShiftChangeDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNSkillDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNTextCharacterDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNTextDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNTextItemDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNTextMapDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNTextSkillCardDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNTextSkillDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
    {"UUVNTextTitleDataSet", "UUVNXMLDataSet", 0x0, u"Engine"},
};
// Ties the table to a fixed row count, so a row added or lost by accident stops the build.
static_assert(std::size(ExpectedClasses) == 32);

// The class registered under a class's name without its prefix letter.
UClass* FindRegistered(const char* CppName)
{
    // Skipping one character turns "UUVNSkillSet" into "UVNSkillSet" and "AVantorBaseInfo" into
    // "VantorBaseInfo". FNAME_Find only searches the name table, so a lookup adds no name of its
    // own.
    return UClass::FindClass(FName(CppName + 1, FNAME_Find));
}

// Gives one pointer per row in table order, so two results are equal only if each row found the
// same object both times.
std::vector<UClass*> FindAllExpected()
{
    std::vector<UClass*> Classes;
    for (const FExpectedClass& Expected : ExpectedClasses)
    {
        Classes.push_back(FindRegistered(Expected.Name));
    }
    return Classes;
}

// Registers the package into a process that has registered nothing of it, and exits with 0 when the package's
// classes were linked in the stated order.
[[noreturn]] void RegisterAndExitWithOrderResult()
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorBase(Lookup);
    std::vector<std::string> Order;
    for (const UClass* Class : UClass::GetRegisteredClasses())
    {
        // The registry also holds classes of other packages, such as Engine, so these are filtered
        // out and the rest keep their registry order.
        if (Class->GetPackageName() == u"VantorBase")
        {
            Order.emplace_back(Class->GetCppName());
        }
    }
    // The sizes are compared first: on a mismatch the loop body never runs, which keeps Index
    // inside both lists. Otherwise the loop stops at the first wrong name, so at most one line is
    // printed.
    bool bInOrder = Order.size() == std::size(ExpectedClasses);
    for (std::size_t Index = 0; bInOrder && Index < Order.size(); ++Index)
    {
        bInOrder = Order[Index] == ExpectedClasses[Index].Name;
        if (!bInOrder)
        {
            std::fprintf(stderr, "class %zu is %s, not %s\n", Index, Order[Index].c_str(), ExpectedClasses[Index].Name);
        }
    }
    std::exit(bInOrder ? 0 : 1);
}
} // namespace

TEST(VantorBasePackage, RegistersEveryClassWithItsRegistrationData)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorBase(Lookup);
    // The registrant must leave its argument at the value it was given.
    EXPECT_EQ(Lookup, 0);
    for (const FExpectedClass& Expected : ExpectedClasses)
    {
        SCOPED_TRACE(Expected.Name);
        const UClass* Class = FindRegistered(Expected.Name);
        // The lines below dereference Class, so a missing class has to end the test here instead
        // of only being recorded.
        ASSERT_NE(Class, nullptr);
        EXPECT_STREQ(Class->GetCppName(), Expected.Name);
        EXPECT_EQ(Class->GetPackageName(), u"VantorBase");
        ASSERT_NE(Class->GetSuperClass(), nullptr);
        EXPECT_STREQ(Class->GetSuperClass()->GetCppName(), Expected.Super);
        EXPECT_EQ(Class->GetWithinClass(), UObject::StaticClass());
        EXPECT_EQ(Class->GetClassFlags(), Expected.Flags);
        EXPECT_EQ(Class->GetCastFlags(), 0u);
        EXPECT_EQ(Class->GetObjectFlags(), RF_NativeClassObject);
        EXPECT_EQ(Class->GetConfigName(), Expected.Config);
    }
}

TEST(VantorBasePackage, RegistersItsClassesInTheStatedOrder)
{
    // The statement runs in a child process, so its std::exit does not end the test run.
    EXPECT_EXIT(RegisterAndExitWithOrderResult(), testing::ExitedWithCode(0), "");
}

TEST(VantorBasePackage, TheGameInfoClassExtendsTheEngineChainWithoutGrowing)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorBase(Lookup);
    const UClass* BaseInfo = FindRegistered("AVantorBaseInfo");
    ASSERT_NE(BaseInfo, nullptr);
    // Equal sizes mean the class adds no property storage to that of its super.
    EXPECT_EQ(BaseInfo->GetPropertiesSize(), BaseInfo->GetSuperClass()->GetPropertiesSize());
    const char* const Chain[] = {"ASimpleGame", "AGameInfo", "AInfo", "AActor"};
    const UClass* Class = BaseInfo;
    for (const char* Expected : Chain)
    {
        // Steps up before comparing, so the first name checked is the super of BaseInfo, and Class
        // is left at AActor for the check after the loop.
        Class = Class->GetSuperClass();
        ASSERT_NE(Class, nullptr);
        EXPECT_STREQ(Class->GetCppName(), Expected);
        EXPECT_EQ(Class->GetPackageName(), u"Engine") << Expected;
    }
    EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
}

TEST(VantorBasePackage, ASecondCallCreatesNoSecondClassObject)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorBase(Lookup);
    const std::vector<UClass*> First = FindAllExpected();
    // Counted after the first call, since that call may itself add the classes.
    const std::size_t NumRegistered = UClass::GetRegisteredClasses().size();
    AutoInitializeRegistrantsVantorBase(Lookup);
    EXPECT_EQ(FindAllExpected(), First);
    // A lookup by name could still return the first object if a duplicate were linked beside it;
    // the total count would show the duplicate.
    EXPECT_EQ(UClass::GetRegisteredClasses().size(), NumRegistered);
}

TEST(VantorBasePackage, MakesInsertDataOnceInFindOrAddMode)
{
    AutoGenerateNamesVantorBase();
    // Kept as a copy, because the second run may write the constant again.
    const FName First = VANTORBASE_InsertData;
    EXPECT_EQ(First.ToUtf8(), "InsertData");
    // A find-only lookup creates nothing, so a match shows that the text was already in the name
    // table.
    EXPECT_EQ(FName("InsertData", FNAME_Find), First);
    AutoGenerateNamesVantorBase();
    EXPECT_EQ(VANTORBASE_InsertData, First);
}
