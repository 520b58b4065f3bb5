#include "ScriptServerLink.h"

#include "VantorDSvAgentIPC.pb.h"

#include "Platform/Core/Log.h"
#include "Platform/Script/ScriptCall.h"

SCRIPT_HANDLERS(UScriptServerLink, HANDLE(Resolved), HANDLE(ResolveFailed), HANDLE(Opened), HANDLE(Failed),
                HANDLE(Closed), HANDLE(RoomInfo), HANDLE(KickUser), HANDLE(QuitDS))

using namespace QV::DSvAgentIPC;

void UScriptServerLink::Start(const FString& Host, int32 AgentPort, int32 GamePort, int32 Map)
{
    AgentPortNumber = AgentPort;
    GamePortNumber = GamePort;
    ReportedMapID = Map;
    VLog(NAME_ScriptLog, "Server flow: looking up the agent %s:%d", Host, AgentPort);
    Step = EStep::Resolving;
    CallNative(this, "Resolve", Host);
}

void UScriptServerLink::Resolved(const FLinkAddress& Address)
{
    if (Step != EStep::Resolving)
    {
        return;
    }
    FLinkAddress Agent = Address;
    Agent.Port = AgentPortNumber;
    Step = EStep::Connecting;
    if (CallNative<int32>(this, "BindPort", 0, true) <= 0 || !CallNative<bool>(this, "Open", Agent))
    {
        VLog(NAME_ScriptLog, "Server flow: cannot open the agent link");
        Step = EStep::Lost;
    }
}

void UScriptServerLink::ResolveFailed()
{
    VLog(NAME_ScriptLog, "Server flow: the agent's host was not found");
    Step = EStep::Lost;
}

void UScriptServerLink::Opened()
{
    VLog(NAME_ScriptLog, "Server flow: the agent link is open; registering");
    if (CallNative<bool>(this, "S_DSInfo", GamePortNumber, ReportedMapID))
    {
        CallNative<bool>(this, "S_DSStatus", static_cast<int32>(DSSTATUS_Loading), static_cast<int32>(REASON_Success));
        Step = EStep::Registered;
    }
}

void UScriptServerLink::Failed(uint8 Reason)
{
    VLog(NAME_ScriptLog, "Server flow: the agent link failed (%d)", static_cast<int32>(Reason));
    Step = EStep::Lost;
}

void UScriptServerLink::Closed()
{
    VLog(NAME_ScriptLog, "Server flow: the agent link closed");
    Step = EStep::Lost;
}

void UScriptServerLink::RoomInfo(int32 Room)
{
    // Every ROOM_INFO of a complete room raises this again; one match a room.
    if (Step != EStep::Registered)
    {
        return;
    }
    // The match begins at the next frame, once the link has answered the room.
    VLog(NAME_ScriptLog, "Server flow: room %d is complete with %d players", Room, PlayerNum);
    Step = EStep::RoomComplete;
}

void UScriptServerLink::KickUser(int32 Usn)
{
    VLog(NAME_ScriptLog, "Server flow: the agent removes player %d", Usn);
    if (Match)
    {
        Match->RemovePlayer(Usn);
    }
}

void UScriptServerLink::QuitDS(int32 Reason)
{
    VLog(NAME_ScriptLog, "Server flow: the agent orders the quit (%s)",
         CallNative<FString>(this, "ReasonName", Reason));
}

FMatchSetup UScriptServerLink::MakeSetup() const
{
    FMatchSetup Setup;
    Setup.MapID = MapID;
    Setup.GameType = GameType;
    Setup.TeamSlotSize = TeamSlotSize;
    for (int32 Record = 0; Record < PlayerNum; ++Record)
    {
        const FDSPlayerData& Player = Players[Record];
        if (Player.Usn == -1)
        {
            continue;
        }
        FMatchPlayer& Entry = Setup.Players.Emplace();
        Entry.Usn = Player.Usn;
        Entry.Nick = Player.Nick;
        Entry.Position = Player.Position;
        Entry.Team = Player.Position < TeamSlotSize ? 0 : 1;
        Entry.Character = static_cast<uint8>(Player.Character);
    }
    return Setup;
}

void UScriptServerLink::BeginMatch()
{
    const auto Status = [this](eDSStatus Value)
    { CallNative<bool>(this, "S_DSStatus", static_cast<int32>(Value), static_cast<int32>(REASON_Success)); };
    Status(DSSTATUS_PendingMatch);
    const FMatchSetup Setup = MakeSetup();
    VLog(NAME_ScriptLog, "Server flow: the match begins on map %d with %d players", Setup.MapID, Setup.Players.Num());
    Match = MakeServerMatch();
    Match->Begin(Setup);
    Status(DSSTATUS_StartMatch);
    Status(DSSTATUS_MatchInProgress);
    Step = EStep::Playing;
}

void UScriptServerLink::Advance(float DeltaSeconds)
{
    if (Step == EStep::RoomComplete)
    {
        BeginMatch();
        return;
    }
    if (Step != EStep::Playing || !Match)
    {
        return;
    }
    if (Match->Tick(DeltaSeconds))
    {
        ReportResult();
    }
}

void UScriptServerLink::ReportResult()
{
    FMatchResult Result = Match->Finish();
    Match.reset();
    VLog(NAME_ScriptLog, "Server flow: the match is over after %d s; winner team %d", Result.ElapsedTime,
         Result.WinnerTeam);
    CallNative<bool>(this, "S_DSStatus", static_cast<int32>(DSSTATUS_MatchResult), static_cast<int32>(REASON_Success));
    CallNative<bool>(this, "S_GameResult", Result.WinnerTeam, Result.ElapsedTime, Result.Team1MVPIndex,
                     Result.Team2MVPIndex, Result.Players);
    CallNative<bool>(this, "S_AchievementResult", Result.Achievements);
    CallNative<bool>(this, "S_DSStatus", static_cast<int32>(DSSTATUS_MatchOver), static_cast<int32>(REASON_MatchOver));
    Step = EStep::Reported;
}
