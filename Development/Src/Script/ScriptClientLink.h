// UScriptClientLink: script's lobby link on a client, and the client's flow. It resolves and opens the link to
// the lobby, logs in, creates a room and starts its game; with the one-match switch the program exits once the
// lobby reports the match's result. Every step it sees is logged, so that a run can be followed from the log.
#pragma once

#include "Development/Src/VantorGame/Src/Lobby/UVNTcpLinkClient.h"

class UScriptClientLink : public UUVNTcpLinkClient
{
    NATIVE_CLASS(UScriptClientLink, UUVNTcpLinkClient, VantorScript, CLASS_Transient, Engine)

public:
    enum class EStep : uint8
    {
        Idle,
        Resolving,
        Connecting,
        LoggingIn,
        CreatingRoom,
        Starting,
        Playing, // the game server is known; waiting for the result
        Done,    // the result arrived
        Lost,    // the lobby link failed or closed, or the lobby refused a step
    };

    // Starts the flow: the lobby at Host:LobbyPort, the account and password to log in with; with bOneMatch
    // the program exits after the match result.
    void Start(const FString& Host, int32 LobbyPort, const FString& Account, const FString& Password, bool bOneMatch);

    void Resolved(const FLinkAddress& Address);
    void ResolveFailed();
    void Opened();
    void Failed(uint8 Reason);
    void Closed();
    void LoginAns(int32 Code, int32 Usn, int32 RoomId, int64 RoomSerial, int32 SteamError, int64 BlockSeconds);
    void ResetRoomDetail();
    void CreateRoomAns(int32 Code);
    void StartGameAns(int32 Code);
    void StartResultNTF(int32 Code, const FString& Address, int32 GamePort);
    void GameResult();

    EStep Step = EStep::Idle;

private:
    // A refused step ends the flow.
    bool Refused(const char* What, int32 Code);

    int32 LobbyPortNumber = 0;
    FString LoginAccount;
    FString LoginPassword;
    bool bExitAfterMatch = false;
};
