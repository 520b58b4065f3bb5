// The local lobby's answers to one client's session. Each room is the client's own: the creator is its master
// and only player, and its game runs on the game server given in the options.
#include "LobbyTestServer.h"
#include "VantorClient.pb.h"
#include "VantorDSvAgentIPC.pb.h"

#include <chrono>

namespace
{
// FillRoom sends this total beside the open places of each team, so the two must agree: 8 is two
// teams of TeamSlots, 4 each.
constexpr int32_t RoomSlots = 8;
constexpr int32_t TeamSlots = 4;
// SendMatchResult sends one empty record for each type from 0 to 20.
constexpr int32_t CharacterTypes = 21;
constexpr int32_t InventoryTypes = 7;
constexpr int32_t ConsumableSlots = 4;
// A room's serial is this plus its id: room 1 gets 500001.
constexpr int64_t FirstRoomSerial = 500000;

// Seconds on the steady clock, which has no fixed calendar start, so only differences mean
// anything. AnswerGameStart sets MatchEndsAt from it and Tick compares that with its own copy of
// this function; both must stay on the same clock.
double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// False when the body does not parse as T. Message may then be partly filled, so callers answer
// with an error code and read nothing from it.
template <typename T>
bool Parse(const FReceivedFrame& Frame, T& Message)
{
    return Message.ParseFromString(Frame.Body);
}

// Builds the same starting profile for whichever account logs in: only the nick differs, and
// nothing is kept from earlier sessions.
void FillUserInfo(QV::DEF::USER_INFO& Info, const std::string& Nick)
{
    Info.set_nick(LobbyWireText(Nick));
    Info.set_message(LobbyWireText(""));
    Info.set_titleid(-1);
    Info.set_emblemid(-1);
    Info.set_accountlevel(1);
    Info.set_roomstatus(QV::DEF::ID_ROOM_STATUS_NONE);
    Info.set_clanid(0);
    Info.set_currentexperience(0);
    Info.set_achievementsscore(0);
    Info.set_mannerlevel(1);
    Info.set_mannerscore(0);
    Info.set_seedpoint(1000);
    Info.set_grandpoint(0);
    Info.set_freekitpoint(0);
    Info.set_kitpoint(0);
    Info.set_bonuscash(0);
    Info.set_cash(0);
    Info.set_aikitpoint(0);
    // Both lists are indexed by inventory type, so each pass adds one entry to each: index 3 reads
    // 100 slots, 0 used.
    for (int32_t Type = 0; Type < InventoryTypes; ++Type)
    {
        Info.add_invenmaxslot(100);
        Info.add_invenquantity(0);
    }
    Info.set_signupdate(0);
    Info.set_lastlogindate(0);
    Info.set_lastlogoutdate(0);
    Info.set_blockdate(0);
    Info.set_lastusecellcircuit(0);
    for (int32_t Slot = 0; Slot < ConsumableSlots; ++Slot)
    {
        Info.add_lastuseconsumableslot(-1);
    }
}

// Describes a room just created, with its master as the one player inside. The settings come from
// the client's own request, the rest from the session.
void FillRoom(QV::DEF::ROOM_INFO& Room, int32_t RoomId, const QV::DEF::CL_ROOM_INFO& Settings,
              const std::string& Master, int32_t MasterUsn)
{
    Room.set_rid(RoomId);
    Room.set_rsn(FirstRoomSerial + RoomId);
    Room.set_status(QV::DEF::ID_ROOM_STATUS_WAIT);
    // The title is still in the client's wire encoding and goes back as it came; LobbyWireText
    // here would encode it twice. Master is UTF-8 and does need it.
    Room.set_title(Settings.title());
    Room.set_mapid(Settings.mapid());
    Room.set_master(LobbyWireText(Master));
    Room.set_masterusn(MasterUsn);
    Room.set_useslot(1);
    Room.set_maxslot(RoomSlots);
    // The presence of the password field closes the room, not its content.
    Room.set_pub(Settings.has_password() ? QV::DEF::ID_CLOSE : QV::DEF::ID_OPEN);
    // The master takes a place in the first team, so it has 3 open and the second 4; with the one
    // used slot that makes the 8 of RoomSlots. The order of the two calls is the order of the
    // teams.
    Room.add_teamopenslots(TeamSlots - 1);
    Room.add_teamopenslots(TeamSlots);
    Room.set_gametype(Settings.gametype());
}
} // namespace

// Sends exactly one LOGIN_ANS on every path. The checks run in the order version, account,
// password, and the first that fails gives the code. Only a success touches the session: a Usn
// other than 0 is what AnswerRoomCreate takes as logged in.
void FLobbyTestServer::AnswerLogin(const FReceivedFrame& Frame)
{
    QV::CL::LOGIN_REQ Request;
    QV::CL::LOGIN_ANS Answer;
    Answer.set_rid(-1);
    Answer.set_rsn(-1);
    if (!Parse(Frame, Request))
    {
        Answer.set_usn(-1);
        Answer.set_code(QV::DEF::RET_DESERIALIZE_ERROR);
        Send(QV::CL::ID_LOGIN_ANS, Answer);
        return;
    }
    const std::string LoginName = ReadWireText(Request.account());
    const std::string Password = ReadWireText(Request.password());
    // With no accounts configured this is end(), both account checks are passed over and any name
    // logs in. With only ann/x configured, bob gets RET_ACCOUNT_DONOT_EXIST and ann with password
    // y gets RET_WRONG_PASSWORD.
    const auto Known = Options.Accounts.find(LoginName);
    QV::DEF::ResultCode Code = QV::DEF::RET_SUCCESS;
    if (Request.gamever() != QV::DEF::GAME_VERSION)
    {
        Code = QV::DEF::RET_WRONG_GAME_VERION;
    }
    else if (!Options.Accounts.empty() && Known == Options.Accounts.end())
    {
        Code = QV::DEF::RET_ACCOUNT_DONOT_EXIST;
    }
    else if (Known != Options.Accounts.end() && Known->second != Password)
    {
        // Reached only when Known points at an entry; the test against end() comes first because
        // the list may be empty.
        Code = QV::DEF::RET_WRONG_PASSWORD;
    }
    Answer.set_code(Code);
    if (Code == QV::DEF::RET_SUCCESS)
    {
        Account = LoginName;
        // The counter runs on over reconnects, so each login gets a new number: 1001, then 1002.
        // It must not yield 0, which stands for no login.
        Usn = NextUsn++;
        Answer.set_usn(Usn);
        FillUserInfo(*Answer.mutable_userinfo(), Account);
        Answer.set_account(LobbyWireText(Account));
        Log("login of " + Account + ": " + QV::DEF::ResultCode_Name(Code) + " usn=" + std::to_string(Usn));
    }
    else
    {
        Answer.set_usn(-1);
        Log("login of " + LoginName + " refused: " + QV::DEF::ResultCode_Name(Code));
    }
    Send(QV::CL::ID_LOGIN_ANS, Answer);
}

// Compares the client's revision with the server's and never fills in rooms. A client that holds
// revision 1 when a room is created asks with 1 and gets RET_SUCCESS with revision 2; asking again
// with 2, it gets RET_DONOT_NEED_UPDATE.
void FLobbyTestServer::AnswerRoomList(const FReceivedFrame& Frame)
{
    QV::CL::ROOM_LIST_REQ Request;
    QV::CL::ROOM_LIST_ANS Answer;
    Answer.set_revision(RoomListRevision);
    if (!Parse(Frame, Request))
    {
        Answer.set_code(QV::DEF::RET_DESERIALIZE_ERROR);
    }
    else
    {
        Answer.set_code(Request.revision() == RoomListRevision ? QV::DEF::RET_DONOT_NEED_UPDATE : QV::DEF::RET_SUCCESS);
    }
    Send(QV::CL::ID_ROOM_LIST_ANS, Answer);
}

void FLobbyTestServer::AnswerRoomCreate(const FReceivedFrame& Frame)
{
    QV::CL::ROOM_CREATE_REQ Request;
    QV::CL::ROOM_CREATE_ANS Answer;
    // Parsing is tried first, but a missing login wins in the code: an unreadable request before
    // login is answered RET_NO_USER.
    if (!Parse(Frame, Request) || Usn == 0)
    {
        Answer.set_code(Usn == 0 ? QV::DEF::RET_NO_USER : QV::DEF::RET_DESERIALIZE_ERROR);
        Send(QV::CL::ID_ROOM_CREATE_ANS, Answer);
        return;
    }
    // Only the latest room is remembered: creating another replaces the id that game start,
    // leaving and match results go by. Ids are not reused while the server object lives.
    RoomId = NextRoomId++;
    // Makes the next room list request with the old revision come back as RET_SUCCESS.
    ++RoomListRevision;
    FillRoom(*Answer.mutable_roominfo(), RoomId, Request.roominfo(), Account, Usn);
    Answer.set_code(QV::DEF::RET_SUCCESS);
    Log("room " + std::to_string(RoomId) + " created by " + Account + ": " + ReadWireText(Request.roominfo().title()));
    Send(QV::CL::ID_ROOM_CREATE_ANS, Answer);
}

// Leaves RoomId alone, so a client that has created a room still has it after a refused join.
void FLobbyTestServer::AnswerRoomJoin(const FReceivedFrame& Frame)
{
    QV::CL::ROOM_JOIN_REQ Request;
    QV::CL::ROOM_JOIN_ANS Answer;
    Answer.set_position(0);
    // The local lobby keeps no rooms of other clients, so there is nothing to join.
    Answer.set_code(Parse(Frame, Request) ? QV::DEF::RET_NO_ROOM : QV::DEF::RET_DESERIALIZE_ERROR);
    Send(QV::CL::ID_ROOM_JOIN_ANS, Answer);
}

// A start that succeeds sends three messages in this order: the answer, the notice that the game
// is starting, and the result with the game server's address. A refused start sends the answer
// alone.
void FLobbyTestServer::AnswerGameStart(const FReceivedFrame& Frame)
{
    QV::CL::ROOM_GAME_START_REQ Request;
    QV::CL::ROOM_GAME_START_ANS Answer;
    // An unreadable request counts as not being in a room and gets RET_NO_ROOM too.
    const bool bInRoom = Parse(Frame, Request) && RoomId >= 0;
    // The configured address is the default. StartGame takes both variables by reference and may
    // replace them, so the address sent below must be read from here and not from Options.
    std::string Host = Options.GameServerHost;
    int32_t GamePort = Options.GameServerPort;
    QV::DEF::ResultCode Code = bInRoom ? QV::DEF::RET_SUCCESS : QV::DEF::RET_NO_ROOM;
    // StartGame is asked only for a client with a room. Its refusal leaves RoomId set, so the
    // client can ask again later.
    if (bInRoom && Options.StartGame && !Options.StartGame(Account, Usn, Host, GamePort))
    {
        Code = QV::DEF::RET_DS_IS_NOT_READY;
        Log("game of room " + std::to_string(RoomId) + " refused: no dedicated server has registered");
    }
    Answer.set_code(Code);
    Send(QV::CL::ID_ROOM_GAME_START_ANS, Answer);
    if (Code != QV::DEF::RET_SUCCESS)
    {
        return;
    }
    QV::CL::ROOM_GAME_START_NTF Starting;
    Starting.set_code(QV::DEF::RET_SUCCESS);
    Send(QV::CL::ID_ROOM_GAME_START_NTF, Starting);
    QV::CL::ROOM_GAME_START_RESULT_NTF Started;
    Started.set_ip(LobbyWireText(Host));
    Started.set_port(static_cast<uint32_t>(GamePort));
    Started.set_code(QV::DEF::RET_SUCCESS);
    Log("game of room " + std::to_string(RoomId) + " started on " + Host + ":" + std::to_string(GamePort));
    Send(QV::CL::ID_ROOM_GAME_START_RESULT_NTF, Started);
    // With StartGame set, the result comes through ReportMatch, and a timer would send a second
    // one. Otherwise MatchSeconds of 5 at time 100 sets the end to 105, and 0 ends the match on a
    // following Tick.
    if (Options.MatchSeconds >= 0 && !Options.StartGame)
    {
        MatchEndsAt = Now() + Options.MatchSeconds;
    }
}

// Run by Tick once MatchEndsAt has passed.
void FLobbyTestServer::SendMatchResult()
{
    // The local lobby hosts no match: it reports its only player with nothing scored.
    QV::CL::GAME_RESULT_NTF Result;
    Result.set_gametype(0);
    Result.set_winnerteam(0);
    // The fraction is dropped: 2.5 seconds are reported as 2.
    Result.set_elapsedtime(static_cast<int32_t>(Options.MatchSeconds));
    Result.set_team1mvpindex(-1);
    Result.set_team2mvpindex(-1);
    Result.set_startdate(0);
    Result.set_enddate(0);
    QV::DEF::PLAYER_RESULT& Player = *Result.add_playerresult();
    Player.set_nick(LobbyWireText(Account));
    Player.set_usn(Usn);
    Player.set_teamnum(0);
    Player.set_connected(true);
    Player.set_character(0);
    Player.set_score(0);
    Player.set_kill(0);
    Player.set_deaths(0);
    Player.set_assist(0);
    Player.set_seed(0);
    Player.set_intrusion(false);
    for (int32_t Type = 0; Type < CharacterTypes; ++Type)
    {
        QV::DEF::CHARACTER_RECORD& Record = *Player.add_charsrecords();
        Record.set_chartype(Type);
        Record.set_kills(0);
        Record.set_deaths(0);
        Record.set_assists(0);
        Record.set_playtime(0);
    }
    Log("match of room " + std::to_string(RoomId) + " ended");
    Send(QV::CL::ID_GAME_RESULT_NTF, Result);
}

// Passes a dedicated server's report on as the client's message, with the list of players copied
// whole. RoomId is kept, so the same room can start another game.
void FLobbyTestServer::ReportMatch(const QV::DSvAgentIPC::GAME_RESULT& Reported)
{
    // The client may have disconnected or left its room while the match ran; the report is then
    // logged and dropped, not kept for later.
    if (!HasClient() || RoomId < 0)
    {
        Log("a match result with no room to tell it to");
        return;
    }
    QV::CL::GAME_RESULT_NTF Result;
    Result.set_gametype(0);
    Result.set_winnerteam(Reported.winnerteam());
    Result.set_elapsedtime(Reported.elapsedtime());
    Result.set_team1mvpindex(Reported.team1mvpindex());
    Result.set_team2mvpindex(Reported.team2mvpindex());
    Result.set_startdate(0);
    Result.set_enddate(0);
    *Result.mutable_playerresult() = Reported.playerresult();
    Log("match of room " + std::to_string(RoomId) + " ended: winner team " + std::to_string(Reported.winnerteam()) +
        ", " + std::to_string(Reported.playerresult_size()) + " players");
    Send(QV::CL::ID_GAME_RESULT_NTF, Result);
}

// Takes the ids HandleFrame has no method for. The replies depend on the id and the session alone;
// the bodies are not parsed.
void FLobbyTestServer::AnswerSimple(const FReceivedFrame& Frame)
{
    // Ids go through the frame layer as signed 16-bit numbers; the cast restores those above
    // 32767, as 40000 would be held as -25536.
    switch (static_cast<uint16_t>(Frame.Id))
    {
    case QV::CL::ID_LOGOUT_REQ:
    {
        // Only answers: Account, Usn and RoomId stay until the next login or connection changes
        // them.
        QV::CL::LOGOUT_ANS Answer;
        Answer.set_code(QV::DEF::RET_SUCCESS);
        Send(QV::CL::ID_LOGOUT_ANS, Answer);
        break;
    }
    case QV::CL::ID_ROOM_LEAVE_REQ:
    {
        QV::CL::ROOM_LEAVE_ANS Answer;
        // The code must be taken before RoomId is reset, or every leave would be answered
        // RET_NO_ROOM.
        Answer.set_code(RoomId >= 0 ? QV::DEF::RET_SUCCESS : QV::DEF::RET_NO_ROOM);
        RoomId = -1;
        Send(QV::CL::ID_ROOM_LEAVE_ANS, Answer);
        break;
    }
    case QV::CL::ID_SERVERTIME_REQ:
    {
        QV::CL::SERVERTIME_ANS Answer;
        Answer.set_code(QV::DEF::RET_SUCCESS);
        Answer.set_servertime(static_cast<int64_t>(Now()));
        Send(QV::CL::ID_SERVERTIME_ANS, Answer);
        break;
    }
    default:
        // Keep-alives and the rest are recorded only.
        break;
    }
}
