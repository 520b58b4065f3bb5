// The stream a dedicated server receives from its agent: any bytes, in any cuts, reach the framed link's walk
// and the agent link's handlers (items, room, late joiners, inventories, kicks, quit). The seeds hold valid
// frames of every id; set VANTOR_FUZZ_WRITE_SEEDS to a folder to write them there and stop.
#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Agent/UVNTcpLinkDS.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Tests/Servers/Agent/AgentMessages.h"
#include "Tests/Servers/Frames/FrameServer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using namespace QV::DSvAgentIPC;

void Append(std::vector<uint8_t>& Stream, int16_t Id, const google::protobuf::MessageLite& Message)
{
    const std::vector<uint8_t> Frame = EncodeFrame(AgentMessages::CategoryDS, Id, Message);
    Stream.insert(Stream.end(), Frame.begin(), Frame.end());
}

// A conversation that passes through every handler: a keep-alive, items, a room of three, a late joiner, an
// inventory update of each kind, a kick and the quit.
std::vector<uint8_t> Conversation()
{
    const AgentMessages::FRoom Room;
    std::vector<uint8_t> Stream{8};
    Append(Stream, IPCMSG_KEEP_ALIVE, KEEP_ALIVE());
    Append(Stream, IPCMSG_GAMEDATA, AgentMessages::GameData(3, 1, 3));
    for (int32_t Index = 0; Index < 3; ++Index)
    {
        Append(Stream, IPCMSG_ROOM_INFO, AgentMessages::RoomInfo(Room, 3, Index, AgentMessages::MakePlayer(Index)));
    }
    Append(Stream, IPCMSG_NEW_PLAYERINFO, AgentMessages::NewPlayerInfo(Room, AgentMessages::MakePlayer(5)));
    for (int32_t Type = 0; Type < 7; ++Type)
    {
        Append(Stream, IPCMSG_UPDATED_INVEN_NTF, AgentMessages::UpdatedInventory(Room, 1001, Type, 2, 68));
    }
    Append(Stream, IPCMSG_KICK_USER, AgentMessages::KickUser(Room, 1000));
    Append(Stream, IPCMSG_DS_QUIT, AgentMessages::Quit(REASON_MatchOver));
    return Stream;
}

void WriteSeed(const std::string& Folder, const std::string& Name, const std::vector<uint8_t>& Bytes)
{
    std::ofstream(Folder + "/" + Name, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

void WriteSeeds(const std::string& Folder)
{
    WriteSeed(Folder, "conversation", Conversation());
    // Each id alone, in one-byte pieces, so that a mutation of one message is not hidden by the others.
    const AgentMessages::FRoom Room;
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> Singles = {
        {"room", EncodeFrame(AgentMessages::CategoryDS, IPCMSG_ROOM_INFO,
                             AgentMessages::RoomInfo(Room, 2, 1, AgentMessages::MakePlayer(1)))},
        {"joiner", EncodeFrame(AgentMessages::CategoryDS, IPCMSG_NEW_PLAYERINFO,
                               AgentMessages::NewPlayerInfo(Room, AgentMessages::MakePlayer(3)))},
        {"inventory", EncodeFrame(AgentMessages::CategoryDS, IPCMSG_UPDATED_INVEN_NTF,
                                  AgentMessages::UpdatedInventory(Room, 0, 1, 3, 68))},
        {"items", EncodeFrame(AgentMessages::CategoryDS, IPCMSG_GAMEDATA, AgentMessages::GameData(2, 1, 2))},
    };
    for (const auto& [Name, Frame] : Singles)
    {
        std::vector<uint8_t> Seed{1};
        Seed.insert(Seed.end(), Frame.begin(), Frame.end());
        WriteSeed(Folder, Name, Seed);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*ArgCount*/, char*** /*Args*/)
{
    if (const char* Folder = std::getenv("VANTOR_FUZZ_WRITE_SEEDS"))
    {
        WriteSeeds(Folder);
        std::exit(0);
    }
    AutoInitializeRegistrantsEngine();
    AutoInitializeRegistrantsIpDrv();
    int32 Lookup = 0;
    AutoInitializeRegistrantsVantorGame(Lookup);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
    {
        return 0;
    }
    // A link without a socket: its answers are built and refused, its records and events work as in play. A
    // fixed name keeps each run from adding one to the name table.
    static const FName LinkName("AgentLink");
    UUVNTcpLinkDS* Link = ConstructObject<UUVNTcpLinkDS>(UUVNTcpLinkDS::StaticClass(), nullptr, LinkName);
    // The first byte sets the size of the pieces the stream arrives in.
    const std::size_t Piece = 1 + Data[0] % 64;
    for (std::size_t Offset = 1; Offset < Size; Offset += Piece)
    {
        const int32 Room = 65535 - Link->ReceiveBuffer.Num();
        const int32 Count =
            static_cast<int32>(std::min<std::size_t>({Piece, Size - Offset, static_cast<std::size_t>(Room)}));
        Link->ReceiveBuffer.Append(Data + Offset, Count);
        Link->DispatchFrames();
    }
    FObjectRegistry::FreeAll();
    return 0;
}
