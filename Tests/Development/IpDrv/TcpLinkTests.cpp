// The TCP link over loopback: connect, send and receive in each mode, listen and accept, close and peer close.
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/IpDrv/Src/VNTcpLink.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/TestSupport.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace
{
// A script link that records what it hears.
class UScriptTcpLink : public UVNTcpLink
{
    NATIVE_CLASS(UScriptTcpLink, UVNTcpLink, TestScript, 0x8, Engine)

public:
    void Opened() { Events.Add(u"Opened"); }
    void Failed(uint8 Reason) { Events.Add(FString::FromUtf8("Failed " + std::to_string(Reason))); }
    void Accepted()
    {
        Events.Add(u"Accepted");
        LastAccepted = this;
    }
    void ReceivedBinary(int32 Count, const FLinkBinaryData& Data)
    {
        BinaryCounts.Add(Count);
        Received.Append(Data.Bytes, std::clamp(Count, 0, FLinkBinaryData::Capacity));
        TailZero = TailZero && std::all_of(Data.Bytes + Count, Data.Bytes + FLinkBinaryData::Capacity,
                                           [](uint8 Byte) { return Byte == 0; });
    }
    void Closed() { Events.Add(u"Closed"); }
    void ReceivedText(const FString& Text)
    {
        Texts.Add(Text);
        if (bDestroyOnText || ReopenPort != 0)
        {
            CallNative<bool>(this, "DestorySockets");
        }
        if (ReopenPort != 0)
        {
            CallNative<int32>(this, "BindPort", 0, false);
            CallNative<bool>(this, "Open", FLinkAddress{0x7F000001, ReopenPort});
        }
    }
    void ReceivedLine(const FString& Line) { Texts.Add(Line); }
    void Resolved(const FLinkAddress& Address) { ResolvedAddresses.Add(Address); }
    void ResolveFailed() { Events.Add(u"ResolveFailed"); }

    bool Heard(std::u16string_view Event) const { return Events.Contains(FString(Event)); }

    TArray<FString> Events;
    TArray<FString> Texts;
    TArray<FLinkAddress> ResolvedAddresses;
    TArray<int32> BinaryCounts;
    TArray<uint8> Received;
    bool TailZero = true;
    bool bDestroyOnText = false;
    // When set, a received text reconnects the link to this port.
    int32 ReopenPort = 0;

    static inline UScriptTcpLink* LastAccepted = nullptr;
};

constexpr int32 Loopback = 0x7F000001;
} // namespace

SCRIPT_HANDLERS(UScriptTcpLink, HANDLE(Opened), HANDLE(Failed), HANDLE(Accepted), HANDLE(Closed), HANDLE(ReceivedText),
                HANDLE(ReceivedLine), HANDLE(ReceivedBinary), HANDLE(Resolved), HANDLE(ResolveFailed))

class TcpLinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FSocketSubsystem::Get().Initialize();
        AutoInitializeRegistrantsIpDrv();
    }

    // A listening link without an accept class and a client connected to it.
    void Connect()
    {
        Server = ConstructObject<UScriptTcpLink>();
        Client = ConstructObject<UScriptTcpLink>();
        const int32 ServerPort = CallNative<int32>(Server, "BindPort", 0, false);
        ASSERT_GT(ServerPort, 0);
        EXPECT_EQ(Server->Port, 0);
        ASSERT_TRUE(CallNative<bool>(Server, "Listen"));
        ASSERT_GT(CallNative<int32>(Client, "BindPort", 0, false), 0);
        ASSERT_TRUE(CallNative<bool>(Client, "Open", FLinkAddress{Loopback, ServerPort}));
        ASSERT_TRUE(WaitUntil([&] { return Client->Heard(u"Opened") && Server->Heard(u"Accepted"); }));
        EXPECT_EQ(Client->LinkState, LINK_Connected);
        EXPECT_TRUE(CallNative<bool>(Client, "IsConnected"));
        // A listening link is connected through the connection it accepted.
        EXPECT_TRUE(CallNative<bool>(Server, "IsConnected"));
    }

    UScriptTcpLink* Server = nullptr;
    UScriptTcpLink* Client = nullptr;
};

TEST_F(TcpLinkTest, TextAndLinesTravelAndLinesSplitOnEachEnding)
{
    Connect();
    Client->TransferMode = TRANSFER_Lines;
    Server->TransferMode = TRANSFER_Lines;
    EXPECT_EQ(CallNative<int32>(Client, "SendText", FString(u"ab")), 4); // "ab\r\n"
    const std::string Raw("cd\n\rxy");
    Client->QueueBytes(reinterpret_cast<const uint8*>(Raw.data()), static_cast<int32>(Raw.size()));
    ASSERT_TRUE(WaitUntil([&] { return Server->Texts.Num() == 2; }));
    EXPECT_EQ(Server->Texts, (TArray<FString>{u"ab", u"cd"}));
    EXPECT_EQ(Server->LineBuffer, u"xy");
}

TEST_F(TcpLinkTest, EachLineEndingIsAddedToSentLinesAndCutsReceivedOnes)
{
    Connect();
    struct FCase
    {
        ELineEnding Ending;
        const char* Sent;     // what SendText of "ab" puts on the wire
        const char* Incoming; // bytes from the peer, in two receives split inside a line end
        const char* Split;
        TArray<FString> Lines;
        const char16_t* Rest;
    };
    const FCase Cases[] = {
        {LINEEND_CRLF, "ab\r\n", "x\ny\r", "\nz\r\n\rw", {u"x\ny", u"z"}, u"\rw"},
        {LINEEND_LF, "ab\n", "x\ry", "\nz\n\rw", {u"x\ry", u"z"}, u"\rw"},
        {LINEEND_LFCR, "ab\n\r", "x\r\ny\n", "\rz\n\rw", {u"x\r\ny", u"z"}, u"w"},
    };
    Client->TransferMode = TRANSFER_Lines;
    Server->TransferMode = TRANSFER_Lines;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int>(Case.Ending));
        Client->OutLineEnding = Case.Ending;
        Server->InLineEnding = Case.Ending;
        Server->Texts.Empty();
        Server->LineBuffer.Empty();
        const int32 SentLength = static_cast<int32>(std::strlen(Case.Sent));
        EXPECT_EQ(CallNative<int32>(Client, "SendText", FString(u"ab")), SentLength);
        ASSERT_TRUE(WaitUntil([&] { return Server->Texts.Num() == 1; }));
        EXPECT_EQ(Server->Texts[0], u"ab");
        // The first part holds no whole line end; the second completes the one the first ends in.
        Client->QueueBytes(reinterpret_cast<const uint8*>(Case.Incoming),
                           static_cast<int32>(std::strlen(Case.Incoming)));
        ASSERT_TRUE(WaitUntil([&] { return Server->LineBuffer == FString::FromUtf8(Case.Incoming); }));
        Client->QueueBytes(reinterpret_cast<const uint8*>(Case.Split), static_cast<int32>(std::strlen(Case.Split)));
        ASSERT_TRUE(WaitUntil([&] { return Server->Texts.Num() == 1 + Case.Lines.Num(); }));
        Server->Texts.RemoveAt(0);
        EXPECT_EQ(Server->Texts, Case.Lines);
        EXPECT_EQ(Server->LineBuffer, Case.Rest);
    }
}

TEST_F(TcpLinkTest, LinesAreFoundWhenScriptRewroteTheWaitingTextOrChangedTheEnding)
{
    Connect();
    Server->TransferMode = TRANSFER_Lines;
    Server->InLineEnding = LINEEND_LF;
    const auto Receive = [&](const char* Bytes, auto&& Done)
    {
        Client->QueueBytes(reinterpret_cast<const uint8*>(Bytes), static_cast<int32>(std::strlen(Bytes)));
        return WaitUntil(Done);
    };
    ASSERT_TRUE(Receive("0123456789", [&] { return Server->LineBuffer.Len() == 10; }));
    // Script drops the waiting text: what comes next is searched from its start.
    Server->LineBuffer.Empty();
    ASSERT_TRUE(Receive("ab\n", [&] { return Server->Texts.Num() == 1; }));
    EXPECT_EQ(Server->Texts[0], u"ab");
    // An ending whose first character was already searched under the old one still ends the line.
    ASSERT_TRUE(Receive("cd\r", [&] { return Server->LineBuffer == u"cd\r"; }));
    Server->InLineEnding = LINEEND_CRLF;
    ASSERT_TRUE(Receive("\nef\r\n", [&] { return Server->Texts.Num() == 3; }));
    EXPECT_EQ(Server->Texts, (TArray<FString>{u"ab", u"cd", u"ef"}));
    EXPECT_TRUE(Server->LineBuffer.IsEmpty());
}

TEST_F(TcpLinkTest, ALineThatNeverEndsClosesTheLinkOnceItOutgrowsTheLongestLine)
{
    Connect();
    Server->TransferMode = TRANSFER_Lines;
    FRecordingLog Log;
    const std::string Chunk(4096, 'x');
    int32 Sent = 0;
    while (Sent <= UVNTcpLink::MaxLineLength + 1000)
    {
        Client->QueueBytes(reinterpret_cast<const uint8*>(Chunk.data()), static_cast<int32>(Chunk.size()));
        Sent += static_cast<int32>(Chunk.size());
    }
    ASSERT_TRUE(WaitUntil([&] { return Server->Heard(u"Closed"); }));
    EXPECT_TRUE(Log.Contains(NAME_VNTcp, "Error line longer than 65535 characters: closing"));
    EXPECT_TRUE(Server->Texts.IsEmpty());
    EXPECT_LE(Server->LineBuffer.Len(), UVNTcpLink::MaxLineLength);
}

TEST_F(TcpLinkTest, BytesAfterANulAreDroppedFromText)
{
    Connect();
    const uint8 Bytes[] = {'h', 'i', 0, 'x'};
    Server->QueueBytes(Bytes, 4);
    ASSERT_TRUE(WaitUntil([&] { return !Client->Texts.IsEmpty(); }));
    EXPECT_EQ(Client->Texts[0], u"hi");
}

TEST_F(TcpLinkTest, CloseDrainsTheQueueThenRaisesClosedAndThePeerSeesItToo)
{
    Connect();
    TArray<uint8> Large;
    Large.SetNum(200000);
    Client->QueueBytes(Large.GetData(), Large.Num());
    EXPECT_TRUE(CallNative<bool>(Client, "Close"));
    EXPECT_EQ(Client->LinkState, LINK_ClosePending);
    EXPECT_FALSE(Client->Heard(u"Closed"));
    ASSERT_TRUE(WaitUntil([&] { return Client->Heard(u"Closed") && Client->LinkState == LINK_Idle; }));
    EXPECT_TRUE(Client->SendQueue.IsEmpty());
    EXPECT_FALSE(CallNative<bool>(Client, "IsConnected"));
    // The listening link loses only its accepted connection.
    ASSERT_TRUE(WaitUntil([&] { return Server->Heard(u"Closed"); }));
    EXPECT_EQ(Server->LinkState, LINK_Listening);
    EXPECT_EQ(Server->AcceptedSocket, nullptr);
    EXPECT_FALSE(CallNative<bool>(Server, "IsConnected"));
}

TEST_F(TcpLinkTest, AListeningLinkClosedWithoutAConnectionListensAgainWithoutANewListenCall)
{
    Server = ConstructObject<UScriptTcpLink>();
    const int32 ServerPort = CallNative<int32>(Server, "BindPort", 0, false);
    ASSERT_TRUE(CallNative<bool>(Server, "Listen"));
    FRecordingLog Log;
    EXPECT_TRUE(CallNative<bool>(Server, "Close"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcp, Server->GetName().ToUtf8() + ": Connection will close........: 2"));
    EXPECT_EQ(Server->LinkState, LINK_ListenStopped);
    TickFrame();
    EXPECT_TRUE(CallNative<bool>(Server, "Close"));
    EXPECT_EQ(Server->LinkState, LINK_ListenStopped);
    EXPECT_FALSE(Server->Heard(u"Closed"));
    // The socket still listens; the link takes connections again once script asks.
    EXPECT_TRUE(CallNative<bool>(Server, "Listen"));
    EXPECT_EQ(Server->LinkState, LINK_Listening);
    Client = ConstructObject<UScriptTcpLink>();
    CallNative<int32>(Client, "BindPort", 0, false);
    CallNative<bool>(Client, "Open", FLinkAddress{Loopback, ServerPort});
    EXPECT_TRUE(WaitUntil([&] { return Client->Heard(u"Opened") && Server->Heard(u"Accepted"); }));
    // From any other state Listen refuses.
    EXPECT_FALSE(CallNative<bool>(Client, "Listen"));
}

TEST_F(TcpLinkTest, ASecondConnectionIsDiscardedWhileTheFirstIsServed)
{
    Connect();
    FRecordingLog Log;
    UScriptTcpLink* Second = ConstructObject<UScriptTcpLink>();
    ASSERT_GT(CallNative<int32>(Second, "BindPort", 0, false), 0);
    const FInternetIpAddr ServerAddress = Server->Socket->GetAddress();
    CallNative<bool>(Second, "Open", FLinkAddress{Loopback, ServerAddress.Port});
    ASSERT_TRUE(WaitUntil([&] { return Log.Contains("Discarding redundant connection attempt."); }));
    EXPECT_TRUE(Log.Contains("Current socket handle is"));
    EXPECT_NE(Server->AcceptedSocket, nullptr);
}

TEST_F(TcpLinkTest, FailedConnectRaisesFailedOnceAndStaysConnecting)
{
    UScriptTcpLink* Probe = ConstructObject<UScriptTcpLink>();
    ASSERT_GT(CallNative<int32>(Probe, "BindPort", 0, false), 0);
    const int32 ClosedPort = Probe->Socket->GetAddress().Port; // bound, never listening
    UScriptTcpLink* Link = ConstructObject<UScriptTcpLink>();
    ASSERT_GT(CallNative<int32>(Link, "BindPort", 0, false), 0);
    CallNative<bool>(Link, "Open", FLinkAddress{Loopback, ClosedPort});
    ASSERT_TRUE(WaitUntil([&] { return Link->Heard(u"Failed 2"); }));
    for (int32 Frame = 0; Frame < 5; ++Frame)
    {
        TickFrame();
    }
    EXPECT_EQ(Link->Events.Num(), 1);
    EXPECT_EQ(Link->LinkState, LINK_Connecting);
}

TEST_F(TcpLinkTest, AnAddressThatNamesNoPeerFailsAtTheFirstCheckOnEverySystem)
{
    for (const FLinkAddress Address : {FLinkAddress{Loopback, 70000}, FLinkAddress{Loopback, 0}, FLinkAddress{0, 7777}})
    {
        SCOPED_TRACE(Address.Port);
        UScriptTcpLink* Link = ConstructObject<UScriptTcpLink>();
        ASSERT_GT(CallNative<int32>(Link, "BindPort", 0, false), 0);
        FRecordingLog Log;
        EXPECT_TRUE(CallNative<bool>(Link, "Open", Address));
        TickFrame();
        EXPECT_EQ(Link->Events, TArray<FString>{u"Failed 2"});
        EXPECT_EQ(Link->LinkState, LINK_Connecting);
        EXPECT_FALSE(Log.Contains("Connection attempt has not yet completed."));
        CallNative<bool>(Link, "DestorySockets");
    }
}

TEST_F(TcpLinkTest, OpeningAConnectedLinkAgainFindsItConnected)
{
    Connect();
    const int32 ServerPort = Server->Socket->GetAddress().Port;
    // The system refuses a further connect of a connected socket (Linux once it has reported the first one's
    // success); the connection itself is as good as before.
    for (int32 Opens = 2; Opens <= 3; ++Opens)
    {
        EXPECT_TRUE(CallNative<bool>(Client, "Open", FLinkAddress{Loopback, ServerPort}));
        EXPECT_EQ(Client->LinkState, LINK_Connecting);
        ASSERT_TRUE(WaitUntil([&] { return Client->Events.Num() == Opens; }));
        EXPECT_EQ(Client->Events.Last(), u"Opened");
        EXPECT_EQ(Client->LinkState, LINK_Connected);
    }
}

TEST_F(TcpLinkTest, AConnectThatNeverCompletesIsLoggedAtTheFirstAndEvery120thCheckAndRaisesNothing)
{
    // A listener that never accepts, its one place in the queue taken: a further connect waits for good.
    FSocketSubsystem& Sockets = FSocketSubsystem::Get();
    FSocket* Listener = Sockets.CreateStreamSocket(u"full listener");
    ASSERT_TRUE(Listener->Bind({static_cast<uint32>(Loopback), 0}));
    ASSERT_TRUE(Listener->Listen(0));
    const int32 ListenerPort = Listener->GetAddress().Port;
    FSocket* Queued = Sockets.CreateStreamSocket(u"queued connection");
    Queued->SetNonBlocking(true);
    Queued->Connect({static_cast<uint32>(Loopback), ListenerPort});
    ASSERT_TRUE(WaitUntil([&] { return Queued->GetConnectionState() == ESocketConnectionState::Connected; }));

    UScriptTcpLink* Link = ConstructObject<UScriptTcpLink>();
    ASSERT_GT(CallNative<int32>(Link, "BindPort", 0, false), 0);
    ASSERT_TRUE(CallNative<bool>(Link, "Open", FLinkAddress{Loopback, ListenerPort}));
    FRecordingLog Log;
    for (int32 Check = 0; Check < 241; ++Check)
    {
        TickFrame();
    }
    const std::string Pending =
        "CheckConnectionAttempt(" + Link->GetName().ToUtf8() + "): Connection attempt has not yet completed.";
    EXPECT_EQ(std::count_if(Log.Lines().begin(), Log.Lines().end(),
                            [&](const FLoggedLine& Line) { return Line.Text == Pending; }),
              3); // checks 1, 121 and 241
    EXPECT_EQ(Link->CheckCount, 241);
    EXPECT_EQ(Link->CheckStatus, LINKCHECK_ConnectPending);
    EXPECT_EQ(Link->LinkState, LINK_Connecting);
    EXPECT_TRUE(Link->Events.IsEmpty());
    CallNative<bool>(Link, "DestorySockets");
    Sockets.DestroySocket(Queued);
    Sockets.DestroySocket(Listener);
}

TEST_F(TcpLinkTest, WithoutASocketNothingIsQueuedAndListenChangesNothing)
{
    UScriptTcpLink* Link = ConstructObject<UScriptTcpLink>();
    FLinkBinaryData Block;
    EXPECT_EQ(CallNative<int32>(Link, "SendBinary", 10, Block), 0);
    EXPECT_TRUE(CallNative<bool>(Link, "Listen"));
    EXPECT_EQ(Link->LinkState, LINK_Idle);
    EXPECT_FALSE(CallNative<bool>(Link, "Open", FLinkAddress{Loopback, 1}));
}

TEST_F(TcpLinkTest, SendBinaryNeverReadsPastScriptsBlock)
{
    Connect();
    FLinkBinaryData Block;
    // Left queued while connecting: the flush skips that state. A count past the block is cut to it.
    Client->LinkState = LINK_Connecting;
    EXPECT_EQ(CallNative<int32>(Client, "SendBinary", 5000, Block), FLinkBinaryData::Capacity);
    EXPECT_EQ(Client->SendQueue.Num(), FLinkBinaryData::Capacity);
    EXPECT_EQ(CallNative<int32>(Client, "SendBinary", -3, Block), 0);
}

TEST_F(TcpLinkTest, AddressesConvertAndDottedTextResolvesAtOnce)
{
    UScriptTcpLink* Link = ConstructObject<UScriptTcpLink>();
    FLinkAddress Address{0, 77};
    EXPECT_TRUE(CallNative<bool>(Link, "StringToIpAddr", FString(u"10.1.2.3"), Address));
    EXPECT_EQ(Address.Address, 0x0A010203);
    EXPECT_EQ(Address.Port, 77);
    EXPECT_FALSE(CallNative<bool>(Link, "StringToIpAddr", FString(u"host.example"), Address));
    EXPECT_EQ(Address.Address, 0x0A010203);
    EXPECT_EQ(CallNative<FString>(Link, "IpAddrToString", Address), u"10.1.2.3:77");
    CallNative(Link, "Resolve", FString(u"127.0.0.1"));
    ASSERT_EQ(Link->ResolvedAddresses.Num(), 1);
    EXPECT_EQ(Link->ResolvedAddresses[0].Address, Loopback);
    EXPECT_EQ(Link->PendingResolve, nullptr);
}

TEST_F(TcpLinkTest, AURLGivesItsPartsAndTheLocalAddressIsTheHostsOwn)
{
    UScriptTcpLink* Link = ConstructObject<UScriptTcpLink>();
    FString Host;
    int32 Port = -1;
    FString Map;
    FString Portal;
    EXPECT_TRUE(
        CallNative<bool>(Link, "ParseURL", FString(u"10.0.0.5:7777/Arena?Name=x#North"), Host, Port, Map, Portal));
    EXPECT_EQ(Host, u"10.0.0.5");
    EXPECT_EQ(Port, 7777);
    EXPECT_EQ(Map, u"Arena");
    EXPECT_EQ(Portal, u"North");
    // Text that is no URL still answers true, with the parser's parts.
    EXPECT_TRUE(CallNative<bool>(Link, "ParseURL", FString(u"Lobby"), Host, Port, Map, Portal));
    EXPECT_EQ(Map, u"Lobby");

    FLinkAddress Local{5, 5};
    CallNative(Link, "GetLocalIP", Local);
    EXPECT_EQ(Local, (FLinkAddress{Loopback, 0}));
}

TEST_F(TcpLinkTest, HostNamesResolveInTheBackground)
{
    UScriptTcpLink* Link = ConstructObject<UScriptTcpLink>();
    CallNative(Link, "Resolve", FString(u"localhost"));
    EXPECT_NE(Link->PendingResolve, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Link->PendingResolve == nullptr; }));
    ASSERT_EQ(Link->ResolvedAddresses.Num(), 1);
    EXPECT_EQ(Link->ResolvedAddresses[0].Address, Loopback);
}

TEST_F(TcpLinkTest, AHostThatDoesNotResolveRaisesResolveFailedWithItsCode)
{
    UScriptTcpLink* Link = ConstructObject<UScriptTcpLink>();
    FRecordingLog Log;
    // No host name (a label cannot begin with a hyphen): it fails without waiting on a name server.
    CallNative(Link, "Resolve", FString(u"-no-such-host"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcp, "Performing DNS lookup for -no-such-host"));
    ASSERT_TRUE(WaitUntil([&] { return Link->Heard(u"ResolveFailed"); }, 30.0));
    EXPECT_TRUE(Log.Contains(NAME_VNTcp, "UVNInternetLink Resolve failed with error code 110"));
    EXPECT_TRUE(Link->ResolvedAddresses.IsEmpty());
    EXPECT_EQ(Link->PendingResolve, nullptr);
}

TEST_F(TcpLinkTest, AnAcceptClassThatIsNoLinkClosesTheConnectionItCannotServe)
{
    Server = ConstructObject<UScriptTcpLink>();
    Server->AcceptClass = UObject::StaticClass();
    const int32 ServerPort = CallNative<int32>(Server, "BindPort", 0, false);
    ASSERT_TRUE(CallNative<bool>(Server, "Listen"));
    Client = ConstructObject<UScriptTcpLink>();
    CallNative<int32>(Client, "BindPort", 0, false);
    FRecordingLog Log;
    CallNative<bool>(Client, "Open", FLinkAddress{Loopback, ServerPort});
    ASSERT_TRUE(WaitUntil([&] { return Client->Heard(u"Closed"); }));
    EXPECT_TRUE(Log.Contains(NAME_VNTcp, "AcceptClass is not a VNTcpLink!"));
    EXPECT_FALSE(Server->Heard(u"Accepted"));
    EXPECT_EQ(Server->AcceptedSocket, nullptr);
    EXPECT_EQ(Server->LinkState, LINK_Listening);
}

TEST_F(TcpLinkTest, BinaryModeDeliversAtMost254BytesATickInAZeroedBlock)
{
    Connect();
    Server->TransferMode = TRANSFER_Binary;
    TArray<uint8> Bytes;
    for (int32 Index = 0; Index < 300; ++Index)
    {
        Bytes.Add(static_cast<uint8>(Index + 1));
    }
    Client->QueueBytes(Bytes.GetData(), Bytes.Num());
    ASSERT_TRUE(WaitUntil([&] { return Server->Received.Num() == 300; }));
    EXPECT_EQ(Server->BinaryCounts[0], 254);
    EXPECT_EQ(Server->Received, Bytes);
    EXPECT_TRUE(Server->TailZero);
}

TEST_F(TcpLinkTest, APeerThatNeverReadsLeavesTheBytesQueuedAndTheTickFree)
{
    Connect();
    // A polled link reads nothing of its own accord.
    Server->DeliveryMode = DELIVERY_Polled;
    TArray<uint8> Large;
    Large.SetNum(32 * 1024 * 1024);
    EXPECT_EQ(Client->QueueBytes(Large.GetData(), Large.Num()), Large.Num());
    const int32 Left = Client->SendQueue.Num();
    ASSERT_GT(Left, 0);
    EXPECT_LT(Left, Large.Num());
    const double Start = SecondsNow();
    for (int32 Frame = 0; Frame < 10; ++Frame)
    {
        TickFrame();
    }
    EXPECT_LT(SecondsNow() - Start, 2.0);
    EXPECT_TRUE(Client->FlushSendBuffer());
    EXPECT_TRUE(CallNative<bool>(Server, "IsDataPending"));

    // The peer goes: Closed, with the unsent rest still queued until the next Open.
    CallNative<bool>(Server, "DestorySockets");
    ASSERT_TRUE(WaitUntil([&] { return Client->Heard(u"Closed"); }));
    EXPECT_EQ(Client->LinkState, LINK_Idle);
    EXPECT_GT(Client->SendQueue.Num(), 0);
}

TEST_F(TcpLinkTest, PolledLinksReadWhatScriptAsksForAndNoMore)
{
    Connect();
    Server->DeliveryMode = DELIVERY_Polled;
    FString Text;
    FRecordingLog Log;
    EXPECT_EQ(CallNative<int32>(Server, "ReadText", Text), 0);
    EXPECT_FALSE(Log.Contains("ReadText: Error reading text."));
    const uint8 Bytes[] = {'p', 'i', 'n', 'g'};
    Client->QueueBytes(Bytes, 4);
    FLinkBinaryData Block;
    int32 Read = 0;
    ASSERT_TRUE(WaitUntil([&] { return (Read = CallNative<int32>(Server, "ReadBinary", 2, Block)) > 0; }));
    EXPECT_EQ(Read, 2);
    EXPECT_EQ(Block.Bytes[1], 'i');
    // A count beyond the block is cut to it.
    EXPECT_EQ(CallNative<int32>(Server, "ReadBinary", 1 << 20, Block), 2);
    EXPECT_EQ(Block.Bytes[0], 'n');
}

TEST_F(TcpLinkTest, AnAcceptClassMakesALinkForEachConnection)
{
    Server = ConstructObject<UScriptTcpLink>();
    Server->AcceptClass = UScriptTcpLink::StaticClass();
    const int32 ServerPort = CallNative<int32>(Server, "BindPort", 0, false);
    ASSERT_TRUE(CallNative<bool>(Server, "Listen"));
    UScriptTcpLink::LastAccepted = nullptr;
    Client = ConstructObject<UScriptTcpLink>();
    CallNative<int32>(Client, "BindPort", 0, false);
    CallNative<bool>(Client, "Open", FLinkAddress{Loopback, ServerPort});
    ASSERT_TRUE(WaitUntil([&] { return UScriptTcpLink::LastAccepted != nullptr && Client->Heard(u"Opened"); }));
    UScriptTcpLink* Child = UScriptTcpLink::LastAccepted;
    EXPECT_NE(Child, Server);
    EXPECT_EQ(Child->LinkState, LINK_Connected);
    EXPECT_EQ(Child->LinkAddress.Address, Loopback);
    EXPECT_EQ(Child->LinkAddress.Port, ServerPort);
    EXPECT_FALSE(Server->Heard(u"Accepted"));
    EXPECT_EQ(CallNative<int32>(Child, "SendText", FString(u"hello")), 5);
    ASSERT_TRUE(WaitUntil([&] { return !Client->Texts.IsEmpty(); }));
    EXPECT_EQ(Client->Texts[0], u"hello");
}

TEST_F(TcpLinkTest, BindPortSearchesTwentyPortsFromTheRequestedOne)
{
    UScriptTcpLink* First = ConstructObject<UScriptTcpLink>();
    const int32 Taken = CallNative<int32>(First, "BindPort", 0, false);
    ASSERT_TRUE(CallNative<bool>(First, "Listen"));
    UScriptTcpLink* Second = ConstructObject<UScriptTcpLink>();
    FRecordingLog Log;
    EXPECT_EQ(CallNative<int32>(Second, "BindPort", Taken, false), 0);
    EXPECT_TRUE(Log.Contains("BindPort: bind failed"));
    const int32 Next = CallNative<int32>(Second, "BindPort", Taken, true);
    EXPECT_GT(Next, Taken);
    EXPECT_LE(Next, Taken + 19);
    EXPECT_EQ(Second->Port, Next);
    EXPECT_EQ(CallNative<int32>(Second, "BindPort", 0, false), 0);
    EXPECT_TRUE(Log.Contains("BindPort: already bound"));
    // A port beyond 16 bits is no port: nothing is bound, rather than the port it would wrap to.
    UScriptTcpLink* Third = ConstructObject<UScriptTcpLink>();
    EXPECT_EQ(CallNative<int32>(Third, "BindPort", 65536, false), 0);
    EXPECT_EQ(Third->Socket, nullptr);
}

TEST_F(TcpLinkTest, AHandlerMayDestroyTheSocketsInTheMiddleOfATick)
{
    for (const uint8 State : {LINK_Connected, LINK_ClosePending})
    {
        Connect();
        Client->bDestroyOnText = true;
        const uint8 Bytes[] = {'b', 'y', 'e'};
        Server->QueueBytes(Bytes, 3);
        if (State == LINK_ClosePending)
        {
            CallNative<bool>(Client, "Close");
        }
        ASSERT_TRUE(WaitUntil([&] { return !Client->Texts.IsEmpty(); }));
        TickFrame();
        EXPECT_EQ(Client->Socket, nullptr);
        // The sockets went without any event.
        EXPECT_FALSE(Client->Heard(u"Closed"));
    }
}

TEST_F(TcpLinkTest, AHandlerThatReopensAClosingLinkKeepsItsNewConnection)
{
    Connect();
    const int32 ServerPort = Server->Socket->GetAddress().Port;
    Client->ReopenPort = ServerPort;
    const uint8 Bytes[] = {'b', 'y', 'e'};
    Server->QueueBytes(Bytes, 3);
    CallNative<bool>(Client, "Close");
    ASSERT_TRUE(WaitUntil([&] { return !Client->Texts.IsEmpty(); }));
    EXPECT_NE(Client->Socket, nullptr);
    EXPECT_FALSE(Client->Heard(u"Closed"));
    EXPECT_TRUE(
        WaitUntil([&] { return std::count(Client->Events.begin(), Client->Events.end(), FString(u"Opened")) == 2; }));
}
