// The game's framework classes: the viewport client's balloon text, window calls and load progress, the cheat
// manager's log line, the Kismet events' registration with the game info, and on-demand package loading.
#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/VantorGame/Src/Framework/SeqEvtRoundEvents.h"
#include "Development/Src/VantorGame/Src/Framework/UVNCheatManager.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGame.h"
#include "Development/Src/VantorGame/Src/Framework/UVNGameViewportClient.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/PackageLoader.h"
#include "Platform/Desktop/GameWindow.h"
#include "Platform/Script/ScriptCall.h"
#include "Platform/World/World.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace
{
// The game's classes and natives, as the engine registers them at start-up.
class Framework : public testing::Test
{
protected:
    void SetUp() override
    {
        int32 Lookup = 0;
        AutoInitializeRegistrantsVantorGame(Lookup);
    }

    // A viewport client lives inside the engine.
    static UUVNGameViewportClient* NewViewportClient()
    {
        return ConstructObject<UUVNGameViewportClient>(ConstructObject<UGameEngine>());
    }
};

class UCountingRoundStart : public USeqEvt_TeamRoundStart
{
    NATIVE_CLASS(UCountingRoundStart, USeqEvt_TeamRoundStart, VantorGame, 0x0, Engine)

public:
    int32 Registrations = 0;
    // Script's event RegisterEvent; the name is the native registration's.
    void OnRegisterEvent() { ++Registrations; }
};

// A content folder of the test's own, holding packages of the given sizes.
class FContentFolder
{
public:
    FContentFolder()
    {
        FPackageLoader::Get().Reset();
        FPackageLoader::Get().SetContentDir(Config.Dir() / "Content");
        std::filesystem::create_directories(Config.Dir() / "Content");
    }
    ~FContentFolder()
    {
        FPackageLoader::Get().Reset();
        FPackageLoader::Get().SetContentDir({});
        FPackageLoader::Get().SetSeekFreeLoading(false);
    }
    FContentFolder(const FContentFolder&) = delete;
    FContentFolder& operator=(const FContentFolder&) = delete;

    void AddPackage(const std::string& FileName, std::size_t Size) const
    {
        std::ofstream(Config.Dir() / "Content" / FileName, std::ios::binary) << std::string(Size, 'p');
    }

private:
    FTemporaryConfig Config;
};
} // namespace

SCRIPT_HANDLERS(UCountingRoundStart, HANDLE_AS(RegisterEvent, OnRegisterEvent))

TEST_F(Framework, ViewportClientBalloonTextIsCutBeforeTheLastLineFeedOfItsFirst252Characters)
{
    struct FCase
    {
        FString Message;
        FString Expected;
    };
    const std::u16string Exact(255, u'a');
    const std::u16string Long(300, u'b');
    std::u16string WithLineFeed(300, u'c');
    WithLineFeed[100] = u'\n';
    const FCase Cases[] = {
        {FString(Exact), FString(Exact)},
        {FString(Long), FString(std::u16string(252, u'b') + u"...")},
        {FString(WithLineFeed), FString(WithLineFeed.substr(0, 101) + u"...")},
        {FString(u""), FString(u"")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(UUVNGameViewportClient::BalloonText(Case.Message), Case.Expected);
    }
}

TEST_F(Framework, ViewportClientWithoutAWindowNothingHasFocusAndNoTrayIconIsCounted)
{
    UUVNGameViewportClient* Viewport = NewViewportClient();
    EXPECT_FALSE(CallNative<bool>(Viewport, "HasFocus"));
    CallNative(Viewport, "ShowWindow");
    CallNative(Viewport, "FlashTaskBar", true);
    CallNative(Viewport, "ShowBalloonNotification", FString(u"Title"), FString(u"Message"));
    // A failed call leaves the icon not added, so the next balloon tries to add it again.
    EXPECT_EQ(Viewport->NotifyIconSuccesses, 0);
}

TEST_F(Framework, ViewportClientResolutionsAreTheDisplaysModesWithinTheConfiguredBounds)
{
    // The display's modes need no window: the system's own list, which Linux does not give.
    std::vector<FGameWindow::FDisplayMode> Modes;
    const bool bListed = FGameWindow::GetDisplayModes(Modes);
    int32 WidestMode = 0;
    for (const FGameWindow::FDisplayMode& Mode : Modes)
    {
        WidestMode = std::max(WidestMode, Mode.Width);
    }
    FTemporaryConfig Config;
    Config.Write("VantorEngine.ini",
                 "[Engine.MainWindow]\nMinAllowableResolutionX=" + std::to_string(WidestMode) + "\n");
    std::vector<FGameWindow::FDisplayMode> Expected;
    std::copy_if(Modes.begin(), Modes.end(), std::back_inserter(Expected),
                 [&](const FGameWindow::FDisplayMode& Mode) { return Mode.Width >= WidestMode; });

    const TArray<FScreenResolution> Resolutions =
        CallNative<TArray<FScreenResolution>>(NewViewportClient(), "GetAvailableResolutions");
    ASSERT_EQ(Resolutions.Num(), bListed ? static_cast<int32>(Expected.size()) : 0);
    for (int32 Index = 0; Index < Resolutions.Num(); ++Index)
    {
        const FGameWindow::FDisplayMode& Mode = Expected[static_cast<std::size_t>(Index)];
        EXPECT_EQ(Resolutions[Index].Width, Mode.Width);
        EXPECT_EQ(Resolutions[Index].Height, Mode.Height);
        EXPECT_EQ(Resolutions[Index].RefreshRate, Mode.RefreshRate);
    }
}

TEST_F(Framework, ViewportClientLoadPercentageFollowsAnAsynchronousLoadAndIsMinusOneOtherwise)
{
    FContentFolder Content;
    Content.AddPackage("Level01.upk", 2 * FPackageLoader::BlockSize + FPackageLoader::BlockSize / 2);
    UUVNGameViewportClient* Viewport = NewViewportClient();
    EXPECT_FLOAT_EQ(CallNative<float>(Viewport, "GetLoadPercentage", FString(u"Level01")), -1.0f);
    ASSERT_TRUE(FPackageLoader::Get().LoadPackageAsync(u"Level01"));
    EXPECT_FLOAT_EQ(CallNative<float>(Viewport, "GetLoadPercentage", FString(u"Level01")), 0.0f);
    FPackageLoader::Get().Tick();
    EXPECT_FLOAT_EQ(CallNative<float>(Viewport, "GetLoadPercentage", FString(u"Level01")), 40.0f);
    FPackageLoader::Get().Tick();
    FPackageLoader::Get().Tick();
    EXPECT_FLOAT_EQ(CallNative<float>(Viewport, "GetLoadPercentage", FString(u"Level01")), -1.0f);
    EXPECT_TRUE(FPackageLoader::Get().IsLoaded(u"Level01"));
    EXPECT_FALSE(FPackageLoader::Get().LoadPackageAsync(u"Missing"));
}

TEST_F(Framework, CheatManagerForceLogWritesOneLineInTheCategoryUnlessItIsSuppressed)
{
    UWorld* World = ConstructObject<UWorld>();
    AUVNPlayerController* Controller = World->Spawn<AUVNPlayerController>({});
    UUVNCheatManager* Cheats = ConstructObject<UUVNCheatManager>(UUVNCheatManager::StaticClass(), Controller);
    FRecordingLog Log;
    CallNative(Cheats, "ForceLog", FString(u"100% sure %s"), FName("DevCheat"));
    ASSERT_EQ(Log.Lines().size(), 1u);
    EXPECT_EQ(Log.Lines()[0].Category, FName("DevCheat"));
    EXPECT_EQ(Log.Lines()[0].Text, "100% sure %s");
    FLog::Get().Suppress(FName("DevCheat"));
    CallNative(Cheats, "ForceLog", FString(u"hidden"), FName("DevCheat"));
    FLog::Get().Unsuppress(FName("DevCheat"));
    EXPECT_EQ(Log.Lines().size(), 1u);
}

TEST_F(Framework, RoundEventsRegisterOnceWithTheGameInfoAndNotAtAllWithoutOne)
{
    UWorld* World = ConstructObject<UWorld>();
    USequence* Sequence = ConstructObject<USequence>();
    Sequence->World = World;
    UCountingRoundStart* Start = ConstructObject<UCountingRoundStart>();
    Sequence->AddSequenceObject(Start);
    EXPECT_FALSE(Start->RegisterEvent());
    EXPECT_EQ(Start->Registrations, 0);
    EXPECT_TRUE(Sequence->LogLines.empty());

    AUVNGame* Game = World->Spawn<AUVNGame>({});
    World->WorldInfo->Game = Game;
    EXPECT_TRUE(Start->RegisterEvent());
    EXPECT_TRUE(Start->RegisterEvent());
    EXPECT_EQ(Start->Registrations, 2);
    EXPECT_EQ(Start->Originator, World->WorldInfo->Game);
    EXPECT_EQ(World->WorldInfo->Game->GeneratedEvents, std::vector<UObject*>{Start});
    ASSERT_EQ(Sequence->LogLines.size(), 2u);
    EXPECT_EQ(Sequence->LogLines[0], "SeqEvt_TeamRoundStart event " + Start->GetPathName().ToUtf8() +
                                         " registering with GameInfo " + World->WorldInfo->Game->GetName().ToUtf8());

    USeqEvt_BaggerActivated* Bagger = ConstructObject<USeqEvt_BaggerActivated>();
    Sequence->AddSequenceObject(Bagger);
    USeqEvt_TeamRoundEnd* End = ConstructObject<USeqEvt_TeamRoundEnd>();
    Sequence->AddSequenceObject(End);
    EXPECT_TRUE(Bagger->RegisterEvent());
    EXPECT_TRUE(End->RegisterEvent());
    EXPECT_EQ(Sequence->LogLines[2].rfind("SeqEvt_BaggerActivated event ", 0), 0u);
    EXPECT_EQ(Sequence->LogLines[3].rfind("SeqEvt_TeamRoundEnd event ", 0), 0u);
}

TEST_F(Framework, RoundEventsOfALevelRegisterWhenItsSequenceBeginsPlayAndOnAClientStayUnregistered)
{
    for (const bool bServer : {true, false})
    {
        UWorld* World = ConstructObject<UWorld>();
        AUVNGame* Game = bServer ? World->Spawn<AUVNGame>({}) : nullptr;
        if (Game)
        {
            World->WorldInfo->Game = Game;
        }
        USequence* Level = ConstructObject<USequence>();
        Level->World = World;
        USequenceEvent* const Events[] = {ConstructObject<USeqEvt_TeamRoundStart>(),
                                          ConstructObject<USeqEvt_TeamRoundEnd>(),
                                          ConstructObject<USeqEvt_BaggerActivated>()};
        Level->AddSequenceObject(Events[0]);
        Level->AddSequenceObject(Events[1]);
        USequence* Nested = ConstructObject<USequence>();
        Level->AddSequenceObject(Nested);
        Nested->AddSequenceObject(Events[2]);

        Level->Step(0.0f);
        Level->Step(0.0f);
        for (USequenceEvent* Event : Events)
        {
            EXPECT_EQ(Event->bRegistered, bServer) << Event->GetName().ToUtf8();
            EXPECT_EQ(Event->Originator, Game) << Event->GetName().ToUtf8();
        }
        const std::vector<UObject*> Registered(std::begin(Events), std::end(Events));
        if (Game)
        {
            EXPECT_EQ(Game->GeneratedEvents, Registered);
        }
        // Each registration writes one line to the Kismet log of the level's sequence, however often it steps.
        EXPECT_EQ(Level->LogLines.size(), bServer ? 3u : 0u);
    }
}

TEST_F(Framework, TheShippedEngineConfigurationMakesTheGamesViewportClient)
{
    const struct FFreeObjects
    {
        ~FFreeObjects() { FObjectRegistry::FreeAll(); }
    } FreeObjects;
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    Engine->Init();
    EXPECT_NE(Cast<UUVNGameViewportClient>(Engine->GameViewport), nullptr);
    Engine->PreExit();
}

TEST_F(Framework, GameLoadDynamicPackageLoadsThePartBeforeTheFullStopAndTheCookedEditionWhenSeekFree)
{
    FContentFolder Content;
    Content.AddPackage("MapPack.upk", 16);
    Content.AddPackage("Cooked_SF.upk", 16);
    UWorld* World = ConstructObject<UWorld>();
    AUVNGame* Game = World->Spawn<AUVNGame>({});
    EXPECT_TRUE(CallNative<bool>(Game, "LoadDynamicPackage", FString(u"MapPack.Level01")));
    EXPECT_TRUE(FPackageLoader::Get().IsLoaded(u"MapPack"));
    EXPECT_FALSE(CallNative<bool>(Game, "LoadDynamicPackage", FString(u"Cooked.Level01")));
    EXPECT_FALSE(CallNative<bool>(Game, "LoadDynamicPackage", FString(u"../MapPack")));

    FPackageLoader::Get().SetSeekFreeLoading(true);
    EXPECT_TRUE(CallNative<bool>(Game, "LoadDynamicPackage", FString(u"Cooked.Level01")));
    EXPECT_TRUE(FPackageLoader::Get().IsLoaded(u"Cooked_SF"));
    EXPECT_FALSE(CallNative<bool>(Game, "LoadDynamicPackage", FString(u"MapPack")));
}
