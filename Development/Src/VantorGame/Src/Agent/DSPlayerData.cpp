/*
 * Creates, clears and fills the record of one room player, treating the settings as plain bytes
 * that are zeroed as a whole.
 */
#include "DSPlayerData.h"

#include "Development/Src/VantorGame/Src/Lobby/LobbyConverters.h"

#include <cstring>

FDSPlayerData::FDSPlayerData()
{
    std::memset(static_cast<void*>(Settings), 0, sizeof(Settings));
}

void FDSPlayerData::Reset()
{
    Usn = -1;
    Position = 0;
    Nick.Empty();
    TitleID = -1;
    EmblemID = -1;
    Level = 0;
    RoomStatus = 0;
    bIntrusion = false;
    Character = 0;
    State = 0;
    JoinTime = 0.0f;
    for (TArray<FInvenElement>& List : Inventory)
    {
        List.Empty();
    }
    std::memset(static_cast<void*>(Settings), 0, sizeof(Settings));
}

void FDSPlayerData::Fill(const QV::DEF::DS_PLAYERS& Message, float TimeSeconds)
{
    ReadRoomPlayer(Message.roomplayer(), *this);
    JoinTime = TimeSeconds;
    // Blocks beyond NumCharacters are ignored. Entries past the received count keep their old
    // contents, so a record changing hands needs Reset first.
    const int32 Count = std::min<int32>(Message.settings_size(), LobbyRecords::NumCharacters);
    for (int32 Index = 0; Index < Count; ++Index)
    {
        ReadFixedRecord(Message.settings(Index).stdata(), Settings[Index]);
    }
}
