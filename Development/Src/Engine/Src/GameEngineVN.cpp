// The game engine's part of the persistent VN connection: the driver and level factories, the level's
// creation after the first browse, its tick with the reconnect or the end of the connection, the progress
// messages, the cancel at exit and the console commands.
#include "AudioDevice.h"
#include "ClassLoading.h"
#include "EngineNames.h"
#include "EngineServices.h"
#include "GameEngine.h"
#include "GameViewportClient.h"
#include "VNChannel.h"
#include "VNNetDriver.h"
#include "VNNetworkLevel.h"

#include "Platform/Core/Log.h"
#include "Platform/Script/Natives.h"

#include <initializer_list>

NATIVES(UGameEngine, NATIVE(VNNet_SendUserID))

namespace
{
// Fills the "%s" placeholders of a localised format in order; any other text, a stray '%' included, stays as
// it is, so a format from the localisation files can never read arguments that are not there.
FString FormatLocalized(const FString& Format, std::initializer_list<FString> Args)
{
    FString Result;
    auto Next = Args.begin();
    const std::u16string_view Text = Format.View();
    for (std::size_t Slot = 0; Slot < Text.size(); ++Slot)
    {
        if (Text[Slot] == u'%' && Slot + 1 < Text.size() && Text[Slot + 1] == u's')
        {
            if (Next != Args.end())
            {
                Result += *Next++;
            }
            ++Slot;
        }
        else if (Text[Slot] == u'%' && Slot + 1 < Text.size() && Text[Slot + 1] == u'%')
        {
            Result += u'%';
            ++Slot;
        }
        else
        {
            Result += Text[Slot];
        }
    }
    return Result;
}

// A class from the engine configuration key, else from its fall-back key (which warns when it fails).
UClass* LoadConfiguredClass(UClass* BaseClass, const TCHAR* Key, const TCHAR* FallbackKey)
{
    UClass* Class = LoadClassByName(BaseClass, Key, true);
    return Class ? Class : LoadClassByName(BaseClass, FallbackKey, false);
}
} // namespace

UVNNetDriver* UGameEngine::CreateVNServerNetDriver()
{
    UClass* DriverClass =
        LoadConfiguredClass(UVNNetDriver::StaticClass(), u"engine-ini:Engine.Engine.VNServerNetworkDevice",
                            u"engine-ini:Engine.Engine.VNServerFallbackNetworkDevice");
    UVNNetDriver* Driver = DriverClass ? ConstructObject<UVNNetDriver>(DriverClass) : nullptr;
    if (Driver)
    {
        Driver->LoadConfig();
    }
    return Driver;
}

UVNNetBaseLevel* UGameEngine::CreateVNNetworkLevel()
{
    UClass* LevelClass = LoadConfiguredClass(UVNNetBaseLevel::StaticClass(), u"engine-ini:Engine.Engine.VNNetworkLevel",
                                             u"engine-ini:Engine.Engine.VNFallbackNetworkLevel");
    return LevelClass ? ConstructObject<UVNNetBaseLevel>(LevelClass) : nullptr;
}

void UGameEngine::SetProgressVN(uint8 MessageType, const FString& Title, const FString& Message)
{
    if (GameViewport)
    {
        // The event takes the message before the title.
        GameViewport->eventSetProgressMessageVN(MessageType, Message, Title, false);
    }
    else if (!GIsServer)
    {
        VLog(NAME_Warning, "SetProgress(): No GameViewport!");
    }
}

void UGameEngine::InitVNNetworkLevel(const FURL& StartURL)
{
    if (!GIsClient)
    {
        return;
    }
    VNLevel = GEngine ? GEngine->CreateVNNetworkLevel() : CreateVNNetworkLevel();
    if (!VNLevel)
    {
        VLog(NAME_VNNet, "Cannot create Vantor network level!");
        return;
    }
    VNLevel->Connecting(StartURL);
    // Only the driver's presence counts, not what Connecting returned.
    if (!VNLevel->Driver)
    {
        SetProgressVN(PMT_ConnectionFailure, LocalizeEngineError(u"NetworkInit"), VNLevel->ConnectionError);
        DropVNNetworkLevel();
    }
}

void UGameEngine::TickVNNetworkLevel(float DeltaTime)
{
    if (!VNLevel)
    {
        return;
    }
    VNLevel->Tick(DeltaTime);
    if (VNLevel->ConnectionError.IsEmpty())
    {
        return;
    }
    const FString URLText = VNLevel->URL.ToString();
    if (!VNLevel->IsConnectionBroken() && VNLevel->Reconnect())
    {
        VLog(NAME_Log, "%s", FormatLocalized(LocalizeEngineError(u"Pending"), {URLText, VNLevel->ConnectionError}));
        SetProgressVN(PMT_ConnectionFailure, LocalizeEngineError(u"ConnectionFailed_Title"), VNLevel->ConnectionError);
        VNLevel->ConnectionError.Empty();
        return;
    }
    GFullScreenMovie.GameThreadStopMovie(0.0f, false, true);
    VLog(NAME_Log, "%s",
         FormatLocalized(LocalizeEngineError(u"PendingReconnect"), {URLText, VNLevel->ConnectionError}));
    SetProgressVN(PMT_ConnectionFailure, LocalizeEngineError(u"ReconnectionFailed_Title"), VNLevel->ConnectionError);
    DropVNNetworkLevel();
}

void UGameEngine::DropVNNetworkLevel()
{
    UVNNetBaseLevel* Dropped = VNLevel;
    VNLevel = nullptr;
    if (Dropped)
    {
        // Nothing refers to it any more: finished now, as the engine's collection would.
        Dropped->ConditionalDestroy();
        Dropped->MarkPendingKill();
    }
}

void UGameEngine::CancelVNNetworkLevel()
{
    if (!VNLevel)
    {
        return;
    }
    UVNNetDriver* Driver = VNLevel->Driver;
    UVNNetConnection* Connection = Driver ? Driver->ServerConnection : nullptr;
    if (Connection && Connection->Channels[0])
    {
        // So that the server learns of the close.
        Connection->Channels[0]->Close();
        Connection->FlushNet(false);
    }
    DropVNNetworkLevel();
}

void UGameEngine::VNNet_SendUserID(const FString& /*UserID*/)
{
    if (!VNLevel || !VNLevel->GetDriver() || !VNLevel->GetDriver()->ServerConnection)
    {
        return;
    }
    // Connected or not, the user id is not sent: no control message carries it from this client.
}

bool UGameEngine::Exec(std::u16string_view Command)
{
    UVNNetDriver* Driver = VNLevel ? VNLevel->GetDriver() : nullptr;
    if (Driver && Driver->Exec(Command))
    {
        return true;
    }
    if (AudioDevice && AudioDevice->Exec(Command))
    {
        return true;
    }
    return UEngine::Exec(Command);
}
