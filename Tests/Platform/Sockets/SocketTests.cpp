// The socket layer over loopback, on each system: nothing blocks, a closed peer raises no signal, and every
// error is reported by its Winsock number.
#include "Platform/Desktop/Process.h"
#include "Platform/Sockets/Sockets.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

#ifdef _WIN32
#define TCHAR WindowsTCHAR
#include <winsock2.h>
#undef TCHAR
#undef TEXT
#else
#include <fcntl.h>
#endif

namespace
{
constexpr uint32 Loopback = 0x7F000001u;

struct FSocketDeleter
{
    void operator()(FSocket* Socket) const { FSocketSubsystem::Get().DestroySocket(Socket); }
};
using FSocketPtr = std::unique_ptr<FSocket, FSocketDeleter>;

FSocketPtr MakeSocket()
{
    FSocketPtr Socket(FSocketSubsystem::Get().CreateStreamSocket(u"test socket"));
    EXPECT_NE(Socket, nullptr);
    EXPECT_TRUE(Socket->SetNonBlocking(true));
    return Socket;
}

// Whether a program started now would get the handle too.
bool IsInheritable(intptr_t Handle)
{
#ifdef _WIN32
    DWORD Flags = 0;
    EXPECT_TRUE(::GetHandleInformation(reinterpret_cast<HANDLE>(Handle), &Flags));
    return (Flags & HANDLE_FLAG_INHERIT) != 0;
#else
    const int Flags = ::fcntl(static_cast<int>(Handle), F_GETFD);
    EXPECT_GE(Flags, 0);
    return (Flags & FD_CLOEXEC) == 0;
#endif
}

// Waits without ticking: the socket layer has no part in the engine's frame.
template <typename Predicate>
bool WaitFor(Predicate&& Done, double Seconds = 10.0)
{
    const double Deadline = SecondsNow() + Seconds;
    while (!Done())
    {
        if (SecondsNow() > Deadline)
        {
            return Done();
        }
        FProcess::SleepSeconds(0.001);
    }
    return true;
}

class SocketTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(FSocketSubsystem::Get().Initialize()); }

    // A listener on a port the system picks, a client connected to it and the accepted end.
    void Connect()
    {
        Listener = MakeSocket();
        ASSERT_TRUE(Listener->Bind({Loopback, 0}));
        ASSERT_TRUE(Listener->Listen(4));
        const int32 Port = Listener->GetAddress().Port;
        ASSERT_GT(Port, 0);
        Client = MakeSocket();
        Client->Connect({Loopback, Port});
        ASSERT_TRUE(WaitFor([&] { return Client->GetConnectionState() == ESocketConnectionState::Connected; }));
        bool bPending = false;
        ASSERT_TRUE(WaitFor([&] { return Listener->HasPendingConnection(bPending) && bPending; }));
        Server.reset(Listener->Accept(u"accepted"));
        ASSERT_NE(Server, nullptr);
        ASSERT_TRUE(Server->SetNonBlocking(true));
    }

    int32 LastError() const { return FSocketSubsystem::Get().GetLastErrorCode(); }

    FSocketPtr Listener;
    FSocketPtr Client;
    FSocketPtr Server;
};
} // namespace

TEST_F(SocketTest, BytesTravelAndAnEmptySocketWouldBlock)
{
    Connect();
    uint8 Buffer[16] = {};
    int32 Read = -1;
    EXPECT_FALSE(Server->Recv(Buffer, sizeof(Buffer), Read));
    EXPECT_EQ(LastError(), SE_EWOULDBLOCK);
    EXPECT_EQ(Read, 0);

    const uint8 Sent[] = {'a', 'b', 'c'};
    int32 Taken = 0;
    ASSERT_TRUE(Client->Send(Sent, 3, Taken));
    EXPECT_EQ(Taken, 3);
    int32 Pending = 0;
    ASSERT_TRUE(WaitFor([&] { return Server->IsReadable(Pending) && Pending == 3; }));
    ASSERT_TRUE(Server->Recv(Buffer, sizeof(Buffer), Read));
    EXPECT_EQ(Read, 3);
    EXPECT_EQ(Buffer[2], 'c');
    EXPECT_EQ(Server->GetAddress().Addr, Loopback);
}

TEST_F(SocketTest, APeerThatNeverReadsMakesSendReportWouldBlockAtOnce)
{
    Connect();
    std::vector<uint8> Piece(65536, 0x5A);
    int64 Total = 0;
    bool bRefused = false;
    // However large the system's buffers, they fill long before this bound.
    for (int32 Round = 0; Round < 4096 && !bRefused; ++Round)
    {
        int32 Taken = 0;
        bRefused = !Client->Send(Piece.data(), static_cast<int32>(Piece.size()), Taken);
        Total += Taken;
    }
    ASSERT_TRUE(bRefused);
    EXPECT_EQ(LastError(), SE_EWOULDBLOCK);
    EXPECT_GT(Total, 0);
    // A refused send returns at once instead of waiting for room.
    const double Start = SecondsNow();
    int32 Taken = -1;
    EXPECT_FALSE(Client->Send(Piece.data(), static_cast<int32>(Piece.size()), Taken));
    EXPECT_EQ(Taken, 0);
    EXPECT_LT(SecondsNow() - Start, 0.5);
}

TEST_F(SocketTest, SendingToAClosedPeerFailsWithoutASignal)
{
    Connect();
    Server.reset();
    const uint8 Byte = 1;
    bool bFailed = false;
    // The first send may still be taken; the peer's reset makes a later one fail. A signal would end the test.
    ASSERT_TRUE(WaitFor(
        [&]
        {
            int32 Taken = 0;
            bFailed = !Client->Send(&Byte, 1, Taken);
            return bFailed;
        }));
    EXPECT_TRUE(LastError() == SE_ECONNRESET || LastError() == SE_ECONNABORTED) << LastError();
    int32 Pending = -1;
    EXPECT_TRUE(Client->IsReadable(Pending));
    EXPECT_EQ(Pending, 0);
}

TEST_F(SocketTest, ARefusedConnectIsAnErrorWithTheWinsockNumber)
{
    FSocketPtr Closed = MakeSocket();
    ASSERT_TRUE(Closed->Bind({Loopback, 0})); // bound but never listening
    const int32 Port = Closed->GetAddress().Port;
    FSocketPtr Socket = MakeSocket();
    // Under way, or refused at once: both are reported by the connection state.
    if (!Socket->Connect({Loopback, Port}))
    {
        EXPECT_EQ(LastError(), SE_ECONNREFUSED);
    }
    ASSERT_TRUE(WaitFor([&] { return Socket->GetConnectionState() == ESocketConnectionState::Error; }));
    EXPECT_EQ(LastError(), SE_ECONNREFUSED);
}

TEST_F(SocketTest, AConnectThatCannotStartIsReportedAsFailedAtTheFirstCheck)
{
    struct FCase
    {
        FInternetIpAddr Address;
        int32 Error;
    };
    for (const FCase& Case : {FCase{{Loopback, 70000}, SE_EINVAL}, FCase{{Loopback, 0}, SE_EADDRNOTAVAIL},
                              FCase{{0, 7777}, SE_EADDRNOTAVAIL}})
    {
        SCOPED_TRACE(Case.Address.Port);
        FSocketPtr Socket = MakeSocket();
        EXPECT_FALSE(Socket->Connect(Case.Address));
        EXPECT_EQ(LastError(), Case.Error);
        EXPECT_EQ(Socket->GetConnectionState(), ESocketConnectionState::Error);
        EXPECT_EQ(LastError(), Case.Error);
        // Every later check says the same; nothing leaves it pending.
        EXPECT_EQ(Socket->GetConnectionState(), ESocketConnectionState::Error);
    }
}

TEST_F(SocketTest, APortInUseIsNotBoundASecondTime)
{
    FSocketPtr First = MakeSocket();
    ASSERT_TRUE(First->SetReuseAddr(true));
    ASSERT_TRUE(First->Bind({Loopback, 0}));
    ASSERT_TRUE(First->Listen(1));
    const int32 Port = First->GetAddress().Port;
    FSocketPtr Second = MakeSocket();
    ASSERT_TRUE(Second->SetReuseAddr(true));
    EXPECT_FALSE(Second->Bind({Loopback, Port}));
    EXPECT_EQ(LastError(), SE_EADDRINUSE);
}

TEST_F(SocketTest, SocketsAreNotHandedToStartedPrograms)
{
    Connect();
    for (const FSocket* Socket : {Listener.get(), Client.get(), Server.get()})
    {
        EXPECT_FALSE(IsInheritable(Socket->GetHandle())) << Socket->GetDescription().ToUtf8();
    }
}

TEST_F(SocketTest, APortOutsideSixteenBitsIsRefusedAndNotTakenForAnother)
{
    Connect();
    const int32 Port = Listener->GetAddress().Port;
    for (const int32 Wrong : {65536, 65536 + Port, -1, -65536 + Port})
    {
        FSocketPtr Socket = MakeSocket();
        EXPECT_FALSE(Socket->Bind({Loopback, Wrong})) << Wrong;
        EXPECT_EQ(LastError(), SE_EINVAL) << Wrong;
        EXPECT_FALSE(Socket->Connect({Loopback, Wrong})) << Wrong;
        EXPECT_EQ(LastError(), SE_EINVAL) << Wrong;
    }
}

TEST_F(SocketTest, ClosingTwiceReportsAnInvalidSocket)
{
    FSocketPtr Socket = MakeSocket();
    EXPECT_TRUE(Socket->Close());
    EXPECT_FALSE(Socket->Close());
    EXPECT_EQ(LastError(), SE_ENOTSOCK);
    EXPECT_EQ(FSocketSubsystem::Get().GetSocketError(SE_EWOULDBLOCK), u"SE_EWOULDBLOCK (10035)");

    // Destroying a socket that was closed is no failed call: the last error stays what it was.
    FSocketPtr Closed = MakeSocket();
    EXPECT_TRUE(Closed->Close());
    SetLastSocketError(SE_ECONNRESET);
    Closed.reset();
    EXPECT_EQ(LastError(), SE_ECONNRESET);
}

TEST_F(SocketTest, HostLookupsRunAsideAndMayBeDroppedUnfinished)
{
    std::unique_ptr<FResolveInfo> Local = FSocketSubsystem::Get().GetHostByName("localhost");
    ASSERT_TRUE(WaitFor([&] { return Local->IsComplete(); }));
    EXPECT_EQ(Local->GetErrorCode(), 0);
    EXPECT_EQ(Local->GetResolvedAddress().Addr, Loopback);

    // Not a host name at all (a label cannot begin with a hyphen), so it fails without asking a name server,
    // which in a sandbox may not answer for half a minute.
    std::unique_ptr<FResolveInfo> Unknown = FSocketSubsystem::Get().GetHostByName("-no-such-host");
    ASSERT_TRUE(WaitFor([&] { return Unknown->IsComplete(); }, 30.0));
    EXPECT_GE(Unknown->GetErrorCode(), SE_HOST_NOT_FOUND);
    EXPECT_LE(Unknown->GetErrorCode(), SE_NO_DATA);

    // The lookup's thread keeps its own share of the request.
    FSocketSubsystem::Get().GetHostByName("localhost").reset();
}

TEST(SocketAddresses, OnlyFourDottedOctetsParse)
{
    struct FCase
    {
        std::u16string_view Text;
        bool bValid;
        uint32 Address;
    };
    const FCase Cases[] = {
        {u"127.0.0.1", true, Loopback},
        {u"255.255.255.255", true, 0xFFFFFFFFu},
        {u"010.1.2.3", true, 0x0A010203},
        {u"256.0.0.1", false, 0},
        {u"1.2.3", false, 0},
        {u"1.2.3.4.5", false, 0},
        {u"1.2.3.4 ", false, 0},
        {u"", false, 0},
        {u"localhost", false, 0},
        {u"1..2.3", false, 0},
        {u"1234.1.1.1", false, 0},
    };
    for (const FCase& Case : Cases)
    {
        uint32 Address = 7;
        EXPECT_EQ(FSocketSubsystem::ParseDottedAddress(Case.Text, Address), Case.bValid) << FString(Case.Text).ToUtf8();
        EXPECT_EQ(Address, Case.bValid ? Case.Address : 7u);
    }
    EXPECT_EQ(FSocketSubsystem::AddressToString({0x0A000102u, 8080}), u"10.0.1.2:8080");
}
