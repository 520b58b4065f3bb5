// The IP driver package's name table holds every script event its links raise, as the names they raise.
#include "Development/Src/IpDrv/Src/IpDrvNames.h"

#include "Development/Src/IpDrv/Src/VNNetworkLink.h"
#include "Development/Src/IpDrv/Src/VNTcpLink.h"
#include "Development/Src/VantorGame/Src/Network/UVNTcpLink.h"
#include "Development/Src/VantorGame/Src/Network/VantorNetwork.h"

#include <gtest/gtest.h>

TEST(IpDrvNames, TheTableHoldsTheNameOfEveryEventTheLinksRaise)
{
    // A class may have made one of the names before the table is built.
    const FName Existing(u"ReceivedPacket");
    AutoGenerateNamesIpDrv();
    EXPECT_EQ(IPDRV_ReceivedPacket, Existing);

    const std::pair<FName, FName> Raised[] = {
        {IPDRV_Opened, UVNTcpLink::EventDeclaration_Opened.Name},
        {IPDRV_Failed, UVNTcpLink::EventDeclaration_Failed.Name},
        {IPDRV_Accepted, UVNTcpLink::EventDeclaration_Accepted.Name},
        {IPDRV_Closed, UVNTcpLink::EventDeclaration_Closed.Name},
        {IPDRV_ReceivedText, UVNTcpLink::EventDeclaration_ReceivedText.Name},
        {IPDRV_ReceivedLine, UVNTcpLink::EventDeclaration_ReceivedLine.Name},
        {IPDRV_ReceivedBinary, UVNTcpLink::EventDeclaration_ReceivedBinary.Name},
        {IPDRV_Resolved, UVNInternetLink::EventDeclaration_Resolved.Name},
        {IPDRV_ResolveFailed, UVNInternetLink::EventDeclaration_ResolveFailed.Name},
        {IPDRV_Failed, AVNNetworkLink::EventDeclaration_Failed.Name},
        {IPDRV_Resolved, AVNNetworkLink::EventDeclaration_Resolved.Name},
        {IPDRV_ReceivedPacket, UUVNTcpLink::EventDeclaration_ReceivedPacket.Name},
        {IPDRV_ReceivedPacket, AVantorNetwork::EventDeclaration_ReceivedPacket.Name},
    };
    for (const auto& [Name, Event] : Raised)
    {
        EXPECT_EQ(Name, Event) << Event.ToUtf8();
    }

    const FName First = IPDRV_Failed;
    AutoGenerateNamesIpDrv();
    EXPECT_EQ(IPDRV_Failed, First);
}
