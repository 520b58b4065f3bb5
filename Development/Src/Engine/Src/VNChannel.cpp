/*
 * Carries control messages between a connection and the driver's Notify object, and takes a
 * channel off its connection when it closes. Received bunches are split into messages, each handed
 * to Notify, which must read the body; queued messages wait as raw bytes until Tick sends them,
 * one bunch each. CleanUp nulls Connection, so code that runs after a call that may close the
 * channel has to test it again or keep its own pointer.
 */
#include "VNChannel.h"

#include "EngineNames.h"
#include "VNControlMessage.h"
#include "VNNetDriver.h"
#include "VNNetworkLevel.h"

#include "Platform/Core/Log.h"

void UVNChannel::QueueMessage(FVNOutBunch* Bunch)
{
    if (QueuedMessages.Num() >= MaxQueuedMessages)
    {
        VLog(NAME_VNNet, "Overflowed control channel message queue, disconnecting client");
        // Straight to Closed: no Close, no flush; the network level reports it.
        if (Connection)
        {
            // From here Close returns early and ReceivedBunch handles no further message.
            Connection->State = EVNConnectionState::Closed;
        }
        return;
    }
    QueuedMessages.Emplace(Bunch->GetData(), static_cast<int32>(Bunch->GetNumBytes()));
}

void UVNChannel::Init(UVNNetConnection* InConnection, int32 InChIndex)
{
    Connection = InConnection;
    ChIndex = InChIndex;
}

void UVNChannel::Close()
{
    if (!Connection ||
        (Connection->State != EVNConnectionState::Open && Connection->State != EVNConnectionState::Pending))
    {
        return;
    }
    if (IsPendingKill())
    {
        return;
    }
    // Marked before CleanUp, so a Close that comes back to this channel meanwhile returns at the
    // check above.
    MarkPendingKill();
    CleanUp();
}

FString UVNChannel::Describe()
{
    return FString(u"State=") + u"open";
}

void UVNChannel::ReceivedBunch(FVNInBunch& /*Bunch*/)
{
    appErrorf("Pure virtual not implemented (%s)", "UVNChannel::ReceivedBunch");
}

bool UVNChannel::DiscardPacket(uint16 /*MessageType*/, FVNInBunch& /*Bunch*/)
{
    appErrorf("Pure virtual not implemented (%s)", "UVNChannel::DiscardPacket");
}

void UVNChannel::Tick() {}

int32 UVNChannel::SendBunch(FVNOutBunch* Bunch)
{
    Connection->SendRawBunch(*Bunch);
    return 0;
}

void UVNChannel::CleanUp()
{
    // Kept locally because the member is cleared at the end; a second CleanUp then finds null and
    // does nothing.
    UVNNetConnection* Owner = Connection;
    if (!Owner)
    {
        return;
    }
    if (ChIndex == 0)
    {
        // Losing the control channel ends the connection.
        Owner->Close(false);
    }
    Owner->OpenChannels.RemoveItem(this);
    // The slot is cleared only while it still holds this channel, so another channel placed there
    // is left alone.
    if (ChIndex >= 0 && ChIndex < VNMaxChannels && Owner->Channels[ChIndex] == this)
    {
        Owner->Channels[ChIndex] = nullptr;
    }
    Owner->ClosedChannels.AddUnique(this);
    Connection = nullptr;
}

UVNControlChannel::UVNControlChannel()
{
    ChType = VNControlChannelType;
}

void UVNControlChannel::QueueMessage(FVNOutBunch* Bunch)
{
    Super::QueueMessage(Bunch);
}

FString UVNControlChannel::Describe()
{
    return FString(u"Text ") + Super::Describe();
}

// True for the one type that may leave the read position unchanged; ReceivedBunch treats any other
// unread message as unknown.
bool UVNControlChannel::DiscardPacket(uint16 MessageType, FVNInBunch& /*Bunch*/)
{
    return MessageType == NMTVN_No;
}

int32 UVNControlChannel::SendBunch(FVNOutBunch* Bunch)
{
    // An overflowed bunch is incomplete, so it is not sent: the connection is closed and the
    // caller gets -1.
    if (Bunch->IsError())
    {
        VLog(NAME_Error, "Control channel bunch overflowed");
        Connection->Close(false);
        return -1;
    }
    return Super::SendBunch(Bunch);
}

void UVNControlChannel::Tick()
{
    // Connection is tested every round, as sending may detach the channel.
    while (!QueuedMessages.IsEmpty() && Connection)
    {
        FVNControlChannelOutBunch Bunch(this);
        const TArray<uint8>& Queued = QueuedMessages[0];
        Bunch.Serialize(Queued.GetData(), Queued.Num());
        if (Bunch.IsError())
        {
            VLog(NAME_Error, "Control channel bunch overflowed");
            Connection->Close(false);
            return;
        }
        // Sent once more, not queued again.
        UVNChannel::SendBunch(&Bunch);
        // Sending may also have emptied the queue, and RemoveAt needs an element. Queued refers to
        // the first one, so it is removed only after use.
        if (QueuedMessages.IsEmpty())
        {
            return;
        }
        QueuedMessages.RemoveAt(0);
    }
}

void UVNControlChannel::ReceivedBunch(FVNInBunch& Bunch)
{
    if (Bunch.AtEnd())
    {
        return;
    }
    for (;;)
    {
        // Repeated for each message, because handling the previous one may have closed the
        // connection.
        if (!Connection ||
            (Connection->State != EVNConnectionState::Pending && Connection->State != EVNConnectionState::Open))
        {
            return;
        }
        const uint16 MessageType = Bunch.ReadUInt16();
        // Too few bytes for another type, such as one stray byte, end the bunch quietly.
        if (Bunch.IsError())
        {
            return;
        }
        // Notify may lead to CleanUp, which nulls Connection; the error paths below still need the
        // owner.
        UVNNetConnection* Owner = Connection;
        const int64 Position = Bunch.GetPosBits();
        if (Owner->Driver && Owner->Driver->Notify)
        {
            Owner->Driver->Notify->NotifyReceivedText(Owner, MessageType, Bunch);
        }
        // Position was taken after the type, so no movement means the body went unread. Without a
        // Notify object, that closes the connection for every type DiscardPacket does not accept.
        if (Bunch.GetPosBits() == Position && !Bunch.IsError() && !DiscardPacket(MessageType, Bunch))
        {
            VLog(NAME_Error, "Received unknown control channel message");
            Owner->Close(true);
            return;
        }
        if (Bunch.IsError())
        {
            VLog(NAME_Error, "Failed to read control channel message '%s'",
                 FString(FVNNetControlMessageInfo::GetName(MessageType)));
            Owner->Close(false);
            return;
        }
        if (Bunch.AtEnd())
        {
            return;
        }
    }
}
