// The framed link's costs: handing out 1 to 5,000 frames of one receive (the cost per frame stays flat),
// draining a send queue of 64 KiB to 16 MiB into a peer that reads (the cost per byte stays flat), and the
// tick of a connected link with nothing to do (it allocates nothing).
#include "CountingAllocator.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Development/Src/VantorGame/Src/Network/VNPacketFrame.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Support/GamePackages.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{
constexpr int32 Loopback = 0x7F000001;
// A frame of a small notification: the header and a 5-byte body.
constexpr int32 SmallBody = 5;

class UCountingLink : public UUVNTcpLink
{
    NATIVE_CLASS(UCountingLink, UUVNTcpLink, BenchmarkScript, 0x8, Engine)

public:
    void ReceivedPacket(int32 /*PacketId*/) { ++Frames; }
    void Opened() { bOpened = true; }
    void Accepted() { bAccepted = true; }

    int64_t Frames = 0;
    bool bOpened = false;
    bool bAccepted = false;
};

// A client link connected over loopback to a listening link.
struct FConnectedPair
{
    FConnectedPair()
    {
        RegisterGamePackages();
        Server = ConstructObject<UCountingLink>();
        Client = ConstructObject<UCountingLink>();
        const int32 Port = CallNative<int32>(Server, "BindPort", 0, false);
        CallNative<bool>(Server, "Listen");
        CallNative<int32>(Client, "BindPort", 0, false);
        CallNative<bool>(Client, "Open", FLinkAddress{Loopback, Port});
        for (int32 Frame = 0; Frame < 100000 && !(Client->bOpened && Server->bAccepted); ++Frame)
        {
            Server->Tick(0.0f);
            Client->Tick(0.0f);
        }
    }

    bool IsConnected() const { return Client->bOpened && Server->bAccepted; }

    UCountingLink* Server = nullptr;
    UCountingLink* Client = nullptr;
};

std::vector<uint8> MakeFrames(int64_t Count)
{
    std::vector<uint8> Stream(static_cast<std::size_t>(Count) * (FVNPacketHeader::Size + SmallBody), 0x2A);
    for (int64_t Index = 0; Index < Count; ++Index)
    {
        FVNPacketHeader{FVNPacketHeader::Size + SmallBody, 3, 40}.WriteTo(Stream.data() +
                                                                          Index * (FVNPacketHeader::Size + SmallBody));
    }
    return Stream;
}

void BM_FramedLinkHandOutFrames(benchmark::State& State)
{
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    auto* Link = ConstructObject<UCountingLink>();
    const int64_t Count = State.range(0);
    const std::vector<uint8> Stream = MakeFrames(Count);
    // Capacity for the whole receive, as the first receives of a link leave it.
    Link->ReceiveBuffer.Reserve(MaxLinkFrameLength);
    const std::int64_t HeapBefore = HeapAllocationCount() + GetMemoryStats().Allocations;
    while (State.KeepRunning())
    {
        Link->ReceiveBuffer.Append(Stream.data(), static_cast<int32>(Stream.size()));
        Link->DispatchFrames();
    }
    const double Allocations = static_cast<double>(HeapAllocationCount() + GetMemoryStats().Allocations - HeapBefore);
    const double Frames = static_cast<double>(State.iterations()) * static_cast<double>(Count);
    State.counters["allocs_per_frame"] = Allocations / Frames;
    State.counters["ns_per_frame"] =
        benchmark::Counter(Frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (Link->Frames != static_cast<int64_t>(Frames) || !Link->ReceiveBuffer.IsEmpty())
    {
        State.SkipWithError("frames were lost");
    }
}

void BM_FramedLinkDrainSendQueue(benchmark::State& State)
{
    FConnectedPair Pair;
    if (!Pair.IsConnected())
    {
        State.SkipWithError("no loopback connection");
        return;
    }
    FSocket* Peer = Pair.Server->AcceptedSocket;
    const int64_t Bytes = State.range(0);
    const std::vector<uint8> Payload(static_cast<std::size_t>(Bytes), 0x5A);
    std::vector<uint8> Sink(1 << 20);
    int64_t Drained = 0;
    while (State.KeepRunning())
    {
        // Filling the queue is the senders' cost, not the drain's.
        State.PauseTiming();
        Pair.Client->SendQueue.Append(Payload.data(), static_cast<int32>(Payload.size()));
        State.ResumeTiming();
        int64_t Received = 0;
        while (Received < Bytes)
        {
            Pair.Client->FlushSendBuffer();
            int32 Read = 0;
            while (Peer->Recv(Sink.data(), static_cast<int32>(Sink.size()), Read) && Read > 0)
            {
                Received += Read;
            }
        }
        Drained += Received;
    }
    State.SetBytesProcessed(Drained);
    State.counters["ns_per_KiB"] = benchmark::Counter(static_cast<double>(Drained) / 1024.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FramedLinkIdleTick(benchmark::State& State)
{
    FConnectedPair Pair;
    if (!Pair.IsConnected())
    {
        State.SkipWithError("no loopback connection");
        return;
    }
    // The first ticks settle what the connect left; then a tick with nothing to read or send allocates nothing.
    Pair.Client->Tick(0.0f);
    FAllocationGuard Guard(State);
    while (State.KeepRunning())
    {
        Pair.Client->Tick(1.0f / 60.0f);
    }
}
} // namespace

SCRIPT_HANDLERS(UCountingLink, HANDLE(ReceivedPacket), HANDLE(Opened), HANDLE(Accepted))

// 5,000 frames of 13 bytes nearly fill one receive of 65,535 bytes.
BENCHMARK(BM_FramedLinkHandOutFrames)->Arg(1)->Arg(16)->Arg(256)->Arg(1024)->Arg(2048)->Arg(5000);
BENCHMARK(BM_FramedLinkDrainSendQueue)->Arg(64 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramedLinkIdleTick);
