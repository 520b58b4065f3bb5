// UVNInternetLink: the part of every TCP link that holds its sockets, its transfer settings and its host-name
// lookups. A plain engine object that the engine ticks once per frame; on its own it only resolves.
#pragma once

#include "LinkTypes.h"

#include "Platform/Core/Tickable.h"
#include "Platform/Script/Events.h"
#include "Platform/Sockets/Sockets.h"

#include <memory>

struct FLinkStyle;

class UVNInternetLink : public UObject, public FTickableObject
{
    NATIVE_CLASS(UVNInternetLink, UObject, IpDrv, CLASS_Transient, Engine)

public:
    UVNInternetLink();

    virtual bool IsDataPending();
    virtual bool ParseURL(const FString& URL, FString& OutHost, int32& OutPort, FString& OutMap, FString& OutPortal);
    // Closes both sockets. Spelt as script declares it: natives are found by script's name.
    virtual bool DestorySockets();
    virtual void Resolve(const FString& Domain);
    virtual int32 GetLastError();
    virtual FString IpAddrToString(const FLinkAddress& Address);
    virtual bool StringToIpAddr(const FString& Text, FLinkAddress& Address);
    virtual void GetLocalIP(FLinkAddress& Address);

    void Tick(float DeltaTime) override;
    bool IsTickable() const override;

    SCRIPT_EVENT(Resolved, void(const FLinkAddress& Address))
    SCRIPT_EVENT(ResolveFailed, void())

    uint8 TransferMode = TRANSFER_Text;
    uint8 InLineEnding = LINEEND_Auto;
    uint8 OutLineEnding = LINEEND_Auto;
    uint8 DeliveryMode = DELIVERY_Events;
    FSocket* Socket = nullptr;
    int32 Port = 0;
    FSocket* AcceptedSocket = nullptr;
    std::unique_ptr<FResolveInfo> PendingResolve;
    int32 PendingData = 0;
    // Script's own: a counter and a text.
    int32 ScriptValue = 0;
    FString ScriptText;

    // The socket that polling, reading and flushing use.
    FSocket* DataSocket() const { return AcceptedSocket ? AcceptedSocket : Socket; }
    static bool IsSocketLayerUp() { return FSocketSubsystem::Get().IsInitialized(); }

protected:
    // The category, socket description and lookup lines of the engine-object links.
    static const FLinkStyle& Style();
    // Reports a finished lookup and releases it; the first step of every tick.
    void ResolveStep();
    void FinishDestroy() override;
};
