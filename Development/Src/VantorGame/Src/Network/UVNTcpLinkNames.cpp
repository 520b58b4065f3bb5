// The link's natives that need no connection: names of packet ids and result codes, and the identity code.
#include "LinkNames.h"
#include "UVNTcpLink.h"
#include "VantorBaseDefine.pb.h"
#include "VantorClient.pb.h"
#include "VantorDSvAgentIPC.pb.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Log.h"

#include <fmt/printf.h>

namespace
{
// Where the deployment keeps the code that the identity service expects behind a text.
constexpr const TCHAR* RHMCodeSection = u"VantorGame.UVNTcpLink";
constexpr const TCHAR* RHMCodeKey = u"RHMSecretCode";
} // namespace

// An empty string stands for a null descriptor as well as for a number the enum does not define,
// so callers see no difference between the two.
FString ProtocolEnumName(const google::protobuf::EnumDescriptor* Enum, int32 Number)
{
    const google::protobuf::EnumValueDescriptor* Value = Enum ? Enum->FindValueByNumber(Number) : nullptr;
    return Value ? FString::FromAnsi(Value->name()) : FString();
}

FString PacketIdName(int32 Category, int32 PacketId)
{
    switch (Category)
    {
    case QV::DEF::CT_CLIENT:
        return ProtocolEnumName(QV::CL::ClientMsgType_descriptor(), PacketId);
    case QV::DEF::CT_DS:
        return ProtocolEnumName(QV::DSvAgentIPC::eIPCMsg_descriptor(), PacketId);
    default:
        // Reached for a category other than the two above. The dash is literal text, so id 12
        // gives "PAKETID:Unknown:-12". An unknown id in a known category gives an empty string
        // instead.
        return FormatText("PAKETID:%s:-%d", "Unknown", PacketId);
    }
}

FString UUVNTcpLink::PacketIDName(int32 Category, int32 PacketId)
{
    return PacketIdName(Category, PacketId);
}

// Writes a log line and nothing else: the value is neither clamped nor refused here, so what
// happens to it is up to the caller.
void UUVNTcpLink::LogValueOutOfRange(FName LogCategory, int32 PacketCategory, int32 PacketId, const char* Field,
                                     int32 Value)
{
    VLog(LogCategory, "[%s] value out of range: Packet ID:%s, %s:%d", GetName(), PacketIDName(PacketCategory, PacketId),
         Field, Value);
}

// Like its siblings below, this differs only in the enum it searches; a code that the enum lacks
// gives an empty name.
FString UUVNTcpLink::ResultCodeName(int32 Code)
{
    return ProtocolEnumName(QV::DEF::ResultCode_descriptor(), Code);
}

FString UUVNTcpLink::InviteResultName(int32 Code)
{
    return ProtocolEnumName(QV::DEF::EInviteResult_descriptor(), Code);
}

FString UUVNTcpLink::ShopResultName(int32 Code)
{
    return ProtocolEnumName(QV::DEF::EShopResult_descriptor(), Code);
}

FString UUVNTcpLink::MatchingResultName(int32 Code)
{
    return ProtocolEnumName(QV::DEF::EMatchingResult_descriptor(), Code);
}

// The configured code goes straight behind the text with no separator: "abc" and a code of "12"
// would give "abc12". The config is asked on every call, as nothing is kept here.
FString UUVNTcpLink::RHMSecretCode(const FString& Text)
{
    FString Code;
    FConfigCache::Get().GetString(RHMCodeSection, RHMCodeKey, Code, u"Engine");
    return Text + Code;
}
