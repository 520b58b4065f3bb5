// The lobby link's script structures: rooms, room members, the party, the signed-in user's data and match
// results. Script declares each with the same fields in the same order and reads and writes them as properties
// of the link, so they keep the script's layout: members on 4-byte boundaries, consecutive bools sharing one
// 32-bit word (first bool in bit 0). Every text and array is owned by the structure that holds it; copies are
// deep. Defaults are the values after construction.
//
// The compilers differ where a bool follows a member narrower than 4 bytes: one packs the bit into the bytes
// after it, the other starts a 32-bit word. Script always starts a word, so a run of bools stands between two
// zero-width fields, which make both compilers start the word on a 4-byte boundary and the next member after
// it. The asserts below hold every structure to the script's offsets.
#pragma once

#include "LobbyRecords.h"

#include "Platform/Core/Containers/String.h"

#pragma pack(push, 4) // SCRIPT_ALIGN

constexpr int32 NumTeams = 2;           // Team 0 phoenix, 1 crow
constexpr int32 MaxResultPlayers = 14;  // player results of one match
constexpr int32 NumRewardSlots = 3;     // rewards of one player result
constexpr int32 NumLastRecords = 10;    // detailed records of the last matches
constexpr int32 NumDetailedItemIds = 3; // items gained in one detailed record
constexpr int32 NumAchievementBlocks = 2;
constexpr int32 NumCollectionSets = 2; // titles, emblems
// Achievement rewards that wait for script: far more than one session earns; a longer list means nothing reads it.
constexpr int32 MaxPendingAchievementRewards = 512;

struct FRoomInfo
{
    int32 RoomID = -1;
    int64 RoomSerial = -1;
    int32 Status = 0; // RoomStatus
    FString Title;
    int32 MapID = -1;
    FString MasterNick;
    int32 MasterUsn = 0;
    int32 UseSlot = 0;
    int32 MaxSlot = 0;
    int32 Public = 0; // Public
    int32 TeamOpenSlots[NumTeams] = {};
    uint8 GameType = 0;
};

struct FRoomPlayer
{
    int32 Usn = -1;
    int32 Position = 0;
    FString Nick;
    int32 TitleID = -1;
    int32 EmblemID = -1;
    int32 Level = 0;
    int32 RoomStatus = 0;
    uint32 : 0;
    uint32 bIntrusion : 1 = false;
    uint32 : 0;
    int32 Character = 0;
    int32 Ready = 0; // Ready; set by the ready notice, never converted
};

struct FRoomDetail
{
    FRoomInfo Info;
    TArray<FRoomPlayer> Players;
    int32 MyPosition = 0; // the user's own position or team slot
    int32 ScriptIndex = -1;
    int32 ScriptValue = 0;
    int32 MyRoomStatus = 0; // RoomStatus
};

struct FPartyMember
{
    int32 Usn = -1;
    FString Nick;
    int32 TitleID = -1;
    int32 EmblemID = -1;
    int32 Level = 0;
    uint32 : 0;
    uint32 bConnected : 1 = false;
    uint32 : 0;
    int32 ScriptValue = -1;
};

struct FPartyInfo
{
    int64 PartyID = 0;
    TArray<FPartyMember> Members;
};

struct FUserInfo
{
    FString Nick;
    FString Message;
    int32 TitleID = 0;
    int32 EmblemID = 0;
    int32 AccountLevel = 0;
    int32 RoomStatus = 0;
    int32 ClanID = 0;
    int32 CurrentExperience = 0; // the low 32 bits of the wire value
    int32 AchievementsScore = 0;
    uint8 MannerLevel = 0;
    int32 MannerScore = 0;
    int32 SeedPoint = 0;
    int32 GrandPoint = 0;
    int32 FreeKitPoint = 0;
    int32 KitPoint = 0;
    int32 BonusCash = 0;
    int32 Cash = 0;
    int32 AIKitPoint = 0;
    int32 InvenMaxSlot[LobbyRecords::NumInvenTypes] = {};
    int32 InvenQuantity[LobbyRecords::NumInvenTypes] = {};
    int64 SignUpDate = 0;
    int64 LastLoginDate = 0;
    int64 LastLogoutDate = 0;
    int64 BlockDate = 0;
    int32 LastUseCellCircuit = 0;
    int64 ConsumableSlots[LobbyRecords::NumConsumableSlots] = {}; // inventory serials, -1 or 0 when empty
};

struct FAccumulatedRecord
{
    int32 TotalWin = 0;
    int32 TotalLose = 0;
    int64 TotalContribution = 0;
    int32 TotalMVP = 0;
    int32 TotalEscape = 0;
    int32 RankTotalWin = 0;
    int32 RankTotalLose = 0;
    int64 RankTotalContribution = 0;
    int32 RankTotalMVP = 0;
    int32 RankTotalEscape = 0;
};

struct FDetailedRecord
{
    FString GameLogFile;
    int64 StartGameDate = 0;
    int64 EndGameDate = 0;
    int32 MapID = -1;
    uint8 GameType = 0;
    int32 MostPickCharacter = 0;
    uint8 GameResultCode = 0;
    int32 KillPoint = 0;
    int32 DeathPoint = 0;
    int32 AssistPoint = 0;
    int32 ContributionPoint = 0;
    int32 MVPFlag = 0;
    int32 GetExperience = 0;
    int32 GetSeed = 0;
    int32 GetGrand = 0;
    int32 GetItemID[NumDetailedItemIds] = {-1, -1, -1};
};

struct FClientUserData
{
    int32 Usn = -1;
    FUserInfo UserInfo;
    TArray<FInvenElement> Inventory[LobbyRecords::NumInvenTypes]; // by EInvenType
    FUserAchievement Achievements[NumAchievementBlocks] = {};
    FUserCollection Collections[NumCollectionSets] = {};          // titles, emblems
    FCharacterSetting Settings[LobbyRecords::NumCharacters] = {}; // by character type
    FAccountRecord AccountRecord = {};
    FAccumulatedRecord AccumulatedRecord;
    FDetailedRecord Last10Records[NumLastRecords];
    FAchievementProgress AchievementProgress = {};
    FUserDaily Daily = {};
    FMatchingData MatchingData = {};
    FBoosterEffect BoosterEffect = {};
    int32 OptionFlags = 0;
};

struct FCharacterRecord
{
    uint8 CharType = 0; // the record's own index after construction
    int32 Kills = 0;
    int32 Deaths = 0;
    int32 Assists = 0;
    int32 PlayTime = 0;
};

struct FPlayerResult
{
    FPlayerResult();

    FString Nick;
    int32 Usn = -1;
    uint8 TeamNum = 0;
    uint32 : 0;
    uint32 bConnected : 1 = false;
    uint32 bIntrusion : 1 = false;
    uint32 : 0;
    uint8 Character = 0;
    int32 Score = 0;
    int32 Kill = 0;
    int32 Deaths = 0;
    int32 Assist = 0;
    int32 Seed = 0;
    uint8 RewardItemType[NumRewardSlots] = {};
    int32 RewardItemID[NumRewardSlots] = {-1, -1, -1};
    FCharacterRecord CharRecords[LobbyRecords::NumCharacters];
};

struct FGameResult
{
    uint8 GameType = 0;
    int32 WinnerTeam = 0;
    int32 Team1MVPIndex = -1;
    int32 Team2MVPIndex = -1;
    int32 ResultCount = 0; // player results in use, at most MaxResultPlayers
    int32 ElapsedTime = 0;
    FPlayerResult Players[MaxResultPlayers];

    // The head as before a match: everything 0, both MVP indices -1; the player results stay as they are.
    void ResetHead();
};

struct FCharLevelUpdate
{
    int32 CharType = 0;
    int32 OldLevel = 0;
    int64 OldExperience = 0;
    int32 NewLevel = 0;
    int64 NewExperience = 0;
};

// Used only by script.
struct FClientTextPairRecord
{
    int32 Key = 0;
    FString First;
    FString Second;
};

// The room settings that script passes to the room-creation and room-change requests.
struct FCLRoomInfo
{
    FString Title;
    int32 MapID = -1;
    FString Password;
    uint8 GameType = 0;
};

#pragma pack(pop)

// The script's layout: members on 4-byte boundaries (64-bit values too), texts and arrays 16 bytes, each run of
// bools one 32-bit word.
static_assert(offsetof(FRoomInfo, RoomSerial) == 4 && offsetof(FRoomInfo, Title) == 16 &&
              offsetof(FRoomInfo, MasterNick) == 36 && offsetof(FRoomInfo, TeamOpenSlots) == 68 &&
              offsetof(FRoomInfo, GameType) == 76 && sizeof(FRoomInfo) == 80);
static_assert(offsetof(FRoomPlayer, Nick) == 8 && offsetof(FRoomPlayer, RoomStatus) == 36 &&
              offsetof(FRoomPlayer, Character) == 44 && offsetof(FRoomPlayer, Ready) == 48 &&
              sizeof(FRoomPlayer) == 52);
static_assert(offsetof(FRoomDetail, Players) == 80 && offsetof(FRoomDetail, MyPosition) == 96 &&
              offsetof(FRoomDetail, MyRoomStatus) == 108 && sizeof(FRoomDetail) == 112);
static_assert(offsetof(FPartyMember, Nick) == 4 && offsetof(FPartyMember, Level) == 28 &&
              offsetof(FPartyMember, ScriptValue) == 36 && sizeof(FPartyMember) == 40);
static_assert(offsetof(FPartyInfo, Members) == 8 && sizeof(FPartyInfo) == 24);
static_assert(offsetof(FUserInfo, MannerLevel) == 60 && offsetof(FUserInfo, MannerScore) == 64 &&
              offsetof(FUserInfo, InvenMaxSlot) == 96 && offsetof(FUserInfo, SignUpDate) == 152 &&
              offsetof(FUserInfo, LastUseCellCircuit) == 184 && offsetof(FUserInfo, ConsumableSlots) == 188 &&
              sizeof(FUserInfo) == 220);
static_assert(offsetof(FAccumulatedRecord, TotalContribution) == 8 && offsetof(FAccumulatedRecord, TotalMVP) == 16 &&
              offsetof(FAccumulatedRecord, RankTotalContribution) == 32 && sizeof(FAccumulatedRecord) == 48);
static_assert(offsetof(FDetailedRecord, StartGameDate) == 16 && offsetof(FDetailedRecord, GameType) == 36 &&
              offsetof(FDetailedRecord, GameResultCode) == 44 && offsetof(FDetailedRecord, GetItemID) == 80 &&
              sizeof(FDetailedRecord) == 92);
static_assert(offsetof(FCharacterRecord, Kills) == 4 && sizeof(FCharacterRecord) == 20);
static_assert(offsetof(FPlayerResult, TeamNum) == 20 && offsetof(FPlayerResult, Character) == 28 &&
              offsetof(FPlayerResult, Score) == 32 && offsetof(FPlayerResult, RewardItemType) == 52 &&
              offsetof(FPlayerResult, RewardItemID) == 56 && offsetof(FPlayerResult, CharRecords) == 68 &&
              sizeof(FPlayerResult) == 68 + 20 * LobbyRecords::NumCharacters);
static_assert(offsetof(FGameResult, WinnerTeam) == 4 && offsetof(FGameResult, Players) == 24 &&
              sizeof(FGameResult) == 24 + MaxResultPlayers * sizeof(FPlayerResult));
static_assert(offsetof(FCharLevelUpdate, OldExperience) == 8 && offsetof(FCharLevelUpdate, NewExperience) == 20 &&
              sizeof(FCharLevelUpdate) == 28);
static_assert(offsetof(FCLRoomInfo, MapID) == 16 && offsetof(FCLRoomInfo, GameType) == 36 && sizeof(FCLRoomInfo) == 40);
