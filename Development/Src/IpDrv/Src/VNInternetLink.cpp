#include "VNInternetLink.h"

#include "LinkSocket.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

NATIVES(UVNInternetLink, NATIVE(GetLocalIP), NATIVE(StringToIpAddr), NATIVE(IpAddrToString), NATIVE(GetLastError),
        NATIVE(Resolve), NATIVE(DestorySockets), NATIVE(ParseURL), NATIVE(IsDataPending))

UVNInternetLink::UVNInternetLink() = default;

bool UVNInternetLink::IsDataPending()
{
    return PendingData != 0;
}

bool UVNInternetLink::ParseURL(const FString& URL, FString& OutHost, int32& OutPort, FString& OutMap,
                               FString& OutPortal)
{
    return ParseLinkURL(URL, OutHost, OutPort, OutMap, OutPortal);
}

bool UVNInternetLink::DestorySockets()
{
    FSocketSubsystem& Sockets = FSocketSubsystem::Get();
    if (Socket)
    {
        Sockets.DestroySocket(Socket);
        Socket = nullptr;
    }
    if (AcceptedSocket)
    {
        Sockets.DestroySocket(AcceptedSocket);
        AcceptedSocket = nullptr;
    }
    return true;
}

void UVNInternetLink::Resolve(const FString& Domain)
{
    if (FLinkAddress Address; BeginLinkResolve(Domain, PendingResolve, Address))
    {
        VLog(NAME_VNTcp, "UVNInternetLink Resolved %s", IpAddrToString(Address));
        eventResolved(Address);
        return;
    }
    VLog(NAME_VNTcp, "Performing DNS lookup for %s", Domain);
}

int32 UVNInternetLink::GetLastError()
{
    return FSocketSubsystem::Get().GetLastErrorCode();
}

FString UVNInternetLink::IpAddrToString(const FLinkAddress& Address)
{
    return FSocketSubsystem::AddressToString(ToInternetAddr(Address));
}

bool UVNInternetLink::StringToIpAddr(const FString& Text, FLinkAddress& Address)
{
    return ParseLinkAddress(Text, Address);
}

void UVNInternetLink::GetLocalIP(FLinkAddress& Address)
{
    Address = LocalLinkAddress();
}

void UVNInternetLink::ResolveStep()
{
    FLinkAddress Address;
    int32 Error = 0;
    switch (FinishLinkResolve(PendingResolve, Address, Error))
    {
    case ELinkResolve::Failed:
        VLog(NAME_VNTcp, "UVNInternetLink Resolve failed with error code %d", Error);
        eventResolveFailed();
        break;
    case ELinkResolve::Resolved:
        VLog(NAME_VNTcp, "UVNInternetLink Resolved %s", IpAddrToString(Address));
        eventResolved(Address);
        break;
    case ELinkResolve::Pending:
        break;
    }
}

void UVNInternetLink::Tick(float /*DeltaTime*/)
{
    ResolveStep();
}

bool UVNInternetLink::IsTickable() const
{
    return !IsTemplate() && !IsPendingKill();
}

void UVNInternetLink::FinishDestroy()
{
    DestorySockets();
    PendingResolve.reset();
    UObject::FinishDestroy();
}
