// A dedicated server's agent link connected over loopback to the local server agent, which the tests drive
// frame by frame; the link's script class records every event it hears.
#pragma once

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/VantorGame/Src/Agent/UVNTcpLinkDS.h"
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Servers/Agent/AgentTestServer.h"
#include "Tests/Support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class UScriptAgentLink : public UUVNTcpLinkDS
{
    NATIVE_CLASS(UScriptAgentLink, UUVNTcpLinkDS, TestScript, 0x8, Engine)

public:
    void ReceivedPacket(int32 PacketId) { Heard("ReceivedPacket " + std::to_string(PacketId)); }
    void GameData() { Heard("GameData " + std::to_string(ItemMap.size())); }
    void RoomInfo(int32 Room) { Heard("RoomInfo " + std::to_string(Room)); }
    void NewPlayerInfo(int32 Record) { Heard("NewPlayerInfo " + std::to_string(Record)); }
    void KickUser(int32 Usn) { Heard("KickUser " + std::to_string(Usn)); }
    void QuitDS(int32 Reason) { Heard("QuitDS " + std::to_string(Reason)); }
    // Named apart from the tickable's Tick, which it would otherwise replace.
    void OnTick(float DeltaTime)
    {
        ++Ticks;
        LastDeltaTime = DeltaTime;
    }
    bool S_KeepAlive() override
    {
        const bool bSent = UUVNTcpLinkDS::S_KeepAlive();
        Heard(bSent ? "sent KEEP_ALIVE" : "KEEP_ALIVE not sent");
        return bSent;
    }

    void Heard(const std::string& Event)
    {
        Events.push_back(Event);
        if (OnEvent)
        {
            OnEvent(Event);
        }
    }
    int32 Count(const std::string& Event) const;

    std::vector<std::string> Events;
    int32 Ticks = 0;
    float LastDeltaTime = 0.0f;
    // Runs inside each handler, as script's own code would.
    std::function<void(const std::string&)> OnEvent;
};

class AgentLinkTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the link to the agent and waits for both ends to see the connection.
    void Connect();
    // Sends one order from the agent and waits until the link has handled it (its ReceivedPacket, or the
    // effect Done names).
    void Deliver(int16_t Id, const google::protobuf::MessageLite& Message);
    void DeliverRaw(const std::vector<uint8_t>& Bytes, const std::function<bool()>& Done);
    // Waits until the agent holds Count frames of Id from the link.
    bool AgentReceived(int16_t Id, int32_t Count = 1);
    // The room of Players players handed over one ROOM_INFO each.
    void HandOverRoom(const AgentMessages::FRoom& Room, int32_t Players);

    FRecordingLog Log;
    FAgentTestServer Agent{FAgentTestServer::FOptions{.bConverse = false}};
    UScriptAgentLink* Link = nullptr;
};
