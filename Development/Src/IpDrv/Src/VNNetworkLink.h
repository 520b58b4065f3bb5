// AVNNetworkLink: the actor form of the TCP link, which script spawns in a level. A client-only, binary-only
// link: it binds, connects without blocking, queues and flushes what it sends in pieces of at most 1024 bytes,
// receives up to 1023 bytes a tick, and notices a closed peer, all in the actor's tick. It cannot listen and
// has no text, line or polled modes. The game's framed subclass replaces the receive step.
#pragma once

#include "LinkSendQueue.h"
#include "LinkTypes.h"

#include "Platform/Sockets/Sockets.h"
#include "Platform/World/Actor.h"

#include <memory>

class AVNNetworkLink : public AActor
{
    NATIVE_CLASS(AVNNetworkLink, AActor, IpDrv, CLASS_Transient, Engine)

public:
    virtual bool IsDataPending();
    virtual bool ParseURL(const FString& URL, FString& OutHost, int32& OutPort, FString& OutMap, FString& OutPortal);
    // Closes the socket; there is no accepted one. Spelt as script declares it.
    virtual bool DestorySockets();
    virtual void Resolve(const FString& Domain);
    virtual int32 GetLastError();
    virtual FString IpAddrToString(const FLinkAddress& Address);
    virtual bool StringToIpAddr(const FString& Text, FLinkAddress& Address);
    virtual void GetLocalIP(FLinkAddress& Address);
    virtual int32 BindPort(int32 PortNum, bool bUseNextAvailable);
    virtual bool Open(const FLinkAddress& Address);
    virtual bool Close();
    virtual bool IsConnected();
    virtual int32 SendBinary(int32 Count, const FLinkBinaryData& Data);
    virtual int32 ReadBinary(int32 Count, FLinkBinaryData& Data);
    // The receive step of one tick.
    virtual void PollConnections();
    virtual bool IsReadyForScript() { return true; }
    // Reads up to Count bytes from the socket into Buffer.
    virtual int32 NativeReadBinary(int32 Count, uint8* Buffer);

    // Appends bytes to the send queue and tries one flush; the count queued, 0 without a socket.
    int32 QueueBytes(const uint8* Data, int32 Count);
    // True when the socket refused a send; the bytes it did not take stay queued.
    bool FlushSendBuffer();

    void Tick(float DeltaSeconds) override;

    SCRIPT_EVENT(Opened, void())
    SCRIPT_EVENT(Failed, void(uint8 Reason))
    SCRIPT_EVENT(Closed, void())
    SCRIPT_EVENT(ReceivedBinary, void(int32 Count, const FLinkBinaryData& Data))
    SCRIPT_EVENT(Resolved, void(const FLinkAddress& Address))
    SCRIPT_EVENT(ResolveFailed, void())

    uint8 LinkState = LINK_Idle;
    uint8 CheckStatus = LINKCHECK_None;
    FSocket* Socket = nullptr;
    int32 Port = 0;
    std::unique_ptr<FResolveInfo> PendingResolve;
    // Read by IsDataPending; nothing native sets it.
    int32 PendingData = 0;
    int32 CheckCount = 0;
    // Script's own: a value and a byte array.
    int32 ScriptValue = 0;
    TArray<uint8> ScriptBytes;
    FLinkSendQueue SendQueue;

    // The most bytes one socket call is handed by the flush, and one receive takes.
    static constexpr int32 MaxSendPiece = 1024;

    static bool IsSocketLayerUp() { return FSocketSubsystem::Get().IsInitialized(); }

    // A destroyed link gives its socket back at once: the actor itself is freed only with its world.
    void PostScriptDestroyed() override;

protected:
    void FinishDestroy() override;
    // Closes the socket and drops the queue and any lookup; the link then holds nothing of the system's.
    virtual void ReleaseLink();

private:
    void ResolveStep();
    void CheckConnectionAttempt();
    void CheckPeerClosed();
};
