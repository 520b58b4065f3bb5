/*
 * Carries bunches between the channels and the transport. On the way out, SendRawBunch puts a
 * header before the payload in SendBuffer, and FlushNet takes the packet through the simulation to
 * Transmit and LowLevelSend. On the way in, ReceivedRawPacket counts the bytes and ReceivedPacket
 * cuts them into bunches, opening a channel where one is needed. Tick releases lagged packets,
 * ticks the channels and keeps the statistics, all on the driver's clock. A channel class must be
 * registered through InitChannelClass before a channel of its type can be made, and
 * HandleConnectionLost ends a run by letting go of the driver.
 */
#include "VNNetConnection.h"

#include "ClassLoading.h"
#include "EngineNames.h"
#include "VNChannel.h"
#include "VNNetDriver.h"
#include "VNNetworkLevel.h"

#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/World/GameInfo.h"
#include "Platform/World/World.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fmt/chrono.h>
#include <random>

namespace
{
// Shared by all connections of the process; a filled entry is kept, since InitChannelClass returns
// early for it.
UClass* GChannelClasses[VNMaxChannelTypes] = {};

constexpr int32 PercentMax = 100;

// Date and time for the connection log lines.
FString TimeStamp()
{
    const std::tm Local = fmt::localtime(std::time(nullptr));
    char Text[32];
    std::strftime(Text, sizeof(Text), "%Y.%m.%d-%H.%M.%S", &Local);
    return FString::FromUtf8(Text);
}

// The game-info object of the world in play, if any; the games of other worlds are not told.
AGameInfo* FindCurrentGameInfo()
{
    return GWorld ? GWorld->GetGameInfo() : nullptr;
}
// The frame-time average is taken once per this many seconds.
constexpr double FrameTimePeriod = 1.0;
} // namespace

float appFrand()
{
    // Seeded at the first call; later calls continue the same sequence.
    static std::mt19937 Generator(std::random_device{}());
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator);
}

void FPacketSimulationSettings::LoadConfig(const TCHAR* Section)
{
    FConfigCache& Config = FConfigCache::Get();
    Config.GetInt(Section, u"PktLoss", PktLoss, u"Engine");
    Config.GetInt(Section, u"PktOrder", PktOrder, u"Engine");
    Config.GetInt(Section, u"PktDup", PktDup, u"Engine");
    Config.GetInt(Section, u"PktLag", PktLag, u"Engine");
    Config.GetInt(Section, u"PktLagVariance", PktLagVariance, u"Engine");
    // A loss of 150 becomes 100 and -5 becomes 0. PktOrder is used as a switch and PktLag is a
    // time, so neither has a percentage range.
    PktLoss = std::clamp(PktLoss, 0, PercentMax);
    PktDup = std::clamp(PktDup, 0, PercentMax);
    PktLagVariance = std::clamp(PktLagVariance, 0, PercentMax);
}

// One setting found is enough for true: "PktLag=100" alone succeeds. The values are clamped as in
// LoadConfig, so "PktLoss=250" is kept as 100.
bool FPacketSimulationSettings::ParseSettings(std::u16string_view Stream)
{
    bool bParsed = false;
    if (Parse(Stream, u"PktLoss=", PktLoss))
    {
        PktLoss = std::clamp(PktLoss, 0, PercentMax);
        bParsed = true;
    }
    if (Parse(Stream, u"PktOrder=", PktOrder))
    {
        bParsed = true;
    }
    if (Parse(Stream, u"PktLag=", PktLag))
    {
        bParsed = true;
    }
    if (Parse(Stream, u"PktDup=", PktDup))
    {
        PktDup = std::clamp(PktDup, 0, PercentMax);
        bParsed = true;
    }
    if (Parse(Stream, u"PktLagVariance=", PktLagVariance))
    {
        PktLagVariance = std::clamp(PktLagVariance, 0, PercentMax);
        bParsed = true;
    }
    return bParsed;
}

UVNNetConnection::UVNNetConnection() = default;

UClass* UVNNetConnection::GetChannelClass(int32 ChannelType)
{
    // Null means either a type outside the table or a type with no class registered; callers treat
    // both as a type that cannot be opened.
    return ChannelType >= 0 && ChannelType < VNMaxChannelTypes ? GChannelClasses[ChannelType] : nullptr;
}

bool UVNNetConnection::InitChannelClass(int32 ChannelType, const FString& ClassName)
{
    if (ChannelType < 0 || ChannelType >= VNMaxChannelTypes)
    {
        return false;
    }
    // The first class registered for a type wins: a later call with another name returns true and
    // loads nothing.
    if (GChannelClasses[ChannelType])
    {
        return true;
    }
    if (!ClassName.IsEmpty())
    {
        GChannelClasses[ChannelType] = LoadClassByName(UVNChannel::StaticClass(), ClassName, true);
        if (!GChannelClasses[ChannelType])
        {
            VLog(NAME_VNNet, "UVNNetConnection::InitChannelClass(): Failed to load class '%s'", ClassName);
        }
    }
    // An empty name for a type without a class also ends here, with false.
    return GChannelClasses[ChannelType] != nullptr;
}

FString UVNNetConnection::LowLevelGetRemoteAddress(bool /*bAppendPort*/)
{
    appErrorf("Pure virtual not implemented (%s)", "UVNNetConnection::LowLevelGetRemoteAddress");
}

FString UVNNetConnection::LowLevelDescribe()
{
    appErrorf("Pure virtual not implemented (%s)", "UVNNetConnection::LowLevelDescribe");
}

void UVNNetConnection::LowLevelSend(const uint8* /*Data*/, int32 /*Count*/)
{
    // FlushNet reaches this through Transmit, so a transport subclass has to override it before
    // anything can be sent.
    appErrorf("Pure virtual not implemented (%s)", "UVNNetConnection::LowLevelSend");
}

void UVNNetConnection::InitOut()
{
    // The buffer is measured in bits: a limit of 1000 bytes gives 8000. MaxPacketSize must
    // therefore be set before this runs, or there is no room for a bunch.
    SendBuffer.Reset(int64(MaxPacketSize) * 8);
}

void UVNNetConnection::AssertValid() {}

void UVNNetConnection::Transmit(const uint8* Data, int32 Count)
{
    if (Driver && Driver->HasSocket())
    {
        LowLevelSend(Data, Count);
    }
}

// Sends the buffer as one packet and starts a new one. The simulation modes exclude each other:
// reordering goes before lag, and duplication acts only when both are off. Loss applies in all
// three.
void UVNNetConnection::FlushNet(bool bIgnoreSimulation)
{
    // Cleared even when the buffer is empty, so that Tick does not come back for nothing.
    bTimeSensitive = 0;
    if (SendBuffer.GetNumBits() == 0)
    {
        return;
    }
    // The transport counts in bytes, so a last partial byte is filled up first.
    SendBuffer.PadToByte();
    const uint8* Data = SendBuffer.GetData();
    const int32 Count = static_cast<int32>(SendBuffer.GetNumBytes());
    const double Now = Driver ? Driver->Time : 0.0;
    // A connection that is being destroyed sends what it has at once.
    const bool bDestroying = HasAnyFlags(RF_Destroyed) || (Driver && Driver->HasAnyFlags(RF_Destroyed));
    const FPacketSimulationSettings& Sim = PacketSimulation;
    if (State == EVNConnectionState::Closed || bDestroying || bIgnoreSimulation)
    {
        Transmit(Data, Count);
    }
    else if (Sim.PktOrder)
    {
        // The new packet joins those held back, then each has an even chance of leaving now. One
        // that stays waits for a later flush, and packets sent after it may overtake it.
        DelayedPackets.Add({TArray<uint8>(Data, Count), Now});
        // Walking down means that RemoveAt shifts only slots already visited.
        for (int32 Slot = DelayedPackets.Num() - 1; Slot >= 0; --Slot)
        {
            if (appFrand() > 0.5f)
            {
                // With PktLoss at 5, about five draws in a hundred fall at or below the limit and
                // the packet is dropped. Zero skips the draw.
                if (!Sim.PktLoss || appFrand() * 100.0f > static_cast<float>(Sim.PktLoss))
                {
                    Transmit(DelayedPackets[Slot].Data.GetData(), DelayedPackets[Slot].Data.Num());
                }
                DelayedPackets.RemoveAt(Slot);
            }
        }
    }
    else if (Sim.PktLag)
    {
        if (!Sim.PktLoss || appFrand() * 100.0f > static_cast<float>(Sim.PktLoss))
        {
            // The draw spreads the delay evenly around PktLag: with a lag of 100 and a variance of
            // 20, draws of 0, 0.5 and nearly 1 give 0.08, 0.1 and almost 0.12 seconds. Tick sends
            // the packet once that time has passed.
            const double Delay = (Sim.PktLag + 2.0 * (appFrand() - 0.5) * Sim.PktLagVariance) / 1000.0;
            DelayedPackets.Add({TArray<uint8>(Data, Count), Now + Delay});
        }
    }
    else
    {
        if (!Sim.PktLoss || appFrand() * 100.0f >= static_cast<float>(Sim.PktLoss))
        {
            Transmit(Data, Count);
            if (Sim.PktDup && appFrand() * 100.0f < static_cast<float>(Sim.PktDup))
            {
                Transmit(Data, Count);
            }
        }
    }
    // Counted whatever the simulation did: a dropped or delayed packet counts as sent, a
    // duplicated one counts once.
    ++OutPackets;
    OutBytes += Count + PacketOverhead;
    if (Driver)
    {
        ++Driver->OutPackets;
        Driver->OutBytes += Count + PacketOverhead;
    }
    LastSendTime = Now;
    // Data points into SendBuffer, so the buffer may be reset only after the last use of the
    // packet.
    InitOut();
}

void UVNNetConnection::Tick()
{
    AssertValid();
    if (State == EVNConnectionState::Pending)
    {
        CheckConnectionAttempt();
    }
    const double Now = Driver ? Driver->Time : 0.0;
    if (PacketSimulation.PktLag)
    {
        for (int32 Slot = 0; Slot < DelayedPackets.Num();)
        {
            // After a removal the next packet moves into this slot, so Slot advances only when
            // nothing was taken out.
            if (Now > DelayedPackets[Slot].SendTime)
            {
                // The bytes are moved out first because RemoveAt destroys the entry that held
                // them.
                const TArray<uint8> Packet = std::move(DelayedPackets[Slot].Data);
                DelayedPackets.RemoveAt(Slot);
                Transmit(Packet.GetData(), Packet.Num());
            }
            else
            {
                ++Slot;
            }
        }
    }
    const double FrameDelta = Now - LastTickTime;
    FrameTime = static_cast<float>(FrameDelta);
    CumulativeTime += FrameDelta;
    ++CountedFrames;
    // 50 frames that add up to 1.02 seconds give an average of 0.0204; then a new period starts.
    if (CumulativeTime > FrameTimePeriod)
    {
        AverageFrameTime = CumulativeTime / CountedFrames;
        CumulativeTime = 0.0;
        CountedFrames = 0;
    }
    if (Driver && Now - StatUpdateTime > Driver->StatPeriod)
    {
        // One sample, the time since a packet last came in, rather than an average or a round
        // trip. A BestLag of zero stands for no sample yet.
        AvgLag = static_cast<float>(Now - LastReceiveTime);
        BestLag = BestLag == 0.0f ? AvgLag : std::min(BestLag, AvgLag);
        StatUpdateTime = Now;
    }
    if (State == EVNConnectionState::Pending || State == EVNConnectionState::Open)
    {
        for (int32 Slot = OpenChannels.Num() - 1; Slot >= 0; --Slot)
        {
            // The bound is tested again because a channel's tick may shorten the list while it is
            // being walked.
            if (Slot < OpenChannels.Num())
            {
                OpenChannels[Slot]->Tick();
            }
        }
        // A connection cannot go on without its control channel, so channel 0 has to exist before
        // the first tick in the Pending or Open state.
        if (!Channels[0])
        {
            State = EVNConnectionState::Closed;
        }
    }
    if (bTimeSensitive || (Driver && Now - LastSendTime > Driver->KeepAliveTime))
    {
        FlushNet(false);
    }
    // QueuedBytes falls by what the net speed allows for the frame, but to no less than two
    // frames' worth. At 2600 bytes per second and half a second per frame, it goes from 0 to
    // -1300, then -2600, and stays there.
    const int32 Drained = static_cast<int32>(CurrentNetSpeed * FrameDelta);
    QueuedBytes = std::max(QueuedBytes - Drained, -2 * Drained);
    LastTickTime = Now;
}

bool UVNNetConnection::IsNetReady()
{
    // A negative QueuedBytes is credit: with -1300, up to 1300 buffered bytes still count as
    // ready.
    return SendBuffer.GetNumBytes() + QueuedBytes <= 0;
}

int32 UVNNetConnection::GetRemoteIpAddress()
{
    return 0;
}

int32 UVNNetConnection::GetRemotePort()
{
    return 0;
}

void UVNNetConnection::Close(bool bInError)
{
    // HandleConnectionLost clears Driver, so a close after it does nothing.
    if (!Driver)
    {
        return;
    }
    // Closing again an already Closed connection skips the log line; the steps below still run.
    if (State != EVNConnectionState::Closed)
    {
        VLog(FName(u"NetComeGo"), "Close %s %s %s %s", Driver->GetName(), GetName(), LowLevelGetRemoteAddress(true),
             TimeStamp());
    }
    if (Channels[0])
    {
        Channels[0]->Close();
    }
    State = bInError ? EVNConnectionState::Error : EVNConnectionState::Closed;
    // Sends what is still buffered. In the Closed state the packet goes past the simulation, which
    // might otherwise hold it for a tick that does not come.
    FlushNet(false);
}

void UVNNetConnection::HandleConnectionLost(bool bInError)
{
    // Must come first: Close needs Driver, which is cleared at the end.
    Close(bInError);
    if (Driver && Driver->ServerConnection)
    {
        // Driver code that sends through ServerConnection tests this pointer again afterwards to
        // notice the loss.
        Driver->ServerConnection = nullptr;
    }
    for (int32 Slot = OpenChannels.Num() - 1; Slot >= 0; --Slot)
    {
        if (Slot < OpenChannels.Num() && !OpenChannels[Slot]->IsPendingKill())
        {
            UVNChannel* Channel = OpenChannels[Slot];
            // Marked before the clean-up, so that a nested pass over the channels skips this one.
            Channel->MarkPendingKill();
            Channel->CleanUp();
        }
    }
    if (GEngine && !IsExitRequested())
    {
        if (AGameInfo* Game = FindCurrentGameInfo())
        {
            Game->eventNotifyPendingConnectionLostVN();
        }
    }
    // From here on Close returns at once and Transmit discards its data.
    Driver = nullptr;
}

void UVNNetConnection::InitNetSpeed()
{
    const UPlayer* Defaults = static_cast<const UPlayer*>(UPlayer::StaticClass()->GetDefaultObject());
    // Reads the URL member, so URL has to be set before the speed is chosen.
    int32 Speed = URL.HasOption(u"LAN") ? Defaults->ConfiguredLanSpeed : Defaults->ConfiguredInternetSpeed;
    if (Speed == 0)
    {
        Speed = DefaultNetSpeed;
    }
    // A configured 0 becomes 2600, 1000 is raised to 1800, and 10000 stays as it is.
    CurrentNetSpeed = std::max(Speed, MinNetSpeed);
}

void UVNNetConnection::InitConnectionBase(UVNNetDriver* InDriver, EVNConnectionState InState, int32 InNetSpeed)
{
    Driver = InDriver;
    MaxPacketSize = VNMaxPacketSize;
    PacketOverhead = 0;
    State = InState;
    PacketSimulation = InDriver->PacketSimulation;
    if (InNetSpeed == 0)
    {
        InitNetSpeed();
    }
    else
    {
        // A speed given by the caller is taken as it is, without the minimum that InitNetSpeed
        // applies.
        CurrentNetSpeed = InNetSpeed;
    }
}

// Sets only the packet limits, the simulation and the speed. Driver, State and URL stay untouched:
// an override has to set them, and URL before calling this if its LAN option is to count.
// MaxPacketSize is also what InitOut sizes the buffer by.
void UVNNetConnection::InitConnection(UVNNetDriver* InDriver, FSocket* /*InSocket*/, const FInternetIpAddr& /*Address*/,
                                      EVNConnectionState /*InState*/, const FURL& /*InURL*/, int32 InMaxPacketSize,
                                      int32 InPacketOverhead)
{
    MaxPacketSize = InMaxPacketSize;
    PacketOverhead = InPacketOverhead;
    PacketSimulation = InDriver->PacketSimulation;
    InitNetSpeed();
}

// Like InitConnection, leaves Driver and State to the override; the URL of the earlier run still
// decides between LAN and internet speed.
void UVNNetConnection::InitReconnect(UVNNetDriver* InDriver, FSocket* /*InSocket*/, EVNConnectionState /*InState*/,
                                     int32 InMaxPacketSize, int32 InPacketOverhead)
{
    MaxPacketSize = InMaxPacketSize;
    PacketOverhead = InPacketOverhead;
    PacketSimulation = InDriver->PacketSimulation;
    InitNetSpeed();
}

void UVNNetConnection::CheckConnectionAttempt() {}

bool UVNNetConnection::Exec(std::u16string_view Command)
{
    if (UPlayer::Exec(Command))
    {
        return true;
    }
    return GEngine && GEngine->Exec(Command);
}

// A Slot of -1 asks for the first free one. Each way to fail gives null and leaves the table and
// OpenChannels unchanged.
UVNChannel* UVNNetConnection::CreateChannel(int32 ChannelType, int32 Slot)
{
    if (Slot == -1)
    {
        // Slot 0 is kept for the control channel: with slots 0 to 2 taken, another type gets 3,
        // and with none taken it gets 1.
        const int32 First = ChannelType == VNControlChannelType ? 0 : 1;
        for (Slot = First; Slot < VNMaxChannels && Channels[Slot]; ++Slot)
        {
        }
        if (Slot == VNMaxChannels)
        {
            return nullptr;
        }
    }
    UClass* ChannelClass = GetChannelClass(ChannelType);
    // An occupied slot is refused rather than replaced, so a channel in use is not lost from the
    // table.
    if (!ChannelClass || Slot < 0 || Slot >= VNMaxChannels || Channels[Slot])
    {
        return nullptr;
    }
    UVNChannel* Channel = ConstructObject<UVNChannel>(ChannelClass);
    if (!Channel)
    {
        return nullptr;
    }
    Channel->Init(this, Slot);
    Channels[Slot] = Channel;
    OpenChannels.Add(Channel);
    return Channel;
}

// Must not run inside a call on one of the channels, since the objects are freed here.
void UVNNetConnection::FreeChannels()
{
    for (UVNChannel* Channel : OpenChannels)
    {
        Channel->MarkPendingKill();
        Channel->Connection = nullptr;
        // A channel may already be in the closed list; a second entry would free it twice.
        ClosedChannels.AddUnique(Channel);
    }
    OpenChannels.Empty();
    for (UVNChannel*& Slot : Channels)
    {
        Slot = nullptr;
    }
    for (UVNChannel* Channel : ClosedChannels)
    {
        FObjectRegistry::Free(Channel);
    }
    ClosedChannels.Empty();
}

int32 UVNNetConnection::SendRawBunch(FVNOutBunch& Bunch)
{
    if (Driver)
    {
        ++Driver->OutBunches;
    }
    bTimeSensitive = 1;
    FBitWriter Header(int64(VNBunchHeaderBytes) * 8);
    FVNBunchHeader Fields;
    // The size on the wire includes the header: ten payload bytes give 14. ReceivedPacket
    // subtracts the header again.
    Fields.Size = static_cast<uint16>(Bunch.GetNumBytes() + VNBunchHeaderBytes);
    Fields.ChIndex = static_cast<uint8>(Bunch.ChIndex);
    Fields.ChType = static_cast<uint8>(Bunch.ChType);
    Fields.Write(Header);
    // A packet still waiting goes out first, so that this bunch starts in an empty buffer.
    if (SendBuffer.GetNumBits() >= int64(VNBunchHeaderBytes) * 8)
    {
        FlushNet(false);
    }
    const int64 Needed = Header.GetNumBits() + Bunch.GetNumBits();
    // With a limit of 512 bytes, or 4096 bits, a 32-bit header leaves room for 508 payload bytes.
    // Going over is a fatal error, so callers must keep bunches within the limit.
    if (SendBuffer.GetNumBits() + Needed > int64(MaxPacketSize) * 8)
    {
        appErrorf("PreSend overflowed: %i+%i>%i", static_cast<int32>(SendBuffer.GetNumBits()),
                  static_cast<int32>(Needed), MaxPacketSize * 8);
    }
    Bunch.Time = Driver ? Driver->Time : 0.0;
    SendBuffer.SerializeBits(Header.GetData(), Header.GetNumBits());
    SendBuffer.SerializeBits(Bunch.GetData(), Bunch.GetNumBits());
    // Every bunch leaves as a packet of its own.
    FlushNet(false);
    return 0;
}

void UVNNetConnection::ReceivedRawPacket(const uint8* Data, int32 Count)
{
    InBytes += Count + PacketOverhead;
    ++InPackets;
    if (Driver)
    {
        Driver->InBytes += Count + PacketOverhead;
        ++Driver->InPackets;
    }
    // An empty packet is counted but does not refresh LastReceiveTime.
    if (Count > 0)
    {
        FBitReader Reader(Data, int64(Count) * 8);
        ReceivedPacket(Reader);
    }
}

void UVNNetConnection::ReceivedPacket(FBitReader& Reader)
{
    AssertValid();
    if (Reader.IsError())
    {
        return;
    }
    LastReceiveTime = Driver ? Driver->Time : 0.0;
    ++InPackets;
    if (Reader.AtEnd())
    {
        return;
    }
    // The state is tested for each bunch because handling one may close the connection; the rest
    // of the packet is then dropped.
    while (State == EVNConnectionState::Pending || State == EVNConnectionState::Open)
    {
        FVNBunchHeader Header;
        if (!Header.Read(Reader))
        {
            return;
        }
        // The lower bound keeps the payload length below from going negative: a size of 4 gives 0
        // bits and 14 gives 80.
        if (Header.Size < VNBunchHeaderBytes || Header.Size > MaxPacketSize)
        {
            VLog(NAME_VNNet, "Received a bunch of %d bytes, outside 4 to %d: closing", static_cast<int32>(Header.Size),
                 MaxPacketSize);
            Close(true);
            return;
        }
        FVNInBunch Bunch(this);
        Bunch.ChIndex = Header.ChIndex;
        Bunch.ChType = Header.ChType;
        // A payload cut short ends the packet without closing the connection.
        if (!Bunch.LoadPayload(Reader, int64(Header.Size) * 8 - int64(VNBunchHeaderBytes) * 8))
        {
            return;
        }
        // The index is one byte and there are 256 slots, so it cannot fall outside the table.
        UVNChannel* Channel = Channels[Header.ChIndex];
        const bool bOpensControl = Header.ChIndex == 0 && Header.ChType == VNControlChannelType;
        // Until channel 0 exists, the only bunch accepted is one that opens it, with index 0 and
        // the control type.
        if (!Channel && !bOpensControl && !Channels[0])
        {
            VLog(FName(u"DevNetTraffic"), "Received bunch before connected");
            Close(false);
            return;
        }
        if (!Channel)
        {
            // Without a class for the type the rest of the packet is abandoned, but the connection
            // stays open.
            if (Header.ChType >= VNMaxChannelTypes || !GetChannelClass(Header.ChType))
            {
                return;
            }
            Channel = CreateChannel(Header.ChType, Header.ChIndex);
            if (!Channel)
            {
                return;
            }
            // Having no driver or no Notify counts as a refusal.
            const bool bAccepted = Driver && Driver->Notify && Driver->Notify->NotifyAcceptingChannel(Channel);
            if (!bAccepted)
            {
                Channel->MarkPendingKill();
                Channel->CleanUp();
                // Nothing refers to a refused channel: freed at once, so a server that keeps opening channels
                // does not pile them up.
                ClosedChannels.RemoveItem(Channel);
                FObjectRegistry::Free(Channel);
                if (Header.ChIndex == 0)
                {
                    // Without a control channel there is nothing to go on with; this also ends the
                    // loop.
                    State = EVNConnectionState::Closed;
                }
                // The payload has already been read, so the reader stands at the next header.
                continue;
            }
        }
        Channel->ReceivedBunch(Bunch);
        if (Driver)
        {
            ++Driver->InBunches;
        }
        if (Reader.AtEnd())
        {
            return;
        }
    }
}

void UVNNetConnection::FinishDestroy()
{
    // The class's template object has no connection to lose.
    if (!IsTemplate())
    {
        HandleConnectionLost(false);
    }
    Super::FinishDestroy();
}
