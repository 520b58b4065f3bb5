// The cost of receiving VN bunches: one receive holding 1 to 4,000 bunches, cut by the TCP driver, routed by
// the connection and read by the control channel and the client level. The cost per bunch stays flat, and a
// bunch without a string allocates nothing.
#include "CountingAllocator.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/IpDrv/Src/VNTcpNetDriver.h"
#include "Development/Src/VantorGame/Src/Network/VNNetworkLevelClient.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Memory.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{
// Allocations of both the C++ heap and the engine allocator.
std::int64_t AllocationCount()
{
    return HeapAllocationCount() + GetMemoryStats().Allocations;
}

struct FReceivingClient
{
    FReceivingClient()
    {
        AutoInitializeRegistrantsEngine();
        AutoInitializeRegistrantsIpDrv();
        int32 Lookup = 0;
        AutoInitializeRegistrantsVantorGame(Lookup);
        Level = ConstructObject<UVNNetworkLevelClient>();
        Driver = ConstructObject<UVNTcpNetDriver>();
        Level->Driver = Driver;
        Driver->Notify = Level;
        Connection = ConstructObject<UVNTcpipConnection>();
        FURL URL;
        URL.VNHost = u"127.0.0.1";
        Connection->InitConnection(Driver, nullptr, {}, EVNConnectionState::Pending, URL, 0, 0);
        Connection->State = EVNConnectionState::Open;
        Driver->ServerConnection = Connection;
        Connection->InitChannelClass(VNControlChannelType, u"VantorGame.VNControlChannelClient");
        Connection->CreateChannel(VNControlChannelType, 0);
        // The client logs each message it reads; the benchmark measures the reading.
        FLog::Get().Suppress(NAME_VNNet);
    }
    ~FReceivingClient() { FLog::Get().Unsuppress(NAME_VNNet); }

    UVNNetworkLevelClient* Level = nullptr;
    UVNTcpNetDriver* Driver = nullptr;
    UVNTcpipConnection* Connection = nullptr;
};

// Count bunches of one ClientIDAck (7 bytes) or one ServerIPAck with two short strings.
std::vector<uint8> MakeStream(int64_t Count, bool bWithStrings)
{
    const std::vector<uint8> ClientIDAck = {7, 0, 0, 1, 103, 0, 1};
    const std::vector<uint8> ServerIPAck = {20, 0, 0, 1, 113, 0, 3, 0, 0, 0, 'a', 'b', 0, 3, 0, 0, 0, 'c', 'd', 0};
    const std::vector<uint8>& Bunch = bWithStrings ? ServerIPAck : ClientIDAck;
    std::vector<uint8> Stream;
    for (int64_t Index = 0; Index < Count; ++Index)
    {
        Stream.insert(Stream.end(), Bunch.begin(), Bunch.end());
    }
    return Stream;
}

void ReceiveBunches(benchmark::State& State, bool bWithStrings)
{
    FReceivingClient Client;
    const int64_t Count = State.range(0);
    const std::vector<uint8> Stream = MakeStream(Count, bWithStrings);
    const std::int64_t AllocationsBefore = AllocationCount();
    while (State.KeepRunning())
    {
        Client.Driver->ReceiveBytes(Stream.data(), static_cast<int32>(Stream.size()));
    }
    const double Allocations = static_cast<double>(AllocationCount() - AllocationsBefore);
    const double Bunches = static_cast<double>(State.iterations()) * static_cast<double>(Count);
    State.SetItemsProcessed(static_cast<int64_t>(Bunches));
    State.counters["allocs_per_bunch"] = Allocations / Bunches;
    State.counters["ns_per_bunch"] =
        benchmark::Counter(Bunches, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (Client.Connection->State != EVNConnectionState::Open)
    {
        State.SkipWithError("the connection closed while receiving");
    }
}

void BM_VNReceiveBunchesWithoutStrings(benchmark::State& State)
{
    ReceiveBunches(State, false);
}

void BM_VNReceiveBunchesWithStrings(benchmark::State& State)
{
    ReceiveBunches(State, true);
}
} // namespace

BENCHMARK(BM_VNReceiveBunchesWithoutStrings)->Arg(1)->Arg(16)->Arg(256)->Arg(4000);
// 3,000 bunches of 20 bytes fill most of the driver's 64 KiB receive buffer.
BENCHMARK(BM_VNReceiveBunchesWithStrings)->Arg(1)->Arg(3000);
