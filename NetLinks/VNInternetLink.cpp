/*
 * Gives script an internet link: address conversion, host lookup and release of the link's
 * sockets. Resolve answers a dotted address at once, while a host name becomes a pending lookup
 * that Tick polls through ResolveStep until it completes. Either way the outcome reaches script as
 * an event, and FinishDestroy releases whatever is still held.
 */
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
    // Each pointer is cleared once its socket is destroyed, so a repeated call, such as the one
    // from FinishDestroy after script has already called this, finds nothing left to destroy.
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
    uint32 Dotted = 0;
    if (FSocketSubsystem::ParseDottedAddress(Domain.View(), Dotted))
    {
        const FLinkAddress Address{static_cast<int32>(Dotted), 0};
        VLog(NAME_VNTcp, "UVNInternetLink Resolved %s", IpAddrToString(Address));
        // An older lookup is dropped first, so its late answer cannot follow this one. The event
        // then runs before Resolve returns, and its handler may call Resolve again.
        PendingResolve.reset();
        eventResolved(Address);
        return;
    }
    if (!PendingResolve)
    {
        PendingResolve = FSocketSubsystem::Get().GetHostByName(Domain.ToAnsi());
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
    // An unfinished lookup stays pending and is polled again on the next tick, so the game thread
    // does not wait here.
    if (!PendingResolve || !PendingResolve->IsComplete())
    {
        return;
    }
    // Released before the event, so a handler may start the next lookup.
    const std::unique_ptr<FResolveInfo> Finished = std::move(PendingResolve);
    if (const int32 Error = Finished->GetErrorCode(); Error != 0)
    {
        VLog(NAME_VNTcp, "UVNInternetLink Resolve failed with error code %d", Error);
        eventResolveFailed();
        return;
    }
    const FLinkAddress Address = ToLinkAddress(Finished->GetResolvedAddress());
    VLog(NAME_VNTcp, "UVNInternetLink Resolved %s", IpAddrToString(Address));
    eventResolved(Address);
}

void UVNInternetLink::Tick(float /*DeltaTime*/)
{
    ResolveStep();
}

bool UVNInternetLink::IsTickable() const
{
    // Templates and objects pending kill get no ticks, so a lookup they hold is not completed
    // through Tick.
    return !IsTemplate() && !IsPendingKill();
}

void UVNInternetLink::FinishDestroy()
{
    // The link's own sockets and lookup go before the base class finishes the destruction.
    DestorySockets();
    PendingResolve.reset();
    UObject::FinishDestroy();
}
