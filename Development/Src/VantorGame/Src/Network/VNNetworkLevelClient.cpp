/*
 * Answers the server's control messages on the client and steps over messages that were left
 * unread. NotifyReceivedText reads a message's fields in wire order, logs most of them, and
 * replies through the driver's server connection: NetInfo is answered with ClientVer, UserIDAck
 * with ServerIP. An Upgrade message goes to CheckVersion, which turns it into an error text for
 * the player. DiscardPacket repeats the field layouts without using the values, so a change to a
 * message's layout has to be made in both places.
 */
#include "VNNetworkLevelClient.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/VNControlMessage.h"
#include "Development/Src/Engine/Src/VNNetDriver.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"

void UVNNetworkLevelClient::NotifyReceivedText(UVNNetConnection* Connection, uint16 MessageType, FVNInBunch& Bunch)
{
    // The base class gets the same bunch by reference, so the reads below begin wherever it leaves
    // off.
    UVNNetworkLevel::NotifyReceivedText(Connection, MessageType, Bunch);
    // Without a driver or a server connection this is null; the messages are still read and
    // logged, but no reply goes out.
    UVNNetConnection* Server = Driver ? Driver->ServerConnection : nullptr;
    const int32 Type = MessageType;
    switch (MessageType)
    {
    case NMTVN_NetInfo:
    {
        const int32 First = Bunch.ReadInt32();
        const int32 Second = Bunch.ReadInt32();
        VLog(NAME_VNNet, ":%d %d %d", First, Second, Type);
        // The reply carries the literal 1, not VantorClientVersion.
        int32 Version = 1;
        // Tested after both reads, so a message cut short is logged but not answered.
        if (Server && !Bunch.IsError())
        {
            FVNNetControlMessage<NMTVN_ClientVer>::Send(Server, Version);
        }
        break;
    }
    case NMTVN_Upgrade:
    {
        const int32 Required = Bunch.ReadInt32();
        // The second field is read although its value is dropped: a message that ends before it
        // then sets the error flag and is not acted on.
        Bunch.ReadInt32();
        if (!Bunch.IsError())
        {
            CheckVersion(Required);
        }
        break;
    }
    case NMTVN_ClientVerAck:
    {
        const uint8 Value = Bunch.ReadUInt8();
        const int32 Number = Bunch.ReadInt32();
        const FString First = Bunch.ReadString();
        const FString Second = Bunch.ReadString();
        VLog(NAME_VNNet, ":%x %d %s %s %d", Value, Number, First, Second, Type);
        break;
    }
    case NMTVN_ClientIDAck:
    {
        const uint8 Value = Bunch.ReadUInt8();
        VLog(NAME_VNNet, ":%x %d", Value, Type);
        break;
    }
    case NMTVN_UserIDAck:
    {
        const uint8 Value = Bunch.ReadUInt8();
        VLog(NAME_VNNet, ":%x %d", Value, Type);
        uint8 ServerIP = 0;
        // The value received does not decide whether ServerIP is sent; a complete read and a
        // server connection do.
        if (Server && !Bunch.IsError())
        {
            FVNNetControlMessage<NMTVN_ServerIP>::Send(Server, ServerIP);
        }
        break;
    }
    case NMTVN_ServerIPAck:
    {
        const FString First = Bunch.ReadString();
        const FString Second = Bunch.ReadString();
        VLog(NAME_VNNet, ":%s %s %d", First, Second, Type);
        break;
    }
    default:
        VLog(NAME_VNNet, " --- Unknown/unexpected message for Vantor network level: %d", Type);
        break;
    }
}

void UVNNetworkLevelClient::CheckVersion(int32 RequiredVersion)
{
    // Both outcomes are failures, since no branch accepts the connection. With the client at
    // 11197, a required 11000 gives ServerOutdated, as does 11197 itself, while 11200 gives
    // ClientOutdated.
    ConnectionError =
        LocalizeEngineError(VantorClientVersion >= RequiredVersion ? u"ServerOutdated" : u"ClientOutdated");
    // ConnectionError is already set by now, so the text is kept even when there is no engine to
    // show it.
    if (GEngine)
    {
        GEngine->SetProgressVN(PMT_ConnectionFailure, LocalizeEngineError(u"ConnectionFailed_Title"), ConnectionError);
    }
}

// Connection must not be null, as it is read without a test.
void UVNNetworkLevelClient::LogNewConnection(UVNNetConnection* Connection)
{
    VLog(NAME_VNNet, "VNTcp: New Connection. %s:%d", Connection->URL.Host, Connection->GetRemotePort());
}

// True means that the type is known and its fields were read past, which leaves the bunch at the
// next message. An unknown type returns false with nothing read, because its length cannot be
// told.
bool UVNControlChannelClient::DiscardPacket(uint16 MessageType, FVNInBunch& Bunch)
{
    switch (MessageType)
    {
    case NMTVN_No:
        return true;
    case NMTVN_NetInfo:
    case NMTVN_Upgrade:
        Bunch.ReadInt32();
        Bunch.ReadInt32();
        return true;
    case NMTVN_Error:
    case NMTVN_DebugText:
        Bunch.ReadString();
        return true;
    case NMTVN_Netspeed:
    case NMTVN_ClientVer:
    case NMTVN_ClientID:
        Bunch.ReadInt32();
        return true;
    case NMTVN_ClientVerAck:
        Bunch.ReadUInt8();
        Bunch.ReadInt32();
        Bunch.ReadString();
        Bunch.ReadString();
        return true;
    case NMTVN_ClientIDAck:
    case NMTVN_UserIDAck:
    case NMTVN_ServerIP:
        Bunch.ReadUInt8();
        return true;
    // The order of the reads matters, because a string's length is known only from the bunch
    // itself: number, string, number, string.
    case NMTVN_UserID:
        Bunch.ReadInt32();
        Bunch.ReadString();
        Bunch.ReadInt32();
        Bunch.ReadString();
        return true;
    case NMTVN_ServerIPAck:
        Bunch.ReadString();
        Bunch.ReadString();
        return true;
    default:
        return false;
    }
}
