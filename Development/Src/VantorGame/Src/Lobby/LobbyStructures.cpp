/*
 * Numbers a new player result's character records 0 to 20 and resets the head of a match result.
 */
#include "LobbyStructures.h"

FPlayerResult::FPlayerResult()
{
    for (int32 Index = 0; Index < LobbyRecords::NumCharacters; ++Index)
    {
        CharRecords[Index].CharType = static_cast<uint8>(Index);
    }
}

void FGameResult::ResetHead()
{
    GameType = 0;
    WinnerTeam = 0;
    Team1MVPIndex = -1;
    Team2MVPIndex = -1;
    ResultCount = 0;
    ElapsedTime = 0;
}
