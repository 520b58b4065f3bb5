#include "VNTestServer.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int32_t HeaderBytes = 4;
constexpr int32_t MaxBunchBytes = 1024;
constexpr int32_t ReadPiece = 65536;
constexpr uint32_t Loopback = 0x7F000001u;
// Values the server sends in its answers; the client only logs them.
constexpr int32_t ServerVersion = 11197;

// Reads the parameters of a client message by its type; false when the bunch ends too early.
class FPayloadReader
{
public:
    FPayloadReader(const uint8_t* InData, int32_t InSize)
        : Data(InData)
        , Size(InSize)
    {
    }
    bool AtEnd() const { return Pos >= Size; }
    bool Has(int32_t Count) const { return Pos + Count <= Size; }
    bool ReadUInt16(uint16_t& Value)
    {
        if (!Has(2))
        {
            return false;
        }
        Value = static_cast<uint16_t>(Data[Pos] | (Data[Pos + 1] << 8));
        Pos += 2;
        return true;
    }
    bool ReadInt32(int64_t& Value)
    {
        if (!Has(4))
        {
            return false;
        }
        const uint32_t Raw = static_cast<uint32_t>(Data[Pos]) | (static_cast<uint32_t>(Data[Pos + 1]) << 8) |
                             (static_cast<uint32_t>(Data[Pos + 2]) << 16) |
                             (static_cast<uint32_t>(Data[Pos + 3]) << 24);
        Value = static_cast<int32_t>(Raw);
        Pos += 4;
        return true;
    }
    bool ReadUInt8(int64_t& Value)
    {
        if (!Has(1))
        {
            return false;
        }
        Value = Data[Pos++];
        return true;
    }
    bool ReadText(std::string& Value)
    {
        int64_t Count = 0;
        if (!ReadInt32(Count))
        {
            return false;
        }
        const int64_t Length = Count < 0 ? -Count : Count;
        const int64_t Bytes = Count < 0 ? Length * 2 : Length;
        if (Length > 2048 || !Has(static_cast<int32_t>(Bytes)))
        {
            return false;
        }
        Value.clear();
        for (int64_t Char = 0; Char + 1 < Length; ++Char)
        {
            const uint32_t Code =
                Count < 0 ? (Data[Pos + 2 * Char] | (Data[Pos + 2 * Char + 1] << 8)) : Data[Pos + Char];
            Value += Code < 0x80 ? static_cast<char>(Code) : '?';
        }
        Pos += static_cast<int32_t>(Bytes);
        return true;
    }

private:
    const uint8_t* Data;
    int32_t Size;
    int32_t Pos = 0;
};

// The parameter layout of every message type: 'i' int32, 'b' uint8, 's' string.
const char* Layout(uint16_t Type)
{
    switch (Type)
    {
    case 0:
        return "";
    case 1:
    case 96:
        return "ii";
    case 97:
    case 99:
        return "s";
    case 98:
    case 100:
    case 102:
        return "i";
    case 101:
        return "biss";
    case 103:
    case 105:
    case 112:
        return "b";
    case 104:
        return "isis";
    case 113:
        return "ss";
    default:
        return nullptr;
    }
}
} // namespace

const char* VNServerMessageName(uint16_t Type)
{
    switch (Type)
    {
    case 0:
        return "No";
    case 1:
        return "NetInfo";
    case 96:
        return "Upgrade";
    case 97:
        return "Error";
    case 98:
        return "Netspeed";
    case 99:
        return "DebugText";
    case 100:
        return "ClientVer";
    case 101:
        return "ClientVerAck";
    case 102:
        return "ClientID";
    case 103:
        return "ClientIDAck";
    case 104:
        return "UserID";
    case 105:
        return "UserIDAck";
    case 112:
        return "ServerIP";
    case 113:
        return "ServerIPAck";
    default:
        return "unknown";
    }
}

FVNServerBunch& FVNServerBunch::Type(uint16_t Value)
{
    Payload.push_back(static_cast<uint8_t>(Value & 0xFF));
    Payload.push_back(static_cast<uint8_t>(Value >> 8));
    return *this;
}

FVNServerBunch& FVNServerBunch::Int32(int32_t Value)
{
    const uint32_t Raw = static_cast<uint32_t>(Value);
    for (int Shift = 0; Shift < 32; Shift += 8)
    {
        Payload.push_back(static_cast<uint8_t>(Raw >> Shift));
    }
    return *this;
}

FVNServerBunch& FVNServerBunch::UInt8(uint8_t Value)
{
    Payload.push_back(Value);
    return *this;
}

FVNServerBunch& FVNServerBunch::Text(const std::string& Value)
{
    if (Value.empty())
    {
        return Int32(0);
    }
    Int32(static_cast<int32_t>(Value.size() + 1));
    Payload.insert(Payload.end(), Value.begin(), Value.end());
    Payload.push_back(0);
    return *this;
}

std::vector<uint8_t> FVNServerBunch::Finish(uint8_t ChIndex, uint8_t ChType) const
{
    const size_t Size = Payload.size() + HeaderBytes;
    std::vector<uint8_t> Bunch(Size);
    Bunch[0] = static_cast<uint8_t>(Size & 0xFF);
    Bunch[1] = static_cast<uint8_t>(Size >> 8);
    Bunch[2] = ChIndex;
    Bunch[3] = ChType;
    std::copy(Payload.begin(), Payload.end(), Bunch.begin() + HeaderBytes);
    return Bunch;
}

FVNTestServer::FVNTestServer()
    : FVNTestServer(FOptions())
{
}

FVNTestServer::FVNTestServer(FOptions InOptions)
    : Options(std::move(InOptions))
{
}

FVNTestServer::~FVNTestServer()
{
    DropClient();
    if (Listener)
    {
        FSocketSubsystem::Get().DestroySocket(Listener);
    }
}

bool FVNTestServer::Listen(int32_t InPort)
{
    FSocketSubsystem& Sockets = FSocketSubsystem::Get();
    Sockets.Initialize();
    Listener = Sockets.CreateStreamSocket(u"VN test server");
    if (!Listener)
    {
        return false;
    }
    Listener->SetReuseAddr(true);
    if (!Listener->Bind({Loopback, InPort}) || !Listener->Listen(8) || !Listener->SetNonBlocking(true))
    {
        return false;
    }
    Port = Listener->GetAddress().Port;
    Log("listening on 127.0.0.1:" + std::to_string(Port));
    return true;
}

void FVNTestServer::Log(const std::string& Text) const
{
    if (Options.bLog)
    {
        std::printf("VN server: %s\n", Text.c_str());
        std::fflush(stdout);
    }
}

void FVNTestServer::Poll()
{
    Accept();
    if (Client && !bPaused)
    {
        ReadClient();
    }
}

void FVNTestServer::Accept()
{
    bool bPending = false;
    if (!Listener || !Listener->HasPendingConnection(bPending) || !bPending)
    {
        return;
    }
    FSocket* Accepted = Listener->Accept(u"VN test client");
    if (!Accepted)
    {
        return;
    }
    // One client at a time: a new one replaces the old.
    DropClient();
    Accepted->SetNonBlocking(true);
    Client = Accepted;
    Stream.clear();
    SeenTypes.clear();
    ++NumConnections;
    Log("connection " + std::to_string(NumConnections) + " accepted");
}

void FVNTestServer::DropClient()
{
    if (Client)
    {
        FSocketSubsystem::Get().DestroySocket(Client);
        Client = nullptr;
        Stream.clear();
    }
}

void FVNTestServer::SendRaw(const std::vector<uint8_t>& Bytes)
{
    size_t Offset = 0;
    // Loopback takes what the tests send; a full buffer is retried until it does.
    for (int Attempt = 0; Client && Offset < Bytes.size() && Attempt < 100000; ++Attempt)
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

void FVNTestServer::ReadClient()
{
    uint8_t Buffer[ReadPiece];
    int32_t Read = 0;
    if (!Client->Recv(Buffer, ReadPiece, Read))
    {
        return;
    }
    if (Read == 0)
    {
        Log("client closed connection " + std::to_string(NumConnections));
        DropClient();
        return;
    }
    ReceivedBytes += Read;
    Stream.insert(Stream.end(), Buffer, Buffer + Read);
    size_t Offset = 0;
    while (Client && Stream.size() - Offset >= HeaderBytes)
    {
        const int32_t Size = Stream[Offset] | (Stream[Offset + 1] << 8);
        if (Size < HeaderBytes || Size > MaxBunchBytes)
        {
            Log("bad bunch size " + std::to_string(Size) + ", dropping the client");
            DropClient();
            return;
        }
        if (Stream.size() - Offset < static_cast<size_t>(Size))
        {
            break;
        }
        ReceivedBunches.emplace_back(Stream.begin() + static_cast<long>(Offset),
                                     Stream.begin() + static_cast<long>(Offset) + Size);
        HandleBunch(Stream.data() + Offset, Size);
        Offset += static_cast<size_t>(Size);
    }
    if (Client)
    {
        Stream.erase(Stream.begin(), Stream.begin() + static_cast<long>(Offset));
    }
}

void FVNTestServer::HandleBunch(const uint8_t* Bunch, int32_t Size)
{
    FPayloadReader Reader(Bunch + HeaderBytes, Size - HeaderBytes);
    while (Client && !Reader.AtEnd())
    {
        FVNServerMessage Message;
        const char* Params = Reader.ReadUInt16(Message.Type) ? Layout(Message.Type) : nullptr;
        if (!Params)
        {
            Log("unreadable message, dropping the client");
            DropClient();
            return;
        }
        for (const char* Param = Params; *Param; ++Param)
        {
            int64_t Number = 0;
            std::string Text;
            const bool bRead = *Param == 'i'   ? Reader.ReadInt32(Number)
                               : *Param == 'b' ? Reader.ReadUInt8(Number)
                                               : Reader.ReadText(Text);
            if (!bRead)
            {
                Log("message cut short, dropping the client");
                DropClient();
                return;
            }
            if (*Param == 's')
            {
                Message.Texts.push_back(Text);
            }
            else
            {
                Message.Numbers.push_back(Number);
            }
        }
        std::string Line = std::string("received ") + VNServerMessageName(Message.Type) + "(";
        size_t Number = 0;
        size_t Text = 0;
        for (const char* Param = Params; *Param; ++Param)
        {
            Line += Param == Params ? "" : ", ";
            Line += *Param == 's' ? "\"" + Message.Texts[Text++] + "\"" : std::to_string(Message.Numbers[Number++]);
        }
        Log(Line + ")");
        Received.push_back(Message);
        if (OnMessage)
        {
            OnMessage(Message);
        }
        Answer(Message);
    }
}

void FVNTestServer::Answer(const FVNServerMessage& Message)
{
    if (!Options.bAnswer || !Client)
    {
        return;
    }
    // The client sends every message twice; the copy gets no second answer.
    if (std::find(SeenTypes.begin(), SeenTypes.end(), Message.Type) != SeenTypes.end())
    {
        return;
    }
    SeenTypes.push_back(Message.Type);
    switch (Message.Type)
    {
    case 1: // NetInfo
        if (Options.UpgradeVersion != 0)
        {
            SendRaw(FVNServerBunch().Type(96).Int32(Options.UpgradeVersion).Int32(0).Finish());
            Log("sent Upgrade(" + std::to_string(Options.UpgradeVersion) + ", 0)");
        }
        else if (!Options.ErrorText.empty())
        {
            SendRaw(FVNServerBunch().Type(97).Text(Options.ErrorText).Finish());
            Log("sent Error(\"" + Options.ErrorText + "\")");
        }
        else
        {
            SendRaw(FVNServerBunch().Type(1).Int32(7).Int32(8).Finish());
            Log("sent NetInfo(7, 8)");
        }
        break;
    case 100: // ClientVer
        SendRaw(FVNServerBunch()
                    .Type(101)
                    .UInt8(1)
                    .Int32(ServerVersion)
                    .Text("Vantor")
                    .Text("VN")
                    .Type(105)
                    .UInt8(1)
                    .Finish());
        Log("sent ClientVerAck(1, " + std::to_string(ServerVersion) + ", \"Vantor\", \"VN\") and UserIDAck(1)");
        break;
    case 112: // ServerIP
        SendRaw(FVNServerBunch().Type(113).Text("127.0.0.1").Text("Lobby").Finish());
        Log("sent ServerIPAck(\"127.0.0.1\", \"Lobby\")");
        if (NumDrops < Options.DropAfterExchange)
        {
            ++NumDrops;
            Log("dropping connection " + std::to_string(NumConnections));
            DropClient();
        }
        break;
    default:
        break;
    }
}

int32_t FVNTestServer::CountReceived(uint16_t Type) const
{
    return static_cast<int32_t>(
        std::count_if(Received.begin(), Received.end(), [Type](const FVNServerMessage& M) { return M.Type == Type; }));
}
