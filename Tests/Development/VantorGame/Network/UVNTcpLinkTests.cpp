// The framed game link over loopback: frames out and in, their limits, a bad header, reopening, text mode,
// and the names the link gives packet ids and result codes.
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"

#include "VantorClient.pb.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Network/LinkBitSets.h"
#include "Development/Src/VantorGame/Src/Network/VNPacketFrame.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/GamePackages.h"
#include "Tests/Support/TestSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// The IPv4 loopback address as one integer, with its first octet in the top byte.
constexpr int32 Loopback = 0x7F000001;

// Owns a copy of the payload, so a test can look at it after the handler has returned and the link
// has moved on in its buffer.
struct FHeardFrame
{
    int32 Category;
    int32 PacketId;
    std::vector<uint8> Payload;
    // Needed beside Payload, which is an empty vector both for a null pointer and for a body of no
    // bytes.
    bool bNullPayload;
};

// A framed link that records every frame and event, and can reopen itself from inside a handler.
class URecordingFramedLink : public UUVNTcpLink
{
    NATIVE_CLASS(URecordingFramedLink, UUVNTcpLink, TestScript, 0x8, Engine)

public:
    bool HandlePacket(int32 Category, int32 PacketId, const uint8* Payload, int32 Size) override
    {
        // The frame is noted first, so it is on record even when the reopening below resets the
        // link. The base call comes last and raises ReceivedPacket, which puts the packet into
        // Events as well.
        Frames.push_back({Category, PacketId,
                          Payload ? std::vector<uint8>(Payload, Payload + Size) : std::vector<uint8>(),
                          Payload == nullptr});
        if (ReopenOnPacket == PacketId)
        {
            CallNative<bool>(this, "Open", ReopenAddress);
        }
        return UUVNTcpLink::HandlePacket(Category, PacketId, Payload, Size);
    }
    void ReceivedPacket(int32 PacketId) { Events.push_back("ReceivedPacket " + std::to_string(PacketId)); }
    void Failed(uint8 Reason) { Events.push_back("Failed " + std::to_string(Reason)); }
    void Opened() { Events.push_back("Opened"); }
    void Accepted() { Events.push_back("Accepted"); }
    void Closed() { Events.push_back("Closed"); }
    void ReceivedText(const FString& Text) { Texts.push_back(Text); }
    // Notes the line before acting on it. On "rebind" it drops the sockets and binds again while
    // DeliverText is still walking the lines of the same receive.
    void ReceivedLine(const FString& Line)
    {
        Texts.push_back(Line);
        if (Line == u"rebind")
        {
            CallNative<bool>(this, "DestorySockets");
            CallNative<int32>(this, "BindPort", 0, false);
        }
    }
    using UVNTcpLink::DeliverText;

    // Looks for the exact text anywhere in the list. An event once heard stays heard, so this
    // cannot tell a second "Closed" from the first.
    bool Heard(const std::string& Event) const
    {
        return std::find(Events.begin(), Events.end(), Event) != Events.end();
    }

    std::vector<FHeardFrame> Frames;
    std::vector<std::string> Events;
    std::vector<FString> Texts;
    // No reopening by default, which holds as long as a test sends no packet with the id -1.
    int32 ReopenOnPacket = -1;
    FLinkAddress ReopenAddress;
};

// Bytes of one frame as a peer would write them.
std::vector<uint8> Frame(uint32 Length, int16 Category, int16 PacketId, uint8 Fill = 0xAB)
{
    // The header gets Length as it is, even when no such frame can exist; the vector falls back to
    // the bare 8 header bytes when Length is below 8 or above 70000. Frame(12, ...) gives 8 header
    // bytes and 4 of Fill, while Frame(0, ...) gives 8 bytes that claim a length of 0.
    std::vector<uint8> Bytes(Length >= 8 && Length <= 70000 ? Length : 8, Fill);
    // Written over the fill, which needs at least 8 bytes in the vector; the fallback above
    // provides them.
    FVNPacketHeader{Length, Category, PacketId}.WriteTo(Bytes.data());
    return Bytes;
}
} // namespace

SCRIPT_HANDLERS(URecordingFramedLink, HANDLE(ReceivedPacket), HANDLE(Failed), HANDLE(Opened), HANDLE(Accepted),
                HANDLE(Closed), HANDLE(ReceivedText), HANDLE(ReceivedLine))

class FramedLinkTest : public testing::Test
{
protected:
    void SetUp() override { RegisterGamePackages(); }

    // A listening framed link and a framed client connected to it.
    void Connect()
    {
        // Makes a new pair at every call, so a test can connect several times in a loop without
        // events or bytes of the pair before.
        Server = ConstructObject<URecordingFramedLink>();
        Client = ConstructObject<URecordingFramedLink>();
        // Port 0 leaves the choice to the system; the port that comes back is the one the client
        // has to open. A failed ASSERT in this helper ends Connect but not the test that called
        // it.
        ServerPort = CallNative<int32>(Server, "BindPort", 0, false);
        ASSERT_GT(ServerPort, 0);
        ASSERT_TRUE(CallNative<bool>(Server, "Listen"));
        ASSERT_GT(CallNative<int32>(Client, "BindPort", 0, false), 0);
        ASSERT_TRUE(CallNative<bool>(Client, "Open", FLinkAddress{Loopback, ServerPort}));
        // The two ends learn of the connection separately, so both events are awaited before a
        // test sends in either direction.
        ASSERT_TRUE(WaitUntil([&] { return Client->Heard("Opened") && Server->Heard("Accepted"); }));
    }

    // Puts raw bytes on the wire from the client, past its framing.
    void SendRaw(const std::vector<uint8>& Bytes) const
    {
        // The bytes go into the client's queue without a header of their own, so a test can send
        // cut or malformed frames. A partly taken buffer would spoil the test, hence the check of
        // the count.
        ASSERT_EQ(Client->QueueBytes(Bytes.data(), static_cast<int32>(Bytes.size())), static_cast<int32>(Bytes.size()));
    }

    URecordingFramedLink* Server = nullptr;
    URecordingFramedLink* Client = nullptr;
    int32 ServerPort = 0;
};

TEST_F(FramedLinkTest, AMessageTravelsBehindItsHeaderAndAnEmptyOneAsEightBytes)
{
    Connect();
    QV::CL::LOGOUT_REQ Request;
    // The explicit length 4 is needed because the bytes contain zeros: they are the unit 'a' and a
    // zero unit.
    Request.set_account(std::string("\x61\x00\x00\x00", 4));
    ASSERT_TRUE(Client->SendMessage(QV::CL::ID_LOGOUT_REQ, Request));
    // An empty message serialises to no bytes, so just the 8-byte header travels and the receiver
    // is given a null payload.
    ASSERT_TRUE(Client->SendCategoryMessage(10, 4, QV::CL::KEEP_ALIVE_NTF()));
    ASSERT_TRUE(WaitUntil([&] { return Server->Frames.size() == 2; }));

    // SendMessage takes no category; its frames go out under 3. SendCategoryMessage lets the
    // caller choose, 10 in the second frame.
    EXPECT_EQ(Server->Frames[0].Category, 3);
    EXPECT_EQ(Server->Frames[0].PacketId, QV::CL::ID_LOGOUT_REQ);
    QV::CL::LOGOUT_REQ Parsed;
    ASSERT_TRUE(
        Parsed.ParseFromArray(Server->Frames[0].Payload.data(), static_cast<int>(Server->Frames[0].Payload.size())));
    EXPECT_EQ(Parsed.account(), Request.account());

    EXPECT_EQ(Server->Frames[1].Category, 10);
    EXPECT_TRUE(Server->Frames[1].bNullPayload);
    EXPECT_EQ(Server->Events,
              (std::vector<std::string>{"Accepted", "ReceivedPacket " + std::to_string(QV::CL::ID_LOGOUT_REQ),
                                        "ReceivedPacket 4"}));
}

TEST_F(FramedLinkTest, TheLongestFrameGoesOutAndOneByteMoreIsRefused)
{
    Connect();
    QV::CL::LOGOUT_REQ Longest;
    // Field tag (1 byte) and a 3-byte length before the bytes: 65527 serialised bytes in all.
    Longest.set_account(std::string(65527 - 4, 'x'));
    // With the 8-byte header that makes 65535, the longest frame allowed. The account has 65523
    // bytes, and a length above 16383 needs three bytes as a varint.
    ASSERT_EQ(Longest.ByteSizeLong(), 65527U);
    FRecordingLog Log;
    EXPECT_TRUE(Client->SendMessage(1, Longest));
    EXPECT_FALSE(Log.Contains("Error invalid pacekt size."));

    QV::CL::LOGOUT_REQ TooLong;
    TooLong.set_account(std::string(65528 - 4, 'x'));
    // The queue is measured around the refused send: a header queued before the size check would
    // leave the stream out of step for every later frame.
    const int32 Queued = Client->SendQueue.Num();
    EXPECT_FALSE(Client->SendMessage(1, TooLong));
    EXPECT_TRUE(Log.Contains(NAME_VNTcp, "] Error invalid pacekt size."));
    EXPECT_EQ(Client->SendQueue.Num(), Queued);

    ASSERT_TRUE(WaitUntil([&] { return Server->Frames.size() == 1; }));
    EXPECT_EQ(Server->Frames[0].Payload.size(), 65527U);
    // One more tick gives a frame that should not exist the chance to arrive before the count is
    // checked.
    TickFrame();
    EXPECT_EQ(Server->Frames.size(), 1U);
}

TEST_F(FramedLinkTest, SendPacketSendsOnlyWhatScriptsBlockHolds)
{
    Connect();
    FLinkPacketData Block;
    // The first and last byte of the block are marked, so the 9 at the end of the received payload
    // shows that all 4096 bytes were sent.
    Block.Bytes[0] = 7;
    Block.Bytes[4095] = 9;
    struct FCase
    {
        int32 Size;
        bool bSent;
    };
    // 4096 is the whole block and 0 a frame without a body; both go out. One byte more, a negative
    // size and a huge one would read outside the block and must be refused without touching the
    // queue.
    for (const FCase& Case :
         {FCase{4096, true}, FCase{0, true}, FCase{4097, false}, FCase{-1, false}, FCase{1 << 30, false}})
    {
        const int32 Queued = Client->SendQueue.Num();
        EXPECT_EQ(CallNative<bool>(Client, "SendPacket", 3, 9, Block, Case.Size), Case.bSent) << Case.Size;
        if (!Case.bSent)
        {
            EXPECT_EQ(Client->SendQueue.Num(), Queued) << Case.Size;
        }
    }
    // Two of the five sizes are sent, so exactly two frames are awaited, in the order of the list.
    ASSERT_TRUE(WaitUntil([&] { return Server->Frames.size() == 2; }));
    EXPECT_EQ(Server->Frames[0].Payload.size(), 4096U);
    EXPECT_EQ(Server->Frames[0].Payload.back(), 9);
    EXPECT_TRUE(Server->Frames[1].bNullPayload);
    // The native layer's own limit: a body of 65527 bytes, no more.
    const std::vector<uint8> Body(65528, 1);
    // Called from C++ with a pointer and a size, so the 4096 bytes of the script block are no
    // limit here: 65527 + 8 is 65535, and one byte more exceeds it.
    EXPECT_TRUE(Client->SendPacket(3, 1, Body.data(), 65527));
    EXPECT_FALSE(Client->SendPacket(3, 1, Body.data(), 65528));
}

TEST_F(FramedLinkTest, WithoutASocketNothingIsQueuedAndTheSendReportsIt)
{
    URecordingFramedLink* Link = ConstructObject<URecordingFramedLink>();
    // True already for a link that has no socket, so this answer does not mean that something can
    // be sent.
    EXPECT_TRUE(CallNative<bool>(Link, "IsIntialized"));
    EXPECT_FALSE(Link->SendMessage(1, QV::CL::KEEP_ALIVE_NTF()));
    FLinkPacketData Block;
    // Size 10 would fit the block, so the refusal comes from the missing socket. Nothing may stay
    // queued, or it would go out first on a later connection.
    EXPECT_FALSE(CallNative<bool>(Link, "SendPacket", 3, 1, Block, 10));
    EXPECT_TRUE(Link->SendQueue.IsEmpty());
    EXPECT_EQ(Link->TransferMode, TRANSFER_Binary);
}

TEST_F(FramedLinkTest, FramesInOneReceiveAndFramesSplitOverManyAreHandedOutWhole)
{
    Connect();
    // Three frames for one stream: one with 4 payload bytes, a bare header, and one of 300 bytes
    // that is cut after 100.
    std::vector<uint8> Bytes = Frame(12, 3, 1, 0x11);
    const std::vector<uint8> Second = Frame(8, 3, 2);
    const std::vector<uint8> Third = Frame(300, -2, -5, 0x33);
    Bytes.insert(Bytes.end(), Second.begin(), Second.end());
    Bytes.insert(Bytes.end(), Third.begin(), Third.begin() + 100);
    SendRaw(Bytes);
    ASSERT_TRUE(WaitUntil([&] { return Server->Frames.size() == 2; }));
    // Further ticks without new bytes: the cut frame must not be handed out early, and its 100
    // bytes have to stay in the buffer.
    for (int32 Frame = 0; Frame < 3; ++Frame)
    {
        TickFrame();
    }
    EXPECT_EQ(Server->Frames.size(), 2U);
    EXPECT_EQ(Server->ReceiveBuffer.Num(), 100);
    SendRaw(std::vector<uint8>(Third.begin() + 100, Third.end()));
    ASSERT_TRUE(WaitUntil([&] { return Server->Frames.size() == 3; }));
    EXPECT_EQ(Server->Frames[0].Payload, std::vector<uint8>(4, 0x11));
    EXPECT_TRUE(Server->Frames[1].bNullPayload);
    // Category and id are signed 16-bit values on the wire.
    EXPECT_EQ(Server->Frames[2].Category, -2);
    EXPECT_EQ(Server->Frames[2].PacketId, -5);
    // The length in the header includes the header itself: 300 - 8 = 292.
    EXPECT_EQ(Server->Frames[2].Payload.size(), 292U);
    EXPECT_TRUE(Server->ReceiveBuffer.IsEmpty());
}

TEST_F(FramedLinkTest, ABadLengthFailsAndClosesTheLinkAfterTheFramesBeforeIt)
{
    // A length has to lie between 8, the header alone, and 65535. 7 and 65536 are the nearest
    // values outside, 0 and 70000 lie further off.
    for (const uint32 BadLength : {70000U, 0U, 7U, 65536U})
    {
        Connect();
        FRecordingLog Log;
        std::vector<uint8> Bytes = Frame(10, 3, 1);
        const std::vector<uint8> Bad = Frame(BadLength, 3, 2);
        // Of the bad frame just the header is sent, so the link has to judge the length without
        // waiting for a body.
        Bytes.insert(Bytes.end(), Bad.begin(), Bad.begin() + 8);
        ASSERT_EQ(Server->QueueBytes(Bytes.data(), static_cast<int32>(Bytes.size())), static_cast<int32>(Bytes.size()));
        ASSERT_TRUE(WaitUntil([&] { return Client->Heard("Failed 4"); })) << BadLength;
        // The good frame in front of the bad header is still handed out; the failure stops the
        // walk there.
        EXPECT_EQ(Client->Frames.size(), 1U);
        EXPECT_TRUE(Log.Contains(NAME_VNTcp, "] Error while attempting to check size of packet header: " +
                                                 std::to_string(static_cast<int32>(BadLength)) + "(65535)"));
        // The rejected header stays in the buffer while the link closes.
        EXPECT_EQ(Client->ReceiveBuffer.Num(), 8);
        ASSERT_TRUE(WaitUntil([&] { return Client->Heard("Closed") && Server->Heard("Closed"); })) << BadLength;
        EXPECT_EQ(Client->LinkState, LINK_Idle);
        // Counted again after the close: the frame with the bad length has not been handed out on
        // the way.
        EXPECT_EQ(Client->Frames.size(), 1U);
    }
}

TEST_F(FramedLinkTest, ABadLengthFromAnAcceptedPeerClosesThatConnection)
{
    Connect();
    // Each receive step meets the bad header again and asks for the close again until the connection is shut.
    SendRaw(Frame(70000, 3, 1));
    ASSERT_TRUE(WaitUntil([&] { return Server->Heard("Failed 4"); }));
    ASSERT_TRUE(WaitUntil([&] { return Server->Heard("Closed"); }));
    EXPECT_EQ(Server->AcceptedSocket, nullptr);
    // The bad header leaves the link idle, although its listening socket is still there. After a
    // peer that simply closes, as in a later test, the state is LINK_Listening.
    EXPECT_EQ(Server->LinkState, LINK_Idle);
    // The listening socket stays with the link; the peer sees its connection end.
    EXPECT_NE(Server->Socket, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Client->Heard("Closed"); }));
}

TEST_F(FramedLinkTest, OpenDiscardsLeftoverBytesAndAHandlerThatReopensStopsTheWalk)
{
    Connect();
    // The handler reopens the link from inside the first frame's delivery, while the second frame
    // and part of a third are still waiting in the same buffer.
    Client->ReopenOnPacket = 1;
    Client->ReopenAddress = FLinkAddress{Loopback, ServerPort};
    std::vector<uint8> Bytes = Frame(8, 3, 1);
    const std::vector<uint8> Next = Frame(8, 3, 2);
    const std::vector<uint8> Partial = Frame(20, 3, 3);
    Bytes.insert(Bytes.end(), Next.begin(), Next.end());
    Bytes.insert(Bytes.end(), Partial.begin(), Partial.begin() + 10);
    ASSERT_EQ(Server->QueueBytes(Bytes.data(), static_cast<int32>(Bytes.size())), static_cast<int32>(Bytes.size()));
    ASSERT_TRUE(WaitUntil([&] { return !Client->Frames.empty(); }));
    // A further tick would hand out the second frame if its bytes had survived the reopening.
    TickFrame();
    // The first frame's handler reopened the link: the frames behind it belonged to the old stream.
    EXPECT_EQ(Client->Frames.size(), 1U);
    EXPECT_TRUE(Client->ReceiveBuffer.IsEmpty());
}

TEST_F(FramedLinkTest, APeerThatLeavesInMidFrameLeavesNothingForTheNextPeerAccepted)
{
    Connect();
    const std::vector<uint8> Partial = Frame(20, 3, 3);
    // The header and 2 of the 12 payload bytes, so the server knows the length and waits for 10
    // more.
    SendRaw(std::vector<uint8>(Partial.begin(), Partial.begin() + 10));
    // The part has to be in the server's buffer before the client closes, otherwise there would be
    // nothing left over to test.
    ASSERT_TRUE(WaitUntil([&] { return Server->ReceiveBuffer.Num() == 10; }));
    CallNative<bool>(Client, "Close");
    ASSERT_TRUE(WaitUntil([&] { return Server->Heard("Closed"); }));
    // Accepting the next peer depends on the link having gone back to listening.
    ASSERT_EQ(Server->LinkState, LINK_Listening);

    Client = ConstructObject<URecordingFramedLink>();
    ASSERT_GT(CallNative<int32>(Client, "BindPort", 0, false), 0);
    ASSERT_TRUE(CallNative<bool>(Client, "Open", FLinkAddress{Loopback, ServerPort}));
    ASSERT_TRUE(WaitUntil([&] { return Client->Heard("Opened"); }));
    // If the old 10 bytes were still there, the first 10 of these 12 would complete the old frame
    // and be handed out with its id 3. A clean start gives id 5 and 4 payload bytes.
    SendRaw(Frame(12, 3, 5));
    ASSERT_TRUE(WaitUntil([&] { return !Server->Frames.empty(); }));
    ASSERT_EQ(Server->Frames.size(), 1U);
    EXPECT_EQ(Server->Frames[0].PacketId, 5);
    EXPECT_EQ(Server->Frames[0].Payload.size(), 4U);
    EXPECT_TRUE(Server->ReceiveBuffer.IsEmpty());
}

TEST_F(FramedLinkTest, APeerThatGoesInMidFrameLeavesNothingHandedOutAndTheNextOpenStartsClean)
{
    Connect();
    const std::vector<uint8> Whole = Frame(8, 3, 1);
    const std::vector<uint8> Cut = Frame(500, 3, 2);
    std::vector<uint8> Bytes = Whole;
    // A whole frame, then 200 bytes of one that claims 500. Once the buffer holds exactly 200, the
    // whole frame has been handed out.
    Bytes.insert(Bytes.end(), Cut.begin(), Cut.begin() + 200);
    ASSERT_EQ(Server->QueueBytes(Bytes.data(), static_cast<int32>(Bytes.size())), static_cast<int32>(Bytes.size()));
    ASSERT_TRUE(WaitUntil([&] { return Client->ReceiveBuffer.Num() == 200; }));
    CallNative<bool>(Server, "DestorySockets");
    ASSERT_TRUE(WaitUntil([&] { return Client->Heard("Closed"); }));
    EXPECT_EQ(Client->Frames.size(), 1U);
    EXPECT_EQ(Client->LinkState, LINK_Idle);

    // The cut frame's bytes belong to the old stream: the link's next connection does not see them.
    auto* NextServer = ConstructObject<URecordingFramedLink>();
    const int32 NextPort = CallNative<int32>(NextServer, "BindPort", 0, false);
    ASSERT_TRUE(CallNative<bool>(NextServer, "Listen"));
    // The close left the link idle, so it is bound again before it opens the next connection.
    ASSERT_GT(CallNative<int32>(Client, "BindPort", 0, false), 0);
    ASSERT_TRUE(CallNative<bool>(Client, "Open", FLinkAddress{Loopback, NextPort}));
    // Checked straight after Open, before the new server has sent anything, so it is Open or the
    // close before it that emptied the buffer.
    EXPECT_TRUE(Client->ReceiveBuffer.IsEmpty());
    ASSERT_TRUE(WaitUntil([&] { return NextServer->Heard("Accepted"); }));
    ASSERT_EQ(NextServer->QueueBytes(Whole.data(), static_cast<int32>(Whole.size())), static_cast<int32>(Whole.size()));
    ASSERT_TRUE(WaitUntil([&] { return Client->Frames.size() == 2; }));
    EXPECT_EQ(Client->Frames[1].PacketId, 1);
    EXPECT_TRUE(Client->ReceiveBuffer.IsEmpty());
}

TEST_F(FramedLinkTest, TextModeRaisesReceivedTextWithUpTo65534BytesATick)
{
    Connect();
    // Set on the receiving end alone: the mode decides how incoming bytes are handed out, and the
    // client's raw bytes go out unchanged.
    Server->TransferMode = TRANSFER_Text;
    // More than the 65534 bytes one text may hold, so they have to arrive in at least two.
    const std::vector<uint8> Bytes(70000, 'q');
    SendRaw(Bytes);
    // How the bytes are split depends on the socket, so the total is awaited rather than a number
    // of texts. Each 'q' byte becomes one character.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            int32 Total = 0;
            for (const FString& Text : Server->Texts)
            {
                Total += Text.Len();
            }
            return Total == 70000;
        }));
    for (const FString& Text : Server->Texts)
    {
        EXPECT_LE(Text.Len(), 65534);
    }
    EXPECT_TRUE(Server->Frames.empty());
}

TEST(LinkNamesTest, PacketIdsAndCodesAreNamedAsTheSchemasSpellThem)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    UUVNTcpLink* Link = ConstructObject<UUVNTcpLink>();
    struct FCase
    {
        int32 Category;
        int32 PacketId;
        const char16_t* Name;
    };
    // Categories 10 and 3 name their ids from different schemas, and an id that 10 does not know
    // gives an empty text. The categories 4 and 0 give a fixed text that ends in a dash and the
    // id, so id 5 reads "-5" there without being negative.
    for (const FCase& Case :
         {FCase{10, 6, u"IPCMSG_ROOM_INFO"}, FCase{3, 12, u"ID_ROOM_CREATE_ANS"}, FCase{10, 99, u""},
          FCase{4, 5, u"PAKETID:Unknown:-5"}, FCase{0, 7, u"PAKETID:Unknown:-7"}})
    {
        EXPECT_EQ(CallNative<FString>(Link, "PacketIDName", Case.Category, Case.PacketId), Case.Name)
            << Case.Category << " " << Case.PacketId;
    }
    // A code without a name gives an empty text, not a placeholder as for packet ids.
    EXPECT_EQ(CallNative<FString>(Link, "ResultCodeName", 123456), u"");
    EXPECT_FALSE(CallNative<FString>(Link, "ResultCodeName", 0).IsEmpty());
    EXPECT_FALSE(CallNative<FString>(Link, "InviteResultName", 0).IsEmpty());
    EXPECT_FALSE(CallNative<FString>(Link, "ShopResultName", 0).IsEmpty());
    EXPECT_FALSE(CallNative<FString>(Link, "MatchingResultName", 0).IsEmpty());
}

TEST(LinkNamesTest, TheIdentityCodeFollowsTheTextAndLeavesItAlone)
{
    FTemporaryConfig Config;
    // Written before the link is constructed, so that the value is there for the new object to
    // take from the config.
    Config.Write("VantorEngine.ini", "[VantorGame.UVNTcpLink]\nRHMSecretCode=AbCdEfGhIjKlMnO\n");
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    UUVNTcpLink* Link = ConstructObject<UUVNTcpLink>();
    const FString Text(u"hello");
    EXPECT_EQ(CallNative<FString>(Link, "RHMSecretCode", Text), u"helloAbCdEfGhIjKlMnO");
    EXPECT_EQ(Text, u"hello");
    // With an empty text the result is the configured code alone.
    EXPECT_EQ(CallNative<FString>(Link, "RHMSecretCode", FString()), u"AbCdEfGhIjKlMnO");
}

TEST(LinkNamesTest, BitSetsChangeInPlaceOneBitAtATimeAndNeverOutsideTheSet)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    UUVNTcpLink* Link = ConstructObject<UUVNTcpLink>();
    FUserCollection Collection{};
    CallNative(Link, "SetCollection", Collection, 9, true);
    // Bit 9 is bit 1 of byte 1, counted from the low end: 9 / 8 = 1, 9 % 8 = 1, and 1 << 1 = 2.
    EXPECT_EQ(Collection.Bits[1], 2);
    EXPECT_TRUE(CallNative<bool>(Link, "IsCollected", Collection, 9));
    EXPECT_FALSE(CallNative<bool>(Link, "IsCollected", Collection, 8));

    FUserAchievement Achievement;
    // Starts with every bit set, so clearing one can be told from clearing its whole byte: 255 is
    // bit 7 of byte 31, which turns 0xFF into 0x7F.
    std::memset(Achievement.Data, 0xFF, sizeof(Achievement.Data));
    CallNative(Link, "SetAchievement", Achievement, 255, false);
    EXPECT_EQ(Achievement.Data[31], 0x7F);
    EXPECT_EQ(Achievement.Data[30], 0xFF);
    EXPECT_FALSE(CallNative<bool>(Link, "IsAchieved", Achievement, 255));
    EXPECT_TRUE(CallNative<bool>(Link, "IsAchieved", Achievement, 254));

    // Indices outside a set read false and write nothing: the guard bytes around it stay as they were.
    struct FGuarded
    {
        // Lies directly in front of the set, where a small negative index would write; After does
        // the same for an index just past the end.
        uint8 Before[4];
        FUserAchievement Set;
        uint8 After[4];
    } Guarded{};
    // -1 divided by 8 is 0 in C++, so a check on the byte index alone would let it through; -8
    // would reach the byte before the set. 256 and 263 are the first and last bit of the byte
    // behind it.
    for (const int32 Index : {-1, -8, 256, 263, 1 << 30})
    {
        CallNative(Link, "SetAchievement", Guarded.Set, Index, true);
        EXPECT_FALSE(CallNative<bool>(Link, "IsAchieved", Guarded.Set, Index)) << Index;
    }
    FUserCollection Full{};
    // 512 is the first index past the 64 bytes and changes nothing; 511 is the last one inside,
    // bit 7 of byte 63.
    CallNative(Link, "SetCollection", Full, 512, true);
    CallNative(Link, "SetCollection", Full, 511, true);
    EXPECT_EQ(Full.Bits[63], 0x80);
    const FGuarded Zero{};
    // Compares the set along with its guards, so a bit wrongly set inside it would show too.
    EXPECT_EQ(std::memcmp(&Guarded, &Zero, sizeof(Guarded)), 0);
}

TEST(LinkNamesTest, TheCardAndCellViewsAreTheSlotsFirstBytes)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    UUVNTcpLink* Link = ConstructObject<UUVNTcpLink>();
    FInvenElement Element;
    for (std::size_t Index = 0; Index < sizeof(Element.Bytes); ++Index)
    {
        // Counting from 1 makes the first 116 bytes distinct and not zero, so neither the zeroed
        // views nor a shifted copy can match by chance.
        Element.Bytes[Index] = static_cast<uint8>(Index + 1);
    }
    FCardData Card{};
    FCellData Cell{};
    CallNative(Link, "InvenElementToCard", Element, Card);
    CallNative(Link, "InvenElementToCell", Element, Cell);
    // Both views start at the slot's first byte; they differ in length, 116 bytes for the card and
    // 64 for the cell.
    EXPECT_EQ(std::memcmp(Card.Bytes, Element.Bytes, 116), 0);
    EXPECT_EQ(std::memcmp(Cell.Bytes, Element.Bytes, 64), 0);
}

TEST_F(FramedLinkTest, AReceiveOfManyLinesIsCutInOnePass)
{
    auto* Link = ConstructObject<URecordingFramedLink>();
    Link->TransferMode = TRANSFER_Lines;
    // One 'a', then 65532 line ends, then a 'z' without an end: the largest receive with nearly
    // the largest number of lines in it.
    std::vector<uint8> Bytes(65534, '\n');
    Bytes[0] = 'a';
    Bytes.back() = 'z';
    const double Start = SecondsNow();
    // Handed in directly, so no socket is needed and the time measured is that of the cutting
    // alone.
    Link->DeliverText(Bytes.data(), static_cast<int32>(Bytes.size()));
    // Cut one line at a time, the rest was copied after each: seconds for this receive.
    EXPECT_LT(SecondsNow() - Start, 1.0);
    // Every line end gives one line: "a" first, then 65531 empty ones. The "z" is not a line yet
    // and waits in LineBuffer.
    ASSERT_EQ(Link->Texts.size(), 65532U);
    EXPECT_EQ(Link->Texts.front(), u"a");
    EXPECT_EQ(Link->Texts.back(), u"");
    EXPECT_EQ(Link->LineBuffer, u"z");
}

TEST_F(FramedLinkTest, ALineHandlerThatRebindsTheLinkEndsTheOldLines)
{
    // With an unfinished line behind the lines, and without one.
    for (const std::string Raw : {"one\nrebind\nstale\nrest", "one\nrebind\nstale\n"})
    {
        // Names the input in a failure message, since both passes run the same checks.
        SCOPED_TRACE(Raw);
        Connect();
        Client->TransferMode = TRANSFER_Lines;
        Client->DeliverText(reinterpret_cast<const uint8*>(Raw.data()), static_cast<int32>(Raw.size()));
        // "stale" is complete and came in the same receive, but it stands behind the line whose
        // handler rebound the link, so it is dropped.
        EXPECT_EQ(Client->Texts, (std::vector<FString>{u"one", u"rebind"}));
        // Holds for "rest" as well: an unfinished line of the old connection must not become the
        // beginning of the next one's first line.
        EXPECT_TRUE(Client->LineBuffer.IsEmpty());
        // The state left by the handler's own BindPort; the rest of the delivery must not disturb
        // it.
        EXPECT_EQ(Client->LinkState, LINK_Bound);
    }
}
