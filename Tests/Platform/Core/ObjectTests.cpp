/*
 * Exercises the object system with small native classes: registration, construction, casting,
 * config loading and destruction. StaticClass registers a class on the first request together with
 * the classes it depends on; construction then consults the class's data, such as its abstract
 * flag and its within class, to accept or refuse an object. The list of registered classes and the
 * destruction counter outlive a single test, so checks on them compare with a value taken
 * beforehand.
 */
#include "Platform/Core/Object/Object.h"

#include "Platform/Script/ConfigProperties.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
class UTestOuter : public UObject
{
    NATIVE_CLASS(UTestOuter, UObject, TestPackage, 0x0, Engine)
};

class UTestAbstract : public UObject
{
    // Kind being pure virtual stops only direct creation in C++. Construction through a UClass is
    // decided at run time, and this flag is what it can look at.
    NATIVE_CLASS(UTestAbstract, UObject, TestPackage, CLASS_Abstract, Engine)

public:
    virtual int32 Kind() const = 0;
};

class UTestConcrete : public UTestAbstract
{
    // The arguments are the class, its super class, its package, its flags and its config name.
    // The sixth is the within class: an object of this class needs a UTestOuter as its outer.
    NATIVE_CLASS(UTestConcrete, UTestAbstract, OtherPackage, 0x0, Game, UTestOuter)

public:
    int32 Kind() const override { return 1; }

    int32 Limit = 5;
    FString Title;
    TArray<FString> Links;
    // One counter for all objects of the class, so a test looks at the difference and not at the
    // total.
    static inline int32 Destroyed = 0;

protected:
    void FinishDestroy() override { ++Destroyed; }
};

class UTestUnrelated : public UObject
{
    NATIVE_CLASS(UTestUnrelated, UObject, TestPackage, 0x0, Engine)
};

// Asked for by nothing but the test of the registration order.
class UTestController : public UObject
{
    NATIVE_CLASS(UTestController, UObject, TestPackage, 0x0, Game)
};

class UTestInputBase : public UObject
{
    NATIVE_CLASS(UTestInputBase, UObject, EnginePackage, 0x0, Game)
};

class UTestInput : public UTestInputBase
{
    NATIVE_CLASS(UTestInput, UTestInputBase, TestPackage, 0x0, Game, UTestController)
};
} // namespace

// Names the members that LoadConfig fills, under keys of the same names.
CONFIG_PROPERTIES(UTestConcrete, CONFIG(Limit), CONFIG(Title), CONFIG(Links))

TEST(Object, StaticClassRegistersOnceWithItsDataAndItsChain)
{
    UClass* Class = UTestConcrete::StaticClass();
    EXPECT_EQ(UTestConcrete::StaticClass(), Class);
    // The object system's name drops the leading U, which only the C++ name keeps.
    EXPECT_EQ(Class->GetName(), u"TestConcrete");
    EXPECT_STREQ(Class->GetCppName(), "UTestConcrete");
    EXPECT_EQ(Class->GetPackageName(), u"OtherPackage");
    EXPECT_EQ(Class->GetConfigName(), u"Game");
    EXPECT_EQ(Class->GetPropertiesSize(), sizeof(UTestConcrete));
    EXPECT_EQ(Class->GetSuperClass(), UTestAbstract::StaticClass());
    EXPECT_EQ(Class->GetSuperClass()->GetPackageName(), u"TestPackage");
    EXPECT_EQ(Class->GetWithinClass(), UTestOuter::StaticClass());
    EXPECT_EQ(UObject::StaticClass()->GetSuperClass(), nullptr);
    EXPECT_EQ(UClass::FindClass(FName("TestConcrete")), Class);
}

TEST(Object, FirstRequestLinksTheWithinClassThenTheSuperClassThenTheClass)
{
    // The root class registers with whatever asks first; this test counts only the classes of its own.
    UObject::StaticClass();
    // A reference to the live list, so the later size() calls see what StaticClass adds.
    const std::vector<UClass*>& Registered = UClass::GetRegisteredClasses();
    const std::size_t Before = Registered.size();
    UClass* Class = UTestInput::StaticClass();
    // The three are UTestController, UTestInputBase and UTestInput. Were one of them requested
    // earlier in the same run, fewer would be added here and the test would fail.
    ASSERT_EQ(Registered.size(), Before + 3);
    EXPECT_EQ(Registered[Before], UTestController::StaticClass());
    EXPECT_EQ(Registered[Before + 1], UTestInputBase::StaticClass());
    EXPECT_EQ(Registered[Before + 2], Class);
    EXPECT_EQ(UTestInput::StaticClass(), Class);
    EXPECT_EQ(Registered.size(), Before + 3);

    FRecordingLog Log;
    // Refused for want of an outer; the next line gives it a UTestController and succeeds.
    EXPECT_EQ(ConstructObject<UTestInput>(), nullptr);
    EXPECT_NE(ConstructObject<UTestInput>(ConstructObject<UTestController>()), nullptr);
    // An object of the super class is not one of the class.
    EXPECT_EQ(Cast<UTestInput>(ConstructObject<UTestInputBase>()), nullptr);
}

TEST(Object, AbstractClassesAndWrongOutersAreRefused)
{
    FRecordingLog Log;
    EXPECT_EQ(StaticConstructObject(UTestAbstract::StaticClass()), nullptr);
    EXPECT_TRUE(Log.Contains("abstract"));
    // The outer exists but is of an unrelated class, which is refused just like a missing one.
    EXPECT_EQ(StaticConstructObject(UTestConcrete::StaticClass(), ConstructObject<UTestUnrelated>()), nullptr);
    EXPECT_TRUE(Log.Contains("its outer must be a TestOuter"));
    UTestOuter* Outer = ConstructObject<UTestOuter>(nullptr, FName("Sessions"));
    UTestConcrete* Object = ConstructObject<UTestConcrete>(Outer, FName("Link"));
    ASSERT_NE(Object, nullptr);
    EXPECT_EQ(Object->GetOuter(), Outer);
    // The path joins the outer's name and the object's own with a dot.
    EXPECT_EQ(Object->GetPathName(), u"Sessions.Link");
    EXPECT_EQ(Object->Kind(), 1);
}

TEST(Object, CastWalksTheSuperChain)
{
    UTestConcrete* Object = ConstructObject<UTestConcrete>(ConstructObject<UTestOuter>());
    EXPECT_EQ(Cast<UTestAbstract>(Object), Object);
    EXPECT_EQ(Cast<UObject>(Object), Object);
    EXPECT_EQ(Cast<UTestUnrelated>(Object), nullptr);
    // The cast on nullptr only gives it a type for the template; a null object stays null.
    EXPECT_EQ(Cast<UTestConcrete>(static_cast<UObject*>(nullptr)), nullptr);
    EXPECT_TRUE(Object->IsA<UTestAbstract>());
}

TEST(Object, LoadConfigReadsTheClassSection)
{
    FTemporaryConfig Config;
    // The section is package and class name without the U, and the file follows from the class's
    // config name, Game. The repeated Links key fills the array in file order.
    Config.Write("VantorGame.ini", "[OtherPackage.TestConcrete]\nLimit=9\nTitle=Room\nLinks=A\nLinks=B\n");
    UTestConcrete* Object = ConstructObject<UTestConcrete>(ConstructObject<UTestOuter>());
    Object->LoadConfig();
    EXPECT_EQ(Object->Limit, 9);
    EXPECT_EQ(Object->Title, u"Room");
    EXPECT_EQ(Object->Links, (TArray<FString>{u"A", u"B"}));
}

TEST(Object, ConditionalDestroyRunsOnceAndIteratorsSkipDestroyedObjects)
{
    UTestOuter* Outer = ConstructObject<UTestOuter>();
    UTestConcrete* Object = ConstructObject<UTestConcrete>(Outer);
    const int32 Before = UTestConcrete::Destroyed;
    Object->ConditionalDestroy();
    // The second call must find the object already destroyed and do nothing.
    Object->ConditionalDestroy();
    EXPECT_EQ(UTestConcrete::Destroyed, Before + 1);
    Object->MarkPendingKill();
    // The object has not been freed yet, so it is up to the iterator to pass over it.
    for (TObjectIterator<UTestConcrete> It; It; ++It)
    {
        EXPECT_NE(*It, Object);
    }
    FObjectRegistry::Free(Object);
    // Free must not run FinishDestroy again. Only the static counter is read here, as Object is no
    // longer to be used.
    EXPECT_EQ(UTestConcrete::Destroyed, Before + 1);
}
