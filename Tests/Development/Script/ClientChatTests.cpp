// The client's chat script on a chat object that is logged in over a stream without a socket: what its
// handlers send is read from the stream's SEND lines, which the chat log shows at the Verbose level.
#include "Common/Xmpp/Client.h"
#include "Common/Xmpp/EventLoop.h"
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/Script/ScriptPackage.h"
#include "Development/Src/VantorGame/Src/Chat/ChatClient.h"
#include "Development/Src/VantorGame/Src/Chat/ChatSession.h"
#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/GamePackages.h"
#include "Tests/Support/TestSupport.h"

#include <gtest/gtest.h>

TEST(ClientChat, TheLoginShowsThePlayerPlainlyAvailable)
{
    RegisterGamePackages();
    AutoInitializeRegistrantsScript();
    UUVNXmppChat* Chat = ConstructObject<UUVNXmppChat>();
    ASSERT_TRUE(CallNative<bool>(Chat, "EstablishJabberNetwork"));
    CallNative(Chat, "LogLevel", 1);
    GChatClient->Thread = Xmpp::EventLoop::Current();
    GChatClient->Pump = std::make_unique<Xmpp::Client>(*GChatClient->Thread);
    GChatClient->Session = std::make_unique<ChatSession>(*GChatClient->Pump, "localhost");
    GChatClient->bConnected = 1;
    GChatClient->Pump->OpenWithoutSocket(Xmpp::Jid("alice", "localhost", "Vantor"));
    GChatClient->Pump->Process();

    FRecordingLog Log;
    Chat->eventOnLogin();
    GChatClient->Pump->Process();
    // Show 1 is plain available: the presence carries no show (0 would tell friends "free to chat").
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "SEND <presence><priority>1</priority></presence>"));
    EXPECT_FALSE(Log.Contains(NAME_VNTcpChat, "<show>"));
    EXPECT_TRUE(Log.Contains(NAME_VNTcpChat, "<FN>Online </FN>"));

    CallNative(Chat, "Disconnect");
    Chat->MarkPendingKill();
}
