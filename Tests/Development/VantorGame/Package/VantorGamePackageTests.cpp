/*
 * Checks the two entry points of the VantorGame package: the one that fills the name constants and
 * the registrant, which also brings in the VantorBase classes. Both act on global state, so each
 * is run twice to show that a repeat changes nothing.
 */
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"

#include "Development/Src/VantorGame/Src/Package/VantorBasePackage.h"
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.h"
#include "Platform/Core/Object/Object.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace
{
struct FNameConstant
{
    // Points at the global itself, so a read after the names are generated sees its current value.
    const FName* Constant;
    const char* Text;
};

// The list is expanded with a local macro: an entry VANTORGAME_NAME(Tick) becomes
// {&VANTORGAME_Tick, "Tick"}. A name added to the list is thus tested without a change here.
const FNameConstant GNameConstants[] = {
#define VANTORGAME_NAME(Text) {&VANTORGAME_##Text, #Text},
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.inl"
#undef VANTORGAME_NAME
};

// Copies the values, so a snapshot stays unchanged when the constants are generated again.
std::vector<FName> CurrentNames()
{
    std::vector<FName> Names{VANTORBASE_InsertData};
    for (const FNameConstant& Name : GNameConstants)
    {
        Names.push_back(*Name.Constant);
    }
    return Names;
}
} // namespace

TEST(VantorGamePackage, MakesBothPackagesNamesEachFromItsOwnText)
{
    AutoGenerateNamesVantorGame();
    EXPECT_EQ(VANTORBASE_InsertData.ToUtf8(), "InsertData");
    std::set<int32> Indices;
    for (const FNameConstant& Name : GNameConstants)
    {
        EXPECT_EQ(Name.Constant->ToUtf8(), Name.Text);
        Indices.insert(Name.Constant->GetIndex());
    }
    // The set drops repeated indices, so two constants sharing one name would make it smaller than
    // the count.
    EXPECT_EQ(Indices.size(), static_cast<std::size_t>(NumVantorGameNames));
    // A text the engine knows already gives the engine's own name.
    EXPECT_EQ(VANTORGAME_Tick, FName(NAME_Tick));
}

TEST(VantorGamePackage, ASecondNameTableRunYieldsTheSameNames)
{
    AutoGenerateNamesVantorGame();
    const std::vector<FName> First = CurrentNames();
    AutoGenerateNamesVantorGame();
    EXPECT_EQ(CurrentNames(), First);
}

TEST(VantorGamePackage, RegistrantRegistersTheBasePackageAndKeepsItsArgument)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    EXPECT_EQ(Lookup, 0);
    const UClass* DataSet = UClass::FindClass(FName("UVNXMLDataSet", FNAME_Find));
    ASSERT_NE(DataSet, nullptr);
    EXPECT_EQ(DataSet->GetPackageName(), u"VantorBase");

    const std::size_t NumRegistered = UClass::GetRegisteredClasses().size();
    AutoInitializeRegistrantsVantorGame(Lookup);
    EXPECT_EQ(UClass::GetRegisteredClasses().size(), NumRegistered);
    EXPECT_EQ(UClass::FindClass(FName("UVNXMLDataSet", FNAME_Find)), DataSet);
}
