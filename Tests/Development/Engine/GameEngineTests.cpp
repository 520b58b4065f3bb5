#include "Development/Src/Engine/Src/GameEngine.h"

#include "Development/Src/Engine/Src/URL.h"
#include "Platform/Core/CommandLine.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

TEST(GameEngine, InitReadsTheUrlDefaultsAndShutdownDropsThem)
{
    FTemporaryConfig Config;
    Config.Write("VantorEngine.ini", "[URL]\nVNChattingHost=192.0.2.2\nVNChattingPort=9001\n");
    FCommandLine::Set(u"VNHost=10.0.0.5 VNPort=7100");
    FURL::StaticExit();

    // The engine object lives until the object system frees it, as at the program's exit.
    const struct FFreeObjects
    {
        ~FFreeObjects() { FObjectRegistry::FreeAll(); }
    } FreeObjects;
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    ASSERT_NE(Engine, nullptr);
    Engine->Init();
    EXPECT_TRUE(FURL::bDefaultsInitialized);
    const FURL Url;
    EXPECT_EQ(Url.VNHost, u"10.0.0.5");
    EXPECT_EQ(Url.VNPort, 7100);
    EXPECT_EQ(Url.VNChattingHost, u"192.0.2.2");

    Engine->PreExit();
    EXPECT_FALSE(FURL::bDefaultsInitialized);
    EXPECT_EQ(FURL::DefaultVNHost, u"");
    EXPECT_EQ(FURL::DefaultVNChattingHost, u"");
    EXPECT_EQ(FURL::DefaultVNPort, 7100);
    FCommandLine::Set(FString());
}
