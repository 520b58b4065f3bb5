// The actor links over loopback, ticked by their world: the framed actor's 1024-byte frames out and in, a
// bad header, and the base actor's receive, close and peer close.
#include "Development/Src/VantorGame/Src/Network/VantorNetwork.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Development/Src/VantorGame/Src/Network/VNPacketFrame.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Script/ScriptCall.h"
#include "Platform/World/World.h"
#include "Tests/Support/GamePackages.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
constexpr int32 Loopback = 0x7F000001;

// Script's actor link: records what it hears.
class AScriptNetwork : public AVantorNetwork
{
    NATIVE_CLASS(AScriptNetwork, AVantorNetwork, TestScript, 0x8, Engine)

public:
    void Opened() { Events.emplace_back("Opened"); }
    // The reason is written into the event text, so one comparison of Events checks the order of
    // the calls and their arguments together.
    void Failed(uint8 Reason) { Events.push_back("Failed " + std::to_string(Reason)); }
    void Closed() { Events.emplace_back("Closed"); }
    void ReceivedPacket(int32 PacketId) { Events.push_back("ReceivedPacket " + std::to_string(PacketId)); }
    bool Heard(const std::string& Event) const
    {
        return std::find(Events.begin(), Events.end(), Event) != Events.end();
    }

    std::vector<std::string> Events;
};

// The unframed actor link.
class AScriptNetworkLink : public AVNNetworkLink
{
    NATIVE_CLASS(AScriptNetworkLink, AVNNetworkLink, TestScript, 0x8, Engine)

public:
    void Opened() { Events.emplace_back("Opened"); }
    void Closed() { Events.emplace_back("Closed"); }
    void ReceivedBinary(int32 Count, const FLinkBinaryData& /*Data*/)
    {
        Events.push_back("ReceivedBinary " + std::to_string(Count));
        // A count of 0 is how the peer's close is heard, so only real bytes trigger the reconnect.
        if (ReopenPort != 0 && Count > 0)
        {
            // The old socket must go before a new one is bound, and Open needs a bound socket. All
            // of this happens inside the receive callback, while the link is still in the middle
            // of its own tick.
            CallNative<bool>(this, "DestorySockets");
            CallNative<int32>(this, "BindPort", 0, false);
            CallNative<bool>(this, "Open", FLinkAddress{Loopback, ReopenPort});
        }
    }
    bool Heard(const std::string& Event) const
    {
        return std::find(Events.begin(), Events.end(), Event) != Events.end();
    }

    std::vector<std::string> Events;
    // When set, received bytes reconnect the link to this port.
    int32 ReopenPort = 0;
};

// The far end: a listening framed link that records the frames it gets.
class UFramePeer : public UUVNTcpLink
{
    NATIVE_CLASS(UFramePeer, UUVNTcpLink, TestScript, 0x8, Engine)

public:
    // Size is the payload without the 8-byte header, so a frame of 1024 bytes is recorded as 1016.
    bool HandlePacket(int32 /*Category*/, int32 PacketId, const uint8* /*Payload*/, int32 Size) override
    {
        Frames.emplace_back(PacketId, Size);
        return true;
    }
    void Accepted() { bAccepted = true; }
    void Closed() { bClosed = true; }

    std::vector<std::pair<int32, int32>> Frames;
    bool bAccepted = false;
    bool bClosed = false;
};
} // namespace

SCRIPT_HANDLERS(AScriptNetwork, HANDLE(Opened), HANDLE(Failed), HANDLE(Closed), HANDLE(ReceivedPacket))
SCRIPT_HANDLERS(AScriptNetworkLink, HANDLE(Opened), HANDLE(Closed), HANDLE(ReceivedBinary))
SCRIPT_HANDLERS(UFramePeer, HANDLE(Accepted), HANDLE(Closed))

class ActorLinkTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterGamePackages();
        World = ConstructObject<UWorld>();
        Peer = ConstructObject<UFramePeer>();
        // Binding to port 0 lets the system choose a free port. The number returned is kept, as
        // the links under test need it for Open.
        PeerPort = CallNative<int32>(Peer, "BindPort", 0, false);
        ASSERT_GT(PeerPort, 0);
        ASSERT_TRUE(CallNative<bool>(Peer, "Listen"));
    }

    // Ticks the world and every tickable object until Done holds.
    template <typename Predicate>
    bool Run(Predicate&& Done)
    {
        return WaitUntil(
            [&]
            {
                // The world is ticked before the condition is checked, so Done sees the result of
                // that very tick.
                World->Tick(1.0f / 60.0f);
                return Done();
            });
    }

    template <typename TLink>
    TLink* Connect()
    {
        TLink* Link = World->Spawn<TLink>({});
        EXPECT_GT(CallNative<int32>(Link, "BindPort", 0, false), 0);
        EXPECT_TRUE(CallNative<bool>(Link, "Open", FLinkAddress{Loopback, PeerPort}));
        // Both ends are awaited: the link may report Opened before the peer has accepted, and a
        // test that then queued bytes on the peer would have no connection to send them over.
        EXPECT_TRUE(Run([&] { return Link->Heard("Opened") && Peer->bAccepted; }));
        return Link;
    }

    // Bytes of one frame as the peer writes them.
    void PeerSends(std::initializer_list<std::pair<uint32, int16>> Frames) const
    {
        std::vector<uint8> Bytes;
        for (const auto& [Length, Id] : Frames)
        {
            // Lengths from 8 to 2048 get a buffer of that many bytes, header included. Any other
            // length gets a bare 8-byte header, so a bad length can be announced without
            // allocating it.
            std::vector<uint8> Frame(Length >= 8 && Length <= 2048 ? Length : 8, 0);
            FVNPacketHeader{Length, 3, Id}.WriteTo(Frame.data());
            Bytes.insert(Bytes.end(), Frame.begin(), Frame.end());
        }
        // The frames are queued as raw bytes in one block, past the peer's own framing, which lets
        // a test send a header that SendPacket would refuse.
        ASSERT_EQ(Peer->QueueBytes(Bytes.data(), static_cast<int32>(Bytes.size())), static_cast<int32>(Bytes.size()));
    }

    UWorld* World = nullptr;
    UFramePeer* Peer = nullptr;
    int32 PeerPort = 0;
};

TEST_F(ActorLinkTest, FramesOfUpTo1024BytesGoOutAndLongerOnesAreRefused)
{
    AScriptNetwork* Link = Connect<AScriptNetwork>();
    FLinkBinaryData Block;
    FRecordingLog Log;
    // The limit counts the header: 1016 bytes of payload and 8 of header make 1024, so 1017 is the
    // first size refused. A size of 0 is valid and sends the header alone.
    EXPECT_TRUE(CallNative<bool>(Link, "SendPacket", 3, 21, Block, 1016));
    EXPECT_TRUE(CallNative<bool>(Link, "SendPacket", 3, 22, Block, 0));
    EXPECT_FALSE(Log.Contains("Error invalid pacekt size."));
    for (const int32 Size : {1017, 1024, 1 << 20, -1})
    {
        EXPECT_FALSE(CallNative<bool>(Link, "SendPacket", 3, 23, Block, Size)) << Size;
    }
    EXPECT_TRUE(Log.Contains(NAME_VNNetwork, "UUVNTcpLink::SendPacket: Error invalid pacekt size."));
    // The refused calls used id 23, so the first two frames to arrive must be 21 and 22.
    ASSERT_TRUE(Run([&] { return Peer->Frames.size() == 2; }));
    EXPECT_EQ(Peer->Frames[0], std::make_pair(21, 1016));
    EXPECT_EQ(Peer->Frames[1], std::make_pair(22, 0));
}

TEST_F(ActorLinkTest, EveryWholeFrameIsReceivedAndABadLengthClosesTheLink)
{
    AScriptNetwork* Link = Connect<AScriptNetwork>();
    // The first two frames are the smallest and the largest allowed, 8 and 1024 bytes. The third
    // announces 1025, one byte too many.
    PeerSends({{8, 5}, {1024, 6}, {1025, 7}});
    FRecordingLog Log;
    ASSERT_TRUE(Run([&] { return Link->Heard("Failed 4"); }));
    EXPECT_TRUE(
        Log.Contains(NAME_VNNetwork, "PollConnections: Error while attempting to check size of packet header."));
    // Both good frames are delivered before the failure, and Closed isn't among the events yet
    // because the close finishes on a later tick.
    EXPECT_EQ(Link->Events, (std::vector<std::string>{"Opened", "ReceivedPacket 5", "ReceivedPacket 6", "Failed 4"}));
    // The rejected header stays at the buffer's front while the link closes.
    ASSERT_GE(Link->ReceiveBuffer.Num(), FVNPacketHeader::Size);
    EXPECT_EQ(FVNPacketHeader::ReadFrom(Link->ReceiveBuffer.GetData()).Length, 1025U);
    ASSERT_TRUE(Run([&] { return Link->Heard("Closed") && Peer->bClosed; }));
    EXPECT_EQ(Link->LinkState, LINK_Idle);
    // The rejected bytes that stood in the buffer no longer count as pending once the link is
    // idle.
    EXPECT_FALSE(CallNative<bool>(Link, "IsDataPending"));
}

TEST_F(ActorLinkTest, AFrameSplitOverReceivesWaitsForItsLastByte)
{
    AScriptNetwork* Link = Connect<AScriptNetwork>();
    std::vector<uint8> Frame(600, 1);
    FVNPacketHeader{600, 3, 9}.WriteTo(Frame.data());
    Peer->QueueBytes(Frame.data(), 300);
    // The first half must have arrived before the second is queued. Sent together, the two could
    // come in with a single receive and the split would go untested.
    ASSERT_TRUE(Run([&] { return Link->ReceiveBuffer.Num() == 300; }));
    // The one event is Opened: half a frame isn't announced.
    EXPECT_EQ(Link->Events.size(), 1U);
    Peer->QueueBytes(Frame.data() + 300, 300);
    ASSERT_TRUE(Run([&] { return Link->Heard("ReceivedPacket 9"); }));
    EXPECT_TRUE(Link->ReceiveBuffer.IsEmpty());
}

TEST_F(ActorLinkTest, WithoutASocketNothingIsSent)
{
    // No BindPort here, so the link has no socket. Sending and opening fail, while Close still
    // succeeds and leaves the link idle.
    AScriptNetwork* Link = World->Spawn<AScriptNetwork>({});
    FLinkBinaryData Block;
    EXPECT_FALSE(CallNative<bool>(Link, "SendPacket", 3, 1, Block, 4));
    EXPECT_EQ(CallNative<int32>(Link, "SendBinary", 4, Block), 0);
    EXPECT_FALSE(CallNative<bool>(Link, "Open", FLinkAddress{Loopback, PeerPort}));
    EXPECT_TRUE(CallNative<bool>(Link, "Close"));
    EXPECT_EQ(Link->LinkState, LINK_Idle);
}

TEST_F(ActorLinkTest, AClosedPeerIsHeardAsAnEmptyReceiveThenClosed)
{
    AScriptNetworkLink* Link = Connect<AScriptNetworkLink>();
    const uint8 Bytes[] = {1, 2, 3};
    Peer->QueueBytes(Bytes, 3);
    // The data must be heard before the peer's sockets are destroyed, so that the expected event
    // order is fixed.
    ASSERT_TRUE(Run([&] { return Link->Heard("ReceivedBinary 3"); }));
    CallNative<bool>(Peer, "DestorySockets");
    ASSERT_TRUE(Run([&] { return Link->Heard("Closed"); }));
    EXPECT_EQ(Link->Events, (std::vector<std::string>{"Opened", "ReceivedBinary 3", "ReceivedBinary 0", "Closed"}));
    EXPECT_EQ(Link->Socket, nullptr);
}

TEST_F(ActorLinkTest, CloseWhileConnectingShutsTheSocketAtTheNextTick)
{
    AScriptNetworkLink* Link = World->Spawn<AScriptNetworkLink>({});
    ASSERT_GT(CallNative<int32>(Link, "BindPort", 0, false), 0);
    CallNative<bool>(Link, "Open", FLinkAddress{Loopback, PeerPort});
    // No tick runs between Open and Close, so the link is still connecting. Close only marks it as
    // pending, and the socket is shut by the tick below.
    EXPECT_TRUE(CallNative<bool>(Link, "Close"));
    EXPECT_EQ(Link->LinkState, LINK_ClosePending);
    World->Tick(1.0f / 60.0f);
    // Opened is missing because the connection was given up before it was reported.
    EXPECT_EQ(Link->Events, std::vector<std::string>{"Closed"});
    EXPECT_EQ(Link->Socket, nullptr);
    EXPECT_EQ(Link->LinkState, LINK_Idle);
}

TEST_F(ActorLinkTest, AHandlerThatReopensAClosingLinkKeepsItsNewConnection)
{
    AScriptNetworkLink* Link = Connect<AScriptNetworkLink>();
    Link->ReopenPort = PeerPort;
    const uint8 Bytes[] = {1, 2, 3};
    Peer->QueueBytes(Bytes, 3);
    // Close comes before the next tick, so the peer's three bytes are delivered while the link is
    // already closing, and the handler reconnects from there.
    EXPECT_TRUE(CallNative<bool>(Link, "Close"));
    ASSERT_TRUE(Run([&] { return Link->Heard("ReceivedBinary 3"); }));
    // The pending close belonged to the old socket. If it were still carried out after the handler
    // returned, it would shut the new one and report Closed.
    EXPECT_NE(Link->Socket, nullptr);
    EXPECT_FALSE(Link->Heard("Closed"));
    // The first Opened is from Connect, the second from the connection the handler made.
    EXPECT_TRUE(Run([&] { return std::count(Link->Events.begin(), Link->Events.end(), "Opened") == 2; }));
}

TEST_F(ActorLinkTest, AThousandDestroyedLinksLeaveNoSocketOrBufferBehind)
{
    const int32 Descriptors = CountOpenDescriptors();
    FLinkBinaryData Block;
    for (int32 Count = 0; Count < 1000; ++Count)
    {
        AScriptNetwork* Link = World->Spawn<AScriptNetwork>({});
        ASSERT_GT(CallNative<int32>(Link, "BindPort", 0, false), 0);
        ASSERT_EQ(CallNative<int32>(Link, "SendBinary", 100, Block), 100); // queued: the link never connected
        // A byte is put in by hand so that Destroy has a receive buffer to empty as well as a send
        // queue.
        Link->ReceiveBuffer.Add(1);
        Link->Destroy();
        ASSERT_EQ(Link->Socket, nullptr);
        ASSERT_EQ(Link->SendQueue.Num(), 0);
        ASSERT_TRUE(Link->ReceiveBuffer.IsEmpty());
    }
    // A negative count means the descriptors couldn't be counted, so the comparison is skipped.
    if (Descriptors >= 0)
    {
        // Two descriptors of slack allow for unrelated ones. A socket leaked by each link would
        // raise the count by about 1000.
        EXPECT_LE(CountOpenDescriptors(), Descriptors + 2);
    }
}
