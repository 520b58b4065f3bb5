/*
 * Runs a lobby link against a loopback test server, or hands it serialized packets directly
 * through Deliver, which uses the Link that Connect creates.
 */
#include "LobbyLinkFixture.h"

#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/GamePackages.h"

#include <google/protobuf/message_lite.h>

namespace
{
constexpr int32 Loopback = 0x7F000001;
}

std::string Wire(const std::string& Text)
{
    return WireText(Text);
}

void LobbyLinkTest::SetUp()
{
    RegisterGamePackages();
}

void LobbyLinkTest::TearDown()
{
    // Link stays null when a test never got as far as creating it in Connect.
    if (Link)
    {
        CallNative<bool>(Link, "DestorySockets");
    }
    Server.reset();
}

void LobbyLinkTest::Connect(bool bAnswer)
{
    FLobbyTestServer::FOptions Options;
    Options.bAnswer = bAnswer;
    Server = std::make_unique<FLobbyTestServer>(Options);
    // A failed ASSERT returns from Connect only, so the calling test keeps running unless it
    // checks for fatal failure.
    ASSERT_TRUE(Server->Listen());
    Link = ConstructObject<UScriptLobbyLink>();
    ASSERT_GT(CallNative<int32>(Link, "BindPort", 0, false), 0);
    ASSERT_TRUE(CallNative<bool>(Link, "Open", FLinkAddress{Loopback, Server->GetPort()}));
    ASSERT_TRUE(WaitFor([&] { return Link->Heard("Opened") && Server->HasClient(); }));
    // Drops the connection events so tests see just what follows.
    Link->Events.clear();
}

UScriptLobbyLink* LobbyLinkTest::UnopenedLink()
{
    // Not stored in Link, so TearDown doesn't close its sockets.
    return ConstructObject<UScriptLobbyLink>();
}

bool LobbyLinkTest::Deliver(int32 PacketId, const google::protobuf::MessageLite& Message, int32 Category) const
{
    // Partial serialization permits messages with required fields unset.
    const std::string Body = Message.SerializePartialAsString();
    return Link->HandlePacket(Category, PacketId, reinterpret_cast<const uint8*>(Body.data()),
                              static_cast<int32>(Body.size()));
}
