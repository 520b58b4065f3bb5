// The client's flow: it opens the lobby link to DevHost:DevPort, logs in with VNAccount and VNPassword,
// creates a room and starts it; where VNChattingHost is set it logs in to the chat with the same account.
// With -onematch the program exits after its match result.
#pragma once

#include "Platform/Core/CoreTypes.h"

class UClass;
class UScriptNetSessions;
struct FURL;

// The script class of the lobby link, the first of the client's two links.
UClass* ClientLobbyLinkClass();
// Called once, from InitGame, after the client's networks were made.
void StartClientFlow(UScriptNetSessions& Sessions, const FURL& URL);
// Called every frame after that.
void TickClientFlow(UScriptNetSessions& Sessions, float DeltaSeconds);
