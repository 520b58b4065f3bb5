// The stream of a logged-in chat session: whatever the server sends after login goes through the parser,
// the handlers, the roster, the rooms and the chat object's events, and must never crash or hang.
#include "Common/Xmpp/Client.h"
#include "Common/Xmpp/EventLoop.h"
#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/VantorGame/Src/Chat/ChatClient.h"
#include "Development/Src/VantorGame/Src/Chat/ChatSession.h"
#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Development/Src/VantorGame/Src/Network/UVNNetSessions.h"
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"

#include <cstddef>
#include <cstdint>

namespace
{
UUVNXmppChat* MakeChat()
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    AutoGenerateNamesVantorGame();
    // The chat of the engine's network-sessions object, made as a client makes it.
    UGameEngine* Engine = ConstructObject<UGameEngine>();
    GEngine = Engine;
    auto* Sessions = ConstructObject<UUVNNetSessions>(Engine);
    Engine->NetSessions = Sessions;
    Sessions->EstablishVantorNetwork();
    UUVNXmppChat* Chat = Sessions->XmppChat;
    return Chat;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size)
{
    static UUVNXmppChat* Chat = MakeChat();
    (void)Chat;
    Xmpp::EventLoop Loop;
    Xmpp::Client Stream(Loop);
    ChatSession Session(Stream, "localhost");
    // Signs on as the session does after a real login; then the bytes come in as the server's.
    Stream.OpenWithoutSocket(Xmpp::Jid("alice", "localhost", "Vantor"));
    Session.JoinRoom("lobby");
    Stream.Receive(reinterpret_cast<const char*>(Data), Size);
    return 0;
}
