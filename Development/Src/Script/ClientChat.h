// The client's chat, the script part of the chat object: where the start URL's VNChattingHost is set, it looks
// the host up, logs in with the run's account once the host is known, and shows the player online. Two
// command-line options let a run show friends and rooms: "ChatFriend=<address>" asks that player to be a
// friend once logged in, and "ChatRoom=<name>" joins that group room and greets it. Every friend request that
// arrives is accepted.
#pragma once

class UScriptNetSessions;
struct FURL;

// Called once, from InitGame, after the client's networks were made.
void StartClientChat(UScriptNetSessions& Sessions, const FURL& URL);
