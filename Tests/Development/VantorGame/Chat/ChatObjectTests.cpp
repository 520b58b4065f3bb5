// The chat object's natives that need no server: the client, host lookups, log levels and the guards.
#include "ChatFixture.h"

// Exercises the natives of a chat object on which SetUp has already called EstablishJabberNetwork,
// so one OnEstablished and the first log lines are present when a test begins. Resolve takes one
// of two paths: a numeric address raises Resolved within the call, while a name leaves a
// PendingResolve that later frames finish. The tests without a login show which natives log before
// they reach the connection guard and which stay silent. The last two use React as the script's
// event handler, to open or disconnect from inside the chat's own events.
TEST_F(ChatTest, EstablishingTwiceKeepsTheClientAndRaisesTheEventEachTime)
{
    ChatClient* First = GChatClient;
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(CallNative<bool>(Chat, "EstablishJabberNetwork"));
    EXPECT_EQ(GChatClient, First);
    // One event comes from SetUp's call and one from this test's. The second call makes no new
    // client but still answers the script.
    EXPECT_EQ(Chat->Events, (std::vector<std::string>{"OnEstablished", "OnEstablished"}));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "VantorJabber initializing....."));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "VantorJabber set new logging level: Info"));
}

TEST_F(ChatTest, WritesAnAddressWithOrWithoutItsPort)
{
    // The address has its first part in the highest byte: C0 A8 01 0A is 192.168.1.10. The value
    // is above the int32 maximum, hence the cast.
    const FLinkAddress Address{static_cast<int32>(0xC0A8010Au), 5222};
    EXPECT_EQ(CallNative<FString>(Chat, "IpAddrToString", Address), u"192.168.1.10:5222");
    EXPECT_EQ(CallNative<FString>(Chat, "IpAddrToString", Address, false), u"192.168.1.10");
}

TEST_F(ChatTest, ANumericAddressResolvesAtOnceAndDropsAPendingLookup)
{
    CallNative(Chat, "Resolve", FString(u"localhost"));
    // No frame has run since the call, so the lookup cannot have been delivered yet.
    EXPECT_NE(Chat->PendingResolve, nullptr);
    Log.Clear();
    CallNative(Chat, "Resolve", FString(u"10.0.0.5"));
    // The address in hexadecimal, one byte for each part: 0a 00 00 05 is 10.0.0.5.
    EXPECT_EQ(Chat->Events.back(), "Resolved 0a000005 0");
    EXPECT_EQ(Chat->PendingResolve, nullptr);
    EXPECT_TRUE(LinesIn(NAME_VNNetwork).empty());
    // These frames give the dropped lookup of localhost time to report. The count below must still
    // be one.
    for (int32 Frame = 0; Frame < 20; ++Frame)
    {
        TickFrame();
    }
    EXPECT_EQ(std::count_if(Chat->Events.begin(), Chat->Events.end(),
                            [](const std::string& Line) { return Line.rfind("Resolved", 0) == 0; }),
              1);
}

TEST_F(ChatTest, EveryNumericFormOfAnAddressResolvesAtOnce)
{
    // Fewer parts fill the last one's bytes; a leading 0 is octal, 0x hexadecimal.
    const std::pair<const char16_t*, const char*> Numeric[] = {
        {u"127.1", "7f000001"},      {u"10.0.5", "0a000005"},    {u"167772165", "0a000005"},
        {u"0x0a.0.0.5", "0a000005"}, {u"010.0.0.5", "08000005"},
    };
    // In "127.1" the 1 fills the last three bytes: 7f 000001. In "10.0.5" the 5 fills two: 0a 00
    // 0005. The single number 167772165 is 10 * 16777216 + 5, so it gives 0a000005. The part "010"
    // is octal for 8, so that address begins with 08.
    for (const auto& [Host, Address] : Numeric)
    {
        Log.Clear();
        Chat->Events.clear();
        CallNative(Chat, "Resolve", FString(Host));
        EXPECT_EQ(Chat->Events, std::vector<std::string>{std::string("Resolved ") + Address + " 0"})
            << FString(Host).ToUtf8();
        EXPECT_EQ(Chat->PendingResolve, nullptr) << FString(Host).ToUtf8();
        EXPECT_TRUE(LinesIn(NAME_VNNetwork).empty()) << FString(Host).ToUtf8();
    }
    // Not numbers: a part out of range, a fifth part, an octal 8, an empty part, a trailing dot.
    for (const char16_t* Host : {u"10.0.0.256", u"1.2.3.4.5", u"08.0.0.1", u"1..2", u"1.2.3."})
    {
        // A lookup left over from the previous host would make the check below pass by itself, so
        // each host starts with none pending.
        Chat->PendingResolve.reset();
        Log.Clear();
        CallNative(Chat, "Resolve", FString(Host));
        EXPECT_NE(Chat->PendingResolve, nullptr) << FString(Host).ToUtf8();
        EXPECT_TRUE(Log.Contains(NAME_VNNetwork, "Performing DNS lookup for " + FString(Host).ToUtf8()))
            << FString(Host).ToUtf8();
    }
}

TEST_F(ChatTest, TwoLookupsInAFrameStartOneAndReportTheFirstHost)
{
    CallNative(Chat, "Resolve", FString(u"localhost"));
    CallNative(Chat, "Resolve", FString(u"-no-such-host"));
    EXPECT_EQ(LinesIn(NAME_VNNetwork), (std::vector<std::string>{"Performing DNS lookup for localhost",
                                                                 "Performing DNS lookup for -no-such-host"}));
    // "Resolve" matches both Resolved and ResolveFailed, so the wait ends on either outcome. Both
    // calls are logged, yet the lookup already under way is kept: the answer is localhost's
    // 7f000001, not the failure of the second name.
    ASSERT_TRUE(TickUntil([&] { return Chat->HasHeard("Resolve"); }));
    EXPECT_EQ(Chat->Find("Resolve"), "Resolved 7f000001 0");
}

TEST_F(ChatTest, AFailedLookupLogsItsCodeAndRaisesResolveFailed)
{
    // No host name (a label cannot begin with a hyphen): it fails without waiting on a name server.
    CallNative(Chat, "Resolve", FString(u"-no-such-host"));
    ASSERT_TRUE(TickUntil([&] { return Chat->HasHeard("Resolve"); }, 5000));
    EXPECT_EQ(Chat->Find("Resolve"), "ResolveFailed");
    EXPECT_TRUE(Log.Contains(NAME_VNNetwork, "AVNNetworkLink Resolve failed with error code 1"));
}

TEST_F(ChatTest, TheAllOnesAddressIsLookedUpAsAName)
{
    // All four parts are in range, but together they make 0xffffffff, the value that inet_addr
    // also returns for text that is no address. It therefore takes the path of a name.
    CallNative(Chat, "Resolve", FString(u"255.255.255.255"));
    EXPECT_NE(Chat->PendingResolve, nullptr);
    EXPECT_TRUE(Log.Contains(NAME_VNNetwork, "Performing DNS lookup for 255.255.255.255"));
}

TEST_F(ChatTest, ALevelOutOfRangeBecomesInfo)
{
    // One value above the range and one below. Both give Info, neither the nearest valid level nor
    // the one set before.
    for (const int32 Level : {9, -1})
    {
        Log.Clear();
        CallNative(Chat, "LogLevel", Level);
        EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "VantorJabber set new logging level: Info")) << Level;
    }
    CallNative(Chat, "LogLevel", 3);
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "VantorJabber set new logging level: Warning"));
}

TEST_F(ChatTest, WithoutALoginCommandsAndTheRosterOnlyLog)
{
    CallNative(Chat, "Disconnect");
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "VantorJabber disconnecting....."));
    Log.Clear();
    CallNative(Chat, "SendMessage", FString(u"bob@localhost"), FString(u"hi"));
    CallNative(Chat, "RoomListReq");
    CallNative(Chat, "CreateMUC");
    // Each native logs its own line first and meets the guard after that, so the log holds three
    // pairs in the order of the calls.
    EXPECT_EQ(LinesIn(NAME_VNTcpChat),
              (std::vector<std::string>{"Cmd: send bob@localhost mes=hi", NotConnected, "Request Room Lists",
                                        NotConnected, "Create ChatRoom", NotConnected}));
    TArray<FString> Jids;
    Jids.Add(u"kept");
    TArray<FString> Names, Groups, Messages, Memos;
    TArray<int32> Shows, Subscriptions;
    CallNative(Chat, "GetRosterList", Jids, Names, Groups, Shows, Messages, Memos, Subscriptions);
    // Without a login the native leaves the caller's arrays as they were, so the entry put in
    // beforehand is still there.
    EXPECT_EQ(Jids.Num(), 1);
}

TEST_F(ChatTest, InviteAndGroupRenameWithAnEmptyArgumentDoNothingAtAll)
{
    Log.Clear();
    // There is no login here, so a command that got as far as the guard would log NotConnected.
    // The empty log shows that the empty argument is noticed earlier.
    CallNative(Chat, "Invite", FString(u"bob@localhost"), FString());
    CallNative(Chat, "Invite", FString(), FString(u"lobby"));
    CallNative(Chat, "ChangeRosterGroup", FString(), FString(u"new"));
    EXPECT_TRUE(Log.Lines().empty());
}

TEST_F(ChatTest, ACommandLineIsCutAt1023Characters)
{
    Log.Clear();
    CallNative(Chat, "SendMessage", FString(u"bob@localhost"), FString::FromUtf8(std::string(2000, 'x')));
    // The limit counts the command but not the "Cmd: " in front of it. "send bob@localhost mes="
    // takes 23 characters, which leaves 1000 of the 2000 x's.
    const std::string Expected = "Cmd: " + ("send bob@localhost mes=" + std::string(2000, 'x')).substr(0, 1023);
    EXPECT_EQ(LinesIn(NAME_VNTcpChat).front(), Expected);
}

TEST(ChatTextTests, TrimsTrailingWhiteSpaceOnly)
{
    // The leading space has to stay, while space, tab, newline, vertical tab, form feed and
    // carriage return all go from the end.
    std::string Text = " name \t\n\v\f\r";
    TrimTrailingSpace(Text);
    EXPECT_EQ(Text, " name");
}

TEST(ChatTextTests, BrokenUtf8BecomesQuestionMarks)
{
    // The byte FF occurs nowhere in UTF-8 and becomes a single question mark, after which decoding
    // goes on with the b; C3 A9 is a valid é. The literal is split because "\xFFb" would be read
    // as one longer hexadecimal escape.
    EXPECT_EQ(Utf8ToEngine("a\xFF"
                           "b\xC3\xA9"),
              u"a?b\u00E9");
}

TEST_F(ChatTest, ReopeningOnEveryLogoutFromAConnectThatFailsAtOnceRetriesOncePerFrame)
{
    int32 Reopens = 0;
    Chat->React = [&](const std::string& Line)
    {
        // A script that reconnects whenever the chat logs out; bounded, so that a loop fails the test cleanly.
        if (Line == "OnChangeState 4" && Reopens < 100)
        {
            // Counted before the call, because Open can raise further events before it returns.
            ++Reopens;
            CallNative<int32>(Chat, "Open", FString(), 0, FString(u"alice"), FString(u"alicepw"), FString());
        }
    };
    // A multicast address: a stream socket's connect to it fails before the call returns.
    EXPECT_EQ(
        CallNative<int32>(Chat, "Open", FString(u"224.0.0.1"), 5222, FString(u"alice"), FString(u"alicepw"), FString()),
        1);
    ASSERT_TRUE(Chat->HasHeard("OnChangeState 4"));
    // An Open asked for by the logout event must not run its failing connect inside the first one,
    // or the two would feed each other up to the bound of 100.
    EXPECT_LE(Reopens, 1);
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        TickFrame();
    }
    // At most one reopen from the first call and one for each of the three frames.
    EXPECT_LE(Reopens, 4);
    Chat->React = nullptr;
    // A Disconnect after the last logout queued its reopen comes later, and wins: no session is left.
    CallNative(Chat, "Disconnect");
    EXPECT_EQ(GChatClient->Session, nullptr);
    // A reopen that was still queued would run in this frame.
    TickFrame();
    EXPECT_EQ(GChatClient->Session, nullptr);
}

TEST_F(ChatTest, ADisconnectThatTheLoginsOwnEventsAskForEndsItBeforeOpenReturns)
{
    Chat->React = [&](const std::string& Line)
    {
        // State 1 is raised while Open is still running, so the Disconnect arrives in the middle
        // of the login. The checks follow with no tick between, which means Open itself must
        // finish the disconnect.
        if (Line == "OnChangeState 1")
        {
            CallNative(Chat, "Disconnect");
        }
    };
    CallNative<int32>(Chat, "Open", FString(u"127.0.0.1"), 1, FString(u"alice"), FString(u"alicepw"), FString());
    Chat->React = nullptr;
    EXPECT_EQ(GChatClient->bConnected, 0);
    EXPECT_EQ(GChatClient->Session, nullptr);
}
