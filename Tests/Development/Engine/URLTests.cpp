#include "Development/Src/Engine/Src/URL.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Engine.h"
#include "Tests/Support/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Section "URL" with every configurable option set, and the options that are read from the command line only.
const std::string GConfiguredUrlSection = "[URL]\n"
                                          "Protocol=vantor\n"
                                          "Port=7777\n"
                                          "Map=Entry\n"
                                          "VNHost=192.0.2.1\n"
                                          "VNPort=9000\n"
                                          "VNChattingHost=192.0.2.2\n"
                                          "VNChattingPort=9001\n"
                                          "DevHost=192.0.2.3\n"
                                          "DevPort=9002\n"
                                          "DevChattingHost=192.0.2.4\n"
                                          "DevChattingPort=9003\n"
                                          "VNAccount=configured\n"
                                          "VNPassword=configured\n"
                                          "LoginType=configured\n";

std::string JoinOptions(const FURL& Url)
{
    std::string Joined;
    for (const FString& Option : Url.Op)
    {
        Joined += (Joined.empty() ? "" : "?") + Option.ToUtf8();
    }
    return Joined;
}

class URLDefaults : public testing::Test
{
protected:
    void SetUp() override { Config.Write("VantorEngine.ini", GConfiguredUrlSection); }
    void TearDown() override
    {
        FURL::StaticExit();
        FCommandLine::Set(FString());
    }

    static void ReadDefaults(const char16_t* CommandLine)
    {
        FCommandLine::Set(CommandLine);
        FURL::StaticInit();
    }

    FTemporaryConfig Config;
};
} // namespace

TEST_F(URLDefaults, ConfigurationGivesTheServersButNotTheAccount)
{
    FRecordingLog Log;
    ReadDefaults(u"");
    EXPECT_TRUE(Log.Lines().empty());
    EXPECT_TRUE(FURL::bDefaultsInitialized);

    const FURL Url;
    EXPECT_EQ(Url.VNHost, u"192.0.2.1");
    EXPECT_EQ(Url.VNPort, 9000);
    EXPECT_EQ(Url.VNChattingHost, u"192.0.2.2");
    EXPECT_EQ(Url.VNChattingPort, 9001);
    EXPECT_EQ(Url.DevHost, u"192.0.2.3");
    EXPECT_EQ(Url.DevPort, 9002);
    EXPECT_EQ(Url.DevChattingHost, u"192.0.2.4");
    EXPECT_EQ(Url.DevChattingPort, 9003);
    EXPECT_EQ(Url.VNAccount, u"");
    EXPECT_EQ(Url.VNPassword, u"");
    EXPECT_EQ(Url.LoginType, u"");
}

TEST_F(URLDefaults, CommandLineWinsAndReachesEveryRecord)
{
    ReadDefaults(u"server VNHost=10.0.0.5 VNPort=7100 VNAccount=player VNPassword=secret LoginType=guest");
    const FURL Base(nullptr, u"192.0.2.50:7100/First", TRAVEL_Absolute);
    const FURL Records[] = {
        FURL(), FURL(u"SomeMap"), Base, FURL(&Base, u"Second", TRAVEL_Relative), FURL(&Base, u"Second", TRAVEL_Partial),
    };
    for (const FURL& Url : Records)
    {
        EXPECT_EQ(Url.VNHost, u"10.0.0.5") << Url.ToString().ToUtf8();
        EXPECT_EQ(Url.VNPort, 7100);
        EXPECT_EQ(Url.VNChattingHost, u"192.0.2.2");
        EXPECT_EQ(Url.VNAccount, u"player");
        EXPECT_EQ(Url.VNPassword, u"secret");
        EXPECT_EQ(Url.LoginType, u"guest");
    }
}

TEST_F(URLDefaults, CommandLineValuesFollowTheParserRules)
{
    struct FTextCase
    {
        const char16_t* CommandLine;
        FString FURL::*Member;
        const char16_t* Expected;
    };
    const FTextCase TextCases[] = {
        {u"-vnhost=Game.Example", &FURL::VNHost, u"Game.Example"},
        {u"MyVNHost=10.0.0.9", &FURL::VNHost, u"192.0.2.1"}, // a letter before the key: the configuration's
        {u"VNHost= VNPort=1", &FURL::VNHost, u""},           // present but empty: the configuration is not asked
        {u"VNAccount=\"first last\" x", &FURL::VNAccount, u"first last"},
        {u"VNAccount=first,last", &FURL::VNAccount, u"first"},
        {u"VNAccount=first last", &FURL::VNAccount, u"first"},
        {u"VNAccount=\"runs to the end", &FURL::VNAccount, u"runs to the end"},
        {u"?devchattinghost=chat.example.com", &FURL::DevChattingHost, u"chat.example.com"},
        // The form the launcher appends to its "Run Option".
        {u"-windowed -VNAccount=\"my name\" -VNPassword=\"se cret\"", &FURL::VNAccount, u"my name"},
        {u"-windowed -VNAccount=\"my name\" -VNPassword=\"se cret\"", &FURL::VNPassword, u"se cret"},
    };
    for (const FTextCase& Case : TextCases)
    {
        ReadDefaults(Case.CommandLine);
        EXPECT_EQ(FURL().*Case.Member, Case.Expected) << FString(Case.CommandLine).ToUtf8();
    }

    struct FNumberCase
    {
        const char16_t* CommandLine;
        int32 FURL::*Member;
        int32 Expected;
    };
    const FNumberCase NumberCases[] = {
        {u"VNPort=80x", &FURL::VNPort, 80},
        {u"VNPort=x80", &FURL::VNPort, 0},
        {u"VNPort=", &FURL::VNPort, 0},
        {u"XVNPort=5", &FURL::VNPort, 9000},
        {u"DevVNPort=5 DevPort=6", &FURL::VNPort, 9000},
        {u"VNChattingPort=6000,7000", &FURL::VNChattingPort, 6000},
        {u"DevChattingPort=-1", &FURL::DevChattingPort, -1}, // no range check
    };
    for (const FNumberCase& Case : NumberCases)
    {
        ReadDefaults(Case.CommandLine);
        EXPECT_EQ(FURL().*Case.Member, Case.Expected) << FString(Case.CommandLine).ToUtf8();
    }
}

TEST_F(URLDefaults, TheEnginePortIsNotReadInsideVNPort)
{
    struct FCase
    {
        const char16_t* CommandLine;
        int32 EnginePort;
        int32 VNPort;
    };
    const FCase Cases[] = {
        {u"VNPort=7100", 7777, 7100},
        {u"Port=8000 VNPort=7100", 8000, 7100},
        {u"VNPort=7100 Port=8000", 8000, 7100},
    };
    for (const FCase& Case : Cases)
    {
        ReadDefaults(Case.CommandLine);
        const FURL Url;
        EXPECT_EQ(Url.Port, Case.EnginePort) << FString(Case.CommandLine).ToUtf8();
        EXPECT_EQ(Url.VNPort, Case.VNPort) << FString(Case.CommandLine).ToUtf8();
    }
}

TEST_F(URLDefaults, OptionsInUrlTextStayOrdinaryOptions)
{
    ReadDefaults(u"VNHost=10.0.0.5");
    const FURL Url(nullptr, u"127.0.0.1:7777/Map?VNHost=198.51.100.7?VNPort=1", TRAVEL_Absolute);
    EXPECT_EQ(Url.VNHost, u"10.0.0.5");
    EXPECT_EQ(Url.VNPort, 9000);
    EXPECT_EQ(Url.GetOption(u"VNHost"), u"198.51.100.7");
    EXPECT_EQ(Url.Map, u"Map");
}

TEST_F(URLDefaults, CopiesCarryChangedOptionsButNewRecordsTakeTheDefaults)
{
    ReadDefaults(u"VNHost=10.0.0.5");
    FURL Changed(nullptr, u"192.0.2.50:7100/First?Name=A", TRAVEL_Absolute);
    Changed.VNHost = u"changed.example.com";
    Changed.DevPort = 1;

    const FURL Copy(Changed);
    FURL Assigned;
    Assigned = Changed;
    for (const FURL* Url : {&Copy, static_cast<const FURL*>(&Assigned)})
    {
        EXPECT_EQ(Url->VNHost, u"changed.example.com");
        EXPECT_EQ(Url->DevPort, 1);
        EXPECT_EQ(Url->Host, u"192.0.2.50");
        EXPECT_EQ(JoinOptions(*Url), "Name=A");
    }

    const FURL Relative(&Changed, u"Second", TRAVEL_Relative);
    EXPECT_EQ(Relative.Host, u"192.0.2.50"); // the engine's members come from the base ...
    EXPECT_EQ(Relative.VNHost, u"10.0.0.5"); // ... the connection options never do
    EXPECT_EQ(Relative.DevPort, 9002);
}

TEST_F(URLDefaults, ShutdownEmptiesTextKeepsNumbersAndTheNextParseRereads)
{
    ReadDefaults(u"VNHost=10.0.0.5 VNPort=7100 VNAccount=player");
    FURL::StaticExit();
    EXPECT_FALSE(FURL::bDefaultsInitialized);
    EXPECT_EQ(FURL::DefaultVNHost, u"");
    EXPECT_EQ(FURL::DefaultVNAccount, u"");
    EXPECT_EQ(FURL::DefaultDevChattingHost, u"");
    EXPECT_EQ(FURL::UrlConfig.DefaultMap, u"");
    EXPECT_EQ(FURL::DefaultVNPort, 7100);
    EXPECT_EQ(FURL::DefaultDevChattingPort, 9003);
    EXPECT_EQ(FURL::UrlConfig.DefaultPort, 7777);

    const FURL Empty;
    EXPECT_EQ(Empty.VNHost, u"");
    EXPECT_EQ(Empty.VNPort, 7100);

    FCommandLine::Set(u"VNHost=10.0.0.6");
    const FURL Parsed(nullptr, u"Map", TRAVEL_Absolute);
    EXPECT_TRUE(FURL::bDefaultsInitialized);
    EXPECT_EQ(Parsed.VNHost, u"10.0.0.6");
    EXPECT_EQ(Parsed.VNPort, 9000);
}

TEST(URLDefaultsDeathTest, TheEchoedCommandLineHoldsNoPassword)
{
    EXPECT_EXIT(
        {
            FRecordingLog Log;
            FEngineLoop Loop;
            Loop.PreInit(u"VNAccount=player VNPassword=hunter2 -log");
            for (const FLoggedLine& Line : Log.Lines())
            {
                std::fprintf(stderr, "%s\n", Line.Text.c_str());
            }
            std::_Exit(Log.Contains("hunter2") ? 1 : 0);
        },
        // Eight stars spelt out: GoogleTest's regular expressions on Windows have no counted repeats.
        testing::ExitedWithCode(0), "Command line: VNAccount=player VNPassword=\\*\\*\\*\\*\\*\\*\\*\\* -log");
}

TEST_F(URLDefaults, TextParsesIntoTheEngineMembers)
{
    ReadDefaults(u"");
    struct FCase
    {
        const char16_t* Text;
        const char16_t* Protocol;
        const char16_t* Host;
        int32 Port;
        const char16_t* Map;
        const char* Options;
        const char16_t* Portal;
        int32 Valid;
    };
    const FCase Cases[] = {
        {u"127.0.0.1:7000/Level?Option=1#Gate", u"vantor", u"127.0.0.1", 7000, u"Level", "Option=1", u"Gate", 1},
        {u"MapName?Listen?Name=Player", u"vantor", u"", 7777, u"MapName", "Listen?Name=Player", u"", 1},
        {u"other://example.com/Map", u"other", u"example.com", 7777, u"Map", "", u"", 1},
        {u"//localhost", u"vantor", u"localhost", 7777, u"Entry", "", u"", 1},
        {u"  Map#Start?Team=1", u"vantor", u"", 7777, u"Map", "Team=1", u"Start", 1},
        {u"?Name=A?name=B", u"vantor", u"", 7777, u"Entry", "name=B", u"", 1},
        {u"", u"vantor", u"", 7777, u"Entry", "", u"", 1},
        {u"example.com:port/Map", u"vantor", u"example.com", 7777, u"Map", "", u"", 0},
        {u"//", u"vantor", u"", 7777, u"Entry", "", u"", 0},
    };
    for (const FCase& Case : Cases)
    {
        const FURL Url(nullptr, Case.Text, TRAVEL_Absolute);
        const std::string Text = FString(Case.Text).ToUtf8();
        EXPECT_EQ(Url.Protocol, Case.Protocol) << Text;
        EXPECT_EQ(Url.Host, Case.Host) << Text;
        EXPECT_EQ(Url.Port, Case.Port) << Text;
        EXPECT_EQ(Url.Map, Case.Map) << Text;
        EXPECT_EQ(JoinOptions(Url), Case.Options) << Text;
        EXPECT_EQ(Url.Portal, Case.Portal) << Text;
        EXPECT_EQ(Url.Valid, Case.Valid) << Text;
    }
}

TEST_F(URLDefaults, TravelTakesWhatTheTextLeavesOutFromTheBase)
{
    ReadDefaults(u"");
    const FURL Base(nullptr, u"192.0.2.50:7100/First?Name=A#Gate", TRAVEL_Absolute);
    struct FCase
    {
        const char16_t* Text;
        ETravelType Type;
        const char16_t* Host;
        int32 Port;
        const char16_t* Map;
        const char* Options;
        const char16_t* Portal;
    };
    const FCase Cases[] = {
        {u"Second?Team=1", TRAVEL_Relative, u"192.0.2.50", 7100, u"Second", "Name=A?Team=1", u"Gate"},
        {u"Second?Name=B", TRAVEL_Relative, u"192.0.2.50", 7100, u"Second", "Name=B", u"Gate"},
        {u"Second?Team=1", TRAVEL_Partial, u"192.0.2.50", 7100, u"Second", "Team=1", u"Gate"},
        {u"Second", TRAVEL_Absolute, u"", 7777, u"Second", "", u""},
        {u"192.0.2.60", TRAVEL_Relative, u"192.0.2.60", 7777, u"First", "Name=A", u"Gate"},
    };
    for (const FCase& Case : Cases)
    {
        const FURL Url(&Base, Case.Text, Case.Type);
        const std::string Text = FString(Case.Text).ToUtf8();
        EXPECT_EQ(Url.Host, Case.Host) << Text;
        EXPECT_EQ(Url.Port, Case.Port) << Text;
        EXPECT_EQ(Url.Map, Case.Map) << Text;
        EXPECT_EQ(JoinOptions(Url), Case.Options) << Text;
        EXPECT_EQ(Url.Portal, Case.Portal) << Text;
    }
}

TEST_F(URLDefaults, TextParsesBackToTheSameRecord)
{
    ReadDefaults(u"");
    EXPECT_EQ(FURL(nullptr, u"127.0.0.1:7000/MapName?Option=1#Portal", TRAVEL_Absolute).ToString(),
              u"127.0.0.1:7000/MapName?Option=1#Portal");
    EXPECT_EQ(FURL(nullptr, u"vantor://localhost/Map", TRAVEL_Absolute).ToString(), u"//localhost/Map");
    for (const char16_t* Text : {u"other://example.com:80/Map?A?B=2#P", u"//localhost", u"Map?Listen"})
    {
        const FURL Url(nullptr, Text, TRAVEL_Absolute);
        const FURL Again(nullptr, *Url.ToString(), TRAVEL_Absolute);
        EXPECT_EQ(Again.Protocol, Url.Protocol) << FString(Text).ToUtf8();
        EXPECT_EQ(Again.Host, Url.Host) << FString(Text).ToUtf8();
        EXPECT_EQ(Again.Port, Url.Port) << FString(Text).ToUtf8();
        EXPECT_EQ(Again.Map, Url.Map) << FString(Text).ToUtf8();
        EXPECT_EQ(JoinOptions(Again), JoinOptions(Url)) << FString(Text).ToUtf8();
        EXPECT_EQ(Again.Portal, Url.Portal) << FString(Text).ToUtf8();
    }
}
