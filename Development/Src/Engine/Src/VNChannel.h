// VN channels. A connection multiplexes up to 256 channels; the only one that stays open is the control
// channel at index 0, of type 1, which carries the control messages both ways. A channel sends each outgoing
// bunch at once and keeps a copy of it in its queue; the control channel sends the queue again at its tick.
#pragma once

#include "VNBunch.h"

#include "Platform/Core/Object/Object.h"

class UVNNetConnection;

class UVNChannel : public UObject
{
    NATIVE_CLASS(UVNChannel, UObject, Engine, CLASS_Abstract | CLASS_Transient, Engine)

public:
    // The most outgoing bunches a channel keeps for sending again.
    static constexpr int32 MaxQueuedMessages = 256;

    virtual void QueueMessage(FVNOutBunch* Bunch);
    virtual void Init(UVNNetConnection* InConnection, int32 InChIndex);
    virtual void Close();
    virtual FString Describe();
    virtual void ReceivedBunch(FVNInBunch& Bunch);
    virtual bool DiscardPacket(uint16 MessageType, FVNInBunch& Bunch);
    virtual void Tick();
    virtual int32 SendBunch(FVNOutBunch* Bunch);
    virtual void CleanUp();

    UVNNetConnection* Connection = nullptr;
    int32 ChIndex = 0;
    int32 ChType = 0;
    // Payload bytes of outgoing bunches that wait to be sent again, oldest first.
    TArray<TArray<uint8>> QueuedMessages;
};

class UVNControlChannel : public UVNChannel
{
    NATIVE_CLASS(UVNControlChannel, UVNChannel, Engine, CLASS_Transient, Engine)

public:
    UVNControlChannel();

    void QueueMessage(FVNOutBunch* Bunch) override;
    FString Describe() override;
    void ReceivedBunch(FVNInBunch& Bunch) override;
    bool DiscardPacket(uint16 MessageType, FVNInBunch& Bunch) override;
    void Tick() override;
    int32 SendBunch(FVNOutBunch* Bunch) override;
};
