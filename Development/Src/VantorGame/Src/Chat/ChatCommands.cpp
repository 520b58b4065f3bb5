/*
 * Turns one text line into calls on a chat session. ExecChatCommand splits the line at white
 * space, compares the first word with the known commands and calls the matching session or roster
 * method. Free text such as a message or memo is cut from the original line by its key, so its
 * inner spaces survive. A recognised word ends the call even when its arguments are missing,
 * except a "switch" without exactly two words. What matches nothing is spoken in the current room,
 * or goes to ReportWrongCommand when the session is in no room.
 */
#include "ChatCommands.h"

#include "ChatClient.h"
#include "ChatRoster.h"
#include "ChatSession.h"
#include "ChatText.h"
#include "XmppChat.h"

#include "Common/Xmpp/EventLoop.h"
#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{
std::vector<std::string> SplitWords(const std::string& Line)
{
    std::vector<std::string> Words;
    std::size_t Index = 0;
    while (Index < Line.size())
    {
        while (Index < Line.size() && IsChatSpace(Line[Index]))
        {
            ++Index;
        }
        const std::size_t Start = Index;
        while (Index < Line.size() && !IsChatSpace(Line[Index]))
        {
            ++Index;
        }
        // Trailing white space leaves Index equal to Start, and the test keeps it from adding an
        // empty word: "  join  lobby " gives "join" and "lobby", so Count is 2.
        if (Index > Start)
        {
            Words.push_back(Line.substr(Start, Index - Start));
        }
    }
    return Words;
}

// The text after the first Key, to the end of the line; npos when the line lacks it.
std::size_t ValueStart(const std::string& Line, const std::string& Key)
{
    const std::size_t At = Line.find(Key);
    // npos is passed on unchanged, because adding the key's length to it would wrap round to a
    // small, valid-looking index.
    return At == std::string::npos ? At : At + Key.size();
}

// Two keyed values: from the first key to the second, and from the second to the end.
bool SplitKeyed(const std::string& Line, const std::string& First, const std::string& Second, std::string& A,
                std::string& B)
{
    // For "memo=Old friend group=Pals" A becomes "Old friend " with the blank before the second
    // key, and B becomes "Pals". When either key is missing, A and B stay untouched.
    const std::size_t FirstAt = Line.find(First);
    const std::size_t SecondAt = Line.find(Second);
    if (FirstAt == std::string::npos || SecondAt == std::string::npos)
    {
        return false;
    }
    const std::size_t AStart = FirstAt + First.size();
    // A first key after the second runs to the end of the line.
    A = SecondAt >= AStart ? Line.substr(AStart, SecondAt - AStart) : Line.substr(AStart);
    B = Line.substr(SecondAt + Second.size());
    return true;
}
} // namespace

bool HasChatWord(const std::string& Text)
{
    return std::any_of(Text.begin(), Text.end(), [](char C) { return !IsChatSpace(C); });
}

void ReportWrongCommand(const std::string& Line)
{
    const FString Text = FString::FromAnsi(Line);
    VLog(NAME_VNTcpChat, "wrong command: %s", Text);
    // The log line is written even when no chat object is reachable; only the event depends on
    // one.
    if (UUVNXmppChat* Chat = FindReachableChat())
    {
        Chat->eventOnCommandErr(Text, FString());
    }
}

void ExecChatCommand(ChatSession& Session, const std::string& Line)
{
    const std::vector<std::string> Words = SplitWords(Line);
    const std::size_t Count = Words.size();
    // A missing argument reads as an empty string instead of running past the vector. JoinRoom and
    // LeaveRoom rely on this: a bare "join" makes a private room, and a bare "leave" picks a held
    // one.
    const auto Word = [&](std::size_t Index) { return Index < Count ? Words[Index] : std::string(); };
    const std::string Command = Word(0);

    if (Command == "quit")
    {
        // Any state other than 3 makes ChatClient::LoggedInSession return null, so the session no
        // longer counts as logged in once the loop is told to stop. ConnectChat restarts the loop
        // for the next login.
        Session.State = 0;
        if (GChatClient && GChatClient->Thread)
        {
            GChatClient->Thread->Quit();
        }
        return;
    }
    if (Command == "requestroster")
    {
        if (Session.Roster)
        {
            Session.Roster->RequestRoster();
        }
        return;
    }
    if (Command == "changeroster")
    {
        std::string Memo;
        std::string Group;
        if (Count >= 4 && SplitKeyed(Line, "memo=", "group=", Memo, Group))
        {
            Session.ChangeRosterItem(Word(1), Memo, Group);
        }
        return;
    }
    struct FJidCommand
    {
        const char* Word;
        void (*Run)(ChatSession&, const std::string&);
    };
    // Lambdas without captures convert to plain function pointers, so the table needs no setup per
    // call. An entry whose address is missing does nothing and still returns, which keeps the
    // command word out of the room's chat.
    static const FJidCommand JidCommands[] = {
        {"removeroster", [](ChatSession& S, const std::string& Jid) { S.RemoveRosterItem(Jid); }},
        {"findroster", [](ChatSession& S, const std::string& Jid) { S.FindRosterItem(Jid); }},
        {"sendaddrosterYes", [](ChatSession& S, const std::string& Jid) { S.AnswerSubscription(Jid, true); }},
        {"sendaddrosterNo", [](ChatSession& S, const std::string& Jid) { S.AnswerSubscription(Jid, false); }},
    };
    for (const FJidCommand& Entry : JidCommands)
    {
        if (Command == Entry.Word)
        {
            if (Count >= 2)
            {
                Entry.Run(Session, Word(1));
            }
            return;
        }
    }
    if (Command == "changerostergroup" || Command == "removerostergroup")
    {
        return;
    }
    if (Command == "requestblocklist")
    {
        if (Session.Roster)
        {
            Session.Roster->RequestBlockListIq();
        }
        return;
    }
    if (Command == "addblock" || Command == "removeblock")
    {
        if (Count >= 2)
        {
            Command == "addblock" ? Session.AddBlock(Word(1)) : Session.RemoveBlock(Word(1));
        }
        return;
    }
    if (Command == "invite")
    {
        if (Count >= 3)
        {
            Session.InviteToRoom(Word(1), Word(2));
        }
        return;
    }
    if (Command == "reqjidmessage")
    {
        if (Count >= 2)
        {
            Session.RequestJidMessage(Word(1));
        }
        return;
    }
    if (Command == "send")
    {
        // The address is checked before the text is looked for. A line with fewer than three words
        // also ends in the log lines below, while a valid address without "mes=" is dropped
        // silently.
        if (Count >= 3 && Xmpp::Jid::Parse(Word(1)).IsValid())
        {
            const std::size_t Text = ValueStart(Line, "mes=");
            if (Text != std::string::npos)
            {
                Session.SendChat(Word(1), Line.substr(Text));
            }
            return;
        }
        VLog(NAME_VNTcpChat, "Invalid JID. JIDs should be in the form user@domain: %s", FString::FromAnsi(Line));
        VLog(NAME_LogBlue, "%s", ChatCommandHelp);
        return;
    }
    // The word count is part of the match: inside a room, "switch to plan b" has four words, falls
    // through the remaining tests and is sent as ordinary chat.
    if (Command == "switch" && Count == 2)
    {
        Session.SwitchRoom(Word(1));
        return;
    }
    if (Command == "join")
    {
        Session.JoinRoom(Word(1));
        return;
    }
    if (Command == "leave")
    {
        Session.LeaveRoom(Word(1));
        return;
    }
    if (Command == "room")
    {
        Session.RequestRoomList();
        return;
    }
    if (Command == "roomdetail")
    {
        Session.RequestRoomDetail(Word(1));
        return;
    }
    if (Command == "presence")
    {
        std::string Status;
        std::string Show;
        if (Count >= 3 && SplitKeyed(Line, "mes=", "stat=", Status, Show))
        {
            // strtol yields 0 when no number follows "stat=". For "presence mes=back soon stat=2"
            // the status text is "back soon " and the number 2.
            Session.SetPresence(Status, static_cast<int32>(std::strtol(Show.c_str(), nullptr, 10)));
        }
        return;
    }
    // No command: group text inside a room, else a wrong command.
    if (Session.bInRoom && !Command.empty())
    {
        Session.SendLineToRoom(Line);
        return;
    }
    // Blank lines also end here, even inside a room, since their Command is empty.
    ReportWrongCommand(Line);
}
