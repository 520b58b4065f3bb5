/*
 * Drives a TCP link that can be client or server, one step per tick. LinkState selects the step:
 * accept, check an attempt, receive and flush, or drain the queue and shut down. A listening link
 * either keeps one accepted connection itself, which DataSocket then prefers over the listening
 * socket, or hands each new connection to a fresh object of AcceptClass. Received bytes go to
 * script as blocks, as text or as lines cut from LineBuffer, or stay in the socket for script to
 * read in polled delivery. Handlers may close, rebind or reopen the link while a step runs, so the
 * steps check state again after raising events.
 */
#include "VNTcpLink.h"

#include "LinkSocket.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

NATIVES(UVNTcpLink, NATIVE(ReadBinary), NATIVE(ReadText), NATIVE(SendBinary), NATIVE(SendText), NATIVE(IsConnected),
        NATIVE(Close), NATIVE(Open), NATIVE(Listen), NATIVE(BindPort))

namespace
{
// Lines logged per episode of failing accept checks.
constexpr int32 MaxAcceptErrorLines = 10;
// Receive sizes of the class's own delivery modes.
constexpr int32 TextReceiveSize = 999;
constexpr int32 BinaryReceiveSize = 254;
constexpr int32 ReadTextSize = 1023;

// Bytes up to the first NUL, as text of the system's 8-bit code page.
FString BytesToText(const uint8* Bytes, int32 Count)
{
    // The bytes behind the first NUL are dropped: for the four bytes 'A', 'B', 0, 'C' the length
    // is 2 and the text is "AB".
    const void* Nul = std::memchr(Bytes, 0, static_cast<std::size_t>(Count));
    const int32 Length = Nul ? static_cast<int32>(static_cast<const uint8*>(Nul) - Bytes) : Count;
    return FString::FromAnsi(std::string_view(reinterpret_cast<const char*>(Bytes), static_cast<std::size_t>(Length)));
}
} // namespace

int32 UVNTcpLink::BindPort(int32 PortNum, bool bUseNextAvailable)
{
    const int32 BoundPort = BindLink(*this, Style(), PortNum, bUseNextAvailable);
    // A new binding must not inherit half a line from the old connection. Emptying also advances
    // LineBufferGeneration, which stops a DeliverLines that is still raising lines when a handler
    // rebinds. A failed bind leaves the buffer alone.
    if (BoundPort != 0)
    {
        EmptyLineBuffer();
    }
    return BoundPort;
}

// Without a socket layer or a socket this returns true and changes nothing, so true alone does not
// tell that the link listens; LinkState does.
bool UVNTcpLink::Listen()
{
    if (!IsSocketLayerUp() || !Socket)
    {
        return true;
    }
    if (LinkState == LINK_Bound)
    {
        // With AcceptClass each connection gets its own object, so up to 10 may wait in the
        // backlog; without it the link serves a single accepted connection and asks for 1. From
        // ListenStopped this call is skipped, because Close changed the state and left the socket
        // listening.
        if (!Socket->Listen(AcceptClass ? 10 : 1))
        {
            VLog(NAME_VNTcp, "Listen: listen failed");
            return false;
        }
    }
    else if (LinkState != LINK_ListenStopped)
    {
        return false;
    }
    LinkState = LINK_Listening;
    SendQueue.Empty();
    return true;
}

bool UVNTcpLink::Open(const FLinkAddress& Address)
{
    return OpenLink(*this, Address);
}

// Changes LinkState and nothing else; Tick does the shutdown after the queue has drained. A
// listening link with an accepted connection closes that connection, and one without merely stops
// accepting, which Listen can undo.
bool UVNTcpLink::Close()
{
    if (!IsSocketLayerUp() || !Socket)
    {
        return true;
    }
    VLog(NAME_VNTcp, "%s: Connection will close........: %d", GetName(), static_cast<int32>(LinkState));
    switch (LinkState)
    {
    case LINK_Listening:
        LinkState = AcceptedSocket ? LINK_AcceptedClosePending : LINK_ListenStopped;
        break;
    case LINK_ListenStopped:
    case LINK_Closing:
    // The accepted connection is already closing; as ClosePending the shutdown would close the listening socket
    // and leave the accepted one open, still the link's data socket.
    case LINK_AcceptedClosePending:
        break;
    default:
        LinkState = LINK_ClosePending;
        break;
    }
    return true;
}

bool UVNTcpLink::IsConnected()
{
    if (!IsSocketLayerUp() || LinkState == LINK_Idle)
    {
        return false;
    }
    // While listening, Socket is the listening socket, so the question is put to the accepted
    // connection instead.
    if (LinkState == LINK_Listening)
    {
        return AcceptedSocket && AcceptedSocket->GetConnectionState() == ESocketConnectionState::Connected;
    }
    return Socket && Socket->GetConnectionState() == ESocketConnectionState::Connected;
}

int32 UVNTcpLink::SendText(const FString& Text)
{
    if (!IsSocketLayerUp() || !Socket)
    {
        return 0;
    }
    FString Line = Text;
    if (TransferMode == TRANSFER_Lines)
    {
        // Auto and CRLF both send "\r\n". The ending is queued with the text, so "hi" in Lines
        // mode becomes four characters.
        Line += OutLineEnding == LINEEND_LF ? u"\n" : (OutLineEnding == LINEEND_LFCR ? u"\n\r" : u"\r\n");
    }
    const std::string Bytes = Line.ToAnsi();
    return QueueBytes(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
}

int32 UVNTcpLink::SendBinary(int32 Count, const FLinkBinaryData& Data)
{
    // Script's count never reaches past its block.
    return QueueBytes(Data.Bytes, FLinkBinaryData::ClampCount(Count));
}

int32 UVNTcpLink::QueueBytes(const uint8* Data, int32 Count)
{
    return QueueLinkBytes(*this, Data, Count);
}

int32 UVNTcpLink::ReadText(FString& Text)
{
    if (!IsSocketLayerUp() || (LinkState != LINK_Listening && LinkState != LINK_Connected) || !DataSocket())
    {
        return 0;
    }
    std::array<uint8, ReadTextSize + 1> Buffer{};
    int32 BytesRead = 0;
    if (!DataSocket()->Recv(Buffer.data(), ReadTextSize, BytesRead))
    {
        // Would-block is the ordinary answer of a non-blocking socket with nothing to read, so it
        // is not logged as an error.
        if (GetLastError() != SE_EWOULDBLOCK)
        {
            VLog(NAME_VNTcp, "ReadText: Error reading text.");
        }
        return 0;
    }
    Text = BytesToText(Buffer.data(), BytesRead);
    // This counts bytes taken from the socket and can exceed the length of Text when the data
    // holds a NUL.
    return BytesRead;
}

int32 UVNTcpLink::ReadBinary(int32 Count, FLinkBinaryData& Data)
{
    return NativeReadBinary(FLinkBinaryData::ClampCount(Count), Data.Bytes);
}

int32 UVNTcpLink::NativeReadBinary(int32 Count, uint8* Buffer)
{
    if (!IsSocketLayerUp() || (LinkState != LINK_Listening && LinkState != LINK_Connected) || !DataSocket() ||
        Count <= 0)
    {
        return 0;
    }
    return ReadLinkSocket(*DataSocket(), Buffer, Count, NAME_VNTcp);
}

void UVNTcpLink::DeliverText(const uint8* Bytes, int32 Count)
{
    const FString Text = BytesToText(Bytes, Count);
    if (TransferMode == TRANSFER_Text)
    {
        eventReceivedText(Text);
        return;
    }
    // What the last search left holds no whole line end, unless script has rewritten the text since.
    const int32 Searched = LineBuffer.Len() == LineSearchedLength ? LineSearchedLength : 0;
    LineBuffer += Text;
    DeliverLines(Searched);
}

void UVNTcpLink::DeliverLines(int32 Searched)
{
    const std::u16string_view Terminator =
        InLineEnding == LINEEND_CRLF ? u"\r\n" : (InLineEnding == LINEEND_LFCR ? u"\n\r" : u"\n");
    const int32 TerminatorLength = static_cast<int32>(Terminator.size());
    // All complete lines are cut in one pass before any is raised, and the search begins where the last one
    // found nothing, so every received character is looked at about once however long a line grows. A
    // terminator may begin in the last characters searched and end in this receive.
    TArray<FString> Lines;
    int32 Start = 0;
    // Stepping back by one less than the terminator's length finds an ending split between
    // receives. With CRLF, "ab\r" was searched to 3; after "\ncd" arrives the search starts at 2,
    // finds the ending there, cuts "ab" and moves Start to 4, leaving "cd".
    for (int32 Found = LineBuffer.Find(Terminator, std::max(0, Searched - (TerminatorLength - 1))); Found != INDEX_NONE;
         Found = LineBuffer.Find(Terminator, Start))
    {
        FString Line = LineBuffer.Mid(Start, Found - Start);
        Start = Found + TerminatorLength;
        // Auto searches for "\n" and drops a "\r" on either side of it, so "a\r\nb\n\rc" yields
        // "a" and "b" and leaves "c" in the buffer.
        if (InLineEnding == LINEEND_Auto)
        {
            if (!Line.IsEmpty() && Line[Line.Len() - 1] == u'\r')
            {
                Line = Line.Left(Line.Len() - 1);
            }
            if (Start < LineBuffer.Len() && LineBuffer[Start] == u'\r')
            {
                ++Start;
            }
        }
        Lines.Add(Line);
    }
    if (Start > 0)
    {
        LineBuffer = LineBuffer.Mid(Start);
    }
    // Buffer and search length are settled before the first event, because a handler may rewrite
    // LineBuffer or rebind the link. DeliverText compares the two lengths on the next receive to
    // notice a rewrite.
    LineSearchedLength = LineBuffer.Len();
    const uint32 Generation = LineBufferGeneration;
    for (const FString& Line : Lines)
    {
        eventReceivedLine(Line);
        // A handler that rebound the link emptied the buffer: the lines left belong to the old connection.
        if (LineBufferGeneration != Generation)
        {
            return;
        }
    }
    // The limit applies to the unfinished rest, after the complete lines have been raised, so many
    // short lines in one receive do not trip it.
    if (LineBuffer.Len() > MaxLineLength)
    {
        RefuseLongLine();
    }
}

void UVNTcpLink::RefuseLongLine()
{
    // A peer that never ends its line would grow the buffer without end: no line of this protocol is that
    // long, so the stream is broken and the link closes.
    VLog(NAME_VNTcp, "[%s] Error line longer than %d characters: closing", GetName(), MaxLineLength);
    EmptyLineBuffer();
    Close();
}

void UVNTcpLink::EmptyLineBuffer()
{
    LineBuffer.Empty();
    LineSearchedLength = 0;
    // Advances even when the buffer was already empty, since DeliverLines compares this number and
    // not the text.
    ++LineBufferGeneration;
}

void UVNTcpLink::PollConnections()
{
    FSocket* Data = DataSocket();
    if (!Data)
    {
        return;
    }
    if (DeliveryMode == DELIVERY_Polled)
    {
        // Polled delivery takes no bytes here. The flag says that the data socket is connected,
        // not that bytes are waiting; script fetches them with ReadText or ReadBinary.
        PendingData = Data->GetConnectionState() == ESocketConnectionState::Connected ? 1 : 0;
        return;
    }
    if (TransferMode == TRANSFER_Binary)
    {
        FLinkBinaryData Block;
        int32 BytesRead = 0;
        if (Data->Recv(Block.Bytes, BinaryReceiveSize, BytesRead))
        {
            eventReceivedBinary(BytesRead, Block);
        }
        return;
    }
    std::array<uint8, TextReceiveSize + 1> Buffer{};
    int32 BytesRead = 0;
    if (Data->Recv(Buffer.data(), TextReceiveSize, BytesRead))
    {
        DeliverText(Buffer.data(), BytesRead);
    }
}

// True means the socket refused a send. False also covers a state that may not send and a missing
// socket, which is why the closing step in Tick checks the queue and the socket as well.
bool UVNTcpLink::FlushSendBuffer()
{
    if (LinkState != LINK_Listening && LinkState != LINK_Connected && LinkState != LINK_AcceptedClosePending &&
        LinkState != LINK_ClosePending)
    {
        return false;
    }
    FSocket* Data = DataSocket();
    return Data && FlushLinkQueue(*Data, SendQueue, MaxSendPiece);
}

void UVNTcpLink::CheckConnectionAttempt()
{
    CheckLinkConnection(*this, Style(), FString(u"CheckConnectionAttempt(") + GetName() + u")");
}

void UVNTcpLink::CheckConnectionQueue()
{
    FSocketSubsystem& Sockets = FSocketSubsystem::Get();
    bool bHasPending = false;
    if (!Socket->HasPendingConnection(bHasPending))
    {
        // CheckCount is shared with other checks, and CheckStatus tells what it counts. The first
        // accept failure after another kind restarts it at zero; ten failures are then logged and
        // the eleventh is silent.
        if (CheckStatus != LINKCHECK_AcceptFailed)
        {
            CheckCount = 0;
            CheckStatus = LINKCHECK_AcceptFailed;
        }
        if (CheckCount < MaxAcceptErrorLines)
        {
            VLog(NAME_VNTcp, "CheckConnectionQueue: Error while checking socket status. %s",
                 Sockets.GetSocketError(Sockets.GetLastErrorCode()));
            ++CheckCount;
        }
        return;
    }
    if (!bHasPending)
    {
        return;
    }
    FSocket* NewSocket = Socket->Accept(u"VNTCPLink accept connection");
    if (!NewSocket)
    {
        VLog(NAME_VNTcp, "CheckConnectionQueue: Failed to accept queued connection: %s",
             Sockets.GetSocketError(Sockets.GetLastErrorCode()));
        return;
    }
    // The extra connection is accepted first and then destroyed, which takes it out of the
    // backlog; left there, it would be reported as pending again on the next tick.
    if (!AcceptClass && AcceptedSocket)
    {
        VLog(NAME_VNTcp, "Discarding redundant connection attempt.");
        VLog(NAME_VNTcp, "Current socket handle is %i", static_cast<int32>(AcceptedSocket->GetHandle()));
        Sockets.DestroySocket(NewSocket);
        return;
    }
    NewSocket->SetNonBlocking(true);
    const FInternetIpAddr Own = NewSocket->GetAddress();
    const FLinkAddress Address{static_cast<int32>(Own.Addr), Own.Port};
    if (!AcceptClass)
    {
        // The state stays Listening. From here DataSocket returns the accepted socket, so reads,
        // sends and flushes move to it while Socket goes on listening.
        AcceptedSocket = NewSocket;
        LinkAddress = Address;
        eventAccepted();
        return;
    }
    // A connection for which no link can be made is closed at once rather than left open unused.
    if (!AcceptClass->IsChildOf(UVNTcpLink::StaticClass()))
    {
        VLog(NAME_VNTcp, "AcceptClass is not a VNTcpLink!");
        Sockets.DestroySocket(NewSocket);
        return;
    }
    UVNTcpLink* Child = Cast<UVNTcpLink>(StaticConstructObject(AcceptClass));
    if (!Child)
    {
        VLog(NAME_VNTcp, "Could not spawn AcceptClass!");
        Sockets.DestroySocket(NewSocket);
        return;
    }
    // The child is completely set up before its Accepted event, so a handler can send at once. It
    // takes over NewSocket and copies TransferMode; its delivery mode and line endings stay as its
    // own class sets them.
    Child->LinkState = LINK_Connected;
    Child->TransferMode = TransferMode;
    Child->Socket = NewSocket;
    Child->LinkAddress = Address;
    Child->eventAccepted();
}

void UVNTcpLink::ShutdownConnection()
{
    // The state chooses the socket, so this has to come before LinkState is reset. Closed is
    // raised last, when a handler may already open the link again.
    ShutdownLinkSocket(LinkState == LINK_AcceptedClosePending ? AcceptedSocket : Socket, NAME_VNTcp);
    CheckCount = 0;
    CheckStatus = LINKCHECK_None;
    LinkState = LINK_Idle;
    eventClosed();
}

void UVNTcpLink::CheckPeerClosed()
{
    // Points at the member rather than at the socket, so the shared code below can destroy the
    // socket and null the right field, whichever state chose it.
    FSocket** Watched = nullptr;
    switch (LinkState)
    {
    case LINK_Listening:
    case LINK_AcceptedClosePending:
    case LINK_ListenStopped:
        Watched = &AcceptedSocket;
        break;
    case LINK_Connected:
    case LINK_ClosePending:
    case LINK_Closing:
        Watched = &Socket;
        break;
    default:
        return;
    }
    if (!*Watched)
    {
        return;
    }
    if (!HasPeerClosed(**Watched))
    {
        return;
    }
    // A listening link that loses its accepted peer goes on listening and can accept the next one.
    // In the other watched states the loss ends the link.
    if (LinkState != LINK_Listening)
    {
        LinkState = LINK_Idle;
        CheckCount = 0;
        CheckStatus = LINKCHECK_None;
    }
    FSocketSubsystem::Get().DestroySocket(*Watched);
    *Watched = nullptr;
    eventClosed();
}

void UVNTcpLink::Tick(float DeltaTime)
{
    UVNInternetLink::Tick(DeltaTime);
    if (Socket)
    {
        switch (LinkState)
        {
        case LINK_Listening:
            // Accepting comes first, so a connection taken in this tick is already the data socket
            // for the receive and flush that follow.
            CheckConnectionQueue();
            PollConnections();
            FlushSendBuffer();
            break;
        case LINK_Connecting:
            CheckConnectionAttempt();
            PollConnections();
            break;
        case LINK_Connected:
            PollConnections();
            FlushSendBuffer();
            break;
        case LINK_AcceptedClosePending:
        case LINK_ClosePending:
        {
            // Two closing states share this step. Remembering which one began it lets the check
            // below notice a handler that moved the link to another state.
            const uint8 Closing = LinkState;
            PollConnections();
            // A handler of the receive step may have destroyed the sockets, or opened the link anew; then this
            // close is over and the new connection is not shut.
            if (!FlushSendBuffer() && LinkState == Closing && SendQueue.IsEmpty() && DataSocket())
            {
                ShutdownConnection();
            }
            break;
        }
        default:
            break;
        }
    }
    CheckPeerClosed();
}
