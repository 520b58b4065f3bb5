#include "FrameServer.h"

#include <algorithm>
#include <cstdio>
#include <google/protobuf/message_lite.h>

namespace
{
constexpr size_t HeaderBytes = 8;
constexpr uint32_t MaxFrameBytes = 65535;
constexpr int32_t ReadPiece = 65536;
constexpr uint32_t Loopback = 0x7F000001u;
constexpr int32_t Backlog = 8;
// Loopback takes what the tests send; a full buffer is retried this often before the rest is given up.
constexpr int32_t SendAttempts = 100000;

uint32_t ReadUInt32(const uint8_t* Bytes)
{
    return static_cast<uint32_t>(Bytes[0]) | (static_cast<uint32_t>(Bytes[1]) << 8) |
           (static_cast<uint32_t>(Bytes[2]) << 16) | (static_cast<uint32_t>(Bytes[3]) << 24);
}

int16_t ReadInt16(const uint8_t* Bytes)
{
    return static_cast<int16_t>(static_cast<uint16_t>(Bytes[0] | (Bytes[1] << 8)));
}

void PutUInt16(std::vector<uint8_t>& Out, uint16_t Value)
{
    Out.push_back(static_cast<uint8_t>(Value & 0xFF));
    Out.push_back(static_cast<uint8_t>(Value >> 8));
}
} // namespace

std::vector<uint8_t> EncodeFrame(int16_t Category, int16_t Id, const std::string& Body)
{
    const uint32_t Length = static_cast<uint32_t>(Body.size() + HeaderBytes);
    std::vector<uint8_t> Frame;
    Frame.reserve(Length);
    PutUInt16(Frame, static_cast<uint16_t>(Length & 0xFFFF));
    PutUInt16(Frame, static_cast<uint16_t>(Length >> 16));
    PutUInt16(Frame, static_cast<uint16_t>(Category));
    PutUInt16(Frame, static_cast<uint16_t>(Id));
    Frame.insert(Frame.end(), Body.begin(), Body.end());
    return Frame;
}

std::vector<uint8_t> EncodeFrame(int16_t Category, int16_t Id, const google::protobuf::MessageLite& Message)
{
    return EncodeFrame(Category, Id, Message.SerializePartialAsString());
}

std::string WireText(const std::string& Text)
{
    std::string Bytes;
    for (const char Char : Text)
    {
        Bytes += Char;
        Bytes += '\0';
    }
    Bytes.append(2, '\0');
    return Bytes;
}

std::string ReadWireText(const std::string& Bytes)
{
    std::string Text;
    for (size_t Unit = 0; Unit + 1 < Bytes.size(); Unit += 2)
    {
        const uint32_t Code =
            static_cast<uint8_t>(Bytes[Unit]) | (static_cast<uint32_t>(static_cast<uint8_t>(Bytes[Unit + 1])) << 8);
        if (Code == 0)
        {
            break;
        }
        Text += Code < 0x80 ? static_cast<char>(Code) : '?';
    }
    return Text;
}

FFrameServer::FFrameServer(std::string InName, bool bInLog)
    : Name(std::move(InName))
    , bLog(bInLog)
{
}

FFrameServer::~FFrameServer()
{
    DropClient();
    if (Listener)
    {
        FSocketSubsystem::Get().DestroySocket(Listener);
    }
}

bool FFrameServer::Listen(int32_t InPort)
{
    FSocketSubsystem& Sockets = FSocketSubsystem::Get();
    Sockets.Initialize();
    Listener = Sockets.CreateStreamSocket(FString::FromUtf8(Name));
    if (!Listener)
    {
        return false;
    }
    Listener->SetReuseAddr(true);
    if (!Listener->Bind({Loopback, InPort}) || !Listener->Listen(Backlog) || !Listener->SetNonBlocking(true))
    {
        return false;
    }
    Port = Listener->GetAddress().Port;
    Log("listening on 127.0.0.1:" + std::to_string(Port));
    return true;
}

void FFrameServer::Log(const std::string& Text) const
{
    if (bLog)
    {
        std::printf("%s: %s\n", Name.c_str(), Text.c_str());
        std::fflush(stdout);
    }
}

void FFrameServer::Poll()
{
    Accept();
    if (Client)
    {
        ReadClient();
    }
}

void FFrameServer::Accept()
{
    bool bPending = false;
    if (!Listener || !Listener->HasPendingConnection(bPending) || !bPending)
    {
        return;
    }
    FSocket* Accepted = Listener->Accept(FString::FromUtf8(Name + " peer"));
    if (!Accepted)
    {
        return;
    }
    // One peer at a time: a new one replaces the old.
    DropClient();
    Accepted->SetNonBlocking(true);
    Client = Accepted;
    ++NumConnections;
    Log("connection " + std::to_string(NumConnections) + " accepted");
    HandleAccepted();
}

void FFrameServer::DropClient()
{
    if (Client)
    {
        FSocketSubsystem::Get().DestroySocket(Client);
        Client = nullptr;
    }
    Stream.clear();
}

void FFrameServer::SendFrame(int16_t Category, int16_t Id, const google::protobuf::MessageLite& Message)
{
    SendRaw(EncodeFrame(Category, Id, Message));
}

void FFrameServer::SendRaw(const std::vector<uint8_t>& Bytes)
{
    size_t Offset = 0;
    for (int32_t Attempt = 0; Client && Offset < Bytes.size() && Attempt < SendAttempts; ++Attempt)
    {
        int32_t Sent = 0;
        if (Client->Send(Bytes.data() + Offset, static_cast<int32_t>(Bytes.size() - Offset), Sent))
        {
            Offset += static_cast<size_t>(Sent);
        }
        else if (FSocketSubsystem::Get().GetLastErrorCode() != SE_EWOULDBLOCK)
        {
            return;
        }
    }
}

void FFrameServer::ReadClient()
{
    std::vector<uint8_t> Buffer(ReadPiece);
    int32_t Read = 0;
    if (!Client->Recv(Buffer.data(), ReadPiece, Read))
    {
        return;
    }
    if (Read == 0)
    {
        Log("peer closed connection " + std::to_string(NumConnections));
        DropClient();
        return;
    }
    Stream.insert(Stream.end(), Buffer.begin(), Buffer.begin() + Read);
    size_t Offset = 0;
    while (Client && Stream.size() - Offset >= HeaderBytes)
    {
        const uint8_t* Header = Stream.data() + Offset;
        const uint32_t Length = ReadUInt32(Header);
        if (Length < HeaderBytes || Length > MaxFrameBytes)
        {
            Log("bad frame length " + std::to_string(Length) + ", dropping the peer");
            DropClient();
            return;
        }
        if (Stream.size() - Offset < Length)
        {
            break;
        }
        FReceivedFrame Frame;
        Frame.Category = ReadInt16(Header + 4);
        Frame.Id = ReadInt16(Header + 6);
        Frame.Body.assign(reinterpret_cast<const char*>(Header + HeaderBytes), Length - HeaderBytes);
        Offset += Length;
        Received.push_back(Frame);
        HandleFrame(Frame);
    }
    if (Client)
    {
        Stream.erase(Stream.begin(), Stream.begin() + static_cast<long>(Offset));
    }
}

int32_t FFrameServer::CountReceived(int16_t Category, int16_t Id) const
{
    return static_cast<int32_t>(std::count_if(Received.begin(), Received.end(),
                                              [&](const FReceivedFrame& Frame)
                                              { return Frame.Category == Category && Frame.Id == Id; }));
}
