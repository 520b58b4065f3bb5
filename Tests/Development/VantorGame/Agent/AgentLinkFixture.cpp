/*
 * Runs the link and the test agent against each other by waiting on conditions that also poll the
 * agent, so the agent's side moves on while a test waits. Connect has to come before the calls
 * that deliver frames, since these need an open connection. Progress is read from the link's event
 * list, which the deliveries search and a failed test prints.
 */
#include "AgentLinkFixture.h"

#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Tests/Support/GamePackages.h"

#include <algorithm>

SCRIPT_HANDLERS(UScriptAgentLink, HANDLE(ReceivedPacket), HANDLE(GameData), HANDLE(RoomInfo), HANDLE(NewPlayerInfo),
                HANDLE(KickUser), HANDLE(QuitDS), HANDLE_AS(Tick, OnTick), STATE(Quiet, IGNORES(Tick)))

namespace
{
constexpr int32 Loopback = 0x7F000001;
} // namespace

int32 UScriptAgentLink::Count(const std::string& Event) const
{
    return static_cast<int32>(std::count(Events.begin(), Events.end(), Event));
}

void AgentLinkTest::SetUp()
{
    RegisterGamePackages();
    AutoGenerateNamesVantorGame();
    ASSERT_TRUE(Agent.Listen());
    Link = ConstructObject<UScriptAgentLink>();
}

void AgentLinkTest::TearDown()
{
    // Printed before the sockets are destroyed, so the dump ends with what the test itself caused.
    if (HasFailure())
    {
        for (const FLoggedLine& Line : Log.Lines())
        {
            std::printf("  log: %s\n", Line.Text.c_str());
        }
        for (const std::string& Event : Link->Events)
        {
            std::printf("  event: %s\n", Event.c_str());
        }
    }
    CallNative<bool>(Link, "DestorySockets");
    Link->MarkPendingKill();
}

void AgentLinkTest::Connect()
{
    // Port 0 lets the system pick a free port; the port actually bound comes back and must be
    // positive.
    ASSERT_GT(CallNative<int32>(Link, "BindPort", 0, false), 0);
    ASSERT_TRUE(CallNative<bool>(Link, "Open", FLinkAddress{Loopback, Agent.GetPort()}));
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            Agent.Poll();
            return Agent.HasClient() && Link->LinkState == LINK_Connected;
        }));
}

void AgentLinkTest::DeliverRaw(const std::vector<uint8_t>& Bytes, const std::function<bool()>& Done)
{
    Agent.SendRaw(Bytes);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            Agent.Poll();
            return Done();
        }));
}

void AgentLinkTest::Deliver(int16_t Id, const google::protobuf::MessageLite& Message)
{
    // Only events added from here on count, so a second order with the same id is not taken as
    // handled because of the first.
    const size_t Before = Link->Events.size();
    const std::string Heard = "ReceivedPacket " + std::to_string(Id);
    DeliverRaw(EncodeFrame(AgentMessages::CategoryDS, Id, Message),
               [&]
               {
                   return std::find(Link->Events.begin() + static_cast<long>(Before), Link->Events.end(), Heard) !=
                          Link->Events.end();
               });
}

bool AgentLinkTest::AgentReceived(int16_t Id, int32_t Count)
{
    return WaitUntil(
        [&]
        {
            Agent.Poll();
            // Count is a total since the agent's list began, not a number of new frames.
            return Agent.CountReceived(Id) >= Count;
        });
}

void AgentLinkTest::HandOverRoom(const AgentMessages::FRoom& Room, int32_t Players)
{
    for (int32_t Index = 0; Index < Players; ++Index)
    {
        Deliver(QV::DSvAgentIPC::IPCMSG_ROOM_INFO,
                AgentMessages::RoomInfo(Room, Players, Index, AgentMessages::MakePlayer(Index)));
    }
}
