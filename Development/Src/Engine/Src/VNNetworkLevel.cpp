/*
 * Runs the client's side of one server connection, from connecting to failure. Connecting obtains
 * a driver and sends NetInfo; from then on Tick examines the connection's state before it
 * dispatches and flushes the driver. Failures meet in ConnectionError, which several methods
 * write. Tick puts in a general text only while it is empty, so a more specific reason set earlier
 * survives. A reconnect takes two steps: Reconnect tears the old link down, and Tick makes the new
 * one after the delay.
 */
#include "VNNetworkLevel.h"

#include "EngineServices.h"
#include "VNChannel.h"
#include "VNControlMessage.h"
#include "VNNetDriver.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/Localization.h"

// Reaching this base version is fatal. appErrorf does not come back, which is why no value is
// returned.
int32 FVNNetworkNotify::NotifyAcceptingConnection()
{
    appErrorf("Pure virtual not implemented (%s)", "FVNNetworkNotify::NotifyAcceptingConnection");
}

void FVNNetworkNotify::NotifyAcceptedConnection(UVNNetConnection* /*Connection*/)
{
    appErrorf("Pure virtual not implemented (%s)", "FVNNetworkNotify::NotifyAcceptedConnection");
}

bool FVNNetworkNotify::NotifyAcceptingChannel(UVNChannel* /*Channel*/)
{
    appErrorf("Pure virtual not implemented (%s)", "FVNNetworkNotify::NotifyAcceptingChannel");
}

void FVNNetworkNotify::NotifyReceivedText(UVNNetConnection* /*Connection*/, uint16 /*MessageType*/,
                                          FVNInBunch& /*Bunch*/)
{
    appErrorf("Pure virtual not implemented (%s)", "FVNNetworkNotify::NotifyReceivedText");
}

// Unlike the other base notifications this one may be left alone by a subclass: progress is then
// dropped silently.
void FVNNetworkNotify::NotifySetProgress(int32 /*MessageType*/, const FString& /*Title*/, const FString& /*Message*/) {}

FString LocalizeEngineError(const TCHAR* Key)
{
    return Localize(u"Errors", Key, u"Engine");
}

UVNNetBaseLevel::UVNNetBaseLevel() = default;

bool UVNNetBaseLevel::Connecting(const FURL& /*ConnectURL*/)
{
    appErrorf("Pure virtual not implemented (%s)", "UVNNetBaseLevel::Connecting");
}

bool UVNNetBaseLevel::Reconnect()
{
    return false;
}

bool UVNNetBaseLevel::IsConnectionBroken()
{
    return false;
}

void UVNNetBaseLevel::Tick(float /*DeltaTime*/)
{
    appErrorf("Pure virtual not implemented (%s)", "UVNNetBaseLevel::Tick");
}

UVNNetDriver* UVNNetBaseLevel::GetDriver()
{
    appErrorf("Pure virtual not implemented (%s)", "UVNNetBaseLevel::GetDriver");
}

void UVNNetBaseLevel::FinishDestroy()
{
    // The driver belongs to the level: it goes with it, closing its socket.
    if (Driver && !IsTemplate())
    {
        Driver->ConditionalDestroy();
        Driver->MarkPendingKill();
    }
    Driver = nullptr;
    Super::FinishDestroy();
}

// Does nothing without a driver or a server connection, so callers need not test for either.
void UVNNetworkLevel::SendNetInfo()
{
    if (UVNNetConnection* Connection = Driver ? Driver->ServerConnection : nullptr)
    {
        FVNNetControlMessage<NMTVN_NetInfo>::Send(Connection, Connection->NetInfoFirst, Connection->NetInfoSecond);
    }
}

bool UVNNetworkLevel::Connecting(const FURL& ConnectURL)
{
    GNetworkProfiler.TrackSessionChange(true, ConnectURL.ToString());
    // Driver must be set before SendNetInfo, which finds the connection through it.
    Driver = GEngine ? GEngine->CreateVNServerNetDriver() : nullptr;
    // The server is the one this level's own URL names.
    if (Driver && Driver->InitConnect(this, URL, ConnectionError))
    {
        SendNetInfo();
        return true;
    }
    // With no driver left, Tick returns at once and IsConnectionBroken answers true.
    Driver = nullptr;
    // A reason given by InitConnect is kept; the general text covers a missing driver or a failure
    // without a reason.
    if (ConnectionError.IsEmpty())
    {
        ConnectionError = LocalizeEngineError(u"NetworkInit");
    }
    return false;
}

bool UVNNetworkLevel::Reconnect()
{
    if (!Driver)
    {
        ConnectionError = LocalizeEngineError(u"NetworkReconnect");
        return false;
    }
    if (UVNNetConnection* Connection = Driver->ServerConnection)
    {
        // Close and flush come before LowLevelDestroy so that they still work on the existing
        // link.
        Connection->Close(false);
        Connection->FlushNet(false);
    }
    Driver->LowLevelDestroy();
    return Driver->PrepareReconnect();
}

bool UVNNetworkLevel::IsConnectionBroken()
{
    // A level that never got a driver counts as broken, and the test also guards the call.
    return !Driver || Driver->IsServerConnectionBroken();
}

void UVNNetworkLevel::Tick(float DeltaTime)
{
    UVNNetConnection* Connection = Driver ? Driver->ServerConnection : nullptr;
    if (!Connection)
    {
        return;
    }
    // Case is ignored when testing for an empty text, as the engine's comparison does.
    if (Connection->State == EVNConnectionState::Closed && ConnectionError.EqualsIgnoreCase(u""))
    {
        ConnectionError = LocalizeEngineError(u"ConnectionFailed");
        return;
    }
    if (Connection->State == EVNConnectionState::Error && ConnectionError.EqualsIgnoreCase(u""))
    {
        ConnectionError = LocalizeEngineError(u"ConnectionError");
        return;
    }
    if (Connection->State == EVNConnectionState::Reconnecting)
    {
        // The timer gathers frame times: from 0, with a delay of 2 seconds and frames of 0.5, the
        // fourth tick makes the attempt.
        Driver->ReconnectTimer += DeltaTime;
        if (Driver->ReconnectTimer >= Driver->ReconnectionDelay)
        {
            if (Driver->Reconnect(this, ConnectionError))
            {
                SendNetInfo();
            }
            else if (Driver->ServerConnection)
            {
                // A failed attempt ends the waiting. The next tick sees Error and supplies a text
                // if Reconnect left none.
                Driver->ServerConnection->State = EVNConnectionState::Error;
            }
        }
    }
    Driver->TickDispatch(DeltaTime);
    Driver->TickFlush();
}

void UVNNetworkLevel::NotifyReceivedText(UVNNetConnection* Connection, uint16 MessageType, FVNInBunch& Bunch)
{
    // Other message types leave with the bunch unread, since their parameters are not this
    // handler's to consume.
    if (MessageType != NMTVN_Error)
    {
        return;
    }
    FString Text = Bunch.ReadString();
    if (Bunch.IsError())
    {
        // The control channel reports the unreadable message and closes the connection.
        return;
    }
    if (!Text.IsEmpty())
    {
        TArray<FString> Pieces;
        int32 Start = 0;
        // Splits at the dots and skips empty pieces, so "A..B" gives two. When no dot is left, Mid
        // takes the whole remainder and the loop ends after adding it.
        for (int32 Dot = Text.Find(u".");; Dot = Text.Find(u".", Start))
        {
            const FString Piece = Text.Mid(Start, Dot == INDEX_NONE ? INT32_MAX : Dot - Start);
            if (!Piece.IsEmpty())
            {
                Pieces.Add(Piece);
            }
            if (Dot == INDEX_NONE)
            {
                break;
            }
            Start = Dot + 1;
        }
        // Package.Section.Key names a localised text; the lookup refuses a package that is not a plain word,
        // so the server's text never names a file outside the localisation folder.
        if (Pieces.Num() >= 3)
        {
            // "Engine.Errors.ConnectionFailed" gives package, section and key in that order, while
            // Localize wants section, key, package. Pieces after the third are ignored, and a text
            // with fewer than three is shown as received.
            Text = Localize(Pieces[1], Pieces[2], Pieces[0]);
        }
    }
    // Stored before the close, so that Tick finds a reason and does not replace it with its
    // general text. An empty text from the server does get that replacement once the connection is
    // closed.
    ConnectionError = Text;
    Connection->Close(true);
}

void UVNNetworkLevel::NotifySetProgress(int32 MessageType, const FString& Title, const FString& Message)
{
    if (GEngine)
    {
        GEngine->SetProgressVN(static_cast<uint8>(MessageType), Title, Message);
    }
}
