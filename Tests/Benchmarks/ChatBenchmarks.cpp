// The chat's frame costs: the worst tick during a login, against a server that stalls, and while a roster of
// 500 contacts and their vCards arrives (each must stay under half a 60 Hz frame, 8.3 ms); and the cost of
// receiving messages against parsing the same bytes with expat alone (at most 3 times).
#include "Common/Xmpp/Client.h"
#include "Common/Xmpp/EventLoop.h"
#include "Development/Src/Engine/Src/GameEngine.h"
#include "Development/Src/VantorGame/Src/Chat/ChatClient.h"
#include "Development/Src/VantorGame/Src/Chat/ChatSession.h"
#include "Development/Src/VantorGame/Src/Chat/XmppChat.h"
#include "Development/Src/VantorGame/Src/Network/UVNNetSessions.h"
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Tickable.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Servers/ServerProcess.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <expat.h>
#include <string>
#include <thread>

namespace
{
constexpr double HalfFrameMs = 1000.0 / 60.0 / 2.0;

// The static's initializer runs once, on the first call, so all the benchmarks share one engine
// and one chat object. Sockets, package classes and names are set up before the first object is
// constructed.
UUVNXmppChat* TheChat()
{
    static UUVNXmppChat* Chat = []
    {
        FSocketSubsystem::Get().Initialize();
        int32 Lookup = 0;
        AutoInitializeRegistrantsVantorGame(Lookup);
        AutoGenerateNamesVantorGame();
        // The chat of the engine's network-sessions object, made as a client makes it.
        UGameEngine* Engine = ConstructObject<UGameEngine>();
        GEngine = Engine;
        auto* Sessions = ConstructObject<UUVNNetSessions>(Engine);
        Engine->NetSessions = Sessions;
        Sessions->EstablishVantorNetwork();
        UUVNXmppChat* Made = Sessions->XmppChat;
        // Only warnings: the benchmark measures the chat, not the log.
        Made->LogLevel(3);
        return Made;
    }();
    return Chat;
}

// Ticks the engine's tickables a frame at a time until Done or the deadline; the slowest tick in ms.
template <typename Predicate>
double WorstTickUntil(Predicate&& Done, double Seconds, int& Frames)
{
    double Worst = 0.0;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Seconds);
    // Done runs outside the timed span, so a costly check such as the roster query does not count
    // as tick time. Reaching the deadline is not reported here; the caller gets the worst tick so
    // far.
    while (!Done() && std::chrono::steady_clock::now() < Deadline)
    {
        const auto Start = std::chrono::steady_clock::now();
        // The tickables are told 1/60 s whatever time has really passed, while the deadline above
        // follows the real clock.
        FTickableObject::TickAll(1.0f / 60.0f, false);
        Worst = std::max(Worst,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count());
        ++Frames;
        // The pause gives the peer time to answer and keeps the loop from spinning; it lies
        // outside the measured tick.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Worst;
}

int32 SessionState()
{
    // Gives 0 while there is no client or session, so the predicates can poll it at any moment.
    return GChatClient && GChatClient->Session ? GChatClient->Session->State : 0;
}

// Done is a plain function pointer, so the lambdas passed in cannot capture anything; a result
// they want to keep must live in a static.
void LoginAndMeasure(benchmark::State& State, const std::string& Mode, const std::vector<std::string>& Script,
                     bool (*Done)(), double Seconds)
{
    UUVNXmppChat* Chat = TheChat();
    double Worst = 0.0;
    int Frames = 0;
    for (auto _ : State)
    {
        (void)_;
        // Each iteration has its own peer, which lives until the end of the loop body and so
        // outlasts the Disconnect.
        FScriptedPeer Peer(Mode, Script);
        // Must come after the peer is made, which supplies the file name and port, and before Open
        // starts the connection.
        FCommandLine::Set(FString::FromUtf8("ChatCAFile=" + Peer.CaFile));
        const auto Start = std::chrono::steady_clock::now();
        CallNative<int32>(Chat, "Open", FString(u"localhost"), Peer.Port, FString(u"alice"), FString(u"secret"),
                          FString());
        const double OpenMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
        // Open runs on the calling thread, so it counts like a tick: an Open of 6 ms and a slowest
        // tick of 4 ms give 6.
        Worst = std::max(OpenMs, WorstTickUntil(Done, Seconds, Frames));
        // The reported time is the single worst tick, turned from milliseconds into seconds, not
        // the length of the login.
        State.SetIterationTime(Worst / 1000.0);
        CallNative(Chat, "Disconnect");
    }
    // Clears the setting, so the next benchmark does not start with the CA file of a peer that is
    // gone.
    FCommandLine::Set(FString());
    State.counters["worst_tick_ms"] = Worst;
    State.counters["frames"] = Frames;
    // A 1 or 0 in the results; a slow tick does not stop the run.
    State.counters["under_half_frame"] = Worst < HalfFrameMs ? 1 : 0;
}

void BM_ChatWorstTickDuringLogin(benchmark::State& State)
{
    // Any state from 3 up ends the wait, so state 4 does too instead of using up the 20 seconds.
    LoginAndMeasure(
        State, "login", {}, [] { return SessionState() >= 3; }, 20.0);
}
// One iteration, as each is a full login; manual time makes the worst tick the reported figure.
BENCHMARK(BM_ChatWorstTickDuringLogin)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChatWorstTickAgainstAStalledServer(benchmark::State& State)
{
    // The timeout is shared by later logins, so it is saved here and put back after the run. One
    // second lets the client give up well inside the 10-second deadline.
    const double Timeout = ChatClient::LoginTimeoutSeconds;
    ChatClient::LoginTimeoutSeconds = 1.0;
    LoginAndMeasure(
        State, "stall-tls", {}, [] { return SessionState() == 4; }, 10.0);
    ChatClient::LoginTimeoutSeconds = Timeout;
}
BENCHMARK(BM_ChatWorstTickAgainstAStalledServer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChatWorstTickWhileARosterOf500Arrives(benchmark::State& State)
{
    // Static because the lambda below cannot capture, and reset because the function may be called
    // more than once.
    static int32 Cards = 0;
    Cards = 0;
    LoginAndMeasure(
        State, "login", {"serve-roster 500"},
        []
        {
            // Done once every contact's card has been reported.
            TArray<FString> Jids, Names, Groups, Messages, Memos;
            TArray<int32> Shows, Subscriptions;
            // In other states the arrays stay empty and the count is 0, so the wait goes on.
            if (SessionState() == 3)
            {
                CallNative(TheChat(), "GetRosterList", Jids, Names, Groups, Shows, Messages, Memos, Subscriptions);
            }
            // A contact whose entry in Messages is still empty is in the roster but not counted
            // yet.
            Cards = static_cast<int32>(
                std::count_if(Messages.begin(), Messages.end(), [](const FString& Name) { return !Name.IsEmpty(); }));
            // Must match the number in the "serve-roster 500" script line; with fewer contacts the
            // wait would last the full 30 seconds.
            return Cards == 500;
        },
        30.0);
    // If the deadline passes first, this shows how many cards had arrived.
    State.counters["cards"] = Cards;
}
BENCHMARK(BM_ChatWorstTickWhileARosterOf500Arrives)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Builds complete stanzas with no root element around them, so they can be fed into an already
// open stream again and again. The number in id and body makes each differ.
std::string Messages(int Count)
{
    std::string Bytes;
    for (int Index = 0; Index < Count; ++Index)
    {
        Bytes += "<message from='bob@localhost/Other' to='alice@localhost/Vantor' type='chat' id='m" +
                 std::to_string(Index) + "'><body>See you in the arena in five minutes, number " +
                 std::to_string(Index) + "</body></message>";
    }
    return Bytes;
}

// The least an expat user does: names split by namespace, attributes read, text kept per element.
struct FExpatCounter
{
    int Elements = 0;
    std::string Text;
    static void Start(void* User, const char* /*Name*/, const char** Attributes)
    {
        auto& Self = *static_cast<FExpatCounter*>(User);
        ++Self.Elements;
        // Expat passes names and values in turn, ended by a null pointer, so a step of 2 goes from
        // pair to pair and index 1 is the value. DoNotOptimize keeps the otherwise unused read in
        // the measurement.
        for (const char** Attribute = Attributes; *Attribute; Attribute += 2)
        {
            benchmark::DoNotOptimize(Attribute[1]);
        }
    }
    static void End(void* User, const char* /*Name*/) { static_cast<FExpatCounter*>(User)->Text.clear(); }
    // Expat may deliver one element's text in several pieces, none null-terminated, so each is
    // appended by its length.
    static void Chars(void* User, const char* Text, int Length)
    {
        static_cast<FExpatCounter*>(User)->Text.append(Text, static_cast<std::size_t>(Length));
    }
};

void BM_ChatReceiveAgainstExpatAlone(benchmark::State& State)
{
    // Called for its set-up alone; the session measured here is a separate one.
    TheChat();
    const std::string Header = "<stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
                               "version='1.0'>";
    const std::string Bytes = Messages(1000);

    // The separator is put between namespace and name; byte 0xFF never occurs in UTF-8, so it
    // cannot be mistaken for part of either.
    XML_Parser Expat = XML_ParserCreateNS("UTF-8", '\xFF');
    FExpatCounter Counter;
    XML_SetUserData(Expat, &Counter);
    XML_SetElementHandler(Expat, &FExpatCounter::Start, &FExpatCounter::End);
    XML_SetCharacterDataHandler(Expat, &FExpatCounter::Chars);
    // Opens the root element and leaves it open, with XML_FALSE saying that more follows. Every
    // iteration can then parse the same bytes as further children, where a second root would be an
    // error.
    XML_Parse(Expat, Header.data(), static_cast<int>(Header.size()), XML_FALSE);

    Xmpp::EventLoop Loop;
    Xmpp::Client Stream(Loop);
    ChatSession Session(Stream, "localhost");
    // No network takes part: the bytes go straight into Receive. The address is the one that the
    // messages name in their "to".
    Stream.OpenWithoutSocket(Xmpp::Jid("alice", "localhost", "Vantor"));

    double ExpatSeconds = 0.0;
    double ChatSeconds = 0.0;
    for (auto _ : State)
    {
        (void)_;
        const auto Start = std::chrono::steady_clock::now();
        XML_Parse(Expat, Bytes.data(), static_cast<int>(Bytes.size()), XML_FALSE);
        // One reading ends the expat span and starts the chat span, so both parse the same bytes
        // back to back under like conditions.
        const auto Middle = std::chrono::steady_clock::now();
        Stream.Receive(Bytes.data(), Bytes.size());
        const auto End = std::chrono::steady_clock::now();
        ExpatSeconds += std::chrono::duration<double>(Middle - Start).count();
        ChatSeconds += std::chrono::duration<double>(End - Middle).count();
        // Only the chat's share is the reported time; expat's appears in the counters.
        State.SetIterationTime(std::chrono::duration<double>(End - Middle).count());
    }
    XML_ParserFree(Expat);
    State.SetBytesProcessed(static_cast<int64_t>(State.iterations() * Bytes.size()));
    // An iteration holds 1,000 messages, so the mean per iteration is already the cost per 1,000:
    // 0.02 s over 10 iterations gives 2,000 microseconds.
    State.counters["expat_us_per_1000"] = ExpatSeconds * 1e6 / static_cast<double>(State.iterations());
    State.counters["chat_us_per_1000"] = ChatSeconds * 1e6 / static_cast<double>(State.iterations());
    // Chat time over expat time, so 5 ms against 2 ms gives 2.5; the test avoids a division by
    // zero.
    State.counters["ratio"] = ExpatSeconds > 0 ? ChatSeconds / ExpatSeconds : 0.0;
}
BENCHMARK(BM_ChatReceiveAgainstExpatAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);
} // namespace
