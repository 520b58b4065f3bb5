// The lobby link from received bytes to raised event, against parsing the same bodies with protobuf alone, in
// one run: a list of 100 rooms, a page of 100 items and small notifications. The receive walk, the dispatcher's
// row, the rules that store the data and the script event all count; the socket does not. Each benchmark
// reports ratio_to_protobuf, the time of the whole path over the time of the parse alone, beside its bound.
#include "VantorClient.pb.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Lobby/UVNTcpLinkClient.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/Events.h"
#include "Tests/Support/GamePackages.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace
{
constexpr int32 ListEntries = 100;
// Frames handled between two clock readings, so that the clock's own cost stays out of the figures.
constexpr int32 Batch = 16;
constexpr double ListBound = 2.0;
constexpr double NotificationBound = 4.0;

// Script's side: each event reaches a handler that only counts it.
class UBenchmarkLobbyLink : public UUVNTcpLinkClient
{
    NATIVE_CLASS(UBenchmarkLobbyLink, UUVNTcpLinkClient, BenchmarkScript, 0x8, Engine)

public:
    void RoomListAns(int32) { ++Raised; }
    void GameDataNtf() { ++Raised; }
    void RoomReadyNTF(int32, int32) { ++Raised; }
    void LogoutAns(int32) { ++Raised; }
    void ChangeTeamNTF(bool, int32, int32) { ++Raised; }

    int64 Raised = 0;
};

std::string Wire(const std::string& Text)
{
    std::string Bytes;
    for (const char Char : Text)
    {
        Bytes += Char;
        Bytes += '\0';
    }
    return Bytes + std::string(2, '\0');
}

std::string RoomList(uint64 Revision)
{
    QV::CL::ROOM_LIST_ANS List;
    List.set_code(QV::DEF::RET_SUCCESS);
    List.set_revision(Revision);
    for (int32 Index = 0; Index < ListEntries; ++Index)
    {
        QV::DEF::ROOM_INFO& Room = *List.add_roominfos();
        Room.set_rid(Index);
        Room.set_rsn(1000000 + Index);
        Room.set_status(QV::DEF::ID_ROOM_STATUS_WAIT);
        Room.set_title(Wire("Room number " + std::to_string(Index)));
        Room.set_mapid(Index % 7);
        Room.set_master(Wire("master" + std::to_string(Index)));
        Room.set_masterusn(5000 + Index);
        Room.set_useslot(3);
        Room.set_maxslot(8);
        Room.set_pub(QV::DEF::ID_OPEN);
        Room.add_teamopenslots(2);
        Room.add_teamopenslots(3);
        Room.set_gametype(1);
    }
    return List.SerializeAsString();
}

std::string ItemPage()
{
    QV::CL::GAME_DATA_NTF Page;
    Page.set_itemnum(ListEntries);
    Page.set_itemidx(1);
    for (int32 Index = 0; Index < ListEntries; ++Index)
    {
        QV::DEF::ITEM_DATA& Item = *Page.add_itemdata();
        Item.set_itemid(100 + Index);
        Item.set_itemname(Wire("Item " + std::to_string(Index)));
        const google::protobuf::Reflection* Reflection = Item.GetReflection();
        const google::protobuf::Descriptor* Type = Item.GetDescriptor();
        for (int32 Field = 2; Field < Type->field_count(); ++Field)
        {
            Reflection->SetInt32(&Item, Type->field(Field), Index + Field);
        }
    }
    return Page.SerializeAsString();
}

std::vector<uint8> Frame(int32 PacketId, const std::string& Body)
{
    const uint32 Length = static_cast<uint32>(Body.size()) + 8;
    std::vector<uint8> Bytes(Length);
    const uint8 Header[8] = {static_cast<uint8>(Length),
                             static_cast<uint8>(Length >> 8),
                             static_cast<uint8>(Length >> 16),
                             static_cast<uint8>(Length >> 24),
                             3,
                             0,
                             static_cast<uint8>(PacketId),
                             static_cast<uint8>(PacketId >> 8)};
    std::copy(Header, Header + 8, Bytes.begin());
    std::copy(Body.begin(), Body.end(), Bytes.begin() + 8);
    return Bytes;
}

struct FCase
{
    int32 PacketId;
    // The most ratio_to_protobuf may be: 2 for the lists, 4 for small notifications.
    double Bound;
    // Frames handled in turn, so that state such as the room list's revision changes each time.
    std::vector<std::string> Bodies;
};

template <typename MessageType>
void ParseAlone(const std::string& Body)
{
    MessageType Message;
    benchmark::DoNotOptimize(Message.ParseFromArray(Body.data(), static_cast<int>(Body.size())));
}

template <typename MessageType>
void ReceiveToEvent(benchmark::State& State, const FCase& Case)
{
    RegisterGamePackages();
    FLog::Get().Suppress(NAME_VNTcpClient);
    UBenchmarkLobbyLink* Link = ConstructObject<UBenchmarkLobbyLink>();
    std::vector<std::vector<uint8>> Frames;
    for (const std::string& Body : Case.Bodies)
    {
        Frames.push_back(Frame(Case.PacketId, Body));
    }

    using FClock = std::chrono::steady_clock;
    FClock::duration Parsing{};
    FClock::duration Receiving{};
    std::size_t Next = 0;
    for (auto _ : State)
    {
        const FClock::time_point Start = FClock::now();
        for (int32 Index = 0; Index < Batch; ++Index)
        {
            ParseAlone<MessageType>(Case.Bodies[(Next + Index) % Case.Bodies.size()]);
        }
        const FClock::time_point Parsed = FClock::now();
        for (int32 Index = 0; Index < Batch; ++Index)
        {
            const std::vector<uint8>& Bytes = Frames[(Next + Index) % Frames.size()];
            Link->ReceiveBuffer.Append(Bytes.data(), static_cast<int32>(Bytes.size()));
            Link->DispatchFrames();
        }
        const FClock::time_point Received = FClock::now();
        Parsing += Parsed - Start;
        Receiving += Received - Parsed;
        Next += Batch;
    }
    FLog::Get().Unsuppress(NAME_VNTcpClient);
    const double Handled = static_cast<double>(State.iterations()) * Batch;
    State.counters["ratio_to_protobuf"] = static_cast<double>(Receiving.count()) / static_cast<double>(Parsing.count());
    State.counters["ratio_bound"] = Case.Bound;
    State.counters["ns_per_frame"] = std::chrono::duration<double, std::nano>(Receiving).count() / Handled;
    State.counters["ns_per_parse"] = std::chrono::duration<double, std::nano>(Parsing).count() / Handled;
    if (Link->Raised != static_cast<int64>(Handled))
    {
        State.SkipWithError("an event was not raised for every frame");
    }
}

void BM_LobbyRoomListOf100(benchmark::State& State)
{
    ReceiveToEvent<QV::CL::ROOM_LIST_ANS>(State, {QV::CL::ID_ROOM_LIST_ANS, ListBound, {RoomList(1), RoomList(2)}});
}

void BM_LobbyItemPageOf100(benchmark::State& State)
{
    ReceiveToEvent<QV::CL::GAME_DATA_NTF>(State, {QV::CL::ID_GAME_DATA_NTF, ListBound, {ItemPage()}});
}

void BM_LobbySmallNotifications(benchmark::State& State)
{
    QV::CL::ROOM_READY_NTF Ready;
    Ready.set_usn(5);
    Ready.set_ready(QV::DEF::ID_READY_ON);
    ReceiveToEvent<QV::CL::ROOM_READY_NTF>(State,
                                           {QV::CL::ID_ROOM_READY_NTF, NotificationBound, {Ready.SerializeAsString()}});
}

void BM_LobbySmallAnswer(benchmark::State& State)
{
    QV::CL::LOGOUT_ANS Answer;
    Answer.set_code(QV::DEF::RET_SUCCESS);
    ReceiveToEvent<QV::CL::LOGOUT_ANS>(State, {QV::CL::ID_LOGOUT_ANS, NotificationBound, {Answer.SerializeAsString()}});
}
} // namespace

SCRIPT_HANDLERS(UBenchmarkLobbyLink, HANDLE(RoomListAns), HANDLE(GameDataNtf), HANDLE(RoomReadyNTF), HANDLE(LogoutAns),
                HANDLE(ChangeTeamNTF))

BENCHMARK(BM_LobbyRoomListOf100);
BENCHMARK(BM_LobbyItemPageOf100);
BENCHMARK(BM_LobbySmallNotifications);
BENCHMARK(BM_LobbySmallAnswer);
