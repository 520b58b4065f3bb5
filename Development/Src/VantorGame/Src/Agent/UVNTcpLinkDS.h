// UUVNTcpLinkDS: a dedicated server's link to its server agent. It registers the server, keeps the room the
// agent hands over (its header and up to 14 player records, which script reads and the senders take their
// data from), stores the item table, and reports the server's status, its players, the match result and the
// players' achievements. Every order of the agent reaches script as an event; the link answers keep-alives
// and the completed room on its own. Frames travel under category 10.
#pragma once

#include "DSPlayerData.h"

#include "Development/Src/VantorGame/Src/Lobby/ItemDataTable.h"
#include "Development/Src/VantorGame/Src/Lobby/LobbyStructures.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"

class UUVNTcpLinkDS : public UUVNTcpLink
{
    NATIVE_CLASS(UUVNTcpLinkDS, UUVNTcpLink, VantorGame, CLASS_Transient, Engine)

public:
    UUVNTcpLinkDS();

    // Connected, and registered with DS_INFO.
    bool IsConnected() override;
    bool SendMessage(int32 PacketId, const google::protobuf::MessageLite& Message) override;
    bool HandlePacket(int32 Category, int32 PacketId, const uint8* Payload, int32 Size) override;

    // The reports. Each returns whether its frame went to the send queue.
    virtual bool S_KeepAlive();
    virtual bool S_DSInfo(int32 Port, int32 MapID);
    virtual bool S_DSStatus(int32 Status, int32 Reason);
    virtual bool S_UserQuit(FDSPlayerData& Player, int32 QuitMsg);
    virtual bool S_NewPlayerInfo(FDSPlayerData& Player);
    virtual bool S_GameResult(int32 WinnerTeam, int32 ElapsedTime, int32 Team1MVPIndex, int32 Team2MVPIndex,
                              TArray<FPlayerResult>& Results);
    virtual bool S_AchievementResult(TArray<FDSAchievementData>& Achievements);
    virtual bool S_RoomInfoAns(int32 Reason);

    FString DSStatusName(int32 Status);
    FString ReasonName(int32 Reason);
    FString QuitMsgName(int32 QuitMsg);
    FItemData GetItemData(int32 ItemID);

    // Runs the TCP link's tick, then raises Tick.
    void Tick(float DeltaTime) override;

    SCRIPT_EVENT(GameData, void())
    SCRIPT_EVENT(RoomInfo, void(int32 RoomID))
    SCRIPT_EVENT(NewPlayerInfo, void(int32 Index))
    SCRIPT_EVENT(KickUser, void(int32 Usn))
    SCRIPT_EVENT(QuitDS, void(int32 Reason))
    SCRIPT_EVENT(Tick, void(float DeltaTime))

    int32 RoomID = 0;
    int32 RoomSerial = 0; // the low 32 bits of the room serial
    uint8 GameType = 0;
    int32 MapID = 0;
    int32 MaxSlotSize = 0;
    int32 TeamSlotSize = 0;
    int32 PlayerNum = 0; // records in use, 0 to MaxDSPlayers
    FDSPlayerData Players[MaxDSPlayers];
    uint32 bDSInfoSent : 1 = false;
    FItemMap ItemMap;

private:
    friend struct FDSPacketHandlers;

    // Whether the link can send at all: the socket layer is up and the link has its socket.
    bool CanSend();
    // The room's players are all held: raises RoomInfo and answers the agent.
    void CheckRoomComplete(int32 AnnouncedRoomID);
    // Whether a message's room is the one of the last ROOM_INFO; logs the wrong-room line when it is not.
    bool IsThisRoom(int32 PacketId, int32 MessageRoomID, int64 MessageRoomSerial);
    void ResetPlayers();
    // The records in use: PlayerNum, which script may write as well, kept within the records.
    int32 UsedRecords() const;
};
