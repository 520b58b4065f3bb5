// UVNTcpLink: a TCP connection with an outgoing byte queue, ticked once per frame. It binds, connects without
// blocking, listens and accepts, queues and flushes what it sends, receives in text, line or binary mode, and
// notices a closed peer. The game's framed links replace the receive step (PollConnections).
#pragma once

#include "LinkSendQueue.h"
#include "VNInternetLink.h"

class UVNTcpLink : public UVNInternetLink
{
    NATIVE_CLASS(UVNTcpLink, UVNInternetLink, IpDrv, CLASS_Transient, Engine)

public:
    virtual int32 BindPort(int32 PortNum, bool bUseNextAvailable);
    virtual bool Listen();
    virtual bool Open(const FLinkAddress& Address);
    virtual bool Close();
    virtual bool IsConnected();
    virtual int32 SendText(const FString& Text);
    virtual int32 SendBinary(int32 Count, const FLinkBinaryData& Data);
    virtual int32 ReadText(FString& Text);
    virtual int32 ReadBinary(int32 Count, FLinkBinaryData& Data);
    // The receive step of one tick.
    virtual void PollConnections();
    virtual bool IsReadyForScript() { return true; }
    // Reads up to Count bytes from the data socket into Buffer.
    virtual int32 NativeReadBinary(int32 Count, uint8* Buffer);

    // Appends bytes to the send queue and tries one flush; the count queued, 0 without a socket.
    int32 QueueBytes(const uint8* Data, int32 Count);
    // True when the socket refused a send; the bytes it did not take stay queued.
    bool FlushSendBuffer();

    void Tick(float DeltaTime) override;

    SCRIPT_EVENT(Opened, void())
    SCRIPT_EVENT(Failed, void(uint8 Reason))
    SCRIPT_EVENT(Accepted, void())
    SCRIPT_EVENT(Closed, void())
    SCRIPT_EVENT(ReceivedText, void(const FString& Text))
    SCRIPT_EVENT(ReceivedLine, void(const FString& Line))
    SCRIPT_EVENT(ReceivedBinary, void(int32 Count, const FLinkBinaryData& Data))

    int32 CheckCount = 0;
    uint8 CheckStatus = LINKCHECK_None;
    uint8 LinkState = LINK_Idle;
    FLinkAddress LinkAddress;
    UClass* AcceptClass = nullptr;
    FLinkSendQueue SendQueue;
    FString LineBuffer;

    // The most bytes one socket call is handed by the flush.
    static constexpr int32 MaxSendPiece = 65535;
    // The longest line that line mode waits to complete, the size of the game links' text buffer; a longer
    // one closes the link.
    static constexpr int32 MaxLineLength = 65535;

protected:
    void CheckConnectionAttempt();
    void CheckConnectionQueue();
    void ShutdownConnection();
    void CheckPeerClosed();
    // Text and line delivery of received bytes, shared with the framed links' larger buffer.
    void DeliverText(const uint8* Bytes, int32 Count);
    // Raises ReceivedLine for every complete line of LineBuffer and keeps the incomplete rest; its first
    // Searched characters were searched before and hold no whole line end.
    void DeliverLines(int32 Searched);

private:
    void RefuseLongLine();
    void EmptyLineBuffer();

    // Counts the emptyings of LineBuffer, so the lines of one receive stop at a handler that rebinds.
    uint32 LineBufferGeneration = 0;
    // The length of LineBuffer when its search last ended; script may change the text in between.
    int32 LineSearchedLength = 0;
};
