// The chat's command language: one-line text commands that the command natives build and the interpreter
// runs on the logged-in session.
#pragma once

#include <string>

class ChatSession;

// Runs one ANSI command line on a logged-in session.
void ExecChatCommand(ChatSession& Session, const std::string& Line);
// A line that is no command outside a room: the log line and the event OnCommandErr.
void ReportWrongCommand(const std::string& Line);
// Whether the text holds a word (a byte that is no white space).
bool HasChatWord(const std::string& Text);
