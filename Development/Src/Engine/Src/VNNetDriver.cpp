/*
 * Owns the clock, the traffic counters and the one server connection, and answers the console
 * commands that test them. InitConnect and Reconnect only make sure that the connection class is
 * loaded and store the notify object; opening a socket and creating the connection are left to a
 * transport subclass. In each frame TickDispatch has to come before TickFlush, since it advances
 * the time by which the connection's tick measures lag and delays.
 */
#include "VNNetDriver.h"

#include "ClassLoading.h"
#include "EngineNames.h"
#include "VNChannel.h"
#include "VNControlMessage.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/ConfigProperties.h"

CONFIG_PROPERTIES(UVNNetDriver, CONFIG(ConnectionTimeout), CONFIG(InitialConnectTimeout), CONFIG(KeepAliveTime),
                  CONFIG(ReconnectionDelay), CONFIG(ServerTravelPause), CONFIG(MaxClientRate),
                  CONFIG(MaxInternetClientRate), CONFIG(NetServerMaxTickRate), CONFIG(bClampListenServerTickRate),
                  CONFIG(NetConnectionClassName), CONFIG(ControlChannelClassName))

namespace
{
// Flood messages "NETFLOOD" sends at most, one control channel queue's worth.
constexpr int32 FloodMessageCount = 256;
// The longest text "NETDEBUGTEXT" sends, in characters.
constexpr int32 MaxDebugTextLength = 1023;

// The next token of a command: a word, or a text in double quotes.
FString ParseQuotedToken(std::u16string_view& Stream)
{
    while (!Stream.empty() && (Stream.front() == u' ' || Stream.front() == u'\t'))
    {
        Stream.remove_prefix(1);
    }
    std::u16string Token;
    if (!Stream.empty() && Stream.front() == u'"')
    {
        Stream.remove_prefix(1);
        // For "a b" c the token is a b, without the quotes, and the stream goes on after the
        // closing quote. Without a closing quote the token takes all that is left.
        while (!Stream.empty() && Stream.front() != u'"')
        {
            Token += Stream.front();
            Stream.remove_prefix(1);
        }
        if (!Stream.empty())
        {
            Stream.remove_prefix(1);
        }
    }
    else
    {
        while (!Stream.empty() && Stream.front() != u' ' && Stream.front() != u'\t')
        {
            Token += Stream.front();
            Stream.remove_prefix(1);
        }
    }
    // Cut only after the whole token has been consumed, so the surplus of a long text is not left
    // in the stream as another word.
    if (Token.size() > static_cast<std::size_t>(MaxDebugTextLength))
    {
        Token.resize(static_cast<std::size_t>(MaxDebugTextLength));
    }
    return FString(Token);
}
} // namespace

UVNNetDriver::UVNNetDriver()
    : MaxClientRate(15000)
    , MaxInternetClientRate(10000)
{
    // The configuration properties are read by whoever makes the driver, once the whole object exists
    // (UGameEngine::CreateVNServerNetDriver): a subclass's own properties are not there yet.
    if (!IsTemplate())
    {
        StatPeriod = 1.0f;
        PacketSimulation.LoadConfig(u"PacketSimulationSettings");
        // Runs after the configuration is read, so a setting on the command line wins.
        PacketSimulation.ParseSettings(FCommandLine::Get().View());
    }
}

bool UVNNetDriver::InitBase()
{
    // A class already loaded is kept, so a reconnect does not look it up again. With neither a
    // class nor a name, the result is false.
    if (!NetConnectionClass && !NetConnectionClassName.IsEmpty())
    {
        NetConnectionClass = LoadClassByName(UVNNetConnection::StaticClass(), NetConnectionClassName, true);
        if (!NetConnectionClass)
        {
            VLog(NAME_Error, "Failed to load class '%s'", NetConnectionClassName);
        }
    }
    return NetConnectionClass != nullptr;
}

void UVNNetDriver::LowLevelDestroy()
{
    appErrorf("Pure virtual not implemented (%s)", "UVNNetDriver::LowLevelDestroy");
}

FString UVNNetDriver::LowLevelGetNetworkNumber()
{
    appErrorf("Pure virtual not implemented (%s)", "UVNNetDriver::LowLevelGetNetworkNumber");
}

void UVNNetDriver::AssertValid() {}

bool UVNNetDriver::InitConnect(FVNNetworkNotify* InNotify, const FURL& /*ConnectURL*/, FString& /*Error*/)
{
    if (!InitBase())
    {
        return false;
    }
    // Stored only on success. ReceivedPacket asks this object whether to accept a new channel and
    // refuses the channel while it is null.
    Notify = InNotify;
    return true;
}

bool UVNNetDriver::Reconnect(FVNNetworkNotify* InNotify, FString& /*Error*/)
{
    if (!InitBase())
    {
        return false;
    }
    Notify = InNotify;
    return true;
}

void UVNNetDriver::TickFlush()
{
    const double Elapsed = Time - StatUpdateTime;
    // Rates are taken over the time really elapsed: 3000 bytes in 1.5 seconds give 2000 per
    // second. The byte counters then start again from zero.
    if (Elapsed > StatPeriod)
    {
        InBytesPerSecond = static_cast<int32>(InBytes / Elapsed);
        OutBytesPerSecond = static_cast<int32>(OutBytes / Elapsed);
        InBytes = 0;
        OutBytes = 0;
        StatUpdateTime = Time;
    }
    if (ServerConnection)
    {
        ServerConnection->Tick();
    }
}

void UVNNetDriver::TickDispatch(float DeltaTime)
{
    Time += DeltaTime;
    // These four count a single frame, unlike the byte counters, which run for a whole statistics
    // period. An override has to receive its packets after this reset for them to be counted.
    InPackets = 0;
    OutPackets = 0;
    InBunches = 0;
    OutBunches = 0;
}

bool UVNNetDriver::PrepareReconnect()
{
    return true;
}

bool UVNNetDriver::IsServerConnectionBroken()
{
    return false;
}

bool UVNNetDriver::HasSocket()
{
    // While this answers false, the connection's Transmit discards each packet, so a transport has
    // to override it.
    return false;
}

bool UVNNetDriver::Exec(std::u16string_view Command)
{
    std::u16string_view Stream = Command;
    if (ParseCommand(Stream, u"SOCKETS"))
    {
        VLog(NAME_Log, "%s Connections:", GetDescription());
        if (ServerConnection)
        {
            VLog(NAME_Log, "   Server %s", ServerConnection->LowLevelDescribe());
            for (UVNChannel* Channel : ServerConnection->OpenChannels)
            {
                VLog(NAME_Log, "      Channel %i: %s", Channel->ChIndex, Channel->Describe());
            }
        }
        return true;
    }
    if (ParseCommand(Stream, u"NETFLOOD"))
    {
        if (ServerConnection)
        {
            VLog(NAME_Log, "Flooding connection 0 with control messages");
            for (int32 Slot = 0;
                 Slot < FloodMessageCount && ServerConnection && ServerConnection->State == EVNConnectionState::Open;
                 ++Slot)
            {
                // Send takes its parameters by non-const reference, so the speed is copied to a
                // local variable first.
                int32 NetSpeed = ServerConnection->CurrentNetSpeed;
                FVNNetControlMessage<NMTVN_Netspeed>::Send(ServerConnection, NetSpeed);
                ServerConnection->FlushNet(false);
            }
        }
        return true;
    }
    // Parsed into a copy, from the full command rather than the stream. A command with no
    // simulation setting leaves the driver's values alone and falls through to the tests below.
    FPacketSimulationSettings Settings = PacketSimulation;
    if (Settings.ParseSettings(Command))
    {
        PacketSimulation = Settings;
        if (ServerConnection)
        {
            // The connection works with its own copy, taken when it was initialised, so a change
            // has to be passed on to it.
            ServerConnection->PacketSimulation = PacketSimulation;
        }
        return true;
    }
    if (ParseCommand(Stream, u"NETDEBUGTEXT"))
    {
        if (ServerConnection)
        {
            FString Text = ParseQuotedToken(Stream);
            VLog(NAME_VNNet, "%s sending NMTVN_DebugText [%s] to [%s]", GetDescription(), Text,
                 ServerConnection->LowLevelDescribe());
            FVNNetControlMessage<NMTVN_DebugText>::Send(ServerConnection, Text);
            // Sending may have lost the connection and cleared the pointer.
            if (ServerConnection)
            {
                ServerConnection->FlushNet(true);
            }
        }
        return true;
    }
    if (ParseCommand(Stream, u"NETDISCONNECT"))
    {
        if (ServerConnection)
        {
            VLog(NAME_VNNet, "%s disconnecting connection from host [%s]", GetDescription(),
                 ServerConnection->LowLevelDescribe());
            FString Message(u"NETDISCONNECT MSG");
            // Only tells the other end: the connection is not closed by this command itself.
            FVNNetControlMessage<NMTVN_Error>::Send(ServerConnection, Message);
        }
        return true;
    }
    return false;
}

void UVNNetDriver::FinishDestroy()
{
    if (!IsTemplate())
    {
        if (ServerConnection)
        {
            // Comes before LowLevelDestroy, so the closing connection can still flush its last
            // packet through the socket. It also clears ServerConnection and the connection's
            // pointer back to this driver.
            ServerConnection->HandleConnectionLost(true);
        }
        LowLevelDestroy();
    }
    Super::FinishDestroy();
}
