/*
 * Ties the dedicated server's link to its base class and to script: it registers the natives,
 * fixes the category of outgoing messages, and turns protocol enum values into names through their
 * protobuf descriptors. Binary transfer is chosen on construction.
 */
#include "UVNTcpLinkDS.h"

#include "VantorDSvAgentIPC.pb.h"

#include "Development/Src/VantorGame/Src/Network/LinkNames.h"
#include "Platform/Script/Natives.h"

NATIVES(UUVNTcpLinkDS, NATIVE(S_KeepAlive), NATIVE(S_DSInfo), NATIVE(S_DSStatus), NATIVE(S_UserQuit),
        NATIVE(S_NewPlayerInfo), NATIVE(S_GameResult), NATIVE(S_AchievementResult), NATIVE(S_RoomInfoAns),
        NATIVE(IsConnected), NATIVE(DSStatusName), NATIVE(ReasonName), NATIVE(QuitMsgName), NATIVE(GetItemData))

UUVNTcpLinkDS::UUVNTcpLinkDS()
{
    TransferMode = TRANSFER_Binary;
}

bool UUVNTcpLinkDS::IsConnected()
{
    // The qualified call is needed, as a plain one would recurse. An open socket alone is not
    // enough: the result stays false until bDSInfoSent is set.
    return UUVNTcpLink::IsConnected() && bDSInfoSent;
}

bool UUVNTcpLinkDS::SendMessage(int32 PacketId, const google::protobuf::MessageLite& Message)
{
    return SendCategoryMessage(QV::DEF::CT_DS, PacketId, Message);
}

void UUVNTcpLinkDS::Tick(float DeltaTime)
{
    UUVNTcpLink::Tick(DeltaTime);
    eventTick(DeltaTime);
}

FString UUVNTcpLinkDS::DSStatusName(int32 Status)
{
    return ProtocolEnumName(QV::DSvAgentIPC::eDSStatus_descriptor(), Status);
}

FString UUVNTcpLinkDS::ReasonName(int32 Reason)
{
    return ProtocolEnumName(QV::DSvAgentIPC::eReason_descriptor(), Reason);
}

FString UUVNTcpLinkDS::QuitMsgName(int32 QuitMsg)
{
    return ProtocolEnumName(QV::DEF::EQuitMsg_descriptor(), QuitMsg);
}

FItemData UUVNTcpLinkDS::GetItemData(int32 ItemID)
{
    return FItemDataTable::FindItem(ItemMap, ItemID);
}
