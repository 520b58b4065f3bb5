// Control messages of the VN connection: a uint16 type, then the type's parameters in a fixed order (int32
// little-endian, uint8, or string), with no padding and no length prefix. A control bunch holds one or more.
#pragma once

#include "VNBunch.h"
#include "VNChannel.h"
#include "VNNetConnection.h"

enum EVNControlMessageType : uint16
{
    NMTVN_No = 0,
    NMTVN_NetInfo = 1,
    NMTVN_Upgrade = 96,
    NMTVN_Error = 97,
    NMTVN_Netspeed = 98,
    NMTVN_DebugText = 99,
    NMTVN_ClientVer = 100,
    NMTVN_ClientVerAck = 101,
    NMTVN_ClientID = 102,
    NMTVN_ClientIDAck = 103,
    NMTVN_UserID = 104,
    NMTVN_UserIDAck = 105,
    NMTVN_ServerIP = 112,
    NMTVN_ServerIPAck = 113,
};

// The names of the message types, for log lines. Registrations and lookups may come in any order, also
// during static initialisation: each first fills the table with empty names if nothing has.
class FVNNetControlMessageInfo
{
public:
    static constexpr int32 MaxTypes = 4096;

    // The registered name; empty for an unregistered type and for a type outside the table.
    static const TCHAR* GetName(uint16 Type);
    static void SetName(uint16 Type, const TCHAR* Name);

private:
    static void EnsureInitialized();
    static const TCHAR* Names[MaxTypes];
    static bool bInitialized;
};

inline void WriteControlParameter(FVNOutBunch& Bunch, const int32& Value)
{
    Bunch.WriteInt32(Value);
}
inline void WriteControlParameter(FVNOutBunch& Bunch, const uint8& Value)
{
    Bunch.WriteUInt8(Value);
}
inline void WriteControlParameter(FVNOutBunch& Bunch, const FString& Value)
{
    Bunch.WriteString(Value);
}

// Sends one message on channel 0 of a connection: at once, and a copy queued for the channel's next tick.
// Nothing happens without a channel 0; the connection's state is not looked at.
template <EVNControlMessageType MessageType, typename... ParamTypes>
struct TVNControlMessageSender
{
    static void Send(UVNNetConnection* Connection, ParamTypes&... Params)
    {
        UVNChannel* Channel = Connection->Channels[0];
        if (!Channel)
        {
            return;
        }
        FVNControlChannelOutBunch Bunch(Channel);
        Bunch.WriteUInt16(MessageType);
        (WriteControlParameter(Bunch, Params), ...);
        Channel->SendBunch(&Bunch);
        // An overflowed message was refused and closed the connection; its truncated bytes stay unsent.
        if (!Bunch.IsError())
        {
            Channel->QueueMessage(&Bunch);
        }
    }
};

template <EVNControlMessageType MessageType>
struct FVNNetControlMessage;

// The messages this client sends.
template <>
struct FVNNetControlMessage<NMTVN_NetInfo> : TVNControlMessageSender<NMTVN_NetInfo, int32, int32>
{
};
template <>
struct FVNNetControlMessage<NMTVN_Error> : TVNControlMessageSender<NMTVN_Error, FString>
{
};
template <>
struct FVNNetControlMessage<NMTVN_Netspeed> : TVNControlMessageSender<NMTVN_Netspeed, int32>
{
};
template <>
struct FVNNetControlMessage<NMTVN_DebugText> : TVNControlMessageSender<NMTVN_DebugText, FString>
{
};
template <>
struct FVNNetControlMessage<NMTVN_ClientVer> : TVNControlMessageSender<NMTVN_ClientVer, int32>
{
};
template <>
struct FVNNetControlMessage<NMTVN_ServerIP> : TVNControlMessageSender<NMTVN_ServerIP, uint8>
{
};
