/*
 * Decides whether two actors count as team mates, ruling out missing actors, games without teams
 * and the no-team numbers before it compares.
 */
#include "UVNGameReplicationInfo.h"

#include "Platform/Script/Natives.h"

NATIVES(AUVNGameReplicationInfo, NATIVE(OnSameTeam))

namespace
{
// Team numbers that mean no team for the team test.
constexpr uint8 TeamNeutral = 3;
constexpr uint8 TeamNone = 255;
} // namespace

bool AUVNGameReplicationInfo::OnSameTeam(AActor* A, AActor* B)
{
    if (!A || !B)
    {
        return false;
    }
    // Without a game class the test goes on as for a team game.
    if (GameClass)
    {
        const AGameInfo* Defaults = Cast<AGameInfo>(GameClass->GetDefaultObject());
        if (Defaults && !Defaults->bTeamGame)
        {
            return false;
        }
    }
    const uint8 TeamA = A->GetTeamNum();
    if (TeamA == TeamNeutral || TeamA == TeamNone)
    {
        return false;
    }
    const uint8 TeamB = B->GetTeamNum();
    // B needs no test for 3: A is not 3 here, so the comparison below fails anyway.
    if (TeamB == TeamNone)
    {
        return false;
    }
    return TeamA == TeamB;
}
