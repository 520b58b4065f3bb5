// The received VN stream: any bytes, in any cuts, reach the TCP driver's bunch cutting, the connection's bunch
// routing, the control channel and the client level's message handlers.
#include "Development/Src/Engine/Src/EnginePackage.h"
#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/IpDrv/Src/VNTcpNetDriver.h"
#include "Development/Src/VantorGame/Src/Network/VNNetworkLevelClient.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static const bool bRegistered = []
    {
        AutoInitializeRegistrantsEngine();
        AutoInitializeRegistrantsIpDrv();
        int32 Lookup = 0;
        AutoInitializeRegistrantsVantorGame(Lookup);
        return true;
    }();
    (void)bRegistered;
    if (Size == 0)
    {
        return 0;
    }

    // A connection with no socket: what the client answers is built and then discarded.
    UVNNetworkLevelClient* Level = ConstructObject<UVNNetworkLevelClient>();
    UVNTcpNetDriver* Driver = ConstructObject<UVNTcpNetDriver>();
    Level->Driver = Driver;
    Driver->Notify = Level;
    UVNTcpipConnection* Connection = ConstructObject<UVNTcpipConnection>();
    FURL URL;
    URL.VNHost = u"127.0.0.1";
    Connection->InitConnection(Driver, nullptr, {}, EVNConnectionState::Pending, URL, 0, 0);
    Connection->State = EVNConnectionState::Open;
    Driver->ServerConnection = Connection;
    Connection->InitChannelClass(VNControlChannelType, u"VantorGame.VNControlChannelClient");
    Connection->CreateChannel(VNControlChannelType, 0);

    // The first byte sets the size of the pieces the stream arrives in.
    const std::size_t Piece = 1 + Data[0] % 64;
    for (std::size_t Offset = 1; Offset < Size; Offset += Piece)
    {
        const std::size_t Count = Offset + Piece <= Size ? Piece : Size - Offset;
        Driver->ReceiveBytes(Data + Offset, static_cast<int32>(Count));
        Connection->Tick();
    }
    FObjectRegistry::FreeAll();
    return 0;
}
