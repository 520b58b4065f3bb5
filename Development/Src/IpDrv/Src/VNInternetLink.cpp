/*
 * Gives an engine-object link its host-name lookups, its URL and address conversions and the
 * teardown of its sockets; the parsing and lookup work itself sits in shared link helpers. Resolve
 * starts a lookup and a later Tick reports it, both through the same style record. FinishDestroy
 * releases whatever sockets and lookup the object still holds.
 */
#include "VNInternetLink.h"

#include "LinkSocket.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

NATIVES(UVNInternetLink, NATIVE(GetLocalIP), NATIVE(StringToIpAddr), NATIVE(IpAddrToString), NATIVE(GetLastError),
        NATIVE(Resolve), NATIVE(DestorySockets), NATIVE(ParseURL), NATIVE(IsDataPending))

namespace
{
const FLinkStyle GStyle{NAME_VNTcp, u"VNTCPLink Connection", "UVNInternetLink Resolve failed with error code %d",
                        "UVNInternetLink Resolved %s"};
} // namespace

const FLinkStyle& UVNInternetLink::Style()
{
    return GStyle;
}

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

// Each pointer is nulled once its socket is gone, so a second call, such as the one from
// FinishDestroy after script has called it, finds nothing to destroy. The result is true even
// then.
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
    ResolveLink(*this, GStyle, Domain);
}

int32 UVNInternetLink::GetLastError()
{
    return LastLinkError();
}

FString UVNInternetLink::IpAddrToString(const FLinkAddress& Address)
{
    return LinkAddressText(Address);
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
    ReportLinkResolve(*this, GStyle);
}

void UVNInternetLink::Tick(float /*DeltaTime*/)
{
    ResolveStep();
}

bool UVNInternetLink::IsTickable() const
{
    return !IsTemplate() && !IsPendingKill();
}

// The sockets and the pending lookup go before the base class finishes the object.
void UVNInternetLink::FinishDestroy()
{
    DestorySockets();
    PendingResolve.reset();
    UObject::FinishDestroy();
}
