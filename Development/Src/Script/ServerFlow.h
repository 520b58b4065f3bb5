// The dedicated server's flow: it opens the agent link to DevHost:DevPort, registers, and plays a short bot
// match once the room is complete, then reports the result; the agent's quit ends the program.
#pragma once

class UScriptNetSessions;
struct FURL;

// Called once, from Init, before the networks are made: gives the sessions object script's agent link, which
// establishing the server's network then keeps.
void PrepareServerFlow(UScriptNetSessions& Sessions);
// Called once, from InitGame, after the agent link was made.
void StartServerFlow(UScriptNetSessions& Sessions, const FURL& URL);
// Called every frame after that.
void TickServerFlow(UScriptNetSessions& Sessions, float DeltaSeconds);
