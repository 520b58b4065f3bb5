// The dedicated server's flow: it opens the agent link to DevHost:DevPort, registers, and plays a short bot
// match once the room is complete, then reports the result.
#pragma once

class UScriptNetSessions;
struct FURL;

// Called once, from InitGame, after the agent link was made.
void StartServerFlow(UScriptNetSessions& Sessions, const FURL& URL);
// Called every frame after that.
void TickServerFlow(UScriptNetSessions& Sessions, float DeltaSeconds);
