// The records a dedicated server keeps of its room's players and the achievement entries it reports. Script
// declares the same layouts and reads them as properties of the agent link.
#pragma once

#include "VantorBaseDefine.pb.h"

#include "Development/Src/VantorGame/Src/Lobby/LobbyRecords.h"
#include "Platform/Core/Containers/Array.h"
#include "Platform/Core/Containers/String.h"

constexpr int32 MaxDSPlayers = 14;
constexpr int32 NumAchievementValues = 86;

#pragma pack(push, SCRIPT_ALIGN)

// One player of the room; a Usn of -1 marks a free record.
struct FDSPlayerData
{
    int32 Usn = -1;
    int32 Position = 0; // the player's slot in the room
    FString Nick;
    int32 TitleID = -1;
    int32 EmblemID = -1;
    int32 Level = 0;
    int32 RoomStatus = 0;          // a RoomStatus value
    uint32 : 0;                    // script's bool word (LobbyStructures.h)
    uint32 bIntrusion : 1 = false; // joined a match already under way
    uint32 : 0;
    int32 Character = 0;
    uint8 State = 0;       // script's own; only a reset clears it
    float JoinTime = 0.0f; // the world's time in seconds when the record was last filled
    TArray<FInvenElement> Inventory[LobbyRecords::NumInvenTypes]; // by EInvenType
    FCharacterSetting Settings[LobbyRecords::NumCharacters];      // in the order received

    FDSPlayerData();

    // Back to the values after construction, the lists' storage released.
    void Reset();
    // The nine room-member fields from the wire, then the join time and the settings blocks the message
    // carries; everything else stays.
    void Fill(const QV::DEF::DS_PLAYERS& Message, float TimeSeconds);
};

// One player's achievement values of a match.
struct FDSAchievementData
{
    int32 Usn = 0;
    int32 Values[NumAchievementValues] = {};
};

#pragma pack(pop)

static_assert(sizeof(FDSAchievementData) == 4 * (1 + NumAchievementValues));
// The script's layout.
static_assert(offsetof(FDSPlayerData, Nick) == 8 && offsetof(FDSPlayerData, Character) == 44 &&
              offsetof(FDSPlayerData, State) == 48 && offsetof(FDSPlayerData, JoinTime) == 52 &&
              offsetof(FDSPlayerData, Inventory) == 56 && offsetof(FDSPlayerData, Settings) == 168 &&
              sizeof(FDSPlayerData) == 168 + LobbyRecords::NumCharacters * sizeof(FCharacterSetting));
