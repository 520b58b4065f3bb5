// UScriptServerLink: script's agent link on a dedicated server, and the server's flow. It resolves and opens
// the link to the agent, registers, and once the agent's room is complete plays the match the seam gives it,
// reporting each step's status; when the match is over it reports the result and the achievements, and the
// agent's quit then ends the program.
#pragma once

#include "ServerMatch.h"

#include "Development/Src/VantorGame/Src/Agent/UVNTcpLinkDS.h"

#include <memory>

class UScriptServerLink : public UUVNTcpLinkDS
{
    NATIVE_CLASS(UScriptServerLink, UUVNTcpLinkDS, VantorScript, CLASS_Transient, Engine)

public:
    enum class EStep : uint8
    {
        Idle,
        Resolving,
        Connecting,
        Registered,   // waiting for the room
        RoomComplete, // the match begins at the next frame
        Playing,
        Reported, // waiting for the agent's quit
        Lost,     // the agent link failed or closed
    };

    // Starts the flow: the agent at Host:AgentPort; GamePort and Map are what registration reports.
    void Start(const FString& Host, int32 AgentPort, int32 GamePort, int32 Map);
    // One frame of the flow; the match runs here.
    void Advance(float DeltaSeconds);

    void Resolved(const FLinkAddress& Address);
    void ResolveFailed();
    void Opened();
    void Failed(uint8 Reason);
    void Closed();
    void RoomInfo(int32 Room);
    void KickUser(int32 Usn);
    void QuitDS(int32 Reason);

    EStep Step = EStep::Idle;

private:
    void BeginMatch();
    void ReportResult();
    FMatchSetup MakeSetup() const;

    int32 AgentPortNumber = 0;
    int32 GamePortNumber = 0;
    int32 ReportedMapID = 0;
    std::unique_ptr<FServerMatch> Match;
};
