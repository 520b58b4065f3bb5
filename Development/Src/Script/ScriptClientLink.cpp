/*
 * Walks a client from host lookup to match result, with Step naming the answer it waits for. A
 * handler that accepts an answer sends the next request and moves Step on, mostly only if the
 * request went out. Answers to lobby requests are dropped unless Step expects them, so a late or
 * repeated one cannot send a request twice. Lookup and link failures and refusals set Step to
 * Lost, which no lobby answer leads out of.
 */
#include "ScriptClientLink.h"

#include "VantorBaseDefine.pb.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Script/ScriptCall.h"

SCRIPT_HANDLERS(UScriptClientLink, HANDLE(Resolved), HANDLE(ResolveFailed), HANDLE(Opened), HANDLE(Failed),
                HANDLE(Closed), HANDLE(LoginAns), HANDLE(ResetRoomDetail), HANDLE(CreateRoomAns), HANDLE(StartGameAns),
                HANDLE(StartResultNTF), HANDLE(GameResult))

namespace
{
// The room the client makes: its title, map and game type.
constexpr const char16_t* RoomTitle = u"Vantor room";
constexpr int32 RoomMap = 1;
constexpr uint8 RoomGameType = 0;
} // namespace

void UScriptClientLink::Start(const FString& Host, int32 LobbyPort, const FString& Account, const FString& Password,
                              bool bOneMatch)
{
    LobbyPortNumber = LobbyPort;
    LoginAccount = Account;
    LoginPassword = Password;
    bExitAfterMatch = bOneMatch;
    VLog(NAME_ScriptLog, "Client flow: looking up the lobby %s:%d", Host, LobbyPort);
    // Set before the call, together with the saved port and account, so that Resolved finds them
    // ready however soon it comes; in any other step it would ignore the address.
    Step = EStep::Resolving;
    CallNative(this, "Resolve", Host);
}

void UScriptClientLink::Resolved(const FLinkAddress& Address)
{
    if (Step != EStep::Resolving)
    {
        return;
    }
    FLinkAddress Lobby = Address;
    // The lookup concerns the host alone, so the port saved by Start is put in here.
    Lobby.Port = LobbyPortNumber;
    Step = EStep::Connecting;
    // Open is tried only once BindPort has returned a positive number; failure of either ends the
    // flow.
    if (CallNative<int32>(this, "BindPort", 0, true) <= 0 || !CallNative<bool>(this, "Open", Lobby))
    {
        VLog(NAME_ScriptLog, "Client flow: cannot open the lobby link");
        Step = EStep::Lost;
    }
}

void UScriptClientLink::ResolveFailed()
{
    VLog(NAME_ScriptLog, "Client flow: the lobby's host was not found");
    Step = EStep::Lost;
}

void UScriptClientLink::Opened()
{
    VLog(NAME_ScriptLog, "Client flow: the lobby link is open; logging in as %s", LoginAccount);
    constexpr int32 Territory = 0;
    constexpr int32 AccountLogin = 0;
    if (CallNative<bool>(this, "S_UserID", Territory, AccountLogin, LoginAccount, LoginPassword, int64(0), FString()))
    {
        Step = EStep::LoggingIn;
    }
}

void UScriptClientLink::Failed(uint8 Reason)
{
    VLog(NAME_ScriptLog, "Client flow: the lobby link failed (%d)", static_cast<int32>(Reason));
    Step = EStep::Lost;
}

void UScriptClientLink::Closed()
{
    VLog(NAME_ScriptLog, "Client flow: the lobby link closed");
    Step = EStep::Lost;
}

// Returns false on success and leaves Step alone. Any other code is logged by name, sets Step to
// Lost and returns true, so that the caller stops.
bool UScriptClientLink::Refused(const char* What, int32 Code)
{
    if (Code == QV::DEF::RET_SUCCESS)
    {
        return false;
    }
    VLog(NAME_ScriptLog, "Client flow: %s refused: %s", What, CallNative<FString>(this, "ResultCodeName", Code));
    Step = EStep::Lost;
    return true;
}

void UScriptClientLink::LoginAns(int32 Code, int32 Usn, int32 /*RoomId*/, int64 /*RoomSerial*/, int32 /*SteamError*/,
                                 int64 /*BlockSeconds*/)
{
    // Step is tested first: an answer that arrives in another step is ignored without its code
    // being able to set Lost.
    if (Step != EStep::LoggingIn || Refused("the login", Code))
    {
        return;
    }
    VLog(NAME_ScriptLog, "Client flow: logged in as %s (usn %d); creating a room", AccountName, Usn);
    FCLRoomInfo Settings;
    Settings.Title = RoomTitle;
    Settings.MapID = RoomMap;
    Settings.GameType = RoomGameType;
    if (CallNative<bool>(this, "S_RoomCreateReq", AccountName, Settings))
    {
        Step = EStep::CreatingRoom;
    }
}

void UScriptClientLink::ResetRoomDetail()
{
    // A new room replaces the old one whole, players included.
    CallNative(this, "ClearRoomDetail", RoomDetail);
    // The players are emptied separately from the native clear, so none of the old room's remain.
    RoomDetail.Players.Empty();
}

void UScriptClientLink::CreateRoomAns(int32 Code)
{
    if (Step != EStep::CreatingRoom || Refused("the room", Code))
    {
        return;
    }
    VLog(NAME_ScriptLog, "Client flow: in room %d \"%s\"; starting its game", RoomDetail.Info.RoomID,
         RoomDetail.Info.Title);
    if (CallNative<bool>(this, "S_RoomStartGameReq", AccountName))
    {
        Step = EStep::Starting;
    }
}

// Success leaves Step at Starting, because StartResultNTF is what brings the game's address. A
// refusal sets Lost, so a later StartResultNTF is ignored.
void UScriptClientLink::StartGameAns(int32 Code)
{
    if (Step == EStep::Starting)
    {
        Refused("the game start", Code);
    }
}

void UScriptClientLink::StartResultNTF(int32 Code, const FString& Address, int32 GamePort)
{
    if (Step != EStep::Starting || Refused("the game start", Code))
    {
        return;
    }
    VLog(NAME_ScriptLog, "Client flow: the game starts on %s:%d", Address, GamePort);
    Step = EStep::Playing;
}

void UScriptClientLink::GameResult()
{
    if (Step != EStep::Playing)
    {
        return;
    }
    VLog(NAME_ScriptLog, "Client flow: match result: winner team %d, %d players, %d s", LastGameResult.WinnerTeam,
         LastGameResult.ResultCount, LastGameResult.ElapsedTime);
    // Leaving Playing makes a second result have no effect, so the exit is requested at most once
    // per match.
    Step = EStep::Done;
    if (bExitAfterMatch && GEngine)
    {
        VLog(NAME_ScriptLog, "Client flow: one match played; exiting");
        GEngine->Exec(u"EXIT");
    }
}
