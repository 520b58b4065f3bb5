// The socket and the subsystem's socket calls, over the system layer.
#include "SocketSystem.h"

namespace
{
constexpr int32 MaxPort = 65535;

bool Fail()
{
    SetLastSocketError(SocketSystem::LastError());
    return false;
}

// The system takes a port as 16 bits: a larger or negative one would silently become another port.
bool IsPortInRange(const FInternetIpAddr& Address)
{
    if (Address.Port >= 0 && Address.Port <= MaxPort)
    {
        return true;
    }
    SetLastSocketError(SE_EINVAL);
    return false;
}

// Why a connect to Address cannot start, or SE_NO_ERROR. Port 0 and address 0 name no peer: Windows refuses
// them at once while Linux would try the local host, so both systems refuse them here alike.
int32 ConnectRefusal(const FInternetIpAddr& Address)
{
    if (Address.Port < 0 || Address.Port > MaxPort)
    {
        return SE_EINVAL;
    }
    if (Address.Port == 0 || Address.Addr == 0)
    {
        return SE_EADDRNOTAVAIL;
    }
    return SE_NO_ERROR;
}

// A non-blocking connect that is under way rather than failed. A socket whose earlier connect is still under
// way or has completed refuses another but keeps that connection, which the connection state then reports.
bool IsConnectUnderWay(int32 Error)
{
    return Error == SE_EWOULDBLOCK || Error == SE_EINPROGRESS || Error == SE_EALREADY || Error == SE_EISCONN;
}
} // namespace

FSocket::FSocket(intptr_t InHandle, FString InDescription)
    : Handle(InHandle)
    , Description(std::move(InDescription))
{
}

FSocket::~FSocket()
{
    // A socket closed before is only freed: a second close would record a failure nobody made.
    if (SocketSystem::IsOpen(Handle))
    {
        Close();
    }
}

bool FSocket::Close()
{
    if (!SocketSystem::IsOpen(Handle))
    {
        SetLastSocketError(SE_ENOTSOCK);
        return false;
    }
    const int Result = SocketSystem::Close(Handle);
    Handle = SocketSystem::NoHandle;
    return Result == 0 || Fail();
}

bool FSocket::Bind(const FInternetIpAddr& Address)
{
    return IsPortInRange(Address) && (SocketSystem::Bind(Handle, Address) == 0 || Fail());
}

bool FSocket::Connect(const FInternetIpAddr& Address)
{
    ConnectError = ConnectRefusal(Address);
    if (ConnectError == SE_NO_ERROR && SocketSystem::Connect(Handle, Address) != 0)
    {
        ConnectError = SocketSystem::LastError();
        if (IsConnectUnderWay(ConnectError))
        {
            ConnectError = SE_NO_ERROR;
        }
    }
    if (ConnectError != SE_NO_ERROR)
    {
        SetLastSocketError(ConnectError);
        return false;
    }
    return true;
}

bool FSocket::Listen(int32 Backlog)
{
    return SocketSystem::Listen(Handle, Backlog) == 0 || Fail();
}

bool FSocket::HasPendingConnection(bool& bHasPending)
{
    bool bReadable = false;
    const int Result = SocketSystem::PollReadable(Handle, bReadable);
    if (Result < 0)
    {
        return Fail();
    }
    bHasPending = Result > 0 && bReadable;
    return true;
}

FSocket* FSocket::Accept(const FString& NewDescription)
{
    const intptr_t NewHandle = SocketSystem::Accept(Handle);
    if (NewHandle == SocketSystem::NoHandle)
    {
        Fail();
        return nullptr;
    }
    return new FSocket(NewHandle, NewDescription);
}

bool FSocket::Send(const uint8* Data, int32 Count, int32& BytesSent)
{
    BytesSent = 0;
    const int32 Result = SocketSystem::Send(Handle, Data, Count);
    if (Result < 0)
    {
        return Fail();
    }
    BytesSent = Result;
    return true;
}

bool FSocket::Recv(uint8* Data, int32 BufferSize, int32& BytesRead)
{
    BytesRead = 0;
    const int32 Result = SocketSystem::Recv(Handle, Data, BufferSize);
    if (Result < 0)
    {
        return Fail();
    }
    BytesRead = Result;
    return true;
}

ESocketConnectionState FSocket::GetConnectionState()
{
    // A connect that failed at once never reaches the system's report: a Windows socket whose connect never
    // started is neither writable nor failed, and would read as pending for ever.
    if (ConnectError != SE_NO_ERROR)
    {
        SetLastSocketError(ConnectError);
        return ESocketConnectionState::Error;
    }
    return SocketSystem::ConnectionState(Handle);
}

bool FSocket::IsReadable(int32& PendingBytes)
{
    PendingBytes = 0;
    bool bReadable = false;
    const int Result = SocketSystem::PollReadable(Handle, bReadable);
    if (Result <= 0)
    {
        if (Result < 0)
        {
            Fail();
        }
        return false;
    }
    if (SocketSystem::PendingBytes(Handle, PendingBytes) != 0)
    {
        Fail();
        PendingBytes = -1;
    }
    return true;
}

bool FSocket::SetNonBlocking(bool bNonBlocking)
{
    return SocketSystem::SetNonBlocking(Handle, bNonBlocking) == 0 || Fail();
}

bool FSocket::SetReuseAddr(bool bReuse)
{
    return SocketSystem::SetReuseAddr(Handle, bReuse) == 0 || Fail();
}

FInternetIpAddr FSocket::GetAddress() const
{
    FInternetIpAddr Address;
    if (SocketSystem::LocalAddress(Handle, Address) != 0)
    {
        Fail();
        return {};
    }
    return Address;
}

bool FSocketSubsystem::Initialize()
{
    if (!bInitialized)
    {
        bInitialized = SocketSystem::StartUp();
    }
    return bInitialized;
}

void FSocketSubsystem::Shutdown()
{
    if (bInitialized)
    {
        SocketSystem::CleanUp();
        bInitialized = false;
    }
}

FSocket* FSocketSubsystem::CreateStreamSocket(const FString& Description)
{
    const intptr_t NewHandle = SocketSystem::OpenStream();
    if (NewHandle == SocketSystem::NoHandle)
    {
        Fail();
        return nullptr;
    }
    return new FSocket(NewHandle, Description);
}

bool FSocketSubsystem::GetLocalHostAddr(FInternetIpAddr& Address, bool& bCanBindAll) const
{
    // The stand-in serves loopback peers; binding to every interface is allowed.
    Address = {0x7F000001u, 0};
    bCanBindAll = true;
    return true;
}
