// Value types that every TCP link shares with script: the IPv4 endpoint, the link states and the modes.
#pragma once

#include "Platform/Core/CoreTypes.h"

#include <algorithm>

// An IPv4 endpoint as script sees it: Address in host byte order (first dotted octet most significant), Port.
struct FLinkAddress
{
    int32 Address = 0;
    int32 Port = 0;

    friend bool operator==(const FLinkAddress&, const FLinkAddress&) = default;
};
static_assert(sizeof(FLinkAddress) == 8);

enum ELinkState : uint8
{
    LINK_Idle = 0,
    LINK_Bound = 1,
    LINK_Listening = 2,
    LINK_Connecting = 3,
    LINK_Connected = 4,
    LINK_AcceptedClosePending = 5,
    LINK_ClosePending = 6,
    LINK_ListenStopped = 7,
    LINK_Closing = 8,
};

enum ETransferMode : uint8
{
    TRANSFER_Text = 0,
    TRANSFER_Lines = 1,
    TRANSFER_Binary = 2,
};

enum ELineEnding : uint8
{
    LINEEND_Auto = 0,
    LINEEND_CRLF = 1,
    LINEEND_LF = 2,
    LINEEND_LFCR = 3,
};

enum EDeliveryMode : uint8
{
    DELIVERY_Polled = 0,
    DELIVERY_Events = 1,
};

// Reasons of the Failed event.
enum ELinkFailure : uint8
{
    LINKFAIL_ConnectFailed = 2,
    LINKFAIL_BadFrameHeader = 4,
};

// Kinds of the last connection check (CheckStatus).
enum ELinkCheck : uint8
{
    LINKCHECK_None = 0,
    LINKCHECK_ConnectPending = 1,
    LINKCHECK_AcceptFailed = 2,
    LINKCHECK_ConnectFailed = 3,
};

// A fixed byte block of a script parameter. A count that script passes with one is clamped to the block.
template <int32 Size>
struct TLinkBytes
{
    static constexpr int32 Capacity = Size;
    uint8 Bytes[Size] = {};

    static int32 ClampCount(int32 Count) { return std::clamp(Count, 0, Size); }
};

// The block of ReceivedBinary, SendBinary and ReadBinary.
using FLinkBinaryData = TLinkBytes<1024>;
