/*
 * Writes small ini and int files into a temporary configuration and checks what the config cache
 * and the localization lookups make of them. Each test writes its files first and queries
 * afterwards, naming a file by its short name, so "Engine" leads to VantorEngine.ini. Warnings are
 * caught by an FRecordingLog that has to exist before the query that raises them.
 */
#include "Platform/Core/Config.h"

#include "Platform/Core/Localization.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

TEST(Config, ReadsSectionsKeysAndRepeatedKeysAsArrays)
{
    FTemporaryConfig Config;
    // Spaces around the equals sign and at the end of the line are dropped, so "VNPort = 7000 "
    // reads as 7000.
    Config.Write("VantorEngine.ini", "; comment\n[URL]\nVNHost=game.example\nVNPort = 7000 \n"
                                     "[Engine.Engine]\nLinkClass=A\nLinkClass=B\nQuoted=\"a b\"\n");
    FConfigCache& Cache = FConfigCache::Get();
    FString Host;
    int32 Port = 0;
    EXPECT_TRUE(Cache.GetString(u"URL", u"vnhost", Host, u"Engine"));
    EXPECT_EQ(Host, u"game.example");
    EXPECT_TRUE(Cache.GetInt(u"url", u"VNPort", Port, u"Engine"));
    EXPECT_EQ(Port, 7000);
    TArray<FString> Links;
    EXPECT_TRUE(Cache.GetArray(u"Engine.Engine", u"LinkClass", Links, u"Engine"));
    EXPECT_EQ(Links, (TArray<FString>{u"A", u"B"}));
    FString Quoted;
    EXPECT_TRUE(Cache.GetString(u"Engine.Engine", u"Quoted", Quoted, u"Engine"));
    EXPECT_EQ(Quoted, u"a b");
    EXPECT_FALSE(Cache.GetString(u"URL", u"Missing", Host, u"Engine"));
}

TEST(Config, MissingAndMalformedFilesAreNamedInOneLine)
{
    FTemporaryConfig Config;
    Config.Write("VantorGame.ini", "[Ok]\nKey=1\nthis line has no equals sign\n[Broken\n");
    FRecordingLog Log;
    FString Value;
    EXPECT_FALSE(FConfigCache::Get().GetString(u"A", u"B", Value, u"AI"));
    EXPECT_TRUE(Log.Contains(NAME_Warning, "VantorAI.ini is missing"));
    // Malformed lines do not spoil the good entries of the same file. Lines are counted from 1,
    // the [Ok] header being the first.
    EXPECT_TRUE(FConfigCache::Get().GetString(u"Ok", u"Key", Value, u"Game"));
    EXPECT_TRUE(Log.Contains(NAME_Warning, "VantorGame.ini, line 3 is malformed: this line has no equals sign"));
    EXPECT_TRUE(Log.Contains(NAME_Warning, "VantorGame.ini, line 4 is malformed: [Broken"));
}

TEST(Localization, LooksUpByPackageSectionAndKey)
{
    FTemporaryConfig Config;
    Config.Write("Localization/INT/Engine.int", "[Errors]\nConnectionFailed=Connection failed.\n");
    EXPECT_EQ(Localize(u"Errors", u"ConnectionFailed", u"Engine"), u"Connection failed.");
    // A failed lookup returns a marker naming language, package, section and key, not an empty
    // text.
    EXPECT_EQ(Localize(u"Errors", u"Nope", u"Engine"), u"<?INT?Engine.Errors.Nope?>");
}

TEST(Localization, RefusesPackageNamesThatAreNotPlainWords)
{
    FTemporaryConfig Config;
    Config.Write("Secret.int", "[Errors]\nKey=leaked\n");
    // From Localization/INT, "../../Secret" would lead to the Secret.int written above; the marker
    // shows that the path was not followed.
    EXPECT_EQ(Localize(u"Errors", u"Key", u"../../Secret"), u"<?INT?../../Secret.Errors.Key?>");
    FString Package, Section, Key;
    EXPECT_TRUE(SplitLocalizationPath(u"Engine.Errors.ConnectionError", Package, Section, Key));
    EXPECT_EQ(Section, u"Errors");
    EXPECT_FALSE(SplitLocalizationPath(u"..\\x.Errors.Key", Package, Section, Key));
    // A path needs exactly three parts; two or four are refused.
    EXPECT_FALSE(SplitLocalizationPath(u"A.B", Package, Section, Key));
    EXPECT_FALSE(SplitLocalizationPath(u"A.B.C.D", Package, Section, Key));
}
